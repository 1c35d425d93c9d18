// What the HSI, the homing indicator and the RMI judge alike: whether a display has its
// supply, whether the navigation receiver or the supply has failed, a bearing pointer parked
// at three o'clock, the distance flag, and a knob's value as a whole number of degrees.
#pragma once

#include "common/conversions.h"
#include "common/gauge_host.h"
#include "zephel_instr/radios/radio_heads.h"

namespace zephel::navigation {

enum : UINT32 {
    HEADING = 0x54,
    HEADING_INDEX = 0x357,
    NAV1_BEARING = 0x226,
    NAV2_BEARING = 0x3B,
    ADF_BEARING = 0x27,
    NAV1_FLAGS = 0x2E,  // bit 0x80: no bearing
    NAV2_FLAGS = 0x37,
    NAV1_DISTANCE = 0x20,  // negative: no distance
    DISTANCE_SOURCE = 0x163,
    GPS_SELECTED = 0x350,
    SUPPLY_VOLTS = 0x2F3,
    ADF_FAILURE = 0x111,
    ELECTRICAL_FAILURE = 0x117,
    HEADING_FAILURE = 0x11A,
    NAV_FAILURE = 0x11D,
    SET_HEADING_INDEX = 0x101FA,
};

// A receiver without a bearing points at three o'clock.
inline constexpr double PARKED = 90;
// Below this supply voltage the displays treat their supply as lost.
inline constexpr double LOWEST_SUPPLY = 20;

inline double read(UINT32 id) { return panel::read_var(id); }
inline SINT32 read_integer(UINT32 id) { return conv::to_int32(panel::read_var(id)); }

inline double heading() { return read(HEADING); }

// An element's own variable, as the host refreshed it.
inline double needle_source(const ELEMENT_HEADER* e) {
    return reinterpret_cast<const ELEMENT_NEEDLE*>(e)->source_var.var_value;
}
inline double icon_source(const ELEMENT_HEADER* e) {
    return reinterpret_cast<const ELEMENT_ICON*>(e)->source_var.var_value;
}
inline double drum_source(const ELEMENT_HEADER* e) {
    return reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(e)->source_var_y.var_value;
}

// The heading index about the turning card: its variable less the heading.
inline FLOAT64 GAUGE_API heading_index(ELEMENT_HEADER* e) { return needle_source(e) - heading(); }

// A display is unpowered while its radio head is switched off or the supply is low.
inline bool unpowered(SINT32 head_power_on) { return !head_power_on || read(SUPPLY_VOLTS) < LOWEST_SUPPLY; }

// The electrical system or the navigation receiver has failed, or the supply is low.
inline bool navigation_failed() {
    return read_integer(ELECTRICAL_FAILURE) != 0 || read(SUPPLY_VOLTS) < LOWEST_SUPPLY ||
           read_integer(NAV_FAILURE) != 0;
}

// A NAV bearing, parked while its head is off or its flag word says it has none.
inline double bearing_or_parked(const RadioHeadState& head, UINT32 flag_word, double bearing) {
    if (!head.power_on) return PARKED;
    if (read_integer(flag_word) & 0x80) return PARKED;
    return bearing;
}

// An icon's picture: 0 (the flag shown) or -1 (hidden).
inline double flag_shown(bool shown) { return shown ? 0.0 : -1.0; }

// The distance flag once the failures have been looked at: hidden while the displays follow
// the GPS; shown while NAV1 has no distance or its head is off.
inline double distance_flag_unless_gps() {
    if (read(GPS_SELECTED) != 0) return -1.0;
    return flag_shown(read(NAV1_DISTANCE) < 0 || !nav1_state.power_on);
}

// ---- failure lists the displays share ----

// The turning card and the heading index: the supply and the heading system freeze them.
inline FAILURE_RECORD frozen_with_heading[] = {{20, FAIL_ACTION_FREEZE, 0}, {11, FAIL_ACTION_FREEZE, 0}, {}};
// The window drums: the avionics supply and the DME hide them; the receivers are listed.
inline FAILURE_RECORD drum_failures[] = {
    {21, FAIL_ACTION_NO_DRAW, 0}, {16, FAIL_ACTION_NO_DRAW, 0}, {14, FAIL_ACTION_NONE, 0}, {15, FAIL_ACTION_NONE, 0}, {}};
// A NAV bearing pointer freezes with the supply; its receiver and the avionics are listed.
inline FAILURE_RECORD nav1_pointer_failures[] = {
    {20, FAIL_ACTION_FREEZE, 0}, {14, FAIL_ACTION_NONE, 0}, {21, FAIL_ACTION_NONE, 0}, {}};
inline FAILURE_RECORD nav2_pointer_failures[] = {
    {20, FAIL_ACTION_FREEZE, 0}, {15, FAIL_ACTION_NONE, 0}, {21, FAIL_ACTION_NONE, 0}, {}};

// A knob's variable as whole degrees (truncated, saturating).
inline SINT32 whole_degrees(UINT32 id) { return read_integer(id); }

}  // namespace zephel::navigation
