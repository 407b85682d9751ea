#pragma once

// The pattern registry: pattern pictures by name, loaded from the pattern
// folder (and from files a user adds in the pattern picker), and the
// pattern fill that tiles them.

#include "lib/gui/SortList.h"
#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/rtl/Types.h"

#include <QString>
#include <QStringList>

#include <memory>

class TGPGraphics;

struct TMusterEntry {
    QString Name;
    std::unique_ptr<TGPBitmap> Bitmap;
};

// Sorted by name without regard to case; each name is held once; the
// entries and their pictures belong to the list. Patterns stay registered
// while the program runs.
extern TSortList<TMusterEntry> gMusterList;

// Loads the picture file and registers it under its name without folder and
// last extension; returns the index of that name. A name already registered
// keeps its picture. A file that cannot be read as a picture is not
// registered: EInvalidGraphic tells why.
int RegisterMuster(const QString& fileName);
// The picture registered under Name (any case), nullptr when there is none.
TGPBitmap* FindMuster(const QString& name);
// Registers every file of Folder (ending in a separator) with each of the
// extensions in turn. Files that cannot be read are left out; their
// messages are returned.
QStringList LoadMusterFolder(const QString& folder, const QStringList& extensions);

// Rect tiled with the picture (nothing without one); the tiles start at the
// world origin, so neighbouring fields continue one another's pattern.
void MusterFillRectF(TGPGraphics& graphics, const TGPRectF& rect, const TGPBitmap* bitmap);
void MusterFillRect(TGPGraphics& graphics, const TRect& r, const TGPBitmap* bitmap);
