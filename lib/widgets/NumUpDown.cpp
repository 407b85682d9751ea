/*
 * Joins a number edit and an up-down button pair into one control and keeps the two in step.
 * Events of both children pass through small lambdas to this control's own handlers, with the
 * control itself as the sender. Programmed values, Esc and the page keys go to the up-down's
 * position, while the text is checked when the edit is left. FRestoreValue links SetValue to a
 * later Esc, and FButtonUsed links a button click to the key press that follows it.
 */
#include "lib/widgets/NumUpDown.h"

#include "lib/widgets/MyUpDown.h"
#include "platform/rtl/SysUtils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStyle>
#include <QTimer>

namespace {

constexpr int kMaxButtonHeight = 33;

// The keys that edit or move in the text, where separators would be in the way.
bool TouchesDigits(int key, Qt::KeyboardModifiers shift)
{
    switch (key) {
        case Qt::Key_Backspace:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Left:
        case Qt::Key_Right:
            return true;
        default:
            return key >= Qt::Key_0 && key <= Qt::Key_9 && !(shift & Qt::KeypadModifier);
    }
}

}  // namespace

// The edit is the focus proxy, so focusing this control lands in the text. Handlers are tested
// when an event arrives, not here, so they can be assigned or replaced after construction. OnClick
// reports clicks in the edit; clicks on the buttons arrive through OnBtnClick.
TNumUpDown::TNumUpDown(QWidget* parent)
    : QWidget(parent), FEdit(new TNumEdit(this)), FUpDown(new TMyUpDown(this))
{
    setFocusProxy(FEdit);
    FEdit->SetAlignment(taRightJustify);
    FEdit->setGeometry(0, 0, 49, 22);
    FEdit->SetThousands(true);
    FUpDown->setGeometry(62 - 13, 0, 13, 22);
    FUpDown->SetThousands(true);
    FUpDown->SetAssociate(FEdit);

    FEdit->OnChange = [this](QObject*) { Changed(); };
    FEdit->OnClick = [this](QObject*) {
        if (OnClick) {
            OnClick(this);
        }
    };
    FEdit->OnDblClick = [this](QObject*) {
        if (OnDblClick) {
            OnDblClick(this);
        }
    };
    FEdit->OnEnter = [this](QObject*) { EditEnter(); };
    FEdit->OnExit = [this](QObject*) { EditExit(); };
    FEdit->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) { EditKeyDown(key, shift); };
    FEdit->OnKeyPress = [this](QObject*, QChar& key) {
        if (OnKeyPress) {
            OnKeyPress(this, key);
        }
    };
    FEdit->OnKeyUp = [this](QObject*, int& key, Qt::KeyboardModifiers shift) { EditKeyUp(key, shift); };
    FUpDown->OnChange = [this](QObject*) { Changed(); };
    FUpDown->OnClick = [this](QObject*, TUDBtnType button) { ButtonUsed(button); };
    FUpDown->OnChanging = [this](QObject*, bool& allowChange) {
        if (OnChanging) {
            OnChanging(this, allowChange);
        }
    };
    FUpDown->OnChangingEx = [this](QObject*, bool& allowChange, int newValue, TUpDownDirection direction) {
        if (OnChangingEx) {
            OnChangingEx(this, allowChange, newValue, direction);
        }
    };
    resize(62, 22);
}

int TNumUpDown::GetValue() const
{
    return FEdit->Value();
}

void TNumUpDown::SetValue(int value)
{
    FUpDown->SetAssociate(FEdit);
    // The upper limit is never below Min, as qBound requires: with Min 5 and Max 0 it becomes 5,
    // and the value ends as 5.
    if (FAutoRange) {
        value = qBound(Min(), value, qMax(Min(), Max()));
    }
    FUpDown->SetPosition(value);
    // The position is read back instead of using value, because the up-down may have limited it;
    // text and Esc value then agree with the buttons.
    ShowNumEditValue(*FEdit, FUpDown->Position(), false);
    FRestoreValue = FUpDown->Position();
}

int TNumUpDown::Min() const
{
    return FUpDown->Min();
}

void TNumUpDown::SetMin(int value)
{
    FUpDown->SetMin(value);
    // With AutoRange a position below the new minimum is raised at once; without it the position
    // is left to the up-down.
    if (FAutoRange && FUpDown->Position() < value) {
        FUpDown->SetPosition(value);
    }
    FEdit->SetMinValue(value);
}

int TNumUpDown::Max() const
{
    return FUpDown->Max();
}

void TNumUpDown::SetMax(int value)
{
    FUpDown->SetMax(value);
    if (FAutoRange && FUpDown->Position() > value) {
        FUpDown->SetPosition(value);
    }
    FEdit->SetMaxValue(value);
}

int TNumUpDown::Increment() const
{
    return FUpDown->Increment();
}

void TNumUpDown::SetIncrement(int value)
{
    FUpDown->SetIncrement(value);
}

bool TNumUpDown::Wrap() const
{
    return FUpDown->Wrap();
}

void TNumUpDown::SetWrap(bool value)
{
    FUpDown->SetWrap(value);
}

bool TNumUpDown::Thousands() const
{
    return FUpDown->Thousands();
}

void TNumUpDown::SetThousands(bool value)
{
    FUpDown->SetThousands(value);
    FEdit->SetThousands(value);
    ArrangeControls();
}

// The edit is locked when either ReadOnly or NoEditing is set, so clearing one doesn't unlock it
// while the other holds. NoEditing leaves the buttons working. In a disabled control the buttons
// are left alone here, and changeEvent sets them when it is enabled again.
void TNumUpDown::SetReadOnly(bool value)
{
    FReadOnly = value;
    FEdit->setReadOnly(value || FNoEditing);
    if (isEnabled()) {
        FUpDown->setEnabled(!value);
    }
}

void TNumUpDown::SetNoEditing(bool value)
{
    FNoEditing = value;
    FEdit->setReadOnly(value || FReadOnly);
}

void TNumUpDown::SetShowButtons(bool value)
{
    FShowButtons = value;
    FUpDown->setVisible(value);
    ArrangeControls();
}

void TNumUpDown::Changed()
{
    if (OnChange) {
        OnChange(this);
    }
}

// Notes the click for EditKeyDown, then brings the focus to the edit if it was elsewhere and shows
// its number again before OnBtnClick runs.
void TNumUpDown::ButtonUsed(TUDBtnType button)
{
    FButtonUsed = true;
    if (!FEdit->hasFocus()) {
        FEdit->setFocus(Qt::OtherFocusReason);
        ShowNumEditValue(*FEdit, FEdit->Value(), false);
    }
    if (OnBtnClick) {
        OnBtnClick(this, button);
    }
}

void TNumUpDown::EditEnter()
{
    if (Trim(FEdit->text()).isEmpty()) {
        FEdit->setText(QString::number(Min()));
    }
}

// Checks the number when the focus leaves the edit, or on Return through EditKeyUp. An empty text
// becomes Min first, so it is then judged like a typed number.
void TNumUpDown::EditExit()
{
    if (FEdit->text().isEmpty()) {
        FEdit->SetValue(Min());
    }
    // Moving to the cancel button skips the range check, so a wrong number can't hold the user
    // back from cancelling.
    if (FCancelButton && QApplication::focusWidget() == FCancelButton) {
        return;
    }
    int value = FEdit->Value();
    if (FEdit->IsNumber() && value >= Min() && value <= Max()) {
        return;
    }
    bool accept = false;
    // A handler replaces both the sound and the AutoRange correction. What value and accept hold
    // after the call decides which number is shown and whether the focus may leave.
    if (OnRangeError) {
        OnRangeError(this, value, accept);
        ShowNumEditValue(*FEdit, value, false);
    } else {
        PlayErrorSound(FSoundOnError);
        if (FAutoRange) {
            // With bounds 0 and 10, 25 becomes 10, while -3 and a text that is no number become 0.
            ShowNumEditValue(*FEdit, FEdit->IsNumber() && value > Max() ? Max() : Min(), false);
            accept = true;
        }
    }
    if (!accept) {
        // The focus is still changing hands at this point, so taking it back waits for the event
        // loop. FEdit as the context object cancels the call if the edit is destroyed first.
        QTimer::singleShot(0, FEdit, [edit = FEdit] { edit->setFocus(Qt::OtherFocusReason); });
    }
}

void TNumUpDown::EditKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Escape) {
        FUpDown->SetPosition(FRestoreValue);
        ShowNumEditValue(*FEdit, FRestoreValue, false);
        // The key is consumed and OnKeyDown isn't called for it.
        key = 0;
        return;
    }
    if (key == Qt::Key_PageUp) {
        FUpDown->SetPosition(Max());
    } else if (key == Qt::Key_PageDown) {
        FUpDown->SetPosition(Min());
    } else if (FButtonUsed) {
        // The first key after a button click, other than Esc and the page keys, drops the
        // separators if it touches digits: 1,234 becomes 1234. The flag is then cleared whichever
        // key it was.
        if (FUpDown->Thousands() && TouchesDigits(key, shift)) {
            FEdit->setText(QString::number(FEdit->Value()));
        }
        FButtonUsed = false;
    }
    if (OnKeyDown) {
        OnKeyDown(this, key, shift);
    }
}

// OnKeyUp runs before the Return test, so a handler that changes the key decides whether the range
// check follows.
void TNumUpDown::EditKeyUp(int& key, Qt::KeyboardModifiers shift)
{
    if (OnKeyUp) {
        OnKeyUp(this, key, shift);
    }
    if (FAcceptReturn && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        EditExit();
    }
}

// Puts the buttons at the right edge and gives the edit the remaining width. QRect::right() is the
// last pixel inside, hence the + 1: at width 62 with 13 pixel buttons they start at 61 + 1 - 13 =
// 49.
void TNumUpDown::ArrangeControls()
{
    const QRect r = rect();
    if (!FShowButtons) {
        FEdit->setGeometry(r);
        return;
    }
    if (FUpDown->width() == 0) {
        FUpDown->resize(style()->pixelMetric(QStyle::PM_ScrollBarExtent), FUpDown->height());
    }
    const int w = FUpDown->width();
    FEdit->setGeometry(r.adjusted(0, 0, -w, 0));
    // Taller controls keep the buttons at 33 pixels, centred: at height 50 they start at (0 + 49 +
    // 1 - 33) / 2 = 8.
    if (height() > kMaxButtonHeight) {
        FUpDown->setGeometry(r.right() + 1 - w, (r.top() + r.bottom() + 1 - kMaxButtonHeight) / 2, w,
                             kMaxButtonHeight);
    } else {
        FUpDown->setGeometry(r.right() + 1 - w, r.top(), w, r.height());
    }
}

void TNumUpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeControls();
}

void TNumUpDown::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Enabling the control must not revive the buttons of a read-only field.
        FUpDown->setEnabled(isEnabled() && !FReadOnly);
    } else if (event->type() == QEvent::FontChange) {
        ArrangeControls();
    }
}
