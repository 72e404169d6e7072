// The object base, the seven kinds, their defaults, save and property-sheet
// orders, locks, modes, and the round trip through XML.

#include "document/CObjectItem.h"
#include "document/CObjects.h"

#include <QDomDocument>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

class CFakeItem : public CObjectItem
{
public:
    void MoveItem(int x, int y) override { moves.append(QPoint(x, y)); }
    void RefreshItem() override { ++refreshes; }
    // Compared as a whole list in setPosition, so both extra and missing moves fail the check.
    QList<QPoint> moves;
    int refreshes = 0;
};

using TFactory = std::function<CObject*(const QString&, const QDomElement*, const QString&)>;

// Maps a kind string to a lambda that builds that kind from a name, an optional XML element and a
// project directory; any kind outside kKinds yields an empty std::function, and calling that
// throws std::bad_function_call.
TFactory Factory(const QString& kind)
{
    if (kind == "screen")
        return [](const QString& n, const QDomElement* e, const QString& d) { return new CObjectScreen(n, e, d); };
    if (kind == "button")
        return [](const QString& n, const QDomElement* e, const QString& d) { return new CObjectButton(n, e, d); };
    if (kind == "text")
        return [](const QString& n, const QDomElement* e, const QString& d) { return new CObjectText(n, e, d); };
    if (kind == "link")
        return [](const QString& n, const QDomElement* e, const QString& d) { return new CObjectLink(n, e, d); };
    if (kind == "video")
        return [](const QString& n, const QDomElement* e, const QString& d) { return new CObjectVideo(n, e, d); };
    if (kind == "image")
        return [](const QString& n, const QDomElement* e, const QString& d) { return new CObjectImage(n, e, d); };
    if (kind == "compositing")
        return [](const QString& n, const QDomElement* e, const QString& d) { return new CObjectCompositing(n, e, d); };
    return {};
}

// Every object built here is named "Obj", which kinds() checks; a null element gives a fresh
// object with its defaults, while a non-null one is read from XML relative to dir.
std::unique_ptr<CObject> Make(const QString& kind, const QDomElement* element = nullptr,
                              const QString& dir = QString())
{
    // The unique_ptr owns the new object, so each test row frees it at scope end without touching
    // any canvas item lent to it.
    return std::unique_ptr<CObject>(Factory(kind)("Obj", element, dir));
}

// The seven kinds in the order the data-driven tests emit their rows.
const QStringList kKinds{"screen", "button", "text", "link", "video", "image", "compositing"};

// The key of a property within its object; "(chapter)" for the video's
// keyless chapter property.
QString KeyOf(const CObject* object, const CObjectProperty* property)
{
    // Matches by pointer identity against the save keys, so two properties with equal values still
    // map to their own keys.
    for (const QString& key : object->GetPropertyKeys())
        if (object->GetPropertyByKey(key) == property)
            return key;
    // Only reached when the property is not under any save key; the video's chapter is never among
    // its keys, as toXml shows with its 17 keys.
    if (auto* video = dynamic_cast<const CObjectVideo*>(object))
        if (video->m_Chapter == property)
            return "(chapter)";
    // Any other unmatched property shows as "?", which makes an unexpected sheet entry visible in
    // the compared lists.
    return "?";
}

// Drains the object's property-sheet cursor from wherever it currently stands: GetNextProperty
// fills the pointer and returns true until the sheet ends, after which the cursor is back at 0
// (see sheetOrder and walkStopsEarly).
QStringList Walk(CObject* object)
{
    QStringList keys;
    // A non-null marker value, so the check below can tell whether the final false return also
    // wrote null into the pointer.
    CObjectProperty* property = reinterpret_cast<CObjectProperty*>(0x1);
    while (object->GetNextProperty(&property))
        keys.append(KeyOf(object, property));
    // The walk must leave the pointer null; a leftover marker or property adds this text and
    // spoils the comparison.
    if (property != nullptr)
        keys.append("not null at the end");
    return keys;
}

// A canonical text of a property's values (flags excluded).
QString Values(const CObjectProperty* p)
{
    // Casts by m_Type, so the result is only meaningful when m_Type matches the property's real
    // class; read-only, shown and changed flags are left out so round trips compare content only.
    switch (p->m_Type) {
    case PROPERTY_TEXT: {
        auto* t = static_cast<const CObjectPropertyText*>(p);
        // A text property prints as caption, font name, size and the three colour values, e.g. a
        // fresh text gives "Undefined|arial|12|0|0|0".
        return QString("%1|%2|%3|%4|%5|%6").arg(t->m_Caption, t->m_FontName).arg(t->m_FontSize)
            .arg(t->m_Red).arg(t->m_Green).arg(t->m_Blue);
    }
    case PROPERTY_COLOR: {
        auto* c = static_cast<const CObjectPropertyColor*>(p);
        return QString("%1|%2|%3").arg(c->m_Red).arg(c->m_Green).arg(c->m_Blue);
    }
    case PROPERTY_FONT: {
        auto* f = static_cast<const CObjectPropertyFont*>(p);
        return QString("%1|%2").arg(f->m_FontName).arg(f->m_FontSize);
    }
    case PROPERTY_INTEGER: return QString::number(static_cast<const CObjectPropertyInteger*>(p)->m_Value);
    // Nine significant digits keep a float such as 3.25 exact in the text, so a lossy save and
    // reload would show.
    case PROPERTY_FLOAT: return QString::number(static_cast<const CObjectPropertyFloat*>(p)->m_Value, 'g', 9);
    case PROPERTY_BOOLEAN: return static_cast<const CObjectPropertyBoolean*>(p)->m_Value ? "true" : "false";
    case PROPERTY_FILE: {
        auto* f = static_cast<const CObjectPropertyFile*>(p);
        // The filter is printed as a plain int; newValues expects "|4" for an unset image file.
        return QString("%1|%2").arg(f->m_Filename).arg(int(f->m_Filter));
    }
    case PROPERTY_POSITION2D: {
        auto* q = static_cast<const CObjectPropertyPosition2D*>(p);
        return QString("%1|%2").arg(q->m_X).arg(q->m_Y);
    }
    case PROPERTY_SIZE2D: {
        auto* s = static_cast<const CObjectPropertySize2D*>(p);
        return QString("%1|%2").arg(s->m_Width).arg(s->m_Height);
    }
    case PROPERTY_SELECT: {
        auto* s = static_cast<const CObjectPropertySelect*>(p);
        // Entries joined by commas, then the selected index: {"One","Two","Three"} with 2 gives
        // "One,Two,Three|2".
        return s->m_Entries.join(",") + "|" + QString::number(s->m_Selected);
    }
    case PROPERTY_CHAPTER: {
        auto* c = static_cast<const CObjectPropertyChapter*>(p);
        return QString("%1|%2").arg(c->m_ChapterName).arg(c->m_ChapterIndex);
    }
    // Types not listed give "?", so two unknown properties would wrongly compare equal.
    default: return "?";
    }
}

// Gives every property values that differ from its defaults; seed varies them.
void Mutate(CObjectProperty* p, int seed, const QString& dir)
{
    // Writes seed-dependent values through the same setters the program uses, so each property in
    // a round trip carries distinct data. Seed 3 on a text property, for example, gives caption
    // "Caption 3" plus a quoted second line, Verdana 13 and colour 3, 6, 252.
    switch (p->m_Type) {
    case PROPERTY_TEXT:
        static_cast<CObjectPropertyText*>(p)->SetTextInfo(
            STextInfo(QString("Caption %1\nline \"two\"").arg(seed), SFontInfo("Verdana", 10 + seed),
                      seed, 2 * seed, 255 - seed));
        break;
    case PROPERTY_COLOR: SetPropertyRGB(static_cast<CObjectPropertyColor*>(p), seed, 100, 200); break;
    case PROPERTY_FONT: static_cast<CObjectPropertyFont*>(p)->SetFont(SFontInfo("Courier New", seed)); break;
    case PROPERTY_INTEGER: static_cast<CObjectPropertyInteger*>(p)->m_Value = -seed; break;
    case PROPERTY_FLOAT: static_cast<CObjectPropertyFloat*>(p)->m_Value = seed + 0.25f; break;
    case PROPERTY_BOOLEAN: static_cast<CObjectPropertyBoolean*>(p)->m_Value = true; break;
    case PROPERTY_FILE:
        static_cast<CObjectPropertyFile*>(p)->SetFilename(
            seed % 2 ? dir + QString("/img/p%1.png").arg(seed) : QString("/elsewhere/f%1.avi").arg(seed));
        break;
    case PROPERTY_POSITION2D: SetPropertyXY(static_cast<CObjectPropertyPosition2D*>(p), seed, -seed); break;
    case PROPERTY_SIZE2D:
        static_cast<CObjectPropertySize2D*>(p)->m_Width = 10 * seed;
        static_cast<CObjectPropertySize2D*>(p)->m_Height = 20 * seed;
        break;
    // Select properties ignore the seed and always get three entries with index 2, which also
    // replaces the kind's own entry list.
    case PROPERTY_SELECT: static_cast<CObjectPropertySelect*>(p)->SetEntries({"One", "Two", "Three"}, 2); break;
    case PROPERTY_CHAPTER: static_cast<CObjectPropertyChapter*>(p)->SetChapter("Ch", seed); break;
    default: break;
    }
}

// Parses text into doc and returns its root element; a parse failure is only logged, and the empty
// document then yields a null element, so the caller's following checks fail instead.
QDomElement ParseText(const QString& text, QDomDocument& doc)
{
    QString message;
    if (!doc.setContent(text, &message))
        qWarning() << "does not parse:" << message << text;
    return doc.documentElement();
}

// Translates property names, entries and "Undefined" in the context "QObject"
// so the tests see which texts are translated with which comment.
class CMarkingTranslator : public QTranslator
{
public:
    // Answers only for the "QObject" context and wraps the source text and disambiguation comment
    // as "[source|comment]"; a null comment becomes an empty part, giving "[Undefined|]". Any
    // other context returns an empty string, which leaves that text untranslated.
    QString translate(const char* context, const char* source, const char* comment,
                      int) const override
    {
        if (QByteArray(context) != "QObject")
            return QString();
        return QString("[%1|%2]").arg(QString::fromUtf8(source), QString::fromUtf8(comment));
    }
    bool isEmpty() const override { return false; }
};

} // namespace

// Each private slot is one QtTest case; a slot ending in _data supplies the rows its partner of
// the same name reads with QFETCH.
class TestObjects : public QObject
{
    Q_OBJECT

private slots:
    void base();
    void setPosition();
    void updateItem_data();
    void updateItem();
    void kinds_data();
    void kinds();
    void freshNames_data();
    void freshNames();
    void translatedTexts();
    void newValues();
    void fixedSettings_data();
    void fixedSettings();
    void fixedSettingsOverrideRead();
    void sheetOrder_data();
    void sheetOrder();
    void walkStopsEarly();
    void videoModes_data();
    void videoModes();
    void imageSimple();
    void toXml_data();
    void toXml();
    void toXmlScript();
    void roundTrip_data();
    void roundTrip();
    void readForeignKeys_data();
    void readForeignKeys();
    void readCommentFirst();
    void readDuplicateKey();
    void readStepsOverNonElements();
    void readVideoChapterIgnored();
    void readStoredEntries();
    void readUnusableChoice_data();
    void readUnusableChoice();
    void fontFamilyRoundTrip();
    void locks_data();
    void locks();
    void lockButtonTwice();
    void lockedImageFile();
    void invalidateImage_data();
    void invalidateImage();
    void accessors();
    void initAgain();
};

// The bare base object: type 0, anchor 5, visible, unlocked, without picture, item or properties.
void TestObjects::base()
{
    CObject object;
    QCOMPARE(int(object.GetType()), 0);
    QVERIFY(object.parent() == nullptr);
    QVERIFY(object.objectName().isEmpty());
    QCOMPARE(object.m_Anchor, 5);
    QCOMPARE(object.IsVisible(), true);
    QCOMPARE(object.IsDrawnAsPicture(), false);
    QCOMPARE(object.IsLocked(), false);
    QCOMPARE(object.IsPositionLocked(), false);
    QVERIFY(object.GetPicture() == nullptr);
    QVERIFY(object.GetCanvasItem() == nullptr);
    QCOMPARE(object.GetZ(), 0);
    // Marker pointer: GetNextProperty on an object without properties must return false and still
    // set it to null.
    CObjectProperty* p = reinterpret_cast<CObjectProperty*>(0x1);
    QCOMPARE(object.GetNextProperty(&p), false);
    QVERIFY(p == nullptr);
    QCOMPARE(object.GetPropertyCursor(), 0);
    QDomDocument doc;
    // Even with a name and ID passed, the base class writes a bare "Object" element with no
    // attributes and no children.
    const QDomElement e = object.ToXML(&doc, "n", "i", false, QString());
    QCOMPARE(e.tagName(), QStringLiteral("Object"));
    QVERIFY(e.attributes().isEmpty());
    const STextInfo info = object.GetTextInfo();
    QVERIFY(info.m_Caption.isEmpty());
    QVERIFY(info.m_Font.m_Name.isEmpty());
    object.SetLocked(true);
    QVERIFY(object.IsLocked());
    object.SetPositionLocked(true);
    QVERIFY(object.IsPositionLocked());
    // ClearPositionLock lifts a position lock set just before it.
    object.ClearPositionLock();
    QVERIFY(!object.IsPositionLocked());
    object.SetName("Name 1");
    QCOMPARE(object.GetName(), QStringLiteral("Name 1"));
    object.UpdateItem(); // without an item: nothing happens
    // After an item is attached, UpdateItem forwards exactly one RefreshItem call to it.
    CFakeItem item;
    object.SetCanvasItem(&item);
    object.UpdateItem();
    QCOMPARE(item.refreshes, 1);
}

// SetPosition keeps the coordinates in the object itself, apart from its Position property, and
// moves the canvas item only once one is attached.
void TestObjects::setPosition()
{
    auto button = Make("button");
    button->SetPosition(5, 6); // no canvas item yet: only stored
    QCOMPARE(button->GetX(), 5);
    QCOMPARE(button->GetY(), 6);
    // The Position property is not touched.
    QCOMPARE(static_cast<CObjectButton*>(button.get())->m_Position->m_X, 0);
    CFakeItem item;
    // The item is lent, not owned; it outlives the object here.
    button->SetCanvasItem(&item);
    QVERIFY(button->GetCanvasItem() == &item);
    button->SetPosition(7, 8);
    QCOMPARE(item.moves, QList<QPoint>{QPoint(7, 8)});
    QCOMPARE(button->GetX(), 7);
    button.reset(); // the object never deletes its item
    // Destroying the object added no further MoveItem call.
    QCOMPARE(item.moves.size(), 1);
}

// Every kind refreshes its item once per UpdateItem except compositing, which expects zero
// refreshes.
void TestObjects::updateItem_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("refreshes");
    for (const QString& kind : kKinds)
        QTest::newRow(qPrintable(kind)) << kind << (kind == "compositing" ? 0 : 1);
}

void TestObjects::updateItem()
{
    QFETCH(QString, kind);
    QFETCH(int, refreshes);
    auto object = Make(kind);
    object->UpdateItem(); // without an item: nothing happens
    CFakeItem item;
    object->SetCanvasItem(&item);
    object->UpdateItem();
    QCOMPARE(item.refreshes, refreshes);
}

// Per kind: type number, XML tag, whether it is drawn as a picture, visibility, z-order and the
// save order of its property keys. Screen and compositing are the only invisible kinds in these
// rows, and both have z 0.
void TestObjects::kinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("z");
    QTest::addColumn<QStringList>("saveOrder");
    QTest::newRow("screen") << "screen" << 1 << "ObjectScreen" << true << false << 0
                            << QStringList{"BkgPicture", "BkgColor", "Color", "Font"};
    QTest::newRow("button") << "button" << 2 << "ObjectButton" << true << true << 3
                            << QStringList{"Position", "Size", "Normal", "Over", "Click", "Order", "Link"};
    QTest::newRow("text") << "text" << 3 << "ObjectText" << false << true << 4
                          << QStringList{"Position", "Size", "Text", "Filename", "WordWrap", "Align"};
    QTest::newRow("link") << "link" << 4 << "ObjectLink" << false << true << 5
                          << QStringList{"Position", "Size", "Text", "Link", "Align", "MaxLines"};
    QTest::newRow("video") << "video" << 5 << "ObjectVideo" << true << true << 2
                           << QStringList{"Position", "Size", "Title", "Filename", "TimeStart", "TimeEnd",
                                          "PreviewStart", "PreviewEnd", "PreviewLoop", "Crypted",
                                          "SoloDecrypt", "ViewText", "ViewURL", "ViewEffect",
                                          "ViewFilename", "ViewPosition", "ViewSize"};
    QTest::newRow("image") << "image" << 6 << "ObjectImage" << true << true << 1
                           << QStringList{"Position", "Size", "Filename", "Description", "LinkText",
                                          "LinkAddress"};
    QTest::newRow("compositing") << "compositing" << 7 << "ObjectCompositing" << false << false << 0
                                 << QStringList{"TextColor", "FrameColor", "Layout"};
}

// The tag is taken from a fresh ToXML, so the writer's tag and the type number are checked
// together.
void TestObjects::kinds()
{
    QFETCH(QString, kind);
    QFETCH(int, type);
    QFETCH(QString, tag);
    QFETCH(bool, picture);
    QFETCH(bool, visible);
    QFETCH(int, z);
    QFETCH(QStringList, saveOrder);
    auto object = Make(kind);
    QCOMPARE(int(object->GetType()), type);
    QCOMPARE(object->IsDrawnAsPicture(), picture);
    QCOMPARE(object->IsVisible(), visible);
    QCOMPARE(object->GetZ(), z);
    QCOMPARE(object->GetName(), QStringLiteral("Obj"));
    QCOMPARE(object->GetAnchor(), 5);
    QCOMPARE(object->GetPropertyKeys(), saveOrder);
    QDomDocument doc;
    QCOMPARE(object->ToXML(&doc, "n", "1", false, "/p").tagName(), tag);
}

// Keys are the lookup names used by GetPropertyByKey; names are the display names a fresh object
// gives, which can differ, e.g. key "Normal" shows as "NormalImage" and the link's "Link" key as
// "Address". The video row checks only four of its keys, plus the keyless chapter below.
void TestObjects::freshNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("screen") << "screen" << QStringList{"BkgPicture", "BkgColor", "Color", "Font"}
                            << QStringList{"BkgImage", "BkgColor", "Color", "Font"};
    QTest::newRow("button") << "button"
                            << QStringList{"Position", "Size", "Normal", "Over", "Click", "Order", "Link"}
                            << QStringList{"Position", "Size", "NormalImage", "OverImage", "ClickImage",
                                           "TabOrder", "Link"};
    QTest::newRow("text") << "text" << QStringList{"Position", "Size", "Text", "Filename", "WordWrap", "Align"}
                          << QStringList{"Position", "Size", "Caption", "Filename", "WordWrap", "Align"};
    QTest::newRow("link") << "link" << QStringList{"Position", "Size", "Text", "Link", "Align", "MaxLines"}
                          << QStringList{"Position", "Size", "Caption", "Address", "Align", "MaxLines"};
    QTest::newRow("video") << "video"
                           << QStringList{"Title", "Filename", "ViewFilename", "ViewEffect"}
                           << QStringList{"Title", "FileName", "ViewFilename", "ViewEffect"};
    QTest::newRow("image") << "image"
                           << QStringList{"Position", "Size", "Filename", "Description", "LinkText",
                                          "LinkAddress"}
                           << QStringList{"Position", "Size", "FileName", "Description", "LinkText",
                                          "LinkAddress"};
    QTest::newRow("compositing") << "compositing" << QStringList{"TextColor", "FrameColor", "Layout"}
                                 << QStringList{"TextColor", "FrameColor", "Layout"};
}

// Walks keys and names pairwise by index, so both lists of a row must have equal length.
void TestObjects::freshNames()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, names);
    auto object = Make(kind);
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(object->GetPropertyByKey(keys[i])->GetName(), names[i]);
    if (kind == "video")
        QCOMPARE(static_cast<CObjectVideo*>(object.get())->m_Chapter->GetName(),
                 QStringLiteral("Chapter"));
}

// The translator is installed only while the three objects are built, yet the checks run after it
// is removed: names, entries and the default caption are translated once at construction and kept
// as stored text.
void TestObjects::translatedTexts()
{
    CMarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    CObjectText text("T", nullptr, QString());
    CObjectVideo video("V", nullptr, QString());
    CObjectScreen screen("S", nullptr, QString());
    QCoreApplication::removeTranslator(&translator);

    // Property names use the comment "property name", while select entries use a comment per list
    // ("Text Align", "Video ViewEffect"), so equal words in different lists can be translated
    // apart.
    QCOMPARE(text.m_Position->GetName(), QStringLiteral("[Position|property name]"));
    QCOMPARE(text.m_Text->GetName(), QStringLiteral("[Caption|property name]"));
    // The default caption is translated without a comment.
    QCOMPARE(text.m_Text->m_Caption, QStringLiteral("[Undefined|]"));
    QCOMPARE(text.m_Align->m_Entries,
             (QStringList{"[Left|Text Align]", "[Center|Text Align]", "[Right|Text Align]"}));
    QCOMPARE(video.m_ViewEffect->m_Entries.first(), QStringLiteral("[None|Video ViewEffect]"));
    QCOMPARE(video.m_ViewEffect->m_Entries.last(), QStringLiteral("[2dImage|Video ViewEffect]"));
    QCOMPARE(video.m_Chapter->GetName(), QStringLiteral("[Chapter|property name]"));
    QCOMPARE(screen.m_BkgPicture->GetName(), QStringLiteral("[BkgImage|property name]"));

    // The unset-file text is tr("Undefined", "undefined"): written empty.
    QCoreApplication::installTranslator(&translator);
    QCOMPARE(UndefinedFileText(), QStringLiteral("[Undefined|undefined]"));
    screen.m_BkgPicture->SetFilename(UndefinedFileText());
    QDomDocument doc;
    // Written while the translator is still installed, so the writer compares the filename against
    // the same translated text the setter was given.
    const QDomElement e = screen.ToXML(&doc, "S", "0", false, "/p");
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(e.firstChildElement().attribute("Filename"), QString());
}

// Fresh defaults of each kind. Font names differ by case: the screen font is "Arial" while text,
// link and video captions use "arial".
void TestObjects::newValues()
{
    CObjectScreen screen("S", nullptr, QString());
    QCOMPARE(Values(screen.m_BkgColor), QStringLiteral("255|255|255"));
    QCOMPARE(Values(screen.m_Color), QStringLiteral("0|0|0"));
    QCOMPARE(Values(screen.m_Font), QStringLiteral("Arial|12"));
    // An unset file is an empty name with filter 4; the image's file below matches.
    QCOMPARE(Values(screen.m_BkgPicture), QStringLiteral("|4"));

    CObjectText text("T", nullptr, QString());
    QCOMPARE(Values(text.m_Text), QStringLiteral("Undefined|arial|12|0|0|0"));
    QCOMPARE(text.m_Align->m_Entries, (QStringList{"Left", "Center", "Right"}));
    QCOMPARE(text.GetAlign(), 0);
    QCOMPARE(text.GetWordWrap(), false);
    int w = -1, h = -1;
    text.GetSize(w, h);
    QCOMPARE(w, 0);
    QCOMPARE(h, 0);

    CObjectLink link("L", nullptr, QString());
    QCOMPARE(Values(link.m_Link), QStringLiteral("Undefined|arial|12|0|0|0"));
    QCOMPARE(link.m_Align->m_Entries, (QStringList{"Left", "Center", "Right"}));
    QCOMPARE(link.GetMaxLines(), 0);

    CObjectVideo video("V", nullptr, QString());
    QCOMPARE(video.m_ViewEffect->m_Entries,
             (QStringList{"None", "3dText", "3dScene", "3dImage", "2dImage"}));
    QCOMPARE(video.m_ViewEffect->m_Selected, 0);
    // A fresh video chapter has index -1.
    QCOMPARE(video.m_Chapter->m_ChapterIndex, -1);
    QCOMPARE(video.IsPreviewFrame(), true);
    QCOMPARE(video.GetMode(), 0);
    QCOMPARE(video.GetRole(), 0);
    QCOMPARE(Values(video.m_TimeStart), QStringLiteral("0"));
    QCOMPARE(Values(video.m_Title), QStringLiteral("Undefined|arial|12|0|0|0"));

    CObjectCompositing compositing("C", nullptr, QString());
    QCOMPARE(Values(compositing.m_Layout), QStringLiteral("2|2"));
    QCOMPARE(Values(compositing.m_TextColor), QStringLiteral("0|0|0"));
    QCOMPARE(Values(compositing.m_FrameColor), QStringLiteral("0|0|0"));

    // The default constructor leaves the name empty and the image not simple.
    CObjectImage image;
    QVERIFY(image.GetName().isEmpty());
    QCOMPARE(image.IsSimple(), false);
    QCOMPARE(Values(image.m_Filename), QStringLiteral("|4"));

    CObjectButton button("B", nullptr, QString());
    QCOMPARE(button.IsLink(), false);
    QCOMPARE(button.GetOrder(), 0);
}

// "key=r|s|f" per property with read-only, shown and (file) filter.
void TestObjects::fixedSettings_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("settings");
    QTest::newRow("screen") << "screen"
                            << QStringList{"BkgPicture=0|1|4", "BkgColor=0|1", "Color=0|1", "Font=0|1"};
    QTest::newRow("button") << "button"
                            << QStringList{"Position=0|1", "Size=1|1", "Normal=0|1|4", "Over=0|1|4",
                                           "Click=0|1|4", "Order=0|1", "Link=1|0"};
    QTest::newRow("text") << "text"
                          << QStringList{"Position=0|1", "Size=1|1", "Text=0|1", "Filename=1|0|3",
                                         "WordWrap=0|1", "Align=0|1"};
    QTest::newRow("link") << "link"
                          << QStringList{"Position=0|1", "Size=1|1", "Text=0|1", "Link=0|1", "Align=0|1",
                                         "MaxLines=1|1"};
    QTest::newRow("video") << "video"
                           << QStringList{"Position=0|1", "Size=1|1", "Title=0|1", "Filename=0|1|5",
                                          "TimeStart=0|1", "TimeEnd=0|1", "PreviewStart=0|1",
                                          "PreviewEnd=0|1", "PreviewLoop=0|1", "Crypted=0|1",
                                          "SoloDecrypt=0|1", "ViewText=0|1", "ViewURL=0|1",
                                          "ViewEffect=0|1", "ViewFilename=0|1|0", "ViewPosition=0|1",
                                          "ViewSize=1|1"};
    QTest::newRow("image") << "image"
                           << QStringList{"Position=0|1", "Size=1|1", "Filename=0|1|4", "Description=0|1",
                                          "LinkText=0|1", "LinkAddress=0|1"};
    QTest::newRow("compositing") << "compositing"
                                 << QStringList{"TextColor=0|1", "FrameColor=0|1", "Layout=0|1"};
}

// One line per save key as "key=readOnly|shown", plus "|filter" for file properties; e.g. the
// text's file gives "Filename=1|0|3", read-only and hidden.
static QStringList Settings(const CObject* object)
{
    QStringList settings;
    for (const QString& key : object->GetPropertyKeys()) {
        const CObjectProperty* p = object->GetPropertyByKey(key);
        QString line = QString("%1=%2|%3").arg(key).arg(int(p->m_ReadOnly)).arg(int(p->m_Shown));
        if (p->m_Type == PROPERTY_FILE)
            line += QString("|%1").arg(int(static_cast<const CObjectPropertyFile*>(p)->m_Filter));
        settings.append(line);
    }
    return settings;
}

// Reading from XML must give the same flags as a fresh object, so these settings belong to the
// kind and are not taken from the file.
void TestObjects::fixedSettings()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, settings);
    auto fresh = Make(kind);
    QCOMPARE(Settings(fresh.get()), settings);
    // The same after reading from an element.
    QDomDocument doc;
    const QDomElement element = fresh->ToXML(&doc, "n", "0", false, "/p");
    auto read = Make(kind, &element, "/p");
    QCOMPARE(Settings(read.get()), settings);
}

// The element asks for filter 5 on the button's Normal image; the kind's filter 4 wins, while the
// filename is still read.
void TestObjects::fixedSettingsOverrideRead()
{
    QDomDocument doc;
    const QDomElement element = ParseText(
        "<ObjectButton Name=\"B\" ID=\"1\">"
        "<ObjectPropertyFile Name=\"Normal\" Filename=\"a.png\" Filter=\"5\"/>"
        "</ObjectButton>", doc);
    CObjectButton button("B", &element, "/p");
    QCOMPARE(int(button.m_Normal->m_Filter), 4);
    // A relative filename in the file is resolved against the directory passed in: "a.png" under
    // "/p" becomes "/p/a.png".
    QCOMPARE(button.m_Normal->m_Filename, QStringLiteral("/p/a.png"));
    // A property read from the file takes its key as its name; Over, absent from the file, keeps
    // the fresh display name.
    QCOMPARE(button.m_Normal->GetName(), QStringLiteral("Normal"));
    QCOMPARE(button.m_Over->GetName(), QStringLiteral("OverImage"));
}

// Sheet order can differ from save order: text leaves Filename off the sheet, video inserts its
// chapter after Size and shows ViewFilename before ViewEffect, and image lists Description before
// Filename.
void TestObjects::sheetOrder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("screen") << "screen" << QStringList{"BkgPicture", "BkgColor", "Color", "Font"};
    QTest::newRow("button") << "button"
                            << QStringList{"Position", "Size", "Normal", "Over", "Click", "Order", "Link"};
    QTest::newRow("text") << "text" << QStringList{"Position", "Size", "Text", "WordWrap", "Align"};
    QTest::newRow("link") << "link"
                          << QStringList{"Position", "Size", "Text", "Link", "Align", "MaxLines"};
    QTest::newRow("video") << "video"
                           << QStringList{"Position", "Size", "(chapter)", "Title", "Filename",
                                          "TimeStart", "TimeEnd", "PreviewStart", "PreviewEnd",
                                          "PreviewLoop", "Crypted", "SoloDecrypt", "ViewText", "ViewURL",
                                          "ViewFilename", "ViewEffect", "ViewPosition", "ViewSize"};
    QTest::newRow("image") << "image"
                           << QStringList{"Position", "Size", "Description", "Filename", "LinkText",
                                          "LinkAddress"};
    QTest::newRow("compositing") << "compositing" << QStringList{"TextColor", "FrameColor", "Layout"};
}

// Walk must end with the cursor at 0, which is why a second walk repeats the first.
void TestObjects::sheetOrder()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, order);
    auto object = Make(kind);
    QCOMPARE(Walk(object.get()), order);
    QCOMPARE(object->GetPropertyCursor(), 0);
    // A second full walk gives the same.
    QCOMPARE(Walk(object.get()), order);
}

// Two manual steps leave the cursor at 2, past BkgPicture and BkgColor.
void TestObjects::walkStopsEarly()
{
    CObjectScreen screen("S", nullptr, QString());
    CObjectProperty* p = nullptr;
    QVERIFY(screen.GetNextProperty(&p));
    QVERIFY(p == screen.m_BkgPicture);
    QVERIFY(screen.GetNextProperty(&p));
    QCOMPARE(screen.GetPropertyCursor(), 2);
    // The next walk continues where the last stopped.
    QCOMPARE(Walk(&screen), (QStringList{"Color", "Font"}));
    // The partial walk above reset the cursor at its end, so this walk sees all four properties
    // again.
    QCOMPARE(Walk(&screen).size(), 4);
}

// Mode 1 shows position, size and the View* group; mode 2 adds Filename; modes 3 and -1 show an
// empty sheet. Mode 0, a fresh video's, gives the full list from sheetOrder.
void TestObjects::videoModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("1") << 1
                       << QStringList{"Position", "Size", "ViewText", "ViewURL", "ViewFilename",
                                      "ViewEffect", "ViewPosition", "ViewSize"};
    QTest::newRow("2") << 2
                       << QStringList{"Position", "Size", "Filename", "ViewText", "ViewURL",
                                      "ViewFilename", "ViewEffect", "ViewPosition", "ViewSize"};
    QTest::newRow("3") << 3 << QStringList{};
    QTest::newRow("-1") << -1 << QStringList{};
}

// GetSheetProperties must agree in count with the cursor walk for the same mode.
void TestObjects::videoModes()
{
    QFETCH(int, mode);
    QFETCH(QStringList, order);
    CObjectVideo video("V", nullptr, QString());
    video.SetMode(mode);
    QCOMPARE(Walk(&video), order);
    QCOMPARE(video.GetSheetProperties().size(), order.size());
}

// A simple image shows only its Position on the sheet.
void TestObjects::imageSimple()
{
    CObjectImage image("I", nullptr, QString());
    image.SetSimple();
    QVERIFY(image.IsSimple());
    QCOMPARE(Walk(&image), QStringList{"Position"});
    // Saving still writes everything.
    QDomDocument doc;
    // All six save keys still become child elements.
    QCOMPARE(image.ToXML(&doc, "I", "0", false, "/p").childNodes().count(), 6);
}

void TestObjects::toXml_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString& kind : kKinds)
        QTest::newRow(qPrintable(kind)) << kind;
}

// ToXML returns an element created by doc but not attached to it, so the caller must append it;
// importing it into a new document and reparsing proves the output is well-formed text. The object
// element carries only Name and ID, with one child per save key in save order, each child's Name
// being that key, and no text or comment nodes between them.
void TestObjects::toXml()
{
    QFETCH(QString, kind);
    auto object = Make(kind);
    QDomDocument doc;
    const QDomElement written = object->ToXML(&doc, "My Name", "ID7", false, "/p");
    QVERIFY(written.parentNode().isNull());
    QDomDocument out;
    out.appendChild(out.importNode(written, true));
    QDomDocument in;
    const QDomElement element = ParseText(out.toString(), in);
    QCOMPARE(element.attribute("Name"), QStringLiteral("My Name"));
    QCOMPARE(element.attribute("ID"), QStringLiteral("ID7"));
    QCOMPARE(element.attributes().count(), 2);
    QStringList keys;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        keys.append(child.attribute("Name"));
    QCOMPARE(keys, object->GetPropertyKeys());
    QCOMPARE(element.childNodes().count(), keys.size());
    if (kind == "video") {
        // The video writes 17 properties and never its chapter.
        QCOMPARE(keys.size(), 17);
        QVERIFY(element.elementsByTagName("ObjectPropertyChapter").isEmpty());
    }
}

// With the script flag set, object Name and ID stay plain, while property attributes get a type
// suffix and quoted text: "$" for strings, as in Caption$ = "\"Hi\"", and "%" for numbers, as in
// Filter%. Children are fetched by save-order index: 2 is Text, 3 Filename, 5 Align.
void TestObjects::toXmlScript()
{
    CObjectText text("T", nullptr, QString());
    text.m_Text->m_Caption = "Hi";
    text.m_Filename->SetFilename("/p/t.txt");
    QDomDocument doc;
    const QDomElement element = text.ToXML(&doc, "Text 1", "3", true, "/p");
    QCOMPARE(element.tagName(), QStringLiteral("ObjectText"));
    QCOMPARE(element.attribute("Name"), QStringLiteral("Text 1"));
    QCOMPARE(element.attribute("ID"), QStringLiteral("3"));
    QVERIFY(!element.hasAttribute("Name$") && !element.hasAttribute("ID$"));
    const QDomElement caption = element.childNodes().at(2).toElement();
    QCOMPARE(caption.attribute("Name"), QStringLiteral("Text"));
    QCOMPARE(caption.attribute("Caption$"), QStringLiteral("\"Hi\""));
    const QDomElement file = element.childNodes().at(3).toElement();
    QCOMPARE(file.attribute("Filename$"), QStringLiteral("\"/p/t.txt\""));
    QCOMPARE(file.attribute("Filter%"), QStringLiteral("3"));
    const QDomElement align = element.childNodes().at(5).toElement();
    QCOMPARE(align.attribute("Entries$"), QStringLiteral("\"Left\""));
    // In this form the select element carries only its Name and Entries$.
    QCOMPARE(align.attributes().count(), 2);
}

// Each kind is saved and reloaded under a Unix-style path and under a drive-letter path, so
// relative-path handling is exercised both ways.
void TestObjects::roundTrip_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("dir");
    for (const QString& kind : kKinds) {
        QTest::newRow(qPrintable(kind + " linux")) << kind << "/home/u/proj";
        QTest::newRow(qPrintable(kind + " drive")) << kind << "C:/Users/u/proj";
    }
}

// Every property is mutated with its own seed, then written inside a "Page" root, reparsed from
// text and read back into a new object of the same kind. Each value and type must survive.
void TestObjects::roundTrip()
{
    QFETCH(QString, kind);
    QFETCH(QString, dir);
    auto before = Make(kind);
    int seed = 1;
    // Seeds run 1, 2, 3 in save order, so consecutive file properties alternate between a path
    // inside dir and one outside it.
    for (const QString& key : before->GetPropertyKeys())
        Mutate(before->GetPropertyByKey(key), seed++, dir);

    QDomDocument doc;
    QDomElement root = doc.createElement("Page");
    doc.appendChild(root);
    root.appendChild(before->ToXML(&doc, "Obj", "0", false, dir));
    // An unknown key is ignored when reading.
    QDomElement foreign = doc.createElement("ObjectPropertyInteger");
    foreign.setAttribute("Name", "NoSuchKey");
    foreign.setAttribute("Value", "9");
    // Appended after all known properties, so it is the last child the reader meets.
    root.firstChildElement().appendChild(foreign);

    QDomDocument reread;
    // The Page root's first child element is the saved object element.
    const QDomElement element = ParseText(doc.toString(), reread).firstChildElement();
    auto after = Make(kind, &element, dir);
    QCOMPARE(after->GetPropertyKeys(), before->GetPropertyKeys());
    for (const QString& key : before->GetPropertyKeys()) {
        const CObjectProperty* b = before->GetPropertyByKey(key);
        const CObjectProperty* a = after->GetPropertyByKey(key);
        QCOMPARE(a->m_Type, b->m_Type);
        QCOMPARE(Values(a), Values(b));
        QCOMPARE(a->GetName(), key); // read properties carry their keys
    }
    // Reading does not create a property for the unknown key.
    QVERIFY(after->GetPropertyByKey("NoSuchKey") == nullptr);
}

void TestObjects::readForeignKeys_data()
{
    toXml_data();
}

// Children that miss every key, whether by case ("position"), an unknown name ("Other") or no Name
// at all, must leave values, names and settings exactly as in a fresh object, for every kind. The
// object tag "ObjectX" matches no kind.
void TestObjects::readForeignKeys()
{
    QFETCH(QString, kind);
    QDomDocument doc;
    const QDomElement element = ParseText(
        "<ObjectX Name=\"n\" ID=\"1\">"
        "<ObjectPropertyPosition2D Name=\"position\" X=\"5\" Y=\"5\"/>"
        "<ObjectPropertyColor Name=\"Other\" Red=\"1\"/>"
        "<ObjectPropertyColor Red=\"1\"/>"
        "</ObjectX>", doc);
    auto read = Make(kind, &element, "/p");
    auto fresh = Make(kind);
    for (const QString& key : fresh->GetPropertyKeys()) {
        QCOMPARE(Values(read->GetPropertyByKey(key)), Values(fresh->GetPropertyByKey(key)));
        QCOMPARE(read->GetPropertyByKey(key)->GetName(), fresh->GetPropertyByKey(key)->GetName());
    }
    QCOMPARE(Settings(read.get()), Settings(fresh.get()));
}

// A comment node stands before the first property element.
void TestObjects::readCommentFirst()
{
    QDomDocument doc;
    const QDomElement element = ParseText(
        "<ObjectButton Name=\"n\" ID=\"1\"><!-- note -->"
        "<ObjectPropertyPosition2D Name=\"Position\" X=\"5\" Y=\"6\"/>"
        "</ObjectButton>", doc);
    CObjectButton button("B", &element, "/p");
    // A remark ahead of the properties does not cost them their values.
    QCOMPARE(Values(button.m_Position), QStringLiteral("5|6"));
    QCOMPARE(button.m_Position->GetName(), QStringLiteral("Position"));
}

// Two elements share the Position key; the later one's values are the ones kept.
void TestObjects::readDuplicateKey()
{
    QDomDocument doc;
    const QDomElement element = ParseText(
        "<ObjectButton Name=\"n\" ID=\"1\">"
        "<ObjectPropertyPosition2D Name=\"Position\" X=\"1\" Y=\"2\"/>"
        "<ObjectPropertyPosition2D Name=\"Position\" X=\"3\" Y=\"4\"/>"
        "</ObjectButton>", doc);
    CObjectButton button("B", &element, "/p");
    QCOMPARE(Values(button.m_Position), QStringLiteral("3|4"));
}

// A text node sits between the two property elements; the property after it must still be read,
// with its key as name.
void TestObjects::readStepsOverNonElements()
{
    QDomDocument doc;
    const QDomElement element = ParseText(
        "<ObjectButton Name=\"n\" ID=\"1\">"
        "<ObjectPropertyPosition2D Name=\"Position\" X=\"1\" Y=\"2\"/>"
        "text<ObjectPropertyInteger Name=\"Order\" Value=\"4\"/>"
        "</ObjectButton>", doc);
    CObjectButton button("B", &element, "/p");
    QCOMPARE(Values(button.m_Position), QStringLiteral("1|2"));
    QCOMPARE(button.GetOrder(), 4);
    QCOMPARE(button.m_Order->GetName(), QStringLiteral("Order"));
}

// Chapter elements in the file, with or without a name, leave the chapter index at -1.
void TestObjects::readVideoChapterIgnored()
{
    QDomDocument doc;
    const QDomElement element = ParseText(
        "<ObjectVideo Name=\"n\" ID=\"1\">"
        "<ObjectPropertyChapter Name=\"Chapter\" Index=\"4\"/>"
        "<ObjectPropertyChapter Name=\"\" Index=\"5\"/>"
        "</ObjectVideo>", doc);
    CObjectVideo video("V", &element, "/p");
    QCOMPARE(video.m_Chapter->m_ChapterIndex, -1);
    // Written and read back: no chapter element, index -1.
    video.m_Chapter->SetChapter("X", 3);
    QDomDocument doc2;
    const QDomElement written = video.ToXML(&doc2, "V", "0", false, "/p");
    QVERIFY(written.elementsByTagName("ObjectPropertyChapter").isEmpty());
    CObjectVideo back("V", &written, "/p");
    QCOMPARE(back.m_Chapter->m_ChapterIndex, -1);
}

// Entries stored in the file replace the kind's own list, so a file written with other entry texts
// keeps them, and index 2 selects "Rechts".
void TestObjects::readStoredEntries()
{
    QDomDocument doc;
    const QDomElement element = ParseText(
        "<ObjectText Name=\"n\" ID=\"1\">"
        "<ObjectPropertySelect Name=\"Align\" Entries=\"Links,Mitte,Rechts\" Selected=\"2\"/>"
        "</ObjectText>", doc);
    CObjectText text("T", &element, "/p");
    QCOMPARE(text.m_Align->m_Entries, (QStringList{"Links", "Mitte", "Rechts"}));
    QCOMPARE(text.GetAlign(), 2);
}

// How a select reads entries and an index it cannot use as they stand. Empty or missing entries
// fall back to the kind's list; an index outside the list (2 of two, or -1) becomes 0; empty
// pieces between commas are dropped, so ",a,,b," gives {"a","b"} and index 1 stays valid.
void TestObjects::readUnusableChoice_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selected");
    // The kind's entries; the index is one of them.
    QTest::newRow("no entries") << "Entries=\"\" Selected=\"1\""
                                << QStringList{"Left", "Center", "Right"} << 1;
    QTest::newRow("no attributes") << "" << QStringList{"Left", "Center", "Right"} << 0;
    QTest::newRow("index past the end") << "Entries=\"a,b\" Selected=\"2\""
                                        << QStringList{"a", "b"} << 0;
    QTest::newRow("negative index") << "Entries=\"a,b\" Selected=\"-1\""
                                    << QStringList{"a", "b"} << 0;
    QTest::newRow("empty entries between commas") << "Entries=\",a,,b,\" Selected=\"1\""
                                                  << QStringList{"a", "b"} << 1;
}

// The same select attributes are read by three kinds: the text's and link's Align and the video's
// ViewEffect. Each parse uses its own document.
void TestObjects::readUnusableChoice()
{
    QFETCH(QString, attributes);
    QFETCH(QStringList, entries);
    QFETCH(int, selected);
    QDomDocument doc;
    QDomDocument linkDoc;
    QDomDocument videoDoc;
    const QString property = "<ObjectPropertySelect Name=\"%1\" " + attributes + "/>";
    const QDomElement text = ParseText(
        "<ObjectText Name=\"n\">" + property.arg("Align") + "</ObjectText>", doc);
    CObjectText object("T", &text, "/p");
    QCOMPARE(object.m_Align->m_Entries, entries);
    QCOMPARE(object.m_Align->m_Selected, selected);

    const QDomElement link = ParseText(
        "<ObjectLink Name=\"n\">" + property.arg("Align") + "</ObjectLink>", linkDoc);
    CObjectLink linkObject("L", &link, "/p");
    QCOMPARE(linkObject.m_Align->m_Entries, entries);
    QCOMPARE(linkObject.m_Align->m_Selected, selected);

    const QDomElement video = ParseText(
        "<ObjectVideo Name=\"n\">" + property.arg("ViewEffect") + "</ObjectVideo>", videoDoc);
    CObjectVideo videoObject("V", &video, "/p");
    // Where the row expects the three align entries, the video falls back to its own five
    // ViewEffect entries instead, hence 3 maps to 5.
    QCOMPARE(videoObject.m_ViewEffect->m_Entries.size(),
             entries.size() == 3 ? 5 : entries.size());
    QCOMPARE(videoObject.m_ViewEffect->m_Selected, selected);
    // A non-empty selected entry shows the final index lies inside the final list.
    QVERIFY(!videoObject.m_ViewEffect->GetSelectedEntry().isEmpty());
}

// The screen font element is saved under the key "Font" and reloads with family and size intact.
void TestObjects::fontFamilyRoundTrip()
{
    // The screen's font family survives a save and reload.
    CObjectScreen screen("S", nullptr, QString());
    screen.m_Font->SetFont(SFontInfo("Times New Roman", 18));
    QDomDocument doc;
    doc.appendChild(screen.ToXML(&doc, "S", "0", false, "/p"));
    QDomDocument reread;
    const QDomElement element = ParseText(doc.toString(), reread);
    QCOMPARE(element.firstChildElement("ObjectPropertyFont").attribute("Name"), QStringLiteral("Font"));
    CObjectScreen back("S", &element, "/p");
    QCOMPARE(back.m_Font->m_FontName, QStringLiteral("Times New Roman"));
    QCOMPARE(back.m_Font->m_FontSize, 18);

    // An older file (no extra attribute) still reads as before.
    QDomDocument old;
    // Without a family attribute, the family read equals the element's Name value, "Font", and the
    // size comes from Size.
    const QDomElement oldElement = ParseText(
        "<ObjectScreen Name=\"S\" ID=\"0\"><ObjectPropertyFont Name=\"Font\" Size=\"14\"/></ObjectScreen>",
        old);
    CObjectScreen oldScreen("S", &oldElement, "/p");
    QCOMPARE(oldScreen.m_Font->m_FontName, QStringLiteral("Font"));
    QCOMPARE(oldScreen.m_Font->m_FontSize, 14);
}

// Read-only flags after each operation, as "key=0/1" in save order (the
// video's chapter property as "(chapter)"), and the object's flags.
static QStringList ReadOnly(const CObject* object)
{
    // Flags run in save order; the video's keyless chapter is appended after them, then the
    // object's own two lock flags.
    QStringList flags;
    for (const QString& key : object->GetPropertyKeys())
        flags.append(QString("%1=%2").arg(key).arg(int(object->GetPropertyByKey(key)->m_ReadOnly)));
    if (auto* video = dynamic_cast<const CObjectVideo*>(object))
        flags.append(QString("(chapter)=%1").arg(int(video->m_Chapter->m_ReadOnly)));
    flags.append(QString("locked=%1").arg(int(object->IsLocked())));
    flags.append(QString("positionLocked=%1").arg(int(object->IsPositionLocked())));
    return flags;
}

// Splits a space-separated row into a list, dropping empty pieces, so long rows can be written as
// one string.
static QStringList Flags(const QString& list)
{
    return list.split(' ', Qt::SkipEmptyParts);
}

// Expected read-only flags after each lock operation. Size stays read-only in every kind that has
// it, button Order is never locked, image Filename never changes, and locking compositing marks
// its properties but not the object. A position lock alone makes Position and Size read-only for
// text, link, video and image, but leaves a button's Position editable.
void TestObjects::locks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("argument");
    QTest::addColumn<QStringList>("expected");
    auto row = [](const char* name, const char* kind, const char* op, bool arg, const char* flags) {
        QTest::newRow(name) << QString(kind) << QString(op) << arg << Flags(flags);
    };
    row("screen lock", "screen", "lock", true,
        "BkgPicture=1 BkgColor=1 Color=1 Font=1 locked=1 positionLocked=0");
    row("screen position lock", "screen", "position", true,
        "BkgPicture=0 BkgColor=0 Color=0 Font=0 locked=0 positionLocked=1");
    row("button lock", "button", "lock", true,
        "Position=1 Size=1 Normal=1 Over=1 Click=1 Order=0 Link=1 locked=1 positionLocked=0");
    row("button unlock", "button", "lock", false,
        "Position=0 Size=1 Normal=0 Over=0 Click=0 Order=0 Link=1 locked=0 positionLocked=0");
    row("button position lock", "button", "position", true,
        "Position=0 Size=1 Normal=0 Over=0 Click=0 Order=0 Link=1 locked=0 positionLocked=1");
    row("text lock", "text", "lock", true,
        "Position=1 Size=1 Text=1 Filename=1 WordWrap=1 Align=1 locked=1 positionLocked=0");
    row("text unlock", "text", "lock", false,
        "Position=0 Size=1 Text=0 Filename=1 WordWrap=0 Align=0 locked=0 positionLocked=0");
    row("text position lock", "text", "position", true,
        "Position=1 Size=1 Text=0 Filename=1 WordWrap=1 Align=0 locked=0 positionLocked=1");
    row("link lock", "link", "lock", true,
        "Position=1 Size=1 Text=1 Link=1 Align=1 MaxLines=1 locked=1 positionLocked=0");
    row("link position lock", "link", "position", true,
        "Position=1 Size=1 Text=0 Link=0 Align=0 MaxLines=1 locked=0 positionLocked=1");
    row("video lock", "video", "lock", true,
        "Position=1 Size=1 Title=1 Filename=1 TimeStart=1 TimeEnd=1 PreviewStart=1 PreviewEnd=1 "
        "PreviewLoop=1 Crypted=1 SoloDecrypt=1 ViewText=1 ViewURL=1 ViewEffect=1 ViewFilename=1 "
        "ViewPosition=1 ViewSize=1 (chapter)=1 locked=1 positionLocked=0");
    row("video unlock", "video", "lock", false,
        "Position=0 Size=1 Title=0 Filename=0 TimeStart=0 TimeEnd=0 PreviewStart=0 PreviewEnd=0 "
        "PreviewLoop=0 Crypted=0 SoloDecrypt=0 ViewText=0 ViewURL=0 ViewEffect=0 ViewFilename=0 "
        "ViewPosition=0 ViewSize=0 (chapter)=0 locked=0 positionLocked=0");
    row("video position lock", "video", "position", true,
        "Position=1 Size=1 Title=0 Filename=0 TimeStart=0 TimeEnd=0 PreviewStart=0 PreviewEnd=0 "
        "PreviewLoop=0 Crypted=0 SoloDecrypt=0 ViewText=0 ViewURL=0 ViewEffect=0 ViewFilename=0 "
        "ViewPosition=0 ViewSize=1 (chapter)=0 locked=0 positionLocked=1");
    row("image lock", "image", "lock", true,
        "Position=1 Size=1 Filename=0 Description=1 LinkText=1 LinkAddress=1 locked=1 positionLocked=0");
    row("image position lock", "image", "position", true,
        "Position=1 Size=1 Filename=0 Description=0 LinkText=0 LinkAddress=0 locked=0 positionLocked=1");
    // Clearing a position lock on an image frees Position and Size, even Size's read-only flag
    // that other operations keep.
    row("image clear", "image", "clear", false,
        "Position=0 Size=0 Filename=0 Description=0 LinkText=0 LinkAddress=0 locked=0 positionLocked=0");
    row("image lock then clear", "image", "lock+clear", true,
        "Position=0 Size=0 Filename=0 Description=1 LinkText=1 LinkAddress=1 locked=1 positionLocked=0");
    // On text, clearing the position lock after a full lock keeps every flag set, while the image
    // rows above show Position and Size freed and the rest still locked.
    row("text lock then clear", "text", "lock+clear", true,
        "Position=1 Size=1 Text=1 Filename=1 WordWrap=1 Align=1 locked=1 positionLocked=0");
    row("compositing lock", "compositing", "lock", true,
        "TextColor=1 FrameColor=1 Layout=1 locked=0 positionLocked=0");
    row("compositing position lock", "compositing", "position", true,
        "TextColor=0 FrameColor=0 Layout=0 locked=0 positionLocked=1");
}

// "clear" and "lock+clear" first set a position lock, so ClearPositionLock always has one to lift.
void TestObjects::locks()
{
    QFETCH(QString, kind);
    QFETCH(QString, operation);
    QFETCH(bool, argument);
    QFETCH(QStringList, expected);
    auto object = Make(kind);
    if (operation == "lock") {
        object->SetLocked(argument);
    } else if (operation == "position") {
        object->SetPositionLocked(argument);
    } else if (operation == "clear") {
        object->SetPositionLocked(true);
        object->ClearPositionLock();
    } else if (operation == "lock+clear") {
        object->SetLocked(argument);
        object->SetPositionLocked(true);
        object->ClearPositionLock();
    }
    QCOMPARE(ReadOnly(object.get()), expected);
}

// Unlocking after a lock leaves Size and Link read-only, as for a fresh button, and Order is never
// made read-only.
void TestObjects::lockButtonTwice()
{
    CObjectButton button("B", nullptr, QString());
    button.SetLocked(true);
    button.SetLocked(false);
    QVERIFY(button.m_Size->m_ReadOnly);
    QVERIFY(button.m_Link->m_ReadOnly);
    QVERIFY(!button.m_Order->m_ReadOnly);
}

// SetLocked leaves the image filename's read-only flag as it found it, in both directions.
void TestObjects::lockedImageFile()
{
    CObjectImage image("I", nullptr, QString());
    image.SetLocked(true);
    QVERIFY(!image.m_Filename->m_ReadOnly);
    image.m_Filename->m_ReadOnly = true; // left unchanged either way
    image.SetLocked(false);
    QVERIFY(image.m_Filename->m_ReadOnly);
}

// The file property InvalidateImage should mark as changed for each kind; an empty name matches no
// key, so kinds without a picture file expect no change at all.
void TestObjects::invalidateImage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("changed");
    QTest::newRow("screen") << "screen" << "BkgPicture";
    QTest::newRow("button") << "button" << "Normal";
    QTest::newRow("video") << "video" << "Filename";
    QTest::newRow("image") << "image" << "Filename";
    QTest::newRow("text") << "text" << "";
    QTest::newRow("link") << "link" << "";
    QTest::newRow("compositing") << "compositing" << "";
}

// Every save key is checked, so only the named property may be marked changed.
void TestObjects::invalidateImage()
{
    QFETCH(QString, kind);
    QFETCH(QString, changed);
    auto object = Make(kind);
    object->InvalidateImage();
    for (const QString& key : object->GetPropertyKeys())
        QCOMPARE(object->GetPropertyByKey(key)->m_Changed, key == changed);
}

// Each getter reads straight from its property, so values set directly on the properties come back
// unchanged.
void TestObjects::accessors()
{
    CObjectText text("T", nullptr, QString());
    text.m_Text->SetTextInfo(STextInfo("Hi", SFontInfo("Verdana", 9), 1, 2, 3));
    text.m_Size->m_Width = 40;
    text.m_Size->m_Height = 12;
    text.m_WordWrap->m_Value = true;
    text.m_Align->m_Selected = 1;
    const STextInfo info = text.GetTextInfo();
    QCOMPARE(info.m_Caption, QStringLiteral("Hi"));
    QCOMPARE(info.m_Font.m_Name, QStringLiteral("Verdana"));
    QCOMPARE(info.m_Font.m_Size, 9);
    QCOMPARE(info.m_Red, 1);
    QCOMPARE(info.m_Green, 2);
    QCOMPARE(info.m_Blue, 3);
    int w = 0, h = 0;
    text.GetSize(w, h);
    QCOMPARE(w, 40);
    QCOMPARE(h, 12);
    QVERIFY(text.GetWordWrap());
    QCOMPARE(text.GetAlign(), 1);

    CObjectLink link("L", nullptr, QString());
    link.m_Text->m_Caption = "Go";
    link.m_MaxLines->m_Value = 3;
    link.m_Align->m_Selected = 2;
    QCOMPARE(link.GetTextInfo().m_Caption, QStringLiteral("Go"));
    QCOMPARE(link.GetMaxLines(), 3);
    QCOMPARE(link.GetAlign(), 2);

    CObjectButton button("B", nullptr, QString());
    button.m_Link->m_Value = true;
    button.m_Order->m_Value = 4;
    QVERIFY(button.IsLink());
    QCOMPARE(button.GetOrder(), 4);

    CObjectVideo video("V", nullptr, QString());
    video.SetPreviewFrame(false);
    video.SetRole(3);
    QVERIFY(!video.IsPreviewFrame());
    QCOMPARE(video.GetRole(), 3);

    CObjectScreen screen("S", nullptr, QString());
    // A screen has no text property, and its text info has an empty caption.
    const STextInfo none = screen.GetTextInfo();
    QVERIFY(none.m_Caption.isEmpty());
}

// Running Init again replaces the name and every property: Position takes the file's 9|8 and the
// key count stays at six.
void TestObjects::initAgain()
{
    // Init may run again on a live object: the old properties are replaced.
    CObjectText text("T", nullptr, QString());
    QDomDocument doc;
    const QDomElement element = ParseText(
        "<ObjectText Name=\"n\" ID=\"1\">"
        "<ObjectPropertyPosition2D Name=\"Position\" X=\"9\" Y=\"8\"/></ObjectText>", doc);
    text.Init("Again", &element, "/p");
    QCOMPARE(text.GetName(), QStringLiteral("Again"));
    QCOMPARE(Values(text.m_Position), QStringLiteral("9|8"));
    QCOMPARE(text.GetPropertyKeys().size(), 6);
}

// Runs the tests under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(TestObjects)
#include "tst_objects.moc"
