#pragma once

#include "chapters/TChaptersList.h"
#include "pages/CPageGrid.h"

#include <QPointer>

#include <memory>

class CChaptersEditor;
class CObjectVideo;
class QContextMenuEvent;

// The chapters page: the chapters of videos, each a video object in the
// chapter role with a caption showing its Title, laid out grid page by grid
// page (see CPageGrid). The chapter data lives in the chapter videos'
// properties; to edit it the page copies it into its chapter list, runs the
// chapters editor on the list and, when the author confirms, rebuilds every
// chapter video from the list. A double click on a chapter video opens it on
// the video page.
class CPageChapters : public CPageGrid
{
    Q_OBJECT

public:
    CPageChapters(SProjectOptions options, QDomElement* element, const QString& projectDirectory);
    ~CPageChapters() override;

    // Appends a chapter video built from the element (or with defaults) and
    // its caption; an empty name becomes the next "Chapter n".
    CObjectVideo* AddChapter(const QString& name, QDomElement* element,
                             const QString& projectDirectory);
    // Renames every chapter video and caption after its place in the grid
    // order and places them; with reloadFrames every frame is grabbed again.
    void RenumberChapters(bool reloadFrames) { RenumberItems(reloadFrames); }

    int GetChapterCount() const { return GetItemCount(); }
    CObjectVideo* GetChapterVideo(int index) const;
    // The working copy handed to the chapters editor; never saved.
    TChaptersList* GetChaptersList() const { return m_ChaptersList.get(); }

    // The chapter that a chapter video holds.
    static SChapter ChapterOfVideo(const CObjectVideo* video);
    // Writes the chapter into the video's properties and, when given, the
    // caption's text. Fonts, colours, file filters and choice entries are
    // kept; times are limited to their ranges where those are on.
    static void WriteChapter(const SChapter& chapter, CObjectVideo* video, CObjectText* caption);

public slots:
    void SltUpdateVideoTitle(const QString& name) override;
    // As the grid's refresh, with every chapter video read again from its file.
    void SltRefresh() override;
    void SltDoubleClick(CObject* object) override;
    void SltUpdateVideoReverse(CObjectVideo* video) override;
    void SltUpdateCurrentChapter(SChapter* chapter) override;
    // The view position dragged on the video page reaches only the chapter
    // video that the video page shows, when it is one of this page's.
    void SltUpdateViewPosition(const QString& videoName, SCoord2D position) override;
    // What the video page shows, followed as the video page follows it: the
    // video sent to it (the pages manager hands it to every page), then any
    // chapter video rebuilt while it is open.
    void SltSetVideo(CObjectVideo* video) override;
    void SltUpdateVideo(CObjectVideo* video) override;

    // Context-menu action: runs the chapters editor on a copy of the chapters.
    void SltEditChapters();
    // The editor's confirmation: rebuilds every chapter video from the list.
    void SltUpdateChapters(CChaptersEditor* editor);

signals:
    // Asks for the master volume (0 to 255); the receiver writes it before
    // the emission returns.
    void GetMasterVolume(int* volume);
    // Hands the master volume back after the editor closed.
    void SetMasterVolume(int volume);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

    QString ElementTag() const override;
    QString ItemId() const override;
    QString ItemBaseName() const override;
    QString CaptionExtension() const override;
    CObjectPropertyText* CaptionSource(CObject* item) const override;
    QString ItemFileName(CObject* item) const override;

private:
    // The chapter video that is the only selected object, or null.
    CObjectVideo* SingleSelectedVideo() const;
    // Makes the video the one the video page shows when it is one of this
    // page's chapter videos, and none otherwise.
    void FollowVideoPage(CObjectVideo* video);

    std::unique_ptr<TChaptersList> m_ChaptersList;
    // The chapter video of this page that the video page shows; null when it
    // shows another page's video or none. All chapter videos are named
    // "Chapter n", so the name that comes back with a drag does not tell the
    // pages apart.
    QPointer<CObjectVideo> m_VideoOnVideoPage;
};
