#pragma once

#include "pages/CPage.h"

class CObjectButton;
class CObjectText;

// The introduction page a presentation can open with: one text in the middle
// (such as terms to accept) in a box of three quarters of the page, and an
// agree and a disagree button below it, in the middle of the left and of the
// right half.
class CPageIntro : public CPage
{
    Q_OBJECT

public:
    CPageIntro(SProjectOptions options, QDomElement* element, const QString& projectDirectory);
    ~CPageIntro() override;

    QDomElement ToXML(QDomDocument* document, const QString& name, bool forScript,
                      const QString& projectDir) override;

    CObjectText* GetText() const { return m_Text; }
    CObjectButton* GetAgreeButton() const { return m_AgreeButton; }
    CObjectButton* GetDisagreeButton() const { return m_DisagreeButton; }
    int TextAreaWidth() const { return m_TextAreaWidth; }
    int TextAreaHeight() const { return m_TextAreaHeight; }

public slots:
    void SltUpdateObjectsList(const QString& title) override;
    // Lists the properties only while exactly one object is selected.
    void SltUpdateObjectsProperties(const QString& title) override;
    void SltUpdateFromScreen() override;
    // Centres the text box again and scales the buttons' positions by the
    // ratio of the new canvas size to the old one.
    void SltChangeResolution(const QSize& size) override;
    void SltRefresh() override;

private:
    // Places the text in the centred box of three quarters of the page.
    void PlaceText(int width, int height);
    // Puts a button on the canvas: one made by default is placed at
    // (x, (text box height + page height) / 2), where x is computed from the
    // button's width; one read from the element keeps its position and loads
    // its picture.
    void AddButton(CObjectButton* button, bool madeByDefault, bool leftHalf);

    CObjectText* m_Text = nullptr;
    CObjectButton* m_AgreeButton = nullptr;
    CObjectButton* m_DisagreeButton = nullptr;
    int m_TextAreaWidth = 0;
    int m_TextAreaHeight = 0;
};
