#pragma once

// Decimal digits of a float, rounded as the runtime's number formatting does:
// first to 18 significant digits, then half away from zero at the place asked.

#include <string>

struct TFloatRec {
    bool Negative = false;
    bool Special = false;  // infinity or not a number; Digits holds "INF" or "NAN"
    int Exponent = 0;      // value = 0.Digits x 10^Exponent
    std::string Digits;    // no trailing zeros; empty for zero
};

// Precision: most significant digits; Decimals: most digits after the point.
TFloatRec FloatToDecimal(double value, int precision, int decimals);
