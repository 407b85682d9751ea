#pragma once

// One print document of the open sheet on the printer, in tenths of a
// millimetre from the corner of the paper: split onto two portrait pages
// (the back side with crop marks and the glue flap, then spine and front
// with crop marks), or whole on one landscape page with crop marks around
// the sheet. The printer's orientation is set for it beforehand.

#include "platform/rtl/Types.h"

class TPrinter;

// Page: the portrait paper (0, 0, width, height). A one-page document
// leaves the sheet placed on the page; the caller places it back.
void PrintSheetDocument(TPrinter& printer, const TRect& page, bool split);
