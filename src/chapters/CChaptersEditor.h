#pragma once

#include "chapters/TChaptersList.h"

#include <QColor>
#include <QDialog>
#include <QString>

#include <memory>

class CCETable;
class CTimeBar;
class CVideoPlayer;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;

// The modal dialog in which the author edits the chapters of a chapters page:
// the list of chapters and, for the current one, its name, video file,
// chapter and preview ranges and preview-loop flag. It shows the frames at
// the four range ends, shows and plays the video in a small display, and sets
// range ends from the video position or by dragging them on the time bar.
//
// The editor works on a copy of the list it is given and writes the copy back
// only when the author confirms (Apply), just before it emits Acknowledge and
// closes with the result 1.
class CChaptersEditor : public QDialog
{
    Q_OBJECT

public:
    // chapters: the caller's list, kept by pointer and written only on
    // confirmation; it must outlive the dialog. current: the row selected
    // first (negative for none, past the end for the last row).
    CChaptersEditor(TChaptersList* chapters, int current, QWidget* parent = nullptr,
                    const char* name = nullptr, bool modal = false,
                    Qt::WindowFlags fl = {});
    ~CChaptersEditor() override;

    // The volume slider, 0 to 255.
    void SetVolume(int volume);
    int GetVolume() const;

    // What the dialog is working on, for its users and tests.
    const TChaptersList& GetWorkingList() const { return m_Chapters; }
    int GetCurrentChapter() const { return m_CurrentChapter; }
    bool IsVideoOpen() const { return m_VideoOpen; }
    bool IsVideoPlaying() const { return m_VideoPlay; }
    bool IsChapterPlaying() const { return m_ChapterPlay; }
    bool IsPreviewPlaying() const { return m_PreviewPlay; }
    // The dialog's player; null until the first video was opened.
    const CVideoPlayer* GetPlayer() const { return m_Player.get(); }

    // Escape and the window's close box cancel like "Cancel": playback stops.
    void reject() override;

signals:
    // Emitted on confirmation, after the caller's list has been rewritten.
    void Acknowledge(CChaptersEditor* editor);

public slots:
    virtual void languageChange();

protected slots:
    void SltCancel();
    void SltOk();
    void SltBtnFilenameClick();
    void SltBtnCStartClick();
    void SltBtnCEndClick();
    void SltBtnPStartClick();
    void SltBtnPEndClick();
    void SltBtnNewClick();
    void SltBtnDeleteClick();
    void SltBtnFPlayClick();
    void SltBtnCPlayClick();
    void SltBtnPPlayClick();
    void SltTimeChanged(float time);
    void SltPreviewChanged(float start, float end);
    void SltChapterChanged(float start, float end);
    void SltVideoPrevStep();
    void SltVideoNextStep();
    void SltComboPLoopChanged(int index);
    void SltComboCryptedChanged(int index);
    void SltTimerTimeout();
    void SltChapterChanged();
    void SltNameChanged(int row, int column);
    void SltRowsSwapped(int a, int b);
    void SltSliderVolumeChanged(int value);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The player's position in seconds, read by the playback timer and the
    // "set" buttons. Tests override it to drive playback without depending on
    // wall-clock speed.
    virtual double PlayerPosition() const;

private:
    void Init(TChaptersList* chapters, int current);
    void RefreshFields(bool force);
    void OpenVideo();
    void GrabSnapshot(QLabel* label, float t);
    // The player that grabs a snapshot now: the dialog's own while it is
    // stopped, a second one on the same file while it plays (null when that
    // one cannot open the file).
    CVideoPlayer* SnapshotPlayer();
    // After snapshots: a stopped player shows the frame at the cursor again.
    void RestoreStillFrame();
    void BlankSnapshots();
    QString VideoFileDialog(const QString& currentFile);
    void StopPlayback();
    void StartPlayback(bool* flag, QPushButton* button, float from);
    void ShowTimes();
    void ShowEmptyFields();
    void SetTimeField(QLineEdit* edit, float t);
    bool HasCurrentChapter() const;
    void Apply();

    // Form widgets.
    QLabel* m_LblVideoCStart = nullptr;
    QLabel* m_LblVideoCEnd = nullptr;
    QLabel* m_LblVideoPStart = nullptr;
    QLabel* m_LblVideoPEnd = nullptr;
    QLabel* m_LblCaptionCStart = nullptr;
    QLabel* m_LblCaptionCEnd = nullptr;
    QLabel* m_LblCaptionPStart = nullptr;
    QLabel* m_LblCaptionPEnd = nullptr;
    CTimeBar* m_TimeBar = nullptr;
    QPushButton* m_BtnNew = nullptr;
    QPushButton* m_BtnDelete = nullptr;
    CCETable* m_TableChapters = nullptr;
    QLabel* m_LblFilename = nullptr;
    QLineEdit* m_EditFilename = nullptr;
    QToolButton* m_BtnFilename = nullptr;
    QLabel* m_LblCStart = nullptr;
    QLineEdit* m_EditCStart = nullptr;
    QToolButton* m_BtnCStart = nullptr;
    QLabel* m_LblCEnd = nullptr;
    QLineEdit* m_EditCEnd = nullptr;
    QToolButton* m_BtnCEnd = nullptr;
    QLabel* m_LblPStart = nullptr;
    QLineEdit* m_EditPStart = nullptr;
    QToolButton* m_BtnPStart = nullptr;
    QLabel* m_LblPEnd = nullptr;
    QLineEdit* m_EditPEnd = nullptr;
    QToolButton* m_BtnPEnd = nullptr;
    QLabel* m_LblPLoop = nullptr;
    QComboBox* m_ComboPLoop = nullptr;
    QLabel* m_LblCrypted = nullptr;
    QComboBox* m_ComboCrypted = nullptr;
    QLabel* m_LblSoloDecrypt = nullptr;
    QComboBox* m_ComboSoloDecrypt = nullptr;
    QFrame* m_FrameDisplay = nullptr;
    QWidget* m_Display = nullptr;
    QPushButton* m_BtnFPlay = nullptr;
    QPushButton* m_BtnCPlay = nullptr;
    QPushButton* m_BtnPPlay = nullptr;
    QSlider* m_SliderVolume = nullptr;
    QFrame* m_FrameHLine = nullptr;
    QPushButton* m_BtnOk = nullptr;
    QPushButton* m_BtnCancel = nullptr;

    // The copy being edited and the caller's list.
    TChaptersList m_Chapters;
    TChaptersList* m_CallerList = nullptr;
    QString m_LastVideoDir;
    std::unique_ptr<CVideoPlayer> m_Player;
    // Grabs snapshots while m_Player plays; opened on first need.
    std::unique_ptr<CVideoPlayer> m_Grabber;
    bool m_VideoPlay = false;
    bool m_ChapterPlay = false;
    bool m_PreviewPlay = false;
    bool m_VideoOpen = false;
    QTimer* m_Timer = nullptr;
    int m_CurrentChapter = -1;
    QColor m_LabelColor;
};
