/*
 * Resolves colours that name a system colour into plain values. ColorToRGB passes the low byte of
 * such a colour to GetSysColor, which asks the application's palette first and falls back to a
 * fixed table. The palette is fetched anew on each call, so a result kept by a caller does not
 * follow a later change of the desktop's colours.
 */
#include "platform/vcl/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// Only red, green and blue are carried over; the alpha of the palette's colour is dropped.
TColor FromQColor(const QColor& c)
{
    return RGB(static_cast<quint8>(c.red()), static_cast<quint8>(c.green()), static_cast<quint8>(c.blue()));
}

// Ties a system colour index to the place in Qt's palette that answers it. The group matters for
// index 17, which reads the Disabled text colour where the other entries read Active ones.
struct TSysColorEntry {
    int Index;
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// The entries that the desktop's palette answers.
constexpr TSysColorEntry kPaletteColors[] = {
    {5, QPalette::Active, QPalette::Base},              // clWindow
    {8, QPalette::Active, QPalette::Text},              // clWindowText
    {4, QPalette::Active, QPalette::Window},            // clMenu
    {7, QPalette::Active, QPalette::WindowText},        // clMenuText
    {13, QPalette::Active, QPalette::Highlight},        // clHighlight
    {14, QPalette::Active, QPalette::HighlightedText},  // clHighlightText
    {15, QPalette::Active, QPalette::Button},           // clBtnFace
    {16, QPalette::Active, QPalette::Dark},             // clBtnShadow
    {17, QPalette::Disabled, QPalette::Text},           // clGrayText
    {18, QPalette::Active, QPalette::ButtonText},       // clBtnText
    {20, QPalette::Active, QPalette::Light},            // clBtnHighlight
    {21, QPalette::Active, QPalette::Shadow},           // cl3DDkShadow
    {22, QPalette::Active, QPalette::Midlight},         // cl3DLight
    {23, QPalette::Active, QPalette::ToolTipText},      // clInfoText
    {24, QPalette::Active, QPalette::ToolTipBase},      // clInfoBk
    {26, QPalette::Active, QPalette::Link},             // clHotLight
    {29, QPalette::Active, QPalette::Highlight},        // clMenuHighlight
    {30, QPalette::Active, QPalette::Window},           // clMenuBar
};

// The classic desktop colours, for the entries without a palette role and
// when no application object exists.
constexpr TColor kClassicColors[31] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0xB5B5B5, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0,
};

}  // namespace

TColor GetSysColor(int index)
{
    // Keeps the index inside the 31 entries of kClassicColors; ColorToRGB can pass anything from 0
    // to 255.
    if (index < 0 || index > 30) {
        return clBlack;
    }
    // A plain QCoreApplication has no palette, so the cast fails and the classic table answers, as
    // it does without an application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        const QPalette palette = QGuiApplication::palette();
        for (const TSysColorEntry& entry : kPaletteColors) {
            if (entry.Index == index) {
                return FromQColor(palette.color(entry.Group, entry.Role));
            }
        }
    }
    // Also reached with an application when the index has no palette entry: 10 gives 0xB4B4B4.
    return kClassicColors[index];
}

TColor ColorToRGB(TColor color)
{
    if (IsSystemColor(color)) {
        // For example 0x8000000F has the low byte 15 and yields the palette's Button colour.
        return GetSysColor(color & 0xFF);
    }
    return color;
}
