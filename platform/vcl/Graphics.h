/*
 * Packs colours into single signed 32-bit integers, with named constants and constexpr helpers
 * that keep no state. RGB joins three channels into a plain colour and the three Get functions
 * split one again, so a round trip returns the same channels. The helpers work on bits alone and
 * look up nothing, so a system colour must be resolved before its channels mean anything.
 */
#pragma once

// The class library's colour values: TColor holds blue in bits 16..23, green
// in 8..15 and red in 0..7; values with the high byte 0xFF name a system
// colour by its index in the low byte. The drawing layer resolves them.

#include <QtGlobal>

using TColor = qint32;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
// The high byte is 0x1F here and 0x20 in clDefault, so both differ from plain and system colours.
// Test for them before splitting channels: clNone would come out as 255, 255, 255, the same as
// clWhite.
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// System colours: 0xFF000000 + the colour index of the platform.
inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000);
// The base's low byte is zero, so OR puts the index there unchanged: clWindow is 0xFF000005. With
// the top bit set, these values are negative as TColor.
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkSpace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;
// Index 25 has no name here; the numbers are the platform's and must not be closed up.
inline constexpr TColor clHotLight = clSystemColor | 26;
inline constexpr TColor clGradientActiveCaption = clSystemColor | 27;
inline constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
inline constexpr TColor clMenuHighlight = clSystemColor | 29;
inline constexpr TColor clMenuBar = clSystemColor | 30;

// A negative TColor converts to quint32 modulo 2^32, which keeps its bits, and the cast then keeps
// the low byte.
inline constexpr quint8 GetRValue(quint32 rgb)
{
    return static_cast<quint8>(rgb);
}
inline constexpr quint8 GetGValue(quint32 rgb)
{
    return static_cast<quint8>(rgb >> 8);
}
inline constexpr quint8 GetBValue(quint32 rgb)
{
    return static_cast<quint8>(rgb >> 16);
}
inline constexpr TColor RGB(quint8 r, quint8 g, quint8 b)
{
    // The channels promote to int before shifting, so no bits are lost, and the high byte stays 0.
    // RGB(255, 128, 0) gives 0xFF | 0x8000 = 0x0080FF.
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}
