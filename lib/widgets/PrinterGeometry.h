#pragma once

// The arithmetic of the printer class on the device information of a printer:
// paper size in tenths of a millimetre and DIN class, the unprintable strips,
// the unit kinds and the logical mapping of a printed page.

// Unit kinds of the printer class.
inline constexpr int puPixels = 0;
inline constexpr int puThousandthsInch = 1;
inline constexpr int puTenthsMM = 2;
inline constexpr int puHundredthsMM = 3;

// Device caps of the selected printer, device pixels.
struct TDeviceInfo {
    int ResolutionX = 300;  // LOGPIXELSX
    int ResolutionY = 300;  // LOGPIXELSY
    int PhysicalWidth = 0;
    int PhysicalHeight = 0;
    int PrintableWidth = 0;   // HORZRES
    int PrintableHeight = 0;  // VERTRES
    int OffsetX = 0;          // PHYSICALOFFSETX
    int OffsetY = 0;          // PHYSICALOFFSETY
};

struct TPaperGeometry {
    int PaperWidth = 0;   // tenths of a millimetre
    int PaperHeight = 0;  // tenths of a millimetre
    int DinClass = 0;     // 0 other, 1 A5 ... 6 A0
    // unprintable strips at the edges, device pixels
    int NonPrintableLeft = 0;
    int NonPrintableTop = 0;
    int NonPrintableRight = 0;
    int NonPrintableBottom = 0;
};

// Paper size, DIN class and unprintable strips of the page as the printer
// describes it; Rotation is the printer's landscape rotation in degrees.
TPaperGeometry ComputePaperGeometry(const TDeviceInfo& info, bool landscape, int rotation);

// DIN class of a paper whose long side is Length tenths of a millimetre.
int DinClassOf(int length);

// The row 1 (A5) to 6 (A0) of the DIN table that a paper of Width x Height
// tenths of a millimetre matches (both sides closer than 2 mm), 0 for none.
int MatchDinPaper(int width, int height);

// Units per inch of a unit kind: 1 for pixels, 1000, 254, 2540.
int UnitFactorOf(int units);

// The extents of the logical mapping of a page.
struct TMappingExtents {
    int WindowX = 0;
    int WindowY = 0;
    int ViewportX = 0;
    int ViewportY = 0;

    friend bool operator==(const TMappingExtents&, const TMappingExtents&) = default;
};
TMappingExtents MappingExtents(int units, int unitFactor, int resolutionX, int resolutionY);

// The logical font height that gives Size points in a unit kind of UnitFactor.
int FontHeightOfPoints(int size, int unitFactor);
