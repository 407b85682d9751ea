/*
 * Translates between TDeviceMode and Qt's printer classes in both directions. DocumentProperties
 * builds the initial settings from what Qt and CUPS report, ApplyDeviceMode puts settings onto a
 * QPrinter, and ReadDeviceMode takes them back from one. Paper is stored upright with the
 * orientation beside it, so both directions must go through the same rule in SetPaper.
 */
#include "platform/printing/DeviceMode.h"

#include "platform/printing/CupsPrinter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace {

// Rounds because a product just below a whole number would otherwise lose a tenth.
int Tenths(qreal millimetres)
{
    return int(std::lround(millimetres * 10));
}

// The paper of DeviceMode as the printer names it, or a custom size.
QPageSize PageSizeOf(const TDeviceMode& deviceMode)
{
    // An unknown printer has no page sizes, so the search finds nothing and the measured size is
    // used.
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceMode.DeviceName);
    if (!deviceMode.PaperKey.isEmpty()) {
        for (const QPageSize& size : info.supportedPageSizes()) {
            if (size.key() == deviceMode.PaperKey)
                return size;
        }
    }
    const QSizeF millimetres(deviceMode.PaperWidth / 10.0, deviceMode.PaperLength / 10.0);
    // The fuzzy match lets a size within Qt's tolerance of a standard paper become that paper.
    return QPageSize(millimetres, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

QPrinter::DuplexMode DuplexModeOf(int duplex)
{
    switch (duplex) {
        case DMDUP_VERTICAL:
            return QPrinter::DuplexLongSide;
        case DMDUP_HORIZONTAL:
            return QPrinter::DuplexShortSide;
        default:
            return QPrinter::DuplexNone;
    }
}

// Modes without a counterpart, such as the automatic one, become simplex.
int DuplexOf(QPrinter::DuplexMode mode)
{
    switch (mode) {
        case QPrinter::DuplexLongSide:
            return DMDUP_VERTICAL;
        case QPrinter::DuplexShortSide:
            return DMDUP_HORIZONTAL;
        default:
            return DMDUP_SIMPLEX;
    }
}

// The shorter side becomes the width, so a paper of 2970 x 2100 tenths is stored as 2100 x 2970.
// Landscape is expressed by Orientation alone.
void SetPaper(TDeviceMode& deviceMode, const QPageSize& size)
{
    const QSizeF millimetres = size.size(QPageSize::Millimeter);
    deviceMode.PaperKey = size.key();
    deviceMode.PaperSize = PaperId(size);
    deviceMode.PaperWidth = Tenths(std::min(millimetres.width(), millimetres.height()));
    deviceMode.PaperLength = Tenths(std::max(millimetres.width(), millimetres.height()));
}

}  // namespace

int PaperId(const QPageSize& size)
{
    // Qt gives 0 for a size without a Windows id.
    return size.windowsId() > 0 ? size.windowsId() : DMPAPER_USER;
}

std::optional<TDeviceMode> DocumentProperties(const QString& device)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(device);
    // An empty name or an unknown printer ends here, before CUPS is asked.
    if (device.isEmpty() || info.isNull())
        return std::nullopt;
    const TCupsPrinterAttributes attributes = QueryCupsPrinter(device);
    TDeviceMode deviceMode;
    deviceMode.DeviceName = device;
    const QPageSize size = info.defaultPageSize();
    // A printer that names no valid default paper starts with A4.
    SetPaper(deviceMode, size.isValid() ? size : QPageSize(QPageSize::A4));
    deviceMode.DefaultSource = attributes.DefaultSource;
    deviceMode.PrintQuality = attributes.DefaultResolution;
    // The resolution comes from CUPS first, then from the first one Qt lists, and is 300 when
    // neither has any.
    if (deviceMode.PrintQuality <= 0) {
        const QList<int> resolutions = info.supportedResolutions();
        deviceMode.PrintQuality = resolutions.isEmpty() ? 300 : resolutions.first();
    }
    deviceMode.Color = info.defaultColorMode() == QPrinter::GrayScale ? DMCOLOR_MONOCHROME : DMCOLOR_COLOR;
    deviceMode.Duplex = DuplexOf(info.defaultDuplexMode());
    return deviceMode;
}

void ApplyDeviceMode(const TDeviceMode& deviceMode, QPrinter& printer)
{
    // A printer that writes a PDF file keeps that output and takes over only the settings below.
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName() != deviceMode.DeviceName)
        printer.setPrinterName(deviceMode.DeviceName);
    printer.setPageSize(PageSizeOf(deviceMode));
    printer.setPageOrientation(deviceMode.Orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
    // A count of 0 or less becomes one copy.
    printer.setCopyCount(std::max(1, deviceMode.Copies));
    printer.setCollateCopies(deviceMode.Collate);
    printer.setDuplex(DuplexModeOf(deviceMode.Duplex));
    printer.setColorMode(deviceMode.Color == DMCOLOR_MONOCHROME ? QPrinter::GrayScale : QPrinter::Color);
    // Without a known resolution the printer keeps the one it has.
    if (deviceMode.PrintQuality > 0)
        printer.setResolution(deviceMode.PrintQuality);
}

// The counterpart of ApplyDeviceMode for the settings it applies. DefaultSource is not read back
// and keeps its initial value, so a caller that needs the slot must carry it over.
TDeviceMode ReadDeviceMode(const QPrinter& printer)
{
    TDeviceMode deviceMode;
    deviceMode.DeviceName = printer.printerName();
    deviceMode.Orientation =
        printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    SetPaper(deviceMode, printer.pageLayout().pageSize());
    deviceMode.Copies = printer.copyCount();
    deviceMode.Collate = printer.collateCopies();
    deviceMode.Duplex = DuplexOf(printer.duplex());
    deviceMode.Color = printer.colorMode() == QPrinter::GrayScale ? DMCOLOR_MONOCHROME : DMCOLOR_COLOR;
    deviceMode.PrintQuality = printer.resolution();
    return deviceMode;
}
