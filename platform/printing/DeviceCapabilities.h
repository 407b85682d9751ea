#pragma once

// The capabilities of one printer that do not depend on its settings: its
// papers, its input slots and how it turns pages for landscape.

#include <QString>
#include <QStringList>

#include <vector>

struct TDevicePaper {
    QString Name;    // the printer's name for the paper, for the user
    int Id = 0;      // the platform's paper id (DMPAPER_USER when it has none)
    int Width = 0;   // tenths of a millimetre, as the printer defines the paper
    int Height = 0;  // tenths of a millimetre
};

// The papers the printer offers, in its own order.
std::vector<TDevicePaper> DevicePapers(const QString& device);

// The names of the printer's input slots, in its own order.
QStringList DeviceBinNames(const QString& device);

// Degrees by which portrait is turned to give landscape (90 or 270); 0 when
// the printer has no landscape.
int DeviceOrientation(const QString& device);
