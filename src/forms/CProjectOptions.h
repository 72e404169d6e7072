#pragma once

#include "document/SProjectOptions.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QWidget;

// The dialog in which the author edits the options of the whole project: the
// screen size, the boot file, the title, the pictures of the back, previous
// and next buttons, the author and the comment, on the three tabs "General",
// "Galleries" and "About". The widgets keep the rows and columns of a fixed
// reference layout, widened where their texts need more room at the font in
// use.
//
// The dialog only shows and collects values: SetOptions fills it, GetOptions
// reads it back, nothing is checked. "Ok" emits Acknowledge with the dialog
// itself, so the receiver can read it while it is still open, and then closes
// it with the result 1; "Cancel", Escape and the close box give 0.
class CProjectOptions : public QDialog
{
    Q_OBJECT

public:
    // tab: the page shown first (0 General, 1 Galleries, 2 About).
    explicit CProjectOptions(int tab = 0, QWidget* parent = nullptr, const char* name = nullptr,
                             bool modal = false, Qt::WindowFlags fl = {});

    void SetOptions(SProjectOptions record);
    void GetOptions(SProjectOptions& record) const;

    // Runs the image file picker on the last directory; returns the chosen
    // file, or current when the picker is cancelled.
    QString SelectImageFile(const QString& current);

signals:
    void Acknowledge(CProjectOptions* po);

public slots:
    void SltOk();
    void SltCancel();
    void SltFileSelectBoot();
    void SltFileSelectBackNormal();
    void SltFileSelectBackOver();
    void SltFileSelectBackClick();
    void SltFileSelectPrevNormal();
    void SltFileSelectPrevOver();
    void SltFileSelectPrevClick();
    void SltFileSelectNextNormal();
    void SltFileSelectNextOver();
    void SltFileSelectNextClick();

protected slots:
    virtual void languageChange();

private:
    // Puts the widgets, created at their reference geometry, into layouts
    // that give each one at least that size and more where its text needs it.
    void BuildLayouts();
    void PickInto(QLineEdit* edit);
    // Widens the file name fields (and the dialog) so that the file names
    // they hold show whole, up to half the screen's width; a longer one
    // shows its end, the file's own name.
    void FitFileNames();
    QList<QLineEdit*> FileEdits() const;

    // Sizes parallel to the entries of the screen-size combo box.
    QList<QSize> m_Sizes;
    // Where the next file picker opens; empty opens the current directory.
    QString m_LastDirectory;
    // The comment as SetOptions received it, and as the text edit gave it
    // back then. The text edit turns CR LF and lone CRs into LF, U+00A0 into
    // a space and U+2028 into LF; a comment the author left as it was shown
    // goes back exactly as it came.
    QString m_Comment;
    QString m_CommentShown;

    QTabWidget* m_Tabs = nullptr;
    QWidget* m_TabGeneral = nullptr;
    QWidget* m_TabGalleries = nullptr;
    QWidget* m_TabAbout = nullptr;

    QLabel* m_LblSize = nullptr;
    QComboBox* m_ComboSize = nullptr;
    QLabel* m_LblBack = nullptr;
    QLabel* m_LblBackNormal = nullptr;
    QLineEdit* m_EditBackNormal = nullptr;
    QPushButton* m_BtnBackNormal = nullptr;
    QLabel* m_LblBackOver = nullptr;
    QLineEdit* m_EditBackOver = nullptr;
    QPushButton* m_BtnBackOver = nullptr;
    QLabel* m_LblBackClick = nullptr;
    QLineEdit* m_EditBackClick = nullptr;
    QPushButton* m_BtnBackClick = nullptr;
    QLabel* m_LblBoot = nullptr;
    QLineEdit* m_EditBoot = nullptr;
    QPushButton* m_BtnBoot = nullptr;
    QLabel* m_LblTitle = nullptr;
    QLineEdit* m_EditTitle = nullptr;

    QLabel* m_LblPrev = nullptr;
    QLabel* m_LblPrevNormal = nullptr;
    QLineEdit* m_EditPrevNormal = nullptr;
    QPushButton* m_BtnPrevNormal = nullptr;
    QLabel* m_LblPrevOver = nullptr;
    QLineEdit* m_EditPrevOver = nullptr;
    QPushButton* m_BtnPrevOver = nullptr;
    QLabel* m_LblPrevClick = nullptr;
    QLineEdit* m_EditPrevClick = nullptr;
    QPushButton* m_BtnPrevClick = nullptr;
    QLabel* m_LblNext = nullptr;
    QLabel* m_LblNextNormal = nullptr;
    QLineEdit* m_EditNextNormal = nullptr;
    QPushButton* m_BtnNextNormal = nullptr;
    QLabel* m_LblNextOver = nullptr;
    QLineEdit* m_EditNextOver = nullptr;
    QPushButton* m_BtnNextOver = nullptr;
    QLabel* m_LblNextClick = nullptr;
    QLineEdit* m_EditNextClick = nullptr;
    QPushButton* m_BtnNextClick = nullptr;

    QLabel* m_LblAuthor = nullptr;
    QLineEdit* m_EditAuthor = nullptr;
    QLabel* m_LblComment = nullptr;
    QTextEdit* m_EditComment = nullptr;

    QPushButton* m_BtnOk = nullptr;
    QPushButton* m_BtnCancel = nullptr;
};
