#pragma once

// The property dialogs of the field kinds as the main window opens them (a
// double click, a field just placed, "Eigenschaften"): each kind's dialog is
// registered here by the dialogs that build it. A dialog edits the live field
// (keeping its own copy) and answers true when the user confirmed it ("Übernehmen").

#include <functional>

class TFeldBasis;
class TPreview;

// Page: the dialog page to show, -1 for the page shown last.
using TFeldDialog = std::function<bool(TFeldBasis& feld, TPreview& preview, int page)>;

// An empty function takes the kind's dialog away again.
void SetFeldDialog(int kind, TFeldDialog dialog);
// The kind's dialog; an empty function when there is none.
const TFeldDialog& FeldDialog(int kind);
