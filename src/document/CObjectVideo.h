#pragma once

#include "document/CObject.h"

// Video: drawn as picture, visible, z 2.
// Save order (17 elements, no chapter): Position, Size, Title, Filename,
// TimeStart, TimeEnd, PreviewStart, PreviewEnd, PreviewLoop, Crypted,
// SoloDecrypt, ViewText, ViewURL, ViewEffect, ViewFilename, ViewPosition, ViewSize.
// Sheet order depends on the list mode (0 all, 1 chapter video, 2 preview video).
class CObjectVideo : public CObject
{
public:
    CObjectVideo(const QString& name, const QDomElement* element, const QString& projectDirectory);

    void Init(const QString& name, const QDomElement* element, const QString& projectDirectory);

    void SetLocked(bool locked) override;
    void SetPositionLocked(bool locked) override;
    QDomElement ToXML(QDomDocument* document, const QString& name, const QString& id,
                      bool forScript, const QString& projectDirectory) override;
    void InvalidateImage() override;

    // When set, the canvas shows the frame at PreviewStart, else at TimeStart.
    void SetPreviewFrame(bool previewFrame) { m_PreviewFrame = previewFrame; }
    bool IsPreviewFrame() const { return m_PreviewFrame; }
    // List mode for GetNextProperty: 0 all, 1 chapter video, 2 preview video.
    void SetMode(int mode) { m_ListMode = mode; }
    int GetMode() const { return m_ListMode; }
    // Role: 1 chapter video, 2 copy on the video page, 3 preview page video.
    void SetRole(int role) { m_Role = role; }
    int GetRole() const { return m_Role; }

    bool m_PreviewFrame = true;
    int m_ListMode = 0;
    int m_Role = 0;

    CObjectPropertyPosition2D* m_Position = nullptr;  // "Position"
    CObjectPropertySize2D* m_Size = nullptr;          // "Size", read-only
    CObjectPropertyChapter* m_Chapter = nullptr;      // never read or saved
    CObjectPropertyText* m_Title = nullptr;           // "Title"
    CObjectPropertyFile* m_Filename = nullptr;        // "Filename", filter 5
    CObjectPropertyFloat* m_TimeStart = nullptr;      // "TimeStart"
    CObjectPropertyFloat* m_TimeEnd = nullptr;        // "TimeEnd"
    CObjectPropertyFloat* m_PreviewStart = nullptr;   // "PreviewStart"
    CObjectPropertyFloat* m_PreviewEnd = nullptr;     // "PreviewEnd"
    CObjectPropertyBoolean* m_PreviewLoop = nullptr;  // "PreviewLoop"
    CObjectPropertyBoolean* m_Crypted = nullptr;      // "Crypted"
    CObjectPropertyBoolean* m_SoloDecrypt = nullptr;  // "SoloDecrypt"
    CObjectPropertyText* m_ViewText = nullptr;        // "ViewText"
    CObjectPropertyText* m_ViewURL = nullptr;         // "ViewURL"
    CObjectPropertySelect* m_ViewEffect = nullptr;    // "ViewEffect"
    CObjectPropertyPosition2D* m_ViewPosition = nullptr; // "ViewPosition"
    CObjectPropertySize2D* m_ViewSize = nullptr;      // "ViewSize", read-only
    CObjectPropertyFile* m_ViewFilename = nullptr;    // "ViewFilename", filter 0

protected:
    QList<TKeyedProperty> SaveOrder() const override;
    QList<CObjectProperty*> SheetOrder() const override;
};

// The entries of a new "ViewEffect": tr("None"), tr("3dText"), tr("3dScene"),
// tr("3dImage"), tr("2dImage") with the comment "Video ViewEffect", context "QObject".
QStringList DefaultViewEffectEntries();
