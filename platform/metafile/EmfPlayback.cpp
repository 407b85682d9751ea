/*
 * Translates EMF records, one at a time, into calls on a TGdiPlayer. PlayEmfRecord reads the
 * record type and either passes plain fields on directly or uses a helper that unpacks points,
 * text, regions, fonts or bitmaps. Nothing is kept here between records: position, selected
 * objects, path and clipping are the player's matter, so records have to come in file order. Reads
 * beyond the end of a record give zeros, and lists or bitmaps that do not fit are dropped.
 */
#include "platform/metafile/DibImage.h"
#include "platform/metafile/GdiPlayer.h"
#include "platform/metafile/MetafilePlayback.h"

#include <uemf.h>

#include <cstring>
#include <vector>

namespace {

// The fixed part of a record (the checks made sure it is there; a shorter
// record leaves the rest zero).
template <typename T>
T Fixed(QByteArrayView record)
{
    T value{};
    std::memcpy(&value, record.data(), qMin(sizeof(T), static_cast<std::size_t>(record.size())));
    return value;
}

// Offsets count from the start of the record: the type is at 0, the size at 4, and the record's
// own fields begin at 8. A value that does not fit entirely into the record reads as zero.
template <typename T>
T At(QByteArrayView record, qsizetype offset)
{
    T value{};
    if (offset >= 0 && offset + static_cast<qsizetype>(sizeof(T)) <= record.size()) {
        std::memcpy(&value, record.data() + offset, sizeof(T));
    }
    return value;
}

QRgb Color(const U_COLORREF& c)
{
    return qRgb(c.Red, c.Green, c.Blue);
}

// The edges are taken as they stand, so a record with swapped edges gives a rectangle of negative
// width or height.
QRectF Box(const U_RECTL& r)
{
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

// Count points of Point type (U_POINTL or U_POINT16) from Offset.
template <typename Point>
std::vector<QPointF> Points(QByteArrayView record, qsizetype offset, quint32 count)
{
    std::vector<QPointF> points;
    // Checked before reserving, so a wrong count cannot ask for a huge allocation, and by
    // division, so nothing can overflow. A 60-byte record with 4-byte points from offset 28 has
    // room for 8; a count of 9 gives an empty list, not a shortened one.
    if (count > (record.size() - offset) / static_cast<qsizetype>(sizeof(Point))) {
        return points;
    }
    points.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        const auto p = At<Point>(record, offset + i * static_cast<qsizetype>(sizeof(Point)));
        points.emplace_back(p.x, p.y);
    }
    return points;
}

// The point lists of a Poly... record: a bounds rectangle, the count, the points.
template <typename Point>
std::vector<QPointF> PolyPoints(QByteArrayView record)
{
    // The bounds take bytes 8 to 23, so the count is at 24 and the points begin at 28.
    const auto count = At<quint32>(record, 24);
    return Points<Point>(record, 28, count);
}

// Plays a record holding several point lists. The number of lists is at 24, the total of points at
// 28, then come the lengths of the lists and after them all points in one run. With two lists the
// points begin at 32 + 8 = 40.
template <typename Point>
void PlayPolyPoly(TGdiPlayer& player, QByteArrayView record, bool closed)
{
    const auto polys = At<quint32>(record, 24);
    const auto total = At<quint32>(record, 28);
    // Each length takes four bytes, so more lists than a quarter of the record's size cannot be
    // real. This bounds the allocation below.
    if (polys > static_cast<quint32>(record.size() / 4)) {
        return;
    }
    std::vector<quint32> counts(polys);
    for (quint32 i = 0; i < polys; ++i) {
        counts[i] = At<quint32>(record, 32 + 4 * i);
    }
    const std::vector<QPointF> points = Points<Point>(record, 32 + 4 * qsizetype{polys}, total);
    // Polygons go to the player in one call, as the fill mode decides about areas where they
    // overlap. Open lines do not affect each other and are drawn one by one.
    if (closed) {
        player.PolyPolygon(points, counts);
        return;
    }
    std::size_t at = 0;
    for (const quint32 count : counts) {
        // Stops at the first list that needs more points than are left. With 5 points and lengths
        // 3 and 4, the first line is drawn and the second is not. The check also keeps "at" from
        // passing the end, so the subtraction cannot wrap.
        if (count > points.size() - at) {
            break;
        }
        player.Polyline(std::span(points).subspan(at, count));
        at += count;
    }
}

// Cuts header and rows out of the record by their offsets from its start. Each offset is tested
// before it is subtracted, and offset and size are never added, because the sum of two 32-bit
// values could wrap. A part outside the record gives a null image.
QImage RecordDib(QByteArrayView record, quint32 offBmi, quint32 cbBmi, quint32 offBits, quint32 cbBits)
{
    if (offBmi > record.size() || cbBmi > record.size() - offBmi || offBits > record.size() ||
        cbBits > record.size() - offBits) {
        return {};
    }
    return DibToImage(record.sliced(offBmi, cbBmi), record.sliced(offBits, cbBits));
}

// The height keeps its sign, which in GDI tells character height (negative) from cell height
// (positive).
TGdiObject FontObject(const U_LOGFONT& lf)
{
    TGdiObject object;
    object.ObjectKind = TGdiObject::Font;
    TGdiFont& f = object.FontValue;
    f.Height = lf.lfHeight;
    f.Escapement = lf.lfEscapement;
    f.Weight = lf.lfWeight;
    f.Italic = lf.lfItalic != 0;
    f.Underline = lf.lfUnderline != 0;
    f.StrikeOut = lf.lfStrikeOut != 0;
    int length = 0;
    // The name sits in a fixed array that may be filled to the last place without a terminating
    // zero, so the length is limited as well. An empty name leaves the default of Face.
    while (length < U_LF_FACESIZE && lf.lfFaceName[length] != 0) {
        ++length;
    }
    if (length > 0) {
        f.Face = QString::fromUtf16(reinterpret_cast<const char16_t*>(lf.lfFaceName), length);
    }
    return object;
}

// Both text records have the same layout, so one structure serves for both; they differ in the
// width of a character.
void PlayText(TGdiPlayer& player, QByteArrayView record, bool wide)
{
    const auto r = Fixed<U_EMREXTTEXTOUTA>(record);
    const U_EMRTEXT& t = r.emrtext;
    // nChars counts characters: 5 of them take 10 bytes in the wide record and 5 in the other. The
    // product is formed in 64 bits, so it cannot wrap before the range check.
    const qsizetype bytes = qsizetype{t.nChars} * (wide ? 2 : 1);
    if (t.offString > record.size() || bytes > record.size() - t.offString) {
        return;
    }
    const char* chars = record.data() + t.offString;
    const QString text = wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(chars), t.nChars)
                              : QString::fromLatin1(chars, t.nChars);
    std::optional<QRectF> opaque;
    // The rectangle directly behind the text block is used only with this flag; otherwise the
    // player gets no rectangle to fill.
    if (t.fOptions & U_ETO_OPAQUE) {
        opaque = Box(At<U_RECTL>(record, offsetof(U_EMREXTTEXTOUTA, emrtext) + sizeof(U_EMRTEXT)));
    }
    player.TextOut(QPointF(t.ptlReference.x, t.ptlReference.y), text, opaque);
}

// The region data begins at 16, after its size and the combine mode, with a header of its own
// before the rectangles. A record without region data still reaches the player, with an empty list
// and its mode.
void PlayClipRegion(TGdiPlayer& player, QByteArrayView record)
{
    const auto r = Fixed<U_EMREXTSELECTCLIPRGN>(record);
    std::vector<QRectF> rects;
    if (r.cbRgnData >= sizeof(U_RGNDATAHEADER)) {
        const auto header = At<U_RGNDATAHEADER>(record, 16);
        // The header's count is limited by the stated data size. With 64 bytes of data, 32 go to
        // the header and at most two rectangles of 16 bytes are read. Rectangles beyond the
        // record's real end would read as zeros.
        for (quint32 i = 0; i < header.nCount &&
                            16 + sizeof(U_RGNDATAHEADER) + (i + 1) * sizeof(U_RECTL) <= r.cbRgnData + 16;
             ++i) {
            rects.push_back(Box(At<U_RECTL>(record, 16 + sizeof(U_RGNDATAHEADER) + i * sizeof(U_RECTL))));
        }
    }
    player.SelectClipRects(rects, static_cast<int>(r.iMode));
}

// XFORM and QTransform both multiply row vectors, so the members map one to one without
// transposing. With eM11 = 2, eM21 = 0 and eDx = 10, x = 5 becomes 20.
QTransform Transform(const U_XFORM& x)
{
    return QTransform(x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
}

}  // namespace

// Returns false only for a type that is not listed. True means the type is known, even when its
// contents were dropped as malformed or the record is deliberately ignored.
bool PlayEmfRecord(TGdiPlayer& player, QByteArrayView record)
{
    const auto type = At<quint32>(record, 0);
    switch (type) {
        case U_EMR_SETMAPMODE:
            player.SetMapMode(static_cast<int>(At<quint32>(record, 8)));
            return true;
        case U_EMR_SETWINDOWEXTEX:
        case U_EMR_SETWINDOWORGEX:
        case U_EMR_SETVIEWPORTEXTEX:
        case U_EMR_SETVIEWPORTORGEX: {
            // The four records have the same layout, two signed values at 8 and 12, so they are
            // read once and told apart afterwards.
            const QPointF p(At<qint32>(record, 8), At<qint32>(record, 12));
            if (type == U_EMR_SETWINDOWEXTEX) {
                player.SetWindowExt(p);
            } else if (type == U_EMR_SETWINDOWORGEX) {
                player.SetWindowOrg(p);
            } else if (type == U_EMR_SETVIEWPORTEXTEX) {
                player.SetViewportExt(p);
            } else {
                player.SetViewportOrg(p);
            }
            return true;
        }
        case U_EMR_SCALEVIEWPORTEXTEX:
        case U_EMR_SCALEWINDOWEXTEX: {
            // Reads the i-th of four signed values from offset 8: v(0) and v(1) are numerator and
            // denominator for x, v(2) and v(3) those for y.
            const auto v = [&](int i) { return static_cast<double>(At<qint32>(record, 8 + 4 * i)); };
            if (type == U_EMR_SCALEVIEWPORTEXTEX) {
                player.ScaleViewportExt(v(0), v(1), v(2), v(3));
            } else {
                player.ScaleWindowExt(v(0), v(1), v(2), v(3));
            }
            return true;
        }
        case U_EMR_SETWORLDTRANSFORM:
            // Setting uses the same player call as modifying, with a fixed mode. The modify record
            // brings its own mode at 32, behind the 24 bytes of the transform.
            player.ModifyWorldTransform(Transform(At<U_XFORM>(record, 8)), 4);
            return true;
        case U_EMR_MODIFYWORLDTRANSFORM:
            player.ModifyWorldTransform(Transform(At<U_XFORM>(record, 8)),
                                        static_cast<int>(At<quint32>(record, 32)));
            return true;
        case U_EMR_SETBKCOLOR:
            player.SetBkColor(Color(At<U_COLORREF>(record, 8)));
            return true;
        case U_EMR_SETTEXTCOLOR:
            player.SetTextColor(Color(At<U_COLORREF>(record, 8)));
            return true;
        case U_EMR_SETBKMODE:
            player.SetBkMode(static_cast<int>(At<quint32>(record, 8)));
            return true;
        case U_EMR_SETPOLYFILLMODE:
            player.SetPolyFillMode(static_cast<int>(At<quint32>(record, 8)));
            return true;
        case U_EMR_SETTEXTALIGN:
            player.SetTextAlign(At<quint32>(record, 8));
            return true;
        case U_EMR_CREATEPEN: {
            // A plain pen's width is stored as a point, of which only x counts. The object number
            // comes from the record, and later select and delete records refer to it.
            const auto r = Fixed<U_EMRCREATEPEN>(record);
            TGdiObject object;
            object.ObjectKind = TGdiObject::Pen;
            object.PenValue = {r.lopn.lopnStyle, static_cast<double>(r.lopn.lopnWidth.x),
                               Color(r.lopn.lopnColor)};
            player.CreateObject(static_cast<int>(r.ihPen), object);
            return true;
        }
        case U_EMR_EXTCREATEPEN: {
            const auto r = Fixed<U_EMREXTCREATEPEN>(record);
            TGdiObject object;
            object.ObjectKind = TGdiObject::Pen;
            // The style word is passed on whole, so it can hold type, cap and join bits beside the
            // dash style.
            object.PenValue = {r.elp.elpPenStyle, static_cast<double>(r.elp.elpWidth), Color(r.elp.elpColor)};
            player.CreateObject(static_cast<int>(r.ihPen), object);
            return true;
        }
        case U_EMR_CREATEBRUSHINDIRECT: {
            const auto r = Fixed<U_EMRCREATEBRUSHINDIRECT>(record);
            TGdiObject object;
            object.ObjectKind = TGdiObject::Brush;
            object.BrushValue.Style = r.lb.lbStyle;
            object.BrushValue.Color = Color(r.lb.lbColor);
            object.BrushValue.Hatch = r.lb.lbHatch;
            player.CreateObject(static_cast<int>(r.ihBrush), object);
            return true;
        }
        case U_EMR_CREATEDIBPATTERNBRUSHPT:
        case U_EMR_CREATEMONOBRUSH: {
            // Both records place their fields alike, so one structure reads either. The pattern is
            // a null image when the bitmap cannot be decoded.
            const auto r = Fixed<U_EMRCREATEDIBPATTERNBRUSHPT>(record);
            TGdiObject object;
            object.ObjectKind = TGdiObject::Brush;
            object.BrushValue.Style = 5;
            object.BrushValue.Pattern = RecordDib(record, r.offBmi, r.cbBmi, r.offBits, r.cbBits);
            player.CreateObject(static_cast<int>(r.ihBrush), object);
            return true;
        }
        case U_EMR_EXTCREATEFONTINDIRECTW: {
            const auto r = Fixed<U_EMREXTCREATEFONTINDIRECTW>(record);
            // Only the LOGFONT at the start of the longer font description is used.
            player.CreateObject(static_cast<int>(r.ihFont), FontObject(r.elfw.elfLogFont));
            return true;
        }
        case U_EMR_SELECTOBJECT:
            // Passed on as an unsigned value because stock objects are marked by the highest bit
            // and are not numbers from the file's own table.
            player.SelectObject(At<quint32>(record, 8));
            return true;
        case U_EMR_DELETEOBJECT:
            player.DeleteObject(static_cast<int>(At<quint32>(record, 8)));
            return true;
        case U_EMR_MOVETOEX:
            player.MoveTo(QPointF(At<qint32>(record, 8), At<qint32>(record, 12)));
            return true;
        case U_EMR_LINETO:
            player.LineTo(QPointF(At<qint32>(record, 8), At<qint32>(record, 12)));
            return true;
        case U_EMR_RECTANGLE:
            player.Rectangle(Box(At<U_RECTL>(record, 8)));
            return true;
        case U_EMR_ELLIPSE:
            player.Ellipse(Box(At<U_RECTL>(record, 8)));
            return true;
        case U_EMR_ROUNDRECT: {
            const auto r = Fixed<U_EMRROUNDRECT>(record);
            // The corner is the width and height of the rounding ellipse, not a position, though
            // it travels as a point.
            player.RoundRect(Box(r.rclBox), QPointF(r.szlCorner.cx, r.szlCorner.cy));
            return true;
        }
        case U_EMR_POLYGON:
            // The records ending in 16 differ from their plain forms only in the point size, 4
            // bytes instead of 8, so the template argument is the whole difference.
            player.Polygon(PolyPoints<U_POINTL>(record));
            return true;
        case U_EMR_POLYGON16:
            player.Polygon(PolyPoints<U_POINT16>(record));
            return true;
        case U_EMR_POLYLINE:
            player.Polyline(PolyPoints<U_POINTL>(record));
            return true;
        case U_EMR_POLYLINE16:
            player.Polyline(PolyPoints<U_POINT16>(record));
            return true;
        case U_EMR_POLYLINETO:
            // The forms ending in TO continue from the current position, so the record's list does
            // not contain the starting point.
            player.PolylineTo(PolyPoints<U_POINTL>(record));
            return true;
        case U_EMR_POLYLINETO16:
            player.PolylineTo(PolyPoints<U_POINT16>(record));
            return true;
        case U_EMR_POLYBEZIER:
            player.PolyBezier(PolyPoints<U_POINTL>(record));
            return true;
        case U_EMR_POLYBEZIER16:
            player.PolyBezier(PolyPoints<U_POINT16>(record));
            return true;
        case U_EMR_POLYBEZIERTO:
            player.PolyBezierTo(PolyPoints<U_POINTL>(record));
            return true;
        case U_EMR_POLYBEZIERTO16:
            player.PolyBezierTo(PolyPoints<U_POINT16>(record));
            return true;
        case U_EMR_POLYPOLYGON:
            // True closes each list into a polygon; the polyline records below pass false.
            PlayPolyPoly<U_POINTL>(player, record, true);
            return true;
        case U_EMR_POLYPOLYGON16:
            PlayPolyPoly<U_POINT16>(player, record, true);
            return true;
        case U_EMR_POLYPOLYLINE:
            PlayPolyPoly<U_POINTL>(player, record, false);
            return true;
        case U_EMR_POLYPOLYLINE16:
            PlayPolyPoly<U_POINT16>(player, record, false);
            return true;
        case U_EMR_EXTTEXTOUTW:
        case U_EMR_EXTTEXTOUTA:
            // The flag comes from the record type, as nothing in the shared layout tells the
            // character width.
            PlayText(player, record, type == U_EMR_EXTTEXTOUTW);
            return true;
        case U_EMR_BEGINPATH:
            player.BeginPath();
            return true;
        case U_EMR_ENDPATH:
            player.EndPath();
            return true;
        case U_EMR_ABORTPATH:
            player.AbortPath();
            return true;
        case U_EMR_CLOSEFIGURE:
            player.CloseFigure();
            return true;
        case U_EMR_FILLPATH:
            player.FillPath();
            return true;
        case U_EMR_STROKEPATH:
            player.StrokePath();
            return true;
        case U_EMR_STROKEANDFILLPATH:
            player.StrokeAndFillPath();
            return true;
        case U_EMR_SELECTCLIPPATH:
            player.SelectClipPath(static_cast<int>(At<quint32>(record, 8)));
            return true;
        case U_EMR_INTERSECTCLIPRECT:
            player.IntersectClipRect(Box(At<U_RECTL>(record, 8)));
            return true;
        case U_EMR_EXCLUDECLIPRECT:
            player.ExcludeClipRect(Box(At<U_RECTL>(record, 8)));
            return true;
        case U_EMR_EXTSELECTCLIPRGN:
            PlayClipRegion(player, record);
            return true;
        case U_EMR_SAVEDC:
            player.SaveDC();
            return true;
        case U_EMR_RESTOREDC:
            // Read as signed: a negative number counts back from the latest saved state, so -1 is
            // the last SaveDC.
            player.RestoreDC(At<qint32>(record, 8));
            return true;
        case U_EMR_STRETCHDIBITS: {
            const auto r = Fixed<U_EMRSTRETCHDIBITS>(record);
            const QImage image = RecordDib(record, r.offBmiSrc, r.cbBmiSrc, r.offBitsSrc, r.cbBitsSrc);
            player.StretchImage(QRectF(r.Dest.x, r.Dest.y, r.cDest.x, r.cDest.y), image,
                                QRectF(r.Src.x, image.height() - r.Src.y - r.cSrc.y, r.cSrc.x, r.cSrc.y));
            return true;
        }
        case U_EMR_BITBLT: {
            const auto r = Fixed<U_EMRBITBLT>(record);
            const QRectF dest(r.Dest.x, r.Dest.y, r.cDest.x, r.cDest.y);
            // Without a source bitmap the record only fills its target, so there is nothing to
            // decode.
            if (r.cbBmiSrc == 0) {
                player.PatBlt(dest);
            } else {
                const QImage image = RecordDib(record, r.offBmiSrc, r.cbBmiSrc, r.offBitsSrc, r.cbBitsSrc);
                // The record has no source size because it copies without scaling, so the target's
                // size serves for both. The source's y is used unflipped here, unlike in the
                // STRETCHDIBITS case.
                player.StretchImage(dest, image, QRectF(r.Src.x, r.Src.y, r.cDest.x, r.cDest.y));
            }
            return true;
        }
        case U_EMR_STRETCHBLT: {
            const auto r = Fixed<U_EMRSTRETCHBLT>(record);
            const QRectF dest(r.Dest.x, r.Dest.y, r.cDest.x, r.cDest.y);
            if (r.cbBmiSrc == 0) {
                player.PatBlt(dest);
            } else {
                const QImage image = RecordDib(record, r.offBmiSrc, r.cbBmiSrc, r.offBitsSrc, r.cbBitsSrc);
                // Here the record has its own source size, so the picture can be scaled to the
                // target.
                player.StretchImage(dest, image, QRectF(r.Src.x, r.Src.y, r.cSrc.x, r.cSrc.y));
            }
            return true;
        }
        // Records that change nothing this player draws; the comments carry
        // the EMF+ records of dual files, whose plain records are played.
        case U_EMR_COMMENT:
        case U_EMR_SETSTRETCHBLTMODE:
        case U_EMR_SETROP2:
        case U_EMR_SETMITERLIMIT:
        case U_EMR_SETICMMODE:
        case U_EMR_SETLAYOUT:
        case U_EMR_SETMAPPERFLAGS:
        case U_EMR_SETBRUSHORGEX:
        case U_EMR_REALIZEPALETTE:
        case U_EMR_SELECTPALETTE:
        case U_EMR_CREATEPALETTE:
        case U_EMR_EOF:
            return true;
        default:
            // Lets the caller tell an unknown record from one that was ignored on purpose.
            return false;
    }
}
