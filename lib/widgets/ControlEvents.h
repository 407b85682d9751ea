#pragma once

// Event types of the component library's controls that Qt's signals cannot
// carry: scroll events whose handler may change the position, and the shift
// state of mouse events in the class library's form.

#include <Qt>

#include <functional>

class QObject;

enum TScrollCode {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};

// ScrollPos may be changed by the handler (where the control says it applies).
using TScrollEvent = std::function<void(QObject* sender, TScrollCode scrollCode, int& scrollPos)>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// A set of these bits.
using TShiftState = int;
inline constexpr TShiftState ssShift = 1;
inline constexpr TShiftState ssAlt = 2;
inline constexpr TShiftState ssCtrl = 4;
inline constexpr TShiftState ssLeft = 8;
inline constexpr TShiftState ssRight = 16;
inline constexpr TShiftState ssMiddle = 32;
inline constexpr TShiftState ssDouble = 64;

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool doubleClick = false);
TMouseButton MouseButtonOf(Qt::MouseButton button);
