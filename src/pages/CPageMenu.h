#pragma once

#include "pages/CPage.h"

class CObjectButton;
class CObjectLink;
class CObjectText;

// The project's menu: one button per page the menu leads to and three texts
// stacked along the bottom edge (a link text and two texts), right-aligned.
// The buttons' tab orders decide the order of the published menu; the page
// keeps them unique (1 to the button count) and keeps each linked pair of
// buttons on consecutive numbers, the first button's lower.
//
// A linked button (its Link value true) is the second of a pair whose first
// is the button just before it in the array.
class CPageMenu : public CPage
{
    Q_OBJECT

public:
    CPageMenu(SProjectOptions options, QDomElement* element, const QString& projectDirectory);
    ~CPageMenu() override;

    // Whether a button is named tr("Link to ") + title (exact comparison).
    bool FindMenuButton(const QString& title) const;
    // Creates one button under the name, from the element or with defaults,
    // and puts it on the canvas. A new button (no element) takes the next tab
    // order; a button read from an element keeps its stored order (the
    // constructor makes the loaded orders 1 to n afterwards).
    CObjectButton* AddMenuButton(const QString& name, QDomElement* element,
                                 const QString& projectDirectory, bool linked);

    // The name of the button that leads to the page with the given title.
    static QString ButtonName(const QString& title);

    QDomElement ToXML(QDomDocument* document, const QString& name, bool forScript,
                      const QString& projectDir) override;

    int ButtonCount() const { return m_Buttons.size(); }
    CObjectButton* Button(int index) const;
    CObjectText* GetTextOne() const { return m_TextOne; }
    CObjectText* GetTextTwo() const { return m_TextTwo; }
    CObjectLink* GetLinkText() const { return m_LinkText; }

public slots:
    void SltUpdateObjectsList(const QString& title) override;
    void SltUpdateObjectsProperties(const QString& title) override;
    void SltAddMenuButton(const QString& title, bool linked) override;
    void SltRemoveMenuButton(const QString& title) override;
    // Renames every button named ButtonName(oldTitle) to ButtonName(newTitle)
    // (exact comparison) and lists the objects again when this page is the
    // one the objects manager shows.
    void SltRenameMenuButton(const QString& oldTitle, const QString& newTitle) override;
    void SltUpdateFromScreen() override;
    void SltUpdateOrders(const QString& name) override;
    void SltChangeResolution(const QSize& size) override;
    // Appends the titles of the pages the buttons lead to, in tab order
    // (equal orders in array order), to the list; the list is not cleared.
    void SltGetTabOrders(QStringList* tabOrders) override;
    void SltRefresh() override;

private:
    // Stores a tab order (through Clamp when the property's range is on).
    static void SetOrder(CObjectButton* button, int order);
    static int OrderOf(const CObjectButton* button);
    // Whether the button at index is the second of a pair.
    bool IsLinked(int index) const;
    // The smallest positive number that no button's order equals.
    int LowestOpenOrder() const;
    // Renumbers the tab orders 1 to n, keeping their relative order (equal
    // orders in array order).
    void CompactOrders();
    // Stacks the three texts up from the bottom edge, each W - 10 wide.
    void LayOutTexts(int width, int height, int linkHeight, int secondHeight, int firstHeight);
    QList<CObject*> ListOrder() const;

    TObjectsArray m_Buttons;
    CObjectText* m_TextOne = nullptr;
    CObjectText* m_TextTwo = nullptr;
    CObjectLink* m_LinkText = nullptr;
    // The last UpdateObjectsList named this page: the objects manager lists it.
    bool m_Listed = false;
};
