#pragma once

// The start-up of the document unit: the application's help file and
// title, the shared pattern and symbol folders (filled from the installed
// copies on the first start), the registered patterns, the pipette cursor,
// the scanner and the user's data folder. Runs once, before the main window
// is made.

// The screen cursor slot of the pipette (the picture dialog's colour picker).
inline constexpr int crPipette = 100;

void InitDocumentUnit();
