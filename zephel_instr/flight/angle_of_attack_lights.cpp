// Angle_Of_Attack_Lights: three-lamp angle-of-attack indexer: fast (orange), on speed
// (green) and slow (red), with the angle in its tooltip.
//
// Reads: 0x315 angle of attack, radians (lamps); 0x3C, which darkens every lamp while it is
// not 0. Sends: nothing. Shares: g_aoa_degrees (module-wide, 0 at load), the angle the
// on-speed lamp computed last; the fast and slow lamps, drawn before it, and the tooltip use
// it, so they answer to the previous frame's angle. Failures: 18 freezes the lamps, 20
// darkens them. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel {
double g_aoa_degrees = 0;
}

namespace zephel::angle_of_attack_lights {
using namespace records;

constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

// Lit while its band holds and 0x3C reads exactly 0. The bands overlap, so two lamps may be lit.
FLOAT64 lamp(bool in_band) { return in_band && panel::read_var(0x3C) == 0 ? 0.0 : -1.0; }

FLOAT64 GAUGE_API fast_lamp(ELEMENT_HEADER*) { return lamp(g_aoa_degrees >= -0.5 && g_aoa_degrees <= 3.9); }
FLOAT64 GAUGE_API slow_lamp(ELEMENT_HEADER*) { return lamp(g_aoa_degrees >= 5.15); }
FLOAT64 GAUGE_API on_speed_lamp(ELEMENT_HEADER* pelement) {
    g_aoa_degrees = reinterpret_cast<ELEMENT_ICON*>(pelement)->source_var.var_value * DEGREES_PER_RADIAN;
    return lamp(g_aoa_degrees >= 2.95 && g_aoa_degrees <= 6.2);
}

FLOAT64 GAUGE_API angle_argument(const MOUSERECT*) { return g_aoa_degrees; }

FAILURE_RECORD lamp_failures[] = {{18, FAIL_ACTION_FREEZE, 0}, {20, FAIL_ACTION_NO_DRAW, 0}, {}};

constinit Chain elements{angle_of_attack_lights_gauge,
    static_image({.bitmap = 5120, .image_flags = 0x4003}),
    icon({.bitmap = 5150, .position = {87, 0}, .pictures = 1, .variable = 0x315, .callback = fast_lamp,
          .image_flags = 0x7, .failures = lamp_failures}),
    icon({.bitmap = 5140, .position = {0, 35}, .pictures = 1, .variable = 0x315, .callback = slow_lamp,
          .image_flags = 0x7, .failures = lamp_failures}),
    icon({.bitmap = 5130, .position = {44, 18}, .pictures = 1, .variable = 0x315, .callback = on_speed_lamp,
          .image_flags = 0x7, .failures = lamp_failures}),
};

const PTOOLTIP_ARGUMENT_CALLBACK tooltip_arguments[] = {angle_argument};

// The text is in the host's ANSI code page (0xB0 is the degree sign); the host prints the
// angle zero-padded to five characters with two decimals.
MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "Corlan and Vesse-Marot (CVM) angle of attack indicator (%1!05.2f!\xB0)",
             .arguments = tooltip_arguments}),
    end_region(),
    end_list(),
};

}  // namespace zephel::angle_of_attack_lights

GAUGEHDR zephel::angle_of_attack_lights_gauge =
    records::gauge_header("Angle_Of_Attack_Lights", 100, zephel::angle_of_attack_lights::elements.elements,
                          zephel::angle_of_attack_lights::mouse, nullptr);
