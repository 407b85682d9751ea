#pragma once

// The check the dialogs and the shell make before they use the printer.

class TExtDialog;

// Nothing when the current printer is usable. Otherwise Dialog is shown with
// the printer's name and a second text: with AutoSelect the first usable
// printer that is no fax printer is chosen and named, or the printer setup
// is said to be unavailable; without AutoSelect another printer is advised.
void CheckCurrentPrinter(TExtDialog& dialog, bool autoSelect);
