#pragma once

// Shared enumerations of the document model; the value records are in their
// own headers, included here for convenience.

#include "document/SFontInfo.h"
#include "document/STextInfo.h"

#include <QtGlobal>

// Kind of a property. Fixed 32-bit underlying type, so any number
// read from a file can be held without undefined behaviour.
enum TPropertyType : qint32
{
    PROPERTY_TEXT = 0,       // CObjectPropertyText
    PROPERTY_COLOR = 1,      // CObjectPropertyColor
    PROPERTY_FONT = 2,       // CObjectPropertyFont
    PROPERTY_INTEGER = 3,    // CObjectPropertyInteger
    PROPERTY_FLOAT = 4,      // CObjectPropertyFloat
    PROPERTY_BOOLEAN = 5,    // CObjectPropertyBoolean
    PROPERTY_STRING = 6,     // property sheet row only, no class
    PROPERTY_FILE = 7,       // CObjectPropertyFile
    PROPERTY_POSITION2D = 8, // CObjectPropertyPosition2D
    PROPERTY_POSITION3D = 9, // property sheet row only, no class
    PROPERTY_SIZE2D = 10,    // CObjectPropertySize2D
    PROPERTY_SIZE3D = 11,    // property sheet row only, no class
    PROPERTY_TEXCOORDS = 12, // property sheet row only, no class
    // 13 to 18: property sheet rows only, no class
    PROPERTY_SELECT = 19,    // CObjectPropertySelect
    PROPERTY_CHAPTER = 20    // CObjectPropertyChapter
};

// File-dialog filter of a file-name property; any other value
// offers all files.
enum TFileFilter : qint32
{
    FILTER_NONE = 0,
    FILTER_PROJECTS = 1,  // .zkp
    FILTER_PUBLISHED = 2, // .zkv
    FILTER_TEXT = 3,
    FILTER_IMAGES = 4,
    FILTER_VIDEOS = 5,
    FILTER_SCENES = 6     // .scn
};

// Kind of a visual object; 0 while a new object is being set up.
enum TObjectType : qint32
{
    OBJECT_NONE = 0,
    OBJECT_SCREEN = 1,
    OBJECT_BUTTON = 2,
    OBJECT_TEXT = 3,
    OBJECT_LINK = 4,
    OBJECT_VIDEO = 5,
    OBJECT_IMAGE = 6,
    OBJECT_COMPOSITING = 7
};
