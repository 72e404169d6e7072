#pragma once

#include <QString>
#include <QStringList>

class QDomDocument;

// A project made from a template uses the pictures that ship with the program
// in its "templates" directory. Saved elsewhere, the project would refer into
// the program's installation and lose its pictures as soon as the project
// folder or the program moves. So a save carries them along: every template
// picture that the document names is copied into the "pictures" folder of the
// project directory and the document names the copy.
//
// A file of the same name that is already there and differs is never
// overwritten: the copy takes a free name (back-normal_2.png, ...). A picture
// that cannot be copied keeps its reference into the templates directory,
// which still works while the program stays where it is, and the failure is
// returned as a message (translated) for the author.
//
// Only file names are looked at: the "Filename" of every "ObjectPropertyFile"
// element and the picture attributes of the "Options" element, stored relative
// to the project directory as a save writes them. Nothing is copied when the
// project directory itself lies in the templates directory (a template being
// edited).
QStringList CarryTemplatePictures(QDomDocument* document, const QString& projectDirectory,
                                  const QString& templatesDirectory);

// The folder of the project directory that receives the pictures.
QString CarriedPicturesFolder();
