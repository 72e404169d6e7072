/*
 * Builds the intro page from its element or, where the element lacks them, from defaults: a text
 * and an agree and a disagree button, read from the element's children or created under translated
 * default names. Each object has some properties set before AddObject puts it on the canvas. The
 * text is then placed in the centred box and the buttons below it. ToXML writes the screen, text
 * and buttons in that order. A change of resolution re-centres the text and scales the buttons'
 * positions by the canvas' change. SltRefresh redraws all four objects.
 */
#include "pages/CPageIntro.h"

#include "document/CObjects.h"
#include "base/ValueLimits.h"

#include <QGraphicsScene>

CPageIntro::CPageIntro(SProjectOptions options, QDomElement* element,
                       const QString& projectDirectory)
    : CPage(options, element, projectDirectory)
{
    const int width = m_Options.SizeWidth;
    const int height = m_Options.SizeHeight;
    // For an 800 x 600 screen the box is 600 x 450, which PlaceText puts at (100, 75).
    m_TextAreaWidth = width * 3 / 4;
    m_TextAreaHeight = height * 3 / 4;
    SetName(tr("IntroPage", "default intro page name"));
    SetTitle(tr("Intro", "default intro page title"));

    // With no element every object is a default one.
    if (element) {
        for (QDomElement child = element->firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            const QString tag = child.tagName();
            const QString name = child.attribute(QStringLiteral("Name"));
            const QString id = child.attribute(QStringLiteral("ID"));
            // A later child replaces an earlier one.
            if (tag == QLatin1String("ObjectText")) {
                delete m_Text;
                m_Text = new CObjectText(name, &child, projectDirectory);
            } else if (tag == QLatin1String("ObjectButton") && id == QLatin1String("ButtonAgree")) {
                delete m_AgreeButton;
                m_AgreeButton = new CObjectButton(name, &child, projectDirectory);
            } else if (tag == QLatin1String("ObjectButton")
                       && id == QLatin1String("ButtonDisagree")) {
                delete m_DisagreeButton;
                m_DisagreeButton = new CObjectButton(name, &child, projectDirectory);
            }
        }
    }
    if (!m_Text)
        m_Text = new CObjectText(tr("Text", "default text name"), nullptr, projectDirectory);
    // Noted before the default is created, so that AddButton can tell a made button, which it
    // places, from a read one, which keeps its saved position.
    const bool defaultAgree = !m_AgreeButton;
    if (defaultAgree)
        m_AgreeButton = new CObjectButton(tr("AgreeButton", "default agree button name"),
                                          nullptr, projectDirectory);
    const bool defaultDisagree = !m_DisagreeButton;
    if (defaultDisagree)
        m_DisagreeButton = new CObjectButton(
            tr("DisagreeButton", "default disagree button name"), nullptr, projectDirectory);

    // Set before AddObject, so the objects go onto the canvas with these settings.
    m_Text->m_Align->m_Shown = false;
    m_Text->m_WordWrap->m_Value = true;
    m_AgreeButton->m_Order->m_Shown = false;
    m_DisagreeButton->m_Order->m_Shown = false;
    GetScreen()->m_Font->m_ReadOnly = true;

    AddObject(m_Text, true);
    PlaceText(width, height);
    m_Text->m_WordWrap->m_Value = true;
    m_Text->SetPositionLocked(true);

    AddButton(m_AgreeButton, defaultAgree, true);
    AddButton(m_DisagreeButton, defaultDisagree, false);
}

CPageIntro::~CPageIntro() = default; // the objects on the canvas go with CPage

void CPageIntro::PlaceText(int width, int height)
{
    PlaceObject(m_Text, m_Text->m_Position, m_Text->m_Size, (width - m_TextAreaWidth) / 2,
                (height - m_TextAreaHeight) / 2, m_TextAreaWidth, m_TextAreaHeight);
}

void CPageIntro::AddButton(CObjectButton* button, bool madeByDefault, bool leftHalf)
{
    const QSize size = AddObject(button, true);
    if (madeByDefault) {
        const int width = m_Options.SizeWidth;
        const int height = m_Options.SizeHeight;
        const int w = size.width();
        button->m_Size->m_Width = w;
        button->m_Size->m_Height = size.height();
        // With a width of 800 and a button 100 wide, x is (400 - 100) / 2 = 150 on the left and
        // 400 + 150 = 550 on the right. With the 450-high box on a 600-high page, y is (450 + 600)
        // / 2 = 525, the bottom edge of the centred box.
        const int x = leftHalf ? (width / 2 - w) / 2 : width / 2 + (width / 2 - w) / 2;
        const int y = (m_TextAreaHeight + height) / 2;
        SetPropertyXY(button->m_Position, x, y);
        button->SetPosition(x, y);
    } else {
        button->SetPosition(button->m_Position->m_X, button->m_Position->m_Y);
        // Marks the normal picture as changed, so that the refresh below loads it.
        button->m_Normal->m_Changed = true;
        RefreshObject(button);
    }
}

QDomElement CPageIntro::ToXML(QDomDocument* document, const QString& name, bool forScript,
                              const QString& projectDir)
{
    QDomElement page = document->createElement(QStringLiteral("PageIntro"));
    page.setAttribute(QStringLiteral("Name"), name);
    auto append = [&](CObject* object, const QString& id) {
        page.appendChild(object->ToXML(document, object->GetName(), id, forScript, projectDir));
    };
    append(GetScreen(), QStringLiteral("Screen"));
    append(m_Text, QStringLiteral("Text"));
    append(m_AgreeButton, QStringLiteral("ButtonAgree"));
    append(m_DisagreeButton, QStringLiteral("ButtonDisagree"));
    return page;
}

void CPageIntro::SltUpdateObjectsList(const QString& title)
{
    // The list order is the reverse of the order ToXML writes.
    if (title == m_Title)
        ListObjects({m_DisagreeButton, m_AgreeButton, m_Text, m_Screen});
}

void CPageIntro::SltUpdateObjectsProperties(const QString& title)
{
    if (title == m_Title && GetSelection().size() == 1)
        ListProperties({m_Text, m_AgreeButton, m_DisagreeButton, m_Screen});
}

void CPageIntro::SltUpdateFromScreen()
{
    RestyleFromScreen(m_Text);
    GetCanvas()->update();
}

void CPageIntro::SltChangeResolution(const QSize& size)
{
    // The buttons keep their place relative to the page: scale by the
    // canvas' change (the window's own size is the author's business). A page
    // without a size yet keeps the positions.
    const int oldWidth = CanvasWidth();
    // Read before the base call below resizes the canvas, or both factors would be 1.
    const int oldHeight = CanvasHeight();
    // For an old width of 800 and a new one of 1024, fx is 1.28, and a button at x = 150 moves to
    // 192.
    const double fx =
        oldWidth > 0 ? double(ValueLimits::LimitedScreenSize(size.width())) / oldWidth : 1.0;
    const double fy =
        oldHeight > 0 ? double(ValueLimits::LimitedScreenSize(size.height())) / oldHeight : 1.0;

    UnselectAll();
    SelectScreen();
    CPage::SltChangeResolution(size);

    // The box is computed again from the new canvas size, not from the options.
    m_TextAreaWidth = CanvasWidth() * 3 / 4;
    m_TextAreaHeight = CanvasHeight() * 3 / 4;
    PlaceText(CanvasWidth(), CanvasHeight());

    for (CObjectButton* button : {m_AgreeButton, m_DisagreeButton}) {
        const int x = ValueLimits::LimitedCoordinate(button->m_Position->m_X * fx);
        const int y = ValueLimits::LimitedCoordinate(button->m_Position->m_Y * fy);
        SetPropertyXY(button->m_Position, x, y);
        button->SetPosition(x, y);
    }
    viewport()->update();
}

void CPageIntro::SltRefresh()
{
    UnselectAll();
    SelectScreen();
    // The screen comes first; each object's image is invalidated and then refreshed.
    for (CObject* object : {static_cast<CObject*>(m_Screen), static_cast<CObject*>(m_Text),
                            static_cast<CObject*>(m_AgreeButton),
                            static_cast<CObject*>(m_DisagreeButton)}) {
        object->InvalidateImage();
        RefreshObject(object);
    }
}
