/*
 * Keeps its own range, page size and position and mirrors them into the Qt scroll bar with signals
 * blocked. Position changes made by program or user pass through Scroll, which cuts them to the
 * last position and lets OnScroll alter them; the result is stored and shown.
 */
#include "lib/widgets/ScrollBar95.h"

#include "lib/widgets/SliderScroll.h"

#include <QSignalBlocker>

TScrollBar95::TScrollBar95(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    // Matches the initial FFocus of false.
    setFocusPolicy(Qt::NoFocus);
    ApplyToControl();
    ConnectScrollNotifications(
        this, [this](TScrollCode code, int sliderPosition) { UserScroll(code, sliderPosition); });
}

void TScrollBar95::SetMin(int value)
{
    // Raising the minimum above the position moves the position along without calling OnScroll.
    FMin = value;
    if (FPosition < FMin)
        FPosition = FMin;
    ApplyToControl();
}

void TScrollBar95::SetMax(int value)
{
    if (value == FMax)
        return;
    // The position is lowered while FMax still holds the old value, so a handler that reads Max()
    // sees the old one. With page size 10, lowering the maximum from 100 to 50 moves position 80
    // to 41.
    if (value - FPageSize + 1 < FPosition)
        SetPosition(value - FPageSize + 1);
    FMax = value;
    ApplyToControl();
}

void TScrollBar95::SetPageSize(int value)
{
    FPageSize = std::max(0, value);
    ApplyToControl();
    // The bar keeps its position inside the new range: the scroll bar follows it.
    if (this->value() != FPosition)
        SetPosition(this->value());
}

void TScrollBar95::SetPosition(int value)
{
    // The inner max keeps the bounds in order for std::clamp when FMax is below FMin.
    int position = std::clamp(value, FMin, std::max(FMin, FMax));
    Scroll(scPosition, position);
    FPosition = position;
    ApplyToControl();
}

void TScrollBar95::SetSmallChange(int value)
{
    FSmallChange = value;
    setSingleStep(value);
}

void TScrollBar95::SetFocus(bool value)
{
    FFocus = value;
    setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
}

void TScrollBar95::Scroll(TScrollCode scrollCode, int& scrollPos)
{
    if (scrollPos > FMax - FPageSize + 1)
        scrollPos = FMax - FPageSize + 1;
    if (OnScroll)
        OnScroll(this, scrollCode, scrollPos);
}

void TScrollBar95::UserScroll(TScrollCode scrollCode, int sliderPosition)
{
    // Steps start from FPosition and use this class's own increments, so a page step does not
    // depend on the thumb size. scEndScroll keeps the position and just tells the handler.
    int position = FPosition;
    switch (scrollCode) {
        case scLineUp:
            position -= FSmallChange;
            break;
        case scLineDown:
            position += FSmallChange;
            break;
        case scPageUp:
            position -= FLargeChange;
            break;
        case scPageDown:
            position += FLargeChange;
            break;
        case scPosition:
        case scTrack:
            position = sliderPosition;
            break;
        case scTop:
            position = FMin;
            break;
        case scBottom:
            position = FMax;
            break;
        case scEndScroll:
            break;
    }
    position = std::clamp(position, FMin, std::max(FMin, FMax));
    Scroll(scrollCode, position);
    FPosition = position;
    // Inside a user action the slider takes this position when the action is applied.
    setSliderPosition(position);
}

void TScrollBar95::ApplyToControl()
{
    // The range must be set before the value, because setValue cuts to the current range. With
    // FMax 100 and page size 10 the range ends at 91; a page larger than the range leaves the
    // single position FMin.
    const QSignalBlocker blocker(this);
    const int last = FPageSize > 0 ? FMax - FPageSize + 1 : FMax;
    setRange(FMin, std::max(FMin, last));
    setPageStep(std::max(1, FPageSize));
    setValue(FPosition);
}
