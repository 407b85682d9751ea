/*
 * Holds a fixed table of German colour names and converts colours between packed values, single
 * channels and HSV. InitColorNames turns the table into gColorNames, and ColorToName searches that
 * list, filling it on first use. ColorLuminance and ColorValue read their channels through
 * SplitColor, which resolves system colours first, whereas BlendColor works on the raw bytes it is
 * given. HSVToColor runs HSVToRGB and packs the result with ComposeColor.
 */
#include "lib/gui/Colors.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/SystemColors.h"

#include <algorithm>
#include <cmath>

// Starts empty, and ColorToName takes an empty list as the sign that it has yet to be filled.
std::vector<TNamedColor> gColorNames;

namespace {

// A plain aggregate of literals, so the whole table can be constexpr; the QString copies are made
// in InitColorNames.
struct TColorRow {
    const char* Name;
    quint8 Red;
    quint8 Green;
    quint8 Blue;
};

// The named colours in list order.
constexpr TColorRow kNamedColors[] = {
    {"Schwarz", 0, 0, 0},
    {"Dunkles Schiefergrau", 47, 79, 79},
    {"Mattes Grau", 105, 105, 105},
    {"Grau", 128, 128, 128},
    {"Schiefergrau", 112, 128, 144},
    {"Helles Schiefergrau", 119, 136, 153},
    {"Dunkelgrau", 85, 85, 85},
    {"Silbern", 192, 192, 192},
    {"Gainsboro", 220, 220, 220},
    {"Hellgrau", 211, 211, 211},
    {"Weißer Rauch", 245, 245, 245},
    {"Weiß", 255, 255, 255},
    {"Blütenweiß", 255, 250, 240},
    {"Elfenbein", 255, 255, 240},
    {"Schneeweiß", 255, 250, 250},
    {"Gespenter-Weiß", 248, 248, 255},
    {"Mittleres Grau", 169, 169, 169},
    {"Dreckiges Weiss", 238, 238, 238},
    {"Kastanienbraun", 128, 0, 0},
    {"Dunkelrot", 139, 0, 0},
    {"Rot", 255, 0, 0},
    {"Orangerot", 255, 69, 0},
    {"Schamotte", 178, 34, 34},
    {"Karmesinrot", 220, 20, 60},
    {"Tomatenrot", 255, 99, 71},
    {"Korallenrot", 255, 127, 80},
    {"Indian-Red", 205, 92, 92},
    {"Salmrot", 250, 128, 114},
    {"Dunkeles Salmrot", 233, 150, 122},
    {"Helles Salmrot", 255, 160, 122},
    {"Helles Korallenrot", 240, 128, 128},
    {"Rostbraun", 188, 143, 143},
    {"Leichtrosa", 255, 228, 225},
    {"Blassrosa", 255, 240, 245},
    {"Sattelbraun", 139, 69, 19},
    {"Sienna", 160, 82, 45},
    {"Braun", 165, 42, 42},
    {"Schokoladenbraun", 210, 105, 30},
    {"Dunkles Goldgelb", 184, 134, 11},
    {"Peru", 205, 133, 63},
    {"Goldgelb", 218, 165, 32},
    {"Gelbbraun", 210, 180, 140},
    {"Navajo-Weiß", 255, 222, 173},
    {"Weizen-Gelb", 245, 222, 179},
    {"Mokasin-Braun", 255, 228, 181},
    {"Bisque", 255, 228, 196},
    {"Mandelfarben", 255, 235, 205},
    {"Altweiß", 250, 235, 215},
    {"Beige", 245, 245, 220},
    {"Leinen", 250, 240, 230},
    {"Orange", 255, 128, 0},
    {"Dunkelorange", 255, 140, 0},
    {"Hellorange", 255, 165, 0},
    {"Sandbraun", 244, 164, 96},
    {"Gold", 255, 215, 0},
    {"Khaki", 240, 230, 140},
    {"Gelb", 255, 255, 0},
    {"Blasses Goldgelb", 238, 232, 170},
    {"Zitronen-Chiffon", 255, 250, 205},
    {"Helles Goldgelb", 250, 250, 210},
    {"Papaya", 255, 239, 213},
    {"Zartpfirsich", 255, 218, 185},
    {"Maisgelb", 255, 248, 220},
    {"Hellgelb", 255, 255, 224},
    {"Altrosa", 255, 245, 238},
    {"Hellbeige", 253, 245, 230},
    {"Burlywood", 222, 216, 135},
    {"Dunkelkhaki", 189, 183, 107},
    {"Dunkelgelb", 191, 191, 0},
    {"Olive", 128, 128, 0},
    {"Dunkelgrün", 0, 100, 0},
    {"Olivgrün", 107, 142, 35},
    {"Dunkles Olivgrün", 85, 107, 47},
    {"Grün", 0, 128, 0},
    {"Waldgrün", 34, 139, 34},
    {"Meeresgrün", 46, 139, 87},
    {"Mittleres Meeresgrün", 60, 179, 113},
    {"Dunkeles Lindgrün", 50, 205, 50},
    {"Gelbgrün", 154, 205, 50},
    {"Hellgrün", 144, 238, 144},
    {"Mittleres Frühlingsgrün", 0, 250, 154},
    {"Blassgrün", 152, 251, 152},
    {"Rasengrün", 124, 252, 0},
    {"Lindgrün", 0, 255, 0},
    {"Grüngelb", 173, 255, 47},
    {"Chartreuse", 127, 255, 0},
    {"Frühlingsgrün", 0, 255, 127},
    {"Helles Lindgrün", 127, 255, 127},
    {"Dunkles Meeresgrün", 143, 188, 139},
    {"Honigtau", 240, 255, 240},
    {"Blasslila", 230, 230, 250},
    {"Helles Minzgrün", 245, 255, 250},
    {"Blassblau", 240, 248, 255},
    {"Blaugrün", 0, 128, 128},
    {"Dunkles Cyan", 0, 139, 139},
    {"Kadetten Blau", 95, 158, 160},
    {"Helles Meeresgrün", 32, 178, 170},
    {"Mittleres Aquamarin", 102, 205, 170},
    {"Mittleres Türkis", 72, 209, 204},
    {"Türkis", 64, 224, 208},
    {"Dunkles Türkis", 0, 206, 209},
    {"Helles Himmelblau", 135, 206, 250},
    {"Himmelblau", 135, 206, 235},
    {"Aquamarin", 127, 255, 212},
    {"Cyan", 0, 255, 255},
    {"Mittleres Cyan", 0, 240, 240},
    {"Blasstürkis", 175, 238, 238},
    {"Helles Cyan", 224, 255, 255},
    {"Azurblau", 240, 255, 255},
    {"Mitternachtsblau", 25, 25, 112},
    {"Marineblau", 0, 0, 128},
    {"Dunkelblau", 0, 0, 139},
    {"Dunkles Schieferblau", 72, 61, 139},
    {"Mittleres Blau", 0, 0, 205},
    {"Schieferblau", 106, 90, 205},
    {"Stahlblau", 70, 130, 180},
    {"Blau", 0, 0, 255},
    {"Königsblau", 65, 105, 225},
    {"Mittleres Schieferblau", 123, 104, 238},
    {"Kornblumenblau", 100, 149, 237},
    {"Hellblau", 173, 216, 230},
    {"Dodger Blau", 30, 144, 255},
    {"Dunkles Himmelblau", 0, 191, 255},
    {"Helles Stahlblau", 176, 196, 222},
    {"Puderblau", 176, 224, 230},
    {"Mittleres Purpurrot", 147, 112, 219},
    {"Blauviolett", 138, 43, 226},
    {"Inidigo", 75, 0, 130},
    {"Purpurrot", 128, 0, 128},
    {"Dunkles Magenta", 139, 0, 139},
    {"Orchidee (dunkel)", 153, 50, 204},
    {"Dunkles Violett", 148, 0, 211},
    {"Orchidee (mittel)", 186, 85, 211},
    {"Fuchsie", 255, 0, 255},
    {"Orchidee", 218, 112, 214},
    {"Violett", 238, 130, 238},
    {"Pflaume", 221, 160, 221},
    {"Hellviolett", 216, 191, 216},
    {"Hellrosa", 255, 182, 193},
    {"Rosa", 255, 192, 203},
    {"Intensivrosa", 255, 105, 180},
    {"Blasses Violettrot", 219, 112, 147},
    {"Dunkelrosa", 255, 20, 147},
    {"Mittleres Violettrot", 199, 21, 133},
};

}  // namespace

void InitColorNames()
{
    // The list is built aside and moved in at the end, so a repeated call replaces the entries
    // instead of appending them a second time.
    std::vector<TNamedColor> names;
    names.reserve(std::size(kNamedColors));
    for (const TColorRow& row : kNamedColors) {
        // The names hold umlauts as UTF-8 bytes, hence the explicit decoding. Red goes into the
        // lowest byte: "Dunkelorange" (255, 140, 0) becomes 255 + 256 x 140 = 36095, or $008CFF.
        names.push_back(TNamedColor{QString::fromUtf8(row.Name), ComposeColor(row.Red, row.Green, row.Blue)});
    }
    gColorNames = std::move(names);
}

QString ColorToName(TColor color, bool hexWhenUnnamed)
{
    // The two special values must be answered before the resolving and masking below, which keep
    // just 24 bits and would treat them as ordinary colours.
    if (color == clNone) {
        return QStringLiteral("(keine)");
    }
    if (color == clDefault) {
        return QStringLiteral("Automatisch");
    }
    if (gColorNames.empty()) {
        InitColorNames();
    }
    // The table values have nothing above bit 23, so the top byte has to go before the comparison.
    const TColor rgb = ColorToRGB(color) & 0xFFFFFF;
    // Only an exact match gives a name: (255, 0, 0) is "Rot", but (254, 0, 0) goes unnamed and
    // yields "$0000FE" in the hexadecimal form.
    for (const TNamedColor& named : gColorNames) {
        if (named.Color == rgb) {
            return named.Name;
        }
    }
    return hexWhenUnnamed ? QStringLiteral("$") + IntToHex(rgb, 6) : QStringLiteral("<Ohne Namen>");
}

// Resolving comes first because a system colour carries an index, not channel bytes, until
// ColorToRGB has looked it up.
void SplitColor(TColor color, quint8& red, quint8& green, quint8& blue)
{
    const TColor rgb = ColorToRGB(color);
    red = GetRValue(rgb);
    green = GetGValue(rgb);
    blue = GetBValue(rgb);
}

// Reverses SplitColor for plain colours. A system colour that is split and composed again comes
// back as its current fixed value and no longer follows the system setting.
TColor ComposeColor(quint8 red, quint8 green, quint8 blue)
{
    return RGB(red, green, blue);
}

int ColorLuminance(TColor color)
{
    quint8 r = 0;
    quint8 g = 0;
    quint8 b = 0;
    SplitColor(color, r, g, b);
    // The weights add up to 256, so the shift by 8 brings the sum back to 0..255: white gives 255
    // x 256 >> 8 = 255. The shift cuts the fraction off, so pure green gives 38505 >> 8 = 150.
    return (77 * r + 151 * g + 28 * b) >> 8;
}

int ColorValue(TColor color)
{
    quint8 r = 0;
    quint8 g = 0;
    quint8 b = 0;
    SplitColor(color, r, g, b);
    // This equals the value that RGBToHSV reports for the same colour, without the detour through
    // floating point.
    return std::max({r, g, b});
}

// Percent 0 gives color1 and 100 gives color2. Percent is not clamped: going from 200 to 255 at
// 200 percent reaches 310, of which the low 8 bits leave 54.
TColor BlendColor(TColor color1, TColor color2, int percent)
{
    const auto channel = [percent](int c1, int c2) {
        // The single-precision step decides some roundings. From 0 to 255 at 50 percent it is
        // slightly below 2.55, so the product is just under 127.5 and rounds to 127; a double step
        // could shift such results by one.
        const float step = static_cast<float>(c2 - c1) / 100.0f;
        return static_cast<quint32>(Round(c1 + percent * static_cast<double>(step))) & 0xFF;
    };
    const auto bytes1 = static_cast<quint32>(color1);
    const auto bytes2 = static_cast<quint32>(color2);
    quint32 result = 0;
    // Just the three colour bytes are visited, so the top byte of either input is dropped from the
    // result.
    for (int shift : {0, 8, 16}) {
        result |= channel(int((bytes1 >> shift) & 0xFF), int((bytes2 >> shift) & 0xFF)) << shift;
    }
    return static_cast<TColor>(result);
}

// Value is the largest channel, saturation the spread relative to it, and hue the position on a
// six-part circle. For (255, 128, 0), t is 0.502 and h 30.1 degrees, which gives hue 21,
// saturation 255 and value 255.
void RGBToHSV(quint8 red, quint8 green, quint8 blue, int& hue, int& saturation, int& value)
{
    const double r = red / 255.0;
    const double g = green / 255.0;
    const double b = blue / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    value = static_cast<int>(Round(mx * 255));
    // Black has no largest channel to divide by, so its saturation is set to 0 directly.
    saturation = mx == 0 ? 0 : static_cast<int>(Round((mx - mn) / mx * 255));
    // Saturation is 0 only when all channels are equal, as even a spread of 1 rounds to at least
    // 1. Leaving here also keeps d, the divisor below, from being zero.
    if (saturation == 0) {
        hue = 0;
        return;
    }
    const double d = mx - mn;
    double t;
    // The exact comparison is sound because mx is a copy of one of the three. Each branch measures
    // from its own primary: red at 0, green at 2 and blue at 4 sixths of the circle.
    if (mx == r) {
        t = (g - b) / d;
    } else if (mx == g) {
        t = (b - r) / d + 2;
    } else {
        t = (r - g) / d + 4;
    }
    double h = t * 60;
    // With red largest and blue above green, t is negative. For (255, 0, 128) h is -30.1, becomes
    // 329.9 and ends as hue 234.
    if (h < 0) {
        h += 360;
    }
    hue = static_cast<int>(Round(h / 360 * 255));
}

// Expects all three inputs in 0..255 and does not check them. The steps of the hue scale are
// coarse, so a round trip need not be exact: (255, 128, 0) has hue 21, which comes back as (255,
// 126, 0).
void HSVToRGB(int hue, int saturation, int value, quint8& red, quint8& green, quint8& blue)
{
    // Without saturation the hue has no influence, and all channels equal the value.
    if (saturation == 0) {
        red = green = blue = static_cast<quint8>(value);
        return;
    }
    double h = hue / 255.0 * 360;
    // Hue 255 is exactly 360 degrees, the same red as 0. Without the reset, i would be 6 and the
    // default branch would turn full red into magenta.
    if (h == 360) {
        h = 0;
    }
    const int i = static_cast<int>(std::floor(h / 60));
    const double f = h / 60 - i;
    const double v = value / 255.0;
    const double s = saturation / 255.0;
    // Within a sector of 60 degrees one channel stays at value and one at the floor p, while the
    // third either falls (q) or rises (t) with the fraction f.
    const auto p = static_cast<quint8>(Round(v * (1 - s) * 255));
    const auto q = static_cast<quint8>(Round(v * (1 - s * f) * 255));
    const auto t = static_cast<quint8>(Round(v * (1 - s * (1 - f)) * 255));
    const auto top = static_cast<quint8>(value);
    switch (i) {
        case 0:
            red = top, green = t, blue = p;
            break;
        case 1:
            red = q, green = top, blue = p;
            break;
        case 2:
            red = p, green = top, blue = t;
            break;
        case 3:
            red = p, green = q, blue = top;
            break;
        case 4:
            red = t, green = p, blue = top;
            break;
        // Sector 5, from magenta back to red.
        default:
            red = top, green = p, blue = q;
            break;
    }
}

TColor HSVToColor(int hue, int saturation, int value)
{
    quint8 r = 0;
    quint8 g = 0;
    quint8 b = 0;
    HSVToRGB(hue, saturation, value, r, g, b);
    return ComposeColor(r, g, b);
}
