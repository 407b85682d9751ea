#pragma once

// TNumUpDown: a whole-number field made of a right-aligned number edit and
// an up-down button pair bound to it. The buttons and the Up and Down keys
// step within Min..Max; leaving the edit checks the range (OnRangeError, or
// the sound of SoundOnError and, with AutoRange, the nearest bound); Esc
// returns to the value last set by the program, Page Up and Page Down jump
// to the bounds. OnChange follows what the user types or steps.

#include "lib/widgets/NumEdit.h"
#include "lib/widgets/UpDownEvents.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

class TMyUpDown;

class TNumUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TNumUpDown(QWidget* parent = nullptr);

    // The edit's number (Min when there is none).
    int GetValue() const;
    // V (limited with AutoRange) as the buttons limit it; Esc returns to what shows then.
    void SetValue(int value);
    int Min() const;
    void SetMin(int value);
    int Max() const;
    void SetMax(int value);
    int Increment() const;
    void SetIncrement(int value);
    bool Wrap() const;
    void SetWrap(bool value);
    bool Thousands() const;
    void SetThousands(bool value);
    bool AutoRange() const { return FAutoRange; }
    void SetAutoRange(bool value) { FAutoRange = value; }
    bool AcceptReturn() const { return FAcceptReturn; }
    void SetAcceptReturn(bool value) { FAcceptReturn = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool NoEditing() const { return FNoEditing; }
    void SetNoEditing(bool value);
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool value);
    TSoundType SoundOnError() const { return FSoundOnError; }
    void SetSoundOnError(TSoundType value) { FSoundOnError = value; }
    QAbstractButton* CancelButton() const { return FCancelButton; }
    void SetCancelButton(QAbstractButton* button) { FCancelButton = button; }

    TNumEdit* Edit() const { return FEdit; }
    TMyUpDown* UpDown() const { return FUpDown; }

    TUDClickEvent OnBtnClick;
    TNotifyEvent OnChange;
    TUDChangingEvent OnChanging;
    TMyUDChangingEventEx OnChangingEx;
    TIntRangeError OnRangeError;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ArrangeControls();
    void Changed();
    void ButtonUsed(TUDBtnType button);
    void EditEnter();
    void EditExit();
    void EditKeyDown(int& key, Qt::KeyboardModifiers shift);
    void EditKeyUp(int& key, Qt::KeyboardModifiers shift);

    bool FAcceptReturn = false;
    bool FAutoRange = false;
    TNumEdit* FEdit;
    TMyUpDown* FUpDown;
    bool FReadOnly = false;
    bool FNoEditing = false;
    bool FShowButtons = true;
    TSoundType FSoundOnError = sndNone;
    QPointer<QAbstractButton> FCancelButton;
    bool FButtonUsed = false;
    int FRestoreValue = 0;
};
