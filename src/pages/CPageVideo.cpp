/*
 * Builds a page that edits one chapter video. It stacks a full-canvas copy of the video at Z 0,
 * the view-effect picture at Z 1 and a hidden back button at Z 2. SltSetVideo copies a video's
 * file, start time and sizes, then hands over to SltUpdateVideo. SltUpdateVideo copies only what
 * differs from the copy, flags the changed file properties so that RefreshObject reloads them,
 * moves the picture to the view position and writes the picture's size back to the chapter video.
 * SetEditedVideoName keeps the page's name of the edited video and the canvas view's name of it
 * the same.
 */
#include "pages/CPageVideo.h"

#include "document/CObjects.h"
#include "pages/ViewEffectPicture.h"

#include <QGraphicsScene>

namespace {

// The value a time property takes: limited to its range when the range is on.
float TimeFor(const CObjectPropertyFloat* property, float value)
{
    // With the range off, the value passes unchanged; with it on, Clamp decides the stored start
    // time.
    return property->m_RangeOn ? property->Clamp(value) : value;
}

bool SameFile(const CObjectPropertyFile* a, const CObjectPropertyFile* b)
{
    // Two file properties match only when both filename and filter are equal, so the same file
    // under another filter still counts as a change.
    return a->m_Filename == b->m_Filename && a->m_Filter == b->m_Filter;
}

} // namespace

CPageVideo::CPageVideo(SProjectOptions options, const QString& projectDirectory)
    : CPage(options, nullptr, projectDirectory)
{
    // Empty until a video arrives, which is what GetEditedVideoName reports in the meantime.
    SetEditedVideoName(QString());
    SetName(tr("VideoPage", "default video page name"));
    SetTitle(tr("Video", "default video page title"));

    m_BackButton = new CObjectButton(tr("BackButton", "default back button name"), nullptr,
                                     projectDirectory);
    m_Video = new CObjectVideo(tr("Video", "default video name"), nullptr, projectDirectory);
    m_Picture = new CObjectImage(tr("Image", "default image name"), nullptr, projectDirectory);

    // The copy gets role 2, and SltUpdateVideo returns at once for any role but 1, so the page's
    // own copy can never be followed as a chapter video.
    m_Video->SetRole(2);
    m_Video->SetZ(0);
    m_Video->SetPreviewFrame(false);
    m_Picture->SetZ(1);
    m_Picture->SetSimple();
    m_BackButton->SetZ(2);
    // The back button is placed and given its pictures, but it is not shown on this page.
    m_BackButton->m_Order->m_Shown = false;

    // Only the picture answers the mouse on this page.
    AddObject(m_Video, false);
    RefreshObject(m_Video);
    AddObject(m_BackButton, false);
    LoadButtonPictures(m_BackButton, m_Options.BackNormal, m_Options.BackOver,
                       m_Options.BackClick);
    PlaceBackButton(m_BackButton, false);

    // The picture shows "no view picture" until a video arrives: its file is
    // read, so the canvas does not show the stand-in for unread pictures.
    m_Picture->m_Filename->SetFilename(ViewEffectPicture::BuiltinName(0));
    AddObject(m_Picture, true);
    PlaceObject(m_Picture, m_Picture->m_Position, m_Picture->m_Size, 0, 0, 0, 0);
    m_Picture->m_Filename->m_Changed = true;
    RefreshObject(m_Picture);

    // With the screen and back button locked and the picture's position lock cleared, only the
    // picture can be moved.
    m_Screen->SetLocked(true);
    m_BackButton->SetLocked(true);
    m_Picture->ClearPositionLock();
}

CPageVideo::~CPageVideo() = default;

void CPageVideo::SetEditedVideoName(const QString& name)
{
    m_EditedVideoName = name;
    SetVideoName(name);
}

void CPageVideo::SltUpdateObjectsList(const QString& title)
{
    // Both list slots answer only for this page's title, and each offers just the picture, so the
    // video copy and the back button never reach the managers.
    if (title != m_Title)
        return;
    ListObjects({m_Picture});
}

void CPageVideo::SltUpdateObjectsProperties(const QString& title)
{
    if (title != m_Title)
        return;
    ListProperties({m_Picture});
}

void CPageVideo::SltUpdateFromScreen()
{
    RefreshObject(m_Video);
    GetCanvas()->update();
}

void CPageVideo::SltChangeResolution(const QSize& size)
{
    ChangeResolutionWithScreenVideo(m_Video, m_BackButton, size);
}

void CPageVideo::SltChangeBackButton(const QString& normal, const QString& over,
                                     const QString& click)
{
    ChangeBackButton(m_BackButton, normal, over, click);
}

void CPageVideo::SltSetVideo(CObjectVideo* video)
{
    // A null video or the page's own copy is ignored.
    if (!video || video == m_Video)
        return;
    SetEditedVideoName(video->GetName());

    m_Video->m_Filename->SetFile(video->m_Filename->m_Filename, video->m_Filename->m_Filter);
    m_Video->m_TimeStart->m_Value = TimeFor(m_Video->m_TimeStart, video->m_TimeStart->m_Value);

    // The video fills the page's screen (the canvas), whatever size the author
    // gave the page's window, as it does after a change of resolution.
    const int width = CanvasWidth();
    const int height = CanvasHeight();
    m_Video->m_Size->m_Width = width;
    m_Video->m_Size->m_Height = height;
    ResizeItem(m_Video, width, height);
    SetPropertyXY(m_Video->m_Position, 0, 0);
    m_Video->SetPosition(0, 0);
    m_Video->SetPositionLocked(true);
    m_Video->m_Filename->m_Changed = true;

    // The picture takes the chapter video's view size; SltUpdateVideo later writes this size back,
    // so the size stays the same unless the picture was resized.
    m_Picture->m_Size->m_Width = video->m_ViewSize->m_Width;
    m_Picture->m_Size->m_Height = video->m_ViewSize->m_Height;
    ResizeItem(m_Picture, video->m_ViewSize->m_Width, video->m_ViewSize->m_Height);
    m_Picture->m_Filename->m_Changed = true;

    RefreshObject(m_Video);
    RefreshObject(m_Picture);
    // For a video not of role 1, SltUpdateVideo returns at once, so only the file, start time and
    // sizes set above are taken.
    SltUpdateVideo(video);
}

void CPageVideo::SltUpdateVideo(CObjectVideo* video)
{
    if (!video || video->GetRole() != 1)
        return;
    UnselectAll();
    SetEditedVideoName(video->GetName());

    bool videoChanged = false;
    // Each block below copies one property only when it differs and flags it; videoChanged gathers
    // whether the copy needs the refresh at the end.
    if (!SameFile(video->m_Filename, m_Video->m_Filename)) {
        m_Video->m_Filename->SetFile(video->m_Filename->m_Filename, video->m_Filename->m_Filter);
        m_Video->m_Filename->m_Changed = true;
        videoChanged = true;
    }
    if (video->m_TimeStart->m_Value != m_Video->m_TimeStart->m_Value) {
        m_Video->m_TimeStart->m_Value = TimeFor(m_Video->m_TimeStart,
                                                video->m_TimeStart->m_Value);
        // The frame is taken again at the new time.
        m_Video->m_Filename->m_Changed = true;
        videoChanged = true;
    }
    if (video->m_ViewEffect->m_Selected != m_Video->m_ViewEffect->m_Selected) {
        CObjectPropertySelect* effect = m_Video->m_ViewEffect;
        effect->SetEntries(video->m_ViewEffect->m_Entries, video->m_ViewEffect->m_Selected);
        effect->m_Changed = true;
        videoChanged = true;
        // The view file's filter follows the new effect; for example, effect 1 (3dText) gives
        // FILTER_TEXT. Apply then shows a built-in picture for 0 to 3 or the view file for 4.
        m_Video->m_ViewFilename->m_Filter =
                ViewEffectPicture::FilterFor(effect->m_Selected, m_Video->m_ViewFilename->m_Filter);
        ViewEffectPicture::Apply(m_Picture->m_Filename, effect->m_Selected,
                                 m_Video->m_ViewFilename);
        m_Picture->m_Filename->m_Changed = true;
    }
    // If the effect and the view file change together, Apply above used the old view file; for
    // 2dImage this block sets the picture again from the new file.
    if (!SameFile(video->m_ViewFilename, m_Video->m_ViewFilename)) {
        m_Video->m_ViewFilename->SetFile(video->m_ViewFilename->m_Filename,
                                         video->m_ViewFilename->m_Filter);
        if (video->m_ViewEffect->m_Selected == ViewEffectPicture::EFFECT_2D_IMAGE) {
            m_Picture->m_Filename->SetFile(video->m_ViewFilename->m_Filename,
                                           video->m_ViewFilename->m_Filter);
            m_Picture->m_Filename->m_Changed = true;
        }
    }
    const CObjectPropertyPosition2D* viewPosition = video->m_ViewPosition;
    if (viewPosition->m_X != m_Video->m_ViewPosition->m_X
        || viewPosition->m_Y != m_Video->m_ViewPosition->m_Y) {
        SetPropertyXY(m_Video->m_ViewPosition, viewPosition->m_X, viewPosition->m_Y);
        m_Video->m_ViewPosition->m_Changed = true;
    }
    // The picture is moved and refreshed on every update, even when the view position did not
    // change.
    SetPropertyXY(m_Picture->m_Position, viewPosition->m_X, viewPosition->m_Y);
    m_Picture->SetPosition(viewPosition->m_X, viewPosition->m_Y);
    RefreshObject(m_Picture);

    // The chapter video takes over the size of its view picture as it now
    // stands.
    video->m_ViewSize->m_Width = m_Picture->m_Size->m_Width;
    video->m_ViewSize->m_Height = m_Picture->m_Size->m_Height;

    // The video is refreshed only on a change, because its refresh takes the frame again.
    if (videoChanged)
        RefreshObject(m_Video);
}
