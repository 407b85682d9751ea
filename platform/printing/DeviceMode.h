#pragma once

// TDeviceMode: the device settings of one printer, held by the program and
// applied to a QPrinter for every context and job. DocumentProperties gives a
// printer's own defaults; ApplyDeviceMode and ReadDeviceMode move the settings
// into and out of a QPrinter (the printer-setup dialog works on one).

#include <QString>

#include <optional>

class QPageSize;
class QPrinter;

inline constexpr int DMORIENT_PORTRAIT = 1;
inline constexpr int DMORIENT_LANDSCAPE = 2;
inline constexpr int DMCOLOR_MONOCHROME = 1;
inline constexpr int DMCOLOR_COLOR = 2;
inline constexpr int DMDUP_SIMPLEX = 1;
inline constexpr int DMDUP_VERTICAL = 2;    // long edge
inline constexpr int DMDUP_HORIZONTAL = 3;  // short edge
inline constexpr int DMPAPER_USER = 256;    // no paper id: the size alone counts

struct TDeviceMode {
    QString DeviceName;
    int Orientation = DMORIENT_PORTRAIT;
    int PaperSize = DMPAPER_USER;  // the paper id the platform gives the size, DMPAPER_USER when none
    QString PaperKey;              // the printer's own name of the paper ("A4"); empty for a custom size
    int PaperWidth = 0;            // tenths of a millimetre, portrait
    int PaperLength = 0;           // tenths of a millimetre, portrait
    int Scale = 100;               // percent
    int Copies = 1;
    QString DefaultSource;  // the input slot's keyword, empty for the printer's choice
    int PrintQuality = 0;   // dots per inch
    int Color = DMCOLOR_COLOR;
    int Duplex = DMDUP_SIMPLEX;
    bool Collate = false;

    friend bool operator==(const TDeviceMode&, const TDeviceMode&) = default;
};

// The platform's id of a paper, DMPAPER_USER when it has none.
int PaperId(const QPageSize& size);

// The printer's default settings, or nothing when the printer is unknown.
std::optional<TDeviceMode> DocumentProperties(const QString& device);

// Gives Printer the printer and the settings of DeviceMode (orientation,
// paper, copies, collation, duplex, colour, resolution).
void ApplyDeviceMode(const TDeviceMode& deviceMode, QPrinter& printer);

// The settings a QPrinter holds (for instance after the printer-setup dialog).
TDeviceMode ReadDeviceMode(const QPrinter& printer);
