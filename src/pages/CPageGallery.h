#pragma once

#include "pages/CPageGrid.h"

class CObjectImage;
class QContextMenuEvent;

// The gallery page: a set of pictures, each an image object with a caption
// showing its Description, laid out grid page by grid page (see CPageGrid).
// The author adds and removes pictures and steps through the grid pages from
// the page's context menu.
class CPageGallery : public CPageGrid
{
    Q_OBJECT

public:
    CPageGallery(SProjectOptions options, QDomElement* element, const QString& projectDirectory);
    ~CPageGallery() override;

    // Appends a picture built from the element (or with defaults) and its
    // caption; an empty name becomes the next "Image n".
    CObjectImage* AddImage(const QString& name, QDomElement* element,
                           const QString& projectDirectory);
    // Renames every picture and caption after its place in the grid order
    // and places them; with reloadPictures every picture file is read again.
    void RenumberImages(bool reloadPictures) { RenumberItems(reloadPictures); }

    int GetImageCount() const { return GetItemCount(); }
    CObjectImage* GetImage(int index) const;

public slots:
    void SltUpdateImageDescription(const QString& name) override;
    // Context-menu actions.
    void SltAddImage();
    void SltRemoveImage();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

    QString ElementTag() const override;
    QString ItemId() const override;
    QString ItemBaseName() const override;
    QString CaptionExtension() const override;
    CObjectPropertyText* CaptionSource(CObject* item) const override;
    QString ItemFileName(CObject* item) const override;
};
