/*
 * Builds a right-aligned number line edit whose validator, a child of the editor, accepts integers
 * or reals within the range the cell gives.
 */
#include "widgets/CEditorNumber.h"

#include <QDoubleValidator>
#include <QIntValidator>

#include <cmath>
#include <limits>

namespace {

// Brings a double into int range for QIntValidator. NaN gives 0, values beyond the int limits give
// those limits (1e12 gives INT_MAX), and anything else is truncated toward zero (-3.7 gives -3).
int ToIntBound(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(value);
}

} // namespace

CEditorNumber::CEditorNumber(QWidget* parent, bool integer, double minimum, double maximum,
                             int decimals)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("EditorNumber"));
    setAlignment(Qt::AlignRight);
    // The validator is a child of the editor and goes with it.
    if (integer) {
        auto* validator = new QIntValidator(ToIntBound(minimum), ToIntBound(maximum), this);
        // In the C locale the decimal point is '.', whatever the system locale is.
        validator->setLocale(QLocale::c());
        setValidator(validator);
    } else {
        auto* validator = new QDoubleValidator(minimum, maximum, decimals, this);
        validator->setLocale(QLocale::c());
        setValidator(validator);
    }
}
