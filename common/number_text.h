// Numbers printed into the gauges' read-outs as printf's "%W.0f", "%0W.0f" and "%W.1f" print
// them, without printf: the read-outs are refreshed every frame, and printing one number
// through the C library costs more than all the rest of a gauge's frame.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace number_text {

namespace detail {

// Writes the sign, `zeros` leading zeros and the digits of `magnitude`, right-aligned in
// `width` characters with blanks, with `point` digits after a decimal point; cut to `size`
// bytes with their terminating NUL, as snprintf cuts.
inline void put(char* out, std::size_t size, bool negative, std::uint64_t magnitude, int width, bool zero_pad,
                int point) {
    if (!out || size == 0) return;
    char digits[32];
    int n = 0;
    do {
        if (n == point && point > 0) digits[n++] = '.';
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 || n <= point);
    char text[64];
    int length = 0;
    const int used = n + (negative ? 1 : 0);
    const int padding = width > used ? width - used : 0;
    if (!zero_pad)
        for (int i = 0; i < padding; ++i) text[length++] = ' ';
    if (negative) text[length++] = '-';
    if (zero_pad)
        for (int i = 0; i < padding; ++i) text[length++] = '0';
    while (n > 0) text[length++] = digits[--n];
    const std::size_t kept = static_cast<std::size_t>(length) < size ? static_cast<std::size_t>(length) : size - 1;
    std::memcpy(out, text, kept);
    out[kept] = '\0';
}

// The largest magnitude printed by digits; anything larger (or not finite) goes to snprintf's
// rules through the caller's clamping, which every read-out has.
inline constexpr double LARGEST = 1e15;

}  // namespace detail

// As snprintf(out, size, "%W.0f") (zero_pad: "%0W.0f"): rounded to the nearest whole number,
// halves to even; a number that rounds to zero from below prints "-0". For |value| < 1e15;
// beyond, the value is held at ±1e15.
inline void print_whole(char* out, std::size_t size, double value, int width, bool zero_pad = false) {
    if (std::isnan(value)) value = 0;
    const double rounded = std::nearbyint(std::fmin(std::fmax(value, -detail::LARGEST), detail::LARGEST));
    detail::put(out, size, std::signbit(rounded), static_cast<std::uint64_t>(std::fabs(rounded)), width, zero_pad, 0);
}

// As snprintf(out, size, "%W.1f") for a number of whole tenths (k / 10.0, as a read-out
// rounded to tenths holds), |value| < 1e14.
inline void print_tenths(char* out, std::size_t size, double value, int width) {
    if (std::isnan(value)) value = 0;
    const double tenths = std::nearbyint(std::fmin(std::fmax(value * 10, -detail::LARGEST), detail::LARGEST));
    detail::put(out, size, std::signbit(tenths), static_cast<std::uint64_t>(std::fabs(tenths)), width, false, 1);
}

}  // namespace number_text
