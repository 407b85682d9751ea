#pragma once

#include <cups/cups.h>

// Points CUPS at a scheduler that does not exist for the scope's life: no
// printer is installed.
class TNoPrinterScope {
public:
    TNoPrinterScope() { cupsSetServer("/nonexistent/zkx-no-cups.sock"); }
    ~TNoPrinterScope() { cupsSetServer(nullptr); }
    TNoPrinterScope(const TNoPrinterScope&) = delete;
    TNoPrinterScope& operator=(const TNoPrinterScope&) = delete;
};
