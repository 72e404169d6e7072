/*
 * Builds a text-like page from an SKind record and an optional element. The last ObjectText and
 * ObjectButton children supply the text and the back button, and translated defaults are used for
 * any that are missing. After that, the kind's flags are applied and the text is centred in an
 * area three quarters of the page's width and height. Translate looks up the record's source
 * strings at run time in the kind's own context. A resolution change places the text from the new
 * canvas size and moves the back button. A refresh rebuilds the images of the screen, the text and
 * the back button.
 */
#include "pages/CPageTextBase.h"

#include "document/CObjectButton.h"
#include "document/CObjectScreen.h"
#include "document/CObjectText.h"

#include <QCoreApplication>
#include <QGraphicsScene>

CPageTextBase::CPageTextBase(const SKind& kind, SProjectOptions options, QDomElement* element,
                             const QString& projectDirectory)
    : CPage(options, element, projectDirectory), m_Kind(kind)
{
    const int width = m_Options.SizeWidth;
    const int height = m_Options.SizeHeight;
    // Integer division: an 800 x 600 page gives a 600 x 450 area, and 801 x 601 gives 600 x 450 as
    // well.
    m_TextAreaWidth = width * 3 / 4;
    m_TextAreaHeight = height * 3 / 4;

    // The names are translated when the page is built, from the record's untranslated sources, so
    // the translator loaded at that moment decides their language.
    SetName(Translate(m_Kind.PageName));
    SetTitle(Translate(m_Kind.PageTitle));

    // Every child element is looked at (a comment between them does not end
    // the walk); IDs are not consulted and the last child of a tag wins.
    QDomElement textElement;
    QDomElement buttonElement;
    if (element) {
        for (QDomElement child = element->firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            if (child.tagName() == QLatin1String("ObjectButton"))
                buttonElement = child;
            else if (child.tagName() == QLatin1String("ObjectText"))
                textElement = child;
        }
    }
    // A found element also gives the object its name through its "Name" attribute; otherwise the
    // kind's translated default name is used.
    if (!textElement.isNull())
        m_Text = new CObjectText(textElement.attribute(QStringLiteral("Name")), &textElement,
                                 projectDirectory);
    else
        m_Text = new CObjectText(Translate(m_Kind.TextName), nullptr, projectDirectory);
    if (!buttonElement.isNull())
        m_BackButton = new CObjectButton(buttonElement.attribute(QStringLiteral("Name")),
                                         &buttonElement, projectDirectory);
    else
        m_BackButton = new CObjectButton(Translate(m_Kind.BackName), nullptr, projectDirectory);

    if (!m_Kind.AlignShown)
        m_Text->m_Align->m_Shown = false;
    // The screen's Font row is made read-only only when the page has a screen object.
    if (m_Kind.ScreenFontReadOnly && m_Screen)
        m_Screen->m_Font->m_ReadOnly = true;

    // The text's place, size and word wrap are the page's, whatever the
    // element stored.
    AddObject(m_Text, true);
    PlaceText(width, height);
    // Set after the element was read, so whatever WordWrap the element stored is overwritten by
    // the kind's value.
    m_Text->m_WordWrap->m_Value = m_Kind.WordWrap;
    m_Text->SetPositionLocked(true);

    SetUpBackButton(m_BackButton);
}

CPageTextBase::~CPageTextBase() = default;

QString CPageTextBase::Translate(const STranslatable& text) const
{
    // The context is the class name that QT_TRANSLATE_NOOP3 marked the strings under, so the
    // lookup matches the marked source and comment pair.
    return QCoreApplication::translate(m_Kind.Context, text.Source, text.Comment);
}

void CPageTextBase::PlaceText(int width, int height)
{
    m_TextAreaWidth = width * 3 / 4;
    m_TextAreaHeight = height * 3 / 4;
    // Centres the area: on 800 x 600, the 600 x 450 area starts at x = (800 - 600) / 2 = 100 and y
    // = (600 - 450) / 2 = 75.
    const int x = (width - m_TextAreaWidth) / 2;
    const int y = (height - m_TextAreaHeight) / 2;
    PlaceObject(m_Text, m_Text->m_Position, m_Text->m_Size, x, y, m_TextAreaWidth,
                m_TextAreaHeight);
}

QDomElement CPageTextBase::ToXML(QDomDocument* document, const QString& name, bool forScript,
                                 const QString& projectDir)
{
    // The tag and the text ID come from the kind's Latin-1 C strings, so each of the three kinds
    // writes its own element name.
    QDomElement page = document->createElement(QString::fromLatin1(m_Kind.ElementTag));
    page.setAttribute(QStringLiteral("Name"), name);
    page.appendChild(m_Screen->ToXML(document, m_Screen->GetName(), QStringLiteral("Screen"),
                                     forScript, projectDir));
    page.appendChild(m_Text->ToXML(document, m_Text->GetName(),
                                   QString::fromLatin1(m_Kind.TextId), forScript, projectDir));
    page.appendChild(m_BackButton->ToXML(document, m_BackButton->GetName(),
                                         QStringLiteral("ButtonBack"), forScript, projectDir));
    return page;
}

void CPageTextBase::SltUpdateObjectsList(const QString& title)
{
    // Titles of other pages are ignored.
    if (title != m_Title)
        return;
    ListObjects({m_Text, m_BackButton, m_Screen});
}

void CPageTextBase::SltUpdateObjectsProperties(const QString& title)
{
    if (title != m_Title)
        return;
    ListProperties({m_Text, m_BackButton, m_Screen});
}

void CPageTextBase::SltUpdateFromScreen()
{
    RestyleFromScreen(m_Text);
    GetCanvas()->update();
}

// Left empty: the page keeps no tab orders of its own.
void CPageTextBase::SltUpdateOrders(const QString& /*name*/)
{
}

void CPageTextBase::SltChangeResolution(const QSize& size)
{
    // The selection moves to the screen before the base class resizes the page.
    UnselectAll();
    SelectScreen();
    CPage::SltChangeResolution(size);
    // The text is placed by the canvas size read after the base class's handler, not by the size
    // argument.
    PlaceText(CanvasWidth(), CanvasHeight());
    PlaceBackButton(m_BackButton, false);
    viewport()->update();
}

void CPageTextBase::SltChangeBackButton(const QString& normal, const QString& over,
                                        const QString& click)
{
    ChangeBackButton(m_BackButton, normal, over, click);
}

void CPageTextBase::SltDoubleClick(CObject* object)
{
    if (object && object == m_BackButton)
        emit ShowOptionsGeneral();
}

void CPageTextBase::SltRefresh()
{
    UnselectAll();
    SelectScreen();
    // Each of the three objects drops its cached image before RefreshObject, so each one is drawn
    // again.
    for (CObject* object : {static_cast<CObject*>(m_Screen), static_cast<CObject*>(m_Text),
                            static_cast<CObject*>(m_BackButton)}) {
        object->InvalidateImage();
        RefreshObject(object);
    }
    PlaceBackButton(m_BackButton, true);
}
