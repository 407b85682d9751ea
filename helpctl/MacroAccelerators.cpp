/*
 * Keeps one accelerator entry for each pair of key code and shift state, and turns Qt's key values
 * into numbers of that form. VirtualKeyOf gives the key code and ShiftStateOf the modifier bits of
 * an event. The pair must match exactly, so the same key with other modifiers is a separate entry.
 */
#include "helpctl/MacroAccelerators.h"

#include <QKeyEvent>

#include <array>

TMacroAccel& TMacroAccels::FindOrAdd(quint16 key, quint16 shift, bool& isNew)
{
    auto found = FAccels.find({key, shift});
    // Tells the caller whether the entry was there before; a new one has an empty text, which can
    // be filled in through the returned reference.
    isNew = found == FAccels.end();
    if (isNew) {
        found = FAccels.emplace(std::make_pair(key, shift), TMacroAccel{key, shift, QString()}).first;
    }
    return found->second;
}

const TMacroAccel* TMacroAccels::Find(quint16 key, quint16 shift) const
{
    // Unlike FindOrAdd, a search here never creates an entry.
    const auto found = FAccels.find({key, shift});
    return found == FAccels.end() ? nullptr : &found->second;
}

void TMacroAccels::Delete(quint16 key, quint16 shift)
{
    // An unknown pair is ignored. A pointer or reference to the removed entry must not be used
    // afterwards.
    FAccels.erase({key, shift});
}

quint16 VirtualKeyOf(int qtKey)
{
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) {
        return static_cast<quint16>(qtKey);  // digits and letters are their own codes
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        // Relies on Qt numbering the function keys without gaps: F1 gives 112, F5 gives 112 + 4 =
        // 116 and F24 gives 135.
        return static_cast<quint16>(112 + qtKey - Qt::Key_F1);
    }
    // The array size must be raised along with a new row, otherwise this does not compile. Return
    // and the keypad's Enter share code 13 and cannot be told apart afterwards.
    static const std::array<std::pair<int, quint16>, 18> keys{{{Qt::Key_Backspace, 8},
                                                               {Qt::Key_Tab, 9},
                                                               {Qt::Key_Return, 13},
                                                               {Qt::Key_Enter, 13},
                                                               {Qt::Key_Escape, 27},
                                                               {Qt::Key_Space, 32},
                                                               {Qt::Key_PageUp, 33},
                                                               {Qt::Key_PageDown, 34},
                                                               {Qt::Key_End, 35},
                                                               {Qt::Key_Home, 36},
                                                               {Qt::Key_Left, 37},
                                                               {Qt::Key_Up, 38},
                                                               {Qt::Key_Right, 39},
                                                               {Qt::Key_Down, 40},
                                                               {Qt::Key_Insert, 45},
                                                               {Qt::Key_Delete, 46},
                                                               {Qt::Key_Help, 47},
                                                               {Qt::Key_Print, 44}}};
    for (const auto& [key, code] : keys) {
        if (key == qtKey) {
            return code;
        }
    }
    // 0 means that the key has no code here.
    return 0;
}

quint16 ShiftStateOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Each modifier has its own bit, so every combination gives a different number: Ctrl+Alt is 2
    // + 4 = 6 and all three together are 7. Other modifiers, such as Meta or the keypad flag, are
    // left out.
    quint16 shift = 0;
    if (modifiers & Qt::ShiftModifier) {
        shift += 1;
    }
    if (modifiers & Qt::ControlModifier) {
        shift += 2;
    }
    if (modifiers & Qt::AltModifier) {
        shift += 4;
    }
    return shift;
}
