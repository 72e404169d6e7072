#pragma once

#include "pages/CPage.h"
#include "pages/TPageType.h"

class CObjectButton;
class CObjectText;

// The common page of the links, text and read-me kinds: one text object
// centred in three quarters of the page and a back button in the bottom-left
// corner, over the page's screen. The three kinds differ only in the values of
// their SKind record (names, element tag, text ID and three property
// settings); CPageLink, CPageText and CPageReadMe each pass their own.
class CPageTextBase : public CPage
{
    Q_OBJECT

public:
    // A source text with its disambiguating comment, as QT_TRANSLATE_NOOP3
    // leaves it; translated in the context of the kind.
    struct STranslatable
    {
        const char* Source;
        const char* Comment;
    };

    // What tells the three kinds apart.
    struct SKind
    {
        TPageType PageType;      // PAGE_LINKS, PAGE_TEXT or PAGE_READ_ME
        const char* Context;     // translation context: the page class
        STranslatable PageName;  // default page name
        STranslatable PageTitle; // default page title
        STranslatable TextName;  // default name of the text object
        STranslatable BackName;  // default name of the back button
        const char* ElementTag;  // "PageLink", "PageText", "PageReadMe"
        const char* TextId;      // "ID" of the text object's element
        bool AlignShown;         // the text's Align row in the property sheet
        bool ScreenFontReadOnly; // the screen's Font row read-only
        bool WordWrap;           // the text's WordWrap value, always imposed
    };

    CPageTextBase(const SKind& kind, SProjectOptions options, QDomElement* element,
                  const QString& projectDirectory);
    ~CPageTextBase() override;

    const SKind& GetKind() const { return m_Kind; }
    TPageType GetPageType() const { return m_Kind.PageType; }
    CObjectText* GetTextObject() const { return m_Text; }
    CObjectButton* GetBackButton() const { return m_BackButton; }
    int GetTextAreaWidth() const { return m_TextAreaWidth; }
    int GetTextAreaHeight() const { return m_TextAreaHeight; }

    // The kind's element: its tag, "Name" = name, then the screen ("Screen"),
    // the text object (the kind's text ID) and the back button ("ButtonBack").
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

protected:
    QString Translate(const STranslatable& text) const;

private:
    // Centres the text object in three quarters of a width x height page.
    void PlaceText(int width, int height);

    SKind m_Kind;
    CObjectText* m_Text = nullptr;
    CObjectButton* m_BackButton = nullptr;
    int m_TextAreaWidth = 0;
    int m_TextAreaHeight = 0;
};
