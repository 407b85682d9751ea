/*
 * Stores, copies and paints one of 19 shapes with a fill, a pen outline and a text inside.
 * PaintForm sets TextRect to the shape's rectangle, PaintUmriss draws the shape and narrows
 * TextRect to the room it leaves, and the text is drawn last into what remains. TextRect is thus
 * working state shared by the paint methods, and the order of these steps matters. The stored
 * layout of the text is never altered by painting, which works on a copy. Records up to version 2
 * take a separate reading path.
 */
#include "model/FeldForm.h"

#include "lib/gui/Basics.h"
#include "model/DocumentState.h"
#include "model/DrawRoutines.h"
#include "model/FontRecord.h"
#include "model/LayoutBereich.h"
#include "model/TextDrawing.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPPen.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/gdiplus/GPRegion.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

#include <array>

namespace {

// The display names of the kinds, in kind order.
constexpr std::array<const char*, FormArtCount> FormNamen = {
    "Rechteck",
    "abgr. Rechteck",
    "Achteck",
    "Oval",
    "Ellipse",
    "Raute",
    "lieg. Sechseck",
    "steh. Sechseck",
    "Polygon",
    "Stern",
    "Stern-Polygon",
    "Kreuz",
    "Kreuz (Konvex)",
    "Kreuz (abgerundet)",
    "Parallelogramm",
    "Trapez",
    "Erhöhte Tafel",
    "Vertiefte Tafel",
    "diagonaler Streifen",
};

constexpr quint8 TafelAlpha = 48;  // the automatic bevels: translucent white and black

TGPPointF PointF(const TPoint& p)
{
    return TGPPointF{static_cast<float>(p.X), static_cast<float>(p.Y)};
}

}  // namespace

TFeldForm::TFeldForm(TLayoutBereich* bereich, int y, int x, TPageView* preview)
    : TFeldBasis(bereich, y, x, preview), Bild(std::make_unique<TBild>())
{
    FeldTyp = ftForm;
    InnerMargin = 10;
    FuellungBlend = TBlendInfo{clLime, 255, clGreen, 255, bfVert, true};
    FuellungSchraffur = THatchInfo{kHatchStyleSolid, 0x00BFBF, 255, 0x8CE6F0, 255};
    // Fields built from a stream tag have no area yet, so their Font stays at its default until
    // Read fills it. Otherwise the field starts with a copy of the area's font.
    if (bereich) {
        Font.Assign(bereich->GetFont());
    }
}

TFeldForm::~TFeldForm() = default;

void TFeldForm::GetName(QString& name) const
{
    // FormArt is the index into the name table and is unsigned, so the upper bound is the only
    // test needed. Reading stores the number unchecked, which makes this test necessary.
    if (FormArt < FormArtCount) {
        name = QString::fromUtf8(FormNamen[FormArt]);
    }
}

void TFeldForm::GetInfoText(int /*recording*/, QString& text) const
{
    text = Text;
}

void TFeldForm::SetText(const QString& s)
{
    if (s != Text) {
        Text = s;
    }
    // This is worked out on each call, even for an unchanged text: "A\rB" sets TrimWord and "AB"
    // clears it. It overrides a TrimWord set earlier, so a caller with its own value must set it
    // afterwards.
    TextInfo.TrimWord = Text.contains(QLatin1Char('\r'));
    UpdateTreeNode();
}

const TFont& TFeldForm::GetBereichFont() const
{
    return Bereich ? Bereich->GetFont() : Font;
}

const TFont& TFeldForm::GetFont() const
{
    // The font is looked up on each call, so a field that follows its area picks up a changed area
    // font at the next paint. The own Font stays stored meanwhile and is written and copied in
    // both cases.
    return BereichFont ? GetBereichFont() : Font;
}

void TFeldForm::Assign(const TFeldBasis& source)
{
    // The source must be a shape field; the cast throws std::bad_cast for another type before
    // anything is changed. TextRect is left out below because each paint works it out again.
    const auto& other = dynamic_cast<const TFeldForm&>(source);
    AssignBase(other);
    FormArt = other.FormArt;
    Rundung = other.Rundung;
    Ecken = other.Ecken;
    FormDrehung = other.FormDrehung;
    Schaerfe = other.Schaerfe;
    KrRelativ = other.KrRelativ;
    Prozent = other.Prozent;
    TafelBreite = other.TafelBreite;
    TafelAuto = other.TafelAuto;
    TafelHell = other.TafelHell;
    TafelDunkel = other.TafelDunkel;
    StreifenPos = other.StreifenPos;
    StreifenHoehe = other.StreifenHoehe;
    StreifenReserve = other.StreifenReserve;
    Font.Assign(other.Font);
    BereichFont = other.BereichFont;
    SchriftInfo.Assign(other.SchriftInfo);
    Text = other.Text;
    TextInfo.Assign(other.TextInfo);
    InnerMargin = other.InnerMargin;
    KeepSquare = other.KeepSquare;
    Rahmen = other.Rahmen;
    RahmenDicke = other.RahmenDicke;
    RahmenFarbe = other.RahmenFarbe;
    RahmenStil = other.RahmenStil;
    Bild->Assign(*other.Bild);
    FuellungArt = other.FuellungArt;
    FuellungBlend = other.FuellungBlend;
    FuellungMuster = other.FuellungMuster;
    // Copied as a bare pointer along with the name, since the registry owns the bitmap. Bild is
    // owned by each field, so its content is copied rather than its pointer.
    FuellungMusterBitmap = other.FuellungMusterBitmap;
    FuellungSchraffur = other.FuellungSchraffur;
}

void TFeldForm::Write(TWriter& writer) const
{
    writer.WriteInteger(FeldTag(ftForm));
    WriteBase(writer);
    writer.WriteInteger(FormArt);
    writer.WriteBoolean(KeepSquare);
    for (const int value : {Rundung, Ecken, FormDrehung, Schaerfe}) {
        writer.WriteInteger(value);
    }
    writer.WriteBoolean(KrRelativ);
    writer.WriteInteger(Prozent);
    writer.WriteInteger(TafelBreite);
    writer.WriteBoolean(TafelAuto);
    writer.WriteInteger(TafelHell);
    writer.WriteInteger(TafelDunkel);
    // These three values exist in the record for the stripe alone. The reader can tell because
    // FormArt was written near the start; testing anything not yet written would throw the two
    // sides out of step.
    if (FormArt == faDiagStreifen) {
        for (const int value : {static_cast<int>(StreifenPos), StreifenHoehe, StreifenReserve}) {
            writer.WriteInteger(value);
        }
    }
    WriteFont(writer, Font);
    writer.WriteBoolean(BereichFont);
    SchriftInfo.Write(writer);
    writer.WriteString(Text);
    writer.WriteInteger(InnerMargin);
    TextInfo.Write(writer);
    writer.WriteBoolean(Rahmen);
    writer.WriteInteger(RahmenDicke);
    writer.WriteInteger(RahmenFarbe);
    writer.WriteInteger(static_cast<qint8>(RahmenStil));
    writer.WriteInteger(FuellungArt);
    WriteFuellungSatz(writer, FuellungBlend, FuellungMuster, FuellungSchraffur);
    Bild->Write(writer);
}

void TFeldForm::Read(TReader& reader)
{
    TFeldBasis::Read(reader);
    const int version = reader.LayoutVersion();
    // The old layout shares its first values with the new one but then goes straight to the font,
    // so the whole rest is read separately.
    if (version <= 2) {
        ReadOld(reader);
        return;
    }
    FormArt = static_cast<quint8>(reader.ReadInteger());
    KeepSquare = reader.ReadBoolean();
    Rundung = reader.ReadInteger();
    Ecken = reader.ReadInteger();
    FormDrehung = reader.ReadInteger();
    Schaerfe = reader.ReadInteger();
    KrRelativ = reader.ReadBoolean();
    Prozent = reader.ReadInteger();
    TafelBreite = reader.ReadInteger();
    TafelAuto = reader.ReadBoolean();
    TafelHell = reader.ReadInteger();
    TafelDunkel = reader.ReadInteger();
    // Must match the condition in Write. Reading these for another shape would take the font's
    // data for stripe values and shift everything after them.
    if (FormArt == faDiagStreifen) {
        StreifenPos = static_cast<quint8>(reader.ReadInteger());
        StreifenHoehe = reader.ReadInteger();
        StreifenReserve = reader.ReadInteger();
    }
    ReadFont(reader, Font);
    BereichFont = reader.ReadBoolean();
    SchriftInfo.Read(reader);
    // SetText derives TrimWord from the text, so it runs before TextInfo is read and cannot
    // overwrite what the record restores there.
    SetText(reader.ReadString());
    InnerMargin = reader.ReadInteger();
    TextInfo.Read(reader);
    Rahmen = reader.ReadBoolean();
    RahmenDicke = reader.ReadInteger();
    RahmenFarbe = reader.ReadInteger();
    // Records before version 10 hold no dash style, so nothing may be read for them; 0 is the
    // solid line in GDI+.
    RahmenStil = version >= 10 ? static_cast<quint8>(reader.ReadInteger()) : 0;
    FuellungArt = static_cast<quint8>(reader.ReadInteger());
    ReadFuellungSatz(reader, FuellungBlend, FuellungMuster, FuellungMusterBitmap, FuellungSchraffur);
    Bild->Read(reader);
}

// Versions 1 and 2: the kind's first values, the font and text, wrapping
// and direction of the text, the outline and a blend fill in its old form.
void TFeldForm::ReadOld(TReader& reader)
{
    // Values missing from the old record, such as the bevels, KrRelativ, Prozent and RahmenStil,
    // are not touched here. A newly built field therefore keeps its class defaults for them.
    FormArt = static_cast<quint8>(reader.ReadInteger());
    KeepSquare = reader.ReadBoolean();
    Rundung = reader.ReadInteger();
    Ecken = reader.ReadInteger();
    FormDrehung = reader.ReadInteger();
    Schaerfe = reader.ReadInteger();
    ReadFont(reader, Font);
    BereichFont = reader.ReadBoolean();
    SetText(reader.ReadString());
    InnerMargin = reader.ReadInteger();
    // Only wrapping and angle are stored here, so the TrimWord that SetText has just derived from
    // the text stays in force.
    TextInfo.Umbrechen = reader.ReadBoolean();
    TextInfo.Winkel = reader.ReadInteger();
    Rahmen = reader.ReadBoolean();
    RahmenDicke = reader.ReadInteger();
    RahmenFarbe = reader.ReadInteger();
    // The old record has just a yes or no for the fill, so true becomes a blend. Its colours
    // follow in either case and are made fully opaque.
    FuellungArt = reader.ReadBoolean() ? fkBlend : fkKeine;
    FuellungBlend.Colour1 = reader.ReadInteger();
    FuellungBlend.Colour2 = reader.ReadInteger();
    FuellungBlend.Alpha1 = FuellungBlend.Alpha2 = 255;
    FuellungBlend.BlendType = OldBlendKind(reader.ReadInteger());
    FuellungBlend.Enabled = true;
    FuellungMuster.clear();
    FuellungMusterBitmap = nullptr;
}

void TFeldForm::Paint(TGPGraphics& graphics)
{
    const GraphicsState state = BeginPaint(graphics);
    TFeldBasis::Paint(graphics);
    // Outline mode shows only the shape's name. PaintForm is skipped, so TextRect keeps the value
    // of the last full paint.
    if (DocState().gOutlineMode) {
        QString name;
        GetName(name);
        PaintOutlineCaption(graphics, name);
    } else {
        PaintForm(graphics);
    }
    graphics.Restore(state);
}

TFormMasse TFeldForm::Masse() const
{
    // The values are matched by position, so their order must follow the members of TFormMasse.
    // The bevel width is not among them; PaintTafel passes it on directly.
    return TFormMasse{Rundung, Ecken,       FormDrehung, Schaerfe,     KrRelativ,
                      Prozent, RahmenDicke, StreifenPos, StreifenHoehe};
}

void TFeldForm::PaintForm(TGPGraphics& graphics)
{
    // A pen draws half its width on either side of the path, so the shape moves inwards by that
    // half to keep the outline within PaintRect. With a thickness of 10 each edge moves in by 5,
    // and the pen reaches back out by 5.
    const TRect r = Rahmen ? GrowRect(PaintRect, -(RahmenDicke / 2), -(RahmenDicke / 2)) : PaintRect;
    TextRect = r;
    // The stripe sets the text's direction for this paint only.
    TTextInfo textInfo;
    // PaintUmriss may change direction and angle. Working on TextInfo itself would carry the
    // stripe's values over into the saved record.
    textInfo.Assign(TextInfo);
    const std::optional<TGPRegion> region = PaintUmriss(graphics, r, textInfo);
    if (!region) {
        return;
    }
    // For a plain rectangle 200 wide with an outline of 5 and a margin of 10, the path is 196 wide
    // after 5 / 2 = 2 comes off each side. PaintPath then takes off 5 per side, leaving 186, and
    // the margin leaves 166 for the text.
    TextRect = GrowRect(TextRect, -InnerMargin, -InnerMargin);
    // Characters are stacked only for upright text without TrimWord; a text containing a carriage
    // return normally has TrimWord set by SetText and goes through unstacked.
    const QString text = textInfo.Senkrecht && !textInfo.TrimWord ? StackChars(Text) : Text;
    if (text.isEmpty()) {
        return;
    }
    // Text on an arc is laid out from TextRect alone, while the other way also needs the shape's
    // region.
    if (textInfo.Kreisfoermig) {
        DrawArcText(graphics, GetFont(), text, Drehung, SchriftInfo, textInfo, TextRect);
    } else {
        DrawEffectText(graphics, *region, GetFont(), Drehung, SchriftInfo, textInfo, TextRect, text);
    }
}

std::optional<TGPRegion> TFeldForm::PaintUmriss(TGPGraphics& graphics, const TRect& r, TTextInfo& textInfo)
{
    // Plates consist of several polygons with different colours, so they have no single outline
    // and leave before the path is built.
    if (FormArt == faTafelErhoeht || FormArt == faTafelVertieft) {
        return PaintTafel(graphics, r);
    }
    TGPGraphicsPath path(FillModeAlternate);
    if (!AddFormUmriss(path, FormArt, r, Masse())) {
        return std::nullopt;
    }
    // Set before PaintPath, because that takes the outline's thickness off TextRect. The text
    // follows the slope of the stripe, which overrides a vertical setting.
    if (FormArt == faDiagStreifen) {
        const TStreifen streifen = DiagonalStreifen(r, StreifenPos, StreifenHoehe);
        textInfo.Senkrecht = false;
        textInfo.Winkel = streifen.Winkel;
        TextRect = streifen.TextRect;
    }
    PaintPath(graphics, path, r);
    if (FormArt == faStern) {
        // The text goes into the inner polygon, which the alternate path leaves open.
        std::unique_ptr<TGPGraphicsPath> ganz = path.Clone();
        // In winding mode the core counts as inside as well, so the clone covers the entire star.
        // Taking away the original alternate path leaves just the core. The original keeps its
        // mode, as it has already been painted with an open middle.
        ganz->SetFillMode(FillModeWinding);
        TGPRegion innen(*ganz);
        innen.Exclude(path);
        TextRect = RegionBoundsRect(graphics, innen);
        return innen;
    }
    TGPRegion region(path);
    // The comparison relies on the numeric order of the shapes and covers 8 to 15, except the
    // star, which has returned above. Their TextRect is replaced by the bounds of the region, so
    // the outline inset from PaintPath no longer counts. Shapes 0 to 7 and the stripe keep their
    // inset rectangle.
    if (FormArt >= faPolygon && FormArt <= faTrapez) {
        TextRect = RegionBoundsRect(graphics, region);
    }
    return region;
}

void TFeldForm::PaintPath(TGPGraphics& graphics, const TGPGraphicsPath& path, const TRect& r)
{
    if (FuellungArt != fkKeine) {
        const GraphicsState state = graphics.Save();
        // The fill is laid over the full rectangle and cut by the path, so a blend runs across the
        // whole of r whatever the shape. The clip must be gone before the outline is drawn, or the
        // pen's outer half would be cut off.
        graphics.SetClip(path, CombineModeIntersect);
        PaintFuellung(graphics, r, FuellungArt, FuellungBlend, FuellungMusterBitmap, FuellungSchraffur,
                      Bild.get());
        graphics.Restore(state);
    }
    if (Rahmen) {
        // The text keeps a full pen thickness away from the rectangle's edge, although only half
        // of the pen lies inside the path.
        TextRect = GrowRect(TextRect, -RahmenDicke, -RahmenDicke);
        TGPPen pen(ColorToARGB(RahmenFarbe), static_cast<float>(RahmenDicke));
        pen.SetDashStyle(static_cast<DashStyle>(RahmenStil));
        graphics.DrawPath(pen, path);
    }
}

TGPRegion TFeldForm::PaintTafel(TGPGraphics& graphics, const TRect& r)
{
    const TTafel tafel = TafelSeiten(r, TafelBreite);
    // The fill goes down first over the whole plate. Automatic bevels have an alpha of 48 out of
    // 255, so it shows through them, and painting it later would hide them.
    PaintFuellung(graphics, NormalizeRect(r), FuellungArt, FuellungBlend, FuellungMusterBitmap,
                  FuellungSchraffur, Bild.get());
    const ARGB weiss = TafelAuto ? MakeARGB(TafelAlpha, clWhite) : ColorToARGB(TafelHell);
    const ARGB schwarz = TafelAuto ? MakeARGB(TafelAlpha, clBlack) : ColorToARGB(TafelDunkel);
    const bool erhoeht = FormArt == faTafelErhoeht;
    // A raised plate has light left and top sides and dark right and bottom ones. The sunken plate
    // swaps the two, which also applies to bevel colours chosen by the user.
    const ARGB hell = erhoeht ? weiss : schwarz;
    const ARGB dunkel = erhoeht ? schwarz : weiss;
    std::optional<TGPPen> pen;
    if (Rahmen) {
        pen.emplace(ColorToARGB(RahmenFarbe), static_cast<float>(RahmenDicke));
        pen->SetDashStyle(static_cast<DashStyle>(RahmenStil));
    }
    // The pairs refer to the corner arrays inside tafel without copying them, so tafel has to
    // outlive the loop.
    const std::pair<const std::array<TPoint, 4>&, ARGB> seiten[] = {
        {tafel.Links, hell}, {tafel.Oben, hell}, {tafel.Rechts, dunkel}, {tafel.Unten, dunkel}};
    for (const auto& [ecken, farbe] : seiten) {
        TGPGraphicsPath path(FillModeAlternate);
        const std::array<TGPPointF, 4> points{PointF(ecken[0]), PointF(ecken[1]), PointF(ecken[2]),
                                              PointF(ecken[3])};
        path.AddPolygon(points);
        // Without an outline the optional is empty and a null pen is passed, so each side is drawn
        // with its colour alone.
        FillPathWithPen(graphics, path, farbe, pen ? &*pen : nullptr);
    }
    // The text gets the flat middle of the plate. Rectangle and region are set from the same
    // value, and only InnerMargin is taken off afterwards, in PaintForm.
    TextRect = tafel.Innen;
    return TGPRegion(RectToGPRectF(tafel.Innen));
}
