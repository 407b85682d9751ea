/*
 * Checks the bytes of a metafile and turns them into a list of record positions plus a layout with
 * the picture's size. Both readers take the header first, then step from record to record by the
 * stored sizes until an end record or too few bytes for another one. Damage is reported by
 * throwing, and the layout may be partly filled by then, so a caller should use it only after a
 * normal return. The records refer to the bytes by offset and are of use only together with them.
 */
#include "platform/metafile/MetafileRecords.h"

#include <QtEndian>

#include <uemf.h>
#include <uemf_safe.h>
#include <uwmf.h>

namespace {

constexpr quint32 PlaceableKey = 0x9AC6CDD7;
constexpr int PlaceableSize = 22;
constexpr int WmfHeaderSize = 18;
constexpr quint32 EmfSignature = 0x464D4520;
constexpr int EmfHeaderSize = 88;  // the header record without its later additions
constexpr quint16 WmfSetWindowOrg = 0x020B;
constexpr quint16 WmfSetWindowExt = 0x020C;

// Reads a little-endian value at any alignment. It does not check the offset, so the caller must
// have made sure that the value lies inside the bytes.
template <typename T>
T At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

[[noreturn]] void Damaged(const QString& reason)
{
    throw EInvalidGraphic(reason);
}

void ReadEmfHeader(const QByteArray& bytes, TMetafileLayout& layout)
{
    // The minimum of 88 bytes covers the fixed offsets read below, the last of which is the four
    // bytes at 84.
    if (bytes.size() < EmfHeaderSize || At<quint32>(bytes, 0) != U_EMR_HEADER ||
        At<quint32>(bytes, 40) != EmfSignature) {
        Damaged(QStringLiteral("keine erweiterte Metadatei"));
    }
    const auto frame = [&](int at) { return At<qint32>(bytes, at); };
    layout.Kind = TMetafileKind::Enhanced;
    layout.Frame = QRectF(QPointF(frame(24), frame(28)), QPointF(frame(32), frame(36)));
    layout.Handles = At<quint16>(bytes, 56);
    layout.DevicePixels = QSizeF(At<qint32>(bytes, 72), At<qint32>(bytes, 76));
    layout.DeviceMillimetres = QSizeF(At<qint32>(bytes, 80), At<qint32>(bytes, 84));
    // These sizes are divisors, here and when the metafile is played, so zero must not get
    // through.
    if (layout.DevicePixels.width() <= 0 || layout.DevicePixels.height() <= 0 ||
        layout.DeviceMillimetres.width() <= 0 || layout.DeviceMillimetres.height() <= 0) {
        Damaged(QStringLiteral("Referenzgerät ohne Größe"));
    }
    if (layout.Frame.width() <= 0 || layout.Frame.height() <= 0) {
        // No frame: the bounds in reference pixels, in 0.01 mm.
        const QRectF bounds(QPointF(frame(8), frame(12)), QPointF(frame(16) + 1, frame(20) + 1));
        // The bounds include their last pixel, hence the + 1 above: 0 to 99 is 100 pixels, and at
        // 25 units a pixel the frame becomes 2500 wide.
        const double sx = 100.0 * layout.DeviceMillimetres.width() / layout.DevicePixels.width();
        const double sy = 100.0 * layout.DeviceMillimetres.height() / layout.DevicePixels.height();
        layout.Frame =
            QRectF(bounds.left() * sx, bounds.top() * sy, bounds.width() * sx, bounds.height() * sy);
    }
    // Tested again because the bounds can be empty too: left 0 and right -1 give a width of 0.
    if (layout.Frame.width() <= 0 || layout.Frame.height() <= 0) {
        Damaged(QStringLiteral("Metadatei ohne Größe"));
    }
}

}  // namespace

std::vector<TMetaRecord> ReadEmfRecords(const QByteArray& bytes, TMetafileLayout& layout)
{
    ReadEmfHeader(bytes, layout);
    std::vector<TMetaRecord> records;
    qsizetype offset = 0;
    while (offset + 8 <= bytes.size()) {
        const quint32 type = At<quint32>(bytes, offset);
        const quint32 size = At<quint32>(bytes, offset + 4);
        // A size below 8 could stop the loop from advancing. Comparing with the bytes that are
        // left avoids adding an unchecked size to the offset.
        if (size < 8 || size % 4 != 0 || size > bytes.size() - offset) {
            Damaged(QStringLiteral("Datensatz %1 ragt über das Dateiende").arg(records.size()));
        }
        // The checks read the record's own fields; a record shorter than its
        // fixed part is refused before they look.
        if (!U_emf_record_safe(bytes.constData() + offset)) {
            Damaged(QStringLiteral("Datensatz %1 (Typ %2) ist beschädigt").arg(records.size()).arg(type));
        }
        // The header passes the same checks but stays out of the list, so it is not played as a
        // record.
        if (offset == 0) {
            layout.FirstRecord = size;
        } else {
            records.push_back({type, static_cast<quint32>(offset), size});
        }
        offset += size;
        // The end record is listed, and bytes after it are ignored.
        if (type == U_EMR_EOF) {
            break;
        }
    }
    return records;
}

std::vector<TMetaRecord> ReadWmfRecords(const QByteArray& bytes, TMetafileLayout& layout)
{
    qsizetype start = 0;
    layout.Kind = TMetafileKind::Windows;
    // Without the placeable header the start stays 0 and the box empty, which leads to the search
    // of the records further down.
    if (bytes.size() >= PlaceableSize && At<quint32>(bytes, 0) == PlaceableKey) {
        layout.Box = QRectF(QPointF(At<qint16>(bytes, 6), At<qint16>(bytes, 8)),
                            QPointF(At<qint16>(bytes, 10), At<qint16>(bytes, 12)))
                         .normalized();
        layout.UnitsPerInch = At<quint16>(bytes, 14);
        start = PlaceableSize;
    }
    // The header gives its own length in 16-bit words: 9 words are the 18 bytes of WmfHeaderSize.
    if (bytes.size() < start + WmfHeaderSize || At<quint16>(bytes, start + 2) != 9 ||
        (At<quint16>(bytes, start) != 1 && At<quint16>(bytes, start) != 2)) {
        Damaged(QStringLiteral("keine Metadatei"));
    }
    layout.Handles = At<quint16>(bytes, start + 10);
    layout.FirstRecord = static_cast<quint32>(start + WmfHeaderSize);
    std::vector<TMetaRecord> records;
    const char* limit = bytes.constData() + bytes.size();
    qsizetype offset = start + WmfHeaderSize;
    // Six bytes are the smallest record, a 32-bit size and a 16-bit function number.
    while (offset + 6 <= bytes.size()) {
        const size_t size = U_WMRRECSAFE_get(bytes.constData() + offset, limit);
        if (size == 0) {
            Damaged(QStringLiteral("Datensatz %1 ist beschädigt").arg(records.size()));
        }
        const quint16 type = At<quint16>(bytes, offset + 4);
        records.push_back({type, static_cast<quint32>(offset), static_cast<quint32>(size)});
        offset += static_cast<qsizetype>(size);
        if (type == 0) {  // the end record
            break;
        }
    }
    // A placeable file with an empty box comes this way too, and its units per inch are then
    // replaced.
    if (layout.Box.isEmpty()) {
        // A plain Windows metafile: its window, as its records set it.
        QPointF origin;
        for (const TMetaRecord& r : records) {
            if (r.Type == WmfSetWindowOrg && r.Size >= 10) {
                origin = QPointF(At<qint16>(bytes, r.Offset + 8), At<qint16>(bytes, r.Offset + 6));
            }
            if (r.Type == WmfSetWindowExt && r.Size >= 10) {
                // The first extent decides, and an origin counts only if it was set before it.
                // Negative extents are turned round: origin (0, 100) with extent (200, -100) gives
                // the box from (0, 0) to (200, 100).
                layout.Box =
                    QRectF(origin, QSizeF(At<qint16>(bytes, r.Offset + 8), At<qint16>(bytes, r.Offset + 6)))
                        .normalized();
                layout.UnitsPerInch = 96;
                break;
            }
        }
    }
    // Playing and measuring divide by the box's sides and by the units per inch.
    if (layout.Box.isEmpty() || layout.UnitsPerInch <= 0) {
        Damaged(QStringLiteral("Metadatei ohne Größe"));
    }
    return records;
}
