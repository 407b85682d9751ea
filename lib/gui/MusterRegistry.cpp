/*
 * Keeps named pattern pictures in one global list and tiles rectangles with them. LoadMusterFolder
 * passes each file to RegisterMuster, so single files and whole folders follow the same rules.
 * FindMuster hands out a pointer that the list still owns; it can go straight to the fill
 * routines, which accept nullptr.
 */
#include "lib/gui/MusterRegistry.h"

#include "lib/gui/FileStuff.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/gdiplus/GPTextureBrush.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Graphic.h"

#include <QDir>
#include <memory>

namespace {

int CompareMusterNames(const TMusterEntry* a, const TMusterEntry* b, int)
{
    return a->Name.compare(b->Name, Qt::CaseInsensitive);
}

QString MusterErrorText(const QString& fileName, Status status)
{
    // Only a missing file is told apart; every other status is reported as an unreadable picture
    // format.
    const QString reason = status == FileNotFound ? QStringLiteral("Datei nicht gefunden")
                                                  : QStringLiteral("kein lesbares Bildformat");
    return Format(QStringLiteral("Die Musterdatei \"%s\" kann nicht geladen werden (%s)."),
                  {fileName, reason});
}

}  // namespace

TSortList<TMusterEntry> gMusterList(CompareMusterNames, nullptr, nullptr, true);

int RegisterMuster(const QString& fileName)
{
    // The comparison looks at names alone, so a probe without a picture is enough. Stein.bmp and
    // Stein.png both give "Stein", and the second file is not even opened.
    TMusterEntry probe{ExtractFileBaseName(fileName), nullptr};
    const int existing = gMusterList.IndexOf(&probe);
    if (existing >= 0) {
        return existing;
    }
    auto bitmap = std::make_unique<TGPBitmap>(fileName);
    // The constructor reports failure through its status. On the throw below, the unique_ptr frees
    // the unusable bitmap.
    const Status status = bitmap->GetLastStatus();
    if (status != Ok) {
        throw EInvalidGraphic(MusterErrorText(fileName, status));
    }
    // The list is sorted, so a later insertion can shift this index.
    return gMusterList.Add(std::make_unique<TMusterEntry>(TMusterEntry{probe.Name, std::move(bitmap)}));
}

TGPBitmap* FindMuster(const QString& name)
{
    const TMusterEntry probe{name, nullptr};
    const TMusterEntry* entry = gMusterList.Find(&probe);
    return entry != nullptr ? entry->Bitmap.get() : nullptr;
}

QStringList LoadMusterFolder(const QString& folder, const QStringList& extensions)
{
    QStringList messages;
    const QDir dir(folder);
    // The order of extensions decides between files of the same base name: the one found first is
    // registered, and later ones change nothing.
    for (const QString& extension : extensions) {
        const QStringList names = dir.entryList({QStringLiteral("*.") + extension},
                                                QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& name : names) {
            try {
                RegisterMuster(folder + name);
            } catch (const EInvalidGraphic& e) {
                // Only unreadable pictures are collected as messages; another kind of exception
                // ends the whole load.
                messages.append(e.Message());
            }
        }
    }
    return messages;
}

void MusterFillRectF(TGPGraphics& graphics, const TGPRectF& rect, const TGPBitmap* bitmap)
{
    if (bitmap == nullptr) {
        return;
    }
    graphics.FillRectangle(TGPTextureBrush(*bitmap, WrapModeTile), rect);
}

void MusterFillRect(TGPGraphics& graphics, const TRect& r, const TGPBitmap* bitmap)
{
    MusterFillRectF(graphics, RectToGPRectF(r), bitmap);
}
