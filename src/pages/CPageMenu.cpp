#include "pages/CPageMenu.h"

#include "canvas/CCanvasObjectItem.h"
#include "document/CObjects.h"
#include "base/ValueLimits.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsScene>

#include <algorithm>
#include <numeric>

namespace {

QString LinkToPrefix()
{
    return QCoreApplication::translate("CPageMenu", "Link to ", "Menu button name");
}

// The title under which the pages manager asks for the view-all button of a
// chapters page: tr("ViewAll") + " [" + title + "]".
QString ViewAllTitle(const QString& title)
{
    return QCoreApplication::translate("CPagesManager", "ViewAll", "link button")
           + QStringLiteral(" [") + title + QStringLiteral("]");
}

void SetIntegerValue(CObjectPropertyInteger* property, int value)
{
    property->m_Value = property->m_RangeOn ? property->Clamp(value) : value;
}

// Text of the page element's children a menu page cares about.
enum TMenuChild { CHILD_OTHER, CHILD_LINK, CHILD_TEXT_ONE, CHILD_TEXT_TWO, CHILD_BUTTON };

TMenuChild KindOfChild(const QDomElement& child)
{
    const QString tag = child.tagName();
    if (tag == QLatin1String("ObjectLink"))
        return CHILD_LINK;
    if (tag == QLatin1String("ObjectButton"))
        return CHILD_BUTTON;
    if (tag == QLatin1String("ObjectText")) {
        const QString id = child.attribute(QStringLiteral("ID"));
        if (id == QLatin1String("TextOne"))
            return CHILD_TEXT_ONE;
        if (id == QLatin1String("TextTwo"))
            return CHILD_TEXT_TWO;
    }
    return CHILD_OTHER;
}

} // namespace

CPageMenu::CPageMenu(SProjectOptions options, QDomElement* element,
                     const QString& projectDirectory)
    : CPage(options, element, projectDirectory)
{
    SetName(tr("MenuPage", "default menu page name"));
    SetTitle(tr("Menu", "default menu page title"));

    if (element) {
        for (QDomElement child = element->firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            const QString name = child.attribute(QStringLiteral("Name"));
            switch (KindOfChild(child)) {
            case CHILD_LINK:
                delete m_LinkText; // a later child replaces an earlier one
                m_LinkText = new CObjectLink(name, &child, projectDirectory);
                break;
            case CHILD_TEXT_ONE:
                delete m_TextOne;
                m_TextOne = new CObjectText(name, &child, projectDirectory);
                break;
            case CHILD_TEXT_TWO:
                delete m_TextTwo;
                m_TextTwo = new CObjectText(name, &child, projectDirectory);
                break;
            case CHILD_BUTTON:
                AddMenuButton(name, &child, projectDirectory, false);
                break;
            case CHILD_OTHER:
                break;
            }
        }
        // The author's tab orders decide the order of the published menu:
        // keep them, numbered 1 to n.
        CompactOrders();
    }
    if (!m_LinkText)
        m_LinkText = new CObjectLink(tr("Link", "default link name"), nullptr, projectDirectory);
    if (!m_TextOne)
        m_TextOne = new CObjectText(tr("TextOne", "default text1 name"), nullptr,
                                    projectDirectory);
    if (!m_TextTwo)
        m_TextTwo = new CObjectText(tr("TextTwo", "default text2 name"), nullptr,
                                    projectDirectory);

    // The texts are written in the screen's font at 8 points.
    CObjectScreen* screen = GetScreen();
    screen->m_Font->m_ReadOnly = true;
    screen->m_Font->m_FontSize = 8;
    for (CObjectPropertyText* text : {m_LinkText->m_Text, m_TextOne->m_Text, m_TextTwo->m_Text}) {
        STextInfo info = text->GetTextInfo();
        info.m_Font = SFontInfo(screen->m_Font->m_FontName, 8);
        info.m_Red = screen->m_Color->m_Red;
        info.m_Green = screen->m_Color->m_Green;
        info.m_Blue = screen->m_Color->m_Blue;
        text->SetTextInfo(info);
    }

    // The link text holds one line and is as high as the font's line, the
    // height a change of its caption gives it: a new or loaded page then
    // stands as the saved one did, and the texts above it keep their places.
    AddObject(m_LinkText, true);
    const int linkHeight = CCanvasObjectItem::LineHeight(
        QFontMetrics(CCanvasObjectItem::MakeFont(m_LinkText->m_Text->GetTextInfo().m_Font)));
    const int secondHeight = AddObject(m_TextTwo, true).height();
    const int firstHeight = AddObject(m_TextOne, true).height();
    LayOutTexts(m_Options.SizeWidth, m_Options.SizeHeight, linkHeight, secondHeight, firstHeight);

    m_LinkText->SetPositionLocked(true);
    m_LinkText->m_Align->m_Selected = 2;
    m_LinkText->SetAnchor(CObject::ANCHOR_BOTTOM | CObject::ANCHOR_RIGHT);
    SetIntegerValue(m_LinkText->m_MaxLines, 1);
    for (CObjectText* text : {m_TextTwo, m_TextOne}) {
        text->SetPositionLocked(true);
        text->m_Align->m_Selected = 2;
        text->SetAnchor(CObject::ANCHOR_BOTTOM | CObject::ANCHOR_RIGHT);
    }
}

CPageMenu::~CPageMenu() = default; // the objects on the canvas go with CPage

CObjectButton* CPageMenu::Button(int index) const
{
    if (index < 0 || index >= m_Buttons.size())
        return nullptr;
    return static_cast<CObjectButton*>(m_Buttons.at(index));
}

QString CPageMenu::ButtonName(const QString& title)
{
    return LinkToPrefix() + title;
}

bool CPageMenu::FindMenuButton(const QString& title) const
{
    const QString name = ButtonName(title);
    return std::any_of(m_Buttons.cbegin(), m_Buttons.cend(),
                       [&name](const CObject* button) { return button->GetName() == name; });
}

CObjectButton* CPageMenu::AddMenuButton(const QString& name, QDomElement* element,
                                        const QString& projectDirectory, bool linked)
{
    auto* button = new CObjectButton(name, element, projectDirectory);
    const QSize size = AddObject(button, true);
    button->m_Size->m_Width = size.width();
    button->m_Size->m_Height = size.height();
    button->SetPosition(button->m_Position->m_X, button->m_Position->m_Y);
    if (linked)
        button->m_Link->m_Value = true;
    m_Buttons.append(button);
    if (!element)
        SetOrder(button, m_Buttons.size());
    button->m_Normal->m_Changed = true;
    RefreshObject(button);
    return button;
}

QDomElement CPageMenu::ToXML(QDomDocument* document, const QString& name, bool forScript,
                             const QString& projectDir)
{
    QDomElement page = document->createElement(QStringLiteral("PageMenu"));
    page.setAttribute(QStringLiteral("Name"), name);
    auto append = [&](CObject* object, const QString& id) {
        page.appendChild(object->ToXML(document, object->GetName(), id, forScript, projectDir));
    };
    append(GetScreen(), QStringLiteral("Screen"));
    append(m_LinkText, QStringLiteral("Link"));
    append(m_TextOne, QStringLiteral("TextOne"));
    append(m_TextTwo, QStringLiteral("TextTwo"));
    for (CObject* button : std::as_const(m_Buttons))
        append(button, QStringLiteral("ButtonsX"));
    return page;
}

QList<CObject*> CPageMenu::ListOrder() const
{
    QList<CObject*> objects = m_Buttons;
    objects << m_LinkText << m_TextTwo << m_TextOne << m_Screen;
    return objects;
}

void CPageMenu::SltUpdateObjectsList(const QString& title)
{
    m_Listed = title == m_Title;
    if (m_Listed)
        ListObjects(ListOrder());
}

void CPageMenu::SltUpdateObjectsProperties(const QString& title)
{
    if (title == m_Title)
        ListProperties(ListOrder());
}

void CPageMenu::SltAddMenuButton(const QString& title, bool linked)
{
    if (!FindMenuButton(title))
        AddMenuButton(ButtonName(title), nullptr, QString(), linked);
}

void CPageMenu::SltRemoveMenuButton(const QString& title)
{
    // The buttons this menu makes for the page: its own and, for a chapters
    // page, its view-all button. Names are compared exactly, so removing
    // Text (1) leaves the button of Text (10) alone.
    const QStringList names = {ButtonName(title), ButtonName(ViewAllTitle(title))};
    auto findLast = [&]() {
        for (int i = m_Buttons.size() - 1; i >= 0; --i) {
            if (names.contains(m_Buttons.at(i)->GetName()))
                return i;
        }
        return -1;
    };
    bool removed = false;
    for (int index = findLast(); index >= 0; index = findLast()) {
        UnselectAll();
        SelectScreen();
        CObject* button = m_Buttons.takeAt(index);
        RemoveObject(button);
        GetCanvas()->update();
        removed = true;
    }
    if (!removed)
        return;

    // Close the gap (two numbers when a pair went) and redraw the badges.
    CompactOrders();
    for (CObject* button : std::as_const(m_Buttons))
        button->UpdateItem();
    GetCanvas()->update();
}

void CPageMenu::SltRenameMenuButton(const QString& oldTitle, const QString& newTitle)
{
    const QString oldName = ButtonName(oldTitle);
    const QString newName = ButtonName(newTitle);
    if (oldName == newName)
        return;
    bool renamed = false;
    for (CObject* button : std::as_const(m_Buttons)) {
        if (button->GetName() != oldName)
            continue;
        button->SetName(newName);
        button->UpdateItem();
        renamed = true;
    }
    if (!renamed)
        return;
    GetCanvas()->update();
    if (m_Listed)
        ListObjects(ListOrder());
}

void CPageMenu::SltUpdateFromScreen()
{
    RestyleFromScreen(m_LinkText);
    RestyleFromScreen(m_TextOne);
    RestyleFromScreen(m_TextTwo);
    GetCanvas()->update();
}

void CPageMenu::SetOrder(CObjectButton* button, int order)
{
    SetIntegerValue(button->m_Order, order);
}

int CPageMenu::OrderOf(const CObjectButton* button)
{
    return button->m_Order->m_Value;
}

bool CPageMenu::IsLinked(int index) const
{
    // Only a button with a button before it can be the second of a pair.
    const CObjectButton* button = Button(index);
    return index > 0 && button && button->m_Link->m_Value;
}

int CPageMenu::LowestOpenOrder() const
{
    // n passes, each raising the candidate past every order it meets; after
    // them no button holds the candidate.
    int open = 1;
    for (int pass = 0; pass < m_Buttons.size(); ++pass) {
        for (int i = 0; i < m_Buttons.size(); ++i) {
            if (OrderOf(Button(i)) == open)
                ++open;
        }
    }
    return open;
}

void CPageMenu::CompactOrders()
{
    QList<int> indexes(m_Buttons.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    std::stable_sort(indexes.begin(), indexes.end(), [this](int a, int b) {
        return OrderOf(Button(a)) < OrderOf(Button(b));
    });
    for (int rank = 0; rank < indexes.size(); ++rank)
        SetOrder(Button(indexes.at(rank)), rank + 1);
}

void CPageMenu::SltUpdateOrders(const QString& name)
{
    const int n = m_Buttons.size();
    int f = -1;
    for (int i = 0; i < n; ++i) {
        if (m_Buttons.at(i)->GetName() == name) {
            f = i;
            break;
        }
    }
    if (f < 0)
        return;
    CObjectButton* named = Button(f);

    // 1. Keep the number within 1..n.
    const int c = qBound(1, OrderOf(named), n);
    SetOrder(named, c);
    const bool b = IsLinked(f);     // second of a pair
    const bool a = IsLinked(f + 1); // first of a pair

    // 2. The lowest open number, at most n.
    const int j = qMin(LowestOpenOrder(), n);

    // 3. A pair cannot stand there: the second button of a pair needs a
    //    number before it, the first one a number after it.
    if ((b && c < 2) || (a && c > n - 1)) {
        SetOrder(named, j);
        emit UpdateObjectProperties();
        return;
    }

    // 4. Whoever held the number takes the open one.
    int k = -1;
    bool d = false;
    bool e = false;
    for (int i = 0; i < n; ++i) {
        if (i == f || OrderOf(Button(i)) != c)
            continue;
        SetOrder(Button(i), j);
        Button(i)->UpdateItem();
        k = i;
        d = IsLinked(i);
        e = IsLinked(i + 1);
        if (b && f == i + 1)
            e = false; // the named button's own partner
        if (a && i == f + 1)
            d = false;
    }
    const bool displacedInPair = k >= 0 && (d || e);

    // Gives the pair that starts at index `first` the numbers start and
    // start + 1, then moves whoever else holds one of them to the lowest open
    // number.
    auto placePair = [this, n](int first, int start) {
        CObjectButton* firstButton = Button(first);
        CObjectButton* secondButton = Button(first + 1);
        if (!firstButton || !secondButton)
            return;
        SetOrder(firstButton, start);
        SetOrder(secondButton, start + 1);
        firstButton->UpdateItem();
        secondButton->UpdateItem();
        for (int i = 0; i < n; ++i) {
            if (i == first || i == first + 1)
                continue;
            const int order = OrderOf(Button(i));
            if (order == start || order == start + 1) {
                SetOrder(Button(i), LowestOpenOrder());
                Button(i)->UpdateItem();
            }
        }
    };

    if (b || a) {
        if (displacedInPair) {
            // 5a. The two pairs trade places.
            const int g = b ? f - 1 : f;
            const int p = b ? OrderOf(Button(f - 1)) : OrderOf(Button(f + 1)) - 1;
            const int t = d ? k - 1 : k;
            const int q = d ? OrderOf(Button(k - 1)) : OrderOf(Button(k + 1)) - 1;
            SetOrder(Button(g), q);
            SetOrder(Button(g + 1), q + 1);
            SetOrder(Button(t), p);
            SetOrder(Button(t + 1), p + 1);
            for (int i : {g, g + 1, t, t + 1})
                Button(i)->UpdateItem();
        } else {
            // 5b. The partner follows (step 3 left room for it).
            if (b)
                placePair(f - 1, c - 1);
            if (a)
                placePair(f, c);
        }
    } else if (displacedInPair) {
        // 6. The displaced pair follows its button to the open number, kept
        //    within 1..n: a pair whose second button took 1 starts at 1, a
        //    pair whose first button took n ends at n.
        if (d)
            placePair(k - 1, qBound(1, j - 1, n - 1));
        else
            placePair(k, qBound(1, j, n - 1));
    }
    // 7. Two single buttons simply traded numbers.

    // The property sheet shows the number the author typed: have it read the
    // numbers the buttons ended up with.
    emit UpdateObjectProperties();
}

void CPageMenu::SltGetTabOrders(QStringList* tabOrders)
{
    if (!tabOrders)
        return;
    // Ascending tab order, equal orders in array order.
    QList<int> indexes(m_Buttons.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    std::stable_sort(indexes.begin(), indexes.end(), [this](int a, int b) {
        return OrderOf(Button(a)) < OrderOf(Button(b));
    });
    const QString prefix = LinkToPrefix();
    for (int index : std::as_const(indexes))
        tabOrders->append(QString(m_Buttons.at(index)->GetName()).remove(prefix));
}

void CPageMenu::LayOutTexts(int width, int height, int linkHeight, int secondHeight,
                            int firstHeight)
{
    // The heights may come from the property sheet, which takes any int.
    linkHeight = ValueLimits::LimitedSize(linkHeight);
    secondHeight = ValueLimits::LimitedSize(secondHeight);
    firstHeight = ValueLimits::LimitedSize(firstHeight);
    const int linkY = height - linkHeight - 5;
    PlaceObject(m_LinkText, m_LinkText->m_Position, m_LinkText->m_Size, 5, linkY, width - 10,
                linkHeight);
    const int secondY = linkY - secondHeight;
    PlaceObject(m_TextTwo, m_TextTwo->m_Position, m_TextTwo->m_Size, 5, secondY, width - 10,
                secondHeight);
    const int firstY = secondY - firstHeight;
    PlaceObject(m_TextOne, m_TextOne->m_Position, m_TextOne->m_Size, 5, firstY, width - 10,
                firstHeight);
}

void CPageMenu::SltChangeResolution(const QSize& size)
{
    UnselectAll();
    SelectScreen();
    CPage::SltChangeResolution(size);
    LayOutTexts(CanvasWidth(), CanvasHeight(), m_LinkText->m_Size->m_Height,
                m_TextTwo->m_Size->m_Height, m_TextOne->m_Size->m_Height);
    viewport()->update();
}

void CPageMenu::SltRefresh()
{
    UnselectAll();
    SelectScreen();
    QList<CObject*> objects = {GetScreen(), m_LinkText, m_TextOne, m_TextTwo};
    objects += m_Buttons;
    for (CObject* object : std::as_const(objects)) {
        object->InvalidateImage();
        RefreshObject(object);
    }
}
