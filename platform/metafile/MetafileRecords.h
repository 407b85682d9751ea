#pragma once

// The records of an enhanced or a Windows metafile, each checked before it
// is taken: its size must lie inside the file, and libuemf's record checks
// must find its counts and offsets inside the record. Reading stops after
// the end record; a file without one ends at its last whole record.

#include "platform/vcl/Graphic.h"

#include <QByteArray>
#include <QRectF>
#include <QSizeF>

#include <vector>

struct TMetaRecord {
    quint32 Type = 0;
    quint32 Offset = 0;  // of the record in the file
    quint32 Size = 0;    // in bytes, the record's own header included
};

enum class TMetafileKind { None, Enhanced, Windows };

// What the records of a file draw into: for an enhanced metafile the frame
// in 0.01 mm and the reference device; for a Windows metafile its box in
// logical units and their units in one inch.
struct TMetafileLayout {
    TMetafileKind Kind = TMetafileKind::None;
    QRectF Frame;
    QSizeF DevicePixels{1, 1};
    QSizeF DeviceMillimetres{1, 1};
    QRectF Box;
    double UnitsPerInch = 1440;
    quint16 Handles = 0;
    quint32 FirstRecord = 0;  // offset of the first drawing record
};

// EInvalidGraphic with the reason when the bytes are no metafile of that
// kind or a record is damaged.
std::vector<TMetaRecord> ReadEmfRecords(const QByteArray& bytes, TMetafileLayout& layout);
std::vector<TMetaRecord> ReadWmfRecords(const QByteArray& bytes, TMetafileLayout& layout);
