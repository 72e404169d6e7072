#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// Settings of a project as a whole: the screen size of the published
// presentation, the pictures of the back, previous and next buttons, the boot
// file and the project's title, author and comment. A plain value: copying it
// copies every field. File names are held absolute in memory; the project form
// of the "Options" element stores them relative to the project directory.
struct SProjectOptions
{
    int SizeWidth = 352;
    int SizeHeight = 288;
    QString BackNormal;
    QString BackOver;
    QString BackClick;
    QString Boot;
    QString Title;
    QString PrevNormal;
    QString PrevOver;
    QString PrevClick;
    QString NextNormal;
    QString NextOver;
    QString NextClick;
    QString Author;
    QString Comment;
};

// Sets the screen size to 352 x 288 and empties every text and file field.
void InitProjectOptions(SProjectOptions& record);

// Creates the "Options" element in doc, in project form (script false: plain
// attribute names, file names relative to projectDir) or in script form
// (script true: names with the "%" and "$" suffixes, texts and absolute file
// names between double quotes). The element is returned unattached.
QDomElement ProjectOptionsToXML(QDomDocument& doc, SProjectOptions record, bool script,
                                QString projectDir);

// Resets the record to the defaults, then fills it from the "Options" element
// among the children of the document's root element, read in project form.
// File names are made absolute against projectDir. A null doc, a missing
// element or missing attributes leave the defaults; a malformed number gives 0.
void ProjectOptionsFromXML(SProjectOptions& record, const QDomDocument* doc, QString projectDir);
