#pragma once

// The range-error message of the dialogs and frames: "Fehlerhafter Wert!"
// with the bounds of the input. Its first line is spelt two ways, as each
// dialog has it.

class QWidget;
class TExtDialog;

enum class TRangeErrorText { Eingegeben, Eingegebene };

// A message owned by Owner.
TExtDialog* NewRangeErrorMsg(QWidget* owner, TRangeErrorText text);
