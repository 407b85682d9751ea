#pragma once

// TScrollBar95: a scroll bar with a page size (a proportional thumb). Its last
// valid position is Max - PageSize + 1, not Max: the thumb covers PageSize
// units. Setting Position fires OnScroll with scPosition and stores the
// position the handler returns; the user's movements fire OnScroll with their
// own codes, then scEndScroll, and store the handler's position as well.

#include "lib/widgets/ControlEvents.h"

#include <QScrollBar>

class TScrollBar95 : public QScrollBar {
    Q_OBJECT
public:
    explicit TScrollBar95(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int value);
    int Position() const { return FPosition; }
    void SetPosition(int value);
    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int value);
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int value) { FLargeChange = value; }
    // Whether the bar takes the keyboard focus.
    bool Focus() const { return FFocus; }
    void SetFocus(bool value);

    TScrollEvent OnScroll;

protected:
    virtual void Scroll(TScrollCode scrollCode, int& scrollPos);

private:
    void UserScroll(TScrollCode scrollCode, int sliderPosition);
    // The range, page and position as the bar shows them, without notifications.
    void ApplyToControl();

    int FMin = 0;
    int FMax = 100;
    int FPageSize = 0;
    int FPosition = 0;
    int FSmallChange = 1;
    int FLargeChange = 1;
    bool FFocus = false;
};
