#include "forms/CAbout.h"

#include "forms/AboutPicture.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

#include <algorithm>

CAbout::CAbout(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setObjectName(name ? QLatin1String(name) : QLatin1String("About"));
    setModal(modal);

    const QPixmap picture(about_picture_xpm);
    resize(514, 300);
    QPalette background = palette();
    background.setBrush(QPalette::Window, QBrush(picture));
    setPalette(background);
    setAutoFillBackground(true);

    // Labels draw no background of their own, so the picture shows behind
    // them. The picture is dark blue: the text is white, with a soft dark
    // shadow that keeps it apart from the lighter parts of the gradient.
    m_Title = new QLabel(this);
    m_Title->setObjectName(QStringLiteral("Title"));
    m_Title->setGeometry(30, 180, 320, 20);
    m_Title->setText(QStringLiteral("Qazvel") + " " + "0.73" + " " + "BETA");
    QFont titleFont = m_Title->font();
    titleFont.setBold(true);
    m_Title->setFont(titleFont);

    m_Second = new QLabel(this);
    m_Second->setObjectName(QStringLiteral("Second"));
    m_Second->setGeometry(30, 210, 320, 20);
    m_Second->setText(tr("Authoring of interactive video presentations", "about box"));

    for (QLabel* label : {m_Title, m_Second}) {
        QPalette text = label->palette();
        text.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(text);
        auto* shadow = new QGraphicsDropShadowEffect(label);
        shadow->setColor(QColor(0, 0, 0, 160));
        shadow->setOffset(1, 1);
        shadow->setBlurRadius(4);
        label->setGraphicsEffect(shadow);
        // Wider where a larger font needs it, as far as the picture goes.
        label->resize(std::clamp(label->sizeHint().width(), label->width(), width() - label->x()),
                      label->height());
    }
}
