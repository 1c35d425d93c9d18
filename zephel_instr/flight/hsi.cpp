// HSI: horizontal situation indicator: a compass card turning with heading, the heading index,
// the NAV1 course pointer with its deviation bar and TO/FROM arrow, the NAV2 and ADF bearing
// pointers, the glideslope pointer, the course and distance windows, four warning flags and
// the heading and course knobs (left click one degree, right click ten).
//
// Reads: elements 0x54 heading (card), 0x357 heading index, 0x3B NAV2 bearing, 0x27 ADF
// bearing, 0x356 course shown, 0x355 TO/FROM, 0x351 course deviation, 0x2D NAV1 course
// (course drums, course knob), 0x174 distance, 0x353 course signal valid, 0x354 glideslope
// valid, 0x352 glideslope deviation, 0x11A heading failure; callbacks 0x54, 0x2F3 supply,
// 0x37 NAV2 flag word, 0x111 ADF failure, 0x117 electrical failure, 0x11D navigation failure,
// 0x350 NAV/GPS selection, 0x20 NAV1 distance; knobs 0x357, 0x2D.
// Sends: 0x101FA heading index, 0x100B4 course, whole degrees 0…359.
// Shares: reads power_on of nav1_state, nav2_state and adf_state.
// Failures: 20 supply and 11 heading freeze the card, index and NAV1 displays; 21 avionics
// and 14 NAV1 drive the NAV1 displays to zero and hide the glideslope pointer; 21 and 16 DME
// hide the drums (14 and 15 listed with no action); 15 and 21 listed on the NAV2 pointer.
// Sounds: none.
#include <cmath>

#include "common/digit_drums.h"
#include "common/gauge_records.h"
#include "zephel_instr/flight/navigation_displays.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::hsi {
using namespace records;
using namespace navigation;

enum : UINT32 {
    NAV1_COURSE = 0x2D,
    COURSE_SHOWN = 0x356,
    GLIDESLOPE_VALID = 0x354,
    SET_COURSE = 0x100B4,
};

const ELEMENT_SPRITE* as_sprite(const ELEMENT_HEADER* e) { return reinterpret_cast<const ELEMENT_SPRITE*>(e); }
const ELEMENT_SLIDER* as_slider(const ELEMENT_HEADER* e) { return reinterpret_cast<const ELEMENT_SLIDER*>(e); }

// ---- pointers and bar ----

FLOAT64 GAUGE_API nav2_pointer(ELEMENT_HEADER* e) {
    if (read(SUPPLY_VOLTS) < LOWEST_SUPPLY) return PARKED;
    return bearing_or_parked(nav2_state, NAV2_FLAGS, needle_source(e));
}

FLOAT64 GAUGE_API adf_pointer(ELEMENT_HEADER* e) {
    if (unpowered(adf_state.power_on)) return PARKED;
    if (read_integer(ADF_FAILURE) != 0) return PARKED;
    return needle_source(e);
}

FLOAT64 GAUGE_API course_pointer(ELEMENT_HEADER* e) {
    return unpowered(nav1_state.power_on) ? PARKED : needle_source(e) - heading();
}

// Shown while NAV1 is on and the receiver says TO or FROM; turned half round for FROM.
FLOAT64 GAUGE_API to_from_arrow(ELEMENT_HEADER* e) {
    const double to_from = needle_source(e);
    show_element(e, nav1_state.power_on && to_from != 0);
    const double course = read(COURSE_SHOWN) - heading();
    return to_from == -1 ? course + 180 : course;
}

// The bar moves −45 px per unit of deviation; centred without supply.
FLOAT64 GAUGE_API deviation(ELEMENT_HEADER* e) {
    return unpowered(nav1_state.power_on) ? 0.0 : as_sprite(e)->source_var_x.var_value;
}

// Turned with the course pointer (the sprite's scale is −1: anticlockwise is positive).
FLOAT64 GAUGE_API deviation_rotation(ELEMENT_HEADER* e) {
    return unpowered(nav1_state.power_on) ? PARKED : as_sprite(e)->source_var_0.var_value - heading();
}

// ---- windows ----

FLOAT64 GAUGE_API course_drum(ELEMENT_HEADER* e) { return digits::rolling_drum(e, std::fmod(drum_source(e), 360.0)); }

// Tenths of a mile up to 100.0 NM; above it the window reads whole miles.
constexpr double WHOLE_MILES_ABOVE = 100;

FLOAT64 GAUGE_API distance_drum(ELEMENT_HEADER* e) {
    const double miles = drum_source(e);
    return digits::rolling_drum(e, miles > WHOLE_MILES_ABOVE ? 0.1 * miles : miles);
}

FLOAT64 GAUGE_API decimal_point(ELEMENT_HEADER* e) { return flag_shown(!(icon_source(e) > WHOLE_MILES_ABOVE)); }

// ---- flags ----

FLOAT64 GAUGE_API distance_flag(ELEMENT_HEADER*) { return navigation_failed() ? 0.0 : distance_flag_unless_gps(); }

// The course signal itself, unless a failure or a supply below 10 V takes it away. The
// receiver's own supply threshold; the NAV1 head's switch is not consulted.
constexpr double NAV_FLAG_LOWEST_SUPPLY = 10;

FLOAT64 GAUGE_API nav_flag(ELEMENT_HEADER* e) {
    double valid = icon_source(e);
    if (read_integer(ELECTRICAL_FAILURE) != 0) valid = 0;
    if (read(GPS_SELECTED) == 0) {
        if (read_integer(NAV_FAILURE) != 0) valid = 0;
        if (read(SUPPLY_VOLTS) < NAV_FLAG_LOWEST_SUPPLY) valid = 0;
    }
    return valid;
}

// Shown with NAV1 on from half the glideslope's validity up; the slider moves 38 px per unit.
FLOAT64 GAUGE_API glideslope_pointer(ELEMENT_HEADER* e) {
    show_element(e, nav1_state.power_on && !(read(GLIDESLOPE_VALID) < 0.5));
    return as_slider(e)->source_var_y.var_value;
}

FLOAT64 GAUGE_API glideslope_flag(ELEMENT_HEADER* e) {
    if (!nav1_state.power_on) return 0;
    if (read_integer(ELECTRICAL_FAILURE) != 0) return 0;
    if (read(GPS_SELECTED) == 0 && (read_integer(NAV_FAILURE) != 0 || read(SUPPLY_VOLTS) < LOWEST_SUPPLY)) return 0;
    return icon_source(e) == 1.0 ? -1.0 : 0.0;
}

FLOAT64 GAUGE_API heading_flag(ELEMENT_HEADER* e) {
    return flag_shown(read_integer(ELECTRICAL_FAILURE) != 0 || conv::to_int32(icon_source(e)) != 0);
}

// ---- knobs: a left click steps one degree, a right click ten, within 0…359 ----

int step_down(int n, UINT32 mouse_flags) {
    if (mouse_flags & MOUSE_LEFTSINGLE) return n > 0 ? n - 1 : 359;
    return n >= 10 ? n - 10 : n + 350;
}
int step_up(int n, UINT32 mouse_flags) {
    if (mouse_flags & MOUSE_LEFTSINGLE) return n < 359 ? n + 1 : 0;
    return n <= 349 ? n + 10 : n - 350;
}

template <UINT32 variable, UINT32 event, int (*step)(int, UINT32)>
BOOL32 GAUGE_API knob(PIXPOINT*, UINT32 mouse_flags) {
    if (!(mouse_flags & (MOUSE_LEFTSINGLE | MOUSE_RIGHTSINGLE))) return 0;
    panel::trigger_key_event(event, static_cast<UINT32>(step(whole_degrees(variable), mouse_flags)));
    return 0;
}

constexpr PMOUSE_CALLBACK heading_down = knob<HEADING_INDEX, SET_HEADING_INDEX, step_down>;
constexpr PMOUSE_CALLBACK heading_up = knob<HEADING_INDEX, SET_HEADING_INDEX, step_up>;
constexpr PMOUSE_CALLBACK course_down = knob<NAV1_COURSE, SET_COURSE, step_down>;
constexpr PMOUSE_CALLBACK course_up = knob<NAV1_COURSE, SET_COURSE, step_up>;

// ---- records ----

// The course pointer, arrow and bar: frozen with the heading, centred without NAV1.
FAILURE_RECORD course_failures[] = {
    {20, FAIL_ACTION_FREEZE, 0}, {11, FAIL_ACTION_FREEZE, 0}, {21, FAIL_ACTION_ZERO, 0}, {14, FAIL_ACTION_ZERO, 0}, {}};
FAILURE_RECORD glideslope_failures[] = {{21, FAIL_ACTION_NO_DRAW, 0}, {14, FAIL_ACTION_NO_DRAW, 0}, {}};

// One degree per degree, straight up at 0 and straight down at 180.
NONLINEARITY bearing_table[] = {{{168, 85}, 0, 0}, {{168, 285}, 180, 0}};
// The knobs turn once per 100°.
NONLINEARITY course_knob_table[] = {{{265, 274}, 0, 0}, {{265, 314}, 50, 0}};
NONLINEARITY heading_knob_table[] = {{{66, 274}, 0, 0}, {{66, 314}, 50, 0}};

constexpr PIXPOINT CARD_CENTRE{168, 185};

constinit Chain elements{hsi_gauge,
    static_image({.bitmap = 1300, .image_flags = 0x3}),
    sprite({.bitmap = 1310, .position = {68, 85}, .texture_centre = CARD_CENTRE, .texture_scale = {1.0f, 1.0f},
            .rotation = {.variable = HEADING, .scale = 1.0}, .image_flags = 0x4083,
            .failures = frozen_with_heading}),
    needle({.bitmap = 1330, .centre = CARD_CENTRE, .pivot = {11, 103}, .variable = HEADING_INDEX,
            .callback = heading_index, .image_flags = 0x4083, .failures = frozen_with_heading}),
    needle({.bitmap = 1430, .centre = CARD_CENTRE, .pivot = {105, 12}, .variable = NAV2_BEARING,
            .callback = nav2_pointer, .image_flags = 0x4083, .failures = nav2_pointer_failures, .table = bearing_table}),
    needle({.bitmap = 1420, .centre = CARD_CENTRE, .pivot = {84, 13}, .variable = ADF_BEARING,
            .callback = adf_pointer, .image_flags = 0x4083, .table = bearing_table}),
    needle({.bitmap = 1340, .centre = CARD_CENTRE, .pivot = {100, 100}, .variable = COURSE_SHOWN,
            .callback = course_pointer, .image_flags = 0x4083, .failures = course_failures}),
    needle({.bitmap = 1320, .centre = CARD_CENTRE, .pivot = {20, 35}, .variable = 0x355, .callback = to_from_arrow,
            .image_flags = 0x4083, .failures = course_failures}),
    sprite({.bitmap = 1350, .position = {68, 85}, .texture_centre = CARD_CENTRE, .texture_scale = {1.0f, 1.0f},
            .x = {.variable = 0x351, .scale = -45.0, .callback = deviation},
            .rotation = {.variable = COURSE_SHOWN, .scale = -1.0, .callback = deviation_rotation},
            .image_flags = 0x4083, .failures = course_failures}),
    drum({.bitmap = 1460, .position = {290, 82}, .variable = NAV1_COURSE, .place = 1, .roll_window = 0.1,
          .range = {0, 10}, .callback = course_drum, .image_flags = 0x4083, .failures = drum_failures}),
    drum({.bitmap = 1460, .position = {275, 82}, .variable = NAV1_COURSE, .place = 10, .roll_window = 1,
          .range = {0, 100}, .callback = course_drum, .image_flags = 0x4083, .failures = drum_failures}),
    drum({.bitmap = 1460, .position = {260, 82}, .variable = NAV1_COURSE, .place = 100, .roll_window = 1,
          .range = {0, 1000}, .callback = course_drum, .image_flags = 0x4083, .failures = drum_failures}),
    icon({.bitmap = 1470, .position = {64, 82}, .pictures = 1, .variable = 0x174, .callback = decimal_point,
          .image_flags = 0x4003}),
    drum({.bitmap = 1460, .position = {67, 82}, .variable = 0x174, .place = 0.1, .roll_window = 0.01,
          .range = {0, 1}, .callback = distance_drum, .image_flags = 0x4083, .failures = drum_failures}),
    drum({.bitmap = 1460, .position = {51, 82}, .variable = 0x174, .place = 1, .roll_window = 0.01,
          .range = {0, 10}, .callback = distance_drum, .image_flags = 0x4083, .failures = drum_failures}),
    drum({.bitmap = 1460, .position = {36, 82}, .variable = 0x174, .place = 10, .roll_window = 0.01,
          .range = {0, 100}, .callback = distance_drum, .image_flags = 0x4083, .failures = drum_failures}),
    icon({.bitmap = 1440, .position = {36, 93}, .pictures = 1, .variable = 0x353, .callback = distance_flag,
          .image_flags = 0x4003}),
    icon({.bitmap = 1380, .position = {297, 140}, .pictures = 1, .variable = 0x353, .callback = nav_flag,
          .image_flags = 0x4003}),
    slider({.bitmap = 1400, .position = {20, 179}, .x = {.variable = GLIDESLOPE_VALID, .scale = 1.0},
            .y = {.variable = 0x352, .scale = 38.0, .callback = glideslope_pointer}, .image_flags = 0x4083,
            .failures = glideslope_failures}),
    icon({.bitmap = 1410, .position = {19, 140}, .pictures = 1, .variable = GLIDESLOPE_VALID,
          .callback = glideslope_flag, .image_flags = 0x4003}),
    icon({.bitmap = 1390, .position = {121, 43}, .pictures = 1, .variable = HEADING_FAILURE,
          .callback = heading_flag, .image_flags = 0x4003}),
    static_image({.bitmap = 1450, .image_flags = 0x3}),
    needle({.bitmap = 1370, .centre = {265, 294}, .pivot = {22, 22}, .variable = NAV1_COURSE, .image_flags = 0x83,
            .table = course_knob_table}),
    needle({.bitmap = 1360, .centre = {66, 294}, .pivot = {22, 22}, .variable = HEADING_INDEX, .image_flags = 0x83,
            .table = heading_knob_table, .special = 2}),
};

// Each knob split down its middle: the left half turns it down, the right half up.
MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB36}),
    tooltip({.help_id = 0x3094}),
    click_area({.box = {44, 272, 22, 44}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0xA0200000,
                .handler = heading_down}),
    click_area({.box = {66, 272, 22, 44}, .cursor = CURSOR_UPARROW, .mouse_flags = 0xA0200000,
                .handler = heading_up}),
    click_area({.box = {243, 272, 22, 44}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0xA0200000,
                .handler = course_down}),
    click_area({.box = {265, 272, 22, 44}, .cursor = CURSOR_UPARROW, .mouse_flags = 0xA0200000,
                .handler = course_up}),
    end_region(),
    end_list(),
};

}  // namespace zephel::hsi

GAUGEHDR zephel::hsi_gauge =
    records::gauge_header("HSI", 120, zephel::hsi::elements.elements, zephel::hsi::mouse, nullptr);
