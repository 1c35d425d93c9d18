// Digits the counters and radio heads show: the BCD digits of the simulator's frequency and
// code tokens, the decimal digits of a number, and the rolling digit drums of the counters.
#pragma once

#include <algorithm>
#include <cmath>

#include "common/gauge_host.h"

namespace digits {

// ---- BCD tokens ----

// The k-th BCD digit of v, from 0 for the lowest.
constexpr UINT32 bcd_digit(UINT32 v, int k) { return (v >> (4 * k)) & 0xF; }

// The number spelt by v's `count` lowest BCD digits. The highest takes every bit above it,
// as the floor arithmetic of the token's definition does (0x1345 read as three digits is
// 100 × 0x13 + 45 = 1945), so a value beyond the digits still reads as that arithmetic says.
constexpr double bcd_number(UINT32 v, int count) {
    double number = v >> (4 * (count - 1));
    for (int k = count - 2; k >= 0; --k) number = 10 * number + bcd_digit(v, k);
    return number;
}

// ---- decimal digits of a decoded number (a frequency, a code) ----

inline double thousands_digit(double x) { return std::floor(x / 1000); }
inline double hundreds_digit(double x) { return std::floor((x - 1000 * thousands_digit(x)) / 100); }
inline double tens_digit(double x) { return std::floor((x - 100 * std::floor(x / 100)) / 10); }
inline double units_digit(double x) { return x - 10 * std::floor(x / 10); }

// ---- rolling drums ----

// The value of a counter's drum of place value `place` (1, 10, 0.1, ...) whose travel runs
// over `range` (10 × place): the part of v below the drum's place rests on its digit while it
// is below place − roll_window, and rolls on to the next digit across the last roll_window
// units; the result is taken modulo the range.
inline double rolling_drum(double v, double place, double roll_window, double range) {
    const double below = place * std::floor(v / place);
    double rolling = (v - below - (place - roll_window)) * (place / roll_window);
    if (!(rolling > 0)) rolling = 0;
    const double a = below + rolling;
    return a - range * std::floor(a / range);
}

// The same for a drum element, which carries its place value in its x minimum, its roll
// window in its x maximum, and its range as the larger of its vertical numbers.
inline double rolling_drum(const ELEMENT_HEADER* element, double v) {
    const auto* drum = reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(element);
    return rolling_drum(v, drum->min_x, drum->max_x, std::max(drum->min_y, drum->max_y));
}

}  // namespace digits
