// The read-outs' number printing matches printf's, which it stands in for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "common/number_text.h"

namespace {

// Checks number_text's whole-number and tenths printing against snprintf with the matching format,
// byte for byte. Each helper prints into a 64-byte stack buffer but tells the printer only `size`
// bytes, 16 unless a test passes fewer, so a cut output can be compared with snprintf's cut at the
// same size. The tests cover fixed values, a seeded random sweep, every tenth from -120.0 to
// 120.0, cut buffers, a null buffer and NaN.
std::string printf_text(const char* format, double value, std::size_t size = 16) {
    char out[64];
    std::snprintf(out, size, format, value);
    return out;
}

std::string whole_text(double value, int width, bool zero_pad, std::size_t size = 16) {
    char out[64];
    number_text::print_whole(out, size, value, width, zero_pad);
    return out;
}

std::string tenths_text(double value, int width, std::size_t size = 16) {
    char out[64];
    number_text::print_tenths(out, size, value, width);
    return out;
}

TEST(NumberText, WholeNumbersAsPrintfPrintsThem) {
    // Halves go to even, a small negative prints "-0", widths pad with blanks or zeros and
    // longer numbers run past them.
    const double values[] = {0, 0.5, 1.5, 2.5, -0.5, -0.4, -0.0, 0.49999999999999994, 9.5, 99999.5, -99999,
                             999999, 1234567, -1234567.5, 123456789012345.5, 1e-300, -7.5};
    for (double v : values) {
        EXPECT_EQ(whole_text(v, 6, false), printf_text("%6.0f", v)) << v;
        EXPECT_EQ(whole_text(v, 4, true), printf_text("%04.0f", v)) << v;
        EXPECT_EQ(whole_text(v, 0, false), printf_text("%.0f", v)) << v;
    }
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> spread(-2e6, 2e6);
    for (int i = 0; i < 20000; ++i) {
        // Odd rounds take any value; even rounds take a whole number plus 0.5, an exact half, so
        // ties are tested often: round giving 3 makes 3.5, printed "4", and -3 makes -2.5, printed
        // "-2".
        const double v = i % 2 ? spread(random) : std::round(spread(random)) + 0.5;
        // ASSERT stops at the first mismatch, so one fault cannot fill the log with up to 20000
        // failures.
        ASSERT_EQ(whole_text(v, 6, false), printf_text("%6.0f", v)) << v;
        ASSERT_EQ(whole_text(v, 4, true), printf_text("%04.0f", v)) << v;
    }
}

TEST(NumberText, TenthsAsPrintfPrintsThem) {
    for (int k = -1200; k <= 1200; ++k) {
        // Dividing k rather than adding 0.1 each step keeps every value the double nearest k
        // tenths, with no drift across the 2401 values.
        const double v = k / 10.0;
        ASSERT_EQ(tenths_text(v, 5), printf_text("%5.1f", v)) << v;
    }
    // The loop's k = 0 gives +0.0, so negative zero is checked separately; printf keeps its sign.
    EXPECT_EQ(tenths_text(-0.0, 5), printf_text("%5.1f", -0.0));
}

TEST(NumberText, CutToTheBufferAsSnprintfCuts) {
    // "-12345" at width 6 and "-12.3" at width 5 are 6 and 5 characters, so size 7 fits both
    // whole, while 1, 2 and 4 cut them, size 1 leaving only the NUL.
    for (std::size_t size : {1, 2, 4, 7}) {
        EXPECT_EQ(whole_text(-12345, 6, false, size), printf_text("%6.0f", -12345, size)) << size;
        EXPECT_EQ(tenths_text(-12.3, 5, size), printf_text("%5.1f", -12.3, size)) << size;
    }
    number_text::print_whole(nullptr, 8, 1, 4);  // a gauge without its buffer yet: nothing written
}

TEST(NumberText, NotANumberPrintsZero) {
    // NaN, which printf would print as "nan", comes out as zero padded to the width.
    EXPECT_EQ(whole_text(NAN, 4, false), "   0");
    EXPECT_EQ(tenths_text(NAN, 5), "  0.0");
}

}  // namespace
