// Switches and lights: the aircraft's switches, levers and lamps, each a background, an icon
// that picks the picture and, for the switches, one click area that sends a key event with a
// click sound. A click never moves a picture itself: the simulator's variable does, on the
// next refresh (the bomb-bay, wing-folding and RMI switches keep a position of their own).
//
// Reads: icons 0x2E4 avionics, 0x170 beacon, 0xE landing, 0x26B navigation and 0xA panel
// lights, 0x143 parking brake, 0x387 radome, 0x326 bomb-bay doors, 0x14B gear, 0x362 wing
// folding, 0x146 speed brake; callbacks 0x326 (bomb-bay click), 0x362 (wing-folding lever),
// 0x25C (the bay lamp's blink), 0x3C (Shut_Down). Sends: 0x102F5 avionics, 0x102BF beacon,
// 0x100D7 landing, 0x1034B navigation and 0x100D6 panel lights, 0x100D8 parking brake,
// 0x103B2 radome, 0x1034F/0x10350 bomb-bay open/close, 0x10356 wing folding, 0x10035 speed
// brake; the host sends 0x10022 for the gear lever; Shut_Down sends 0x1012C, 0x10128, 0x10129.
// Shares: rmi_source_selector (read by the RMI); Shut_Down clears the radio heads' switches.
// Failures: 20 drives the speed-brake lamp to zero and stops drawing the armament lamps.
// Sounds: WAVE 30 avionics, 20 parking brake, 10 the other clicking switches.
#include <cmath>

#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"
#include "zephel_instr/radios/radio_heads.h"
#include "zephel_instr/sound/sound.h"
#include "zephel_instr/switches/switches.h"

int zephel::rmi_source_selector = 1;

namespace zephel::switches {

FLOAT64 icon_value(const ELEMENT_HEADER* element) {
    return reinterpret_cast<const ELEMENT_ICON*>(element)->source_var.var_value;
}

FLOAT64 GAUGE_API on_above_zero(ELEMENT_HEADER* element) { return icon_value(element) > 0 ? 1.0 : 0.0; }
FLOAT64 GAUGE_API on_unless_zero(ELEMENT_HEADER* element) { return icon_value(element) == 0 ? 0.0 : 1.0; }
FLOAT64 GAUGE_API picture_from_value(ELEMENT_HEADER* element) { return icon_value(element); }

// A sounding switch's click sound lives from its set-up to its kill.
template <sound::GaugeSound& click_sound>
void GAUGE_API own_click_sound(GAUGEHDR* gauge, SINT32 service_id, PTRWORD extra_data) {
    sound::serve(click_sound, gauge, service_id, extra_data);
}

// The common click: the switch's key event, then its sound (sent even when all sound is off).
template <UINT32 event_id, sound::GaugeSound& click_sound>
BOOL32 GAUGE_API send_event_and_click(PIXPOINT*, UINT32) {
    panel::trigger_key_event(event_id, 0);
    sound::click(click_sound);
    return 0;
}

// The lighting and avionics switches differ only in these.
struct LeverSwitchSettings {
    SINT32 background;
    UINT32 variable;  // on above zero
    UINT32 event_id;
    UINT32 help_id;
    UINT32 wave_id;
};

// Their records: the background, the shared lever pictures (4110 off, 4111 on) and one click
// area over the whole lever.
template <GAUGEHDR& gauge, LeverSwitchSettings settings>
struct LeverSwitch {
    static inline sound::GaugeSound click_sound{.wave_id = settings.wave_id};
    static inline constinit records::Chain elements{gauge,
        records::static_image({.bitmap = settings.background, .image_flags = 0x3}),
        records::icon({.bitmap = 4110, .pictures = 2, .variable = settings.variable, .callback = on_above_zero,
                       .image_flags = 0x3}),
    };
    static inline MOUSERECT mouse[] = {
        records::region({.box = records::WHOLE_GAUGE, .help_id = settings.help_id}),
        records::click_area({.box = {0, 0, 30, 62}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                             .handler = send_event_and_click<settings.event_id, click_sound>}),
        records::end_region(),
        records::end_list(),
    };
    static constexpr GAUGEHDR header(const char* name, UINT32 width_mm) {
        return records::gauge_header(name, width_mm, elements.elements, mouse, own_click_sound<click_sound>);
    }
};

}  // namespace zephel::switches

// ---- RMI_Switch: RMI source selector, NAV1 or NAV2.

namespace zephel::rmi_switch {
using namespace records;
using namespace switches;

sound::GaugeSound click_sound{.wave_id = 10};

// The picture is the inverse of the selector: picture 0 while the RMI follows NAV1.
FLOAT64 GAUGE_API selector_position(ELEMENT_HEADER*) { return rmi_source_selector ? 0.0 : 1.0; }

BOOL32 GAUGE_API flip_selector(PIXPOINT*, UINT32) {
    rmi_source_selector = 1 - rmi_source_selector;
    sound::click(click_sound);
    return 0;
}

constinit Chain elements{rmi_switch_gauge,
    static_image({.bitmap = 1480, .image_flags = 0x3}),
    icon({.bitmap = 1490, .pictures = 2, .callback = selector_position, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "RMI switch"}),
    click_area({.box = {0, 11, 30, 60}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000, .handler = flip_selector}),
    end_region(),
    end_list(),
};

}  // namespace zephel::rmi_switch

GAUGEHDR zephel::rmi_switch_gauge =
    records::gauge_header("RMI_Switch", 30, zephel::rmi_switch::elements.elements, zephel::rmi_switch::mouse,
                          zephel::switches::own_click_sound<zephel::rmi_switch::click_sound>);

// ---- Gear_Lever: landing-gear lever; the host sends the gear event itself.

namespace zephel::gear_lever {
using namespace records;
using namespace switches;

FLOAT64 GAUGE_API lever_position(ELEMENT_HEADER* element) { return icon_value(element) < 8000 ? 0.0 : 1.0; }

constinit Chain elements{gear_lever_gauge,
    static_image({.bitmap = 3050, .image_flags = 0x3}),
    icon({.bitmap = 3060, .position = {7, 22}, .pictures = 2, .variable = 0x14B, .callback = lever_position,
          .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB30}),
    click_area({.box = {7, 22, 65, 83}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000, .event = 0x10022}),
    end_region(),
    end_list(),
};

}  // namespace zephel::gear_lever

GAUGEHDR zephel::gear_lever_gauge =
    records::gauge_header("Gear_Lever", 40, zephel::gear_lever::elements.elements, zephel::gear_lever::mouse, nullptr);

// ---- Radome_Switch: radome switch.

namespace zephel::radome_switch {
using namespace records;
using namespace switches;

sound::GaugeSound click_sound{.wave_id = 10};

constinit Chain elements{radome_switch_gauge,
    static_image({.bitmap = 5000, .image_flags = 0x3}),
    icon({.bitmap = 5010, .pictures = 2, .variable = 0x387, .callback = picture_from_value, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "Radome switch"}),
    click_area({.box = {4, 9, 35, 57}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                .handler = send_event_and_click<0x103B2, click_sound>}),
    end_region(),
    end_list(),
};

}  // namespace zephel::radome_switch

GAUGEHDR zephel::radome_switch_gauge =
    records::gauge_header("Radome_Switch", 30, zephel::radome_switch::elements.elements, zephel::radome_switch::mouse,
                          zephel::switches::own_click_sound<zephel::radome_switch::click_sound>);

// ---- Bomb_Bay_Switch: bomb-bay doors switch. Its picture is its own position, which starts
// closed whatever the doors are doing; its tooltip is the radome switch's.

namespace zephel::bomb_bay_switch {
using namespace records;
using namespace switches;

sound::GaugeSound click_sound{.wave_id = 10};
int switch_position = 0;

FLOAT64 GAUGE_API position_picture(ELEMENT_HEADER*) { return switch_position != 0 ? 1.0 : 0.0; }

// Opens the doors while the simulator has them shut, else closes them.
BOOL32 GAUGE_API work_doors(PIXPOINT*, UINT32) {
    if (panel::read_var(0x326) == 0) {
        panel::trigger_key_event(0x1034F, 0);
        switch_position = 1;
    } else {
        panel::trigger_key_event(0x10350, 0);
        switch_position = 0;
    }
    sound::click(click_sound);
    return 0;
}

// The icon names the doors' variable without using it.
constinit Chain elements{bomb_bay_switch_gauge,
    static_image({.bitmap = 5020, .image_flags = 0x3}),
    icon({.bitmap = 5010, .pictures = 2, .variable = 0x326, .callback = position_picture, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "Radome switch"}),
    click_area({.box = {4, 9, 35, 57}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000, .handler = work_doors}),
    end_region(),
    end_list(),
};

}  // namespace zephel::bomb_bay_switch

GAUGEHDR zephel::bomb_bay_switch_gauge =
    records::gauge_header("Bomb_Bay_Switch", 30, zephel::bomb_bay_switch::elements.elements,
                          zephel::bomb_bay_switch::mouse,
                          zephel::switches::own_click_sound<zephel::bomb_bay_switch::click_sound>);

// ---- Parking_Brake: parking brake handle.

namespace zephel::parking_brake {
using namespace records;
using namespace switches;

sound::GaugeSound click_sound{.wave_id = 20};

constinit Chain elements{parking_brake_gauge,
    static_image({.bitmap = 5080, .image_flags = 0x3}),
    icon({.bitmap = 5090, .pictures = 2, .variable = 0x143, .callback = on_unless_zero, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB51}),
    click_area({.box = {0, 55, 64, 125}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                .handler = send_event_and_click<0x100D8, click_sound>}),
    end_region(),
    end_list(),
};

}  // namespace zephel::parking_brake

GAUGEHDR zephel::parking_brake_gauge =
    records::gauge_header("Parking_Brake", 50, zephel::parking_brake::elements.elements, zephel::parking_brake::mouse,
                          zephel::switches::own_click_sound<zephel::parking_brake::click_sound>);

// ---- Wing_Folding: wing-folding lever. It jumps to the other position on a click, before
// the wings follow; once they are (nearly) at either end the lever shows where they are.

namespace zephel::wing_folding {
using namespace records;
using namespace switches;

int lever_position = 0;

FLOAT64 GAUGE_API follow_wings(ELEMENT_HEADER*) {
    const FLOAT64 folded = panel::read_var(0x362);
    if (folded <= 0.02) lever_position = 0;
    else if (folded >= 0.98) lever_position = 1;
    return lever_position;
}

BOOL32 GAUGE_API move_lever(PIXPOINT*, UINT32) {
    panel::trigger_key_event(0x10356, 0);
    lever_position = 1 - lever_position;
    return 0;
}

constinit Chain elements{wing_folding_gauge,
    static_image({.bitmap = 5100, .image_flags = 0x3}),
    icon({.bitmap = 5110, .pictures = 2, .variable = 0x362, .callback = follow_wings, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "Wing folding lever"}),
    click_area({.box = {0, 28, 27, 90}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000, .handler = move_lever}),
    end_region(),
    end_list(),
};

}  // namespace zephel::wing_folding

GAUGEHDR zephel::wing_folding_gauge =
    records::gauge_header("Wing_Folding", 40, zephel::wing_folding::elements.elements, zephel::wing_folding::mouse,
                          nullptr);

// ---- The lever switches: Avionics_Switch (avionics master) and the panel, landing,
// navigation and beacon lights switches.

namespace zephel::switches {
using AvionicsSwitch = LeverSwitch<avionics_switch_gauge,
    LeverSwitchSettings{.background = 4160, .variable = 0x2E4, .event_id = 0x102F5, .help_id = 0xAB0F, .wave_id = 30}>;
using PanelLightsSwitch = LeverSwitch<panel_lights_switch_gauge,
    LeverSwitchSettings{.background = 4120, .variable = 0xA, .event_id = 0x100D6, .help_id = 0xAB40, .wave_id = 10}>;
using LandingLightsSwitch = LeverSwitch<landing_lights_switch_gauge,
    LeverSwitchSettings{.background = 4130, .variable = 0xE, .event_id = 0x100D7, .help_id = 0xAB3E, .wave_id = 10}>;
using NavigationLightsSwitch = LeverSwitch<navigation_lights_switch_gauge,
    LeverSwitchSettings{.background = 4140, .variable = 0x26B, .event_id = 0x1034B, .help_id = 0xAB3F, .wave_id = 10}>;
using BeaconLightsSwitch = LeverSwitch<beacon_lights_switch_gauge,
    LeverSwitchSettings{.background = 4150, .variable = 0x170, .event_id = 0x102BF, .help_id = 0xAB3D, .wave_id = 10}>;
}  // namespace zephel::switches

GAUGEHDR zephel::avionics_switch_gauge = zephel::switches::AvionicsSwitch::header("Avionics_Switch", 40);
GAUGEHDR zephel::panel_lights_switch_gauge = zephel::switches::PanelLightsSwitch::header("Panel_Lights_Switch", 20);
GAUGEHDR zephel::landing_lights_switch_gauge =
    zephel::switches::LandingLightsSwitch::header("Landing_Lights_Switch", 20);
GAUGEHDR zephel::navigation_lights_switch_gauge =
    zephel::switches::NavigationLightsSwitch::header("Navigation_Lights_Switch", 20);
GAUGEHDR zephel::beacon_lights_switch_gauge = zephel::switches::BeaconLightsSwitch::header("Beacon_Lights_Switch", 40);

// ---- Speed_Brake_Light: speed-brake lamp; a click works the speed brake.

namespace zephel::speed_brake_light {
using namespace records;
using namespace switches;

sound::GaugeSound click_sound{.wave_id = 10};

// Lit from 500 on (the brake's deployed reading), dark below.
FLOAT64 GAUGE_API deployed(ELEMENT_HEADER* element) { return icon_value(element) >= 500 ? 0.0 : -1.0; }

FAILURE_RECORD electrical_supply_zero[] = {{20, FAIL_ACTION_ZERO, 0}, {}};

constinit Chain elements{speed_brake_light_gauge,
    static_image({.bitmap = 4420, .image_flags = 0x3}),
    icon({.bitmap = 4430, .position = {0, 0}, .pictures = 1, .variable = 0x146, .callback = deployed,
          .image_flags = 0x7, .failures = electrical_supply_zero}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "Speed brake deployed light"}),
    click_area({.box = {0, 0, 29, 29}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                .handler = send_event_and_click<0x10035, click_sound>}),
    end_region(),
    end_list(),
};

}  // namespace zephel::speed_brake_light

GAUGEHDR zephel::speed_brake_light_gauge =
    records::gauge_header("Speed_Brake_Light", 20, zephel::speed_brake_light::elements.elements,
                          zephel::speed_brake_light::mouse,
                          zephel::switches::own_click_sound<zephel::speed_brake_light::click_sound>);

// ---- Armament_Lights: radome and bomb-bay lamps.

namespace zephel::armament_lights {
using namespace records;
using namespace switches;

FLOAT64 GAUGE_API radome_out(ELEMENT_HEADER* element) { return icon_value(element) == 1.0 ? 0.0 : -1.0; }

// Dark while the bay is shut, steady while it is open, blinking (half a second, half on)
// while the doors move.
FLOAT64 GAUGE_API bay_open(ELEMENT_HEADER* element) {
    const FLOAT64 doors = icon_value(element);
    FLOAT64 shown = std::fmod(panel::read_var(0x25C), 0.5) > 0.25 ? 0.0 : -1.0;
    if (doors >= 0.95) shown = 0.0;
    if (doors < 0.01) shown = -1.0;
    return shown;
}

FAILURE_RECORD electrical_supply_off[] = {{20, FAIL_ACTION_NO_DRAW, 0}, {}};

constinit Chain elements{armament_lights_gauge,
    static_image({.bitmap = 5030, .image_flags = 0x3}),
    icon({.bitmap = 5050, .position = {26, 43}, .pictures = 1, .variable = 0x387, .callback = radome_out,
          .image_flags = 0x7, .failures = electrical_supply_off}),
    icon({.bitmap = 5040, .position = {28, 14}, .pictures = 1, .variable = 0x326, .callback = bay_open,
          .image_flags = 0x7, .failures = electrical_supply_off}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "Radome and bay lights"}),
    end_region(),
    end_list(),
};

}  // namespace zephel::armament_lights

GAUGEHDR zephel::armament_lights_gauge =
    records::gauge_header("Armament_Lights", 30, zephel::armament_lights::elements.elements,
                          zephel::armament_lights::mouse, nullptr);

// ---- Shut_Down: invisible gauge that switches the radios off at a flight reset while
// variable 0x3C reads above zero.

namespace zephel::shut_down {
using namespace records;

// Each head's switches are cleared before the station audio it drives is silenced.
void GAUGE_API gauge_callback(GAUGEHDR*, SINT32 service_id, PTRWORD) {
    if (service_id != PANEL_SERVICE_FLIGHT_RESET || !(panel::read_var(0x3C) > 0)) return;
    adf_state.power_on = adf_state.audio_on = 0;
    panel::trigger_key_event(0x1012C, 0);
    com1_state.power_on = com1_state.audio_on = 0;
    nav1_state.power_on = nav1_state.audio_on = 0;
    panel::trigger_key_event(0x10128, 0);
    nav2_state.power_on = nav2_state.audio_on = 0;
    panel::trigger_key_event(0x10129, 0);
    xpdr_state.power_on = 0;
}

constinit Chain elements{shut_down_gauge,
    static_image({.bitmap = 3000, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    end_region(),
    end_list(),
};

}  // namespace zephel::shut_down

GAUGEHDR zephel::shut_down_gauge =
    records::gauge_header("Shut_Down", 30, zephel::shut_down::elements.elements, zephel::shut_down::mouse,
                          zephel::shut_down::gauge_callback);
