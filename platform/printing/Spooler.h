#pragma once

// The printers the system knows, from CUPS through Qt's print support.

#include <QString>
#include <QStringList>

// The names of all installed printers (queues), empty when CUPS cannot be reached.
QStringList EnumPrinters();

// The name of the default printer, empty when none is chosen.
QString DefaultPrinterName();
