// RMI: radio magnetic indicator: a card that stands still (turned one degree clockwise), an
// ADF pointer, and a NAV pointer that follows NAV1 or NAV2 as the RMI source switch selects.
// It has no mouse areas.
//
// Reads: elements 0x54 heading (the card's variable, not used), 0x27 ADF bearing; callbacks
// 0x226 NAV1 and 0x3B NAV2 bearing, 0x2E and 0x37 their flag words.
// Sends: nothing.
// Shares: reads rmi_source_selector (RMI_Switch: 1 NAV1, 0 NAV2) and power_on of adf_state,
// nav1_state and nav2_state.
// Failures: 20 supply freezes the card and pointers; 11, 5, 14 and 21 listed with no action.
// Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/flight/navigation_displays.h"
#include "zephel_instr/frame/catalogue.h"
#include "zephel_instr/switches/switches.h"

namespace zephel::rmi {
using namespace records;
using namespace navigation;

// The card does not turn with heading: it rests one degree clockwise of north.
FLOAT64 GAUGE_API card_rotation(ELEMENT_HEADER*) { return -1; }

FLOAT64 GAUGE_API adf_pointer(ELEMENT_HEADER* e) { return adf_state.power_on ? needle_source(e) : PARKED; }

FLOAT64 GAUGE_API nav_pointer(ELEMENT_HEADER*) {
    if (rmi_source_selector != 0) return bearing_or_parked(nav1_state, NAV1_FLAGS, read(NAV1_BEARING));
    return bearing_or_parked(nav2_state, NAV2_FLAGS, read(NAV2_BEARING));
}

FAILURE_RECORD card_failures[] = {{20, FAIL_ACTION_FREEZE, 0}, {11, FAIL_ACTION_NONE, 0}, {}};
FAILURE_RECORD adf_failures[] = {{20, FAIL_ACTION_FREEZE, 0}, {5, FAIL_ACTION_NONE, 0}, {21, FAIL_ACTION_NONE, 0}, {}};

// One degree per degree, straight up at 0 and straight down at 180.
NONLINEARITY bearing_table[] = {{{169, 70}, 0, 0}, {{169, 270}, 180, 0}};

constexpr PIXPOINT CARD_CENTRE{169, 170};

constinit Chain elements{rmi_gauge,
    static_image({.bitmap = 2380, .image_flags = 0x4003}),
    sprite({.bitmap = 2390, .position = {0, 0}, .texture_centre = CARD_CENTRE, .texture_scale = {1.0f, 1.0f},
            .rotation = {.variable = HEADING, .scale = 1.0, .callback = card_rotation}, .image_flags = 0x4083,
            .failures = card_failures}),
    needle({.bitmap = 2410, .centre = CARD_CENTRE, .pivot = {114, 19}, .variable = ADF_BEARING,
            .callback = adf_pointer, .image_flags = 0x4083, .failures = adf_failures, .table = bearing_table}),
    needle({.bitmap = 2400, .centre = CARD_CENTRE, .pivot = {119, 12}, .callback = nav_pointer,
            .image_flags = 0x4083, .failures = nav1_pointer_failures, .table = bearing_table}),
    static_image({.bitmap = 2420, .image_flags = 0x3}),
};

}  // namespace zephel::rmi

GAUGEHDR zephel::rmi_gauge =
    records::gauge_header("RMI", 100, zephel::rmi::elements.elements, nullptr, nullptr);
