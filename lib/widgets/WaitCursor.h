#pragma once

// TWaitCursor: the hourglass over the whole application for the guard's
// lifetime; the cursor before it comes back on every way out of the scope,
// an exception or an early return included.

#include <QApplication>

class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};
