/*
 * Breaks a double into sign, decimal digits and exponent, read as 0.DIGITS times ten to the
 * exponent. snprintf supplies 18 significant digits, and roundDigits then cuts them to the
 * precision or decimals asked for.
 */
#include "platform/rtl/FloatDecimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Rounds Rec to Count digits, half away from zero.
void roundDigits(TFloatRec& rec, int count)
{
    if (count >= static_cast<int>(rec.Digits.size())) {
        return;
    }
    if (count < 0) {
        rec.Digits.clear();
        return;
    }
    const bool up = rec.Digits[count] >= '5';
    rec.Digits.resize(count);
    if (up) {
        int i = count - 1;
        while (i >= 0 && rec.Digits[i] == '9') {
            rec.Digits[i] = '0';
            --i;
        }
        if (i < 0) {
            // Every digit kept was 9, or none was kept: 9.99 to one decimal goes from 99 to 1 with
            // exponent 2, which is 10.
            rec.Digits.insert(rec.Digits.begin(), '1');
            ++rec.Exponent;
            rec.Digits.resize(std::max(count, 1));
        } else {
            ++rec.Digits[i];
        }
    }
    while (!rec.Digits.empty() && rec.Digits.back() == '0') {
        rec.Digits.pop_back();
    }
}

}  // namespace

TFloatRec FloatToDecimal(double value, int precision, int decimals)
{
    TFloatRec rec;
    rec.Negative = std::signbit(value);
    if (std::isnan(value)) {
        rec.Special = true;
        rec.Negative = false;
        rec.Digits = "NAN";
        return rec;
    }
    if (std::isinf(value)) {
        rec.Special = true;
        rec.Digits = "INF";
        return rec;
    }
    if (value == 0.0) {
        rec.Negative = false;
        return rec;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%.17e", std::fabs(value));
    // text: d.ddddddddddddddddde[+-]xx
    rec.Digits.push_back(text[0]);
    rec.Digits.append(text + 2, 17);
    // One more than printf's exponent, as the point moves before the first digit: 12.5 is
    // 1.25e+01, so 125 with exponent 2.
    rec.Exponent = std::atoi(text + 20) + 1;
    while (!rec.Digits.empty() && rec.Digits.back() == '0') {
        rec.Digits.pop_back();
    }
    const int limit = std::min(std::clamp(precision, 1, 18), rec.Exponent + decimals);
    roundDigits(rec, limit);
    // Rounded away to nothing: zero carries no sign.
    if (rec.Digits.empty()) {
        rec.Negative = false;
        rec.Exponent = 0;
    }
    return rec;
}
