#pragma once

// The keyboard accelerators that macros add to every help window of a help
// file: a key (virtual key code) with a shift state (1 Shift, 2 Ctrl, 4 Alt,
// added for combinations) runs its macro line when the key is released.

#include <QString>

#include <map>
#include <utility>

class QKeyEvent;

struct TMacroAccel {
    quint16 Key = 0;
    quint16 Shift = 0;
    QString Macro;
};

class TMacroAccels {
public:
    // A new record has an empty macro; an existing one keeps its macro.
    TMacroAccel& FindOrAdd(quint16 key, quint16 shift, bool& isNew);
    const TMacroAccel* Find(quint16 key, quint16 shift) const;
    void Delete(quint16 key, quint16 shift);
    void Clear() { FAccels.clear(); }

private:
    std::map<std::pair<quint16, quint16>, TMacroAccel> FAccels;  // by key, then shift state
};

// The virtual key code of a Qt key (0 for a key without one).
quint16 VirtualKeyOf(int qtKey);
// The shift state of the modifiers the key event carries.
quint16 ShiftStateOf(const QKeyEvent& event);
