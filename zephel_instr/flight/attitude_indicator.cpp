// Attitude_Indicator: the main attitude sphere with flight-director bars, glideslope
// pointer and slip ball, and the knob that sets the aircraft symbol's height.
//
// Reads: 0x4E pitch (positive nose down), 0x50 bank (positive left wing down), 0x54 heading
// (sphere); 0x45 slip ball (ball); 0x264 attitude-bar adjustment (symbol, knob); 0x120 flag
// source (flag, unused by its callback); 0x114, 0x117 attitude and electrical failure states
// (flags); 0x318 director state, 0x319 pitch and 0x31A bank commands (bars); 0x350 NAV/GPS
// selection, 0x352 glideslope deviation, 0x354 glideslope valid, 0x11D NAV failure state,
// 0x2F3 supply voltage (glideslope pointer and flag).
// Sends: 0x1030E (left half of the knob, up arrow) and 0x1030F (right half, down arrow), the
// attitude-bar adjustment. Shares: reads nav1_state.power_on (glideslope pointer and flag).
// Failures: 8, 2 and 4 listed with no action on the sphere, bank pointer and knob; 21 and 14
// stop drawing the glideslope pointer. Sounds: none.
#include "common/conversions.h"
#include "common/gauge_records.h"
#include "zephel_instr/flight/attitude_parts.h"
#include "zephel_instr/frame/catalogue.h"
#include "zephel_instr/radios/radio_heads.h"

namespace zephel::attitude_indicator {
using namespace records;
using attitude_parts::pitch_clamp;

enum : UINT32 {
    PITCH = 0x4E,
    BANK = 0x50,
    ATTITUDE_FAILURE = 0x114,
    ELECTRICAL_FAILURE = 0x117,
    NAV_FAILURE = 0x11D,
    DIRECTOR_STATE = 0x318,
    DIRECTOR_PITCH = 0x319,
    DIRECTOR_BANK = 0x31A,
    NAV_GPS_SELECTION = 0x350,
    SUPPLY_VOLTS = 0x2F3,
};

// The sphere's heading band has heading 180 in its middle.
FLOAT64 GAUGE_API heading_offset(ELEMENT_HEADER* pelement) {
    return reinterpret_cast<ELEMENT_SPRITE*>(pelement)->source_var_x.var_value - 180;
}

// The director's error from `command` to `attitude`, limited so that the bar moves at most
// 30 pixels at the element's `scale` pixels per degree.
double director_error(double command, double attitude, double scale) {
    const double limit = 30.0 / scale, e = command - attitude;
    return e > limit ? limit : e < -limit ? -limit : e;
}

bool director_on() { return panel::read_var(DIRECTOR_STATE) > 0; }

// Nose-down commands move the bar down (+y), as the sphere moves.
FLOAT64 GAUGE_API pitch_bar(ELEMENT_HEADER* pelement) {
    auto* bar = reinterpret_cast<ELEMENT_SLIDER*>(pelement);
    const double pitch = panel::read_var(PITCH), command = panel::read_var(DIRECTOR_PITCH);
    if (!show_element(pelement, director_on())) return 0.0;
    return director_error(command, pitch, bar->scale_y);
}

// A command for more left bank moves the bar left: fly towards the bar.
FLOAT64 GAUGE_API bank_bar(ELEMENT_HEADER* pelement) {
    auto* bar = reinterpret_cast<ELEMENT_SLIDER*>(pelement);
    const double bank = panel::read_var(BANK), command = panel::read_var(DIRECTOR_BANK);
    if (!show_element(pelement, director_on())) return -0.0;
    return -director_error(command, bank, bar->scale_x);
}

// Shown only with the NAV1 head on and a valid glideslope; it moves with the deviation either way.
FLOAT64 GAUGE_API glideslope_pointer(ELEMENT_HEADER* pelement) {
    auto* pointer = reinterpret_cast<ELEMENT_SLIDER*>(pelement);
    show_element(pelement, nav1_state.power_on != 0 && pointer->source_var_x.var_value >= 0.5);
    return pointer->source_var_y.var_value;
}

// Shown while the NAV1 head is off, the supply has failed, the NAV receiver (followed, not the
// GPS) has failed or lacks volts, or the glideslope is not exactly valid.
FLOAT64 GAUGE_API glideslope_flag(ELEMENT_HEADER* pelement) {
    constexpr FLOAT64 SHOWN = 0.0, HIDDEN = -1.0;
    if (nav1_state.power_on == 0) return SHOWN;
    if (conv::to_int32(panel::read_var(ELECTRICAL_FAILURE)) != 0) return SHOWN;
    if (panel::read_var(NAV_GPS_SELECTION) == 0 &&
        (conv::to_int32(panel::read_var(NAV_FAILURE)) != 0 || panel::read_var(SUPPLY_VOLTS) < 20))
        return SHOWN;
    return reinterpret_cast<ELEMENT_ICON*>(pelement)->source_var.var_value == 1.0 ? HIDDEN : SHOWN;
}

// The ball runs in a curved tube: it rises with the square of its travel.
FLOAT64 GAUGE_API ball_curve(ELEMENT_HEADER* pelement) {
    const double v = reinterpret_cast<ELEMENT_SLIDER*>(pelement)->source_var_y.var_value;
    return v * v;
}

// Answers only to a failure state of exactly 1 (the standby flag takes any non-zero state).
FLOAT64 GAUGE_API attitude_flag(ELEMENT_HEADER*) {
    const bool failed = conv::to_int32(panel::read_var(ELECTRICAL_FAILURE)) == 1 ||
                        conv::to_int32(panel::read_var(ATTITUDE_FAILURE)) == 1;
    return failed ? 0.0 : -1.0;
}

FAILURE_RECORD listed_failures[] = {{8, FAIL_ACTION_NONE, 0}, {2, FAIL_ACTION_NONE, 0}, {4, FAIL_ACTION_NONE, 0}, {}};
FAILURE_RECORD glideslope_failures[] = {{21, FAIL_ACTION_NO_DRAW, 0}, {14, FAIL_ACTION_NO_DRAW, 0}, {}};

// The pointer sits at 180° + bank, at the bottom of the sphere for wings level.
NONLINEARITY bank_table[] = {
    {{153, 153}, -90, 0},
    {{133, 153}, 90, 0},
};

// The knob turns clockwise as the adjustment decreases, stopping at ±99.
NONLINEARITY knob_table[] = {
    {{15, 243}, 100, 0},
    {{15, 243}, 99, 0},
    {{61, 240}, 0, 0},
    {{64, 285}, -99, 0},
    {{64, 285}, -100, 0},
};

constinit Chain elements{attitude_indicator_gauge,
    static_image({.bitmap = 3070, .image_flags = 0x4003}),
    sprite({.bitmap = 3080, .position = {43, 51}, .texture_centre = {143, 153}, .texture_scale = {1.0f, 1.0f},
            .x = {.variable = 0x54, .scale = 1.5, .callback = heading_offset},
            .y = {.variable = PITCH, .scale = 3.0, .callback = pitch_clamp},
            .rotation = {.variable = BANK, .scale = -1.0},
            .image_flags = 0x4083, .failures = listed_failures}),
    needle({.bitmap = 3090, .centre = {143, 153}, .pivot = {0, 47}, .variable = BANK, .image_flags = 0x4083,
            .failures = listed_failures, .table = bank_table}),
    slider({.bitmap = 3190, .position = {31, 144}, .y = {.scale = 3.0, .callback = pitch_bar},
            .image_flags = 0x4083}),
    slider({.bitmap = 3180, .position = {134, 40}, .x = {.scale = 2.0, .callback = bank_bar},
            .image_flags = 0x4083}),
    slider({.bitmap = 3110, .position = {38, 36}, .y = {.variable = 0x264, .scale = -0.26}, .image_flags = 0x4003}),
    icon({.bitmap = 3100, .position = {77, 75}, .pictures = 1, .variable = 0x120, .callback = attitude_flag,
          .image_flags = 0x4083}),
    static_image({.bitmap = 3140, .position = {15, 15}, .image_flags = 0x3}),
    slider({.bitmap = 3170, .position = {20, 147}, .x = {.variable = 0x354, .scale = 1.0},
            .y = {.variable = 0x352, .scale = 45.0, .callback = glideslope_pointer},
            .image_flags = 0x4083, .failures = glideslope_failures}),
    icon({.bitmap = 3160, .position = {19, 128}, .pictures = 1, .variable = 0x354, .callback = glideslope_flag,
          .image_flags = 0x4083}),
    slider({.bitmap = 3130, .position = {139, 262}, .x = {.variable = 0x45, .scale = 0.203125},
            .y = {.variable = 0x45, .scale = -0.0001220703125, .callback = ball_curve}, .image_flags = 0x4083}),
    static_image({.bitmap = 3120, .image_flags = 0x3}),
    needle({.bitmap = 3150, .centre = {37, 272}, .pivot = {25, 25}, .variable = 0x264, .image_flags = 0x83,
            .failures = listed_failures, .table = knob_table}),
};

// The knob's left half raises the symbol, its right half lowers it; held, they repeat.
MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB0D}),
    click_area({.box = {12, 247, 25, 50}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000, .event = 0x1030E}),
    click_area({.box = {37, 247, 25, 50}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000, .event = 0x1030F}),
    end_region(),
    end_list(),
};

}  // namespace zephel::attitude_indicator

GAUGEHDR zephel::attitude_indicator_gauge =
    records::gauge_header("Attitude_Indicator", 100, zephel::attitude_indicator::elements.elements,
                          zephel::attitude_indicator::mouse, nullptr);
