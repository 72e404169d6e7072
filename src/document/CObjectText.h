#pragma once

#include "document/CObject.h"

// Text: drawn as text, visible, z 4.
// Save order: Position, Size, Text, Filename, WordWrap, Align.
// Sheet order: Position, Size, Text, WordWrap, Align.
class CObjectText : public CObject
{
public:
    CObjectText(const QString& name, const QDomElement* element, const QString& projectDirectory);

    void Init(const QString& name, const QDomElement* element, const QString& projectDirectory);

    void SetLocked(bool locked) override;
    void SetPositionLocked(bool locked) override;
    STextInfo GetTextInfo() override;
    QDomElement ToXML(QDomDocument* document, const QString& name, const QString& id,
                      bool forScript, const QString& projectDirectory) override;

    void GetSize(int& width, int& height) const; // of "Size"
    bool GetWordWrap() const;                    // value of "WordWrap"
    int GetAlign() const;                        // selected index of "Align"

    CObjectPropertyPosition2D* m_Position = nullptr; // "Position"
    CObjectPropertySize2D* m_Size = nullptr;         // "Size", read-only
    CObjectPropertyText* m_Text = nullptr;           // "Text" (display "Caption")
    CObjectPropertyFile* m_Filename = nullptr;       // "Filename", read-only, hidden, filter 3
    CObjectPropertyBoolean* m_WordWrap = nullptr;    // "WordWrap"
    CObjectPropertySelect* m_Align = nullptr;        // "Align": Left, Center, Right

protected:
    QList<TKeyedProperty> SaveOrder() const override;
    QList<CObjectProperty*> SheetOrder() const override;
};

// The entries of a new "Align": tr("Left"), tr("Center"), tr("Right") with the
// comment "Text Align", context "QObject".
QStringList DefaultAlignEntries();
