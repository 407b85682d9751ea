/*
 * Works out what a centred sheet may cover on portrait paper, then tests the sheet turned sideways
 * against it and words the overflow.
 */
#include "shell/PrintFit.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

int PixelsToTenths(int pixels, int dpi)
{
    // A resolution of zero or less counts as no strip, which also avoids a division by zero.
    return dpi > 0 ? static_cast<int>(Round(pixels * 254.0 / dpi)) : 0;
}

}  // namespace

TSize CenteredPrintableSize(const TPaperGeometry& geometry, int resolutionX, int resolutionY)
{
    // Strips of 50 and 30 pixels at 300 dpi give 42, leaving 2016 of a paper width of 2100.
    const int x =
        PixelsToTenths(std::max(geometry.NonPrintableLeft, geometry.NonPrintableRight), resolutionX);
    const int y =
        PixelsToTenths(std::max(geometry.NonPrintableTop, geometry.NonPrintableBottom), resolutionY);
    return TSize{geometry.PaperWidth - 2 * x, geometry.PaperHeight - 2 * y};
}

bool SheetFitsLandscape(const TSize& sheet, const TSize& printable)
{
    return sheet.cy <= printable.cx && sheet.cx <= printable.cy;
}

QString CutOffSentence(const TSize& sheet, const TSize& printable)
{
    const int a = sheet.cx - printable.cy;
    const int c = sheet.cy - printable.cx;
    if (a > 0 && c > 0) {
        return Format(
            QStringLiteral("Es werden ca. %.1f mm in der Breite und ca. %1.f mm in der Höhe abgeschnitten."),
            {a / 10.0, c / 10.0});
    }
    if (c > 0) {
        return Format(QStringLiteral("Es werden ca. %.1f mm in der Höhe abgeschnitten."), {c / 10.0});
    }
    // Expects a sheet that does not fit: without overflow, a is zero or negative here.
    return Format(QStringLiteral("Es werden ca. %.1f mm in der Breite abgeschnitten."), {a / 10.0});
}
