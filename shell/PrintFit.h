#pragma once

// Whether a sheet fits one landscape page of the printer: the sheet is
// centred on the paper, so it may cover the paper less twice the wider
// unprintable strip of each axis; and the sentence on what a one-page print
// cuts off otherwise. Lengths are tenths of a millimetre.

#include "lib/widgets/PrinterGeometry.h"
#include "platform/rtl/Types.h"

#include <QString>

// The size a centred sheet may cover on the portrait paper of Geometry
// (cx across the portrait page, cy along it); strips in device pixels at
// the resolutions in dots per inch.
TSize CenteredPrintableSize(const TPaperGeometry& geometry, int resolutionX, int resolutionY);

// The sheet fits a landscape page: its height within the portrait width,
// its width within the portrait height.
bool SheetFitsLandscape(const TSize& sheet, const TSize& printable);

// "Es werden ca. ... abgeschnitten." for the overflow of Sheet on the
// landscape page of the portrait size Printable.
QString CutOffSentence(const TSize& sheet, const TSize& printable);
