/*
 * Prints a list of data items for the recordings of the current medium, flowing captions, values
 * and separators like words on lines. Paint leads to PaintInhalt, which sets the line height and
 * blank width that the measuring methods depend on and then runs LayoutAufnahme per recording:
 * first without drawing if frames or fills need the block sizes, then drawing. LayoutAufnahme
 * takes the items in order through MeasureInfo, GapAfter, DrawSeparator and DrawInfo and notes
 * their places in Plaetze. Read and Write share one stream order for settings and items.
 */
#include "model/FeldSammel.h"

#include "lib/gui/GdiPStuff.h"
#include "lib/gui/SymbolFonts.h"
#include "lib/gui/TextMeasure.h"
#include "media/AufnInfoText.h"
#include "media/DataID.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/FeldText.h"
#include "model/FontRecord.h"
#include "model/LayoutBereich.h"
#include "model/TextDrawing.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPPen.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/gdiplus/GPStringFormat.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"
#include "platform/vcl/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString& WingdingsFace()
{
    static const QString face = QStringLiteral("Wingdings");
    return face;
}

// The separator's code: its first character in Windows-1252.
int TrennCode(const TSammelInfo& info)
{
    if (info.TrennZeichen.isEmpty()) {
        return 0;
    }
    // The conversion lets codes from 128 up be compared as plain numbers, and the cast to quint8
    // keeps them from turning negative where char is signed. The result is 0 when there is no
    // separator or the conversion yields nothing.
    const QByteArray ansi = UnicodeToAnsi(info.TrennZeichen.left(1));
    return ansi.isEmpty() ? 0 : static_cast<quint8>(ansi[0]);
}

bool IsMultiLine(int code)
{
    // The code carries the line limit: 129 to 137 allow 1 to 9 lines (code - 128), while 180 sets
    // no practical limit. MeasureInfo turns this into the height the text may wrap in.
    return (code >= 129 && code <= 137) || code == 180;
}

bool IsComma(int code)
{
    return code == ',' || code == ':' || code == ';';
}

}  // namespace

// Tells which separator codes are set in the symbol face and not in the field's own font. Some of
// them also steer the layout: 129 to 137 and 180 make a value multi-line, 220 reserves a fixed
// width and 234 ends the line.
bool IsSammelSymbolCode(int code)
{
    switch (code) {
        case 108:
        case 110:
        case 111:
        case 122:
        case 167:
        case 195:
        case 220:
        case 234:
            return true;
        default:
            return (code >= 115 && code <= 119) || (code >= 129 && code <= 137) ||
                   (code >= 169 && code <= 181);
    }
}

// What one item shows for one recording, measured.
struct TFeldSammel::TMass {
    // While this is false LayoutAufnahme skips the item, so DrawInfo, which dereferences Bitmap
    // for a symbol, is not reached with a null one.
    bool Zeigt = false;
    bool Symbol = false;
    bool BeschrHinten = false;  // the caption follows the value
    TBitmap* Bitmap = nullptr;  // a symbol's, owned by the media data
    QString Beschriftung;
    QString Wert;
    // MeasureInfo supplies the sizes of the boxes; the positions of the caption and value boxes
    // are set in DrawInfo.
    TGPRectF BeschrBox;
    TGPRectF WertBox;
    TGPRectF ItemBox;
};

// The drawing surface, the content rectangle and the fonts of one paint.
struct TFeldSammel::TBlock {
    TGPGraphics& Graphics;
    TGPRectF C;
    TFont Font;  // the effective font
    TGPSolidBrush Brush;
    TGPStringFormat Format;
    bool Outline;
    std::vector<TSammelPlatz>* Plaetze;

    // The effective font in one of the items' style codes.
    TGPFont InStyle(int attr) const
    {
        // Codes 1 to 4 replace the font's style: plain, bold, italic, bold italic. Code 0 and
        // values outside the table keep the style the font already has, so 0 and 1 differ for a
        // bold font.
        static constexpr int styles[] = {0, 0, fsBold, fsItalic, fsBold | fsItalic};
        TFont font;
        font.Assign(Font);
        if (attr >= 1 && attr <= 4) {
            font.SetStyle(styles[attr]);
        }
        return SheetFont(font);
    }
    TGPFont Plain() const { return InStyle(1); }
    // The effective font's size and style in the face that shows Wingdings' codes.
    TGPFont Symbols(const QString& text, QString& shown) const
    {
        // The mapping may change both the face and the characters, so callers must measure and
        // draw the text returned in shown, together with this font, and not the text they passed
        // in.
        const TSymbolText symbol = MapSymbolFont(WingdingsFace(), text);
        shown = symbol.Text;
        TFont font;
        font.Assign(Font);
        font.SetName(symbol.Face);
        return SheetFont(font);
    }
};

TFeldSammel::TFeldSammel(TLayoutBereich* bereich, int y, int x, TPageView* preview)
    : TFeldBasis(bereich, y, x, preview)
{
    FeldTyp = ftSammel;
    InnerMargin = 10;
    if (bereich) {
        Font.Assign(bereich->GetFont());
    }
}

TFeldSammel::~TFeldSammel() = default;

void TFeldSammel::GetName(QString& name) const
{
    name = QStringLiteral("Sammel-Feld");
}

const TFont& TFeldSammel::GetFont() const
{
    // The area's font is looked up at each call, so a change to it shows at the next paint.
    // Without an area GetBereichFont falls back to the field's own font.
    return BereichFont ? GetBereichFont() : Font;
}

const TFont& TFeldSammel::GetBereichFont() const
{
    return Bereich ? Bereich->GetFont() : Font;
}

TSammelInfo* TFeldSammel::AppendInfo(TDataID* datenID, int datenIDNr, int datenAttr,
                                     const QString& beschriftung, int beschrAttr, const QString& trennZeichen,
                                     int maxBreite)
{
    auto info = std::make_unique<TSammelInfo>();
    info->DatenID = datenID;
    info->DatenIDNr = datenIDNr;
    info->DatenAttr = datenAttr;
    info->Beschriftung = beschriftung;
    info->BeschrAttr = beschrAttr;
    info->TrennZeichen = trennZeichen;
    info->MaxBreite = maxBreite;
    Infos.push_back(std::move(info));
    // The list keeps ownership. The pointer survives further appends, because the items are
    // allocated singly, but ends with ClearInfos, which Assign and Read also call.
    return Infos.back().get();
}

TSammelInfo* TFeldSammel::AddInfo(TDataID* datenID, int datenAttr, const QString& beschriftung,
                                  int beschrAttr, const QString& trennZeichen, int maxBreite)
{
    // The number is taken from the data item, so a null one is refused here. AddInfoCopy and Read
    // do accept items without a data item, since they bring the number along.
    if (!datenID) {
        return nullptr;
    }
    return AppendInfo(datenID, datenID->Id, datenAttr, beschriftung, beschrAttr, trennZeichen, maxBreite);
}

TSammelInfo* TFeldSammel::AddInfoCopy(const TSammelInfo& info)
{
    return AppendInfo(info.DatenID, info.DatenIDNr, info.DatenAttr, info.Beschriftung, info.BeschrAttr,
                      info.TrennZeichen, info.MaxBreite);
}

void TFeldSammel::ClearInfos()
{
    Infos.clear();
}

void TFeldSammel::Assign(const TFeldBasis& source)
{
    AssignBase(source);
    const auto* other = dynamic_cast<const TFeldSammel*>(&source);
    // The base part is taken over from any kind of field, the rest just from another TFeldSammel.
    // The self check matters: ClearInfos below would otherwise empty the very list that is about
    // to be copied.
    if (!other || other == this) {
        return;
    }
    Font.Assign(other->Font);
    BereichFont = other->BereichFont;
    AufnAnz = other->AufnAnz;
    AufnAbst = other->AufnAbst;
    RahmenArt = other->RahmenArt;
    RahmenDicke = other->RahmenDicke;
    RahmenFarbe = other->RahmenFarbe;
    FuellArt = other->FuellArt;
    FuellFarbe = other->FuellFarbe;
    FuellAlpha = other->FuellAlpha;
    TrennLinie = other->TrennLinie;
    TrennerDicke = other->TrennerDicke;
    TrennerLaenge = other->TrennerLaenge;
    TrennerFarbe = other->TrennerFarbe;
    TrennerStil = other->TrennerStil;
    TrennerAusr = other->TrennerAusr;
    InnerMargin = other->InnerMargin;
    ClearInfos();
    for (const auto& info : other->Infos) {
        AddInfoCopy(*info);
    }
}

void TFeldSammel::Write(TWriter& writer) const
{
    // The order of these calls is the stream format and has to match the newest branch of Read. A
    // setting added here needs the same place there, behind a version check so that older layouts
    // can still be read.
    writer.WriteInteger(FeldTag(ftSammel));
    WriteBase(writer);
    writer.WriteBoolean(BereichFont);
    writer.WriteInteger(AufnAnz);
    writer.WriteInteger(AufnAbst);
    writer.WriteBoolean(TrennLinie);
    writer.WriteInteger(TrennerDicke);
    writer.WriteInteger(TrennerLaenge);
    writer.WriteInteger(TrennerFarbe);
    // Written as a signed byte: a style of 255 goes out as -1, and the cast to quint8 in Read
    // makes it 255 again.
    writer.WriteInteger(static_cast<qint8>(TrennerStil));
    writer.WriteInteger(TrennerAusr);
    writer.WriteInteger(RahmenArt);
    writer.WriteInteger(RahmenDicke);
    writer.WriteInteger(RahmenFarbe);
    writer.WriteInteger(FuellArt);
    writer.WriteInteger(FuellFarbe);
    writer.WriteInteger(FuellAlpha);
    writer.WriteInteger(InnerMargin);
    WriteFont(writer, Font);
    writer.WriteInteger(static_cast<int>(Infos.size()));
    for (const auto& info : Infos) {
        // The number is saved, not the pointer, so Read can look the data item up again and the
        // entry keeps its identity when the lookup finds nothing.
        writer.WriteInteger(info->DatenIDNr);
        writer.WriteInteger(info->DatenAttr);
        writer.WriteString(info->Beschriftung);
        writer.WriteInteger(info->BeschrAttr);
        writer.WriteString(info->TrennZeichen);
        writer.WriteInteger(info->MaxBreite);
    }
}

void TFeldSammel::Read(TReader& reader)
{
    const int version = reader.LayoutVersion();
    TFeldBasis::Read(reader);
    BereichFont = reader.ReadBoolean();
    AufnAnz = reader.ReadInteger();
    AufnAbst = reader.ReadInteger();
    if (version >= 9) {
        TrennLinie = reader.ReadBoolean();
        TrennerDicke = reader.ReadInteger();
        TrennerLaenge = reader.ReadInteger();
        TrennerFarbe = reader.ReadInteger();
        TrennerStil = static_cast<quint8>(reader.ReadInteger());
        TrennerAusr = static_cast<quint8>(reader.ReadInteger());
    } else {
        // Layouts before version 9 hold no separator line settings. The line is switched off, and
        // the other values are what it starts with once switched on: 80 percent of the width,
        // centred.
        TrennLinie = false;
        TrennerDicke = 1;
        TrennerLaenge = 80;
        TrennerFarbe = 255;
        TrennerStil = 0;
        TrennerAusr = 1;
    }
    RahmenArt = static_cast<quint8>(reader.ReadInteger());
    RahmenDicke = reader.ReadInteger();
    RahmenFarbe = reader.ReadInteger();
    FuellArt = static_cast<quint8>(reader.ReadInteger());
    FuellFarbe = reader.ReadInteger();
    // Before version 10 there was no alpha in the stream, so those fills become opaque.
    FuellAlpha = version >= 10 ? static_cast<quint8>(reader.ReadInteger()) : 255;
    InnerMargin = reader.ReadInteger();
    // Settings of older programs that are no longer used.
    const int unused = (version <= 2 ? 4 : 0) + (version < 9 ? 2 : 0);
    // The values must still be consumed, or the font would be read from the wrong position.
    // Version 2 has 4 + 2 = 6 of them, version 5 has 2, version 9 none.
    for (int i = 0; i < unused; ++i) {
        reader.ReadInteger();
    }
    ReadFont(reader, Font);
    ClearInfos();
    const int count = reader.ReadInteger();
    for (int i = 0; i < count; ++i) {
        const int id = reader.ReadInteger();
        const int datenAttr = reader.ReadInteger();
        const QString beschriftung = reader.ReadString();
        const int beschrAttr = reader.ReadInteger();
        const QString trennZeichen = reader.ReadString();
        const int maxBreite = reader.ReadInteger();
        // An item of a database that is not connected now stays, to be saved again as it was.
        AppendInfo(FindDataID(id), id, datenAttr, beschriftung, beschrAttr, trennZeichen, maxBreite);
    }
}

void TFeldSammel::Paint(TGPGraphics& graphics)
{
    const GraphicsState state = BeginPaint(graphics);
    TFeldBasis::Paint(graphics);
    PaintInhalt(graphics, PaintRect);
    // Gives back the state saved by BeginPaint, so that what this field changed on the surface
    // does not carry over to what is drawn next.
    graphics.Restore(state);
}

void TFeldSammel::PaintInhalt(TGPGraphics& graphics, const TRect& r)
{
    const float m = static_cast<float>(InnerMargin);
    const bool outline = DocState().gOutlineMode;
    const TGPRectF whole{static_cast<float>(r.Left), static_cast<float>(r.Top),
                         static_cast<float>(r.Right - r.Left), static_cast<float>(r.Bottom - r.Top)};
    TBlock block{
        graphics,          TGPRectF{whole.X + m, whole.Y + m, whole.Width - 2 * m, whole.Height - 2 * m},
        TFont(),           TGPSolidBrush(ColorToARGB(GetFont().Color())),
        TGPStringFormat(), outline,
        &Plaetze};
    block.Font.Assign(GetFont());
    block.Format.SetTrimming(StringTrimmingEllipsisCharacter);
    const TGPRectF& c = block.C;
    const TGPPen rahmen(ColorToARGB(RahmenFarbe), static_cast<float>(RahmenDicke));
    const TGPSolidBrush fuellung(MakeARGB(FuellAlpha, FuellFarbe));
    // The places describe one paint. They are collected anew by the drawing pass at the end of
    // this method.
    Plaetze.clear();

    // The fill goes down before any text, as it would cover it otherwise. Outline mode leaves out
    // fills and frames alike.
    if (!outline && FuellArt == saGroesse) {
        graphics.FillRectangle(fuellung, whole);
    }
    const TGPFont font = SheetFont(block.Font);
    // A blank alone is measured with its trailing space, else it would have no width.
    TGPRectF blank;
    GetTextBounds(graphics, QStringLiteral(" "), font, blank);
    // LeerBreite and ZeilenHoehe are members read by MeasureInfo, GapAfter and LayoutAufnahme, so
    // both must be set before the first layout call, and anew at each paint because the font may
    // have changed.
    LeerBreite = blank.Width;
    TGPPointF size;
    MeasureTextSize(graphics, QStringLiteral("Xy"), font, size);
    ZeilenHoehe = size.Y;

    const int count = MediaContext().Medium.gAufnCount;
    // An AufnAnz of 0 means all recordings; a larger number than the medium has is cut to what is
    // there.
    const int n = AufnAnz != 0 ? std::min(AufnAnz, count) : count;
    // Frames and fills around recordings or around the whole text need block heights that are
    // known only after layout. This pass therefore measures without drawing, and the text is drawn
    // on top later.
    if (n > 0 &&
        (RahmenArt == saAufnahme || RahmenArt == saText || FuellArt == saAufnahme || FuellArt == saText)) {
        std::vector<TGPRectF> frames;
        float y = c.Y;
        float bottom = c.Y;
        block.Plaetze = nullptr;
        for (int j = 0; j < n; ++j) {
            const TGPRectF b = LayoutAufnahme(block, j, false, y);
            if (b.Height < ZeilenHoehe) {
                // Less than one line high means that nothing was placed, so the block gets no
                // frame and the text area ends where it began.
                bottom = b.Y;
            } else {
                bottom = b.Y + b.Height;
                const TGPRectF framed{b.X - m, b.Y - m, b.Width + 2 * m, b.Height + 2 * m};
                frames.push_back(framed);
                if (!outline && FuellArt == saAufnahme) {
                    graphics.FillRectangle(fuellung, framed);
                }
                if (!outline && RahmenArt == saAufnahme) {
                    graphics.DrawRectangle(rahmen, framed);
                }
            }
            // Frames reach m beyond their blocks at top and bottom, so 2 * m is added to keep
            // AufnAbst free between them. A block ending at 200 with m = 10 and AufnAbst = 30 puts
            // the next at 250: its frame starts at 240, the previous one ended at 210.
            y = b.Y + b.Height + AufnAbst + 2 * m;
            if (c.Y + c.Height <= y) {
                break;
            }
        }
        block.Plaetze = &Plaetze;
        if (!outline) {
            const TGPRectF all{whole.X, whole.Y, whole.Width, bottom + m - whole.Y};
            if (FuellArt == saText) {
                graphics.FillRectangle(fuellung, all);
            }
            if (RahmenArt == saText) {
                graphics.DrawRectangle(rahmen, all);
            }
            // The frames drawn in the loop now lie under the fill of the whole text, so they are
            // drawn a second time on top of it.
            if (RahmenArt == saAufnahme && FuellArt == saText) {
                for (const TGPRectF& framed : frames) {
                    graphics.DrawRectangle(rahmen, framed);
                }
            }
        }
    }
    if (!outline && RahmenArt == saGroesse) {
        graphics.DrawRectangle(rahmen, whole);
    }

    float y = c.Y;
    for (int i = 0; i < n; ++i) {
        const TGPRectF b = LayoutAufnahme(block, i, true, y);
        if (b.Height < ZeilenHoehe) {
            continue;
        }
        y = b.Y + b.Height + AufnAbst + 2 * m;
        if (c.Y + c.Height <= y) {
            break;
        }
        // Reached only if the next block would still start inside the content, and not after the
        // last recording. With a block end of 200, m = 10 and AufnAbst = 30 the line lies at 225,
        // halfway between the two frames.
        if (TrennLinie && i < n - 1) {
            PaintTrenner(graphics, c, b.Y + b.Height + m + static_cast<float>(AufnAbst / 2));
        }
    }
}

void TFeldSammel::PaintTrenner(TGPGraphics& graphics, const TGPRectF& c, float y) const
{
    TGPPen pen(ColorToARGB(TrennerFarbe), static_cast<float>(TrennerDicke));
    pen.SetDashStyle(static_cast<DashStyle>(TrennerStil));
    // The length is a percentage of the content width. For a width of 800 starting at 10 and 80
    // percent it is 640, and a centred line starts at 10 + 160 / 2 = 90. An alignment other than 0
    // or 1 counts as right.
    const float length = c.Width * static_cast<float>(TrennerLaenge) / 100.0f;
    const float x = TrennerAusr == 0   ? c.X
                    : TrennerAusr == 1 ? c.X + (c.Width - length) / 2
                                       : c.X + c.Width - length;
    graphics.DrawLine(pen, x, y, x + length, y);
}

TFeldSammel::TMass TFeldSammel::MeasureInfo(const TBlock& block, const TSammelInfo& info, int recording) const
{
    TMass mass;
    const TDataIDKatalog& katalog = MediaContext().Katalog;
    // An entry whose data item is unknown borrows the catalogue's gDataIDKeineAufn. If that is
    // missing as well, the result stays at "not shown".
    const TDataID* item = info.DatenID ? info.DatenID : katalog.gDataIDKeineAufn;
    if (!item) {
        return mass;
    }
    // A symbol becomes a square one line high and ignores the caption. In outline mode symbols
    // take the text path below and show their short name.
    if (item->Symbol && !block.Outline) {
        mass.Symbol = true;
        mass.Zeigt = GetAufnInfoBitmap(item->Id, recording, mass.Bitmap) && mass.Bitmap;
        if (mass.Zeigt) {
            mass.WertBox = TGPRectF{0, 0, ZeilenHoehe, ZeilenHoehe};
            mass.ItemBox = mass.WertBox;
        }
        return mass;
    }

    QString caption = info.Beschriftung;
    // "auto", in any case, is replaced by the item's label, and up to 99 characters after it are
    // kept: "Auto: " with the label "Titel" gives "Titel: ". Without a label the caption is
    // dropped whole.
    if (caption.left(4).toLower() == QLatin1String("auto")) {
        const QString label = info.DatenID ? GetAufnInfoLabel(item->Id, recording) : QString();
        caption = label.isEmpty() ? QString() : label + caption.mid(4, 99);
    }
    // A leading colon is a marker, not text: it moves the caption behind the value and turns into
    // a blank, so ":min" is shown as " min". Replaced "auto" captions are tested too, as this
    // comes after them.
    if (caption.startsWith(QLatin1Char(':'))) {
        caption = QLatin1Char(' ') + caption.mid(1);
        mass.BeschrHinten = true;
    }
    mass.Beschriftung = caption;
    mass.Wert = block.Outline ? QStringLiteral("»") + item->Kurzname + QStringLiteral("«")
                              : GetAufnInfoStr(item->Id, recording, false, QString());
    // An empty value hides its caption too, and the item leaves neither a gap nor a separator.
    if (mass.Wert.isEmpty()) {
        return mass;
    }
    mass.Zeigt = true;
    if (!Trim(caption).isEmpty()) {
        MeasureTextBounds(block.Graphics, caption, block.InStyle(info.BeschrAttr), mass.BeschrBox);
    }
    const float captionWidth = mass.BeschrBox.Width;
    const int code = TrennCode(info);
    const float w = block.C.Width;
    if (item->Id == DataIDWertung && !block.Outline) {
        QString shown;
        const TGPFont symbols = block.Symbols(mass.Wert + QStringLiteral("_"), shown);
        GetTextBounds(block.Graphics, shown, symbols, mass.WertBox);
    } else if (IsMultiLine(code)) {
        // Here MaxBreite covers caption and value together, while for a single line it limits the
        // value alone. With MaxBreite 500 and a caption of 120 the text wraps at 380, but a single
        // line may use the full 500.
        const float available = info.MaxBreite > 0 ? std::min(static_cast<float>(info.MaxBreite), w) : w;
        const float maxHeight = code == 180 ? std::numeric_limits<float>::max() / 4
                                            : static_cast<float>(code - 128) * ZeilenHoehe;
        TGPRectF bounds;
        block.Graphics.MeasureString(mass.Wert + QStringLiteral("_"), block.InStyle(info.DatenAttr),
                                     TGPRectF{0, 0, available - captionWidth, maxHeight}, &block.Format,
                                     &bounds);
        mass.WertBox = TGPRectF{0, 0, bounds.Width, bounds.Height};
        mass.ItemBox = TGPRectF{0, 0, captionWidth + bounds.Width, bounds.Height};
        return mass;
    } else {
        // The underscore is measured but not drawn, which leaves the box wider than the bare
        // value. The height is then set to the common line height, so that lines keep an even
        // distance.
        GetTextBounds(block.Graphics, mass.Wert + QStringLiteral("_"), block.InStyle(info.DatenAttr),
                      mass.WertBox);
        mass.WertBox.Height = ZeilenHoehe;
    }
    if (info.MaxBreite > 0 && mass.WertBox.Width > static_cast<float>(info.MaxBreite)) {
        mass.WertBox.Width = static_cast<float>(info.MaxBreite);
    }
    // The order counts: ItemBox takes the width before the two blanks are added. The layout
    // advances by the measured width, while the drawing box gets some slack so that the value is
    // not cut with an ellipsis too early.
    mass.ItemBox = TGPRectF{0, 0, captionWidth + mass.WertBox.Width, mass.WertBox.Height};
    mass.WertBox.Width += 2 * LeerBreite;
    return mass;
}

// Width between an item and its predecessor, decided by the predecessor's separator. With a blank
// of 10 and a glyph of 12, a comma takes 22 (glyph, blank) and another character 32 (blank, glyph,
// blank). The layout codes 182, 220 and 234 take none.
float TFeldSammel::GapAfter(const TBlock& block, const TSammelInfo& previous) const
{
    const int code = TrennCode(previous);
    if (code == ' ') {
        return LeerBreite;
    }
    if (code == 182 || code == 234 || code == 220) {
        return 0;
    }
    TGPRectF glyph;
    if (IsComma(code)) {
        GetTextBounds(block.Graphics, previous.TrennZeichen, block.Plain(), glyph);
        return glyph.Width + LeerBreite;
    }
    if (IsSammelSymbolCode(code)) {
        QString shown;
        const TGPFont symbols = block.Symbols(previous.TrennZeichen, shown);
        GetTextBounds(block.Graphics, shown, symbols, glyph);
    } else {
        GetTextBounds(block.Graphics, previous.TrennZeichen, block.Plain(), glyph);
    }
    return 2 * LeerBreite + glyph.Width;
}

// Has to match GapAfter: a comma stands directly at the end of the previous value, other
// characters one blank further on, where GapAfter reserved room for them. Font and text are chosen
// by the same tests in both.
void TFeldSammel::DrawSeparator(TBlock& block, const TSammelInfo& previous, float x, float y) const
{
    const int code = TrennCode(previous);
    if (code == ' ' || code == 0) {
        return;
    }
    if (IsComma(code)) {
        block.Graphics.DrawString(previous.TrennZeichen, block.Plain(), TGPPointF{x, y}, nullptr,
                                  block.Brush);
        return;
    }
    if (IsSammelSymbolCode(code)) {
        QString shown;
        const TGPFont symbols = block.Symbols(previous.TrennZeichen, shown);
        block.Graphics.DrawString(shown, symbols, TGPPointF{x + LeerBreite, y}, nullptr, block.Brush);
    } else {
        block.Graphics.DrawString(previous.TrennZeichen, block.Plain(), TGPPointF{x + LeerBreite, y}, nullptr,
                                  block.Brush);
    }
}

// Draws the item at x, y and completes the positions in mass, which LayoutAufnahme afterwards
// stores in Plaetze; it must therefore run before the place is recorded. Fonts are picked as in
// MeasureInfo, otherwise the measured boxes would not fit the text.
void TFeldSammel::DrawInfo(TBlock& block, const TSammelInfo& info, TMass& mass, float x, float y) const
{
    TGPGraphics& graphics = block.Graphics;
    if (mass.Symbol) {
        mass.WertBox.X = x;
        mass.WertBox.Y = y;
        DrawBitmapGP(graphics, *mass.Bitmap, mass.WertBox);
        return;
    }
    const bool vorne = !mass.BeschrHinten && mass.BeschrBox.Width > 0;
    if (vorne) {
        graphics.DrawString(mass.Beschriftung, block.InStyle(info.BeschrAttr), TGPPointF{x, y}, nullptr,
                            block.Brush);
        mass.BeschrBox.X = x;
        mass.BeschrBox.Y = y;
        mass.WertBox.X = x + mass.BeschrBox.Width;
    } else {
        mass.WertBox.X = x;
    }
    mass.WertBox.Y = y;
    if (info.DatenID && info.DatenID->Id == DataIDWertung && !block.Outline) {
        QString shown;
        const TGPFont symbols = block.Symbols(mass.Wert, shown);
        graphics.DrawString(shown, symbols, mass.WertBox, &block.Format, block.Brush);
    } else {
        graphics.DrawString(mass.Wert, block.InStyle(info.DatenAttr), mass.WertBox, &block.Format,
                            block.Brush);
    }
    if (mass.BeschrHinten && mass.BeschrBox.Width > 0) {
        mass.BeschrBox.X = mass.WertBox.X + mass.WertBox.Width;
        mass.BeschrBox.Y = y;
        graphics.DrawString(mass.Beschriftung, block.InStyle(info.BeschrAttr), TGPPointF{mass.BeschrBox.X, y},
                            nullptr, block.Brush);
    }
}

// Flows the items of one recording from top downwards and returns the area they take, at full
// content width. The height covers the items placed so far, so it stays 0 if nothing is shown or
// not even one line fits. Line breaks are worked out the same way with and without drawing.
TGPRectF TFeldSammel::LayoutAufnahme(TBlock& block, int recording, bool draw, float top)
{
    const TGPRectF& c = block.C;
    const float left = c.X;
    const float right = c.X + c.Width;
    const float bottom = c.Y + c.Height;
    if (recording >= MediaContext().Medium.gAufnCount) {
        return TGPRectF{};
    }
    TGPRectF b{left, top, c.Width, 0};
    float x = left;
    float y = top;
    if (bottom < y + ZeilenHoehe) {
        return b;
    }
    // A new line; false when it no longer fits and the block ends.
    const auto newLine = [&](float height) {
        x = left;
        y += height;
        return y + ZeilenHoehe <= bottom;
    };
    // Moves on only when an item is placed. If A, B and C follow each other and B is empty, the
    // gap before C uses A's separator. The starting value is not used for a gap, as the first item
    // stands at the left edge.
    const TSammelInfo* previous = Infos.empty() ? nullptr : Infos.front().get();
    for (size_t index = 0; index < Infos.size(); ++index) {
        const TSammelInfo& info = *Infos[index];
        TMass mass = MeasureInfo(block, info, recording);
        if (!mass.Zeigt) {
            continue;
        }
        const int code = TrennCode(info);
        const bool multi = IsMultiLine(code);
        float itemWidth = mass.ItemBox.Width;
        float gap = 0;
        // Code 220 makes a column: the item takes MaxBreite plus its caption however short the
        // value is. With MaxBreite 300 and no caption, an item at 10 lets the next one start at
        // 310.
        if (code == 220) {
            itemWidth = static_cast<float>(info.MaxBreite) + mass.BeschrBox.Width;
        } else if (x > left) {
            // A multi-line value starts on a line of its own, so its wrapped lines do not collide
            // with items to its left.
            if (multi) {
                if (!newLine(ZeilenHoehe)) {
                    break;
                }
            } else {
                gap = GapAfter(block, *previous);
            }
        }
        // An item that does not fit moves to a new line, where it needs no gap. If it is too wide
        // even there, it gets the whole line and the value shrinks to what the caption leaves: 700
        // for a content width of 800 and a caption of 100.
        if (x + gap + itemWidth > right) {
            bool fits = true;
            if (x > left) {
                gap = 0;
                fits = newLine(ZeilenHoehe);
            }
            if (!fits) {
                break;
            }
            if (x + itemWidth > right) {
                itemWidth = c.Width;
                mass.WertBox.Width = c.Width - mass.BeschrBox.Width;
            }
            gap = 0;
        }
        // Set only after the item has found its place, so an item that no longer fits does not
        // enlarge the block. With the block at 100, the current line at 140 and a line height of
        // 40 it becomes 80. A multi-line value is cut at the lower edge.
        b.Height = multi ? std::min(y + mass.WertBox.Height, bottom) - b.Y : y + ZeilenHoehe - b.Y;
        if (draw) {
            // -1 marks an item without a gap before it; otherwise this is the x where the gap
            // begins.
            float trennerX = -1;
            if (gap > 0 && code != 220) {
                DrawSeparator(block, *previous, x, y);
                trennerX = x;
                x += gap;
            }
            DrawInfo(block, info, mass, x, y);
            if (block.Plaetze) {
                block.Plaetze->push_back(TSammelPlatz{recording, static_cast<int>(index), mass.WertBox,
                                                      mass.BeschrBox, trennerX, mass.Wert,
                                                      mass.Beschriftung});
            }
            // Rounded to whole units in both branches from the same sum, since x already includes
            // the gap here. A difference would let the measuring and the drawing pass break lines
            // at different places.
            x = static_cast<float>(Round(x + itemWidth));
        } else {
            x = static_cast<float>(Round(x + gap + itemWidth));
        }
        previous = &info;
        // Multi-line values and the codes 234 and 182 end the line. Moving down by the value's own
        // height puts the next item below all wrapped lines, not just below the first.
        if (multi || code == 234 || (code == 182 && x > left)) {
            if (!newLine(mass.WertBox.Height)) {
                break;
            }
        }
    }
    return b;
}
