/*
 * Keeps a font's height as one signed number and derives the other measures from it: points
 * through MulDiv at FPixelsPerInch, and an em size through EmHeight. ToQFont takes its em size
 * from the caller and carries over only face, style and fixed pitch.
 */
#include "platform/vcl/Font.h"

#include "platform/vcl/ScreenMetrics.h"

#include <QFontMetricsF>

#include <cmath>
#include <cstdlib>

namespace {

// Cell height (ascent + descent) of a face per unit of em size.
double CellPerEm(const QFont& face)
{
    QFont probe(face);
    probe.setPixelSize(1000);
    const QFontMetricsF metrics(probe);
    const double cell = metrics.ascent() + metrics.descent();
    return cell > 0 ? cell / 1000.0 : 1.0;
}

}  // namespace

int MulDiv(int a, int b, int c)
{
    if (c == 0) {
        return -1;
    }
    // Two ints multiply without overflow in 64 bits. 8 x 96 / 72 is 10.67 and gives 11; -11 x 72 /
    // 96 is -8.25 and gives -8.
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

TFont::TFont() : FName(QStringLiteral("MS Sans Serif")), FHeight(0), FPixelsPerInch(ScreenPixelsPerInch())
{
    SetSize(8);
}

int TFont::Size() const
{
    return -MulDiv(FHeight, 72, FPixelsPerInch);
}

void TFont::SetSize(int points)
{
    FHeight = -MulDiv(points, FPixelsPerInch, 72);
}

void TFont::Assign(const TFont& source)
{
    // Saved first, as the copy overwrites it. 8 points are height -11 at 96 and become -13 at 120.
    const int ppi = FPixelsPerInch;
    *this = source;
    if (ppi != source.FPixelsPerInch) {
        FPixelsPerInch = ppi;
        SetSize(source.Size());
    }
}

QFont TFont::ToQFont(int emPixels) const
{
    QFont font(FName);
    font.setPixelSize(emPixels > 0 ? emPixels : 1);
    font.setBold((FStyle & fsBold) != 0);
    font.setItalic((FStyle & fsItalic) != 0);
    font.setUnderline((FStyle & fsUnderline) != 0);
    font.setStrikeOut((FStyle & fsStrikeOut) != 0);
    if (FPitch == TFontPitch::fpFixed) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::Monospace);
    }
    return font;
}

double TFont::EmHeight() const
{
    if (FHeight < 0) {
        return -FHeight;
    }
    if (FHeight == 0) {
        return MulDiv(8, FPixelsPerInch, 72);
    }
    // With a cell of 1.2 em, height 24 is an em of 20.
    return FHeight / CellPerEm(ToQFont(1000));
}
