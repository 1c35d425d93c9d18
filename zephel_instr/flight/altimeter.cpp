// Altimeter: drum-and-pointer altimeter: a four-drum altitude counter with its low-altitude
// flag, a hundreds pointer, and the pressure-setting counter with its knob.
//
// Reads: 0x4A indicated altitude, feet (altitude drums, flag, pointer); 0x4B pressure
// setting, hectopascals (pressure drums, knob). Sends: 0x1015C (left half of the knob, lowers
// the setting) and 0x1015B (right half, raises it); the host applies the step and its limits.
// Shares: nothing. Failures: 3 and 7 freeze the altitude drums, the flag and the pointer.
// Sounds: none.
#include "common/digit_drums.h"
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::altimeter {
using namespace records;

enum : UINT32 { ALTITUDE = 0x4A, PRESSURE = 0x4B };

// Each drum carries its place value and roll window; the result runs over the drum's range.
FLOAT64 GAUGE_API altimeter_drum(ELEMENT_HEADER* pelement) {
    return digits::rolling_drum(pelement, reinterpret_cast<ELEMENT_MOVING_IMAGE*>(pelement)->source_var_y.var_value);
}

// Covers the ten-thousands drum below 10000 ft.
FLOAT64 GAUGE_API low_altitude_flag(ELEMENT_HEADER* pelement) {
    return reinterpret_cast<ELEMENT_ICON*>(pelement)->source_var.var_value < 10000 ? 0.0 : -1.0;
}

FAILURE_RECORD altitude_failures[] = {{3, FAIL_ACTION_FREEZE, 0}, {7, FAIL_ACTION_FREEZE, 0}, {}};

// One turn per 1000 ft, without a stop.
NONLINEARITY pointer_table[] = {
    {{150, 100}, 0, 0},
    {{150, 200}, 500, 0},
};

// Half a turn per 57 hPa, without a stop.
NONLINEARITY knob_table[] = {
    {{59, 265}, 1013, 0},
    {{11, 265}, 1070, 0},
};

// Drums roll from ten times their place down to 0; the pressure drums have a 1 hPa roll
// window, the altitude drums 1, 5, 10 and 10 ft.
constinit Chain elements{altimeter_gauge,
    static_image({.bitmap = 300, .image_flags = 0x4003}),
    drum({.bitmap = 330, .position = {163, 222}, .variable = PRESSURE, .place = 1, .roll_window = 1,
          .range = {10, 0}, .callback = altimeter_drum, .image_flags = 0x4083}),
    drum({.bitmap = 330, .position = {150, 222}, .variable = PRESSURE, .place = 10, .roll_window = 1,
          .range = {100, 0}, .callback = altimeter_drum, .image_flags = 0x4083}),
    drum({.bitmap = 330, .position = {137, 222}, .variable = PRESSURE, .place = 100, .roll_window = 1,
          .range = {1000, 0}, .callback = altimeter_drum, .image_flags = 0x4083}),
    drum({.bitmap = 330, .position = {124, 222}, .variable = PRESSURE, .place = 1000, .roll_window = 1,
          .range = {10000, 0}, .callback = altimeter_drum, .image_flags = 0x4083}),
    drum({.bitmap = 340, .position = {193, 133}, .variable = ALTITUDE, .place = 10, .roll_window = 1,
          .range = {100, 0}, .callback = altimeter_drum, .image_flags = 0x4083, .failures = altitude_failures}),
    drum({.bitmap = 350, .position = {161, 125}, .variable = ALTITUDE, .place = 100, .roll_window = 5,
          .range = {1000, 0}, .callback = altimeter_drum, .image_flags = 0x4083, .failures = altitude_failures}),
    drum({.bitmap = 360, .position = {115, 133}, .variable = ALTITUDE, .place = 1000, .roll_window = 10,
          .range = {10000, 0}, .callback = altimeter_drum, .image_flags = 0x4083, .failures = altitude_failures}),
    drum({.bitmap = 360, .position = {80, 133}, .variable = ALTITUDE, .place = 10000, .roll_window = 10,
          .range = {100000, 0}, .callback = altimeter_drum, .image_flags = 0x4083, .failures = altitude_failures}),
    icon({.bitmap = 370, .position = {80, 133}, .pictures = 1, .variable = ALTITUDE, .callback = low_altitude_flag,
          .image_flags = 0x4083, .failures = altitude_failures}),
    needle({.bitmap = 310, .centre = {150, 150}, .pivot = {7, 7}, .variable = ALTITUDE, .image_flags = 0x4083,
            .failures = altitude_failures, .table = pointer_table}),
    static_image({.bitmap = 320, .image_flags = 0x3}),
    needle({.bitmap = 380, .centre = {35, 265}, .pivot = {24, 24}, .variable = PRESSURE, .image_flags = 0x83,
            .table = knob_table}),
};

// The knob's left half lowers the setting; the up area runs from the knob's right half down
// to the gauge's bottom edge.
MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB07}),
    region({.box = {0, 230, 24, 48}, .help_id = 0xAB3A}),
    click_area({.box = {0, 0, 24, 48}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000, .event = 0x1015C}),
    end_region(),
    region({.box = {24, 230, 24, 48}, .help_id = 0xAB3A}),
    click_area({.box = {0, 0, 24, 230}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000, .event = 0x1015B}),
    end_region(),
    end_region(),
    end_list(),
};

}  // namespace zephel::altimeter

GAUGEHDR zephel::altimeter_gauge =
    records::gauge_header("Altimeter", 100, zephel::altimeter::elements.elements, zephel::altimeter::mouse, nullptr);
