/*
 * Translates Qt's modifier and button flags one by one into the class library's shift bits, and a
 * single Qt button into its button code.
 */
#include "lib/widgets/ControlEvents.h"

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool doubleClick)
{
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    // Neither flag set tells of a double click, so the caller must pass it.
    if (doubleClick)
        shift |= ssDouble;
    return shift;
}

TMouseButton MouseButtonOf(Qt::MouseButton button)
{
    switch (button) {
        case Qt::RightButton:
            return mbRight;
        case Qt::MiddleButton:
            return mbMiddle;
        // The remaining buttons, side buttons included, count as left.
        default:
            return mbLeft;
    }
}
