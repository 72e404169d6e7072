/*
 * Implements the base page. The constructor limits the screen size and sizes the canvas. It then
 * builds the screen from the first ObjectScreen element or with a default name, takes the screen's
 * background colour and routes the editor's follow-up signals to virtual slots, most of which have
 * empty bodies here for kinds to override. The protected helpers set an object's properties and
 * object state first and then, where a reload is needed, call RefreshObject. The destructor clears
 * the property sheet and the selection before deleting every object it finds through a canvas
 * item.
 */
#include "pages/CPage.h"

#include "canvas/CCanvasObjectItem.h"
#include "document/CObjects.h"
#include "base/ValueLimits.h"

#include <QColor>
#include <QDomNode>
#include <QSet>

namespace {

QColor ColorOf(const CObjectPropertyColor* color)
{
    // Components outside 0..255 are clamped, e.g. red 300 gives 255 and -4 gives 0.
    return QColor(qBound(0, color->m_Red, 255), qBound(0, color->m_Green, 255),
                  qBound(0, color->m_Blue, 255));
}

CObjectPropertyText* TextPropertyOf(CObject* object)
{
    // Only text and link objects have a text property. Any other object gives null, which
    // RestyleFromScreen takes as nothing to do.
    if (auto* text = dynamic_cast<CObjectText*>(object))
        return text->m_Text;
    if (auto* link = dynamic_cast<CObjectLink*>(object))
        return link->m_Text;
    return nullptr;
}

} // namespace

CPage::CPage(SProjectOptions options, QDomElement* element, const QString& projectDirectory)
    : CVisualObjectsEditor(0, 0, nullptr, nullptr, {}), m_Options(options)
{
    SetVideoName(QString());
    // The screen size of a received file may be any number: the page works
    // with what a canvas can hold.
    m_Options.SizeWidth = ValueLimits::LimitedScreenSize(m_Options.SizeWidth);
    m_Options.SizeHeight = ValueLimits::LimitedScreenSize(m_Options.SizeHeight);
    // The canvas and m_Options both keep the limited size, not the received one.
    ResizeCanvas(m_Options.SizeWidth, m_Options.SizeHeight);

    // The screen comes from the first "ObjectScreen" child, or by default.
    if (element) {
        for (QDomNode node = element->firstChild(); !node.isNull(); node = node.nextSibling()) {
            if (node.isElement() && node.nodeName() == QLatin1String("ObjectScreen")) {
                const QDomElement child = node.toElement();
                // The screen takes its name from the element's Name attribute.
                m_Screen = new CObjectScreen(child.attribute(QStringLiteral("Name")), &child,
                                             projectDirectory);
                break;
            }
        }
    }
    // With no element, or no ObjectScreen child, the screen gets the translated default name and
    // no element.
    if (!m_Screen)
        m_Screen = new CObjectScreen(tr("Screen", "default screen name"), nullptr,
                                     projectDirectory);
    AddObject(m_Screen, true);
    // The page background follows the screen's colour, clamped by ColorOf.
    SetBackgroundColor(ColorOf(m_Screen->m_BkgColor));

    // The canvas' follow-up signals land in the kind's overrides, inside the
    // emission.
    connect(this, &CVisualObjectsEditor::UpdateFromScreen, this, &CPage::SltUpdateFromScreen,
            Qt::DirectConnection);
    connect(this, &CVisualObjectsEditor::UpdateOrders, this, &CPage::SltUpdateOrders,
            Qt::DirectConnection);
    connect(this, &CVisualObjectsEditor::UpdateVideoTitle, this, &CPage::SltUpdateVideoTitle,
            Qt::DirectConnection);
    connect(this, &CVisualObjectsEditor::UpdateImageDescription, this,
            &CPage::SltUpdateImageDescription, Qt::DirectConnection);
    connect(this, &CVisualObjectsEditor::UpdateLayout, this, &CPage::SltUpdateLayout,
            Qt::DirectConnection);
    connect(this, &CVisualObjectsEditor::CompositingColorChanged, this,
            &CPage::SltCompositingColorChanged, Qt::DirectConnection);
    connect(this, &CVisualObjectsEditor::DoubleClick, this, &CPage::SltDoubleClick,
            Qt::DirectConnection);
    connect(this, &CVisualObjectsEditor::OwnUpdateObjectsList, this,
            &CPage::SltOwnUpdateObjectsList, Qt::DirectConnection);

    // The background picture is flagged changed before RefreshObject, as in SltChangeResolution,
    // so the refresh takes it up for this canvas.
    m_Screen->m_BkgPicture->m_Changed = true;
    RefreshObject(m_Screen);
}

CPage::~CPage()
{
    // The property sheet may still show properties of one of this page's
    // objects: have it let go of them before they are deleted.
    emit ClearPropertiesList(this);
    // Unselecting as well leaves no selection pointing at an object deleted below.
    SltUnselectAll(this);

    // Every object with an item on the canvas belongs to this page.
    QList<CObject*> objects;
    // Several items may show one object. The set makes each object removed once, in first-seen
    // order.
    QSet<const CObject*> seen;
    // Objects are collected before any removal, because RemoveObject deletes the object's items,
    // which would change what GetItems gives during the walk.
    for (CCanvasObjectItem* item : GetItems()) {
        CObject* object = item->GetObject();
        if (object && !seen.contains(object)) {
            seen.insert(object);
            objects.append(object);
        }
    }
    for (CObject* object : objects)
        RemoveObject(object);
    m_Screen = nullptr;
}

void CPage::SetTitle(const QString& title)
{
    m_Title = title;
    setWindowTitle(title);
}

void CPage::Activate()
{
    SelectScreen();
}

void CPage::RemoveObject(CObject* object)
{
    if (!object)
        return;
    // Items go first, so no canvas item is left pointing at the deleted object.
    DeleteObjectItems(object);
    // Removing the screen nulls m_Screen, which the screen helpers check before use.
    if (object == m_Screen)
        m_Screen = nullptr;
    delete object;
}

CObjectScreen* CPage::GetScreen()
{
    return m_Screen;
}

void CPage::SelectScreen()
{
    // Does nothing once the screen has been removed.
    if (m_Screen)
        SltSelect(this, m_Screen->GetName(), true);
}

bool CPage::IsScreenSelected()
{
    return m_Screen && IsObjectSelected(m_Screen);
}

void CPage::UpdateProperties()
{
    // Passes the page's own title, so the title check in the kind's slot answers for this page.
    SltUpdateObjectsProperties(m_Title);
}

QDomElement CPage::ToXML(QDomDocument* document, const QString& /*name*/, bool /*forScript*/,
                         const QString& /*projectDir*/)
{
    return document->createElement(QStringLiteral("Page"));
}

void CPage::SltUpdateObjectsProperties(const QString& /*title*/) {}
void CPage::SltUpdateObjectsList(const QString& /*title*/) {}
void CPage::SltAddMenuButton(const QString& /*title*/, bool /*linked*/) {}
void CPage::SltRemoveMenuButton(const QString& /*title*/) {}
void CPage::SltRenameMenuButton(const QString& /*oldTitle*/, const QString& /*newTitle*/) {}
void CPage::SltUpdateFromScreen() {}
void CPage::SltUpdateOrders(const QString& /*name*/) {}
void CPage::SltUpdateVideoTitle(const QString& /*name*/) {}
void CPage::SltUpdateImageDescription(const QString& /*name*/) {}

void CPage::SltChangeResolution(const QSize& size)
{
    // Each side is limited as in the constructor before the canvas and m_Options take it.
    m_Options.SizeWidth = ValueLimits::LimitedScreenSize(size.width());
    m_Options.SizeHeight = ValueLimits::LimitedScreenSize(size.height());
    ResizeCanvas(m_Options.SizeWidth, m_Options.SizeHeight);
    // The background picture is scaled to the canvas: scale it again.
    if (m_Screen) {
        m_Screen->m_BkgPicture->m_Changed = true;
        RefreshObject(m_Screen);
    }
}

void CPage::SltUpdateLayout(CObjectCompositing* /*compositing*/) {}
void CPage::SltDoubleClick(CObject* /*object*/) {}
void CPage::SltRefresh() {}
void CPage::SltSetVideo(CObjectVideo* /*video*/) {}
void CPage::SltUpdateVideo(CObjectVideo* /*video*/) {}
void CPage::SltUpdateVideoReverse(CObjectVideo* /*video*/) {}
void CPage::SltCompositingColorChanged(CObjectCompositing* /*compositing*/) {}
void CPage::SltOwnUpdateObjectsList() {}
void CPage::SltUpdateCurrentChapter(SChapter* /*chapter*/) {}
void CPage::SltUpdateViewPosition(const QString& /*videoName*/, SCoord2D /*position*/) {}
void CPage::SltChangeBackButton(const QString&, const QString&, const QString&) {}
void CPage::SltChangePrevButton(const QString&, const QString&, const QString&) {}
void CPage::SltChangeNextButton(const QString&, const QString&, const QString&) {}
void CPage::SltGetTabOrders(QStringList* /*tabOrders*/) {}

void CPage::ListObjects(const QList<CObject*>& objects)
{
    // The list is rebuilt from scratch, so objects removed since the last call drop out.
    emit ClearObjectsList();
    for (CObject* object : objects) {
        if (object)
            emit AddObjectToList(this, object->GetName(), object->GetType(),
                                 IsObjectSelected(object));
    }
}

void CPage::ListProperties(const QList<CObject*>& objects)
{
    emit ClearPropertiesList(this);
    CObject* selected = GetFirstSelectedObject();
    // With no selection, or a selected object not in the given list, the sheet stays empty after
    // the clear.
    if (!selected || !objects.contains(selected))
        return;
    CObjectProperty* property = nullptr;
    // The walk starts from a null cursor; each call hands out the next property until it returns
    // false.
    while (selected->GetNextProperty(&property)) {
        if (property)
            emit AddPropertyToList(property->GetType(), property, property->m_ReadOnly);
    }
}

void CPage::ResizeItem(CObject* object, int width, int height)
{
    // An object with no canvas item, or with one that is not a CCanvasObjectItem, is left unsized.
    if (auto* item = dynamic_cast<CCanvasObjectItem*>(object->GetCanvasItem()))
        item->SetSize(width, height);
}

void CPage::PlaceObject(CObject* object, CObjectPropertyPosition2D* position,
                        CObjectPropertySize2D* size, int x, int y, int width, int height)
{
    // Property and object both get the place, so the sheet and the canvas agree. No RefreshObject
    // follows.
    SetPropertyXY(position, x, y);
    object->SetPosition(x, y);
    size->m_Width = width;
    size->m_Height = height;
    ResizeItem(object, width, height);
}

void CPage::RestyleFromScreen(CObject* textOrLink)
{
    CObjectPropertyText* text = TextPropertyOf(textOrLink);
    if (!text || !m_Screen)
        return;
    STextInfo info = text->GetTextInfo();
    info.m_Font = SFontInfo(m_Screen->m_Font->m_FontName, m_Screen->m_Font->m_FontSize);
    info.m_Red = m_Screen->m_Color->m_Red;
    info.m_Green = m_Screen->m_Color->m_Green;
    info.m_Blue = m_Screen->m_Color->m_Blue;
    text->SetTextInfo(info);
    text->m_Changed = true;
    RefreshObject(textOrLink);
}

void CPage::SetUpBackButton(CObjectButton* button)
{
    button->m_Order->m_Shown = false;
    AddObject(button, true);
    LoadButtonPictures(button, m_Options.BackNormal, m_Options.BackOver, m_Options.BackClick);
    // Placed without a refresh, since LoadButtonPictures has just refreshed the button.
    PlaceBackButton(button, false);
    button->SetLocked(true);
}

void CPage::PlaceButton(CObjectButton* button, int x, int y, bool refresh)
{
    SetPropertyXY(button->m_Position, x, y);
    button->SetPosition(x, y);
    if (refresh) {
        button->m_Position->m_Changed = true;
        RefreshObject(button);
    }
}

void CPage::PlaceBackButton(CObjectButton* button, bool refresh)
{
    // The size may come from the property sheet, which takes any int.
    PlaceButton(button, 5,
                CanvasHeight() - ValueLimits::LimitedSize(button->m_Size->m_Height) - 5, refresh);
}

void CPage::LoadButtonPictures(CObjectButton* button, const QString& normal,
                               const QString& over, const QString& click)
{
    button->m_Normal->SetFilename(normal);
    button->m_Over->SetFilename(over);
    button->m_Click->SetFilename(click);
    button->m_Normal->m_Changed = true;
    RefreshObject(button);
}

void CPage::SetButtonPictures(CObjectButton* button, const QString& normal, const QString& over,
                              const QString& click)
{
    UnselectAll();
    SelectScreen();
    LoadButtonPictures(button, normal, over, click);
}

void CPage::ChangeBackButton(CObjectButton* button, const QString& normal, const QString& over,
                             const QString& click)
{
    // The options copy changes first, so back buttons set up later on this page get the new
    // pictures.
    m_Options.BackNormal = normal;
    m_Options.BackOver = over;
    m_Options.BackClick = click;
    SetButtonPictures(button, normal, over, click);
    // Placed again with a refresh after the new pictures, so its y follows its current Size
    // height.
    PlaceBackButton(button, true);
}

void CPage::ChangeResolutionWithScreenVideo(CObjectVideo* video, CObjectButton* backButton,
                                            const QSize& size)
{
    UnselectAll();
    SelectScreen();
    // The qualified call bypasses virtual dispatch, so the base resize runs without re-entering a
    // kind's SltChangeResolution override that called this helper.
    CPage::SltChangeResolution(size);
    // CanvasWidth and CanvasHeight are used rather than size, because the canvas holds the limited
    // values.
    video->m_Size->m_Width = CanvasWidth();
    video->m_Size->m_Height = CanvasHeight();
    ResizeItem(video, CanvasWidth(), CanvasHeight());
    video->m_Filename->m_Changed = true;
    RefreshObject(video);
    // The back button follows the new canvas height without its own refresh; the viewport update
    // repaints everything at once.
    PlaceBackButton(backButton, false);
    viewport()->update();
}
