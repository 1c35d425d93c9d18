// Autopilot: the FD and AP push switches (Autopilot_Main_Switches) and the mode panel with the
// YD, HDG, NAV, APR, BC and ALT buttons (Autopilot). They keep no autopilot state: each lamp
// shows the simulator's token and each button sends the simulator's events. On top they make
// the autopilot fall back to its two basic hold modes whenever the master is on and none of
// HDG, NAV, APR, BC and ALT is engaged, and ALT captures the present altitude to the nearest
// 100 ft. No button acts while token 740 is not above 0.
//
// Reads: 740 (0x2E4) gating token (every button); lamps 103 (0x67) master, 792 (0x318) flight
// director, 114 (0x72) YD, 106 (0x6A) HDG, 105 (0x69) NAV, 112 (0x70) APR, 113 (0x71) BC,
// 108 (0x6C) ALT; the AP lamp's fallback reads 103, 106, 105, 112, 113, 108; ALT reads 74
// (0x4A) altitude. Sends: 0x1002C master toggle, 0x102F0 FD toggle, basic hold modes 0x1010C /
// 0x10114 (A on / off) and 0x10111 / 0x10119 (B on / off), YD 0x10215 / 0x10216, HDG 0x1010F /
// 0x10117, NAV 0x10113 / 0x1011B, APR 0x1010E / 0x10116, BC 0x10112 / 0x1011A, ALT 0x10237 /
// 0x10238, 0x1024C altitude reference (value: the altitude, signed). Shares: nothing.
// Failures: none. Sounds: WAVE 30, one clip per gauge, on every accepted press.
#include <cmath>

#include "common/conversions.h"
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"
#include "zephel_instr/sound/sound.h"

namespace zephel::autopilot_logic {

constexpr UINT32 GATE = 740, MASTER = 103, ALTITUDE = 74;
constexpr UINT32 BASIC_A_ON = 0x1010C, BASIC_A_OFF = 0x10114, BASIC_B_ON = 0x10111, BASIC_B_OFF = 0x10119;

// A mode button: the token that shows it engaged and its on and off events.
struct Mode {
    UINT32 token, on_event, off_event;
};
constexpr Mode YD{114, 0x10215, 0x10216};
constexpr Mode HDG{106, 0x1010F, 0x10117};
constexpr Mode NAV{105, 0x10113, 0x1011B};
constexpr Mode APR{112, 0x1010E, 0x10116};
constexpr Mode BC{113, 0x10112, 0x1011A};
constexpr Mode ALT{108, 0x10237, 0x10238};
constexpr UINT32 SET_ALTITUDE_REFERENCE = 0x1024C;

bool controls_live() { return panel::read_var(GATE) > 0; }

void basic_modes_off() {
    panel::trigger_key_event(BASIC_A_OFF, 0);
    panel::trigger_key_event(BASIC_B_OFF, 0);
}

// 1 while the master is on and none of HDG, NAV, APR, BC and ALT is engaged; YD takes no part.
SINT32 basic_modes_wanted() {
    if (!(panel::read_var(MASTER) > 0)) return 0;
    for (const Mode& mode : {HDG, NAV, APR, BC, ALT})
        if (panel::read_var(mode.token) != 0) return 0;
    return 1;
}

// A lamp: picture 0 for an engaged mode (1), none (-1) for a disengaged one (0).
FLOAT64 GAUGE_API token_lamp(ELEMENT_HEADER* element) {
    return reinterpret_cast<ELEMENT_ICON*>(element)->source_var.var_value - 1;
}

// The AP lamp, evaluated every refresh, also engages the basic modes while they are wanted;
// the simulator takes the repeated events as no change.
FLOAT64 GAUGE_API master_lamp(ELEMENT_HEADER* element) {
    if (basic_modes_wanted()) {
        panel::trigger_key_event(BASIC_A_ON, 0);
        panel::trigger_key_event(BASIC_B_ON, 0);
    }
    return token_lamp(element);
}

// The gauge callback of both gauges: their click sound lives from set-up to kill.
template <sound::GaugeSound& click_sound>
void GAUGE_API own_click_sound(GAUGEHDR* gauge, SINT32 service_id, PTRWORD extra_data) {
    sound::serve(click_sound, gauge, service_id, extra_data);
}

}  // namespace zephel::autopilot_logic

// ---- Autopilot_Main_Switches: the FD and AP push switches.

namespace zephel::autopilot_main_switches {
using namespace records;
using namespace autopilot_logic;

sound::GaugeSound click_sound{.wave_id = 30};

BOOL32 GAUGE_API flight_director_switch(PIXPOINT*, UINT32) {
    if (!controls_live()) return 0;
    panel::trigger_key_event(0x102F0, 0);
    sound::click(click_sound);
    return 0;
}

// Engaging the master also engages the basic modes; releasing it releases them first. The
// click sounds also when nothing was sent (token 103 below 0).
BOOL32 GAUGE_API master_switch(PIXPOINT*, UINT32) {
    if (!controls_live()) return 0;
    const FLOAT64 master = panel::read_var(MASTER);
    if (master == 0) {
        panel::trigger_key_event(0x1002C, 0);
        panel::trigger_key_event(BASIC_A_ON, 0);
        panel::trigger_key_event(BASIC_B_ON, 0);
    } else if (master > 0) {
        basic_modes_off();
        panel::trigger_key_event(0x1002C, 0);
    }
    sound::click(click_sound);
    return 0;
}

constinit Chain elements{autopilot_main_switches_gauge,
    static_image({.bitmap = 4000, .image_flags = 0x3}),
    icon({.bitmap = 4020, .position = {30, 0}, .pictures = 1, .variable = 103, .callback = master_lamp,
          .image_flags = 0x7}),
    icon({.bitmap = 4010, .position = {0, 0}, .pictures = 1, .variable = 792, .callback = token_lamp,
          .image_flags = 0x7}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "Autopilot main switches"}),
    click_area({.box = {0, 0, 30, 27}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                .handler = flight_director_switch}),
    click_area({.box = {30, 0, 30, 27}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                .handler = master_switch}),
    end_region(),
    end_list(),
};

}  // namespace zephel::autopilot_main_switches

GAUGEHDR zephel::autopilot_main_switches_gauge = records::gauge_header(
    "Autopilot_Main_Switches", 40, zephel::autopilot_main_switches::elements.elements,
    zephel::autopilot_main_switches::mouse,
    zephel::autopilot_logic::own_click_sound<zephel::autopilot_main_switches::click_sound>);

// ---- Autopilot: the mode panel, its lamps from ALT on the right to YD on the left.

namespace zephel::autopilot {
using namespace records;
using namespace autopilot_logic;

sound::GaugeSound click_sound{.wave_id = 30};

BOOL32 GAUGE_API yaw_damper_button(PIXPOINT*, UINT32) {
    if (!controls_live()) return 0;
    panel::trigger_key_event(panel::read_var(YD.token) == 0 ? YD.on_event : YD.off_event, 0);
    sound::click(click_sound);
    return 0;
}

// HDG, NAV, APR, BC: engaging one releases the basic modes first.
template <Mode mode>
BOOL32 GAUGE_API mode_button(PIXPOINT*, UINT32) {
    if (!controls_live()) return 0;
    if (panel::read_var(mode.token) == 0) {
        basic_modes_off();
        panel::trigger_key_event(mode.on_event, 0);
    } else {
        panel::trigger_key_event(mode.off_event, 0);
    }
    sound::click(click_sound);
    return 0;
}

// ALT also takes the present altitude, rounded to the nearest 100 ft, as the reference.
BOOL32 GAUGE_API altitude_button(PIXPOINT*, UINT32) {
    if (!controls_live()) return 0;
    const FLOAT64 engaged = panel::read_var(ALT.token);
    const FLOAT64 altitude = panel::read_var(ALTITUDE);
    if (engaged == 0) {
        basic_modes_off();
        panel::trigger_key_event(ALT.on_event, 0);
        const SINT32 reference = conv::to_int32(std::floor((altitude + 50) / 100) * 100);
        panel::trigger_key_event(SET_ALTITUDE_REFERENCE, static_cast<UINT32>(reference));
    } else {
        panel::trigger_key_event(ALT.off_event, 0);
    }
    sound::click(click_sound);
    return 0;
}

constinit Chain elements{autopilot_gauge,
    static_image({.bitmap = 4350, .image_flags = 0x3}),
    icon({.bitmap = 4410, .position = {169, 5}, .pictures = 1, .variable = 108, .callback = token_lamp,
          .image_flags = 0x7}),
    icon({.bitmap = 4400, .position = {140, 5}, .pictures = 1, .variable = 113, .callback = token_lamp,
          .image_flags = 0x7}),
    icon({.bitmap = 4390, .position = {111, 5}, .pictures = 1, .variable = 112, .callback = token_lamp,
          .image_flags = 0x7}),
    icon({.bitmap = 4380, .position = {82, 5}, .pictures = 1, .variable = 105, .callback = token_lamp,
          .image_flags = 0x7}),
    icon({.bitmap = 4370, .position = {53, 5}, .pictures = 1, .variable = 106, .callback = token_lamp,
          .image_flags = 0x7}),
    icon({.bitmap = 4360, .position = {24, 5}, .pictures = 1, .variable = 114, .callback = token_lamp,
          .image_flags = 0x7}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "Autopilot"}),
    click_area({.box = {24, 5, 29, 29}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                .handler = yaw_damper_button}),
    click_area({.box = {53, 5, 29, 29}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                .handler = mode_button<HDG>}),
    click_area({.box = {82, 5, 29, 29}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                .handler = mode_button<NAV>}),
    click_area({.box = {111, 5, 29, 29}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                .handler = mode_button<APR>}),
    click_area({.box = {140, 5, 29, 29}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                .handler = mode_button<BC>}),
    click_area({.box = {169, 5, 29, 29}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                .handler = altitude_button}),
    end_region(),
    end_list(),
};

}  // namespace zephel::autopilot

GAUGEHDR zephel::autopilot_gauge =
    records::gauge_header("Autopilot", 200, zephel::autopilot::elements.elements, zephel::autopilot::mouse,
                          zephel::autopilot_logic::own_click_sound<zephel::autopilot::click_sound>);
