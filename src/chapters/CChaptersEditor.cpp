/*
 * Edits a working copy of a chapter list, one table row per chapter; the caller's list changes
 * only when Apply copies the copy back. Selecting a row runs RefreshFields, which fills the fields
 * and calls OpenVideo. OpenVideo opens the chapter's file in a player, fits the chapter and
 * preview ranges to its duration and loads them into the time bar. Time bar changes write back
 * into the current chapter and grab frames for the four snapshot labels, using a second player
 * while the first one plays. Three play modes share the player and a 100 ms timer that moves the
 * time bar cursor and stops the running mode at its range end.
 */
#include "chapters/CChaptersEditor.h"

#include "chapters/CCETable.h"
#include "chapters/CTimeBar.h"
#include "base/FileFilters.h"
#include "forms/CUserDialogs.h"
#include "media/CVideoPlayer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// Creates a T as a child of parent, names it and places it at a fixed rectangle. The dialog uses
// these absolute geometries throughout instead of layouts.
template <typename T>
T* NewChild(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    T* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// The window colour only shows if the widget fills its own background, which is why auto-fill is
// switched on as well.
void SetBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

CChaptersEditor::CChaptersEditor(TChaptersList* chapters, int current, QWidget* parent,
                                 const char* name, bool modal, Qt::WindowFlags fl)
    : QDialog(parent, fl)
{
    setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("Chapters editor"));
    setModal(modal);
    // Starts at 690 by 462 unless the minimum size hint asks for more in either direction.
    resize(QSize(690, 462).expandedTo(minimumSizeHint()));

    // The four snapshot labels, left to right, show the frames at chapter start, chapter end,
    // preview start and preview end.
    m_LblVideoCStart = NewChild<QLabel>(this, "LblVideoCStart", 10, 10, 160, 120);
    m_LblVideoCEnd = NewChild<QLabel>(this, "LblVideoCEnd", 180, 10, 160, 120);
    m_LblVideoPStart = NewChild<QLabel>(this, "LblVideoPStart", 350, 10, 160, 120);
    m_LblVideoPEnd = NewChild<QLabel>(this, "LblVideoPEnd", 520, 10, 160, 120);
    for (QLabel* label : {m_LblVideoCStart, m_LblVideoCEnd, m_LblVideoPStart, m_LblVideoPEnd})
        label->setFrameShape(QFrame::Box);

    m_LblCaptionCStart = NewChild<QLabel>(this, "LblCaptionCStart", 10, 130, 160, 20);
    m_LblCaptionCEnd = NewChild<QLabel>(this, "LblCaptionCEnd", 180, 130, 160, 20);
    m_LblCaptionPStart = NewChild<QLabel>(this, "LblCaptionPStart", 350, 130, 160, 20);
    m_LblCaptionPEnd = NewChild<QLabel>(this, "LblCaptionPEnd", 520, 130, 160, 20);
    for (QLabel* label : {m_LblCaptionCStart, m_LblCaptionCEnd, m_LblCaptionPStart,
                          m_LblCaptionPEnd})
        label->setAlignment(Qt::AlignHCenter);

    // Stays disabled until OpenVideo has a video whose duration gives the bar its range.
    m_TimeBar = new CTimeBar(this, "TimeBar");
    m_TimeBar->setGeometry(10, 152, 670, 20);
    m_TimeBar->setEnabled(false);

    m_BtnNew = NewChild<QPushButton>(this, "BtnNew", 10, 190, 90, 26);
    m_BtnDelete = NewChild<QPushButton>(this, "BtnDelete", 110, 190, 90, 26);
    m_TableChapters = NewChild<CCETable>(this, "TableChapters", 10, 220, 190, 180);

    m_LblFilename = NewChild<QLabel>(this, "LblFilename", 210, 190, 80, 20);
    m_EditFilename = NewChild<QLineEdit>(this, "EditFilename", 300, 190, 110, 20);
    m_BtnFilename = NewChild<QToolButton>(this, "BtnFilename", 410, 190, 20, 20);
    m_LblCStart = NewChild<QLabel>(this, "LblCStart", 210, 220, 80, 20);
    m_EditCStart = NewChild<QLineEdit>(this, "EditCStart", 300, 220, 110, 20);
    m_BtnCStart = NewChild<QToolButton>(this, "BtnCStart", 410, 220, 20, 20);
    m_LblCEnd = NewChild<QLabel>(this, "LblCEnd", 210, 250, 80, 20);
    m_EditCEnd = NewChild<QLineEdit>(this, "EditCEnd", 300, 250, 110, 20);
    m_BtnCEnd = NewChild<QToolButton>(this, "BtnCEnd", 410, 250, 20, 20);
    m_LblPStart = NewChild<QLabel>(this, "LblPStart", 210, 280, 80, 20);
    m_EditPStart = NewChild<QLineEdit>(this, "EditPStart", 300, 280, 110, 20);
    m_BtnPStart = NewChild<QToolButton>(this, "BtnPStart", 410, 280, 20, 20);
    m_LblPEnd = NewChild<QLabel>(this, "LblPEnd", 210, 310, 80, 20);
    m_EditPEnd = NewChild<QLineEdit>(this, "EditPEnd", 300, 310, 110, 20);
    m_BtnPEnd = NewChild<QToolButton>(this, "BtnPEnd", 410, 310, 20, 20);
    for (QLineEdit* edit : {m_EditFilename, m_EditCStart, m_EditCEnd, m_EditPStart, m_EditPEnd})
        edit->setEnabled(false);
    // The field is narrow and shows the end of a long path; its tool tip
    // (shown on a disabled field too) holds the whole file name.
    connect(m_EditFilename, &QLineEdit::textChanged, m_EditFilename, &QLineEdit::setToolTip);

    m_LblPLoop = NewChild<QLabel>(this, "LblPLoop", 210, 340, 80, 20);
    m_ComboPLoop = NewChild<QComboBox>(this, "ComboPLoop", 300, 340, 110, 20);
    m_LblCrypted = NewChild<QLabel>(this, "LblCrypted", 210, 370, 80, 20);
    m_ComboCrypted = NewChild<QComboBox>(this, "ComboCrypted", 300, 370, 110, 20);
    m_LblSoloDecrypt = NewChild<QLabel>(this, "LblSoloDecrypt", 210, 430, 80, 20);
    m_ComboSoloDecrypt = NewChild<QComboBox>(this, "ComboSoloDecrypt", 300, 430, 110, 20);
    for (QComboBox* combo : {m_ComboPLoop, m_ComboCrypted, m_ComboSoloDecrypt}) {
        combo->addItem(tr("Yes", "chapters editor"));
        combo->addItem(tr("No", "chapters editor"));
    }
    // In all three combos index 0 means yes and index 1 means no; the readers treat any index
    // other than 1 as true. SoloDecrypt starts at no.
    m_ComboSoloDecrypt->setCurrentIndex(1);
    // Hidden but still used: RefreshFields sets the crypted combo from each chapter, and Apply
    // reads the SoloDecrypt combo.
    for (QWidget* hidden : std::initializer_list<QWidget*>{m_LblCrypted, m_ComboCrypted,
                                                           m_LblSoloDecrypt, m_ComboSoloDecrypt})
        hidden->hide();

    m_FrameDisplay = NewChild<QFrame>(this, "FrameDisplay", 440, 190, 240, 180);
    m_FrameDisplay->setFrameShape(QFrame::Box);
    m_FrameDisplay->setFrameShadow(QFrame::Plain);
    // The display sits one pixel inside the frame so the frame's box line stays visible; OpenVideo
    // places the video window at that same 1,1 offset with this widget's size.
    m_Display = NewChild<QWidget>(m_FrameDisplay, "Display", 1, 1, 238, 178);

    m_BtnFPlay = NewChild<QPushButton>(this, "BtnFPlay", 440, 380, 80, 26);
    m_BtnCPlay = NewChild<QPushButton>(this, "BtnCPlay", 530, 380, 70, 26);
    m_BtnPPlay = NewChild<QPushButton>(this, "BtnPPlay", 610, 380, 70, 26);

    m_SliderVolume = NewChild<QSlider>(this, "SliderVolume", 210, 400, 220, 12);
    m_SliderVolume->setOrientation(Qt::Horizontal);
    m_SliderVolume->setRange(0, 255);
    m_SliderVolume->setValue(255);

    m_FrameHLine = NewChild<QFrame>(this, "FrameHLine", 0, 410, 690, 20);
    m_FrameHLine->setFrameShape(QFrame::HLine);
    m_FrameHLine->setFrameShadow(QFrame::Sunken);

    m_BtnOk = NewChild<QPushButton>(this, "BtnOk", 500, 430, 80, 26);
    m_BtnCancel = NewChild<QPushButton>(this, "BtnCancel", 600, 430, 80, 26);
    // "Apply" is the default button for the dialog's whole life: Return that
    // reaches the dialog applies the work, wherever the focus has been. Without
    // it, showing the dialog makes "Cancel", the next button after the focus,
    // the default. A focused button still takes Return for itself.
    m_BtnOk->setDefault(true);
    m_BtnOk->setFocus();

    m_Timer = new QTimer(this);
    m_Timer->setObjectName(QStringLiteral("PlaybackTimer"));

    languageChange();

    connect(m_BtnCancel, &QPushButton::clicked, this, &CChaptersEditor::SltCancel);
    connect(m_BtnOk, &QPushButton::clicked, this, &CChaptersEditor::SltOk);
    connect(m_BtnFilename, &QToolButton::clicked, this, &CChaptersEditor::SltBtnFilenameClick);
    connect(m_BtnCStart, &QToolButton::clicked, this, &CChaptersEditor::SltBtnCStartClick);
    connect(m_BtnCEnd, &QToolButton::clicked, this, &CChaptersEditor::SltBtnCEndClick);
    connect(m_BtnPStart, &QToolButton::clicked, this, &CChaptersEditor::SltBtnPStartClick);
    connect(m_BtnPEnd, &QToolButton::clicked, this, &CChaptersEditor::SltBtnPEndClick);
    connect(m_BtnNew, &QPushButton::clicked, this, &CChaptersEditor::SltBtnNewClick);
    connect(m_BtnDelete, &QPushButton::clicked, this, &CChaptersEditor::SltBtnDeleteClick);
    connect(m_BtnFPlay, &QPushButton::clicked, this, &CChaptersEditor::SltBtnFPlayClick);
    connect(m_BtnCPlay, &QPushButton::clicked, this, &CChaptersEditor::SltBtnCPlayClick);
    connect(m_BtnPPlay, &QPushButton::clicked, this, &CChaptersEditor::SltBtnPPlayClick);
    connect(m_TimeBar, &CTimeBar::TimeChanged, this, &CChaptersEditor::SltTimeChanged);
    connect(m_TimeBar, &CTimeBar::ShortChanged, this, &CChaptersEditor::SltPreviewChanged);
    // qOverload picks the two-float overload for the long range; the table's selection change uses
    // the overload with no arguments.
    connect(m_TimeBar, &CTimeBar::LongChanged, this,
            qOverload<float, float>(&CChaptersEditor::SltChapterChanged));
    connect(m_TimeBar, &CTimeBar::PrevStep, this, &CChaptersEditor::SltVideoPrevStep);
    connect(m_TimeBar, &CTimeBar::NextStep, this, &CChaptersEditor::SltVideoNextStep);
    // activated is emitted only for a choice the user makes, not for setCurrentIndex, so showing a
    // chapter in RefreshFields does not write its flags back.
    connect(m_ComboPLoop, &QComboBox::activated, this, &CChaptersEditor::SltComboPLoopChanged);
    connect(m_ComboCrypted, &QComboBox::activated, this,
            &CChaptersEditor::SltComboCryptedChanged);
    connect(m_Timer, &QTimer::timeout, this, &CChaptersEditor::SltTimerTimeout);
    connect(m_TableChapters, &QTableWidget::itemSelectionChanged, this,
            qOverload<>(&CChaptersEditor::SltChapterChanged));
    connect(m_TableChapters, &QTableWidget::cellChanged, this, &CChaptersEditor::SltNameChanged);
    connect(m_TableChapters, &CCETable::RowsSwapped, this, &CChaptersEditor::SltRowsSwapped);
    connect(m_SliderVolume, &QSlider::valueChanged, this,
            &CChaptersEditor::SltSliderVolumeChanged);

    m_VideoPlay = m_ChapterPlay = m_PreviewPlay = false;
    m_Player.reset();
    // The labels' normal background, saved before any snapshot paints them black; BlankSnapshots
    // puts it back.
    m_LabelColor = m_LblVideoCStart->palette().color(QPalette::Window);

    // Runs after every connection is made, so the row Init selects reaches SltChapterChanged and
    // the chapter is shown. The dialog is not yet visible, so OpenVideo grabs no frames here.
    Init(chapters, current);
}

CChaptersEditor::~CChaptersEditor()
{
    // Stopped first so that no timeout reaches the player while it is being released.
    m_Timer->stop();
    // The child widgets outlive this destructor and may still signal (an
    // open cell editor commits when it is destroyed): nothing may reach the
    // slots of a dialog that is going.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    // The player's video widget lives in the display frame; release it while
    // the frame still exists.
    m_Grabber.reset();
    // The snapshot player goes first, then the main player.
    m_Player.reset();
}

void CChaptersEditor::languageChange()
{
    setWindowTitle(tr("Chapters editor", "chapters editor"));
    m_LblCaptionCStart->setText(tr("Chapter start", "chapters editor"));
    m_LblCaptionCEnd->setText(tr("Chapter end", "chapters editor"));
    m_LblCaptionPStart->setText(tr("Preview start", "chapters editor"));
    m_LblCaptionPEnd->setText(tr("Preview end", "chapters editor"));
    m_BtnNew->setText(tr("New", "chapters editor"));
    m_BtnDelete->setText(tr("Delete", "chapters editor"));
    m_LblFilename->setText(tr("Filename", "chapters editor"));
    m_BtnFilename->setText(tr("...", "chapters editor"));
    m_LblCStart->setText(tr("Start", "chapters editor"));
    m_BtnCStart->setText(tr("set", "chapters editor"));
    m_LblCEnd->setText(tr("End", "chapters editor"));
    m_BtnCEnd->setText(tr("set", "chapters editor"));
    m_LblPStart->setText(tr("Preview start", "chapters editor"));
    m_BtnPStart->setText(tr("set", "chapters editor"));
    m_LblPEnd->setText(tr("Preview end", "chapters editor"));
    m_BtnPEnd->setText(tr("set", "chapters editor"));
    m_LblPLoop->setText(tr("Preview loop", "chapters editor"));
    m_LblCrypted->setText(tr("Crypted", "chapters editor"));
    m_LblSoloDecrypt->setText(tr("SoloDecrypt", "chapters editor"));
    // A running mode keeps "Stop" on its button.
    const QString stop = tr("Stop", "chapters editor");
    m_BtnFPlay->setText(m_VideoPlay ? stop : tr("Free Play", "chapters editor"));
    m_BtnCPlay->setText(m_ChapterPlay ? stop : tr("Chapter", "chapters editor"));
    m_BtnPPlay->setText(m_PreviewPlay ? stop : tr("Preview", "chapters editor"));
    m_BtnOk->setText(tr("Apply", "chapters editor"));
    m_BtnCancel->setText(tr("Cancel", "chapters editor"));
}

void CChaptersEditor::SetVolume(int volume)
{
    // Values outside 0 to 255 are clamped, so 300 sets 255 and -5 sets 0.
    m_SliderVolume->setValue(std::clamp(volume, 0, 255));
}

int CChaptersEditor::GetVolume() const
{
    return m_SliderVolume->value();
}

bool CChaptersEditor::HasCurrentChapter() const
{
    // Holds when m_CurrentChapter indexes the working copy; -1 stands for no chapter on show.
    return m_CurrentChapter >= 0 && m_CurrentChapter < m_Chapters.size();
}

double CChaptersEditor::PlayerPosition() const
{
    // Gives 0 when no player has been created yet.
    return m_Player ? m_Player->GetPosition() : 0.0;
}

void CChaptersEditor::SetTimeField(QLineEdit* edit, float t)
{
    // At most six significant digits: 12.3456789 is shown as "12.3457", and 5 as "5".
    edit->setText(QString::number(double(t), 'g', 6));
}

// An empty file name, zero for all four times, and no for both visible combos.
void CChaptersEditor::ShowEmptyFields()
{
    m_EditFilename->setText(QString());
    for (QLineEdit* edit : {m_EditCStart, m_EditCEnd, m_EditPStart, m_EditPEnd})
        edit->setText(QStringLiteral("0"));
    m_ComboPLoop->setCurrentIndex(1);
    m_ComboCrypted->setCurrentIndex(1);
}

void CChaptersEditor::ShowTimes()
{
    SetTimeField(m_EditCStart, m_TimeBar->GetLongStart());
    SetTimeField(m_EditCEnd, m_TimeBar->GetLongEnd());
    SetTimeField(m_EditPStart, m_TimeBar->GetShortStart());
    SetTimeField(m_EditPEnd, m_TimeBar->GetShortEnd());
}

// Copies the caller's chapters into the working copy and the table, so edits stay local until
// Apply. A null list leaves both empty. The table's signals are blocked while it fills, so none of
// these inserts counts as a name edit.
void CChaptersEditor::Init(TChaptersList* chapters, int current)
{
    m_CallerList = chapters;
    m_Chapters.clear();

    {
        const QSignalBlocker blocker(m_TableChapters);
        m_TableChapters->setRowCount(0);
        if (chapters) {
            for (const SChapter& chapter : *chapters) {
                m_Chapters.append(chapter);
                const int row = m_TableChapters->rowCount();
                m_TableChapters->insertRow(row);
                m_TableChapters->setItem(row, 0, new QTableWidgetItem(chapter.Name));
            }
        }
    }

    // Selecting the row makes it current; the selection change shows it.
    if (current >= 0 && m_TableChapters->rowCount() > 0)
        m_TableChapters->SelectRow(std::min(current, m_TableChapters->rowCount() - 1));

    // Only the first chapter's SoloDecrypt is shown; Apply writes the combo's single value into
    // every chapter.
    if (!m_Chapters.isEmpty())
        m_ComboSoloDecrypt->setCurrentIndex(m_Chapters.first().SoloDecrypt ? 0 : 1);

    // The chapter on show is the selected row: a row past the end was
    // selected as the last row, and a negative row selects none.
    m_CurrentChapter = m_TableChapters->currentRow();
    if (!HasCurrentChapter())
        m_CurrentChapter = -1;

    // Without a chapter on show (an empty list, or a negative row) the
    // fields show the values of no chapter.
    if (!HasCurrentChapter())
        ShowEmptyFields();
}

// Without force, nothing happens while the table is swapping rows (notify off) or when the current
// row is already on show, so reselecting the same row does not reopen its video. With force, the
// current row is reloaded in any case. Either way the video is reopened at the end.
void CChaptersEditor::RefreshFields(bool force)
{
    if (!force
        && (!m_TableChapters->Notify() || m_TableChapters->currentRow() == m_CurrentChapter))
        return;

    m_CurrentChapter = m_TableChapters->currentRow();
    if (!HasCurrentChapter()) {
        m_CurrentChapter = -1;
        ShowEmptyFields();
    } else {
        const SChapter& chapter = m_Chapters.at(m_CurrentChapter);
        m_EditFilename->setText(chapter.Filename);
        SetTimeField(m_EditCStart, chapter.ChapterStart);
        SetTimeField(m_EditCEnd, chapter.ChapterEnd);
        SetTimeField(m_EditPStart, chapter.PreviewStart);
        SetTimeField(m_EditPEnd, chapter.PreviewEnd);
        m_ComboPLoop->setCurrentIndex(chapter.PreviewLoop ? 0 : 1);
        m_ComboCrypted->setCurrentIndex(chapter.Crypted ? 0 : 1);
    }
    OpenVideo();
}

// Blank labels in the saved normal colour, as opposed to the black a snapshot sets.
void CChaptersEditor::BlankSnapshots()
{
    for (QLabel* label : {m_LblVideoCStart, m_LblVideoCEnd, m_LblVideoPStart, m_LblVideoPEnd}) {
        SetBackground(label, m_LabelColor);
        label->setPixmap(QPixmap());
    }
}

// With no chapters and nothing open there is nothing to do. Otherwise any playback stops first,
// and the player is created on first use.
void CChaptersEditor::OpenVideo()
{
    if (m_Chapters.isEmpty() && !m_VideoOpen)
        return;

    StopPlayback();
    if (!m_Player)
        m_Player = std::make_unique<CVideoPlayer>();

    // Without a chapter on show (the last one deleted, or none selected)
    // nothing may stay open that would write into a chapter.
    if (!HasCurrentChapter()) {
        m_Player->Close();
        m_Grabber.reset();
        m_TimeBar->setEnabled(false);
        BlankSnapshots();
        m_VideoOpen = false;
        return;
    }

    SChapter& chapter = m_Chapters[m_CurrentChapter];
    // An empty file name never counts as already open, so it always goes through Open, whose
    // result decides m_VideoOpen.
    const bool alreadyOpen = !chapter.Filename.isEmpty()
                             && chapter.Filename == m_Player->GetFileName();
    if (!alreadyOpen) {
        m_Grabber.reset();
        // The file open until now is closed before the chapter's file is opened.
        if (!m_Player->GetFileName().isEmpty() || m_Player->IsOpen())
            m_Player->Close();
        if (!m_Player->Open(chapter.Filename, true)) {
            m_TimeBar->setEnabled(false);
            BlankSnapshots();
            m_VideoOpen = false;
            return;
        }
    }

    const double duration = m_Player->GetDuration();
    // A chapter end of zero is treated as a range never set: the chapter becomes the whole video
    // and the preview its first tenth. Example: a 120 s video gives chapter 0 to 120 and preview 0
    // to 12.
    if (chapter.ChapterEnd == 0.0f) {
        chapter.ChapterStart = 0.0f;
        chapter.ChapterEnd = float(duration);
        chapter.PreviewStart = 0.0f;
        chapter.PreviewEnd = float(duration * 0.1);
    } else if (duration > 0.0) {
        // Ranges set for another file (or for this one before it was made
        // shorter) end within this video: playback could never reach a time
        // past its end.
        const auto limited = [duration](float t) { return qBound(0.0f, t, float(duration)); };
        // Example: with a 60 s video, a chapter end of 90 becomes 60 and a start of -2 becomes 0.
        chapter.ChapterStart = limited(chapter.ChapterStart);
        chapter.ChapterEnd = limited(chapter.ChapterEnd);
        chapter.PreviewStart = limited(chapter.PreviewStart);
        chapter.PreviewEnd = limited(chapter.PreviewEnd);
    }

    // The bar is unconstrained while its range, chapter, preview and cursor are set one after
    // another, and is constrained again once all of them hold this chapter's values.
    m_TimeBar->SetConstrained(false);
    m_TimeBar->SetRange(0.0f, float(duration));
    m_TimeBar->SetLong(chapter.ChapterStart, chapter.ChapterEnd);
    m_TimeBar->SetShort(chapter.PreviewStart, chapter.PreviewEnd);
    m_TimeBar->SetTime(chapter.ChapterStart);
    m_TimeBar->SetConstrained(true);
    m_TimeBar->setEnabled(true);
    // The fields show the ranges as the file allows them, also before the
    // dialog shows.
    ShowTimes();

    // Frames and the video window need a shown dialog; showEvent forces a refresh when the dialog
    // appears, which reaches this branch.
    if (isVisible()) {
        GrabSnapshot(m_LblVideoCStart, m_TimeBar->GetLongStart());
        GrabSnapshot(m_LblVideoCEnd, m_TimeBar->GetLongEnd());
        GrabSnapshot(m_LblVideoPStart, m_TimeBar->GetShortStart());
        GrabSnapshot(m_LblVideoPEnd, m_TimeBar->GetShortEnd());
        m_Player->SetVideoWindow(m_FrameDisplay, 1, 1, m_Display->width(), m_Display->height());
        // Start and pause at once, so that the display shows a still frame.
        m_Player->TogglePlay(1);
        m_Player->TogglePause(0);
        // The still frame is silent; StartPlayback sets the slider's volume when a mode begins.
        m_Player->SetVolume(0);
        m_Player->Seek(m_TimeBar->GetTime());
    }
    m_VideoOpen = true;
}

// While not playing, the main player serves (it may be null). While playing, a second player
// opened on the same file without playing takes the frames; it is reopened only when its file
// differs. If that open fails the result is null and no frame is taken.
CVideoPlayer* CChaptersEditor::SnapshotPlayer()
{
    if (!m_Player || !m_Player->IsPlaying())
        return m_Player.get();
    // A seek of a playing player moves playback and grabs nothing: while the
    // video plays, a second player on the same file, which never plays,
    // takes the frames.
    const QString file = m_Player->GetFileName();
    if (!m_Grabber)
        m_Grabber = std::make_unique<CVideoPlayer>();
    if (m_Grabber->GetFileName() != file && !m_Grabber->Open(file, false))
        return nullptr;
    return m_Grabber.get();
}

// Seeks the snapshot player to t and shows its frame in the label on black. With no frame, or an
// empty one, the label keeps the black background and no picture.
void CChaptersEditor::GrabSnapshot(QLabel* label, float t)
{
    if (!m_Player)
        return;
    CVideoPlayer* grabber = SnapshotPlayer();
    if (grabber)
        grabber->Seek(t);
    SetBackground(label, Qt::black);
    const QImage* frame = grabber ? grabber->GetImage() : nullptr;
    if (!frame || frame->isNull()) {
        label->setPixmap(QPixmap());
        return;
    }
    // The frame is scaled to fit inside the label's contents, keeping its proportions.
    label->setPixmap(QPixmap::fromImage(frame->scaled(label->contentsRect().size(),
                                                      Qt::KeepAspectRatio,
                                                      Qt::SmoothTransformation)));
}

// The dialog starts in the last directory used, and that directory is remembered even when the
// dialog is cancelled. A cancelled dialog returns the current file unchanged.
QString CChaptersEditor::VideoFileDialog(const QString& currentFile)
{
    SFileDialogRequest request;
    request.m_Directory = m_LastVideoDir;
    request.m_Filters = WithAllFiles({NameFilter(tr("Videos", "File dialog"), VideoFileSuffixes())},
                                     tr("All files", "File dialog"));
    QString shownDirectory = m_LastVideoDir;
    const QString chosen = CUserDialogs::Instance().OpenFileName(request, &shownDirectory);
    m_LastVideoDir = shownDirectory;
    return chosen.isEmpty() ? currentFile : chosen;
}

// Does nothing when no mode runs. Otherwise it stops the timer and the player, mutes it, and
// resets every running mode's flag and button text.
void CChaptersEditor::StopPlayback()
{
    if (!m_Player)
        return;
    if (!m_VideoPlay && !m_ChapterPlay && !m_PreviewPlay)
        return;
    m_Timer->stop();
    // Stop only a running player: toggling a halted one would start it.
    if (m_Player->IsPlaying())
        m_Player->TogglePlay(0);
    m_Player->SetVolume(0);
    if (m_VideoPlay) {
        m_VideoPlay = false;
        m_BtnFPlay->setText(tr("Free Play", "chapters editor"));
    }
    if (m_ChapterPlay) {
        m_ChapterPlay = false;
        m_BtnCPlay->setText(tr("Chapter", "chapters editor"));
    }
    if (m_PreviewPlay) {
        m_PreviewPlay = false;
        m_BtnPPlay->setText(tr("Preview", "chapters editor"));
    }
}

// Works as a toggle: a click on the running mode only stops it. Any other mode is stopped, and
// this one then plays from the given time with the slider's volume. Example: with Chapter running,
// a Preview click stops the chapter and plays from the preview start.
void CChaptersEditor::StartPlayback(bool* flag, QPushButton* button, float from)
{
    if (!m_VideoOpen || !m_Player)
        return;
    const bool wasRunning = *flag;
    StopPlayback();
    if (wasRunning)
        return;
    m_Player->SetVolume(m_SliderVolume->value());
    m_Player->Seek(from);
    if (!m_Player->IsPlaying())
        m_Player->TogglePlay(1);
    button->setText(tr("Stop", "chapters editor"));
    *flag = true;
    // The timer polls the position every 100 ms; SltTimerTimeout moves the cursor and ends the
    // mode.
    m_Timer->start(100);
}

void CChaptersEditor::SltBtnFPlayClick()
{
    StartPlayback(&m_VideoPlay, m_BtnFPlay, m_TimeBar->GetTime());
}

void CChaptersEditor::SltBtnCPlayClick()
{
    StartPlayback(&m_ChapterPlay, m_BtnCPlay, m_TimeBar->GetLongStart());
}

void CChaptersEditor::SltBtnPPlayClick()
{
    StartPlayback(&m_PreviewPlay, m_BtnPPlay, m_TimeBar->GetShortStart());
}

void CChaptersEditor::SltTimerTimeout()
{
    if (!m_Player)
        return;
    const double position = PlayerPosition();
    m_TimeBar->SetTime(float(position));
    // The position rests at the end of the video: every mode stops there,
    // also when its range end (a float) lies just past the duration.
    const bool atEnd = m_Player->GetDuration() <= position;
    // Example: with the chapter ending at 30.0, a position of 30.05 stops Chapter play. Free play
    // stops only at the end of the video.
    if ((m_VideoPlay && atEnd)
        || (m_ChapterPlay && (atEnd || double(m_TimeBar->GetLongEnd()) <= position))
        || (m_PreviewPlay && (atEnd || double(m_TimeBar->GetShortEnd()) <= position)))
        StopPlayback();
}

// The repaint happens whether or not a video is open. While Chapter or Preview plays, a cursor
// moved before that range's start seeks to the start instead.
void CChaptersEditor::SltTimeChanged(float time)
{
    update();
    if (!m_Player || !m_VideoOpen)
        return;
    if (m_ChapterPlay && time < m_TimeBar->GetLongStart())
        time = m_TimeBar->GetLongStart();
    if (m_PreviewPlay && time < m_TimeBar->GetShortStart())
        time = m_TimeBar->GetShortStart();
    m_Player->Seek(time);
}

// Only an end that really changed is stored, shown in its field and given a new snapshot; a call
// with the stored values only restores the still frame.
void CChaptersEditor::SltChapterChanged(float start, float end)
{
    if (!HasCurrentChapter())
        return;
    SChapter& chapter = m_Chapters[m_CurrentChapter];
    if (start != chapter.ChapterStart) {
        chapter.ChapterStart = start;
        SetTimeField(m_EditCStart, start);
        GrabSnapshot(m_LblVideoCStart, start);
    }
    if (end != chapter.ChapterEnd) {
        chapter.ChapterEnd = end;
        SetTimeField(m_EditCEnd, end);
        GrabSnapshot(m_LblVideoCEnd, end);
    }
    RestoreStillFrame();
}

void CChaptersEditor::SltPreviewChanged(float start, float end)
{
    if (!HasCurrentChapter())
        return;
    SChapter& chapter = m_Chapters[m_CurrentChapter];
    if (start != chapter.PreviewStart) {
        chapter.PreviewStart = start;
        SetTimeField(m_EditPStart, start);
        GrabSnapshot(m_LblVideoPStart, start);
    }
    if (end != chapter.PreviewEnd) {
        chapter.PreviewEnd = end;
        SetTimeField(m_EditPEnd, end);
        GrabSnapshot(m_LblVideoPEnd, end);
    }
    RestoreStillFrame();
}

void CChaptersEditor::RestoreStillFrame()
{
    // Snapshots of a stopped video moved the player to their times: it goes
    // back to the cursor. A playing video was not moved and plays on.
    if (m_Player && !m_Player->IsPlaying()
        && double(m_TimeBar->GetTime()) != PlayerPosition())
        m_Player->Seek(m_TimeBar->GetTime());
}

// These four buttons hand the player's current position to the time bar as the new start or end of
// the chapter or preview.
void CChaptersEditor::SltBtnCStartClick()
{
    if (HasCurrentChapter() && m_VideoOpen)
        m_TimeBar->SetLongStart(float(PlayerPosition()));
}

void CChaptersEditor::SltBtnCEndClick()
{
    if (HasCurrentChapter() && m_VideoOpen)
        m_TimeBar->SetLongEnd(float(PlayerPosition()));
}

void CChaptersEditor::SltBtnPStartClick()
{
    if (HasCurrentChapter() && m_VideoOpen)
        m_TimeBar->SetShortStart(float(PlayerPosition()));
}

void CChaptersEditor::SltBtnPEndClick()
{
    if (HasCurrentChapter() && m_VideoOpen)
        m_TimeBar->SetShortEnd(float(PlayerPosition()));
}

void CChaptersEditor::SltVideoPrevStep()
{
    if (!m_Player || !m_VideoOpen)
        return;
    // One frame back: at 25 frames per second the step is 0.04 s. The seek is clamped at 0, and
    // the cursor then follows the player's actual position.
    const double step = 1.0 / m_Player->GetFrameRate();
    m_Player->Seek(float(std::max(0.0, PlayerPosition() - step)));
    m_TimeBar->SetTime(float(PlayerPosition()));
}

void CChaptersEditor::SltVideoNextStep()
{
    if (!m_Player || !m_VideoOpen)
        return;
    m_Player->Step(1);
    // A step during a running mode may leave the player halted; unpausing lets that mode go on
    // playing.
    if ((m_VideoPlay || m_ChapterPlay || m_PreviewPlay) && m_Player->IsHalted())
        m_Player->TogglePause(0);
    m_TimeBar->SetTime(float(PlayerPosition()));
}

void CChaptersEditor::SltBtnFilenameClick()
{
    if (!HasCurrentChapter())
        return;
    // Kept so that a file the player refuses can be put back.
    const QString previous = m_Chapters.at(m_CurrentChapter).Filename;
    const QString file = VideoFileDialog(m_EditFilename->text());
    m_EditFilename->setText(file);
    m_Chapters[m_CurrentChapter].Filename = file;
    OpenVideo();
    // A refused file that equals the previous one produces no message, because there is nothing to
    // restore.
    if (m_VideoOpen || file == previous)
        return;

    // A file the player refuses is not taken: the author hears why, and the
    // chapter keeps the video it had.
    CUserDialogs::Instance().Message(
            CUserDialogs::IconWarning, tr("Chapters editor", "chapters editor"),
            tr("The video \"%1\" cannot be opened.", "chapters editor")
                    .arg(QDir::toNativeSeparators(file)));
    m_EditFilename->setText(previous);
    m_Chapters[m_CurrentChapter].Filename = previous;
    OpenVideo();
}

void CChaptersEditor::SltBtnNewClick()
{
    // The new chapter goes to the end of both the working copy and the table.
    const SChapter chapter = DefaultChapter();
    m_Chapters.append(chapter);
    const int row = m_TableChapters->rowCount();
    {
        // Filling the new row is not an edit of a chapter name.
        const QSignalBlocker blocker(m_TableChapters);
        m_TableChapters->insertRow(row);
        m_TableChapters->setItem(row, 0, new QTableWidgetItem(chapter.Name));
    }
    // This selection change reaches SltChapterChanged, which shows the new chapter and opens its
    // video.
    m_TableChapters->SelectRow(row);
    m_CurrentChapter = m_TableChapters->currentRow();
    SltChapterChanged();
    // The first chapter of a list that was empty sets the loop and crypted combos from its own
    // flags.
    if (m_Chapters.size() == 1) {
        m_ComboPLoop->setCurrentIndex(m_Chapters.first().PreviewLoop ? 0 : 1);
        m_ComboCrypted->setCurrentIndex(m_Chapters.first().Crypted ? 0 : 1);
    }
}

void CChaptersEditor::SltBtnDeleteClick()
{
    const int r = m_TableChapters->currentRow();
    // Does nothing when no row is current or the row has no chapter.
    if (m_TableChapters->rowCount() == 0 || r < 0 || r >= m_Chapters.size())
        return;
    {
        const QSignalBlocker blocker(m_TableChapters);
        m_TableChapters->removeRow(r);
    }
    m_Chapters.removeAt(r);
    // The row that follows takes the deleted row's place, or the new last row does. Example:
    // deleting row 2 of 3 selects row 1. Deleting the only row selects none.
    m_TableChapters->SelectRow(std::min(r, m_TableChapters->rowCount() - 1));
    // The row now current holds another chapter (or none): show it, even
    // though its index may equal the deleted chapter's.
    RefreshFields(true);
}

void CChaptersEditor::SltChapterChanged()
{
    // Single selection is enforced again: several selected items collapse to the current row.
    if (m_TableChapters->selectedItems().size() > 1)
        m_TableChapters->SelectRow(m_TableChapters->currentRow());
    RefreshFields(false);
}

// Programmatic fills run with the table's signals blocked, so only a user's edit of a name arrives
// here.
void CChaptersEditor::SltNameChanged(int row, int column)
{
    // The edited row names its own chapter.
    if (row < 0 || row >= m_Chapters.size())
        return;
    const QTableWidgetItem* item = m_TableChapters->item(row, column);
    m_Chapters[row].Name = item ? item->text() : QString();
}

void CChaptersEditor::SltComboPLoopChanged(int index)
{
    // Index 0 (yes) stores true and index 1 (no) stores false.
    if (HasCurrentChapter())
        m_Chapters[m_CurrentChapter].PreviewLoop = index != 1;
}

void CChaptersEditor::SltComboCryptedChanged(int index)
{
    if (HasCurrentChapter())
        m_Chapters[m_CurrentChapter].Crypted = index != 1;
}

// The table has already swapped its cells; the working copy follows. The moved chapter now sits at
// b, the row the table selects next while its notify flag is off.
void CChaptersEditor::SltRowsSwapped(int a, int b)
{
    if (a < 0 || b < 0 || a >= m_Chapters.size() || b >= m_Chapters.size())
        return;
    m_Chapters.swapItemsAt(a, b);
    m_CurrentChapter = b;
}

void CChaptersEditor::SltSliderVolumeChanged(int value)
{
    // The slider takes effect only while a mode plays, so the still frame stays muted.
    if (m_Player && m_VideoOpen && (m_VideoPlay || m_ChapterPlay || m_PreviewPlay))
        m_Player->SetVolume(value);
}

// Replaces the caller's list with the working copy, with the SoloDecrypt combo's value written
// into every chapter. Without a caller list nothing is written.
void CChaptersEditor::Apply()
{
    if (!m_CallerList)
        return;
    const bool soloDecrypt = m_ComboSoloDecrypt->currentIndex() != 1;
    m_CallerList->clear();
    for (SChapter chapter : std::as_const(m_Chapters)) {
        chapter.SoloDecrypt = soloDecrypt;
        m_CallerList->append(chapter);
    }
}

// Playback stops before the list is written. The dialog then reports itself through Acknowledge
// and closes with result 1.
void CChaptersEditor::SltOk()
{
    StopPlayback();
    Apply();
    emit Acknowledge(this);
    done(1);
}

// Closes with result 0; the working copy is dropped and the caller's list is left unchanged.
void CChaptersEditor::SltCancel()
{
    StopPlayback();
    done(0);
}

// Escape and similar rejections also stop playback before the dialog closes.
void CChaptersEditor::reject()
{
    StopPlayback();
    QDialog::reject();
}

void CChaptersEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window shown again by the window system (after minimising) keeps
    // its state; an explicit show takes the frames of the current chapter.
    if (!event->spontaneous())
        RefreshFields(true);
}

// Closing the window stops playback, as Apply and Cancel do.
void CChaptersEditor::closeEvent(QCloseEvent* event)
{
    StopPlayback();
    QDialog::closeEvent(event);
}
