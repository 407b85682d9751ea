#pragma once

// TMetafile: the class library's metafile: an enhanced metafile or a
// Windows metafile (placeable or plain), kept as its bytes for saving and
// checked record by record when it is loaded. Playing draws its records
// through a GDI+ graphics into a rectangle; a record the player does not
// know is skipped and counted.

#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/metafile/MetafileRecords.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TGPGraphics;
class TStream;

struct TMetafilePlayResult {
    int Played = 0;
    int Skipped = 0;  // records of kinds the player does not know
};

class TMetafile {
public:
    bool Empty() const { return FBytes.isEmpty(); }
    bool Enhanced() const { return FLayout.Kind == TMetafileKind::Enhanced; }
    // The picture's size in 0.01 mm.
    int MMWidth() const;
    int MMHeight() const;
    // The size in screen pixels (96 a inch).
    int Width() const;
    int Height() const;
    int RecordCount() const { return static_cast<int>(FRecords.size()); }
    // The bytes as loaded.
    const QByteArray& Bytes() const { return FBytes; }

    // An enhanced or Windows metafile; no bytes make the metafile empty.
    // EInvalidGraphic with the reason when the bytes are none, and the
    // metafile is left as it was.
    void LoadFromBytes(const QByteArray& bytes);
    // Everything from the stream's position.
    void LoadFromStream(TStream& stream);
    // EFOpenError when the file cannot be read, EInvalidGraphic
    // "<file>: <reason>" when it holds no metafile.
    void LoadFromFile(const QString& fileName);
    void SaveToStream(TStream& stream) const;
    // EFCreateError or EWriteError when the file cannot be written.
    void SaveToFile(const QString& fileName) const;
    void Assign(const TMetafile& source) { *this = source; }
    void Clear();

    // The picture stretched into Dest (world units of the graphics).
    TMetafilePlayResult Play(TGPGraphics& graphics, const TGPRectF& dest) const;

private:
    QByteArray FBytes;
    TMetafileLayout FLayout;
    std::vector<TMetaRecord> FRecords;
};
