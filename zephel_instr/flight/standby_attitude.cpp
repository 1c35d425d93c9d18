// Standby_Attitude: the standby horizon: a pitch-and-roll card inside a roll ring that turns
// with bank, an aircraft symbol set by the knob, and a flag.
//
// Reads: 0x4E pitch (positive nose down), 0x50 bank (positive left wing down) (card, ring);
// 0x264 attitude-bar adjustment (symbol, knob); 0x120 flag source (flag, unused by its
// callback); 0x114, 0x117 attitude and electrical failure states (flag).
// Sends: 0x1030F (left half of the knob, down arrow) and 0x1030E (right half, up arrow), the
// attitude-bar adjustment: the halves mirror the main indicator's. Shares: nothing.
// Failures: 8, 2 and 4 listed with no action on the card, ring and knob. Sounds: none.
#include "common/conversions.h"
#include "common/gauge_records.h"
#include "zephel_instr/flight/attitude_parts.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::standby_attitude {
using namespace records;
using attitude_parts::pitch_clamp;

enum : UINT32 { PITCH = 0x4E, BANK = 0x50, ATTITUDE_FAILURE = 0x114, ELECTRICAL_FAILURE = 0x117 };

// Shown for any non-zero failure state (the main indicator's flag wants exactly 1).
FLOAT64 GAUGE_API standby_flag(ELEMENT_HEADER*) {
    const bool failed = conv::to_int32(panel::read_var(ELECTRICAL_FAILURE)) != 0 ||
                        conv::to_int32(panel::read_var(ATTITUDE_FAILURE)) != 0;
    return failed ? 0.0 : -1.0;
}

FAILURE_RECORD listed_failures[] = {{8, FAIL_ACTION_NONE, 0}, {2, FAIL_ACTION_NONE, 0}, {4, FAIL_ACTION_NONE, 0}, {}};

// 45° either way of twelve o'clock for ±100, clockwise as the adjustment grows.
NONLINEARITY knob_table[] = {
    {{222, 223}, -100, 0},
    {{260, 223}, 0, 0},
    {{298, 223}, 100, 0},
};

// The ring's vertical value goes through the pitch clamp without a variable: it stays 0, so
// the ring turns with bank and does not move with pitch.
constinit Chain elements{standby_attitude_gauge,
    static_image({.bitmap = 2000, .image_flags = 0x4003}),
    sprite({.bitmap = 2010, .position = {13, 13}, .texture_centre = {139, 140}, .texture_scale = {1.0f, 1.0f},
            .y = {.variable = PITCH, .scale = 1.88, .callback = pitch_clamp},
            .rotation = {.variable = BANK, .scale = -1.0},
            .image_flags = 0x4083, .failures = listed_failures}),
    sprite({.bitmap = 2020, .position = {13, 13}, .texture_centre = {139, 140}, .texture_scale = {1.0f, 1.0f},
            .y = {.scale = 1.0, .callback = pitch_clamp},
            .rotation = {.variable = BANK, .scale = -1.0},
            .image_flags = 0x4083, .failures = listed_failures}),
    slider({.bitmap = 2040, .position = {22, 135}, .y = {.variable = 0x264, .scale = -0.3}, .image_flags = 0x4003}),
    icon({.bitmap = 2030, .position = {25, 67}, .pictures = 1, .variable = 0x120, .callback = standby_flag,
          .image_flags = 0x4083}),
    static_image({.bitmap = 2050, .image_flags = 0x3}),
    needle({.bitmap = 2060, .centre = {260, 261}, .pivot = {38, 38}, .variable = 0x264, .image_flags = 0x83,
            .failures = listed_failures, .table = knob_table}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB0D}),
    click_area({.box = {222, 223, 38, 76}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000, .event = 0x1030F}),
    click_area({.box = {260, 223, 38, 76}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000, .event = 0x1030E}),
    end_region(),
    end_list(),
};

}  // namespace zephel::standby_attitude

GAUGEHDR zephel::standby_attitude_gauge =
    records::gauge_header("Standby_Attitude", 100, zephel::standby_attitude::elements.elements,
                          zephel::standby_attitude::mouse, nullptr);
