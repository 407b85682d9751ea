#pragma once

// The up-down buttons of the number inputs: TUpDownFloat for a decimal and
// TUpDownInt for an integer value. Each is a narrow control with an up and a
// down arrow button bound to an associate edit. The buttons and, while the
// edit has the focus, the Up and Down keys step the value by Increment
// within Min..Max (continuing at the other end with Wrap); what the user
// typed is committed when the edit is left. OnChangeValue follows a change
// the user made, OnAfterChanging the end of one (a key or button released,
// the edit left); a value set by the program raises neither.

#include "lib/widgets/UpDownEvents.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class TSpinBtn;

// What both controls share; the value is kept as a double, which holds
// every integer exactly.
class TCustomUpDownNum : public QWidget {
    Q_OBJECT
public:
    explicit TCustomUpDownNum(QWidget* parent);

    bool ArrowKeys() const { return FArrowKeys; }
    void SetArrowKeys(bool value) { FArrowKeys = value; }
    bool Wrap() const { return FWrap; }
    void SetWrap(bool value) { FWrap = value; }
    TUDAlignButton AlignButton() const { return FAlignButton; }
    void SetAlignButton(TUDAlignButton value);
    QWidget* Associate() const { return FAssociate; }
    // Takes Value when it shares the parent and is neither a spin control nor
    // a tree or list view; raises when a control of the same kind on that
    // parent has it already.
    void SetAssociate(QWidget* value);

    TSpinBtn* UpButton() const { return FUp; }
    TSpinBtn* DownButton() const { return FDown; }

    // The edit's value lies in the range and the changing events allow it.
    bool IsValueAcceptable();

    TUDClickEvent OnClick;
    TNotifyEvent OnChangeText;
    TNotifyEvent OnChangeValue;
    TUDChangingEvent OnChanging;
    TNotifyEvent OnAfterChanging;

protected:
    double MinD() const { return FMin; }
    double MaxD() const { return FMax; }
    double IncrementD() const { return FIncrement; }
    void SetMinD(double value);
    void SetMaxD(double value);
    void SetIncrementD(double value) { FIncrement = value; }
    double PositionD() const { return FPosition; }
    void SetPositionD(double value);
    double ClampToRange(double value) const;
    // Set while the control itself writes the associate's text.
    bool& UpdatingFlag() { return FUpdating; }

    virtual double ReadAssociateValue() const = 0;
    virtual void WriteAssociateValue() = 0;
    virtual QString PositionText() const = 0;
    virtual bool AskBeforeChanging(double newValue) = 0;
    // The value has just gone round from one end to the other.
    virtual void Wrapped(double newValue) = 0;
    // Leaving an empty integer edit that allows a blank commits nothing.
    virtual bool KeepsBlank() const = 0;
    // The associate checks its own range on leaving; the commit follows it.
    virtual bool AssociateChecksRange() const = 0;
    virtual bool SameKind(const QWidget* other) const = 0;

    bool ConfirmChange(double newValue);
    QLineEdit* AssociateEdit() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void StepBy(double delta);
    void ButtonStep(bool up);
    void CommitValue(double value);
    void ButtonClicked(TUDBtnType button);
    void PlaceBesideAssociate();
    void ArrangeButtons();
    bool KeyDown(int key, bool autoRepeat);
    bool KeyUp(int key, bool autoRepeat);
    bool Leave(QObject* watched, QEvent* event);
    void AssociateTextChanged();

    bool FArrowKeys = true;
    QPointer<QWidget> FAssociate;
    TSpinBtn* FDown;
    TSpinBtn* FUp;
    double FMin = 0.0;
    double FMax = 100.0;
    double FIncrement = 1.0;
    double FPosition = 0.0;
    bool FWrap = false;
    TUDAlignButton FAlignButton = udRight;
    bool FFocused = false;
    bool FUpdating = false;
    bool FEdited = false;
    bool FHeld = false;
    double FPressValue = 0.0;
};

class TCustomUpDownFloat : public TCustomUpDownNum {
    Q_OBJECT
public:
    explicit TCustomUpDownFloat(QWidget* parent = nullptr);

    double Min() const { return MinD(); }
    void SetMin(double value) { SetMinD(value); }
    double Max() const { return MaxD(); }
    void SetMax(double value) { SetMaxD(value); }
    double Increment() const { return IncrementD(); }
    void SetIncrement(double value) { SetIncrementD(value); }
    // The value the associate shows (the last committed one without associate).
    double Position() const { return ReadAssociateValue(); }
    // Limited to the range and shown; no changing event is asked.
    void SetPosition(double value) { SetPositionD(value); }
    int Precision() const { return FPrecision; }
    void SetPrecision(int value);

    TUDFBeforeChanging OnBeforeChanging;

protected:
    double ReadAssociateValue() const override;
    void WriteAssociateValue() override;
    QString PositionText() const override;
    bool AskBeforeChanging(double newValue) override;
    void Wrapped(double) override {}
    bool KeepsBlank() const override { return false; }
    bool AssociateChecksRange() const override;
    bool SameKind(const QWidget* other) const override;

private:
    int FPrecision = 2;
};
using TUpDownFloat = TCustomUpDownFloat;

class TCustomUpDownInt : public TCustomUpDownNum {
    Q_OBJECT
public:
    explicit TCustomUpDownInt(QWidget* parent = nullptr);

    int Min() const { return static_cast<int>(MinD()); }
    void SetMin(int value) { SetMinD(value); }
    int Max() const { return static_cast<int>(MaxD()); }
    void SetMax(int value) { SetMaxD(value); }
    int Increment() const { return static_cast<int>(IncrementD()); }
    void SetIncrement(int value) { SetIncrementD(value); }
    int Position() const;
    void SetPosition(int value) { SetPositionD(value); }

    TUDIBeforeChanging OnBeforeChanging;
    // A step went round from one end of the range to the other.
    TUDIWrapEvent OnWrap;

protected:
    double ReadAssociateValue() const override;
    void WriteAssociateValue() override;
    QString PositionText() const override;
    bool AskBeforeChanging(double newValue) override;
    void Wrapped(double newValue) override;
    bool KeepsBlank() const override;
    bool AssociateChecksRange() const override;
    bool SameKind(const QWidget* other) const override;
};
using TUpDownInt = TCustomUpDownInt;
