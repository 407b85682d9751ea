/*
 * Steps an integer and mirrors it in a buddy control. The arrow buttons and the keys caught by the
 * event filter meet in Step, which starts from the number in the buddy, asks ConfirmChange, limits
 * or wraps the result, stores it, writes the buddy and only then raises the events. SetPosition
 * asks the same way but ends after the write. For an edit buddy the text takes precedence, and the
 * stored position is the fallback when it cannot be read.
 */
#include "lib/widgets/MyUpDown.h"

#include "lib/gui/Basics.h"
#include "lib/widgets/SpinBtn.h"
#include "platform/rtl/SysUtils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>
#include <climits>

TMyUpDown::TMyUpDown(QWidget* parent)
    : QWidget(parent),
      FUp(TSpinBtn::CreateArrow(this, TSpinBtn::sdUp)),
      FDown(TSpinBtn::CreateArrow(this, TSpinBtn::sdDown))
{
    setFocusPolicy(Qt::NoFocus);
    const int scrollWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resize(scrollWidth, scrollWidth + scrollWidth / 2);
    FUp->OnClick = [this](QObject*) { Step(btNext); };
    FDown->OnClick = [this](QObject*) { Step(btPrev); };
    ArrangeButtons();
}

int TMyUpDown::Position() const
{
    const auto* edit = qobject_cast<const QLineEdit*>(FAssociate.data());
    if (!edit) {
        return FPosition;
    }
    return FThousands ? StrToIntDefSep(edit->text(), FPosition) : StrToIntDef(edit->text(), FPosition);
}

void TMyUpDown::SetPosition(int value)
{
    // The handlers see the value as asked for and the limits apply afterwards: 120 with Max 100 is
    // offered as 120 and stored as 100. With Max below Min the result is Min.
    if (value != FPosition && ConfirmChange(value, value - FPosition)) {
        FPosition = qBound(FMin, value, qMax(FMin, FMax));
        WriteBuddy();
    }
}

void TMyUpDown::SetAlignButton(TUDAlignButton value)
{
    FAlignButton = value;
    PlaceBesideAssociate();
}

void TMyUpDown::SetOrientation(TUDOrientation value)
{
    if (value == FOrientation) {
        return;
    }
    FOrientation = value;
    // Both buttons are replaced, so pointers taken earlier from UpButton and DownButton are dead;
    // the handlers must be set again, and a child added to a visible parent stays hidden until
    // shown.
    delete FUp;
    delete FDown;
    const bool vertical = value == udVertical;
    FUp = TSpinBtn::CreateArrow(this, vertical ? TSpinBtn::sdUp : TSpinBtn::sdRight);
    FDown = TSpinBtn::CreateArrow(this, vertical ? TSpinBtn::sdDown : TSpinBtn::sdLeft);
    FUp->OnClick = [this](QObject*) { Step(btNext); };
    FDown->OnClick = [this](QObject*) { Step(btPrev); };
    FUp->show();
    FDown->show();
    resize(height(), width());
    ArrangeButtons();
}

void TMyUpDown::SetAssociate(QWidget* value)
{
    if (FAssociate) {
        FAssociate->removeEventFilter(this);
    }
    FAssociate = nullptr;
    if (!value || value->parentWidget() != parentWidget() || qobject_cast<TMyUpDown*>(value) ||
        value->inherits("TCustomUpDownFloat") || value->inherits("TCustomUpDownInt") ||
        value->inherits("QTreeView") || value->inherits("QListView")) {
        return;
    }
    FAssociate = value;
    value->installEventFilter(this);
    if (auto* edit = qobject_cast<QLineEdit*>(value)) {
        edit->setText(QString::number(FPosition));
    }
    PlaceBesideAssociate();
}

bool TMyUpDown::ConfirmChange(int newValue, int delta)
{
    bool allowChange = true;
    TUpDownDirection direction = updNone;
    // A step past a bound is announced without a direction: at 100 with Max 100 and Increment 1
    // the new value is 101 and the direction updNone, even if Wrap then leads to Min.
    if ((newValue < FMin && delta < 0) || (newValue > FMax && delta > 0)) {
        direction = updNone;
    } else if (delta < 0) {
        direction = updDown;
    } else if (delta > 0) {
        direction = updUp;
    }
    if (OnChanging) {
        OnChanging(this, allowChange);
    }
    if (OnChangingEx) {
        OnChangingEx(this, allowChange, newValue, direction);
    }
    return allowChange;
}

void TMyUpDown::ButtonClicked(TUDBtnType button)
{
    if (OnClick) {
        OnClick(this, button);
    }
}

// One step as the arrow buttons and keys make it; the button pressed is the
// one reported, also when the step wraps to the other end.
void TMyUpDown::Step(TUDBtnType button)
{
    const int old = Position();
    const int delta = button == btNext ? FIncrement : -FIncrement;
    // The sum is made in 64 bits because position plus increment can leave the int range; the
    // handlers get it cut back to int.
    const qint64 proposed = qint64(old) + delta;
    const int clampedProposal = static_cast<int>(std::clamp<qint64>(proposed, INT_MIN, INT_MAX));
    if (!ConfirmChange(clampedProposal, delta)) {
        return;
    }
    // From 90 with Increment 30 and Max 100 the proposal 120 becomes 100, or Min with Wrap; the
    // overshoot is not carried over.
    qint64 next = proposed;
    if (next > FMax) {
        next = FWrap ? FMin : FMax;
    } else if (next < FMin) {
        next = FWrap ? FMax : FMin;
    }
    if (next == old) {
        return;
    }
    FPosition = static_cast<int>(next);
    WriteBuddy();
    ButtonClicked(button);
    if (OnChange) {
        OnChange(this);
    }
}

void TMyUpDown::WriteBuddy()
{
    if (auto* edit = qobject_cast<QLineEdit*>(FAssociate.data())) {
        edit->setText(FThousands ? IntToStrSep(FPosition) : QString::number(FPosition));
    }
}

void TMyUpDown::PlaceBesideAssociate()
{
    if (!FAssociate) {
        return;
    }
    // SetAssociate admits only siblings, so both share coordinates. A buddy at x 40, 50 wide, puts
    // a control 16 wide at 90 on the right or 24 on the left.
    const QRect r = FAssociate->geometry();
    move(FAlignButton == udRight ? r.x() + r.width() : r.x() - width(), y());
}

bool TMyUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FAssociate && FArrowKeys && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? btNext : btPrev);
            // Consumed, so the buddy does not act on the arrow as well; while the up-down is
            // disabled the key goes through.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMyUpDown::ArrangeButtons()
{
    if (FOrientation == udVertical) {
        // The second button takes the remainder, so an odd height of 25 splits into 12 and 13
        // without a gap.
        const int half = height() / 2;
        FUp->setGeometry(0, 0, width(), half);
        FDown->setGeometry(0, half, width(), height() - half);
    } else {
        const int half = width() / 2;
        FDown->setGeometry(0, 0, half, height());
        FUp->setGeometry(half, 0, width() - half, height());
    }
}

void TMyUpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeButtons();
}

void TMyUpDown::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        SetAlignButton(FAlignButton == udRight ? udLeft : udRight);
    }
}
