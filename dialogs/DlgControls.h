#pragma once

// Controls of the field dialogs made the same way everywhere. Numeric
// inputs: no automatic range, no error sound; a value outside the range
// shows the dialog's range-error message with the bounds, and typed text
// tells the host through TextChanged (which makes the button column
// available). Panels without bevel group what is enabled together.
// Colour boxes: their button asks the colour dialog without the
// transparent choice and OnChanged follows a new colour.

#include "platform/vcl/Graphics.h"

#include <QString>

#include <initializer_list>

#include <functional>

class TGPMusterBox;

class QWidget;
class TExtDialog;
class TFloatInput;
class TIntInput;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class TZorColorBox;
class TZorPanel;

TFloatInput* NewDlgFloatInput(QWidget* parent, const QString& name, double min, double max, double step,
                              TExtDialog* msgRangeError, const std::function<void()>& textChanged);
TIntInput* NewDlgIntInput(QWidget* parent, const QString& name, int min, int max, TExtDialog* msgRangeError,
                          const std::function<void()>& textChanged);

TZorColorBox* NewDlgColorBox(QWidget* parent, const QString& name,
                             const std::function<void(TColor)>& changed);

TZorPanel* NewDlgPanel(QWidget* parent, const QString& name);
QRadioButton* NewDlgRadio(QWidget* parent, const QString& name, const QString& caption);
QCheckBox* NewDlgCheck(QWidget* parent, const QString& name, const QString& caption);
QPushButton* NewDlgButton(QWidget* parent, const QString& name, const QString& caption);

QLabel* NewDlgLabel(QWidget* parent, const QString& text);
// Widgets side by side, the room left at the end.
QHBoxLayout* NewDlgRow(std::initializer_list<QWidget*> widgets);

// The pattern list filled from the patterns folder, Name chosen.
void LoadMuster(TGPMusterBox* box, const QString& name);
