#pragma once

#include "pages/CPage.h"

class CObjectButton;
class CObjectImage;
class CObjectVideo;

// A transient editing page for one chapter video of the chapters page. It
// shows a copy of the chapter video over the whole page with the video's
// view-effect picture on top; dragging the picture sets the chapter video's
// view position, which travels back through the pages manager
// (UpdateViewPosition with the edited video's name). The page keeps no page
// element of its own and writes only the bare element of the page base.
class CPageVideo : public CPage
{
    Q_OBJECT

public:
    CPageVideo(SProjectOptions options, const QString& projectDirectory);
    ~CPageVideo() override;

    CObjectVideo* GetVideo() const { return m_Video; }
    CObjectImage* GetPicture() const { return m_Picture; }
    CObjectButton* GetBackButton() const { return m_BackButton; }
    // The name of the chapter video being edited; empty until one arrives.
    QString GetEditedVideoName() const { return m_EditedVideoName; }

public slots:
    void SltUpdateObjectsList(const QString& title) override;
    void SltUpdateObjectsProperties(const QString& title) override;
    void SltUpdateFromScreen() override;
    void SltChangeResolution(const QSize& size) override;
    void SltChangeBackButton(const QString& normal, const QString& over,
                             const QString& click) override;
    // Takes a copy of the video (whatever its role), then follows it.
    void SltSetVideo(CObjectVideo* video) override;
    // Follows a changed chapter video (role 1); other roles are ignored.
    void SltUpdateVideo(CObjectVideo* video) override;

private:
    // The edited video's name, here and as the canvas view's edited-video
    // name, which the canvas sends when the picture is dragged.
    void SetEditedVideoName(const QString& name);

    CObjectVideo* m_Video = nullptr;
    CObjectImage* m_Picture = nullptr;
    CObjectButton* m_BackButton = nullptr;
    QString m_EditedVideoName;
};
