#pragma once

// The printers the system knows, from CUPS through Qt's print support.

#include <QString>
#include <QStringList>

// The names of all installed printers (queues), empty when CUPS cannot be reached.
QStringList EnumPrinters();

// The name of the default printer: the one CUPS names, or, when printers exist but
// none is chosen as the default, the first of them, as the system the program was
// written for always keeps a default while any printer is installed. Empty
// without printers.
QString DefaultPrinterName();
