#include "forms/CAbout.h"

#include "forms/AboutPicture.h"

#include <QLabel>
#include <QPalette>
#include <QPixmap>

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

    // Labels draw no background of their own, so the picture shows behind them.
    m_Title = new QLabel(this);
    m_Title->setObjectName(QStringLiteral("Title"));
    m_Title->setGeometry(30, 180, 320, 20);
    m_Title->setText(QStringLiteral("Qazvel") + " " + "0.73" + " " + "BETA");

    m_Second = new QLabel(this);
    m_Second->setObjectName(QStringLiteral("Second"));
    m_Second->setGeometry(30, 210, 320, 20);
    m_Second->setText(tr("Authoring of interactive video presentations", "about box"));
}
