#include "platform/printing/Spooler.h"

#include <QPrinterInfo>

QStringList EnumPrinters()
{
    return QPrinterInfo::availablePrinterNames();
}

QString DefaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}
