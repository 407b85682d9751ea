/*
 * Asks QPrinterInfo on each call and keeps nothing here; the default falls back on the first name
 * from EnumPrinters.
 */
#include "platform/printing/Spooler.h"

#include <QPrinterInfo>

QStringList EnumPrinters()
{
    return QPrinterInfo::availablePrinterNames();
}

QString DefaultPrinterName()
{
    const QString chosen = QPrinterInfo::defaultPrinterName();
    if (!chosen.isEmpty())
        return chosen;
    const QStringList printers = EnumPrinters();
    return printers.isEmpty() ? QString() : printers.first();
}
