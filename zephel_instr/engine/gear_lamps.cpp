// Gear_Lamps: three green down-and-locked lamps and three red in-transit lamps that blink, each
// at its own rate, while their leg travels.
//
// Reads: 0x14C middle, 0x14D left and 0x14E right gear leg, 0 (up) … 16383 (down) (lamps);
// 0x25C simulation time, s (the blink). Sends: nothing. Shares: nothing.
// Failures: 20 stops drawing every lamp. Sounds: none.
#include <cmath>

#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::gear_lamps {
using namespace records;

// Above this a leg is down and locked; below MOVING_FROM it is up.
constexpr FLOAT64 DOWN_ABOVE = 16300, MOVING_FROM = 50;

FLOAT64 leg_position(ELEMENT_HEADER* element) {
    auto* icon = reinterpret_cast<ELEMENT_ICON*>(element);
    panel::lookup_var(&icon->source_var);
    return icon->source_var.var_value;
}

FLOAT64 GAUGE_API leg_down(ELEMENT_HEADER* element) { return leg_position(element) > DOWN_ABOVE ? 0.0 : -1.0; }

// Lit in the second half of each period while the leg is between up and down. The three
// periods differ slightly, so the lamps drift in and out of step.
template <int period_ms>
FLOAT64 GAUGE_API leg_moving(ELEMENT_HEADER* element) {
    constexpr double period = period_ms / 1000.0;
    const bool blink_on = std::fmod(panel::read_var(0x25C), period) > period / 2;
    const FLOAT64 leg = reinterpret_cast<ELEMENT_ICON*>(element)->source_var.var_value;
    return blink_on && leg <= DOWN_ABOVE && leg >= MOVING_FROM ? 0.0 : -1.0;
}

FAILURE_RECORD hide_on_supply_loss[] = {{20, FAIL_ACTION_NO_DRAW, 0}, {}};

constinit Chain elements{gear_lamps_gauge,
    static_image({.bitmap = 4060, .image_flags = 0x3}),
    icon({.bitmap = 4090, .position = {114, 60}, .pictures = 1, .variable = 0x14E, .callback = leg_down,
          .image_flags = 0x7, .failures = hide_on_supply_loss}),
    icon({.bitmap = 4080, .position = {49, 118}, .pictures = 1, .variable = 0x14C, .callback = leg_down,
          .image_flags = 0x7, .failures = hide_on_supply_loss}),
    icon({.bitmap = 4070, .position = {20, 58}, .pictures = 1, .variable = 0x14D, .callback = leg_down,
          .image_flags = 0x7, .failures = hide_on_supply_loss}),
    icon({.bitmap = 4100, .position = {104, 28}, .pictures = 1, .variable = 0x14E, .callback = leg_moving<520>,
          .image_flags = 0x7, .failures = hide_on_supply_loss}),
    icon({.bitmap = 4100, .position = {71, 15}, .pictures = 1, .variable = 0x14C, .callback = leg_moving<530>,
          .image_flags = 0x7, .failures = hide_on_supply_loss}),
    icon({.bitmap = 4100, .position = {37, 27}, .pictures = 1, .variable = 0x14D, .callback = leg_moving<510>,
          .image_flags = 0x7, .failures = hide_on_supply_loss}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB31}),
    end_region(),
    end_list(),
};

}  // namespace zephel::gear_lamps

GAUGEHDR zephel::gear_lamps_gauge =
    records::gauge_header("Gear_Lamps", 40, zephel::gear_lamps::elements.elements, zephel::gear_lamps::mouse, nullptr);
