/*
 * Implements the chapters page, a grid page whose items are chapter videos, each of which may have
 * a caption text. Chapters come from ObjectVideo children of the page element or from the chapters
 * editor. SltEditChapters copies every video into m_ChaptersList through ChapterOfVideo and runs
 * the editor modally. SltUpdateChapters, run on the editor's Acknowledge, rebuilds all the videos
 * from that list with WriteChapter. m_VideoOnVideoPage holds the chapter video the video page
 * shows, and only while it is one of this page's items, so view-position drags reach that video.
 */
#include "pages/CPageChapters.h"

#include "chapters/CChaptersEditor.h"
#include "document/CObjects.h"
#include "pages/VideoFileReload.h"

#include <QContextMenuEvent>
#include <QGraphicsScene>
#include <QMenu>
#include <QPointer>

namespace {

// The value a time property takes: limited to its range when the range is on.
void WriteTime(CObjectPropertyFloat* property, float value)
{
    property->m_Value = property->m_RangeOn ? property->Clamp(value) : value;
}

// Writes only the caption of a text property; font and colour are kept.
void WriteCaption(CObjectPropertyText* property, const QString& caption)
{
    STextInfo info = property->GetTextInfo();
    info.m_Caption = caption;
    property->SetTextInfo(info);
}

} // namespace

CPageChapters::CPageChapters(SProjectOptions options, QDomElement* element,
                             const QString& projectDirectory)
    : CPageGrid(options, element, projectDirectory),
      m_ChaptersList(std::make_unique<TChaptersList>())
{
    SetName(tr("ChaptersPage", "default chapters page name"));
    SetTitle(tr("Chapters", "default chapters page title"));

    // Every child element is looked at, in document order; a comment between
    // them does not end the walk.
    if (element) {
        for (QDomElement child = element->firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            // Children the grid reads itself are taken first. Of the rest, only ObjectVideo
            // elements become chapters; any other tag is ignored.
            if (ReadCommonChild(child, projectDirectory))
                continue;
            if (child.tagName() == QLatin1String("ObjectVideo"))
                AddChapter(child.attribute(QStringLiteral("Name")), &child, projectDirectory);
        }
    }
    // Runs after every child has been read and before FinishConstruction. The four strings are
    // translated default names.
    CreateMissingObjects(tr("Compositing", "default compositing name"),
                         tr("BackButton", "default back button name"),
                         tr("PreviousButton", "default previous button name"),
                         tr("NextButton", "default next button name"), projectDirectory);
    FinishConstruction();

    // A rebuilt chapter video of this page is followed by the video page
    // (through the pages manager); this page follows it the same way.
    connect(this, &CVisualObjectsEditor::UpdateVideo, this, &CPageChapters::SltUpdateVideo);
}

CPageChapters::~CPageChapters() = default;

CObjectVideo* CPageChapters::GetChapterVideo(int index) const
{
    // The cast is unchecked: index must name an item, and that item must be a CObjectVideo.
    return static_cast<CObjectVideo*>(GetItem(index));
}

CObjectVideo* CPageChapters::AddChapter(const QString& name, QDomElement* element,
                                        const QString& projectDirectory)
{
    // The new video's index is the item count before appending, e.g. 0 for the first chapter.
    const int index = GetItemCount();
    QString videoName = name;
    if (videoName.isEmpty())
        videoName = ItemBaseName() + QLatin1Char(' ') + QString::number(index + 1);
    auto* video = new CObjectVideo(videoName, element, projectDirectory);
    video->SetRole(1);
    video->SetMode(1);
    // The chapter property gets the title caption and the index the video will have once appended.
    video->m_Chapter->SetChapter(video->m_Title->m_Caption, index);
    AppendItem(video, projectDirectory);
    return video;
}

// Copies exactly the fields WriteChapter writes back. The chapter index and the caption text are
// not part of the record.
SChapter CPageChapters::ChapterOfVideo(const CObjectVideo* video)
{
    SChapter chapter;
    chapter.Name = video->m_Title->m_Caption;
    chapter.Filename = video->m_Filename->m_Filename;
    chapter.ChapterStart = video->m_TimeStart->m_Value;
    chapter.ChapterEnd = video->m_TimeEnd->m_Value;
    chapter.PreviewStart = video->m_PreviewStart->m_Value;
    chapter.PreviewEnd = video->m_PreviewEnd->m_Value;
    chapter.PreviewLoop = video->m_PreviewLoop->m_Value;
    chapter.Crypted = video->m_Crypted->m_Value;
    chapter.SoloDecrypt = video->m_SoloDecrypt->m_Value;
    chapter.ViewText = video->m_ViewText->m_Caption;
    chapter.ViewURL = video->m_ViewURL->m_Caption;
    chapter.ViewEffect = video->m_ViewEffect->m_Selected;
    chapter.ViewX = video->m_ViewPosition->m_X;
    chapter.ViewY = video->m_ViewPosition->m_Y;
    chapter.ViewWidth = video->m_ViewSize->m_Width;
    chapter.ViewHeight = video->m_ViewSize->m_Height;
    chapter.ViewFilename = video->m_ViewFilename->m_Filename;
    return chapter;
}

void CPageChapters::WriteChapter(const SChapter& chapter, CObjectVideo* video,
                                 CObjectText* caption)
{
    WriteCaption(video->m_Title, chapter.Name);
    // A missing caption is allowed; the video's own title still gets the name.
    if (caption)
        caption->m_Text->m_Caption = chapter.Name;
    // Keeps the chapter index already in the property; only the name follows.
    video->m_Chapter->SetChapter(chapter.Name, video->m_Chapter->m_ChapterIndex);
    // The filters and effect entries already on the properties are kept; only the file names and
    // the selected effect come from the chapter.
    video->m_Filename->SetFile(chapter.Filename, video->m_Filename->m_Filter);
    // Times go through WriteTime, so a chapter time outside a property's active range is clamped.
    WriteTime(video->m_TimeStart, chapter.ChapterStart);
    WriteTime(video->m_TimeEnd, chapter.ChapterEnd);
    WriteTime(video->m_PreviewStart, chapter.PreviewStart);
    WriteTime(video->m_PreviewEnd, chapter.PreviewEnd);
    video->m_PreviewLoop->m_Value = chapter.PreviewLoop;
    video->m_Crypted->m_Value = chapter.Crypted;
    video->m_SoloDecrypt->m_Value = chapter.SoloDecrypt;
    WriteCaption(video->m_ViewText, chapter.ViewText);
    WriteCaption(video->m_ViewURL, chapter.ViewURL);
    video->m_ViewEffect->SetEntries(video->m_ViewEffect->m_Entries, chapter.ViewEffect);
    SetPropertyXY(video->m_ViewPosition, chapter.ViewX, chapter.ViewY);
    video->m_ViewSize->m_Width = chapter.ViewWidth;
    video->m_ViewSize->m_Height = chapter.ViewHeight;
    video->m_ViewFilename->SetFile(chapter.ViewFilename, video->m_ViewFilename->m_Filter);
}

// Editing

void CPageChapters::SltEditChapters()
{
    // The list is rebuilt from the videos, in item order, each time the editor opens, so the
    // editor starts from what the canvas shows.
    m_ChaptersList->clear();
    for (int i = 0; i < GetItemCount(); ++i)
        m_ChaptersList->append(ChapterOfVideo(GetChapterVideo(i)));

    // The editor opens at the selected video when exactly one object is selected and it is a
    // video; otherwise it opens at 0. A selected video that is not among the items gives -1 from
    // indexOf.
    int current = 0;
    if (GetSelection().size() == 1) {
        if (auto* video = dynamic_cast<CObjectVideo*>(GetFirstSelectedObject()))
            current = m_Items.indexOf(video);
    }

    // A title bar with a close box and a system menu, but no minimise or
    // maximise button.
    const Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // The editor is handed the list by pointer and has no parent. The unique_ptr deletes it when
    // this slot returns.
    auto editor = std::make_unique<CChaptersEditor>(m_ChaptersList.get(), current, nullptr,
                                                    nullptr, true, flags);
    // Acknowledge hands the edited list back: SltUpdateChapters rebuilds the page from
    // m_ChaptersList.
    connect(editor.get(), &CChaptersEditor::Acknowledge, this,
            &CPageChapters::SltUpdateChapters);

    // The master volume when nobody answers.
    int volume = 255;
    emit GetMasterVolume(&volume);
    editor->SetVolume(volume);

    // The modal loop runs events, so the page may be deleted during exec. The QPointer is then
    // null, and nothing is sent from a deleted page.
    QPointer<CPageChapters> alive(this);
    editor->exec();
    if (!alive)
        return;
    emit SetMasterVolume(editor->GetVolume());
}

void CPageChapters::SltUpdateChapters(CChaptersEditor* /*editor*/)
{
    // The selection moves to the screen and the video page is closed before the videos it may show
    // are deleted. m_VideoOnVideoPage is cleared for the same reason.
    UnselectAll();
    SelectScreen();
    emit KillPageVideo();
    m_VideoOnVideoPage = nullptr;

    for (int i = 0; i < m_Items.size(); ++i) {
        // m_Captions.value(i) gives null past its end, which RemoveObject ignores.
        RemoveObject(m_Items.at(i));
        RemoveObject(m_Captions.value(i));
    }
    // Until cleared here, the lists still hold pointers to the objects deleted above.
    m_Items.clear();
    m_Captions.clear();

    // The list is copied first: nothing that runs below may change it under
    // the loop.
    const TChaptersList chapters = *m_ChaptersList;
    for (const SChapter& chapter : chapters) {
        // With an empty name and no element, AddChapter gives a default name, which WriteChapter
        // then replaces with the chapter's name.
        CObjectVideo* video = AddChapter(QString(), nullptr, QString());
        // GetCaption(size - 1) is the caption of the video just appended, if it has one.
        WriteChapter(chapter, video, GetCaption(m_Items.size() - 1));
        // Flagged changed so RefreshObject takes up the chapter's file.
        video->m_Filename->m_Changed = true;
        RefreshObject(video);
        if (CObjectText* caption = GetCaption(m_Items.size() - 1))
            caption->UpdateItem();
    }

    // Relists with the page's own title, so its title check passes.
    SltUpdateObjectsList(m_Title);
    GetCanvas()->update();
    emit Modified();
}

// Relays from the video page and the chapters editor

CObjectVideo* CPageChapters::SingleSelectedVideo() const
{
    // Gives null unless exactly one object is selected, that object is one of the items, and it is
    // a video.
    if (GetSelection().size() != 1)
        return nullptr;
    CObject* selected = GetFirstSelectedObject();
    if (!m_Items.contains(selected))
        return nullptr;
    return dynamic_cast<CObjectVideo*>(selected);
}

void CPageChapters::SltUpdateViewPosition(const QString& videoName, SCoord2D position)
{
    // The name is checked too: the preview page's picture is dragged with
    // the name of the preview video.
    CObjectVideo* video = m_VideoOnVideoPage;
    if (!video || !m_Items.contains(video) || video->GetName() != videoName)
        return;
    SetPropertyXY(video->m_ViewPosition, position.m_X, position.m_Y);
}

void CPageChapters::FollowVideoPage(CObjectVideo* video)
{
    // A video that is not among the items, such as one from another page, is not followed: the
    // pointer becomes null.
    m_VideoOnVideoPage = video && m_Items.contains(video) ? video : nullptr;
}

void CPageChapters::SltSetVideo(CObjectVideo* video)
{
    FollowVideoPage(video);
}

void CPageChapters::SltUpdateVideo(CObjectVideo* video)
{
    // The video page follows chapter videos only.
    if (video && video->GetRole() == 1)
        FollowVideoPage(video);
}

void CPageChapters::SltUpdateVideoReverse(CObjectVideo* video)
{
    CObjectVideo* selected = SingleSelectedVideo();
    // Nothing happens without both videos, when they are the same object, or when the file already
    // matches; this avoids a needless reload.
    if (!video || !selected || selected == video
        || selected->m_Filename->m_Filename == video->m_Filename->m_Filename)
        return;
    selected->m_Filename->SetFile(video->m_Filename->m_Filename, video->m_Filename->m_Filter);
    selected->m_Filename->m_Changed = true;
    RefreshObject(selected);
}

void CPageChapters::SltUpdateCurrentChapter(SChapter* chapter)
{
    CObjectVideo* video = SingleSelectedVideo();
    if (!chapter || !video)
        return;
    // The file is flagged changed only when it differs, so an unchanged file is not reloaded.
    if (chapter->Filename != video->m_Filename->m_Filename) {
        video->m_Filename->SetFile(chapter->Filename, video->m_Filename->m_Filter);
        video->m_Filename->m_Changed = true;
    }
    WriteCaption(video->m_Title, chapter->Name);
    video->m_Chapter->SetChapter(chapter->Name, video->m_Chapter->m_ChapterIndex);
    WriteTime(video->m_TimeStart, chapter->ChapterStart);
    WriteTime(video->m_TimeEnd, chapter->ChapterEnd);
    WriteTime(video->m_PreviewStart, chapter->PreviewStart);
    WriteTime(video->m_PreviewEnd, chapter->PreviewEnd);
    video->m_PreviewLoop->m_Value = chapter->PreviewLoop;
    video->m_Crypted->m_Value = chapter->Crypted;
    // The caption at the video's item index, when there is one, shows the new name too.
    if (CObjectText* caption = GetCaption(m_Items.indexOf(video))) {
        caption->m_Text->m_Caption = chapter->Name;
        caption->UpdateItem();
    }
    RefreshObject(video);
    GetCanvas()->update();
    // Passes this page's title through UpdateProperties, so the property list is rebuilt with the
    // new values.
    UpdateProperties();
}

// Canvas follow-ups

void CPageChapters::SltUpdateVideoTitle(const QString& name)
{
    UpdateCaptionText(name);
}

void CPageChapters::SltRefresh()
{
    for (CObject* item : std::as_const(m_Items))
        ReleaseVideoFile(item);
    CPageGrid::SltRefresh();
}

void CPageChapters::SltDoubleClick(CObject* object)
{
    auto* video = dynamic_cast<CObjectVideo*>(object);
    if (video && m_Items.contains(video)) {
        // Kept before the emission, so the page knows its video whether or
        // not SetVideo comes back to it through the pages manager.
        FollowVideoPage(video);
        emit ShowPageVideo();
        emit SetVideo(video);
        return;
    }
    CPageGrid::SltDoubleClick(object);
}

void CPageChapters::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(tr("Edit chapters", "chapters menu"), this, &CPageChapters::SltEditChapters);
    menu.addSeparator();
    menu.addAction(tr("Next page", "menu"), this, &CPageChapters::SltNextPage);
    menu.addAction(tr("Previous page", "menu"), this, &CPageChapters::SltPreviousPage);
    menu.exec(event->globalPos());
    // Accepted, so the event does not go on to the parent widget.
    event->accept();
}

// What the grid asks of the kind

QString CPageChapters::ElementTag() const
{
    return QStringLiteral("PageChapters");
}

QString CPageChapters::ItemId() const
{
    // The string the page element gives each item as its ID.
    return QStringLiteral("VideosX");
}

QString CPageChapters::ItemBaseName() const
{
    return tr("Chapter", "default chapter name");
}

QString CPageChapters::CaptionExtension() const
{
    return tr("text", "chapter extension");
}

CObjectPropertyText* CPageChapters::CaptionSource(CObject* item) const
{
    auto* video = dynamic_cast<CObjectVideo*>(item);
    // Captions copy the video's title. Objects that are not videos have no caption source, and
    // ItemFileName gives them an empty name.
    return video ? video->m_Title : nullptr;
}

QString CPageChapters::ItemFileName(CObject* item) const
{
    auto* video = dynamic_cast<CObjectVideo*>(item);
    return video ? video->m_Filename->m_Filename : QString();
}
