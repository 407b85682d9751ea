/*
 * Builds ready-configured child controls for dialogs. The widget factories create a control under
 * the given parent, which owns and deletes it, and name it except for plain labels, so callers
 * keep bare pointers. The two numeric factories set range and size themselves and leave the shared
 * behaviour to Wire. Callbacks are copied into the control's handlers and run later, so whatever
 * they refer to must live as long as the control.
 */
#include "dialogs/DlgControls.h"

#include "lib/gui/DocumentServices.h"
#include "lib/widgets/ColorDlg.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/GPMusterBox.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Takes the common base class, so float and integer inputs get the same behaviour from one place.
// The message box is captured as a bare pointer and used at the time of a range error, so it must
// outlive the input.
void Wire(TCustomInput* input, const QString& name, TExtDialog* msgRangeError,
          const std::function<void()>& textChanged)
{
    input->setObjectName(name);
    input->SetAutoRange(false);
    input->SetSoundOnError(sndNone);
    input->OnRangeError = [msgRangeError](QObject*, const QString& minValue, const QString& maxValue,
                                          const QString&) {
        msgRangeError->ExecuteFmt({minValue, maxValue});
    };
    input->OnChangeText = [textChanged](QObject*) { textChanged(); };
}

}  // namespace

// The inputs keep their height in a crowded grid: a layout would squeeze
// them to the height of the labels beside them.
constexpr int kDlgInputHeight = 22;

TFloatInput* NewDlgFloatInput(QWidget* parent, const QString& name, double min, double max, double step,
                              TExtDialog* msgRangeError, const std::function<void()>& textChanged)
{
    auto* input = new TFloatInput(parent);
    input->SetMin(min);
    input->SetMax(max);
    input->SetIncrement(step);
    input->SetPrecision(1);
    input->setFixedSize(72, kDlgInputHeight);
    Wire(input, name, msgRangeError, textChanged);
    return input;
}

TIntInput* NewDlgIntInput(QWidget* parent, const QString& name, int min, int max, TExtDialog* msgRangeError,
                          const std::function<void()>& textChanged)
{
    auto* input = new TIntInput(parent);
    input->SetMin(min);
    input->SetMax(max);
    input->setFixedSize(64, kDlgInputHeight);
    Wire(input, name, msgRangeError, textChanged);
    return input;
}

TZorColorBox* NewDlgColorBox(QWidget* parent, const QString& name, const std::function<void(TColor)>& changed)
{
    auto* box = new TZorColorBox(parent);
    box->setObjectName(name);
    // The colour is passed by reference, so the colour dialog edits the box's value in place, and
    // its result tells the box whether anything changed. The active window serves as owner because
    // this function knows only the parent widget, not the dialog around it.
    box->OnBtnClick = [](QObject*, TColor& color, quint8&, bool& isChanged) {
        isChanged = TDlgColors::Execute(color, false, QApplication::activeWindow());
    };
    // Capturing the box itself is sound here, as the handler is stored in that box and goes with
    // it.
    box->OnChanged = [box, changed](QObject*) { changed(box->InnerColor()); };
    return box;
}

TZorPanel* NewDlgPanel(QWidget* parent, const QString& name)
{
    auto* panel = new TZorPanel(parent);
    panel->setObjectName(name);
    panel->SetBevelOuter(TBevelCut::bvNone);
    return panel;
}

QRadioButton* NewDlgRadio(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QCheckBox* NewDlgCheck(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QPushButton* NewDlgButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QLabel* NewDlgLabel(QWidget* parent, const QString& text)
{
    return new QLabel(text, parent);
}

// The layout is returned without a parent, so the caller has to add it to another layout or set it
// on a widget.
QHBoxLayout* NewDlgRow(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) {
        row->addWidget(widget);
    }
    row->addStretch(1);
    return row;
}

void LoadMuster(TGPMusterBox* box, const QString& name)
{
    // The order matters: the folder has to be known before the list is filled, and a name can be
    // chosen only from a filled list.
    box->MusterPfad = gMusterPfad;
    box->FillList();
    box->SetMusterName(name);
}
