/*
 * Formats values as a bracketed, comma-separated text, with each letter of the format taking the
 * next value.
 */
#include "widgets/FormatValueList.h"

#include <QCoreApplication>
#include <QStringList>

QString FormatValueList(const char* format, const QVariantList& values)
{
    QStringList items;
    int next = 0;
    // A null or empty format yields no items, so the result is then "[  ]".
    for (const char* letter = format; letter && *letter; ++letter) {
        // A missing value becomes an empty QVariant, which shows as 0, empty text or No.
        const QVariant value = next < values.size() ? values.at(next) : QVariant();
        ++next;
        switch (*letter) {
        case 'b':
            items.append(value.toBool()
                             ? QCoreApplication::translate("QWidget", "Yes", "boolean value TRUE")
                             : QCoreApplication::translate("QWidget", "No", "boolean value FALSE"));
            break;
        case 'i':
            items.append(QString::number(value.toInt()));
            break;
        case 's':
            items.append(value.toString());
            break;
        default:
            --next; // unknown letters take no value and show nothing
            break;
        }
    }
    // For example, ("si", {"Sans", 12}) gives "[ Sans, 12 ]".
    return QStringLiteral("[ ") + items.join(QStringLiteral(", ")) + QStringLiteral(" ]");
}
