/*
 * Edits a project's options in a three-page tabbed dialog: screen size, back button pictures, boot
 * image and title; previous and next gallery button pictures; author and comment. Widgets are
 * created at fixed reference geometry and given their texts by languageChange. BuildLayouts then
 * turns that geometry into minimum sizes inside grid layouts. SetOptions fills the fields from a
 * record and GetOptions writes them back; m_Sizes maps combo entries to sizes, and an unedited
 * comment is returned exactly as given. Each browse button goes through PickInto, which fills its
 * field and widens all file fields to the longest name.
 */
#include "forms/CProjectOptions.h"

#include "base/FileFilters.h"
#include "forms/CUserDialogs.h"
#include "forms/CreateWidget.h"
#include "forms/FormSizing.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <initializer_list>

namespace {

// Space between rows of one group, and the extra space between groups.
constexpr int RowSpacing = 8;
// A gap row sits between two rows, each with the row spacing on either side, so groups are 8 + 4 +
// 8 = 20 pixels apart against 8 within a group.
constexpr int GroupGap = 4;

// The widest of the labels' texts, at least minimum.
int WidestLabel(std::initializer_list<const QLabel*> labels, int minimum)
{
    // The minimum is the reference width, so a column is never narrower than its designed
    // geometry. sizeHint depends on the text, so this is called only after languageChange has set
    // it.
    int widest = minimum;
    for (const QLabel* label : labels)
        widest = std::max(widest, label->sizeHint().width());
    return widest;
}

QGridLayout* NewPageGrid(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    // The top margin of 20 matches the y of the first row in every page's reference geometry.
    grid->setContentsMargins(10, 20, 10, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(RowSpacing);
    return grid;
}

// An empty row that parts two groups of rows.
void AddGroupGap(QGridLayout* grid, int row)
{
    // The spacer sits in column 0 with width 0 and a Minimum horizontal policy, so it adds height
    // only and never widens the caption column.
    grid->addItem(new QSpacerItem(0, GroupGap, QSizePolicy::Minimum, QSizePolicy::Fixed), row, 0);
}

// One picture row: the state's label, the file name and its browse button.
void AddPictureRow(QGridLayout* grid, int row, QLabel* state, QLineEdit* edit,
                   QPushButton* browse)
{
    // Column 0 is left to the group's caption, which is added separately and only on the first row
    // of each group.
    grid->addWidget(state, row, 1);
    grid->addWidget(edit, row, 2);
    grid->addWidget(browse, row, 3);
}

} // namespace

CProjectOptions::CProjectOptions(int tab, QWidget* parent, const char* name, bool modal,
                                 Qt::WindowFlags fl)
    : QDialog(parent, fl)
{
    setObjectName(name ? QLatin1String(name) : QLatin1String("Project options"));
    setModal(modal);

    // These QRects are more than starting positions: BuildLayouts reads the sizes back as
    // minimums, so changing one changes the laid-out dialog.
    m_Tabs = CreateWidget<QTabWidget>(this, "tabAbout", QRect(10, 10, 340, 310));

    // General
    m_TabGeneral = new QWidget(m_Tabs);
    m_TabGeneral->setObjectName(QStringLiteral("tab"));
    QWidget* page = m_TabGeneral;
    m_LblSize = CreateWidget<QLabel>(page, "LblSize", QRect(10, 20, 70, 20));
    m_ComboSize = CreateWidget<QComboBox>(page, "ComboSize", QRect(80, 20, 180, 20));
    m_ComboSize->setEditable(false);
    m_LblBack = CreateWidget<QLabel>(page, "LblBack", QRect(10, 60, 70, 20));
    m_LblBackNormal = CreateWidget<QLabel>(page, "LblBackNormal", QRect(90, 60, 40, 20));
    m_EditBackNormal = CreateWidget<QLineEdit>(page, "EditBackNormal", QRect(140, 60, 160, 20));
    m_BtnBackNormal = CreateWidget<QPushButton>(page, "BtnBackNormal", QRect(304, 60, 22, 20));
    m_LblBackOver = CreateWidget<QLabel>(page, "LblBackOver", QRect(90, 90, 40, 20));
    m_EditBackOver = CreateWidget<QLineEdit>(page, "EditBackOver", QRect(140, 90, 160, 20));
    m_BtnBackOver = CreateWidget<QPushButton>(page, "BtnBackOver", QRect(304, 90, 22, 20));
    m_LblBackClick = CreateWidget<QLabel>(page, "LblBackClick", QRect(90, 120, 40, 20));
    m_EditBackClick = CreateWidget<QLineEdit>(page, "EditBackClick", QRect(140, 120, 160, 20));
    m_BtnBackClick = CreateWidget<QPushButton>(page, "BtnBackClick", QRect(304, 120, 22, 20));
    m_LblBoot = CreateWidget<QLabel>(page, "LblBoot", QRect(10, 160, 120, 20));
    m_EditBoot = CreateWidget<QLineEdit>(page, "EditBoot", QRect(140, 160, 160, 20));
    m_BtnBoot = CreateWidget<QPushButton>(page, "BtnBoot", QRect(304, 160, 22, 20));
    m_LblTitle = CreateWidget<QLabel>(page, "LblTitle", QRect(10, 200, 70, 20));
    m_EditTitle = CreateWidget<QLineEdit>(page, "EditTitle", QRect(80, 200, 180, 20));
    // The tab texts stay empty until languageChange finds each page by indexOf.
    m_Tabs->addTab(m_TabGeneral, QString());

    // Galleries
    m_TabGalleries = new QWidget(m_Tabs);
    m_TabGalleries->setObjectName(QStringLiteral("tab_2"));
    page = m_TabGalleries;
    m_LblPrev = CreateWidget<QLabel>(page, "LblPrev", QRect(10, 20, 70, 20));
    m_LblPrevNormal = CreateWidget<QLabel>(page, "LblPrevNormal", QRect(90, 20, 40, 20));
    m_EditPrevNormal = CreateWidget<QLineEdit>(page, "EditPrevNormal", QRect(140, 20, 160, 20));
    m_BtnPrevNormal = CreateWidget<QPushButton>(page, "BtnPrevNormal", QRect(304, 20, 22, 20));
    m_LblPrevOver = CreateWidget<QLabel>(page, "LblPrevOver", QRect(90, 50, 40, 20));
    m_EditPrevOver = CreateWidget<QLineEdit>(page, "EditPrevOver", QRect(140, 50, 160, 20));
    m_BtnPrevOver = CreateWidget<QPushButton>(page, "BtnPrevOver", QRect(304, 50, 22, 20));
    m_LblPrevClick = CreateWidget<QLabel>(page, "LblPrevClick", QRect(90, 80, 40, 20));
    m_EditPrevClick = CreateWidget<QLineEdit>(page, "EditPrevClick", QRect(140, 80, 160, 20));
    m_BtnPrevClick = CreateWidget<QPushButton>(page, "BtnPrevClick", QRect(304, 80, 22, 20));
    m_LblNext = CreateWidget<QLabel>(page, "LblNext", QRect(10, 120, 70, 20));
    m_LblNextNormal = CreateWidget<QLabel>(page, "LblNextNormal", QRect(90, 120, 40, 20));
    m_EditNextNormal = CreateWidget<QLineEdit>(page, "EditNextNormal", QRect(140, 120, 160, 20));
    m_BtnNextNormal = CreateWidget<QPushButton>(page, "BtnNextNormal", QRect(304, 120, 22, 20));
    m_LblNextOver = CreateWidget<QLabel>(page, "LblNextOver", QRect(90, 150, 40, 20));
    m_EditNextOver = CreateWidget<QLineEdit>(page, "EditNextOver", QRect(140, 150, 160, 20));
    m_BtnNextOver = CreateWidget<QPushButton>(page, "BtnNextOver", QRect(304, 150, 22, 20));
    m_LblNextClick = CreateWidget<QLabel>(page, "LblNextClick", QRect(90, 180, 40, 20));
    m_EditNextClick = CreateWidget<QLineEdit>(page, "EditNextClick", QRect(140, 180, 160, 20));
    m_BtnNextClick = CreateWidget<QPushButton>(page, "BtnNextClick", QRect(304, 180, 22, 20));
    m_Tabs->addTab(m_TabGalleries, QString());

    // About
    m_TabAbout = new QWidget(m_Tabs);
    m_TabAbout->setObjectName(QStringLiteral("tab_3"));
    page = m_TabAbout;
    m_LblAuthor = CreateWidget<QLabel>(page, "LblAuthor", QRect(10, 20, 50, 20));
    m_EditAuthor = CreateWidget<QLineEdit>(page, "EditAuthor", QRect(60, 20, 260, 20));
    m_LblComment = CreateWidget<QLabel>(page, "LblComment", QRect(10, 60, 50, 20));
    m_EditComment = CreateWidget<QTextEdit>(page, "EditComment", QRect(60, 60, 260, 190));
    // The comment is plain text: pasting formatted text must not turn it into markup.
    m_EditComment->setAcceptRichText(false);
    m_Tabs->addTab(m_TabAbout, QString());

    m_BtnOk = CreateWidget<QPushButton>(this, "BtnOk", QRect(90, 330, 82, 26));
    m_BtnCancel = CreateWidget<QPushButton>(this, "BtnCancel", QRect(190, 330, 82, 26));

    // The texts are set before the layouts, which size every widget to fit
    // its text at the font in use.
    languageChange();
    // BuildLayouts reads widget sizes and text-dependent size hints, so it must follow both widget
    // creation and languageChange. The resize keeps at least the reference 361 x 362.
    BuildLayouts();
    resize(QSize(361, 362).expandedTo(minimumSizeHint()));

    connect(m_BtnOk, &QPushButton::clicked, this, &CProjectOptions::SltOk);
    connect(m_BtnCancel, &QPushButton::clicked, this, &CProjectOptions::SltCancel);
    connect(m_BtnBoot, &QPushButton::clicked, this, &CProjectOptions::SltFileSelectBoot);
    connect(m_BtnBackNormal, &QPushButton::clicked, this,
            &CProjectOptions::SltFileSelectBackNormal);
    connect(m_BtnBackOver, &QPushButton::clicked, this, &CProjectOptions::SltFileSelectBackOver);
    connect(m_BtnBackClick, &QPushButton::clicked, this,
            &CProjectOptions::SltFileSelectBackClick);
    connect(m_BtnPrevNormal, &QPushButton::clicked, this,
            &CProjectOptions::SltFileSelectPrevNormal);
    connect(m_BtnPrevOver, &QPushButton::clicked, this, &CProjectOptions::SltFileSelectPrevOver);
    connect(m_BtnPrevClick, &QPushButton::clicked, this,
            &CProjectOptions::SltFileSelectPrevClick);
    connect(m_BtnNextNormal, &QPushButton::clicked, this,
            &CProjectOptions::SltFileSelectNextNormal);
    connect(m_BtnNextOver, &QPushButton::clicked, this, &CProjectOptions::SltFileSelectNextOver);
    connect(m_BtnNextClick, &QPushButton::clicked, this,
            &CProjectOptions::SltFileSelectNextClick);

    // Each dialog starts with no remembered directory; SelectImageFile sets one once a picker
    // reports where it was left.
    m_LastDirectory.clear();
    // tab chooses the page shown first, in the order the pages were added: 0 General, 1 Galleries,
    // 2 About.
    m_Tabs->setCurrentIndex(tab);
    // "Ok" is the default button for the dialog's whole life: Return that
    // reaches the dialog takes the options, wherever the focus has been. Without
    // it, showing the dialog makes "Cancel", the next button after the focus,
    // the default. A focused button still takes Return for itself.
    m_BtnOk->setDefault(true);
    m_BtnOk->setFocus();
}

void CProjectOptions::BuildLayouts()
{
    // The grids keep the reference arrangement: captions in the first
    // column, picture states in the second, file names in the third and the
    // browse buttons last; every column is at least as wide as its reference
    // geometry and wider where the texts need it. The General and Galleries
    // pages share their column widths, so their fields line up.
    for (QLineEdit* edit : FileEdits())
        edit->setMinimumWidth(edit->width());
    // Browse buttons are fixed at their reference 22 pixels, or wider where the text needs it.
    // They never stretch, so the file fields in column 2 take all the extra width.
    for (QPushButton* browse : {m_BtnBackNormal, m_BtnBackOver, m_BtnBackClick, m_BtnBoot,
                                m_BtnPrevNormal, m_BtnPrevOver, m_BtnPrevClick, m_BtnNextNormal,
                                m_BtnNextOver, m_BtnNextClick})
        browse->setFixedWidth(std::max(browse->width(), ButtonTextWidth(browse)));
    // The combo keeps at least its reference 180 pixels, more if its longest entry needs it.
    m_ComboSize->setMinimumWidth(std::max(m_ComboSize->width(), m_ComboSize->sizeHint().width()));
    m_EditTitle->setMinimumWidth(m_EditTitle->width());

    // Both pages use these minimums. For example, if "Back button" needs 85 pixels at the current
    // font, column 0 is 85 wide, not the reference 70. m_LblBoot is left out because it spans two
    // columns.
    const int captionWidth =
        WidestLabel({m_LblSize, m_LblBack, m_LblTitle, m_LblPrev, m_LblNext}, m_LblSize->width());
    const int stateWidth =
        WidestLabel({m_LblBackNormal, m_LblBackOver, m_LblBackClick, m_LblPrevNormal,
                     m_LblPrevOver, m_LblPrevClick, m_LblNextNormal, m_LblNextOver,
                     m_LblNextClick},
                    m_LblBackNormal->width());
    // Setting the same minimums on both pages puts their state labels and file fields at the same
    // x. The stretch on column 2 gives spare width to the file fields.
    const auto setColumns = [&](QGridLayout* grid) {
        grid->setColumnMinimumWidth(0, captionWidth);
        grid->setColumnMinimumWidth(1, stateWidth);
        grid->setColumnStretch(2, 1);
    };

    QGridLayout* grid = NewPageGrid(m_TabGeneral);
    setColumns(grid);
    grid->addWidget(m_LblSize, 0, 0);
    // Spanning the state and file columns with left alignment lets the combo keep its own width
    // instead of stretching with column 2.
    grid->addWidget(m_ComboSize, 0, 1, 1, 2, Qt::AlignLeft);
    AddGroupGap(grid, 1);
    grid->addWidget(m_LblBack, 2, 0);
    AddPictureRow(grid, 2, m_LblBackNormal, m_EditBackNormal, m_BtnBackNormal);
    AddPictureRow(grid, 3, m_LblBackOver, m_EditBackOver, m_BtnBackOver);
    AddPictureRow(grid, 4, m_LblBackClick, m_EditBackClick, m_BtnBackClick);
    AddGroupGap(grid, 5);
    // The boot row has no state label, so its caption spans columns 0 and 1, and its field lines
    // up with the picture fields above.
    grid->addWidget(m_LblBoot, 6, 0, 1, 2);
    grid->addWidget(m_EditBoot, 6, 2);
    grid->addWidget(m_BtnBoot, 6, 3);
    AddGroupGap(grid, 7);
    grid->addWidget(m_LblTitle, 8, 0);
    grid->addWidget(m_EditTitle, 8, 1, 1, 2, Qt::AlignLeft);
    // The stretch row below the last row keeps the rows at the top when the page is taller than
    // they need.
    grid->setRowStretch(9, 1);

    grid = NewPageGrid(m_TabGalleries);
    setColumns(grid);
    grid->addWidget(m_LblPrev, 0, 0);
    AddPictureRow(grid, 0, m_LblPrevNormal, m_EditPrevNormal, m_BtnPrevNormal);
    AddPictureRow(grid, 1, m_LblPrevOver, m_EditPrevOver, m_BtnPrevOver);
    AddPictureRow(grid, 2, m_LblPrevClick, m_EditPrevClick, m_BtnPrevClick);
    AddGroupGap(grid, 3);
    grid->addWidget(m_LblNext, 4, 0);
    AddPictureRow(grid, 4, m_LblNextNormal, m_EditNextNormal, m_BtnNextNormal);
    AddPictureRow(grid, 5, m_LblNextOver, m_EditNextOver, m_BtnNextOver);
    AddPictureRow(grid, 6, m_LblNextClick, m_EditNextClick, m_BtnNextClick);
    grid->setRowStretch(7, 1);

    m_EditAuthor->setMinimumWidth(m_EditAuthor->width());
    m_EditComment->setMinimumSize(m_EditComment->size());
    grid = NewPageGrid(m_TabAbout);
    // The About page has its own two columns, not tied to the other pages' widths.
    grid->setColumnMinimumWidth(0, m_LblAuthor->width());
    grid->setColumnStretch(1, 1);
    grid->addWidget(m_LblAuthor, 0, 0);
    grid->addWidget(m_EditAuthor, 0, 1);
    AddGroupGap(grid, 1);
    // The caption is aligned to the top so it stays beside the first line of the tall comment
    // field.
    grid->addWidget(m_LblComment, 2, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_EditComment, 2, 1);
    // Extra page height goes to the comment field's row.
    grid->setRowStretch(2, 1);

    for (QPushButton* button : {m_BtnOk, m_BtnCancel})
        button->setMinimumSize(button->size().expandedTo(QSize(ButtonTextWidth(button), 0)));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_BtnOk);
    // This is the reference gap between the buttons: 190 - 90 - 82 = 18 pixels.
    buttons->addSpacing(m_BtnCancel->x() - m_BtnOk->x() - m_BtnOk->width());
    buttons->addWidget(m_BtnCancel);
    // Stretches on both sides keep the button pair centred under the tabs.
    buttons->addStretch();

    auto* dialogLayout = new QVBoxLayout(this);
    // The margins come from the reference geometry. The tabs start at y 10, and the buttons end at
    // 330 + 26 = 356 in a 362-high dialog, which leaves 6 below.
    dialogLayout->setContentsMargins(10, 10, 10, 6);
    dialogLayout->setSpacing(10);
    dialogLayout->addWidget(m_Tabs, 1);
    dialogLayout->addLayout(buttons);
}

void CProjectOptions::languageChange()
{
    setWindowTitle(tr("Project options", "project options"));

    // Looking up each page with indexOf attaches the text to its page, whatever its position.
    m_Tabs->setTabText(m_Tabs->indexOf(m_TabGeneral), tr("General", "project options"));
    m_Tabs->setTabText(m_Tabs->indexOf(m_TabGalleries), tr("Galleries", "project options"));
    m_Tabs->setTabText(m_Tabs->indexOf(m_TabAbout), tr("About", "project options"));

    const QString normal = tr("Normal", "project options");
    const QString over = tr("Over", "project options");
    const QString click = tr("Click", "project options");
    const QString browse = tr("...", "project options");

    m_LblSize->setText(tr("Screen size", "project options"));
    m_LblBack->setText(tr("Back button", "project options"));
    m_LblBackNormal->setText(normal);
    m_BtnBackNormal->setText(browse);
    m_LblBackOver->setText(over);
    m_BtnBackOver->setText(browse);
    m_LblBackClick->setText(click);
    m_BtnBackClick->setText(browse);
    m_LblBoot->setText(tr("Boot image (mpeg)", "project options"));
    m_BtnBoot->setText(browse);
    m_LblTitle->setText(tr("Title", "project options"));

    m_LblPrev->setText(tr("Prev button", "project options"));
    m_LblPrevNormal->setText(normal);
    m_BtnPrevNormal->setText(browse);
    m_LblPrevOver->setText(over);
    m_BtnPrevOver->setText(browse);
    m_LblPrevClick->setText(click);
    m_BtnPrevClick->setText(browse);
    m_LblNext->setText(tr("Next button", "project options"));
    m_LblNextNormal->setText(normal);
    m_BtnNextNormal->setText(browse);
    m_LblNextOver->setText(over);
    m_BtnNextOver->setText(browse);
    m_LblNextClick->setText(click);
    m_BtnNextClick->setText(browse);

    m_LblAuthor->setText(tr("Author", "project options"));
    m_LblComment->setText(tr("Comment", "project options"));

    m_BtnOk->setText(tr("Ok", "project options"));
    m_BtnCancel->setText(tr("Cancel", "project options"));

    // Combo entry i and size i always belong together.
    m_ComboSize->clear();
    // Rebuilding the list resets the choice to the first size. A record's size shows again only
    // after a later SetOptions.
    m_Sizes.clear();
    // Only the entry texts are translated; the size always comes from m_Sizes, never from parsing
    // the text.
    m_ComboSize->addItem(tr("352x288 - CIF (PAL)", "project options"));
    m_Sizes.append(QSize(352, 288));
    m_ComboSize->addItem(tr("352x240 - CIF (NTSC)", "project options"));
    m_Sizes.append(QSize(352, 240));
    m_ComboSize->addItem(tr("320x240 - NTSC", "project options"));
    m_Sizes.append(QSize(320, 240));
    m_ComboSize->setCurrentIndex(0);
}

void CProjectOptions::SetOptions(SProjectOptions record)
{
    // For example, 352 x 240 selects entry 1. A size not in the list, such as 720 x 576, leaves
    // the combo on its current entry, and GetOptions later writes that entry's size back.
    const int entry = m_Sizes.indexOf(QSize(record.SizeWidth, record.SizeHeight));
    if (entry >= 0)
        m_ComboSize->setCurrentIndex(entry);

    m_EditBackNormal->setText(record.BackNormal);
    m_EditBackOver->setText(record.BackOver);
    m_EditBackClick->setText(record.BackClick);
    m_EditBoot->setText(record.Boot);
    m_EditTitle->setText(record.Title);
    m_EditPrevNormal->setText(record.PrevNormal);
    m_EditPrevOver->setText(record.PrevOver);
    m_EditPrevClick->setText(record.PrevClick);
    m_EditNextNormal->setText(record.NextNormal);
    m_EditNextOver->setText(record.NextOver);
    m_EditNextClick->setText(record.NextClick);
    m_EditAuthor->setText(record.Author);
    m_EditComment->setPlainText(record.Comment);
    // Both the record's comment and the text the edit gives back are kept, for the comparison in
    // GetOptions.
    m_Comment = record.Comment;
    m_CommentShown = m_EditComment->toPlainText();
    // This widens the file fields for the loaded names before the dialog is shown.
    FitFileNames();
}

QList<QLineEdit*> CProjectOptions::FileEdits() const
{
    return {m_EditBackNormal, m_EditBackOver, m_EditBackClick, m_EditBoot,
            m_EditPrevNormal, m_EditPrevOver, m_EditPrevClick, m_EditNextNormal,
            m_EditNextOver, m_EditNextClick};
}

void CProjectOptions::FitFileNames()
{
    const QScreen* shown = screen();
    // File fields may grow to half the available screen width, or 512 pixels when there is no
    // screen.
    const int widest = (shown ? shown->availableGeometry().width() : 1024) / 2;
    int needed = 0;
    for (const QLineEdit* edit : FileEdits()) {
        // The text, the field's frame, its text and contents margins, the
        // two pixels QLineEdit keeps on each side and room for the cursor.
        const QMargins text = edit->textMargins();
        const QMargins contents = edit->contentsMargins();
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        // For example, a 300-pixel name with a frame of 2 and no margins needs 300 + 4 + 0 + 4 + 2
        // = 310 pixels.
        const int width = edit->fontMetrics().horizontalAdvance(edit->text()) + 2 * frame
                          + text.left() + text.right() + contents.left() + contents.right() + 2 * 2
                          + 2;
        needed = std::max(needed, width);
    }
    needed = std::min(needed, widest);
    bool grown = false;
    for (QLineEdit* edit : FileEdits()) {
        // Fields only grow. Short names leave every field at the 160-pixel reference minimum that
        // BuildLayouts set, and all ten fields share the widest need.
        if (edit->minimumWidth() < needed) {
            edit->setMinimumWidth(needed);
            grown = true;
        }
    }
    if (!grown)
        return;
    // The layouts learn of the wider fields only through posted events; they
    // are brought up to date here, so that the dialog has its final size
    // before it is shown and placed (it is centred on the size it has then).
    for (QWidget* page : {m_TabGeneral, m_TabGalleries}) {
        // activate recomputes each page's minimum size now, so the tab widget and the dialog see
        // the new widths at once.
        page->layout()->activate();
        page->updateGeometry();
    }
    m_Tabs->updateGeometry();
    if (layout())
        layout()->activate();
    // The dialog only grows, to at least its new minimum; it never shrinks below a size it already
    // has.
    resize(size().expandedTo(minimumSizeHint()));
}

void CProjectOptions::GetOptions(SProjectOptions& record) const
{
    const int entry = m_ComboSize->currentIndex();
    // currentIndex is -1 when the combo is empty. In that case the record's size is left
    // untouched.
    if (entry >= 0 && entry < m_Sizes.size()) {
        record.SizeWidth = m_Sizes.at(entry).width();
        record.SizeHeight = m_Sizes.at(entry).height();
    }

    record.BackNormal = m_EditBackNormal->text();
    record.BackOver = m_EditBackOver->text();
    record.BackClick = m_EditBackClick->text();
    record.Boot = m_EditBoot->text();
    record.Title = m_EditTitle->text();
    record.PrevNormal = m_EditPrevNormal->text();
    record.PrevOver = m_EditPrevOver->text();
    record.PrevClick = m_EditPrevClick->text();
    record.NextNormal = m_EditNextNormal->text();
    record.NextOver = m_EditNextOver->text();
    record.NextClick = m_EditNextClick->text();
    record.Author = m_EditAuthor->text();
    const QString comment = m_EditComment->toPlainText();
    // If the comment field still holds exactly what SetOptions put there, the record gets the
    // comment as it was given. Any change the text edit makes on the round trip therefore never
    // alters an unedited comment.
    record.Comment = comment == m_CommentShown ? m_Comment : comment;
}

QString CProjectOptions::SelectImageFile(const QString& current)
{
    SFileDialogRequest request;
    // The remembered directory belongs to this dialog object and is not shared with other dialogs.
    request.m_Directory = m_LastDirectory;
    request.m_Filters = WithAllFiles({NameFilter(tr("Images", "File dialog"), ImageFileSuffixes())},
                                     tr("All files", "File dialog"));
    QString shown;
    const QString chosen = CUserDialogs::Instance().OpenFileName(request, &shown);
    // The next picker opens where this one was left, confirmed or not.
    if (!shown.isEmpty())
        m_LastDirectory = shown;
    // Cancelling returns the current text, so the field keeps what it had.
    if (chosen.isEmpty())
        return current;
    // The chosen file is stored as an absolute path.
    return QFileInfo(chosen).absoluteFilePath();
}

void CProjectOptions::PickInto(QLineEdit* edit)
{
    // FitFileNames runs after every pick, so a longer name widens all ten file fields together.
    edit->setText(SelectImageFile(edit->text()));
    FitFileNames();
}

void CProjectOptions::SltOk()
{
    // Acknowledge is emitted before done(1), so its receivers can still read the fields through
    // GetOptions.
    emit Acknowledge(this);
    done(1);
}

void CProjectOptions::SltCancel()
{
    done(0);
}

// Each of these ten slots is connected in the constructor to the browse button of the same name
// and only passes that button's field to PickInto.
void CProjectOptions::SltFileSelectBoot()
{
    PickInto(m_EditBoot);
}

void CProjectOptions::SltFileSelectBackNormal()
{
    PickInto(m_EditBackNormal);
}

void CProjectOptions::SltFileSelectBackOver()
{
    PickInto(m_EditBackOver);
}

void CProjectOptions::SltFileSelectBackClick()
{
    PickInto(m_EditBackClick);
}

void CProjectOptions::SltFileSelectPrevNormal()
{
    PickInto(m_EditPrevNormal);
}

void CProjectOptions::SltFileSelectPrevOver()
{
    PickInto(m_EditPrevOver);
}

void CProjectOptions::SltFileSelectPrevClick()
{
    PickInto(m_EditPrevClick);
}

void CProjectOptions::SltFileSelectNextNormal()
{
    PickInto(m_EditNextNormal);
}

void CProjectOptions::SltFileSelectNextOver()
{
    PickInto(m_EditNextOver);
}

void CProjectOptions::SltFileSelectNextClick()
{
    PickInto(m_EditNextClick);
}
