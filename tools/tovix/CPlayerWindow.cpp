/*
 * Shows what a published presentation holds: a fixed note that nothing is played, a large title, a
 * status line, a list of pages and a list of files. The constructor builds and stacks these
 * widgets once, and Load() then refills them from a CPublishedFile, which does all reading and
 * parsing. Each list is capped by the file's own limits, and the items left out are counted in a
 * closing line. BaseTitle() gives the window title before any load and is appended after a loaded
 * presentation's title.
 */
#include "CPlayerWindow.h"

#include "CPublishedFile.h"
#include "DisplayText.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>

#include <climits>

CPlayerWindow::CPlayerWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String("PlayerWindow"));
    setWindowTitle(BaseTitle());
    auto* layout = new QVBoxLayout(this);
    // Said first, so that the lists below are not taken for a preview that
    // failed to start.
    m_About = new QLabel(tr("This player lists the pages and files of a published presentation; "
                            "it does not play the presentation.", "player"),
                         this);
    m_About->setObjectName(QLatin1String("About"));
    m_About->setWordWrap(true);
    m_About->setFrameShape(QFrame::StyledPanel);
    m_About->setMargin(6);
    m_Title = new QLabel(this);
    m_Title->setObjectName(QLatin1String("Title"));
    QFont font = m_Title->font();
    // Half again the label's inherited size, so a 9 pt default becomes 13.5 pt.
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    m_Title->setFont(font);
    m_Title->setWordWrap(true);
    // The title, the path and the messages come from the file and its name:
    // shown as they read, never taken for rich text (which would load the
    // pictures and links it names).
    m_Title->setTextFormat(Qt::PlainText);
    m_Status = new QLabel(this);
    m_Status->setObjectName(QLatin1String("Status"));
    m_Status->setWordWrap(true);
    m_Status->setTextFormat(Qt::PlainText);
    m_Pages = new QListWidget(this);
    m_Pages->setObjectName(QLatin1String("Pages"));
    m_Files = new QListWidget(this);
    m_Files->setObjectName(QLatin1String("Files"));

    layout->addWidget(m_About);
    layout->addWidget(m_Title);
    layout->addWidget(m_Status);
    layout->addWidget(new QLabel(tr("Pages", "player"), this));
    layout->addWidget(m_Pages);
    layout->addWidget(new QLabel(tr("Files", "player"), this));
    layout->addWidget(m_Files);
    resize(480, 480);
}

bool CPlayerWindow::Load(const QString& path)
{
    // Cleared before any check, so a failed or empty load never leaves a previous file's items on
    // show.
    m_Pages->clear();
    m_Files->clear();
    CPublishedFile file;
    QString error;
    if (path.isEmpty()) {
        m_Title->setText(tr("No presentation", "player"));
        m_Status->setText(tr("No file was given to show.", "player"));
        return false;
    }
    if (!file.Open(path, &error)) {
        m_Title->setText(tr("Cannot show the presentation", "player"));
        m_Status->setText(error);
        return false;
    }
    // With no title in the script, the file name without its last suffix stands in
    // ("talk.v2.tovix" gives "talk.v2"), limited by DisplayText to the same length as titles read
    // from the file.
    const QString title = file.Title().isEmpty()
                              ? DisplayText(QFileInfo(path).completeBaseName(), CPublishedFile::MaxTextLength)
                              : file.Title();
    m_Title->setText(title);
    // Qt takes "[*]" in a window title for the mark of unsaved changes and
    // drops it; doubled, it is shown as written.
    QString shownTitle = title;
    // "A[*]B" becomes "A[*][*]B".
    shownTitle.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    setWindowTitle(shownTitle + QLatin1String(" - ") + BaseTitle());
    m_Status->setText(path);
    const QList<CPublishedFile::SPage> pages = file.Pages();
    for (const CPublishedFile::SPage& page : pages)
        m_Pages->addItem(page.m_Prefix.isEmpty() ? page.m_Kind
                                                 : page.m_Kind + QLatin1String(" (") + page.m_Prefix + QLatin1Char(')'));
    if (file.UnlistedPages() > 0)
        m_Pages->addItem(tr("… %n more page(s) not listed", "player", static_cast<int>(qMin<qint64>(file.UnlistedPages(), INT_MAX))));
    const QLocale locale;
    const QList<CPublishedFile::SEntry> entries = file.Entries();
    for (const CPublishedFile::SEntry& entry : entries)
        m_Files->addItem(entry.m_Name + QLatin1String("  (") + locale.formattedDataSize(entry.m_Size) + QLatin1Char(')'));
    if (file.UnlistedEntries() > 0)
        m_Files->addItem(tr("… %n more file(s) not listed", "player", static_cast<int>(qMin<qint64>(file.UnlistedEntries(), INT_MAX))));
    const QList<CPublishedFile::SBuiltIn> builtIns = file.BuiltIns();
    for (const CPublishedFile::SBuiltIn& builtIn : builtIns)
        m_Files->addItem(tr("%1  (built-in picture %2)", "player").arg(builtIn.m_Target, builtIn.m_Name));
    if (file.UnlistedBuiltIns() > 0)
        m_Files->addItem(tr("… %n more built-in picture(s) not listed", "player", static_cast<int>(qMin<qint64>(file.UnlistedBuiltIns(), INT_MAX))));
    return true;
}

QString CPlayerWindow::BaseTitle()
{
    return tr("Tovix - contents of a published file (not played)", "player");
}
