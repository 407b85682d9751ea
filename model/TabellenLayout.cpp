/*
 * Works out the column widths, row heights, total size and position of a table. MesseTabelle does
 * the arithmetic and asks a TTabellenMessung for text sizes; TSpaltenMessung answers from the
 * table's columns, with fixed texts or data depending on FesterInhalt. The order matters: fixed
 * and automatic widths come first, the relative columns share what is left, and only then can row
 * heights be measured, because wrapped text depends on the final width. layout.D collects the
 * total width along the way.
 */
#include "model/TabellenLayout.h"

#include "lib/gui/TextMeasure.h"
#include "model/FeldTabelle.h"

#include <algorithm>
#include <numeric>

TSpaltenMessung::TSpaltenMessung(const TFeldTabelle& tabelle, const TGPGraphics& graphics)
    : FTabelle(tabelle), FGraphics(graphics)
{
}

float TSpaltenMessung::KopfTextHoehe(int spalte)
{
    const TSpaltenFonts fonts = FTabelle.GetSpalte(spalte)->Fonts(FTabelle.GetFont());
    TGPPointF size;
    // Measures a sample instead of the title, so the height is that of one line and does not
    // depend on the title, even an empty one.
    MeasureTextSize(FGraphics, QStringLiteral("Xy"), fonts.Kopf, size);
    return size.Y;
}

float TSpaltenMessung::InhaltBreite(int spalte, int zeilen)
{
    const TTabSpalte& column = *FTabelle.GetSpalte(spalte);
    const TSpaltenFonts fonts = column.Fonts(FTabelle.GetFont());
    return FTabelle.FesterInhalt ? column.TextWidth(FGraphics, fonts, FTabelle.GetInhalte(spalte))
                                 : column.DataWidth(FGraphics, fonts, zeilen);
}

void TSpaltenMessung::InhaltHoehen(int spalte, std::vector<float>& hoehen, float breite, int zeilen)
{
    const TTabSpalte& column = *FTabelle.GetSpalte(spalte);
    const TSpaltenFonts fonts = column.Fonts(FTabelle.GetFont());
    if (FTabelle.FesterInhalt) {
        column.TextHeights(FGraphics, fonts, hoehen, breite, FTabelle.GetInhalte(spalte));
    } else {
        column.DataHeights(FGraphics, fonts, hoehen, breite, zeilen);
    }
}

namespace {

// The rest of the room goes to the relative columns: by their percentages
// (shares of the sum when it is above 100), then equal parts of what is
// still left to those given 0.
void VerteileRelativ(const TFeldTabelle& tabelle, float breite, TTabellenLayout& layout)
{
    // Without room left the relative columns keep the width 0 they were given at the start.
    if (layout.D >= breite) {
        return;
    }
    const float rest = breite - layout.D;
    int summe = 0;
    int ohneAnteil = 0;
    for (int c = 0; c < tabelle.GetSpaltenCount(); ++c) {
        const TTabSpalte& column = *tabelle.GetSpalte(c);
        if (column.BreiteArt == baRelativ) {
            if (column.BreiteRelativ > 0) {
                summe += column.BreiteRelativ;
            } else {
                ++ohneAnteil;
            }
        }
    }
    // A rest of 300 gives columns of 50 and 30 percent 150 and 90 and leaves 60 for those with 0.
    // Columns of 150 and 50 are divided by 200 instead, so they get 225 and 75 and use up the
    // rest.
    const float teiler = summe <= 100 ? 100.0f : static_cast<float>(summe);
    for (int c = 0; c < tabelle.GetSpaltenCount(); ++c) {
        const TTabSpalte& column = *tabelle.GetSpalte(c);
        if (column.BreiteArt == baRelativ && column.BreiteRelativ > 0) {
            layout.Breiten[c] = column.BreiteRelativ * rest / teiler;
            layout.D += layout.Breiten[c];
        }
    }
    // Also prevents a division by zero below.
    if (ohneAnteil == 0 || layout.D >= breite) {
        return;
    }
    // Columns below 0 count for the share but get none.
    const float anteil = (breite - layout.D) / ohneAnteil;
    for (int c = 0; c < tabelle.GetSpaltenCount(); ++c) {
        const TTabSpalte& column = *tabelle.GetSpalte(c);
        if (column.BreiteArt == baRelativ && column.BreiteRelativ == 0) {
            layout.Breiten[c] = anteil;
            layout.D += anteil;
        }
    }
}

float Versatz(quint8 ausrichtung, float frei)
{
    if (frei <= 0) {
        return 0;
    }
    // Here 1 is the middle and 2 the far end, unlike the horizontal cell alignment of TTabSpalte,
    // where 1 is right and 2 is centre.
    return ausrichtung == 1 ? frei / 2 : ausrichtung == 2 ? frei : 0;
}

}  // namespace

TTabellenLayout MesseTabelle(const TFeldTabelle& tabelle, const TGPRectF& r0, TTabellenMessung& messung)
{
    TTabellenLayout layout;
    const int n = tabelle.RowCount();
    const int spalten = tabelle.GetSpaltenCount();
    const float ph = 2.0f * tabelle.TextAbstH;
    const float pv = 2.0f * tabelle.TextAbstV;
    const float schatten = tabelle.Schatten ? tabelle.SchattenVersatz / 10.0f : 0.0f;
    layout.R0 = r0;
    layout.R = r0;
    // Room for the outer lines, which lie outside the cells.
    if (tabelle.LinieHA.An) {
        // The origin moves by one line thickness, the size shrinks by two, one for each side.
        layout.R.Y += tabelle.LinieHA.Dicke;
        layout.R.Height -= 2 * tabelle.LinieHA.Dicke;
    }
    if (tabelle.LinieVA.An) {
        layout.R.X += tabelle.LinieVA.Dicke;
        layout.R.Width -= 2 * tabelle.LinieVA.Dicke;
    }
    const TGPRectF& r = layout.R;

    layout.KopfHoehe = tabelle.KopfHoeheAuto ? 0.0f : static_cast<float>(tabelle.KopfHoehe);
    layout.Breiten.assign(static_cast<size_t>(spalten), 0.0f);
    // The gaps lie between the columns only, so there is one fewer than columns, and none for an
    // empty table. The shadow counts as used width, which reduces the rest for the relative
    // columns.
    layout.D = static_cast<float>(tabelle.SpaltenAbst * std::max(spalten - 1, 0)) + schatten;
    for (int c = 0; c < spalten; ++c) {
        const TTabSpalte& column = *tabelle.GetSpalte(c);
        if (tabelle.KopfAnzeigen && tabelle.KopfHoeheAuto) {
            layout.KopfHoehe = std::max(layout.KopfHoehe, messung.KopfTextHoehe(c) + pv);
        }
        if (column.BreiteArt == baAuto) {
            // BreiteMax limits the content only; the text distances come on top, so a content of
            // 1000 with TextAbstH 10 makes a column of 1020.
            layout.Breiten[c] = ph + messung.InhaltBreite(c, n);
        } else if (column.BreiteArt == baFest) {
            layout.Breiten[c] = static_cast<float>(column.BreiteFest);
        }
        layout.D += layout.Breiten[c];
    }
    VerteileRelativ(tabelle, r.Width, layout);

    layout.Hoehen.assign(static_cast<size_t>(n), static_cast<float>(tabelle.ZeilenHoeheFest));
    if (tabelle.ZeilenHoeheAuto) {
        // The minimum applies to the text without its distances, which are added to each row
        // afterwards: a minimum of 40 with pv 10 gives at least 50, unless ZeilenHoeheMax is
        // lower, as the limit is applied last.
        std::fill(layout.Hoehen.begin(), layout.Hoehen.end(), static_cast<float>(tabelle.ZeilenHoeheMin));
        for (int c = 0; c < spalten && n > 0; ++c) {
            messung.InhaltHoehen(c, layout.Hoehen, layout.Breiten[c], n);
        }
        for (float& h : layout.Hoehen) {
            h = std::min(h + pv, static_cast<float>(tabelle.ZeilenHoeheMax));
        }
    }
    // The head brings its own gap to the first row. With no rows, the term (n - 1) * ZeilenAbst
    // takes that gap away again: a head of 60 and a gap of 5 give 60 + 5 - 5 = 60.
    const float kopf = tabelle.KopfAnzeigen ? layout.KopfHoehe + tabelle.ZeilenAbst : 0.0f;
    // No rows and no head: no height (not the one gap too few).
    layout.E = std::max(0.0f, kopf + std::accumulate(layout.Hoehen.begin(), layout.Hoehen.end(), 0.0f) +
                                  static_cast<float>((n - 1) * tabelle.ZeilenAbst)) +
               schatten;

    // The table is cut to the available rectangle and moved only when it is smaller: a width of
    // 300 in 500 with HorzAusr 1 starts 100 further right. D and E keep the uncut sizes.
    layout.T = TGPRectF{r.X + (layout.D < r.Width ? Versatz(tabelle.HorzAusr, r.Width - layout.D) : 0.0f),
                        r.Y + (layout.E < r.Height ? Versatz(tabelle.VertAusr, r.Height - layout.E) : 0.0f),
                        std::min(r.Width, layout.D), std::min(r.Height, layout.E)};
    return layout;
}
