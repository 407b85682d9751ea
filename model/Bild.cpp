/*
 * Keeps a layout's pictures as JPEG bytes in Daten and derives from them the Bitmap that is drawn.
 * A picture from a file or database passes through SetGraphic, which compresses it and calls
 * UpdateBitmap; that decodes, crops, corrects, applies the effect and prepares transparency. For
 * drawing, Place works out the rectangles and DrawSource paints, with a cached faded or keyed copy
 * where needed. TBild adds the choice between file and database to TBildBasis. A change to the
 * crop, corrections or effect shows after the next UpdateBitmap, since drawing starts from the
 * finished Bitmap.
 */
#include "model/Bild.h"

#include "lib/gui/BlendFill.h"
#include "lib/gui/BmpStuff.h"
#include "lib/gui/GdiPStuff.h"
#include "lib/gui/ZorCanvas.h"
#include "media/MediaContext.h"
#include "media/Zfl4Import.h"
#include "media/Zfl5Import.h"
#include "model/DocumentState.h"
#include "model/StreamCheck.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPImageAttributes.h"
#include "platform/gdiplus/GPPen.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/JPEGImage.h"
#include "platform/vcl/Picture.h"
#include "resources/ZkxResources.h"

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <exception>

namespace {

// The placeholder shown on screen where a picture is missing.
const TGPBitmap& KeinBild()
{
    // Built at first use and kept, since DrawSource recognises the placeholder by its address. The
    // resources are initialised first because the renderer reads its drawing from them.
    static const TGPBitmap picture = [] {
        ZkxInitResources();
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::white);
        QSvgRenderer renderer(QStringLiteral(":/pictures/BM_KEINBILD.svg"));
        QPainter painter(&image);
        renderer.render(&painter);
        return TGPBitmap(image);
    }();
    return picture;
}

// The part of a 24-bit bitmap inside R (cut to the bitmap), as a new 24-bit bitmap.
void CopyBitmapRect(const TBitmap& source, const TRect& r, TBitmap& target)
{
    // Right and bottom are clamped against the left and top already clamped, so an inverted or
    // outlying rectangle gives size 0, not a negative one. In a bitmap 200 wide, the columns 10 to
    // 500 become 10 to 200, which are 190.
    const int left = std::clamp(r.Left, 0, source.Width());
    const int top = std::clamp(r.Top, 0, source.Height());
    const int right = std::clamp(r.Right, left, source.Width());
    const int bottom = std::clamp(r.Bottom, top, source.Height());
    target.SetPixelFormat(pf24bit);
    target.SetSize(right - left, bottom - top);
    for (int y = top; y < bottom; ++y) {
        // Three bytes a pixel on both sides: nothing here converts the source, so it has to be
        // 24-bit.
        std::copy_n(source.ScanLine(y) + 3 * left, 3 * (right - left), target.ScanLine(y - top));
    }
}

TGPRectF ToRectF(const TRect& r)
{
    return RectToGPRectF(r);
}

// Pixels of a picture into a rectangle of equal aspect, centred in Box.
TRect Centred(const TRect& box, int w, int h)
{
    const int left = (box.Left + box.Right - w) / 2;
    const int top = (box.Top + box.Bottom - h) / 2;
    return TRect{left, top, left + w, top + h};
}

}  // namespace

// --- TBildBasis ---------------------------------------------------------------

constinit TBildBasis* TBildBasis::FFirstLive = nullptr;
// The ends of the list of living pictures that ReloadBilderOfKind walks. Constant initialisation
// makes them valid before the constructor of a static picture can run.
constinit TBildBasis* TBildBasis::FLastLive = nullptr;

TBildBasis::TBildBasis() : FPrevLive(FLastLive)
{
    (FLastLive ? FLastLive->FNextLive : FFirstLive) = this;
    FLastLive = this;
}

// Unlinks the picture from its neighbours, or from the ends of the list where it has none, so that
// ReloadBilderOfKind does not meet a destroyed object.
TBildBasis::~TBildBasis()
{
    (FPrevLive ? FPrevLive->FNextLive : FFirstLive) = FNextLive;
    (FNextLive ? FNextLive->FPrevLive : FLastLive) = FPrevLive;
}

// With onlyResolve a file picture touches nothing and reports success. False means an empty name,
// a file that cannot be read or a graphic that SetGraphic cannot convert; blanking the Bitmap is
// then left to Reload.
bool TBildBasis::Load(bool onlyResolve)
{
    if (onlyResolve) {
        return true;
    }
    if (Datei.isEmpty()) {
        return false;
    }
    QString fileName;
    GetDisplayName(fileName);
    try {
        TPicture picture;
        picture.LoadFromFile(fileName);
        return picture.Graphic() && SetGraphic(*picture.Graphic());
    } catch (const std::exception&) {
        return false;  // a missing or unreadable file: the picture shows as missing
    }
}

void TBildBasis::DrawMissing(TCanvas& canvas, const TRect& r) const
{
    if (!Fuellen) {
        canvas.Brush() = TBrush{clWhite, TBrushStyle::bsSolid};
        canvas.Pen() = TPen{clBlack, 0, TPenStyle::psDot, TPenMode::pmCopy};
        canvas.Rectangle(r);
    }
    QString name;
    GetDisplayName(name);
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetSize(8);
    font.SetColor(clRed);
    canvas.SetFont(font);
    canvas.Brush().Style = TBrushStyle::bsClear;
    TRect text{r.Left + 5, r.Top + 5, r.Right - 5, r.Bottom - 5};
    canvas.DrawText(QStringLiteral("Bild-Datei \"") + name + QStringLiteral("\" nicht gefunden!"), text,
                    DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void TBildBasis::DrawMissingZ(TZorCanvas& canvas, const TRect& r) const
{
    if (canvas.Handle()) {
        TRect band;
        canvas.RectToBand(r, band);
        DrawMissing(*canvas.Handle(), band);
    }
}

// The order of the fields is the stored format, and Read takes them back in the same order; a new
// field needs a layout version that Read can test. A linked picture stores no bytes, so its file
// has to be there when the layout is read again.
void TBildBasis::Write(TWriter& writer) const
{
    writer.WriteBoolean(Eingebettet);
    if (writer.UndoSnapshot()) {
        // Linked pictures keep only their corrections there: undo reloads their file.
        const TMemoryStream none;
        WriteUndoPicture(writer, Eingebettet ? Daten : none, Korrekturen, UndoHandle);
    } else if (Eingebettet) {
        writer.WriteInteger(static_cast<qint32>(Daten.Bytes().size()));
        writer.Write(Daten.Memory(), Daten.Bytes().size());
    }
    writer.WriteString(Pfad);
    writer.WriteString(Datei);
    writer.WriteInteger(BildFormat);
    writer.WriteBoolean(Streifen);
    writer.WriteInteger(StreifenNr);
    writer.WriteBoolean(Rahmen);
    writer.WriteInteger(RahmenDicke);
    writer.WriteInteger(RahmenFarbe);
    writer.WriteBoolean(Fuellen);
    writer.WriteInteger(FuellFarbe);
    writer.WriteBoolean(Komplett);
    for (const int v : {Crop.Left, Crop.Top, Crop.Right, Crop.Bottom}) {
        writer.WriteInteger(v);
    }
    writer.WriteBoolean(Transparent);
    writer.WriteBoolean(TransAuto);
    writer.WriteInteger(TransFarbe);
    writer.WriteInteger(Effekt);
    writer.WriteInteger(EffektStaerke);
}

// Fields that an older layout lacks get defaults: below version 3 the whole picture without
// transparency, below version 8 not embedded and no effect. The fields are read before the bitmap
// is made, because UpdateBitmap works with the crop, corrections, effect and transparency.
void TBildBasis::Read(TReader& reader)
{
    const int version = reader.LayoutVersion();
    Daten.Clear();
    UndoHandle = 0;
    TBildKorrekturen korrekturen;
    Eingebettet = false;
    if (version >= 8) {
        Eingebettet = reader.ReadBoolean();
        if (reader.UndoSnapshot()) {
            ReadUndoPicture(reader, Daten, korrekturen, UndoHandle);
        } else if (Eingebettet) {
            const int size = reader.ReadInteger();
            if (size > 0) {
                // The count comes from the stream, so it is checked before a buffer of that size
                // is allocated.
                CheckStreamCount(reader, size, 1);
                QByteArray bytes(size, Qt::Uninitialized);
                reader.Read(bytes.data(), size);
                Daten.WriteBuffer(bytes.constData(), size);
                Daten.SetPosition(0);
            }
        }
    }
    Pfad = reader.ReadString();
    Datei = reader.ReadString();
    BildFormat = static_cast<quint8>(reader.ReadInteger());
    Streifen = reader.ReadBoolean();
    StreifenNr = reader.ReadInteger();
    Rahmen = reader.ReadBoolean();
    RahmenDicke = reader.ReadInteger();
    RahmenFarbe = reader.ReadInteger();
    Fuellen = reader.ReadBoolean();
    FuellFarbe = reader.ReadInteger();
    Komplett = true;
    Transparent = false;
    TransAuto = true;
    TransFarbe = 0;
    if (version >= 3) {
        Komplett = reader.ReadBoolean();
        Crop.Left = reader.ReadInteger();
        Crop.Top = reader.ReadInteger();
        Crop.Right = reader.ReadInteger();
        Crop.Bottom = reader.ReadInteger();
        Transparent = reader.ReadBoolean();
        TransAuto = reader.ReadBoolean();
        TransFarbe = reader.ReadInteger();
    }
    Effekt = 0;
    EffektStaerke = 50;
    if (version >= 8) {
        Effekt = static_cast<quint8>(reader.ReadInteger());
        EffektStaerke = reader.ReadInteger();
    }
    // The colour corrections are not stored: a picture read from a layout
    // starts neutral; an undo snapshot keeps them in the picture's store entry.
    Korrekturen = korrekturen;
    // A linked picture gets its bytes now that Pfad and Datei are known. UpdateBitmap runs either
    // way: it decodes Daten with the fields read above, and with Daten still empty it leaves an
    // empty Bitmap.
    if (!Eingebettet && !Datei.isEmpty()) {
        Reload(false);
    }
    UpdateBitmap();
}

// Copies settings and bytes and decodes anew, so the two pictures share no data. UndoHandle goes
// along because it belongs to the same bytes. LastRect is not copied; it tells where this picture
// was last drawn. The other picture has to be a different object, as Daten is cleared before the
// other's bytes are read.
void TBildBasis::Assign(const TBildBasis& other)
{
    BildFormat = other.BildFormat;
    Streifen = other.Streifen;
    StreifenNr = other.StreifenNr;
    Rahmen = other.Rahmen;
    RahmenDicke = other.RahmenDicke;
    RahmenFarbe = other.RahmenFarbe;
    Fuellen = other.Fuellen;
    FuellFarbe = other.FuellFarbe;
    Komplett = other.Komplett;
    Transparent = other.Transparent;
    TransAuto = other.TransAuto;
    TransFarbe = other.TransFarbe;
    Korrekturen = other.Korrekturen;
    Effekt = other.Effekt;
    EffektStaerke = other.EffektStaerke;
    Pfad = other.Pfad;
    Datei = other.Datei;
    Crop = other.Crop;
    Eingebettet = other.Eingebettet;
    UndoHandle = other.UndoHandle;
    Daten.Clear();
    Daten.WriteBuffer(other.Daten.Memory(), other.Daten.Bytes().size());
    Daten.SetPosition(0);
    UpdateBitmap();
}

void TBildBasis::Clear()
{
    Pfad.clear();
    Datei.clear();
    Bitmap.SetSize(0, 0);
    Daten.Clear();
    UndoHandle = 0;
    BildFormat = biOptimal;
    Streifen = false;
    StreifenNr = 0;
    Rahmen = false;
    RahmenDicke = 0;
    RahmenFarbe = 0;
    Fuellen = false;
    FuellFarbe = clWhite;
    Komplett = true;
    Transparent = false;
    TransAuto = true;
    TransFarbe = clDefault;
    LastRect = TRect{};
    Korrekturen = TBildKorrekturen{};
}

void TBildBasis::GetName(QString& name) const
{
    name = Datei;
}

// The way in for a new picture. It is kept as JPEG, so the display already shows the losses that a
// stored layout would. The undo handle stood for the old bytes and is dropped with them. If the
// conversion throws, Daten is empty but the Bitmap still has the old picture; Reload, SetBitmap
// and LoadFromDatabase blank it.
bool TBildBasis::SetGraphic(const TGraphic& graphic)
{
    Daten.Clear();
    UndoHandle = 0;
    try {
        TJPEGImage jpeg;
        jpeg.Assign(graphic);
        jpeg.SetCompressionQuality(TJPEGImage::DefaultCompressionQuality);
        jpeg.SaveToStream(Daten);
        Daten.SetPosition(0);
    } catch (const std::exception&) {
        Daten.Clear();
        return false;
    }
    // The display bitmap comes from the stored bytes, as after reading.
    UpdateBitmap();
    return true;
}

// An empty bitmap counts as a failure, and a failure leaves neither bytes nor Bitmap, so that the
// old picture does not pass for the new one.
bool TBildBasis::SetBitmap(const TBitmap& bitmap)
{
    const bool ok = !bitmap.Empty() && SetGraphic(bitmap);
    if (!ok) {
        Daten.Clear();
        Bitmap.SetSize(0, 0);
    }
    return ok;
}

// Has to run after a change of the bytes or of a setting that shapes the Bitmap. The decoder reads
// through a stream of its own, which leaves the position of Daten alone.
void TBildBasis::UpdateBitmap()
{
    if (Daten.Bytes().size() == 0) {
        Bitmap.SetSize(0, 0);
        return;
    }
    try {
        TJPEGImage jpeg;
        TMemoryStream data(Daten.Bytes());
        jpeg.LoadFromStream(data);
        UpdateBitmapFrom(jpeg);
    } catch (const std::exception&) {
        Bitmap.SetSize(0, 0);  // undecodable data are kept, the picture shows as missing
    }
}

// Gives the decoded picture without crop, corrections or effect. Without data the result is empty;
// unlike UpdateBitmap it does not catch a decoding error, so the caller has to expect an
// exception.
void TBildBasis::GetOriginalBitmap(TBitmap& bitmap) const
{
    bitmap.SetSize(0, 0);
    bitmap.SetPixelFormat(pf24bit);
    if (Daten.Bytes().size() == 0) {
        return;
    }
    TJPEGImage jpeg;
    TMemoryStream data(Daten.Bytes());
    jpeg.LoadFromStream(data);
    bitmap.Assign(jpeg.Bitmap());
    bitmap.SetPixelFormat(pf24bit);
}

void TBildBasis::Reload(bool onlyResolve)
{
    if (!Load(onlyResolve)) {
        Bitmap.SetSize(0, 0);
    }
}

// Folder and file name are joined as they are, so the folder has to end with its separator. An
// empty Pfad stands for the document's picture folder.
void TBildBasis::GetDisplayName(QString& name) const
{
    name = (Pfad.isEmpty() ? DocState().gBilderPfad : Pfad) + Datei;
}

// The order matters: cropping comes first, so the filters work on the visible part; transparency
// comes last, because a later filter would alter the key colour that DrawSource looks for.
void TBildBasis::UpdateBitmapFrom(TJPEGImage& jpeg)
{
    Bitmap.SetSize(0, 0);
    Bitmap.SetPixelFormat(pf24bit);
    const std::unique_ptr<TBitmap> pixels = jpeg.TakeBitmap();
    if (Komplett) {
        Bitmap.Swap(*pixels);  // the decoded pixels themselves, not a copy of them
        Bitmap.SetPixelFormat(pf24bit);
    } else {
        CopyBitmapRect(*pixels, Crop, Bitmap);
    }
    ApplyCorrections();
    if (Effekt != 0) {
        ApplyBildEffekt(Bitmap, Effekt, EffektStaerke);
    }
    ApplyTransparency();
}

// The neutral values, 0 and for saturation 256, skip their filter. Greyscale rules out the colour
// balance, but brightness, contrast and saturation still follow, each working on the result of the
// step before.
void TBildBasis::ApplyCorrections()
{
    if (Bitmap.Empty()) {
        return;
    }
    const TBildKorrekturen& k = Korrekturen;
    if (k.Graustufen) {
        BitmapGrayscale(Bitmap);
    } else if (k.Rot != 0 || k.Gruen != 0 || k.Blau != 0) {
        BitmapColorBalance(Bitmap, k.Rot, k.Gruen, k.Blau);
    }
    if (k.Helligkeit != 0) {
        BitmapBrightness(Bitmap, k.Helligkeit);
    }
    if (k.Kontrast != 0) {
        BitmapContrast(Bitmap, k.Kontrast);
    }
    if (k.Saettigung != 256) {
        BitmapSaturation(Bitmap, k.Saettigung);
    }
}

// The key is the bottom left pixel or the chosen colour. JPEG spreads a flat colour into
// neighbouring values, so near ones are drawn to the key here, before DrawSource makes it
// transparent. An empty Bitmap has no corner pixel to read.
void TBildBasis::ApplyTransparency()
{
    if (!Transparent || Bitmap.Empty()) {
        return;
    }
    const TColor key = TransAuto ? Bitmap.PixelColor(0, Bitmap.Height() - 1) : TransFarbe;
    BitmapSnapToColor(Bitmap, key, 4);
}

// staerke is a percentage, scaled to the range of the effect by integer division and not below 0.
// At 50, part(127) is 63, part(30) is 15 and the value for effect 14 is 255 - 127 = 128. The + 1
// in some cases keeps the argument at 1 or more even at strength 0. An unknown effect number
// changes nothing.
void ApplyBildEffekt(TBitmap& bitmap, int effekt, int staerke)
{
    const auto part = [staerke](int x) { return std::max(x * staerke / 100, 0); };
    switch (effekt) {
        case 1:
            BitmapSepia(bitmap, part(127), true);
            break;
        case 2:
            BitmapSepia(bitmap, part(127), false);
            break;
        case 3:
            BitmapRelief(bitmap);
            break;
        case 4:
            BitmapShake(bitmap, part(30));
            break;
        case 5:
            BitmapGaussBlur(bitmap, part(30));
            break;
        case 6:
            BitmapGrayNoise(bitmap, part(511));
            break;
        case 7:
            BitmapColorNoise(bitmap, part(511));
            break;
        case 8:
            BitmapMosaic(bitmap, part(30));
            break;
        case 9:
            BitmapSmear(bitmap, part(30) + 1);
            break;
        case 10:
            BitmapTriangleRipple(bitmap, part(30) + 1);
            break;
        case 11:
            BitmapSawtoothRipple(bitmap, part(30) + 1);
            break;
        case 12:
            BitmapRandomRipple(bitmap, part(511));
            break;
        case 13:
            BitmapPosterize(bitmap, part(255) + 1);
            break;
        case 14:
            BitmapSolarize(bitmap, 255 - part(255));
            break;
        default:
            break;
    }
}

// --- Drawing ----------------------------------------------------------------------

TBildPlacement TBildBasis::Place(const TRect& box, int width, int height, bool forceOptimal) const
{
    const int bw = box.Right - box.Left;
    const int bh = box.Bottom - box.Top;
    TBildPlacement p;
    p.Source = TGPRectF{0, 0, static_cast<float>(width), static_cast<float>(height)};
    p.Dest = p.Last = box;
    // Returned before bh and height serve as divisors; Source is then the whole picture and Dest
    // the box.
    if (bw <= 0 || bh <= 0 || width <= 0 || height <= 0) {
        return p;
    }
    int mode = forceOptimal ? int(biOptimal) : BildFormat;
    // Comes after the choice above, so strips override forceOptimal as well as BildFormat.
    if (Streifen) {
        mode = biHoehe;
    }
    if (mode == biOriginal) {
        // Half a millimetre a pixel, centred; what lies outside the box is cut off.
        const TRect full = Centred(box, 5 * width, 5 * height);
        const TRect shown{std::max(full.Left, box.Left), std::max(full.Top, box.Top),
                          std::min(full.Right, box.Right), std::min(full.Bottom, box.Bottom)};
        // What the box cuts off is taken from the source at 5 units a pixel. A picture 30 wide in
        // a box from 0 to 100 spans -25 to 125, so Source starts at pixel 5 and is 20 wide.
        p.Source = TGPRectF{(shown.Left - full.Left) / 5.0f, (shown.Top - full.Top) / 5.0f,
                            (shown.Right - shown.Left) / 5.0f, (shown.Bottom - shown.Top) / 5.0f};
        p.Dest = p.Last = shown;
        return p;
    }
    // fw and fh are the largest size of the picture's aspect that fits the box. biAusfuellend
    // becomes the mode that fills the other direction and crops: a picture wider than the box's
    // aspect fills the height, a taller one the width.
    const double a = static_cast<double>(bw) / bh;
    const double ratio = static_cast<double>(width) / height;
    int fw = 0;
    int fh = 0;
    if (ratio > a) {
        fw = bw;
        fh = static_cast<int>(Round(bw / ratio));
        if (mode == biAusfuellend) {
            mode = biHoehe;
        }
    } else {
        fw = static_cast<int>(Round(bh * ratio));
        fh = bh;
        if (mode == biAusfuellend) {
            mode = biBreite;
        }
    }
    if (mode == biHoehe && Streifen) {
        // A strip has the aspect of the box and counts from 1: for a box of 50 by 100, a picture
        // 100 high has strips 50 wide, and StreifenNr 3 starts at pixel 100. With Frame off, Draw
        // puts no border around a strip.
        const int s = static_cast<int>(Round(height * a));
        p.Source = TGPRectF{static_cast<float>(s * (StreifenNr - 1)), 0, static_cast<float>(s),
                            static_cast<float>(height)};
        p.Frame = false;
    } else if (mode == biHoehe && fh != bh) {
        const int s = static_cast<int>(Round(height * a));
        p.Source = TGPRectF{(width - s) / 2.0f, 0, static_cast<float>(s), static_cast<float>(height)};
    } else if (mode == biBreite && fw != bw) {
        // A box of 100 by 50 and a picture of 200 by 200 give s = 200 / 2 = 100, so the rows 50 to
        // 150 fill the box.
        const int s = static_cast<int>(Round(width / a));
        p.Source = TGPRectF{0, (height - s) / 2.0f, static_cast<float>(width), static_cast<float>(s)};
    } else {
        // Also reached by biHoehe and biBreite when the fitted size already fills their direction;
        // the rest of the box stays free.
        p.Dest = p.Last = Centred(box, fw, fh);
    }
    return p;
}

TRect TBildBasis::GetBildRect(const TRect& box) const
{
    if (Bitmap.Empty()) {
        return Fuellen ? box : TRect{};
    }
    return Place(box, Bitmap.Width(), Bitmap.Height(), false).Last;
}

void TBildBasis::Draw(TGPGraphics& graphics, const TRect& r, bool forceOptimal, const TBildVignette* vignette,
                      int drehung)
{
    // Without a picture LastRect is the filled box or, without a fill, empty. The placeholder is
    // for the screen and left out in print. It is drawn without the vignette, which keeps it out
    // of the cache in Prepared, whose key describes the Bitmap.
    if (Bitmap.Empty()) {
        if (Fuellen) {
            graphics.FillRectangleRect(TGPSolidBrush(ColorToARGB(FuellFarbe)), r);
            if (Rahmen) {
                graphics.DrawRectangleRect(TGPPen(ColorToARGB(RahmenFarbe), static_cast<float>(RahmenDicke)),
                                           r);
            }
            LastRect = r;
        } else {
            LastRect = TRect{};
        }
        if (DocState().gDrucken) {
            return;
        }
        const TGPBitmap& placeholder = KeinBild();
        DrawSource(graphics, placeholder,
                   Place(r, placeholder.GetWidth(), placeholder.GetHeight(), forceOptimal), nullptr, drehung);
        return;
    }
    const TBildPlacement placement = Place(r, Bitmap.Width(), Bitmap.Height(), forceOptimal);
    // The display bitmap is the only decoded copy the picture keeps: the
    // painter gets an opaque 32-bit copy for this one draw, the form whose
    // scaling and turning Qt does exactly as before (a 24-bit source takes
    // other paths, with other rounding, when smoothed or turned), and which
    // the PDF engine embeds without converting it again.
    DrawSource(graphics, TGPBitmap(Bitmap.ToQImage()), placement, vignette, drehung);
    LastRect = placement.Last;
    if (Rahmen && placement.Frame) {
        graphics.DrawRectangleRect(TGPPen(ColorToARGB(RahmenFarbe), static_cast<float>(RahmenDicke)),
                                   LastRect);
    }
}

void TBildBasis::DrawInRectF(TGPGraphics& graphics, const TGPRectF& r, bool forceOptimal)
{
    Draw(graphics, GPRectFToRect(r), forceOptimal);
}

void TBildBasis::DrawSource(TGPGraphics& graphics, const TGPBitmap& picture, const TBildPlacement& placement,
                            const TBildVignette* vignette, int drehung)
{
    // Saved so that the turning does not reach what is drawn afterwards. drehung counts tenths of
    // a degree, so 900 turns by -90; the turn is about the origin, which the caller has to set to
    // suit Dest.
    const GraphicsState state = graphics.Save();
    if (drehung != 0) {
        graphics.RotateTransform(-drehung / 10.0f);
    }
    const TGPRectF dest = ToRectF(placement.Dest);
    const TGPRectF& src = placement.Source;
    if (vignette) {
        // Art 0 is white, 1 black and 2 the vignette's own colour; a higher value paints no
        // background, so what lies beneath shows through the faded parts.
        if (vignette->Art <= 2) {
            const TColor background = vignette->Art == 0   ? clWhite
                                      : vignette->Art == 1 ? clBlack
                                                           : vignette->Farbe;
            graphics.FillRectangle(TGPSolidBrush(ColorToARGB(background)), dest);
        }
        const TGPBitmap& faded = Prepared(
            picture, TPreparedKey{Bitmap.ChangeStamp(), 1, static_cast<quint32>(vignette->TransparenzGrau),
                                  static_cast<quint32>(vignette->DeckungGrau), vignette->Form});
        graphics.DrawImage(faded, dest, src.X, src.Y, src.Width, src.Height, UnitPixel);
    } else if (Transparent && &picture != &KeinBild()) {
        // Chosen as in ApplyTransparency, so that both steps agree on the key; the range of 5
        // either way also takes in small deviations from it.
        const TColor key = TransAuto ? Bitmap.PixelColor(0, Bitmap.Height() - 1) : TransFarbe;
        const ARGB opaque = ColorToARGB(key);
        const TGPBitmap& keyed = Prepared(
            picture,
            TPreparedKey{Bitmap.ChangeStamp(), 2, BrightenARGB(opaque, -5), BrightenARGB(opaque, 5), 0});
        graphics.DrawImage(keyed, dest, src.X, src.Y, src.Width, src.Height, UnitPixel);
    } else {
        graphics.DrawImage(picture, dest, src.X, src.Y, src.Width, src.Height, UnitPixel);
    }
    graphics.Restore(state);
}

// The faded or keyed picture is made once for its bitmap and values, not at every paint.
const TGPBitmap& TBildBasis::Prepared(const TGPBitmap& picture, const TPreparedKey& key)
{
    // One copy is kept, so another kind or value replaces it, and the returned reference lasts
    // until then. The change stamp in the key makes a changed Bitmap count as a new picture.
    if (FPrepared && FPreparedKey == key) {
        return *FPrepared;
    }
    if (key.Kind == 1) {
        auto faded = std::make_unique<TGPBitmap>(picture.QtImage().convertToFormat(QImage::Format_ARGB32));
        TGPBitmap mask(faded->GetWidth(), faded->GetHeight(), PixelFormat32bppARGB);
        {
            // The inner scope ends the graphics before MaskToAlpha reads the mask. The grey values
            // are inverted for the blend, so 0x404040 becomes 0xBFBFBF.
            TGPGraphics maskGraphics(mask);
            GPBlendFill(
                maskGraphics,
                TGPRectF{0, 0, static_cast<float>(mask.GetWidth()), static_cast<float>(mask.GetHeight())},
                MakeARGB(255, key.A ^ 0xFFFFFF), MakeARGB(255, key.B ^ 0xFFFFFF),
                static_cast<TBlendFillType>(key.Form), true);
        }
        MaskToAlpha(mask, *faded);
        FPrepared = std::move(faded);
    } else {
        TGPImageAttributes attributes;
        attributes.SetColorKey(key.A, key.B);
        FPrepared = std::make_unique<TGPBitmap>(attributes.Apply(picture.QtImage()));
    }
    // Set after the new copy exists, so that an exception while making it leaves the old copy with
    // its old key.
    FPreparedKey = key;
    return *FPrepared;
}

// --- TBild ----------------------------------------------------------------------------

bool TBild::Load(bool onlyResolve)
{
    // The database way ignores onlyResolve, so that Load(true) still fetches a picture from there.
    if (Quelle == bqDatenbank) {
        return LoadFromDatabase(AufnNr, BildNr);
    }
    return TBildBasis::Load(onlyResolve);
}

void TBild::DrawMissingZ(TZorCanvas& canvas, const TRect& r) const
{
    if (Quelle == bqDatei) {
        TBildBasis::DrawMissingZ(canvas, r);
    }
}

void TBild::Write(TWriter& writer) const
{
    writer.WriteInteger(Quelle);
    writer.WriteInteger(AufnNr);
    writer.WriteInteger(BildNr);
    TBildBasis::Write(writer);
}

void TBild::Read(TReader& reader)
{
    // Quelle is read before the base's fields, as Write puts it first and as the base's Read may
    // start a load, which goes by Quelle.
    Quelle = static_cast<quint8>(reader.ReadInteger());
    AufnNr = reader.ReadInteger();
    BildNr = reader.ReadInteger();
    TBildBasis::Read(reader);
    // A loaded database replaces the stored bytes; without one they stay, as LoadFromDatabase
    // returns before touching them.
    if (Quelle == bqDatenbank) {
        LoadFromDatabase(AufnNr, BildNr);
    }
    if (reader.LayoutVersion() <= 2) {
        // Layouts up to version 2 hold no crop, so it becomes the whole picture; this has to wait
        // until loading has given the size.
        Crop = TRect{0, 0, Bitmap.Width(), Bitmap.Height()};
    }
}

void TBild::Assign(const TBildBasis& other)
{
    TBildBasis::Assign(other);
    if (const auto* bild = dynamic_cast<const TBild*>(&other)) {
        Quelle = bild->Quelle;
        AufnNr = bild->AufnNr;
        BildNr = bild->BildNr;
    }
}

void TBild::Clear()
{
    TBildBasis::Clear();
    Quelle = bqDatei;
    AufnNr = 0;
    BildNr = 0;
}

void TBild::GetName(QString& name) const
{
    if (Quelle == bqDatenbank) {
        name = Format(QStringLiteral("%d / %d"), {AufnNr, BildNr});
    } else {
        TBildBasis::GetName(name);
    }
}

bool TBild::LoadFromDatabase(int aufnNr, int bildNr)
{
    const TMediaContext& media = MediaContext();
    const TVerbindungen& verbindung = media.Verbindung;
    if (!verbindung.gZFL5Geladen && !verbindung.gZFL4Geladen) {
        // Without a database the picture keeps what the layout holds, so
        // that saving does not lose it.
        return false;
    }
    const TKassInfo* kass = media.Medium.gAktKass;
    TBitmap picture;
    bool loaded = false;
    // ZFL5 goes before ZFL4 when both are loaded. A negative number from the lookup, like a
    // missing current medium, leads to the clearing below.
    if (kass && verbindung.gZFL5Geladen) {
        const int titelNr = Zfl5GetTitelNr(kass, aufnNr);
        loaded = titelNr >= 0 && Zfl5LoadTitelBild(titelNr, bildNr, picture);
    } else if (kass) {
        const int nr = Zfl4GetAufnNr(kass, aufnNr);
        loaded = nr >= 0 && Zfl4LoadAufnBild(nr, bildNr, picture);
    }
    if (loaded && SetBitmap(picture)) {
        return true;
    }
    // A loaded database without a matching picture empties this one, so that the picture of an
    // earlier medium does not stay.
    Daten.Clear();
    UndoHandle = 0;
    Bitmap.SetSize(0, 0);
    return false;
}

void ReloadBilderOfKind(int kind)
{
    // Pictures that are no TBild or have another source are passed over. The next link is read
    // after Load, so Load must not destroy the picture it runs on.
    for (TBildBasis* bild = TBildBasis::FFirstLive; bild != nullptr; bild = bild->FNextLive) {
        const auto* held = dynamic_cast<TBild*>(bild);
        if (held && held->Quelle == kind) {
            bild->Load(true);
        }
    }
}
