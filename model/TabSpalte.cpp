/*
 * Holds the settings of one table column and measures its fixed texts. Fonts merges the column's
 * font records with the table's font; the result is handed to the width and height methods, which
 * measure with the format from InhaltFormat. The data methods of this base class do nothing or
 * return 0 and are there to be overridden. Copying goes through Assign, and the stream record
 * through ReadSpalte and WriteSpalte, whose field order must stay the same.
 */
#include "model/TabSpalte.h"

#include "lib/gui/SymbolFonts.h"
#include "lib/gui/TextMeasure.h"
#include "model/TextDrawing.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPStringFormat.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"
#include "platform/vcl/Font.h"

#include <algorithm>

namespace {

// The table's font goes into GetFont together with the record, and the four values it hands back
// make up a new font; neither input is changed.
TFont FontOver(const TFontInfo& info, const TFont& tableFont)
{
    QString name;
    int size = 0;
    int style = 0;
    TColor color = 0;
    info.GetFont(tableFont, name, size, style, color);
    TFont font;
    font.SetName(name);
    font.SetSize(size);
    font.SetStyle(style);
    font.SetColor(color);
    return font;
}

}  // namespace

// Sets both the trimming and the wrap flag in either case, so a format can be switched back and
// forth; the other format flags are kept. InhaltBreite relies on this to undo the wrapping.
void SetUmbruchFormat(TGPStringFormat& format, bool umbruch)
{
    if (umbruch) {
        format.SetTrimming(StringTrimmingWord);
        format.SetFormatFlags(format.GetFormatFlags() & ~StringFormatFlagsNoWrap);
    } else {
        format.SetTrimming(StringTrimmingEllipsisCharacter);
        format.SetFormatFlags(format.GetFormatFlags() | StringFormatFlagsNoWrap);
    }
}

TTabSpalte::TTabSpalte(const TFont* font)
{
    // Head and body start from the same font.
    if (font) {
        KopfFont.SetFont(*font);
        InhFont.SetFont(*font);
    }
    FuellBlend = TBlendInfo{0xC0C0C0, 255, 0x808080, 255, bfDiagTL, true};
    FuellSchraffur = THatchInfo{kHatchStyleSolid, 0x0080FF, 127, 0xFFFFFF, 255};
}

TTabSpalte::~TTabSpalte() = default;

// Clone depends on this list, so a new field has to be added here too or clones lose it.
void TTabSpalte::Assign(const TTabSpalte& other)
{
    Titel = other.Titel;
    KopfFont = other.KopfFont;
    KopfHAusr = other.KopfHAusr;
    KopfVAusr = other.KopfVAusr;
    InhFont = other.InhFont;
    InhHAusr = other.InhHAusr;
    InhVAusr = other.InhVAusr;
    Umbruch = other.Umbruch;
    BreiteArt = other.BreiteArt;
    BreiteFest = other.BreiteFest;
    BreiteRelativ = other.BreiteRelativ;
    BreiteMax = other.BreiteMax;
    FuellArt = other.FuellArt;
    FuellBlend = other.FuellBlend;
    FuellSchraffur = other.FuellSchraffur;
    FuellMuster = other.FuellMuster;
    // Only the pointer is copied, along with the name it belongs to; the same goes for DatenID
    // below, which the column does not own.
    FuellMusterBitmap = other.FuellMusterBitmap;
    FuellKomplett = other.FuellKomplett;
    FuellAuchKopf = other.FuellAuchKopf;
    GridBreite = other.GridBreite;
    DatenID = other.DatenID;
}

std::unique_ptr<TTabSpalte> TTabSpalte::Clone() const
{
    // Creates a plain TTabSpalte, so a derived column has to override Clone to keep its type and
    // its own fields.
    auto clone = std::make_unique<TTabSpalte>();
    clone->Assign(*this);
    return clone;
}

void TTabSpalte::Read(TReader& reader)
{
    // The record is read by a separate non-virtual method so that a derived Read can call it and
    // then go on with its own fields.
    ReadSpalte(reader);
}

void TTabSpalte::Write(TWriter& writer) const
{
    WriteSpalte(writer);
}

void TTabSpalte::WriteSpalte(TWriter& writer) const
{
    writer.WriteString(Titel);
    KopfFont.Write(writer);
    writer.WriteInteger(KopfHAusr);
    writer.WriteInteger(KopfVAusr);
    InhFont.Write(writer);
    writer.WriteInteger(InhHAusr);
    writer.WriteInteger(InhVAusr);
    writer.WriteBoolean(Umbruch);
    writer.WriteInteger(BreiteArt);
    writer.WriteInteger(BreiteFest);
    writer.WriteInteger(BreiteRelativ);
    writer.WriteInteger(BreiteMax);
    writer.WriteInteger(FuellArt);
    WriteBlendColors(writer, FuellBlend);
    writer.WriteInteger(FuellBlend.BlendType);
    // Written without a condition, while ReadSpalte expects it only from layout version 10 on.
    WriteHatchFill(writer, FuellSchraffur);
    writer.WriteString(FuellMuster);
    writer.WriteBoolean(FuellKomplett);
    writer.WriteBoolean(FuellAuchKopf);
    writer.WriteInteger(GridBreite);
}

void TTabSpalte::ReadSpalte(TReader& reader)
{
    Titel = reader.ReadString();
    KopfFont.Read(reader);
    KopfHAusr = static_cast<quint8>(reader.ReadInteger());
    KopfVAusr = static_cast<quint8>(reader.ReadInteger());
    InhFont.Read(reader);
    InhHAusr = static_cast<quint8>(reader.ReadInteger());
    InhVAusr = static_cast<quint8>(reader.ReadInteger());
    Umbruch = reader.ReadBoolean();
    BreiteArt = static_cast<quint8>(reader.ReadInteger());
    BreiteFest = reader.ReadInteger();
    BreiteRelativ = reader.ReadInteger();
    BreiteMax = reader.ReadInteger();
    FuellArt = static_cast<quint8>(reader.ReadInteger());
    // Before version 10 a colour stored as 1 is transparent, as in every
    // other fill record of those layouts.
    ReadBlendColors(reader, FuellBlend);
    FuellBlend.BlendType = static_cast<TBlendFillType>(reader.ReadInteger());
    // Set here whatever the object held before the read.
    FuellBlend.Enabled = true;
    // Layouts before version 10 hold no hatch records (the default stays).
    if (reader.LayoutVersion() >= 10) {
        ReadHatchFill(reader, FuellSchraffur);
    }
    FuellMuster = reader.ReadString();
    // The stream holds only the name, so the bitmap has to be looked up again once the name is
    // known.
    FuellMusterBitmap = LookupMuster(FuellMuster);
    FuellKomplett = reader.ReadBoolean();
    FuellAuchKopf = reader.ReadBoolean();
    GridBreite = reader.ReadInteger();
}

TSpaltenFonts TTabSpalte::Fonts(const TFont& tableFont) const
{
    const TFont inhalt = FontOver(InhFont, tableFont);
    const TFont kopf = FontOver(KopfFont, tableFont);
    TFont symbol;
    // The symbol font takes its size from the body font, so symbols follow the text size, but not
    // its style.
    symbol.SetName(MapSymbolFont(QStringLiteral("Wingdings"), QString()).Face);
    symbol.SetSize(inhalt.Size());
    // The colours are returned beside the fonts because a GDI+ font carries none; text gets its
    // colour from the brush.
    return TSpaltenFonts{SheetFont(inhalt), SheetFont(kopf), SheetFont(symbol), inhalt.Color(), kopf.Color()};
}

TGPStringFormat TTabSpalte::InhaltFormat() const
{
    TGPStringFormat format;
    format.SetAlign(InhHAusr, InhVAusr);
    SetUmbruchFormat(format, Umbruch);
    return format;
}

void TTabSpalte::DrawDataCell(TGPGraphics&, const TGPStringFormat&, int, const TGPRectF&, const TGPBrush&,
                              const TSpaltenFonts&, TStringLayoutCache*)
{
}

void TTabSpalte::DrawTextCell(TGPGraphics&, const TGPStringFormat&, const QString&, const TGPRectF&,
                              const TGPBrush&, const TSpaltenFonts&, TStringLayoutCache*)
{
}

// With no data in the base class, an automatic width comes down to the text distances the layout
// adds.
float TTabSpalte::DataWidth(const TGPGraphics&, const TSpaltenFonts&, int) const
{
    return 0;
}

float TTabSpalte::TextWidth(const TGPGraphics& graphics, const TSpaltenFonts& fonts,
                            const QStringList& texts) const
{
    // An empty list gives 0. The limit is applied to the widest text: 1200 with a BreiteMax of
    // 1000 gives 1000.
    float widest = 0;
    for (const QString& text : texts) {
        widest = std::max(widest, InhaltBreite(graphics, text, fonts.Inhalt));
    }
    return std::min(widest, static_cast<float>(BreiteMax));
}

// Measured as the cell draws it: the body format keeps room at both sides
// of the text, so a column as wide as the bare text would cut it.
float TTabSpalte::InhaltBreite(const TGPGraphics& graphics, const QString& text, const TGPFont& font) const
{
    TGPStringFormat format = InhaltFormat();
    // Wrapping is switched off even for a column with Umbruch, since the width of the text on one
    // line is wanted. The format is a local copy, so the column is not affected.
    SetUmbruchFormat(format, false);
    TGPRectF bounds;
    graphics.MeasureString(text, font, TGPPointF{0, 0}, &format, &bounds);
    return bounds.Width;
}

// Leaves the heights as they came, so the caller's minimum stands.
void TTabSpalte::DataHeights(const TGPGraphics&, const TSpaltenFonts&, std::vector<float>&, float, int) const
{
}

void TTabSpalte::TextHeights(const TGPGraphics& graphics, const TSpaltenFonts& fonts,
                             std::vector<float>& heights, float width, const QStringList& texts) const
{
    const TGPStringFormat format = InhaltFormat();
    // Texts beyond the last row are ignored, and rows without a text keep their height.
    const qsizetype n = std::min<qsizetype>(texts.size(), static_cast<qsizetype>(heights.size()));
    for (qsizetype i = 0; i < n; ++i) {
        TGPSizeF size;
        MeasureTextWrapped(graphics, texts[i], fonts.Inhalt, width, &format, size);
        // Heights are only raised, never lowered: called for one column after another with the
        // same vector, this leaves each row at its tallest cell.
        heights[i] = std::max(heights[i], size.Height);
    }
}
