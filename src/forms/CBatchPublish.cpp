#include "forms/CBatchPublish.h"

#include "base/FileFilters.h"
#include "forms/BatchListFile.h"
#include "forms/CUserDialogs.h"
#include "forms/CreateWidget.h"
#include "forms/FormSizing.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QIcon>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace {

// Where the next project or batch-file picker opens, shared by both pickers
// for the whole run of the program; empty opens the current directory.
QString& LastDirectory()
{
    static QString directory;
    return directory;
}

const QIcon& BlankIcon()
{
    static const QIcon icon = [] {
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        return QIcon(blank);
    }();
    return icon;
}

} // namespace

CBatchPublish::CBatchPublish(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : QDialog(parent, fl)
{
    setObjectName(name ? QLatin1String(name) : QLatin1String("Batch publish"));
    setModal(modal);

    m_BtnAdd = CreateWidget<QPushButton>(this, "BtnAdd", QRect(100, 10, 110, 26));
    m_BtnLoad = CreateWidget<QPushButton>(this, "BtnLoad", QRect(10, 10, 80, 26));
    m_BtnSave = CreateWidget<QPushButton>(this, "BtnSave", QRect(10, 40, 80, 26));
    m_BtnOk = CreateWidget<QPushButton>(this, "BtnOk", QRect(130, 140, 80, 26));
    m_BtnCancel = CreateWidget<QPushButton>(this, "BtnCancel", QRect(20, 140, 80, 26));
    m_ListProjects = CreateWidget<QListWidget>(this, "ListProjects", QRect(230, 10, 240, 160));
    m_ListProjects->setContextMenuPolicy(Qt::CustomContextMenu);
    m_ListProjects->setSelectionMode(QAbstractItemView::SingleSelection);
    m_CheckLog = CreateWidget<QCheckBox>(this, "CheckLog", QRect(10, 80, 210, 20));
    m_CheckLog->setChecked(true);
    m_CheckOff = CreateWidget<QCheckBox>(this, "CheckOff", QRect(10, 110, 210, 20));
    m_CheckOff->setChecked(false);

    languageChange();
    BuildLayout();
    resize(QSize(480, 180).expandedTo(minimumSizeHint()));

    connect(m_BtnAdd, &QPushButton::clicked, this, &CBatchPublish::SltBtnAddClick);
    connect(m_BtnLoad, &QPushButton::clicked, this, &CBatchPublish::SltBtnLoadClick);
    connect(m_BtnSave, &QPushButton::clicked, this, &CBatchPublish::SltBtnSaveClick);
    connect(m_BtnOk, &QPushButton::clicked, this, &CBatchPublish::SltBtnOkClick);
    connect(m_BtnCancel, &QPushButton::clicked, this, &CBatchPublish::SltBtnCancelClick);
    connect(m_ListProjects, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) {
                SltListProjectsContextMenuRequested(
                    m_ListProjects->itemAt(pos), m_ListProjects->viewport()->mapToGlobal(pos));
            });

    // "Start" is the default button for the dialog's whole life: Return that
    // reaches the dialog starts the batch, wherever the focus has been. Without
    // it, showing the dialog makes "Cancel", the next button after the focus,
    // the default. A focused button still takes Return for itself.
    m_BtnOk->setDefault(true);
    m_BtnOk->setFocus();
}

void CBatchPublish::BuildLayout()
{
    // The reference arrangement: the buttons and choices in a column on the
    // left, the list on the right. Every widget keeps at least its reference
    // size; the check boxes and buttons grow to their texts at the font in
    // use, and the list takes the room that is left.
    for (QPushButton* button : {m_BtnLoad, m_BtnAdd, m_BtnSave, m_BtnCancel, m_BtnOk})
        button->setMinimumSize(button->size().expandedTo(QSize(ButtonTextWidth(button), 0)));
    for (QCheckBox* check : {m_CheckLog, m_CheckOff})
        check->setMinimumWidth(std::max(check->width(), check->sizeHint().width()));
    m_ListProjects->setMinimumSize(m_ListProjects->size());

    auto* column = new QGridLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setHorizontalSpacing(m_BtnAdd->x() - m_BtnLoad->x() - m_BtnLoad->width());
    column->setVerticalSpacing(4);
    // "Start" lines up with the right edge of "Add project" above it; what
    // the check boxes need beyond the buttons goes to a third column.
    column->addWidget(m_BtnLoad, 0, 0, Qt::AlignLeft);
    column->addWidget(m_BtnAdd, 0, 1);
    column->addWidget(m_BtnSave, 1, 0, Qt::AlignLeft);
    column->addItem(new QSpacerItem(0, 6, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    column->addWidget(m_CheckLog, 3, 0, 1, 3);
    column->addWidget(m_CheckOff, 4, 0, 1, 3);
    column->setRowStretch(5, 1);
    column->addWidget(m_BtnCancel, 6, 0, Qt::AlignLeft);
    column->addWidget(m_BtnOk, 6, 1, Qt::AlignRight);
    column->setColumnStretch(2, 1);

    auto* dialogLayout = new QHBoxLayout(this);
    dialogLayout->setContentsMargins(10, 10, 10, 10);
    dialogLayout->setSpacing(m_ListProjects->x() - m_BtnAdd->x() - m_BtnAdd->width());
    dialogLayout->addLayout(column);
    dialogLayout->addWidget(m_ListProjects, 1);
}

void CBatchPublish::languageChange()
{
    setWindowTitle(tr("Batch publish", "batch publish"));
    m_BtnAdd->setText(tr("Add project", "batch publish"));
    m_BtnLoad->setText(tr("Load", "batch publish"));
    m_BtnSave->setText(tr("Save", "batch publish"));
    m_BtnOk->setText(tr("Start", "batch publish"));
    m_BtnCancel->setText(tr("Cancel", "batch publish"));
    m_CheckLog->setText(tr("Write log file (batch.log)", "batch publish"));
    m_CheckOff->setText(tr("Turn off computer when finished", "batch publish"));
}

QStringList CBatchPublish::GetProjects() const
{
    return m_Projects;
}

bool CBatchPublish::GetWriteLog() const
{
    return m_CheckLog->isChecked();
}

bool CBatchPublish::GetTurnOff() const
{
    return m_CheckOff->isChecked();
}

void CBatchPublish::AddProject(const QString& path)
{
    if (path.isEmpty() || m_KnownProjects.contains(path))
        return;
    m_Projects.append(path);
    m_KnownProjects.insert(path);
    // The row shows the project's name; its tool tip tells apart projects of
    // the same name in different folders.
    auto* item = new QListWidgetItem(BlankIcon(), BatchProjectTitle(path));
    item->setToolTip(QDir::toNativeSeparators(path));
    m_ListProjects->addItem(item);
}

QString CBatchPublish::FileDialog(int mode, bool save)
{
    SFileDialogRequest request;
    request.m_Directory = LastDirectory();
    const QString filter = mode == 0
        ? tr("Projects", "file dialog") + QStringLiteral(" (*.zkp)")
        : tr("Batch Files", "file dialog") + QStringLiteral(" (*.zkb)");
    request.m_Filters = WithAllFiles({filter}, tr("All files", "file dialog"));
    QString shown;
    const QString chosen = CUserDialogs::Instance().ChooseFile(
        save ? CUserDialogs::FileSave : CUserDialogs::FileOpen, request, &shown);
    if (!shown.isEmpty())
        LastDirectory() = shown;
    return chosen;
}

void CBatchPublish::SltBtnAddClick()
{
    AddProject(FileDialog(0, false));
}

void CBatchPublish::SltBtnLoadClick()
{
    if (!m_Projects.isEmpty()) {
        const int answer = CUserDialogs::Instance().Ask(
            CUserDialogs::IconWarning, tr("Warning", "dialog"),
            tr("Unsaved data will be lost.\n\nContinue ?", "batch publish"),
            {tr("Yes", "dialog"), tr("Cancel", "dialog")}, 1, 1);
        if (answer != 0)
            return;
    }
    const QString path = FileDialog(1, false);
    if (path.isEmpty())
        return;

    // Read before clearing: a list file that cannot be read must not cost the
    // author the list already in the dialog.
    QStringList paths;
    QString reason;
    if (!ReadBatchList(path, &paths, &reason)) {
        CUserDialogs::Instance().Error(
            tr("Error", "error dialog"),
            tr("Could not read the batch list file\n%1\n\n%2", "batch publish")
                .arg(QDir::toNativeSeparators(path), reason));
        return;
    }
    m_ListProjects->clear();
    m_Projects.clear();
    m_KnownProjects.clear();
    for (const QString& project : std::as_const(paths))
        AddProject(project);
}

void CBatchPublish::SltBtnSaveClick()
{
    if (m_Projects.isEmpty())
        return;
    QString path = FileDialog(1, true);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".zkb"), Qt::CaseSensitive))
        path += QLatin1String(".zkb");
    QString reason;
    if (!WriteBatchList(path, m_Projects, &reason))
        CUserDialogs::Instance().Error(
            tr("Error", "error dialog"),
            tr("Could not write the batch list file\n%1\n\n%2", "batch publish")
                .arg(QDir::toNativeSeparators(path), reason));
}

void CBatchPublish::SltBtnOkClick()
{
    emit Acknowledge(this);
    done(1);
}

void CBatchPublish::SltBtnCancelClick()
{
    done(0);
}

void CBatchPublish::SltListProjectsContextMenuRequested(QListWidgetItem* Item, const QPoint& Pos)
{
    if (!Item)
        return;
    // The row asked about is the one the entry removes.
    m_ListProjects->setCurrentItem(Item);
    QMenu menu(m_ListProjects);
    QAction* remove = menu.addAction(tr("Remove from list", "batch publish"));
    connect(remove, &QAction::triggered, this, &CBatchPublish::SltPopupMenuDelete);
    menu.exec(Pos);
}

void CBatchPublish::SltPopupMenuDelete()
{
    const int row = m_ListProjects->currentRow();
    if (row < 0 || row >= m_Projects.size())
        return;
    delete m_ListProjects->takeItem(row);
    m_KnownProjects.remove(m_Projects.takeAt(row));
}
