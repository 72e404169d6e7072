#pragma once

#include "pages/CPage.h"

class CObjectButton;
class CObjectCompositing;
class CObjectImage;
class CObjectVideo;

// The page of the project's preview video: a video that fills the page, a
// compositing object, a back button and, on top of the video, a view-effect
// picture that shows the video's view effect at its view position. The
// picture is never saved: it is rebuilt whenever the page is built, and
// dragging it sets the video's view position.
class CPagePreview : public CPage
{
    Q_OBJECT

public:
    CPagePreview(SProjectOptions options, QDomElement* element, const QString& projectDirectory);
    ~CPagePreview() override;

    CObjectVideo* GetVideo() const { return m_Video; }
    CObjectImage* GetPicture() const { return m_Picture; }
    CObjectCompositing* GetCompositing() const { return m_Compositing; }
    CObjectButton* GetBackButton() const { return m_BackButton; }

    // "PagePreview", "Name" = name, then the screen ("Screen"), the video
    // ("Video"), the compositing ("Compositing") and the back button
    // ("ButtonBack").
    QDomElement ToXML(QDomDocument* document, const QString& name, bool forScript,
                      const QString& projectDir) override;

public slots:
    void SltUpdateObjectsList(const QString& title) override;
    void SltUpdateObjectsProperties(const QString& title) override;
    void SltUpdateFromScreen() override;
    void SltUpdateOrders(const QString& name) override;
    void SltChangeResolution(const QSize& size) override;
    void SltChangeBackButton(const QString& normal, const QString& over,
                             const QString& click) override;
    void SltDoubleClick(CObject* object) override;
    void SltRefresh() override;
    // Follows the page's video (role 3): the picture shows its view effect at
    // its view position, and the video takes over the picture's size.
    void SltUpdateVideo(CObjectVideo* video) override;
    // A drag of the picture: the video's ViewPosition takes the position.
    void SltUpdateViewPosition(const QString& videoName, SCoord2D position) override;

private:
    CObjectVideo* m_Video = nullptr;
    CObjectImage* m_Picture = nullptr;
    CObjectCompositing* m_Compositing = nullptr;
    CObjectButton* m_BackButton = nullptr;
};
