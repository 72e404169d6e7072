#pragma once

#include <QString>
#include <QStringList>

// Takes the long texts of the read-me, links, introduction and text pages out
// of the script: each caption is written into a text file of its own in the
// temporary directory, its assignment keeps an empty text, and the text
// object's file-name assignment points at that file (where the configuration
// writer then finds it like any other file).
//
// Lines handled (matched on the name part, so a text that spells one of these
// names is left alone):
//   README_TEXT_TEXT_CAPTION / README_TEXT_FILE_FILE -> readme.txt
//   LINKS_LINK_TEXT_CAPTION  / LINKS_LINK_FILE_FILE  -> links<k>.txt, k = 1, 2, ...
//   INT_TEXT_TEXT_CAPTION    / INT_TEXT_FILE_FILE    -> intro.txt
//   TEXT_TEXT_TEXT_CAPTION   / TEXT_TEXT_FILE_FILE   -> text<k>.txt, k = 1, 2, ...
// The k-th caption of a kind goes into the k-th file, which is the file the
// k-th file-name line of that kind points at.
class CTextPagesExport
{
public:
    // Rewrites lines in place and writes "readme.txt" and "intro.txt" (empty
    // when the project has no such page), then one "links<k>.txt" per links
    // caption and one "text<k>.txt" per text caption into tmpDir (which ends
    // with "/"). The exported text is the caption with its "+chr(13)+" codes
    // turned back into line feeds and its "+chr(34)+" codes into double
    // quotes. Every file is attempted; true when every file was written,
    // otherwise failure (when given) names the first file that was not and
    // why.
    //
    // Usage (the pipeline): ok = CTextPagesExport::ExportTextPages(toolsDir + "tmp/", &lines);
    static bool ExportTextPages(const QString& tmpDir, QStringList* lines,
                                QString* failure = nullptr);

    // The head of an assignment: the line up to its first "=" and, when a
    // double quote follows it, that quote.
    static QString Head(const QString& line);
    // The text a caption line holds: after its head, without a closing
    // double quote, decoded.
    static QString ExportedText(const QString& line);
};
