/*
 * Supplies the shared vocabulary of the drawing classes: enumerations with fixed numbers, and
 * small point, size and rectangle values with conversions to Qt. The geometry structs are
 * aggregates without checks, so negative sizes pass through unchanged. Their members start at zero
 * and are filled by position in brace lists, which makes the member order part of the contract.
 * The enumerations are unscoped: their names are visible wherever the header is included, and
 * their values turn into int without a cast.
 */
#pragma once

// The plain types and enumerations of our GDI+ layer, with the numeric values
// that stored settings and callers use.

#include <QPointF>
#include <QRectF>
#include <QtGlobal>

// 32-bit colour: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7 (the
// layout of QRgb).
using ARGB = quint32;

// Ok is zero and every failure is not, so a status used as a condition is true on failure.
enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20
};

enum Unit {
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
    UnitPoint = 3,
    UnitInch = 4,
    UnitDocument = 5,
    UnitMillimeter = 6
};

// The rules differ where outlines overlap: for two nested squares drawn in the same direction,
// alternate leaves the inner one as a hole and winding fills it.
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };

// The order of operands matters only for replace, exclude and complement; the others give the same
// area either way round.
enum CombineMode {
    CombineModeReplace = 0,
    CombineModeIntersect = 1,
    CombineModeUnion = 2,
    CombineModeXor = 3,
    CombineModeExclude = 4,
    CombineModeComplement = 5
};

enum SmoothingMode {
    SmoothingModeInvalid = -1,
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4
};

enum TextRenderingHint {
    TextRenderingHintSystemDefault = 0,
    TextRenderingHintSingleBitPerPixelGridFit = 1,
    TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3,
    TextRenderingHintAntiAlias = 4,
    TextRenderingHintClearTypeGridFit = 5
};

enum InterpolationMode {
    InterpolationModeInvalid = -1,
    InterpolationModeDefault = 0,
    InterpolationModeLowQuality = 1,
    InterpolationModeHighQuality = 2,
    InterpolationModeBilinear = 3,
    InterpolationModeBicubic = 4,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBilinear = 6,
    InterpolationModeHighQualityBicubic = 7
};

// Source over blends by alpha; source copy overwrites the target, so a transparent source erases
// what was there.
enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };

enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };

enum CoordinateSpace { CoordinateSpaceWorld = 0, CoordinateSpacePage = 1, CoordinateSpaceDevice = 2 };

// The flip values could be read as bits (1 | 2 = 3), but clamp is a separate mode, so compare for
// equality as the texture brush does.
enum WrapMode {
    WrapModeTile = 0,
    WrapModeTileFlipX = 1,
    WrapModeTileFlipY = 2,
    WrapModeTileFlipXY = 3,
    WrapModeClamp = 4
};

enum LinearGradientMode {
    LinearGradientModeHorizontal = 0,
    LinearGradientModeVertical = 1,
    LinearGradientModeForwardDiagonal = 2,
    LinearGradientModeBackwardDiagonal = 3
};

enum BrushType {
    BrushTypeSolidColor = 0,
    BrushTypeHatchFill = 1,
    BrushTypeTextureFill = 2,
    BrushTypePathGradient = 3,
    BrushTypeLinearGradient = 4
};

// Custom names no pattern by itself; the lengths come from the pen's SetDashPattern.
enum DashStyle {
    DashStyleSolid = 0,
    DashStyleDash = 1,
    DashStyleDot = 2,
    DashStyleDashDot = 3,
    DashStyleDashDotDot = 4,
    DashStyleCustom = 5
};

enum PenAlignment { PenAlignmentCenter = 0, PenAlignmentInset = 1 };

enum LineCap { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2, LineCapTriangle = 3 };

// The value 1 is left out because dashes have no square cap; the other numbers agree with LineCap.
enum DashCap { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };

enum LineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2, LineJoinMiterClipped = 3 };

// Values combine as bits: bold and underline is 1 | 4 = 5, which has no name here. The result of |
// is an int and needs a cast to become a FontStyle again.
enum FontStyle {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleBoldItalic = 3,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8
};

// Centre lies between near and far, unlike the horizontal numbering of TGPStringFormat::SetAlign,
// so those indexes must not be cast to this type.
enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };

// Single bits meant to be joined with |, which yields an int; that is why TGPStringFormat takes
// and returns its flags as int.
enum StringFormatFlags {
    StringFormatFlagsDirectionRightToLeft = 0x0001,
    StringFormatFlagsDirectionVertical = 0x0002,
    StringFormatFlagsNoFitBlackBox = 0x0004,
    StringFormatFlagsDisplayFormatControl = 0x0020,
    StringFormatFlagsNoFontFallback = 0x0400,
    StringFormatFlagsMeasureTrailingSpaces = 0x0800,
    StringFormatFlagsNoWrap = 0x1000,
    StringFormatFlagsLineLimit = 0x2000,
    StringFormatFlagsNoClip = 0x4000
};

enum StringTrimming {
    StringTrimmingNone = 0,
    StringTrimmingCharacter = 1,
    StringTrimmingWord = 2,
    StringTrimmingEllipsisCharacter = 3,
    StringTrimmingEllipsisWord = 4,
    StringTrimmingEllipsisPath = 5
};

enum HotkeyPrefix { HotkeyPrefixNone = 0, HotkeyPrefixShow = 1, HotkeyPrefixHide = 2 };

enum ColorAdjustType {
    ColorAdjustTypeDefault = 0,
    ColorAdjustTypeBitmap = 1,
    ColorAdjustTypeBrush = 2,
    ColorAdjustTypePen = 3,
    ColorAdjustTypeText = 4
};

using PixelFormat = quint32;
inline constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
inline constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
inline constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
// Colour channels are premultiplied by alpha, unlike the format above: half-transparent white,
// 0x80FFFFFF there, is 0x80808080 here.
inline constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;

// Bits that may be joined: reading and writing together is 1 | 2 = 3.
enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2, ImageLockModeUserInputBuf = 4 };

// A saved graphics state, as Save returns it.
using GraphicsState = quint32;

struct TGPPointF {
    float X = 0;
    float Y = 0;

    QPointF ToQPointF() const { return QPointF(X, Y); }
    // Compares floats exactly, so points a rounding error apart are unequal, and a NaN coordinate
    // makes a point unequal even to itself.
    friend bool operator==(const TGPPointF&, const TGPPointF&) = default;
};

struct TGPPoint {
    int X = 0;
    int Y = 0;

    friend bool operator==(const TGPPoint&, const TGPPoint&) = default;
};

struct TGPSizeF {
    float Width = 0;
    float Height = 0;

    friend bool operator==(const TGPSizeF&, const TGPSizeF&) = default;
};

// Position and size, not corners: the right edge is X + Width.
struct TGPRectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    QRectF ToQRectF() const { return QRectF(X, Y, Width, Height); }
    static TGPRectF FromQRectF(const QRectF& r)
    {
        // Narrows from double to float, which holds whole numbers exactly only up to 16777216;
        // 16777217 comes back as 16777216.
        return TGPRectF{static_cast<float>(r.x()), static_cast<float>(r.y()), static_cast<float>(r.width()),
                        static_cast<float>(r.height())};
    }
    friend bool operator==(const TGPRectF&, const TGPRectF&) = default;
};

struct TGPRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    // Lossless, since a double holds every 32-bit int; it lets integer rectangles share the float
    // path into areas.
    QRectF ToQRectF() const { return QRectF(X, Y, Width, Height); }
    friend bool operator==(const TGPRect&, const TGPRect&) = default;
};

inline TGPPointF MakePoint(float x, float y)
{
    return TGPPointF{x, y};
}

// Overloaded with the int form below. Mixed int and float arguments, or plain double literals, are
// ambiguous and do not compile; write 1.5f, or cast all four alike.
inline TGPRectF MakeRect(float x, float y, float width, float height)
{
    return TGPRectF{x, y, width, height};
}

inline TGPRect MakeRect(int x, int y, int width, int height)
{
    return TGPRect{x, y, width, height};
}

// Alpha, red, green and blue into one ARGB value.
inline constexpr ARGB MakeColor(quint8 a, quint8 r, quint8 g, quint8 b)
{
    // Each channel is widened before its shift; a quint8 would be promoted to signed int, where an
    // alpha of 128 or more does not fit after 24 places. The bytes 0xFF, 0x12, 0x34, 0x56 give
    // 0xFF123456.
    return (static_cast<ARGB>(a) << 24) | (static_cast<ARGB>(r) << 16) | (static_cast<ARGB>(g) << 8) | b;
}
