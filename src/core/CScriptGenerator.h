#pragma once

#include "document/SProjectOptions.h"
#include "pages/TPageType.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

// Builds the generator's script from a project: the options record and every
// page written in script form are flattened into assignments with flat
// upper-case names, interleaved with the calls that tell the generator which
// kind of page it has just been given, then rewritten (unset values emptied,
// the menu buttons, chapter videos, links texts and gallery images turned into
// indexed arrays, long words of the names shortened).
//
// Nothing survives a call: each run numbers its arrays from 1. Within one
// element the assignments come in the order of the attribute names, so the
// same project always gives the same script.
class CScriptGenerator
{
public:
    // One open page window: its name, its kind and its element in script form.
    struct SPage
    {
        QString m_Name;
        TPageType m_Type = PAGE_NONE;
        QDomElement m_Element; // any document; copied into the scratch tree
    };

    // The script lines of a project, in order: the options' assignments,
    // "generate_options()", then each page's assignments followed by its
    // call(s). Pages are taken in window order except video pages and those
    // named in tabOrder (exact names), which follow in tab order; a video page
    // is taken only when the tab order names it.
    //
    // Usage (the controller):
    //   QDomDocument doc;
    //   QList<CScriptGenerator::SPage> pages;
    //   for (CPage* page : pageWindows)   // in the order they were opened
    //       pages.append({page->GetName(), kindOf(page),
    //                     page->ToXML(&doc, page->GetName(), true, QString())});
    //   QStringList tabOrder;
    //   emit GetTabOrders(&tabOrder);      // direct connection to the menu page
    //   lines = CScriptGenerator::GenerateScriptLines(options, projectPath, pages, tabOrder);
    static QStringList GenerateScriptLines(const SProjectOptions& options,
                                           const QString& projectPath,
                                           const QList<SPage>& pages,
                                           const QStringList& tabOrder);

    // Appends the lines of element and of everything below it to out, without
    // the rewriting. An element whose first child is an element is a branch:
    // its "Name" (spaces removed, cut before "[" and "(" when it holds "(",
    // upper-cased) joins the prefix with "_" and its children are flattened.
    // Any other element is a leaf: its "Name" (upper-cased) joins the prefix
    // and each attribute but "Name" gives sigil + prefix + "_" + name + "="
    // + value; an attribute named "Dummy" (any case) gives its value alone.
    // Characters that would break a line or its "name=value" form (line
    // breaks, other control characters, double quotes, "=") are dropped from
    // names; line breaks in values become "+chr(13)+".
    static void FlattenElement(const QDomElement& element, QStringList* out, QString prefix);

    // A new element "Dummy" of doc whose attribute "Dummy" is text (a call
    // line once flattened); not appended anywhere.
    static QDomElement MakeCallElement(QDomDocument* doc, const QString& text);

    // The kind named in the page's call, "generate_" + kind + "()": "menu",
    // "intro", "link", "text", "readme", "gallery", "chapters", "video",
    // "preview"; empty for a number that is no page kind.
    static QString CallKind(TPageType type);

    // The rewriting of flattened lines, in place and in order: an assignment
    // whose whole value is the quoted translated "Undefined" gets an empty
    // text; the four array groups are numbered (counters live for this call);
    // the words of the name parts are abbreviated.
    static void RewriteLines(QStringList* lines);

    // The abbreviations applied to a name part (BUTTON -> BTN, ...).
    static QString Abbreviate(QString namePart);

private:
    static void AppendPage(QDomDocument* doc, QDomElement* root, const SPage& page);
};
