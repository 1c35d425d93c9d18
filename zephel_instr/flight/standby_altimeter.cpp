// Standby_Altimeter: three-pointer standby altimeter (hundreds, thousands, ten thousands of
// feet) with a four-drum pressure-setting window and its knob.
//
// Reads: 0x4A indicated altitude, feet (pointers); 0x4B pressure setting, hectopascals
// (drums, knob). Sends: 0x1015C (left area of the knob, lowers the setting) and 0x1015B
// (right area, raises it); the host applies the step and its limits. Shares: nothing.
// Failures: 3 and 7 freeze the pointers. Sounds: none.
#include <cmath>

#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::standby_altimeter {
using namespace records;

enum : UINT32 { ALTITUDE = 0x4A, PRESSURE = 0x4B };

// A pressure drum whose range runs from 0 to M (10, 100, 1000, 10000), its place a tenth of
// M. The drum rests on its digit and rolls on to the next one over the last hectopascal below
// it, whatever its place; the strip is ordered top down, so the value is M less the digit.
FLOAT64 GAUGE_API standby_drum(ELEMENT_HEADER* pelement) {
    const auto* drum = reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(pelement);
    const double v = drum->source_var_y.var_value, range = drum->max_y, place = 0.1 * range;
    const double r = v - range * std::floor(v / range);
    const double lo = place * std::floor(r / place), hi = place * std::ceil(r / place);
    const double shown = hi - r < 1 ? (lo - hi) * (hi - r) + hi : lo;
    return range - shown;
}

FAILURE_RECORD pointer_failures[] = {{3, FAIL_ACTION_FREEZE, 0}, {7, FAIL_ACTION_FREEZE, 0}, {}};

// One turn per 100000, 10000 and 1000 ft, without a stop.
NONLINEARITY ten_thousands_table[] = {
    {{151, 100}, 0, 0},
    {{151, 200}, 50000, 0},
};
NONLINEARITY thousands_table[] = {
    {{151, 100}, 0, 0},
    {{151, 200}, 5000, 0},
};
NONLINEARITY hundreds_table[] = {
    {{151, 100}, 0, 0},
    {{151, 200}, 500, 0},
};

// Half a turn per 57 hPa, without a stop.
NONLINEARITY knob_table[] = {
    {{62, 280}, 1013, 0},
    {{0, 280}, 1070, 0},
};

constinit Chain elements{standby_altimeter_gauge,
    static_image({.bitmap = 2200, .image_flags = 0x4003}),
    drum({.bitmap = 2210, .position = {163, 212}, .variable = PRESSURE, .range = {0, 10}, .callback = standby_drum,
          .image_flags = 0x4083}),
    drum({.bitmap = 2210, .position = {151, 212}, .variable = PRESSURE, .range = {0, 100}, .callback = standby_drum,
          .image_flags = 0x4083}),
    drum({.bitmap = 2210, .position = {139, 212}, .variable = PRESSURE, .range = {0, 1000}, .callback = standby_drum,
          .image_flags = 0x4083}),
    drum({.bitmap = 2210, .position = {127, 212}, .variable = PRESSURE, .range = {0, 10000}, .callback = standby_drum,
          .image_flags = 0x4083}),
    needle({.bitmap = 2240, .centre = {151, 150}, .pivot = {49, 49}, .variable = ALTITUDE, .image_flags = 0x4083,
            .failures = pointer_failures, .table = ten_thousands_table}),
    needle({.bitmap = 2230, .centre = {151, 150}, .pivot = {32, 10}, .variable = ALTITUDE, .image_flags = 0x4083,
            .failures = pointer_failures, .table = thousands_table}),
    needle({.bitmap = 2220, .centre = {151, 150}, .pivot = {33, 10}, .variable = ALTITUDE, .image_flags = 0x4083,
            .failures = pointer_failures, .table = hundreds_table}),
    static_image({.bitmap = 2250, .image_flags = 0x3}),
    needle({.bitmap = 2260, .centre = {31, 280}, .pivot = {31, 31}, .variable = PRESSURE, .image_flags = 0x83,
            .table = knob_table}),
};

// The knob's help region ends at once; the two click areas, 16 pixels apart, belong to the
// whole gauge.
MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB07}),
    region({.box = {0, 249, 32, 64}, .help_id = 0xAB3A}),
    end_region(),
    click_area({.box = {0, 249, 16, 64}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000, .event = 0x1015C}),
    click_area({.box = {32, 249, 16, 64}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000, .event = 0x1015B}),
    end_region(),
    end_list(),
};

}  // namespace zephel::standby_altimeter

GAUGEHDR zephel::standby_altimeter_gauge =
    records::gauge_header("Standby_Altimeter", 100, zephel::standby_altimeter::elements.elements,
                          zephel::standby_altimeter::mouse, nullptr);
