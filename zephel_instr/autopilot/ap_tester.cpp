// AP_Tester: read-only annunciator panel of the simulator's autopilot variables: one FS lamp
// per variable, lit while it is above 0, a LOC column and a Captured lamp whose flags nothing
// in the module sets (so they stay dark), and six read-outs of autopilot settings.
//
// Reads: FS lamps 87, 103, 114, 792, 106, 105, 112, 111, 113, 108, 119, 104, 110, 115, 819,
// 117, 123, 124; read-outs 107 heading, 109 altitude, 120 vertical speed, 116 airspeed, 118
// Mach, 125 engine rpm holds. Sends: nothing. Shares: nothing; module flags `loc_lamp_flags`
// and `altitude_captured_flag`. Failures: 20 stops drawing everything but the background.
// Sounds: none.
#include <algorithm>

#include "common/gauge_records.h"
#include "common/number_text.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::ap_tester {
using namespace records;

// The LOC column from its top row down, and the Captured lamp. Nothing sets them.
int loc_lamp_flags[19] = {};
int altitude_captured_flag = 0;

// Lit while the flag is set.
FLOAT64 lamp_of(int flag) { return flag != 0 ? 0.0 : -1.0; }

template <int& flag>
FLOAT64 GAUGE_API flag_lamp(ELEMENT_HEADER*) {
    return lamp_of(flag);
}

// A row of the LOC column, by its place in the flags.
template <int row>
FLOAT64 GAUGE_API loc_row_lamp(ELEMENT_HEADER*) {
    return lamp_of(loc_lamp_flags[row]);
}

FLOAT64 GAUGE_API token_lamp(ELEMENT_HEADER* element) {
    return reinterpret_cast<ELEMENT_ICON*>(element)->source_var.var_value > 0 ? 0.0 : -1.0;
}

// Right-aligned whole numbers in the window's six characters; beyond -99999 and 999999 the
// read-out stops at its ends rather than run past the window.
FLOAT64 GAUGE_API value_text(ELEMENT_HEADER* element) {
    auto* text = reinterpret_cast<ELEMENT_STRING*>(element);
    const FLOAT64 value = text->source_var[0].var_value;
    number_text::print_whole(text->string, text->char_count + 1, std::clamp(value, -99999.0, 999999.0), 6);
    return value;
}

FAILURE_RECORD hide_on_supply_loss[] = {{20, FAIL_ACTION_NO_DRAW, 0}, {}};

constexpr ELEMENT_ICON fs_lamp(SINT32 y, UINT32 token) {
    return icon({.bitmap = 7020, .position = {83, y}, .pictures = 1, .variable = token, .callback = token_lamp,
                 .image_flags = 0x7, .failures = hide_on_supply_loss});
}

template <PELEMENT_CALLBACK lit>
constexpr ELEMENT_ICON loc_lamp(PIXPOINT position) {
    return icon({.bitmap = 7010, .position = position, .pictures = 1, .callback = lit,
                 .image_flags = 0x7, .failures = hide_on_supply_loss});
}

constexpr ELEMENT_STRING value_row(SINT32 y, UINT32 token) {
    return string({.position = {34, y}, .box = {60, 13}, .characters = 6, .variable = token, .callback = value_text,
                   .text_colour = 0x23F905, .background_colour = 0x000000, .highlight_colour = 0x00FFFF,
                   .font = "Arial", .weight = 400, .charset = 1, .text_flags = 0x25, .image_flags = 0x7,
                   .failures = hide_on_supply_loss});
}

constinit Chain elements{ap_tester_gauge,
    static_image({.bitmap = 7000, .image_flags = 0x3}),
    loc_lamp<flag_lamp<altitude_captured_flag>>({256, 255}),
    // the read-outs, from the bottom row up
    value_row(519, 125),  // ENGINE_RPM_HOLD
    value_row(505, 118),  // AUTOPILOT_MACH_HOLD_VAR
    value_row(491, 116),  // AUTOPILOT_AIRSPEED_HOLD_VAR
    value_row(477, 120),  // AUTOPILOT_VERTICAL_HOLD_VAR
    value_row(463, 109),  // AUTOPILOT_ALTITUDE_LOCK_VAR
    value_row(449, 107),  // AUTOPILOT_HEADING_LOCK_DIR
    // the FS column, from the bottom row up
    fs_lamp(423, 124),  // AUTOPILOT_TAKEOFF_POWER_ACTIVE
    fs_lamp(409, 123),  // AUTOPILOT_AUTO_THROTTLE_ARM
    fs_lamp(381, 117),  // AUTOPILOT_MACH_HOLD
    fs_lamp(367, 819),  // AUTOPILOT_AIRSPEED_HOLD_CURRENT
    fs_lamp(353, 115),  // AUTOPILOT_AIRSPEED_HOLD
    fs_lamp(325, 110),  // AUTOPILOT_ATTITUDE_HOLD
    fs_lamp(311, 104),  // AUTOPILOT_WING_LEVELER
    fs_lamp(283, 119),  // AUTOPILOT_VERTICAL_HOLD
    fs_lamp(255, 108),  // AUTOPILOT_ALTITUDE_LOCK
    fs_lamp(227, 113),  // AUTOPILOT_BACKCOURSE_HOLD
    fs_lamp(213, 111),  // AUTOPILOT_GLIDESLOPE_HOLD
    fs_lamp(199, 112),  // AUTOPILOT_APROACH_HOLD
    fs_lamp(185, 105),  // AUTOPILOT_NAV1_LOCK
    fs_lamp(157, 106),  // AUTOPILOT_HEADING_LOCK
    fs_lamp(129, 792),  // FLIGHT_DIRECTOR_ACTIVE
    fs_lamp(115, 114),  // AUTOPILOT_YAW_DAMPER
    fs_lamp(101, 103),  // AUTOPILOT_ACTIVE
    fs_lamp(73, 87),    // AIRCRAFT_AUTOPILOT_AVAILABLE
    // the LOC column, from the bottom row up; the altitude row has two (Select above Current)
    loc_lamp<loc_row_lamp<18>>({54, 423}),
    loc_lamp<loc_row_lamp<17>>({54, 409}),
    loc_lamp<loc_row_lamp<16>>({54, 381}),
    loc_lamp<loc_row_lamp<15>>({54, 367}),
    loc_lamp<loc_row_lamp<14>>({54, 353}),
    loc_lamp<loc_row_lamp<13>>({54, 325}),
    loc_lamp<loc_row_lamp<12>>({54, 311}),
    loc_lamp<loc_row_lamp<11>>({54, 283}),
    loc_lamp<loc_row_lamp<10>>({54, 262}),
    loc_lamp<loc_row_lamp<9>>({54, 248}),
    loc_lamp<loc_row_lamp<8>>({54, 227}),
    loc_lamp<loc_row_lamp<7>>({54, 213}),
    loc_lamp<loc_row_lamp<6>>({54, 199}),
    loc_lamp<loc_row_lamp<5>>({54, 185}),
    loc_lamp<loc_row_lamp<4>>({54, 157}),
    loc_lamp<loc_row_lamp<3>>({54, 129}),
    loc_lamp<loc_row_lamp<2>>({54, 115}),
    loc_lamp<loc_row_lamp<1>>({54, 101}),
    loc_lamp<loc_row_lamp<0>>({54, 73}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "Autopilot annunciator"}),
    end_region(),
    end_list(),
};

}  // namespace zephel::ap_tester

GAUGEHDR zephel::ap_tester_gauge =
    records::gauge_header("AP_Tester", 100, zephel::ap_tester::elements.elements, zephel::ap_tester::mouse, nullptr);
