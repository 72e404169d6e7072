/*
 * Builds the gallery page: reads the image children of the page element, creates defaults for any
 * fixed objects the element lacked, and then hands placement, paging and captions to the grid
 * base. Adding an image goes through AppendItem and then ShowNewItem, which steps to the image's
 * grid page and selects it. Removing one goes through RemoveSelectedItem, which renumbers the
 * rest. Both context-menu actions emit Modified only after the base has changed the item list.
 */
#include "pages/CPageGallery.h"

#include "document/CObjects.h"

#include <QContextMenuEvent>
#include <QMenu>

CPageGallery::CPageGallery(SProjectOptions options, QDomElement* element,
                           const QString& projectDirectory)
    : CPageGrid(options, element, projectDirectory)
{
    SetName(tr("GalleryPage", "default gallery page name"));
    SetTitle(tr("Gallery", "default gallery page title"));

    // Every child element is looked at, in document order; a comment between
    // them does not end the walk.
    if (element) {
        for (QDomElement child = element->firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            // Compositing and the three known button IDs are taken by the base. Other children are
            // tested here, and any tag that is not ObjectImage is skipped.
            if (ReadCommonChild(child, projectDirectory))
                continue;
            if (child.tagName() == QLatin1String("ObjectImage"))
                AddImage(child.attribute(QStringLiteral("Name")), &child, projectDirectory);
        }
    }
    // This runs after the walk so that only objects the element did not supply get defaults.
    // FinishConstruction must come last because it uses all four objects and places the images
    // appended above.
    CreateMissingObjects(tr("Compositing", "default compositing name"),
                         tr("BackButton", "default back button name"),
                         tr("PreviousButton", "default previous button name"),
                         tr("NextButton", "default next button name"), projectDirectory);
    FinishConstruction();
}

CPageGallery::~CPageGallery() = default;

CObjectImage* CPageGallery::GetImage(int index) const
{
    return static_cast<CObjectImage*>(GetItem(index));
}

CObjectImage* CPageGallery::AddImage(const QString& name, QDomElement* element,
                                     const QString& projectDirectory)
{
    QString imageName = name;
    if (imageName.isEmpty())
        imageName = ItemBaseName() + QLatin1Char(' ') + QString::number(GetItemCount() + 1);
    auto* image = new CObjectImage(imageName, element, projectDirectory);
    AppendItem(image, projectDirectory);
    return image;
}

void CPageGallery::SltUpdateImageDescription(const QString& name)
{
    UpdateCaptionText(name);
}

void CPageGallery::SltAddImage()
{
    // Built with no element and no directory, so it starts from defaults. ShowNewItem must run
    // after AppendItem, because it looks the image up in the item list.
    CObjectImage* image = AddImage(QString(), nullptr, QString());
    ShowNewItem(image);
    emit DirectSelectFile(image->m_Filename->GetName());
    emit Modified();
}

void CPageGallery::SltRemoveImage()
{
    // Modified is emitted only when exactly one object was selected and it was one of the images.
    if (RemoveSelectedItem())
        emit Modified();
}

void CPageGallery::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(tr("Add image", "gallery menu"), this, &CPageGallery::SltAddImage);
    menu.addAction(tr("Remove image", "gallery menu"), this, &CPageGallery::SltRemoveImage);
    menu.addSeparator();
    menu.addAction(tr("Next page", "menu"), this, &CPageGallery::SltNextPage);
    menu.addAction(tr("Previous page", "menu"), this, &CPageGallery::SltPreviousPage);
    menu.exec(event->globalPos());
    event->accept();
}

QString CPageGallery::ElementTag() const
{
    return QStringLiteral("PageGallery");
}

QString CPageGallery::ItemId() const
{
    return QStringLiteral("ImagesX");
}

QString CPageGallery::ItemBaseName() const
{
    return tr("Image", "default image name");
}

QString CPageGallery::CaptionExtension() const
{
    return tr("text", "chapter extension");
}

CObjectPropertyText* CPageGallery::CaptionSource(CObject* item) const
{
    auto* image = dynamic_cast<CObjectImage*>(item);
    // Null for anything that is not an image, which leaves the caption with an empty text.
    return image ? image->m_Description : nullptr;
}

QString CPageGallery::ItemFileName(CObject* item) const
{
    auto* image = dynamic_cast<CObjectImage*>(item);
    // The full stored path is returned; the objects list shortens it with FileBaseName.
    return image ? image->m_Filename->m_Filename : QString();
}
