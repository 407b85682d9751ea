#pragma once

// TMyUpDown: a pair of arrow buttons bound to a buddy control (usually an
// edit) that shows an integer position. A button or the Up and Down keys in
// the buddy step the position by Increment within Min..Max, wrapping at the
// ends with Wrap; the buddy's text shows the position, with thousand
// separators when Thousands is on. Every proposed step is offered to
// OnChanging and OnChangingEx (with the new value and its direction) first;
// OnClick names the button used and OnChange follows a step. A position set
// by the program asks the changing events but raises neither OnClick nor
// OnChange.

#include "lib/widgets/UpDownEvents.h"

#include <QPointer>
#include <QWidget>

class TSpinBtn;

class TMyUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TMyUpDown(QWidget* parent = nullptr);

    // The stored position, replaced by the number in an edit buddy's text
    // when that text reads as one.
    virtual int Position() const;
    void SetPosition(int value);
    int Min() const { return FMin; }
    void SetMin(int value) { FMin = value; }
    int Max() const { return FMax; }
    void SetMax(int value) { FMax = value; }
    int Increment() const { return FIncrement; }
    void SetIncrement(int value) { FIncrement = value; }
    bool ArrowKeys() const { return FArrowKeys; }
    void SetArrowKeys(bool value) { FArrowKeys = value; }
    bool Thousands() const { return FThousands; }
    void SetThousands(bool value) { FThousands = value; }
    bool Wrap() const { return FWrap; }
    void SetWrap(bool value) { FWrap = value; }
    TUDAlignButton AlignButton() const { return FAlignButton; }
    void SetAlignButton(TUDAlignButton value);
    TUDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUDOrientation value);

    QWidget* Associate() const { return FAssociate; }
    // Takes Value when it shares the parent and is neither a spin control nor
    // a tree or list view; otherwise the up-down has no buddy.
    void SetAssociate(QWidget* value);

    TSpinBtn* UpButton() const { return FUp; }
    TSpinBtn* DownButton() const { return FDown; }

    TUDClickEvent OnClick;
    TUDChangingEvent OnChanging;
    TMyUDChangingEventEx OnChangingEx;
    TNotifyEvent OnChange;

protected:
    bool ConfirmChange(int newValue, int delta);
    void ButtonClicked(TUDBtnType button);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Step(TUDBtnType button);
    void WriteBuddy();
    void PlaceBesideAssociate();
    void ArrangeButtons();

    bool FArrowKeys = true;
    QPointer<QWidget> FAssociate;
    int FMin = 0;
    int FMax = 100;
    int FIncrement = 1;
    int FPosition = 0;
    bool FThousands = true;
    bool FWrap = false;
    TUDAlignButton FAlignButton = udRight;
    TUDOrientation FOrientation = udVertical;
    TSpinBtn* FUp;
    TSpinBtn* FDown;
};
