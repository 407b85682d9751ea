/*
 * Decodes one record of a Windows metafile and turns it into calls on a TGdiPlayer. PlayWmfRecord
 * wraps the bytes in a TWmfRecord, which reads 16-bit parameters by index, and picks the call by
 * the function number. Scalar parameters are stored in the reverse order of the GDI call, so y
 * comes before x, while point lists keep x first. Created objects take a free slot in the player
 * and later records name them by slot number, so a file's records must go to the same player in
 * their order.
 */
#include "platform/metafile/DibImage.h"
#include "platform/metafile/GdiPlayer.h"
#include "platform/metafile/MetafilePlayback.h"

#include <QtEndian>

#include <vector>

namespace {

// Function numbers of the records.
enum : quint16 {
    WmfEof = 0x0000,
    WmfSaveDC = 0x001E,
    WmfRealizePalette = 0x0035,
    WmfCreatePalette = 0x00F7,
    WmfSetBkMode = 0x0102,
    WmfSetMapMode = 0x0103,
    WmfSetRop2 = 0x0104,
    WmfSetPolyFillMode = 0x0106,
    WmfSetStretchBltMode = 0x0107,
    WmfRestoreDC = 0x0127,
    WmfSelectObject = 0x012D,
    WmfSetTextAlign = 0x012E,
    WmfDibCreatePatternBrush = 0x0142,
    WmfDeleteObject = 0x01F0,
    WmfSetBkColor = 0x0201,
    WmfSetTextColor = 0x0209,
    WmfSetWindowOrg = 0x020B,
    WmfSetWindowExt = 0x020C,
    WmfSetViewportOrg = 0x020D,
    WmfSetViewportExt = 0x020E,
    WmfOffsetWindowOrg = 0x020F,
    WmfOffsetViewportOrg = 0x0211,
    WmfLineTo = 0x0213,
    WmfMoveTo = 0x0214,
    WmfSelectPalette = 0x0234,
    WmfCreatePenIndirect = 0x02FA,
    WmfCreateFontIndirect = 0x02FB,
    WmfCreateBrushIndirect = 0x02FC,
    WmfPolygon = 0x0324,
    WmfPolyline = 0x0325,
    WmfScaleWindowExt = 0x0410,
    WmfScaleViewportExt = 0x0412,
    WmfExcludeClipRect = 0x0415,
    WmfIntersectClipRect = 0x0416,
    WmfEllipse = 0x0418,
    WmfRectangle = 0x041B,
    WmfTextOut = 0x0521,
    WmfPolyPolygon = 0x0538,
    WmfRoundRect = 0x061C,
    WmfEscape = 0x0626,
    WmfCreateRegion = 0x06FF,
    WmfExtTextOut = 0x0A32,
    WmfDibStretchBlt = 0x0B41,
    WmfStretchDib = 0x0F43,
};

// Parameters follow the 32-bit size and the 16-bit function number.
constexpr int ParamStart = 6;
constexpr quint16 EtoOpaque = 0x0002;
constexpr quint16 EtoClipped = 0x0004;

// A view of one record that does not own its bytes, so they must outlive it. Its readers check the
// length themselves, and a short record yields zeros, black or empty results instead of a read
// past the end.
class TWmfRecord {
public:
    explicit TWmfRecord(QByteArrayView bytes) : FBytes(bytes) {}
    quint16 Function() const { return U16(4); }
    // The I-th 16-bit parameter.
    qint16 P(int i) const { return static_cast<qint16>(U16(ParamStart + 2 * i)); }
    // In a record of 10 bytes P(0) is at 6 and P(1) at 8; P(2) would start at 10 and reads as 0.
    quint16 U16(qsizetype at) const
    {
        return at + 2 <= FBytes.size() ? qFromLittleEndian<quint16>(FBytes.data() + at) : 0;
    }
    // A colour fills two parameters, with red, green and blue in the first three bytes; the fourth
    // is not used.
    QRgb Color(int i) const
    {
        const qsizetype at = ParamStart + 2 * i;
        if (at + 4 > FBytes.size()) {
            return qRgb(0, 0, 0);
        }
        const auto* c = reinterpret_cast<const uchar*>(FBytes.data() + at);
        return qRgb(c[0], c[1], c[2]);
    }
    // Count points from parameter I on.
    std::vector<QPointF> Points(int i, int count) const
    {
        std::vector<QPointF> points;
        // It is all points or none: three points from parameter 1 need 6 + 2 * (1 + 6) = 20 bytes.
        // The sum is done in qsizetype so that a large count does not overflow an int.
        if (count < 0 || ParamStart + 2 * (i + 2 * qsizetype{count}) > FBytes.size()) {
            return points;
        }
        for (int k = 0; k < count; ++k) {
            points.emplace_back(P(i + 2 * k), P(i + 2 * k + 1));
        }
        return points;
    }
    // The rectangle of parameters I to I + 3, stored bottom, right, top, left.
    QRectF Box(int i) const { return QRectF(QPointF(P(i + 3), P(i + 2)), QPointF(P(i + 1), P(i))); }
    QByteArrayView From(int i) const
    {
        const qsizetype at = ParamStart + 2 * qsizetype{i};
        return at <= FBytes.size() ? FBytes.sliced(at) : QByteArrayView();
    }

private:
    QByteArrayView FBytes;
};

// A packed bitmap: the info header and colour table, then the rows.
QImage PackedDib(QByteArrayView dib)
{
    // 40 bytes cover the fields read below, at 0, 14 and 32.
    if (dib.size() < 40) {
        return {};
    }
    const quint32 headerSize = qFromLittleEndian<quint32>(dib.data());
    const quint16 bitCount = qFromLittleEndian<quint16>(dib.data() + 14);
    quint32 colors = qFromLittleEndian<quint32>(dib.data() + 32);
    // A count of zero stands for a full table: 8 bits a pixel give 256 colours, so with a 40-byte
    // header the rows start at 40 + 4 * 256 = 1064.
    if (colors == 0 && bitCount <= 8) {
        colors = 1u << bitCount;
    }
    const qsizetype infoSize = qsizetype{headerSize} + 4 * qsizetype{colors};
    // Both sizes come from the file, so they are checked before the view is cut at infoSize. The
    // result is a null image when they do not fit.
    if (headerSize < 40 || infoSize > dib.size()) {
        return {};
    }
    return DibToImage(dib.first(infoSize), dib.sliced(infoSize));
}

// A create record carries no slot number. The object goes where FreeSlot says, and the file's
// select and delete records count on that numbering.
void CreateObject(TGdiPlayer& player, TGdiObject object)
{
    player.CreateObject(player.FreeSlot(), std::move(object));
}

TGdiObject FontObject(const TWmfRecord& r)
{
    TGdiObject object;
    object.ObjectKind = TGdiObject::Font;
    TGdiFont& f = object.FontValue;
    // Parameters 1 and 3, the width and the orientation, are passed over.
    f.Height = r.P(0);
    f.Escapement = r.P(2);
    f.Weight = r.P(4);
    // The style flags are single bytes, two to a parameter: 0x0100 means underlined but not
    // italic, as the low byte comes first.
    const quint16 flags = r.U16(ParamStart + 10);
    f.Italic = (flags & 0xFF) != 0;
    f.Underline = (flags >> 8) != 0;
    f.StrikeOut = (r.U16(ParamStart + 12) & 0xFF) != 0;
    // Five 16-bit values and eight single bytes make 18 bytes, so the name starts at parameter 9.
    const QByteArrayView face = r.From(9);
    const qsizetype length = face.indexOf('\0');
    // The name ends at its first zero byte, or after at most 32 bytes when there is none. An empty
    // name leaves the face at its default.
    const QByteArrayView name = face.first(length < 0 ? qMin<qsizetype>(face.size(), 32) : length);
    if (!name.isEmpty()) {
        f.Face = QString::fromLatin1(name);
    }
    return object;
}

void PlayExtTextOut(TGdiPlayer& player, const TWmfRecord& r)
{
    const int count = r.P(2);
    const quint16 options = static_cast<quint16>(r.P(3));
    int textAt = 4;
    std::optional<QRectF> opaque;
    // Either flag means that a rectangle of four parameters stands before the text, so the text
    // moves from parameter 4 to 8 even when the rectangle is not an opaque one.
    if (options & (EtoOpaque | EtoClipped)) {
        if (options & EtoOpaque) {
            opaque = QRectF(QPointF(r.P(4), r.P(5)), QPointF(r.P(6), r.P(7)));
        }
        textAt = 8;
    }
    const QByteArrayView text = r.From(textAt);
    // The count is held within the bytes present: a negative one gives an empty text, and 10 with
    // 6 bytes left gives 6.
    player.TextOut(QPointF(r.P(1), r.P(0)),
                   QString::fromLatin1(text.first(qBound(0, count, int(text.size())))), opaque);
}

void PlayTextOut(TGdiPlayer& player, const TWmfRecord& r)
{
    const int count = r.P(0);
    const QByteArrayView text = r.From(1);
    // The position is stored behind the text, so a count that does not fit leaves no position to
    // read, and nothing is drawn.
    if (count < 0 || count > text.size()) {
        return;
    }
    // The text is padded to whole parameters: 5 characters fill parameters 1 to 3, so y is
    // parameter 4 and x parameter 5.
    const int after = 1 + (count + 1) / 2;
    player.TextOut(QPointF(r.P(after + 1), r.P(after)), QString::fromLatin1(text.first(count)), std::nullopt);
}

void PlayPolyPolygon(TGdiPlayer& player, const TWmfRecord& r)
{
    const int polys = r.P(0);
    if (polys <= 0) {
        return;
    }
    std::vector<quint32> counts;
    int total = 0;
    for (int i = 0; i < polys; ++i) {
        // The cast undoes the sign that P gives: a count of 40000 comes back from P as -25536.
        counts.push_back(static_cast<quint16>(r.P(1 + i)));
        // 32767 polygons of 65535 points make 2147385345, which still fits an int.
        total += counts.back();
    }
    // The counts stand together before the points: with two polygons they are parameters 1 and 2,
    // and the points start at 3.
    player.PolyPolygon(r.Points(1 + polys, total), counts);
}

}  // namespace

bool PlayWmfRecord(TGdiPlayer& player, QByteArrayView bytes)
{
    const TWmfRecord r(bytes);
    // True means that the function number is known, not that something was drawn; a text record
    // with a bad count still returns true.
    switch (r.Function()) {
        case WmfSetBkMode:
            player.SetBkMode(r.P(0));
            return true;
        case WmfSetMapMode:
            player.SetMapMode(r.P(0));
            return true;
        case WmfSetPolyFillMode:
            player.SetPolyFillMode(r.P(0));
            return true;
        case WmfSetTextAlign:
            player.SetTextAlign(static_cast<quint16>(r.P(0)));
            return true;
        case WmfSetBkColor:
            player.SetBkColor(r.Color(0));
            return true;
        case WmfSetTextColor:
            player.SetTextColor(r.Color(0));
            return true;
        case WmfSetWindowOrg:
            // Parameters 10, 20 are y and x and become the point (20, 10). The other records with
            // a single point are read the same way.
            player.SetWindowOrg(QPointF(r.P(1), r.P(0)));
            return true;
        case WmfSetWindowExt:
            player.SetWindowExt(QPointF(r.P(1), r.P(0)));
            return true;
        case WmfSetViewportOrg:
            player.SetViewportOrg(QPointF(r.P(1), r.P(0)));
            return true;
        case WmfSetViewportExt:
            player.SetViewportExt(QPointF(r.P(1), r.P(0)));
            return true;
        case WmfOffsetWindowOrg:
            player.OffsetWindowOrg(QPointF(r.P(1), r.P(0)));
            return true;
        case WmfOffsetViewportOrg:
            player.OffsetViewportOrg(QPointF(r.P(1), r.P(0)));
            return true;
        case WmfScaleWindowExt:
            // The four factors are handed over last parameter first, which undoes the reversed
            // storage.
            player.ScaleWindowExt(r.P(3), r.P(2), r.P(1), r.P(0));
            return true;
        case WmfScaleViewportExt:
            player.ScaleViewportExt(r.P(3), r.P(2), r.P(1), r.P(0));
            return true;
        case WmfCreatePenIndirect: {
            TGdiObject object;
            object.ObjectKind = TGdiObject::Pen;
            // The width is stored as a point, of which only x is used; its y is parameter 2, so
            // the colour starts at 3.
            object.PenValue = {static_cast<quint16>(r.P(0)), static_cast<double>(r.P(1)), r.Color(3)};
            CreateObject(player, object);
            return true;
        }
        case WmfCreateBrushIndirect: {
            TGdiObject object;
            object.ObjectKind = TGdiObject::Brush;
            object.BrushValue.Style = static_cast<quint16>(r.P(0));
            object.BrushValue.Color = r.Color(1);
            // The colour fills parameters 1 and 2, which puts the hatch at 3.
            object.BrushValue.Hatch = static_cast<quint16>(r.P(3));
            CreateObject(player, object);
            return true;
        }
        case WmfDibCreatePatternBrush: {
            TGdiObject object;
            object.ObjectKind = TGdiObject::Brush;
            object.BrushValue.Style = 5;
            // Two parameters stand before the bitmap.
            object.BrushValue.Pattern = PackedDib(r.From(2));
            CreateObject(player, object);
            return true;
        }
        case WmfCreateFontIndirect:
            CreateObject(player, FontObject(r));
            return true;
        case WmfCreatePalette:
        case WmfCreateRegion: {
            // Palettes and regions are not drawn with but still take a slot. Without this
            // placeholder the objects created after them would land in other slots than the file's
            // select records name.
            TGdiObject object;
            object.ObjectKind = TGdiObject::Other;
            CreateObject(player, object);
            return true;
        }
        case WmfSelectObject:
            player.SelectObject(static_cast<quint16>(r.P(0)));
            return true;
        case WmfDeleteObject:
            player.DeleteObject(static_cast<quint16>(r.P(0)));
            return true;
        case WmfMoveTo:
            player.MoveTo(QPointF(r.P(1), r.P(0)));
            return true;
        case WmfLineTo:
            player.LineTo(QPointF(r.P(1), r.P(0)));
            return true;
        case WmfRectangle:
            player.Rectangle(r.Box(0));
            return true;
        case WmfEllipse:
            player.Ellipse(r.Box(0));
            return true;
        case WmfRoundRect:
            // The corner's height and width come first, so the box starts at parameter 2.
            player.RoundRect(r.Box(2), QPointF(r.P(1), r.P(0)));
            return true;
        case WmfPolygon:
            // Parameter 0 is the count. A negative count, or one larger than the record holds,
            // gives an empty list.
            player.Polygon(r.Points(1, r.P(0)));
            return true;
        case WmfPolyline:
            player.Polyline(r.Points(1, r.P(0)));
            return true;
        case WmfPolyPolygon:
            PlayPolyPolygon(player, r);
            return true;
        case WmfTextOut:
            PlayTextOut(player, r);
            return true;
        case WmfExtTextOut:
            PlayExtTextOut(player, r);
            return true;
        case WmfIntersectClipRect:
            player.IntersectClipRect(r.Box(0));
            return true;
        case WmfExcludeClipRect:
            player.ExcludeClipRect(r.Box(0));
            return true;
        case WmfSaveDC:
            player.SaveDC();
            return true;
        case WmfRestoreDC:
            // The number stays signed, because in GDI a negative one counts back from the latest
            // saved state.
            player.RestoreDC(r.P(0));
            return true;
        case WmfStretchDib: {
            const QImage image = PackedDib(r.From(11));
            // The source's y counts from the bottom row, but a QImage counts from the top. With an
            // image 100 high, y 10 and height 30, the part starts at row 100 - 10 - 30 = 60.
            player.StretchImage(QRectF(r.P(10), r.P(9), r.P(8), r.P(7)), image,
                                QRectF(r.P(6), image.height() - r.P(5) - r.P(3), r.P(4), r.P(3)));
            return true;
        }
        case WmfDibStretchBlt: {
            const QImage image = PackedDib(r.From(10));
            // This record has one parameter fewer before the sizes than the one above, so the
            // indexes are lower by one. Its source y is taken from the top as it stands.
            player.StretchImage(QRectF(r.P(9), r.P(8), r.P(7), r.P(6)), image,
                                QRectF(r.P(5), r.P(4), r.P(3), r.P(2)));
            return true;
        }
        // These are known but change nothing in the player. Returning true counts them as played,
        // so the skipped count holds just the unknown kinds.
        case WmfSetRop2:
        case WmfSetStretchBltMode:
        case WmfRealizePalette:
        case WmfSelectPalette:
        case WmfEscape:
        case WmfEof:
            return true;
        default:
            return false;
    }
}
