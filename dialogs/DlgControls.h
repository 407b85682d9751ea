#pragma once

// Controls of the field dialogs made the same way everywhere. Numeric
// inputs: no automatic range, no error sound; a value outside the range
// shows the dialog's range-error message with the bounds, and typed text
// tells the host through TextChanged (which makes the button column
// available). Colour boxes: their button asks the colour dialog without the
// transparent choice and OnChanged follows a new colour.

#include "platform/vcl/Graphics.h"

#include <QString>

#include <functional>

class QWidget;
class TExtDialog;
class TFloatInput;
class TIntInput;
class TZorColorBox;

TFloatInput* NewDlgFloatInput(QWidget* parent, const QString& name, double min, double max, double step,
                              TExtDialog* msgRangeError, const std::function<void()>& textChanged);
TIntInput* NewDlgIntInput(QWidget* parent, const QString& name, int min, int max, TExtDialog* msgRangeError,
                          const std::function<void()>& textChanged);

TZorColorBox* NewDlgColorBox(QWidget* parent, const QString& name,
                             const std::function<void(TColor)>& changed);
