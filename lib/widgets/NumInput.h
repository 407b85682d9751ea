#pragma once

// The number inputs of the dialogs: TIntInput for whole numbers and
// TFloatInput for decimal numbers. Each is a borderless number edit, an up
// and a down arrow at its right and, under the edit, a range bar that shows
// where the value lies between Min and Max and can be dragged. The typed
// value is checked when the edit is left or Return is pressed; a value out of
// range (or a text that is no number) goes to OnRangeError with the three
// numbers as the edit shows them, and the edit keeps the focus with its text
// selected; without a handler the sound of SoundOnError plays and, with
// AutoRange, the nearest bound is put in. Esc and ResetActiveInput bring back
// the accepted value: the one last set by the program or accepted with Return.
// While CancelButton takes the focus, nothing is checked.

#include "lib/widgets/NumEdit.h"
#include "lib/widgets/UpDownEvents.h"
#include "platform/vcl/Graphics.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

class TCustomUpDownFloat;
class TCustomUpDownInt;
class TCustomUpDownNum;

using TInputRangeError = std::function<void(QObject* sender, const QString& minValue, const QString& maxValue,
                                            const QString& newValue)>;

class TCustomInput : public QWidget {
    Q_OBJECT
public:
    bool AcceptReturn() const { return FAcceptReturn; }
    void SetAcceptReturn(bool value) { FAcceptReturn = value; }
    bool AutoRange() const { return FAutoRange; }
    void SetAutoRange(bool value) { FAutoRange = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool NoEditing() const { return FNoEditing; }
    void SetNoEditing(bool value);
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool value);
    bool ShowScrollbar() const { return FShowScrollbar; }
    void SetShowScrollbar(bool value);
    TColor SBColorMin() const { return FSBColorMin; }
    void SetSBColorMin(TColor value);
    TColor SBColorMax() const { return FSBColorMax; }
    void SetSBColorMax(TColor value);
    TSoundType SoundOnError() const { return FSoundOnError; }
    void SetSoundOnError(TSoundType value) { FSoundOnError = value; }
    QAbstractButton* CancelButton() const { return FCancelButton; }
    void SetCancelButton(QAbstractButton* button) { FCancelButton = button; }
    bool ArrowKeys() const;
    void SetArrowKeys(bool value);
    bool Wrap() const;
    void SetWrap(bool value);

    TCustomNumEdit* Edit() const { return FEdit; }
    TCustomUpDownNum* Spin() const { return FSpin; }
    // Where the range bar lies; empty without it.
    QRect BarRect() const { return FBarRect; }

    QString GetText() const;
    // Puts a number given as text in (an empty text empties the edit).
    virtual void SetText(const QString& text) = 0;

    // The share of the range below the value, 0..100; 0 for equal bounds.
    virtual int GetPercent() const = 0;
    // The range check of leaving the edit; true when the text may stay.
    bool ValidateText();
    // The edit's value lies in the range and the changing events allow it.
    bool IsValueAcceptable();
    // The value differs from the accepted one.
    bool IsModified() const;
    void RestoreAcceptedValue();

    TNotifyEvent OnAfterChanging;
    TUDClickEvent OnBtnClick;
    TNotifyEvent OnChangeText;
    TNotifyEvent OnChangeValue;
    TUDChangingEvent OnChanging;
    TInputRangeError OnRangeError;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    TCustomInput(QWidget* parent, TCustomNumEdit* edit, TCustomUpDownNum* spin);
    // The edit that still has the focus leaves it without asking the input,
    // whose typed part is gone by then.
    ~TCustomInput() override;

    // The typed parts of the concrete inputs.
    virtual double ValueD() const = 0;
    virtual double MinD() const = 0;
    virtual double MaxD() const = 0;
    virtual void SetSpinPosition(double value) = 0;
    virtual double SpinPosition() const = 0;
    virtual QString NumberText(double value) const = 0;
    virtual double BarValue(float fraction) const = 0;
    virtual bool AskBeforeChanging(double newValue) = 0;
    virtual bool BlankKept() const = 0;
    virtual void EnterEmpty() = 0;
    // Writes V into the edit, whatever it shows now.
    virtual void ShowInEdit(double value) = 0;

    // While the cancel button is taking the focus.
    bool CancelFocusing() const;
    // Sets V as SetValue does, but leaves the accepted value.
    void PutValue(double value);
    void AcceptShown() { FAccepted = SpinPosition(); }
    void ReportRangeError(bool upperOnly);
    bool ChangedSinceMark() const { return ValueD() != FMark; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ArrangeControls();
    void SpinClick(TUDBtnType button);
    void EditEnter();
    void EditExit();
    void EditKeyDown(int& key, Qt::KeyboardModifiers shift);
    void EditKeyPress(QChar& key);
    void EditKeyUp(int& key, Qt::KeyboardModifiers shift);
    void SetFromBar(int x);
    void Changed(const TNotifyEvent& event);
    void TakeFocusBack();

    bool FAcceptReturn = false;
    bool FAutoRange = false;
    bool FReadOnly = false;
    bool FNoEditing = false;
    bool FShowButtons = true;
    TSoundType FSoundOnError = sndNone;
    QPointer<QAbstractButton> FCancelButton;
    bool FShowScrollbar = true;
    TColor FSBColorMin = 0x808000;
    TColor FSBColorMax = 255;
    QRect FBarRect;
    bool FDragging = false;
    TCustomNumEdit* FEdit;
    TCustomUpDownNum* FSpin;
    double FAccepted = 0.0;
    double FMark = 0.0;
};

class TIntInput : public TCustomInput {
    Q_OBJECT
public:
    explicit TIntInput(QWidget* parent = nullptr);

    int GetValue() const;
    // V (limited with AutoRange) as the arrows limit it; what shows is accepted.
    void SetValue(int value);
    int Min() const;
    void SetMin(int value);
    int Max() const;
    void SetMax(int value);
    int Increment() const;
    void SetIncrement(int value);
    bool BlankAllowed() const { return Edit()->BlankAllowed(); }
    void SetBlankAllowed(bool value) { Edit()->SetBlankAllowed(value); }
    bool LeadingZeros() const { return Edit()->LeadingZeros(); }
    void SetLeadingZeros(bool value) { Edit()->SetLeadingZeros(value); }
    bool Thousands() const { return Edit()->Thousands(); }
    void SetThousands(bool value) { Edit()->SetThousands(value); }

    TNumEdit* Edit() const;
    TCustomUpDownInt* Spin() const;

    void SetText(const QString& text) override;
    int GetPercent() const override;

    TUDIBeforeChanging OnBeforeChanging;
    TUDIWrapEvent OnWrap;

protected:
    double ValueD() const override { return GetValue(); }
    double MinD() const override { return Min(); }
    double MaxD() const override { return Max(); }
    void SetSpinPosition(double value) override;
    double SpinPosition() const override;
    QString NumberText(double value) const override;
    double BarValue(float fraction) const override;
    bool AskBeforeChanging(double newValue) override;
    bool BlankKept() const override;
    void EnterEmpty() override;
    void ShowInEdit(double value) override;
};

class TFloatInput : public TCustomInput {
    Q_OBJECT
public:
    explicit TFloatInput(QWidget* parent = nullptr);

    double GetValue() const;
    // V (limited with AutoRange) as the arrows limit it; what shows is accepted.
    void SetValue(double value);
    double Min() const;
    void SetMin(double value);
    double Max() const;
    void SetMax(double value);
    double Increment() const;
    void SetIncrement(double value);
    int Precision() const { return Edit()->Precision(); }
    void SetPrecision(int decimals);
    bool BlankAllowed() const { return Edit()->BlankAllowed(); }
    void SetBlankAllowed(bool value) { Edit()->SetBlankAllowed(value); }
    bool Thousands() const { return Edit()->Thousands(); }
    void SetThousands(bool value) { Edit()->SetThousands(value); }
    // V as the edit shows it.
    QString FormatValue(double value) const { return Edit()->FormatValue(value); }

    TFloatEdit* Edit() const;
    TCustomUpDownFloat* Spin() const;

    void SetText(const QString& text) override;
    int GetPercent() const override;

    TUDFBeforeChanging OnBeforeChanging;

protected:
    double ValueD() const override { return GetValue(); }
    double MinD() const override { return Min(); }
    double MaxD() const override { return Max(); }
    void SetSpinPosition(double value) override;
    double SpinPosition() const override;
    QString NumberText(double value) const override { return FormatValue(value); }
    double BarValue(float fraction) const override;
    bool AskBeforeChanging(double newValue) override;
    bool BlankKept() const override { return false; }
    void EnterEmpty() override;
    void ShowInEdit(double value) override;
};

// The dialog routines; Control is the dialog's focused control (or none).
// True when Control is no number input's edit or its value may be applied;
// the value is then committed at once, otherwise the range error is reported
// from the event queue and the edit keeps the focus.
bool ValidateActiveInput(QWidget* control);
// The focused input gets its accepted value back and is committed.
void ResetActiveInput(QWidget* control);
// The focused input's edit is entered again (after a reset or a validation).
void ReenterActiveInput(QWidget* control);
