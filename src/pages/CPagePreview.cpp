/*
 * Builds the preview page from an optional element, keeping the last ObjectVideo,
 * ObjectCompositing and ObjectButton child it finds and making a default for each one missing,
 * while the view picture is always a new image object. The video gets role 3 and the Z values
 * stack video, picture and back button from the bottom up. SltUpdateVideo keeps the picture in
 * step with the role-3 video: it applies the view effect, moves the picture to the view position
 * and copies the picture's size back into the video's ViewSize. Dragging the picture comes back
 * through SltUpdateViewPosition. ToXML writes four objects and leaves the picture out.
 */
#include "pages/CPagePreview.h"

#include "document/CObjects.h"
#include "pages/VideoFileReload.h"
#include "pages/ViewEffectPicture.h"

#include <QGraphicsScene>

CPagePreview::CPagePreview(SProjectOptions options, QDomElement* element,
                           const QString& projectDirectory)
    : CPage(options, element, projectDirectory)
{
    SetName(tr("PreviewPage", "default preview page name"));
    SetTitle(tr("Preview", "default preview page title"));

    // Every child element is looked at (a comment between them does not end
    // the walk); the last child of a tag wins and the earlier one is dropped.
    if (element) {
        for (QDomElement child = element->firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            const QString tag = child.tagName();
            const QString name = child.attribute(QStringLiteral("Name"));
            if (tag == QLatin1String("ObjectVideo")) {
                // Deleting the previous object before the new one keeps one object per tag; on the
                // first match the pointer is still null, and deleting null does nothing.
                delete m_Video;
                m_Video = new CObjectVideo(name, &child, projectDirectory);
            } else if (tag == QLatin1String("ObjectCompositing")) {
                delete m_Compositing;
                m_Compositing = new CObjectCompositing(name, &child, projectDirectory);
            } else if (tag == QLatin1String("ObjectButton")) {
                delete m_BackButton;
                m_BackButton = new CObjectButton(name, &child, projectDirectory);
            }
        }
    }
    // Defaults are made only for tags the element did not supply, which includes every tag when no
    // element was passed.
    if (!m_Video)
        m_Video = new CObjectVideo(tr("Video", "default video name"), nullptr, projectDirectory);
    if (!m_Compositing)
        m_Compositing = new CObjectCompositing(tr("Compositing", "default compositing name"),
                                               nullptr, projectDirectory);
    if (!m_BackButton)
        m_BackButton = new CObjectButton(tr("BackButton", "default back button name"), nullptr,
                                         projectDirectory);
    // Built with no element, whatever the page element holds, so its name and settings start from
    // the defaults each time.
    m_Picture = new CObjectImage(tr("Image", "default image name"), nullptr, projectDirectory);

    // Role 3 is the value SltUpdateVideo checks before touching the picture; Z 0, 1 and 2 put the
    // back button above the picture and the picture above the video.
    m_Video->SetRole(3);
    m_Video->SetZ(0);
    m_Picture->SetZ(1);
    m_Picture->SetSimple();
    m_BackButton->SetZ(2);

    AddObject(m_Compositing, true);

    // The video fills the page and shows its frame at TimeStart.
    AddObject(m_Video, true);
    // Both the Size property and the canvas item get the project size, so the two agree; for
    // example, 720 x 576 options give a 720 x 576 video at the page's full size.
    const int width = m_Options.SizeWidth;
    const int height = m_Options.SizeHeight;
    m_Video->m_Size->m_Width = width;
    m_Video->m_Size->m_Height = height;
    ResizeItem(m_Video, width, height);
    m_Video->SetPositionLocked(true);
    m_Video->SetPreviewFrame(false);
    m_Video->SetMode(2);
    m_Video->m_Filename->m_Changed = true;
    RefreshObject(m_Video);

    SetUpBackButton(m_BackButton);

    // No view picture until the video's first update reports its effect.
    m_Picture->m_Filename->SetFilename(ViewEffectPicture::BuiltinName(0));
    // AddObject returns the size the picture was added at; storing it in the Size property is what
    // SltUpdateVideo later copies into the video's ViewSize.
    const QSize pictureSize = AddObject(m_Picture, true);
    m_Picture->m_Size->m_Width = pictureSize.width();
    m_Picture->m_Size->m_Height = pictureSize.height();
    // The picture starts where the video's stored ViewPosition says, set both in its Position
    // property and on the canvas item.
    const CObjectPropertyPosition2D* viewPosition = m_Video->m_ViewPosition;
    SetPropertyXY(m_Picture->m_Position, viewPosition->m_X, viewPosition->m_Y);
    m_Picture->SetPosition(viewPosition->m_X, viewPosition->m_Y);
    m_Picture->m_Filename->m_Changed = true;
    RefreshObject(m_Picture);

    SetVideoName(m_Video->GetName());

    // The screen and the back button are locked, while the picture's position lock is cleared so
    // the picture can still be dragged.
    m_Screen->SetLocked(true);
    m_BackButton->SetLocked(true);
    m_Picture->ClearPositionLock();
}

CPagePreview::~CPagePreview() = default;

QDomElement CPagePreview::ToXML(QDomDocument* document, const QString& name, bool forScript,
                                const QString& projectDir)
{
    QDomElement page = document->createElement(QStringLiteral("PagePreview"));
    page.setAttribute(QStringLiteral("Name"), name);
    // The picture is not in this list, so nothing of it reaches the XML; the list's order is the
    // order of the children.
    const QList<QPair<CObject*, QString>> objects = {
            {m_Screen, QStringLiteral("Screen")},
            {m_Video, QStringLiteral("Video")},
            {m_Compositing, QStringLiteral("Compositing")},
            {m_BackButton, QStringLiteral("ButtonBack")}};
    for (const auto& entry : objects)
        page.appendChild(entry.first->ToXML(document, entry.first->GetName(), entry.second,
                                            forScript, projectDir));
    return page;
}

void CPagePreview::SltUpdateObjectsList(const QString& title)
{
    // Titles of other pages are ignored; the objects are listed with the compositing first, and
    // the properties list the video before the picture.
    if (title != m_Title)
        return;
    ListObjects({m_Compositing, m_Picture, m_Video, m_BackButton, m_Screen});
}

void CPagePreview::SltUpdateObjectsProperties(const QString& title)
{
    if (title != m_Title)
        return;
    ListProperties({m_Compositing, m_Video, m_Picture, m_BackButton, m_Screen});
}

void CPagePreview::SltUpdateFromScreen()
{
    GetCanvas()->update();
}

// Left empty: the page keeps no tab orders of its own.
void CPagePreview::SltUpdateOrders(const QString& /*name*/)
{
}

void CPagePreview::SltChangeResolution(const QSize& size)
{
    ChangeResolutionWithScreenVideo(m_Video, m_BackButton, size);
}

void CPagePreview::SltChangeBackButton(const QString& normal, const QString& over,
                                       const QString& click)
{
    ChangeBackButton(m_BackButton, normal, over, click);
}

// A null object or any object other than the back button is ignored.
void CPagePreview::SltDoubleClick(CObject* object)
{
    if (object && object == m_BackButton)
        emit ShowOptionsGeneral();
}

void CPagePreview::SltRefresh()
{
    UnselectAll();
    SelectScreen();
    // The video is read again from its file, as the pictures are.
    ReleaseVideoFile(m_Video);
    // The picture is not in this loop; SltUpdateVideo is where it is refreshed.
    for (CObject* object : {static_cast<CObject*>(m_Screen), static_cast<CObject*>(m_Compositing),
                            static_cast<CObject*>(m_Video), static_cast<CObject*>(m_BackButton)}) {
        object->InvalidateImage();
        RefreshObject(object);
    }
    PlaceBackButton(m_BackButton, true);
}

void CPagePreview::SltUpdateVideo(CObjectVideo* video)
{
    // A null video or a video of any other role leaves the picture as it is.
    if (!video || video->GetRole() != 3)
        return;
    ViewEffectPicture::Apply(m_Picture->m_Filename, video->m_ViewEffect->m_Selected,
                             m_Video->m_ViewFilename);
    const CObjectPropertyPosition2D* viewPosition = video->m_ViewPosition;
    SetPropertyXY(m_Picture->m_Position, viewPosition->m_X, viewPosition->m_Y);
    m_Picture->SetPosition(viewPosition->m_X, viewPosition->m_Y);
    m_Picture->m_Filename->m_Changed = true;
    RefreshObject(m_Picture);
    // Read after RefreshObject, so the video's ViewSize receives the picture's size as it stands
    // after the refresh.
    video->m_ViewSize->m_Width = m_Picture->m_Size->m_Width;
    video->m_ViewSize->m_Height = m_Picture->m_Size->m_Height;
    emit UpdateObjectProperties();
}

void CPagePreview::SltUpdateViewPosition(const QString& videoName, SCoord2D position)
{
    // Positions reported for any other video are ignored; only the property changes here, and the
    // picture itself is not moved.
    if (videoName != m_Video->GetName())
        return;
    SetPropertyXY(m_Video->m_ViewPosition, position.m_X, position.m_Y);
}
