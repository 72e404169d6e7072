#include "forms/CProgressDialog.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

QLabel* CreateLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    // Labels draw no background of their own, so the dialog's shows through.
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setText(QString());
    return label;
}

void ShowAtOnce(QLabel* label, const QString& text)
{
    label->setText(text);
    label->repaint();
}

} // namespace

CProgressDialog::CProgressDialog(QWidget* parent, const char* name, bool modal,
                                 Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setObjectName(name ? QLatin1String(name) : QLatin1String("ProgressDialog"));
    setModal(modal);
    setWindowTitle(QString());
    resize(420, 150);

    m_Message = CreateLabel(this, "Message", QRect(10, 10, 400, 60));
    m_Step = CreateLabel(this, "Step", QRect(10, 80, 400, 30));
    m_Detail = CreateLabel(this, "Detail", QRect(10, 120, 400, 20));
}

void CProgressDialog::SetCaption(const QString& text)
{
    setWindowTitle(text);
    update();
}

void CProgressDialog::SetMessage(const QString& text)
{
    ShowAtOnce(m_Message, text);
}

void CProgressDialog::SetStep(const QString& text)
{
    ShowAtOnce(m_Step, text);
}

void CProgressDialog::SetDetail(const QString& text)
{
    ShowAtOnce(m_Detail, text);
}

void CProgressDialog::keyPressEvent(QKeyEvent* e)
{
    // QDialog would close on Escape; here Escape only asks to abort.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        emit Abort();
        return;
    }
    e->ignore();
}
