#pragma once

// The platform's scroll notifications from a Qt slider or scroll bar: each
// user action reports its scroll code with the position it leads to (Notify
// may move that position with setSliderPosition), and the end of every
// movement reports scEndScroll with the final position: at once when the
// thumb is let go, one event-loop turn after a step, a page or a wheel turn.

#include "lib/widgets/ControlEvents.h"

#include <functional>

class QAbstractSlider;

using TSliderNotify = std::function<void(TScrollCode scrollCode, int position)>;

void ConnectScrollNotifications(QAbstractSlider* slider, TSliderNotify notify);
