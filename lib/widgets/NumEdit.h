#pragma once

// The number edits: TNumEdit for integers and TFloatEdit for decimal
// numbers. Both let through only digits, the minus sign (at the start only),
// Backspace and Return (the decimal edit also the decimal comma and the
// thousands dot), read their value from their text and write values back
// formatted in the program's German number format. With CheckRange a value
// out of MinValue..MaxValue is reported when the edit is left: to
// OnRangeError when it is assigned, else by the sound of SoundOnError and the
// nearest bound put into the edit. A text that is no number counts as out of
// range. Each accepted key raises OnChange once.

#include "lib/widgets/SoundOnError.h"
#include "lib/widgets/UpDownEvents.h"
#include "platform/vcl/Controls.h"

#include <QLineEdit>

class QFocusEvent;

using TPrecision = int;  // 0..7 digits after the decimal comma
using TIntRangeError = std::function<void(QObject* sender, int& newValue, bool& accept)>;
using TFloatRangeError = std::function<void(QObject* sender, double& newValue, bool& accept)>;
using TKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

// What both number edits share: key filter, change, enter and exit
// handling, paste, alignment and the range-check settings.
class TCustomNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCustomNumEdit(QWidget* parent);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool BlankAllowed() const { return FBlankAllowed; }
    void SetBlankAllowed(bool value) { FBlankAllowed = value; }
    bool CheckRange() const { return FCheckRange; }
    void SetCheckRange(bool value);
    TSoundType SoundOnError() const { return FSoundOnError; }
    void SetSoundOnError(TSoundType value) { FSoundOnError = value; }
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    // 0: no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);

    // The empty text of an edit that allows it.
    bool IsBlank() const { return FBlankAllowed && text().isEmpty(); }
    // The text reads as a number (a blank one counts as one).
    virtual bool IsNumber() const = 0;
    // The range check of leaving the edit; false when the value was out of
    // range (or no number), also when it has been corrected.
    virtual bool RangeCheck() = 0;
    // Pastes the clipboard's text; a text that is no number changes nothing.
    void Paste();

    // Whether leaving by this focus change runs the exit handling: not when
    // the window merely lost the focus or a menu popped up.
    static bool IsLeaving(const QFocusEvent& event);

    TNotifyEvent OnChange;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;  // setting the key to 0 drops it
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

protected:
    virtual bool AcceptsChar(QChar c) const = 0;
    virtual void ReturnPressed() = 0;
    // The text as the value formats it (on leaving the edit).
    virtual void RewriteFromValue() = 0;
    // Re-applies the value (after a change of the range settings).
    virtual void ReapplyValue() = 0;
    // After a paste that gave a number.
    virtual void AfterPaste() = 0;
    // The length limit while pasting.
    virtual int PasteLength() const = 0;
    void TakeFocusBack();
    void RaiseChange();
    // The range check of both number edits for the number Value read: true
    // without CheckRange, for an allowed blank and for a number in range. Else OnRangeError may change it and
    // decide; without a handler the edit beeps and takes the nearer end of the range. Show puts a changed or
    // limited number into the text; a number not accepted takes the focus back.
    template <typename T, typename Handler, typename Show>
    bool CheckValueRange(T value, T minValue, T maxValue, const Handler& onRangeError, const Show& show)
    {
        if (!CheckRange() || IsBlank()) {
            return true;
        }
        if (IsNumber() && value >= minValue && value <= maxValue) {
            return true;
        }
        const T read = value;
        bool accept = false;
        if (onRangeError) {
            onRangeError(this, value, accept);
        } else {
            PlayErrorSound(SoundOnError());
            value = IsNumber() && value > maxValue ? maxValue : minValue;
            accept = true;
        }
        if (value != read || !onRangeError) {
            show(value);
        }
        if (!accept) {
            TakeFocusBack();
        }
        return false;
    }

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void TypeChar(QKeyEvent* event, QChar c);
    bool Fits(int limit) const;
    void TextChanged();

    TAlignment FAlignment = taLeftJustify;
    bool FBlankAllowed = false;
    bool FCheckRange = false;
    TSoundType FSoundOnError = sndNone;
    bool FAutoSelect = true;
    int FMaxLength = 0;
    bool FQuiet = false;  // a key or a paste raises its one change itself
};

class TNumEdit : public TCustomNumEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // The number at the start of the text, thousand separators skipped;
    // MinValue when there is none. An allowed blank reads 0 when the range
    // holds 0, else MinValue.
    int Value() const;
    // Nothing when V is shown already; else V (limited with CheckRange).
    void SetValue(int value);
    int MinValue() const { return FMinValue; }
    void SetMinValue(int value);
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int value);
    bool Thousands() const { return FThousands; }
    void SetThousands(bool value);
    bool LeadingZeros() const { return FLeadingZeros; }
    void SetLeadingZeros(bool value);
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool value) { FWantTabs = value; }
    bool AcceptReturn() const { return FAcceptReturn; }
    void SetAcceptReturn(bool value) { FAcceptReturn = value; }

    bool IsNumber() const override;
    bool RangeCheck() override;

    TIntRangeError OnRangeError;

protected:
    bool AcceptsChar(QChar c) const override;
    void ReturnPressed() override;
    void RewriteFromValue() override;
    void ReapplyValue() override { SetValue(Value()); }
    void AfterPaste() override;
    int PasteLength() const override;
    bool event(QEvent* event) override;

private:
    void UpdateMaxLength();

    int FMinValue = 0;
    int FMaxValue = 100;
    bool FThousands = false;
    bool FLeadingZeros = false;
    bool FWantTabs = false;
    bool FAcceptReturn = false;
};

// Shows V in Edit: with thousand separators, padded with zeros to the
// length limit, or plain, by the edit's settings; with Clamp and CheckRange
// limited to the range first.
void ShowNumEditValue(TNumEdit& edit, int value, bool clamp);

class TFloatEdit : public TCustomNumEdit {
    Q_OBJECT
public:
    explicit TFloatEdit(QWidget* parent = nullptr);

    // The text without thousand separators read with the decimal comma; 0
    // when it is empty, "-" or no number. An allowed blank reads 0 when the
    // range holds 0, else MinValue.
    double Value() const;
    void SetValue(double value);
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value);
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value);
    TPrecision Precision() const { return FPrecision; }
    void SetPrecision(TPrecision value);
    bool Thousands() const { return FThousands; }
    void SetThousands(bool value);
    // ",#0.00" and the like: "#0", "." and Precision zeros, "," in front with Thousands.
    QString DisplayFormat() const;
    // V as the display format shows it.
    QString FormatValue(double value) const;

    bool IsNumber() const override;
    bool RangeCheck() override;

    TFloatRangeError OnRangeError;

protected:
    bool AcceptsChar(QChar c) const override;
    void ReturnPressed() override;
    void RewriteFromValue() override;
    void ReapplyValue() override { SetValue(Value()); }
    void AfterPaste() override;
    int PasteLength() const override { return 0; }

private:
    bool TryRead(double& value) const;

    double FMinValue = 0.0;
    double FMaxValue = 100.0;
    TPrecision FPrecision = 2;
    bool FThousands = false;
};
