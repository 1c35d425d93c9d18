// Homing_Indicator: a compass card turning with heading, the NAV1 and NAV2 bearing pointers,
// the heading index and its knob, the NAV1 and NAV2 flags and a four-drum distance window
// with its flag. The distance flag also keeps the simulator's distance source on NAV1.
//
// Reads: elements 0x54 heading (card), 0x174 distance (drums), 0x31 NAV1 and 0x3A NAV2
// signal strength (flags), 0x3B NAV2 and 0x226 NAV1 bearing, 0x357 heading index (index,
// knob); callbacks 0x54, 0x2E and 0x37 NAV1 and NAV2 flag words, 0x117 electrical failure,
// 0x2F3 supply, 0x11D navigation failure, 0x163 distance source, 0x350 NAV/GPS selection,
// 0x20 NAV1 distance; knob 0x357.
// Sends: 0x101FA heading index (whole degrees, 1…360 upwards, 359 downwards from 0); 0x100FB
// with 0 on every update while the distance source reads 2 (back to NAV1).
// Shares: reads power_on of nav1_state and nav2_state.
// Failures: 20 supply and 11 heading freeze the card and index; 20 freezes the pointers (14,
// 15 and 21 listed with no action); 21 avionics and 16 DME hide the drums (14 and 15 listed).
// Sounds: none.
#include "common/digit_drums.h"
#include "common/gauge_records.h"
#include "zephel_instr/flight/navigation_displays.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::homing_indicator {
using namespace records;
using namespace navigation;

enum : UINT32 {
    DISTANCE = 0x174,
    NAV1_SIGNAL = 0x31,
    NAV2_SIGNAL = 0x3A,
    NAV1_IS_DISTANCE_SOURCE = 0x100FB,
};

// Below this signal strength a receiver has no usable signal.
constexpr double LOWEST_SIGNAL = 256;

FLOAT64 GAUGE_API distance_drum(ELEMENT_HEADER* e) { return digits::rolling_drum(e, drum_source(e)); }

// Every update while the simulator measures from NAV2 sends it back to NAV1.
FLOAT64 GAUGE_API distance_flag(ELEMENT_HEADER*) {
    if (navigation_failed()) return 0;
    if (read_integer(DISTANCE_SOURCE) == 2) panel::trigger_key_event(NAV1_IS_DISTANCE_SOURCE, 0);
    return distance_flag_unless_gps();
}

// Shown without a usable signal or with the head off; with the GPS selected NAV1's is hidden.
FLOAT64 GAUGE_API nav1_flag(ELEMENT_HEADER* e) {
    if (navigation_failed()) return 0;
    if (read(GPS_SELECTED) != 0) return -1;
    return flag_shown(icon_source(e) < LOWEST_SIGNAL || !nav1_state.power_on);
}

// NAV2 ignores the GPS selection.
FLOAT64 GAUGE_API nav2_flag(ELEMENT_HEADER* e) {
    if (navigation_failed()) return 0;
    return flag_shown(icon_source(e) < LOWEST_SIGNAL || !nav2_state.power_on);
}

FLOAT64 GAUGE_API nav1_pointer(ELEMENT_HEADER* e) { return bearing_or_parked(nav1_state, NAV1_FLAGS, needle_source(e)); }
FLOAT64 GAUGE_API nav2_pointer(ELEMENT_HEADER* e) { return bearing_or_parked(nav2_state, NAV2_FLAGS, needle_source(e)); }

// One degree a click whichever button: upwards 359 → 360 → 1, downwards 0 → 359.
BOOL32 GAUGE_API heading_down(PIXPOINT*, UINT32) {
    const SINT32 n = whole_degrees(HEADING_INDEX);
    panel::trigger_key_event(SET_HEADING_INDEX, static_cast<UINT32>(n > 0 ? n - 1 : 359));
    return 0;
}
BOOL32 GAUGE_API heading_up(PIXPOINT*, UINT32) {
    const SINT32 n = whole_degrees(HEADING_INDEX);
    panel::trigger_key_event(SET_HEADING_INDEX, static_cast<UINT32>(n < 360 ? n + 1 : 1));
    return 0;
}

// The pointers and the index: one degree per degree, straight up at 0 and straight down at
// 180 about the card's centre.
NONLINEARITY bearing_table[] = {{{150, 50}, 0, 0}, {{150, 250}, 180, 0}};
// The knob turns once per 60° of heading index.
NONLINEARITY knob_table[] = {{{268, 257}, 0, 0}, {{268, 297}, 30, 0}};

constexpr PIXPOINT CARD_CENTRE{150, 150};

constinit Chain elements{homing_indicator_gauge,
    static_image({.bitmap = 2070, .image_flags = 0x3}),
    sprite({.bitmap = 2080, .position = {20, 20}, .texture_centre = CARD_CENTRE, .texture_scale = {1.0f, 1.0f},
            .rotation = {.variable = HEADING, .scale = 1.0}, .image_flags = 0x4083,
            .failures = frozen_with_heading}),
    drum({.bitmap = 2150, .position = {170, 92}, .variable = DISTANCE, .place = 0.1, .roll_window = 0.01,
          .range = {0, 1}, .callback = distance_drum, .image_flags = 0x4083, .failures = drum_failures}),
    drum({.bitmap = 2150, .position = {150, 92}, .variable = DISTANCE, .place = 1, .roll_window = 0.01,
          .range = {0, 10}, .callback = distance_drum, .image_flags = 0x4083, .failures = drum_failures}),
    drum({.bitmap = 2150, .position = {131, 92}, .variable = DISTANCE, .place = 10, .roll_window = 0.01,
          .range = {0, 100}, .callback = distance_drum, .image_flags = 0x4083, .failures = drum_failures}),
    drum({.bitmap = 2150, .position = {112, 92}, .variable = DISTANCE, .place = 100, .roll_window = 1,
          .range = {0, 1000}, .callback = distance_drum, .image_flags = 0x4083, .failures = drum_failures}),
    icon({.bitmap = 2140, .position = {111, 97}, .pictures = 1, .variable = NAV1_SIGNAL, .callback = distance_flag,
          .image_flags = 0x4003}),
    icon({.bitmap = 2130, .position = {186, 137}, .pictures = 1, .variable = NAV2_SIGNAL, .callback = nav2_flag,
          .image_flags = 0x4003}),
    icon({.bitmap = 2130, .position = {81, 137}, .pictures = 1, .variable = NAV1_SIGNAL, .callback = nav1_flag,
          .image_flags = 0x4003}),
    needle({.bitmap = 2120, .centre = CARD_CENTRE, .pivot = {105, 17}, .variable = NAV2_BEARING,
            .callback = nav2_pointer, .image_flags = 0x4083, .failures = nav2_pointer_failures, .table = bearing_table}),
    needle({.bitmap = 2110, .centre = CARD_CENTRE, .pivot = {105, 10}, .variable = NAV1_BEARING,
            .callback = nav1_pointer, .image_flags = 0x4083, .failures = nav1_pointer_failures, .table = bearing_table}),
    needle({.bitmap = 2100, .centre = CARD_CENTRE, .pivot = {0, 15}, .variable = HEADING_INDEX,
            .callback = heading_index, .image_flags = 0x4083, .failures = frozen_with_heading,
            .table = bearing_table}),
    static_image({.bitmap = 2160, .image_flags = 0x83}),
    needle({.bitmap = 2090, .centre = {268, 277}, .pivot = {23, 23}, .variable = HEADING_INDEX, .image_flags = 0x83,
            .table = knob_table, .special = 2}),
};

// The knob's left half lowers the index, its right half raises it.
MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB5B}),
    region({.box = {245, 254, 46, 46}, .help_id = 0xAB33}),
    click_area({.box = {0, 0, 23, 46}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = heading_down}),
    click_area({.box = {23, 0, 23, 46}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = heading_up}),
    end_region(),
    region({.box = {112, 92, 78, 19}, .help_id = 0xA704}),
    end_region(),
    end_region(),
    end_list(),
};

}  // namespace zephel::homing_indicator

GAUGEHDR zephel::homing_indicator_gauge =
    records::gauge_header("Homing_Indicator", 120, zephel::homing_indicator::elements.elements,
                          zephel::homing_indicator::mouse, nullptr);
