/*
 * Answers three questions about a printer by name, papers through Qt and slots and landscape
 * through CUPS. Nothing is cached, so each call asks the system again.
 */
#include "platform/printing/DeviceCapabilities.h"

#include "platform/printing/CupsPrinter.h"
#include "platform/printing/DeviceMode.h"

#include <QPageSize>
#include <QPrinterInfo>

#include <cmath>

std::vector<TDevicePaper> DevicePapers(const QString& device)
{
    std::vector<TDevicePaper> papers;
    for (const QPageSize& size : QPrinterInfo::printerInfo(device).supportedPageSizes()) {
        const QSizeF millimetres = size.size(QPageSize::Millimeter);
        // Rounds to tenths, so 215.9 mm becomes 2159; width and height are not swapped.
        papers.push_back(TDevicePaper{size.name(), PaperId(size), int(std::lround(millimetres.width() * 10)),
                                      int(std::lround(millimetres.height() * 10))});
    }
    return papers;
}

QStringList DeviceBinNames(const QString& device)
{
    return QueryCupsPrinter(device).SourceNames;
}

int DeviceOrientation(const QString& device)
{
    return QueryCupsPrinter(device).LandscapeRotation;
}
