/*
 * Draws an arrow button and turns mouse input into steps. FState decides how the button looks,
 * while FPressed remembers that a press is still going on even when the pointer has slid off. A
 * press steps once and starts the repeat timer, whose ticks go through RepeatStep until the
 * release stops it.
 */
#include "lib/widgets/SpinBtn.h"

#include "lib/widgets/RepeatTimer.h"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

TSpinBtn::TSpinBtn(QWidget* owner, TDirection direction) : QWidget(owner), FDirection(direction)
{
    setFocusPolicy(Qt::NoFocus);
    // paintEvent fills the whole rectangle, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (direction == sdUp || direction == sdDown) {
        resize(14, 11);
    } else {
        resize(11, 22);
    }
}

TSpinBtn* TSpinBtn::CreateArrow(QWidget* owner, TDirection direction)
{
    return new TSpinBtn(owner, direction);
}

void TSpinBtn::SetState(TState state)
{
    if (state != FState) {
        FState = state;
        update();
    }
}

void TSpinBtn::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        SetState(isEnabled() ? ssNormal : ssDisabled);
    }
}

void TSpinBtn::Step()
{
    if (OnClick) {
        OnClick(this);
    }
}

// While the button is held down with the pointer on it.
void TSpinBtn::RepeatStep()
{
    // Sliding off the button sets ssNormal but leaves FPressed, so ticks do nothing until the
    // pointer comes back, and then stepping resumes.
    if (FState == ssPressed && FPressed) {
        Step();
    }
}

bool TSpinBtn::Inside(const QPoint& point) const
{
    return point.x() >= 0 && point.x() < width() && point.y() >= 0 && point.y() <= height();
}

void TSpinBtn::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (!isEnabled()) {
        return;
    }
    if (event->button() == Qt::LeftButton && !FPressed) {
        FPressed = true;
        SetState(ssPressed);
        // This first step comes before OnBtnDown, and TCustomUpDownNum relies on that order: its
        // FHeld is still false here, so it records the value from before the press.
        Step();
        update();
        if (OnBtnDown) {
            OnBtnDown(this, true);
        }
    }
    SpinRepeatTimer().Start(this, [this] { RepeatStep(); });
}

void TSpinBtn::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (FPressed && isEnabled()) {
        SetState(Inside(event->position().toPoint()) ? ssPressed : ssNormal);
    }
}

void TSpinBtn::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Stopped before the enabled check, so that a button disabled while held does not keep the
    // timer running.
    SpinRepeatTimer().Stop();
    if (!isEnabled()) {
        return;
    }
    FPressed = false;
    SetState(Inside(event->position().toPoint()) ? ssHot : ssNormal);
    if (OnBtnUp) {
        OnBtnUp(this, true);
    }
}

void TSpinBtn::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (!FInside) {
        FInside = true;
        if (isEnabled()) {
            // Coming back during a press shows the button pressed again instead of hot.
            SetState(FPressed ? ssPressed : ssHot);
        }
    }
}

void TSpinBtn::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (FInside) {
        FInside = false;
        if (isEnabled()) {
            SetState(ssNormal);
        }
    }
}

namespace {

// Builds the triangle around the centre of r, with h as half the length of its base. A 14 x 11
// button leaves a 10 x 7 area, so h is 1 and the up arrow has its base from (5,5) to (7,5) and its
// tip at (6,4). The extra 1 keeps the tip off the base when h / 2 is 0.
QPolygon arrowIn(const QRect& r, TSpinBtn::TDirection direction)
{
    const QPoint c = r.center();
    const int h = std::max(1, std::min(r.width(), r.height()) / 4);
    switch (direction) {
        case TSpinBtn::sdUp:
            return QPolygon({QPoint(c.x() - h, c.y() + h / 2), QPoint(c.x() + h, c.y() + h / 2),
                             QPoint(c.x(), c.y() - h / 2 - 1)});
        case TSpinBtn::sdDown:
            return QPolygon({QPoint(c.x() - h, c.y() - h / 2), QPoint(c.x() + h, c.y() - h / 2),
                             QPoint(c.x(), c.y() + h / 2 + 1)});
        case TSpinBtn::sdRight:
            return QPolygon({QPoint(c.x() - h / 2, c.y() - h), QPoint(c.x() - h / 2, c.y() + h),
                             QPoint(c.x() + h / 2 + 1, c.y())});
        case TSpinBtn::sdLeft:
            break;
    }
    return QPolygon({QPoint(c.x() + h / 2, c.y() - h), QPoint(c.x() + h / 2, c.y() + h),
                     QPoint(c.x() - h / 2 - 1, c.y())});
}

}  // namespace

void TSpinBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    QRect r = rect();
    const bool pressed = FState == ssPressed;
    qDrawWinButton(&painter, r, pal, pressed, &pal.brush(QPalette::Button));
    r.adjust(2, 2, -2, -2);
    if (pressed) {
        // The arrow moves with the sunken face.
        r.translate(1, 1);
    }
    painter.setPen(Qt::NoPen);
    const QPolygon arrow = arrowIn(r, FDirection);
    if (FState == ssDisabled) {
        // The light copy, one pixel down and right, must be drawn first so that the dark arrow
        // lies over it and looks engraved.
        painter.setBrush(pal.color(QPalette::Light));
        painter.drawPolygon(arrow.translated(1, 1));
        painter.setBrush(pal.color(QPalette::Dark));
    } else {
        painter.setBrush(pal.color(QPalette::ButtonText));
    }
    painter.drawPolygon(arrow);
}
