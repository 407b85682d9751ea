/*
 * Fills a table from the recordings of the current medium, one data item per column and one
 * recording per row. A column looks up its item by id when read, and Wert turns item and row into
 * the text that drawing, measuring and the data key share. Measuring follows the same three cases
 * as drawing (symbol, rating, plain text), so a change to how a cell is drawn needs its match in
 * DataWidth and DataHeights. The field itself adds the row limit AufnAnz to what its base stores.
 */
#include "model/ZKX_FeldTabelle.h"

#include "lib/gui/GdiPStuff.h"
#include "lib/gui/SymbolFonts.h"
#include "lib/gui/TextMeasure.h"
#include "media/AufnInfoText.h"
#include "media/DataID.h"
#include "media/MediaContext.h"
#include "model/FeldText.h"
#include "model/TabellenZeichner.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPStringFormat.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"
#include "platform/vcl/Bitmap.h"

#include <algorithm>

namespace {

const QString& WingdingsFace()
{
    static const QString face = QStringLiteral("Wingdings");
    return face;
}

// The rating's letter as the symbol font shows it.
QString WertungText(const QString& text)
{
    return MapSymbolFont(WingdingsFace(), text).Text;
}

float MeasuredHeight(const TGPGraphics& graphics, const QString& text, const TGPFont& font)
{
    TGPPointF size;
    MeasureTextSize(graphics, text, font, size);
    return size.Y;
}

float MeasuredWidth(const TGPGraphics& graphics, const QString& text, const TGPFont& font)
{
    TGPPointF size;
    MeasureTextSize(graphics, text, font, size);
    return size.X;
}

}  // namespace

void TZKX_TabSpalte::SetDatenID(TDataID* datenID)
{
    DatenID = datenID;
    // The number is kept beside the pointer so that both agree until the next Read or SetDatenID.
    FDatenIDNr = datenID ? datenID->Id : -1;
}

int TZKX_TabSpalte::GetDatenIDNr() const
{
    return DatenID ? DatenID->Id : FDatenIDNr;
}

void TZKX_TabSpalte::Read(TReader& reader)
{
    ReadSpalte(reader);
    // Columns before version 11 have no data item.
    FDatenIDNr = reader.LayoutVersion() >= 11 ? reader.ReadInteger() : -1;
    // Any negative number from the stream becomes -1, the one value that stands for no item.
    if (FDatenIDNr < 0) {
        FDatenIDNr = -1;
    }
    // An id the running catalogue does not hold (an item of a database that
    // is not connected) stays with the column and is written back; until
    // the catalogue has it, the column shows nothing.
    DatenID = FDatenIDNr >= 0 ? FindDataID(FDatenIDNr) : nullptr;
}

void TZKX_TabSpalte::Write(TWriter& writer) const
{
    WriteSpalte(writer);
    writer.WriteInteger(GetDatenIDNr());
}

std::unique_ptr<TTabSpalte> TZKX_TabSpalte::Clone() const
{
    auto clone = std::make_unique<TZKX_TabSpalte>();
    clone->Assign(*this);
    // The base has no access to this private number. Without the line, a clone of a column whose
    // item is not in the catalogue would write -1 and lose the id.
    clone->FDatenIDNr = FDatenIDNr;
    return clone;
}

bool TZKX_TabSpalte::IstWertung() const
{
    return DatenID && DatenID->Id == DataIDWertung;
}

QString TZKX_TabSpalte::Wert(int row) const
{
    if (!DatenID) {
        return QString();
    }
    if (IstWertung()) {
        return WertungText(GetAufnInfoStr(DatenID->Id, row, false, QString()));
    }
    return GetAufnInfoStr(DatenID->Id, row, Umbruch, QString());
}

void TZKX_TabSpalte::DrawDataCell(TGPGraphics& graphics, const TGPStringFormat& format, int row,
                                  const TGPRectF& rect, const TGPBrush& brush, const TSpaltenFonts& fonts,
                                  TStringLayoutCache* layouts)
{
    if (!DatenID) {
        return;
    }
    if (DatenID->Symbol) {
        TBitmap* bitmap = nullptr;
        if (GetAufnInfoBitmap(DatenID->Id, row, bitmap) && bitmap) {
            // The symbol's square is as high as a line of text but no larger than the cell: with a
            // text height of 40 in a cell 100 wide and 30 high, the side is 30.
            const float s = std::min(
                {MeasuredHeight(graphics, QStringLiteral("Xy"), fonts.Inhalt), rect.Height, rect.Width});
            DrawBitmapGP(graphics, *bitmap, SymbolQuadrat(rect, s, InhHAusr, InhVAusr));
        }
        return;
    }
    // Wert has already mapped a rating to symbol characters, so it has to be drawn in the symbol
    // font.
    graphics.DrawString(Wert(row), IstWertung() ? fonts.Symbol : fonts.Inhalt, rect, &format, brush, layouts);
}

void TZKX_TabSpalte::DrawTextCell(TGPGraphics& graphics, const TGPStringFormat& format, const QString& text,
                                  const TGPRectF& rect, const TGPBrush& brush, const TSpaltenFonts& fonts,
                                  TStringLayoutCache* layouts)
{
    graphics.DrawString(text, fonts.Inhalt, rect, &format, brush, layouts);
}

float TZKX_TabSpalte::DataWidth(const TGPGraphics& graphics, const TSpaltenFonts& fonts, int rowCount) const
{
    float width = 0;
    if (!DatenID) {
        // A column without an item still gets a width above zero.
        width = 1;
    } else if (DatenID->Symbol) {
        width = MeasuredHeight(graphics, QStringLiteral("Xy"), fonts.Inhalt);
    } else if (IstWertung()) {
        // One letter is measured in place of the rows, so the width of a rating column does not
        // depend on the data.
        width = MeasuredWidth(graphics, WertungText(QStringLiteral("J")), fonts.Symbol);
    } else {
        // Plain text has no fixed width, so each row is fetched and measured. The widest row
        // counts, and with no rows the width stays 0.
        for (int r = 0; r < rowCount; ++r) {
            width = std::max(width, InhaltBreite(graphics, Wert(r), fonts.Inhalt));
        }
    }
    // A single long text cannot push the column beyond BreiteMax.
    return std::min(width, static_cast<float>(BreiteMax));
}

void TZKX_TabSpalte::DataHeights(const TGPGraphics& graphics, const TSpaltenFonts& fonts,
                                 std::vector<float>& heights, float width, int rowCount) const
{
    // Rows beyond the end of heights are left out: 12 rows and a vector of 10 give rows 0 to 9.
    const int n = std::min(rowCount, static_cast<int>(heights.size()));
    // These cells have one height whatever the row holds, so it is measured once. A column without
    // an item takes the height of a text line.
    if (!DatenID || DatenID->Symbol || IstWertung()) {
        const float h = IstWertung()
                            ? MeasuredHeight(graphics, WertungText(QStringLiteral("J")), fonts.Symbol)
                            : MeasuredHeight(graphics, QStringLiteral("Xy"), fonts.Inhalt);
        for (int r = 0; r < n; ++r) {
            // A height is raised but not lowered, so a vector handed from column to column ends
            // with the tallest cell of each row.
            heights[r] = std::max(heights[r], h);
        }
        return;
    }
    // The height of wrapped text depends on the given width, so each row is measured by itself
    // with one shared format.
    const TGPStringFormat format = InhaltFormat();
    for (int r = 0; r < n; ++r) {
        TGPSizeF size;
        MeasureTextWrapped(graphics, Wert(r), fonts.Inhalt, width, &format, size);
        heights[r] = std::max(heights[r], size.Height);
    }
}

TZKX_FeldTabelle::TZKX_FeldTabelle(TLayoutBereich* bereich, int y, int x, TPageView* preview)
    : TFeldTabelle(bereich, y, x, preview)
{
    // The base made its own kind of column.
    ClearSpalten();
    // A virtual call made while the base is being constructed does not reach this class's
    // NewSpalte, and GetSpalte casts without a check, so no column of the base's kind may stay.
    ClearInhalte();
    AddColumn();
}

int TZKX_FeldTabelle::DataRowCount() const
{
    const int count = MediaContext().Medium.gAufnCount;
    // With 12 recordings, an AufnAnz of 5 gives 5 rows, 20 gives 12, and 0 gives 12.
    return AufnAnz > 0 ? std::min(AufnAnz, count) : count;
}

void TZKX_FeldTabelle::Assign(const TFeldBasis& source)
{
    TFeldTabelle::Assign(source);
    // From a field of another kind just the base's part is taken, and AufnAnz stays as it was.
    if (const auto* other = dynamic_cast<const TZKX_FeldTabelle*>(&source)) {
        AufnAnz = other->AufnAnz;
    }
}

void TZKX_FeldTabelle::ReadTabelle(TReader& reader)
{
    TFeldTabelle::ReadTabelle(reader);
    // AufnAnz follows the base's data in the stream, in the same order as in WriteTabelle.
    AufnAnz = reader.ReadInteger();
}

void TZKX_FeldTabelle::WriteTabelle(TWriter& writer) const
{
    TFeldTabelle::WriteTabelle(writer);
    writer.WriteInteger(AufnAnz);
}

void TZKX_FeldTabelle::AddDatenStand(QByteArray& key) const
{
    // Fixed texts do not come from the medium, so its data add nothing to the key.
    if (FesterInhalt) {
        return;
    }
    const int n = DataRowCount();
    key += QByteArray::number(n);
    for (int c = 0; c < GetSpaltenCount(); ++c) {
        const TZKX_TabSpalte& spalte = *GetSpalte(c);
        if (!spalte.DatenID || spalte.DatenID->Symbol) {
            continue;
        }
        for (int r = 0; r < n; ++r) {
            // The zero byte keeps neighbouring cells apart: \"ab\", \"c\" and \"a\", \"bc\" would
            // otherwise give the same key. Two rows \"A\" and \"B\" in one column append 2, zero,
            // A, zero, B.
            key += '\0';
            key += spalte.Wert(r).toUtf8();
        }
    }
}
