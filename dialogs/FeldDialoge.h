#pragma once

// The property dialogs of the field kinds as the main window opens them (a
// double click, a field just placed, "Eigenschaften"): each kind's dialog is
// registered here. A dialog edits the live field (keeping its own copy) and
// answers whether the user confirmed it ("Übernehmen") and whether a change
// was kept on the way ("Zuweisen"), which stays in the field even when the
// dialog is left with "Verwerfen".
//
// The shell calls RegisterFeldDialoge once at start; it also tells the
// dialogs how the option DlgAutoUpdate stands.

#include <functional>

class TFeldBasis;
class TPreview;

struct TFeldDialogErgebnis {
    TFeldDialogErgebnis(bool uebernommen, bool zugewiesen = false)  // NOLINT: a plain answer is a bool
        : Uebernommen(uebernommen), Zugewiesen(zugewiesen || uebernommen)
    {
    }
    bool Uebernommen;  // left with "Übernehmen"
    bool Zugewiesen;   // the field holds a kept change ("Zuweisen" or "Übernehmen")
};

// Page: the dialog page to show, -1 for the page shown last.
using TFeldDialog = std::function<TFeldDialogErgebnis(TFeldBasis& feld, TPreview& preview, int page)>;

// An empty function takes the kind's dialog away again.
void SetFeldDialog(int kind, TFeldDialog dialog);
// The kind's dialog; an empty function when there is none.
const TFeldDialog& FeldDialog(int kind);

// Whether the property dialogs repaint the page view at every change (the
// option DlgAutoUpdate); Source answers it, true without one.
void SetDlgAutoUpdateSource(std::function<bool()> source);
bool DlgAutoUpdate();

// Registers the dialogs this program has for its field kinds.
void RegisterFeldDialoge(std::function<bool()> dlgAutoUpdate);
