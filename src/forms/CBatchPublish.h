#pragma once

#include <QDialog>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The batch dialog: the author builds the list of projects to publish one
// after another (adding project files, loading and saving a batch list file
// ".zkb", removing rows from the context menu) and chooses whether the batch
// log is written and whether the computer is switched off at the end.
// "Start" emits Acknowledge and closes with the result 1; the caller reads the
// list and the two choices after the dialog has closed.
class CBatchPublish : public QDialog
{
    Q_OBJECT

public:
    explicit CBatchPublish(QWidget* parent = nullptr, const char* name = nullptr,
                           bool modal = false, Qt::WindowFlags fl = {});

    // The project paths, in list order.
    QStringList GetProjects() const;
    bool GetWriteLog() const;
    bool GetTurnOff() const;

    // Appends a project; an empty path or one already listed (same text) is
    // ignored.
    void AddProject(const QString& path);

    // Runs a file picker: mode 0 for projects, 1 for batch list files; save
    // true asks for any file name instead of an existing one. Returns the file
    // chosen, empty when cancelled.
    QString FileDialog(int mode, bool save);

signals:
    void Acknowledge(CBatchPublish* dialog);

public slots:
    void SltBtnAddClick();
    void SltBtnLoadClick();
    void SltBtnSaveClick();
    void SltBtnOkClick();
    void SltBtnCancelClick();
    // Item is the row the request was made on (null outside the rows); Pos is
    // the global position of the request.
    void SltListProjectsContextMenuRequested(QListWidgetItem* Item, const QPoint& Pos);
    void SltPopupMenuDelete();

protected slots:
    virtual void languageChange();

private:
    // Puts the widgets, created at their reference geometry, into layouts
    // that keep at least that size and widen what the texts need.
    void BuildLayout();

    // Parallel to the rows of the list: path i belongs to row i.
    QStringList m_Projects;
    // The same paths, for a quick test of repeats in long lists.
    QSet<QString> m_KnownProjects;

    QPushButton* m_BtnAdd = nullptr;
    QPushButton* m_BtnLoad = nullptr;
    QPushButton* m_BtnSave = nullptr;
    QPushButton* m_BtnOk = nullptr;
    QPushButton* m_BtnCancel = nullptr;
    QListWidget* m_ListProjects = nullptr;
    QCheckBox* m_CheckLog = nullptr;
    QCheckBox* m_CheckOff = nullptr;
};
