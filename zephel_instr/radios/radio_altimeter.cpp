// Radio altimeter: the dial, 0 to 2500 ft, with its pointer, red decision-height marker and
// knob, amber decision-height lamp and OFF flag (Radio_Altimeter), and its power lever
// (Radio_Altimeter_Switch). With "s1" in its parameter text the dial speaks its height
// callouts (2500 ... 10 ft) and "minimums" at the decision height while the aircraft descends
// through them.
//
// Reads: needles 0x266 (614) radio height and 0x267 (615) decision height, metres; icons 0x117
// (279) OFF flag, read as an integer, and 0x268 (616) decision-height lamp; callbacks 0x3C
// (60) lamp inhibit, 0x267 (knob clicks); before every refresh 0x266, 0x267, 0x41 (65)
// vertical speed in 1/256 m/s and 0x2F3 (755), below 20 silencing the callouts. Sends: 0x10311
// decision height up, 0x10312 down, each with 1 below 300 ft and 0 above. Shares: the power
// lever's position between the two gauges. Failures: 20 drives the pointer to zero and stops
// drawing the lamp. Sounds: WAVE 3340 to 3460 the callouts (one device, thirteen buffers, only
// with "s1"), WAVE 10 the lever's click.
#include <cmath>
#include <cstdint>
#include <iterator>

#include "common/conversions.h"
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"
#include "zephel_instr/panel/parameter_keys.h"
#include "zephel_instr/sound/sound.h"

namespace zephel::radio_altimeter {
using namespace records;

enum : UINT32 {
    RADIO_HEIGHT_TOKEN = 0x266,      // metres
    DECISION_HEIGHT_TOKEN = 0x267,   // metres
    DECISION_HEIGHT_LAMP_TOKEN = 0x268,
    OFF_FLAG_TOKEN = 0x117,
    LAMP_INHIBIT_TOKEN = 0x3C,
    VERTICAL_SPEED_TOKEN = 0x41,     // 1/256 m/s
    CALLOUT_GATE_TOKEN = 0x2F3,
    DECISION_HEIGHT_UP = 0x10311,
    DECISION_HEIGHT_DOWN = 0x10312,
};

// Feet as the dial's table and the callouts hold them: the feet divided by 3.28084.
constexpr double FT_2500 = 761.9999756160008;
constexpr double FT_300 = 91.4399970739201;
constexpr double FEET_PER_METRE = 3.28084;
// The vertical speed's smoothing, per update: the old value's weight and the new one's.
constexpr double KEEP = 0.9, TAKE = 0.09999999999999998;

// ---- module state, shared by every placed dial and the lever ----

SINT32 radalt_power_on = 0;  // the power lever, off at load
SINT32 callouts_enabled = 0;
double previous_height = 0;  // the radio height at the previous update, metres
double latest_height = 0;    // the one read at the latest update: the next one's previous
double filtered_vs = 0;      // ft/min
UINT32 callout_count = 12;   // the fixed callouts

struct RadaltCallout {
    double height_m;
    double min_descent_fpm;  // spoken only while descending at least this fast
    platform::SoundBuffer* buffer;
    std::uint16_t wave_id;
    SINT32 volume;  // hundredths of a decibel
};

// The decision height is copied in at every update.
RadaltCallout minimums{0, 50, nullptr, 3460, -500};
RadaltCallout fixed_callouts[] = {
    {761.9999756160008, 100, nullptr, 3340, -500},   // 2500 ft
    {304.79999024640034, 100, nullptr, 3350, -500},  // 1000 ft
    {152.39999512320017, 50, nullptr, 3360, -500},   // 500 ft
    {121.91999609856012, 50, nullptr, 3370, -500},   // 400 ft
    {91.4399970739201, 50, nullptr, 3380, -500},     // 300 ft
    {60.95999804928006, 50, nullptr, 3390, -500},    // 200 ft
    {30.47999902464003, 50, nullptr, 3400, -500},    // 100 ft
    {15.239999512320015, 10, nullptr, 3410, -500},   // 50 ft
    {12.191999609856012, 10, nullptr, 3420, -500},   // 40 ft
    {9.143999707392009, 10, nullptr, 3430, -500},    // 30 ft
    {6.095999804928006, 10, nullptr, 3440, -500},    // 20 ft
    {3.047999902464003, 10, nullptr, 3450, -500},    // 10 ft
};

// The callouts' sound objects: one device for the thirteen buffers, made by the first placed
// dial that wants the callouts and released by the last of them, so that no dial speaks
// through buffers another has released.
struct CalloutSound {
    platform::WindowHandle window = nullptr;
    platform::SoundDevice* device = nullptr;
    PTRWORD module = 0;
    sound::PlacedGauges placed;
} callout_sound;

// ---- callouts ----

// On only when the text's first s key (before any comment) is followed by exactly 1.
int callouts_wanted(const GAUGEHDR* gauge) {
    const char* text = gauge ? gauge->parameters : nullptr;
    if (!text || !*text) return 0;
    const char* s = parameter_keys::find_key(text, 's');
    return s && parameter_keys::read_decimal(s + 1) == 1 ? 1 : 0;
}

int load_callout(platform::WindowHandle window, platform::SoundDevice** device, RadaltCallout& callout,
                 PTRWORD module) {
    if (!sound::load_wave_resource(window, device, &callout.buffer, callout.wave_id, module)) return 0;
    return sound::set_sound_volume(&callout.buffer, callout.volume);
}

// Speaks the callout when this update took the height from at or above it to at or below it
// while descending fast enough, unless it is still speaking. 1 when it started the sound.
int try_callout(RadaltCallout& callout, double previous, double current, double vs) {
    const double h = callout.height_m;
    if (!(h >= current)) return 0;  // not yet reached
    if (!(h <= previous)) return 0;  // already passed before this update
    if (!(vs <= -callout.min_descent_fpm)) return 0;
    if (sound::sound_is_playing(&callout.buffer)) return 0;
    return sound::play_sound(&callout.buffer, 0);
}

void set_up_callouts(const GAUGEHDR* gauge, PTRWORD module) {
    callouts_enabled = callouts_wanted(gauge);
    if (!callouts_enabled || !sound::first_placed(callout_sound.placed, gauge)) return;
    CalloutSound& s = callout_sound;
    s.module = module;
    s.window = sound::find_host_window();
    if (!sound::create_sound_device(s.window, &s.device)) return;
    if (!load_callout(s.window, &s.device, minimums, module)) return;
    for (RadaltCallout& callout : fixed_callouts)
        if (!load_callout(s.window, &s.device, callout, module)) return;
}

void tear_down_callouts(const GAUGEHDR* gauge) {
    if (!sound::last_placed(callout_sound.placed, gauge)) return;
    for (RadaltCallout& callout : fixed_callouts) sound::release_sound_buffer(&callout.buffer);
    sound::release_sound_buffer(&minimums.buffer);
    sound::release_sound_device(&callout_sound.device);
}

// Before every refresh: the heights, the smoothed vertical speed, then at most one callout,
// the minimums before the fixed ones.
void update() {
    previous_height = latest_height;
    const double current = latest_height = panel::read_var(RADIO_HEIGHT_TOKEN);
    minimums.height_m = panel::read_var(DECISION_HEIGHT_TOKEN);
    const double fpm = panel::read_var(VERTICAL_SPEED_TOKEN) / 256 * FEET_PER_METRE * 60;
    filtered_vs = KEEP * filtered_vs + TAKE * fpm;
    if (!radalt_power_on || !callouts_enabled) return;
    if (panel::read_var(CALLOUT_GATE_TOKEN) < 20) return;
    if (try_callout(minimums, previous_height, current, filtered_vs)) return;
    for (UINT32 i = 0; i < callout_count && i < std::size(fixed_callouts); ++i)
        if (try_callout(fixed_callouts[i], previous_height, current, filtered_vs)) return;
}

// A new flight: the present height becomes the previous one, so nothing is spoken for the
// jump to it.
void reset_flight() {
    callout_count = std::size(fixed_callouts);
    latest_height = panel::read_var(RADIO_HEIGHT_TOKEN);
}

void GAUGE_API gauge_callback(GAUGEHDR* gauge, SINT32 service_id, PTRWORD extra_data) {
    switch (service_id) {
        case PANEL_SERVICE_PRE_INSTALL: set_up_callouts(gauge, extra_data); break;
        case PANEL_SERVICE_PRE_UPDATE: update(); break;
        case PANEL_SERVICE_PRE_KILL: tear_down_callouts(gauge); break;
        case PANEL_SERVICE_FLIGHT_RESET: reset_flight(); break;
        default: break;
    }
}

// ---- the dial ----

// The angle of a value on a needle's table (the angles being those the host filled in): the
// straight line through the segment that holds the value, or beyond the ends through the
// nearer end segment (the last one when both are as near).
double needle_angle(double v, const NONLINEARITY* table, UINT32 n) {
    if (!table || n == 0) return v;
    if (n == 1) return table[0].degrees;
    const double first = table[0].value, last = table[n - 1].value;
    UINT32 i = 0;
    if ((v - first) * (v - last) < 0) {
        while (i + 2 < n && !((table[i].value - v) * (table[i + 1].value - v) <= 0)) ++i;
    } else if (!(std::fabs(v - first) < std::fabs(v - last))) {
        i = n - 2;
    }
    const NONLINEARITY &a = table[i], &b = table[i + 1];
    if (a.value == b.value) return a.degrees;
    return ((v - b.value) * a.degrees + (a.value - v) * b.degrees) / (a.value - b.value);
}

FLOAT64 needle_variable(const ELEMENT_HEADER* element) {
    return reinterpret_cast<const ELEMENT_NEEDLE*>(element)->source_var.var_value;
}
FLOAT64 icon_variable(const ELEMENT_HEADER* element) {
    return reinterpret_cast<const ELEMENT_ICON*>(element)->source_var.var_value;
}

// The pointer shows the height less one while powered, 0 unpowered.
FLOAT64 GAUGE_API pointer(ELEMENT_HEADER* element) { return radalt_power_on ? needle_variable(element) - 1 : 0; }

// Shown (picture 0) unpowered; powered, the token less one: shown at 1, hidden at 0.
FLOAT64 GAUGE_API off_flag(ELEMENT_HEADER* element) {
    return radalt_power_on ? conv::to_int32(icon_variable(element)) - 1.0 : 0.0;
}

FLOAT64 GAUGE_API decision_height_lamp(ELEMENT_HEADER* element) {
    if (!radalt_power_on || panel::read_var(LAMP_INHIBIT_TOKEN) == 1) return -1;
    return icon_variable(element) - 1;
}

// The decision-height marker: the element two levels below the background.
const ELEMENT_HEADER* decision_height_marker(const GAUGEHDR* gauge) {
    const ELEMENT_HEADER* e = gauge && gauge->elements_list ? gauge->elements_list[0] : nullptr;
    for (int level = 0; level < 2 && e; ++level) e = e->next_element ? e->next_element[0] : nullptr;
    return e;
}

// The knob has no table: its value is its angle, twenty turns of the marker's.
FLOAT64 GAUGE_API decision_height_knob(ELEMENT_HEADER* element) {
    const ELEMENT_HEADER* marker = decision_height_marker(element->gauge_header);
    if (!marker || marker->element_type != ELEMENT_TYPE_NEEDLE) return 0;
    const auto* needle = reinterpret_cast<const ELEMENT_NEEDLE*>(marker);
    return 20 * needle_angle(needle->source_var.var_value, needle->nonlinearity, needle->nonlinearity_count);
}

// The knob works powered or not; the event's value is 1 below 300 ft.
BOOL32 GAUGE_API decision_height_up(PIXPOINT*, UINT32) {
    const double dh = panel::read_var(DECISION_HEIGHT_TOKEN);
    if (dh < FT_2500) panel::trigger_key_event(DECISION_HEIGHT_UP, dh < FT_300 ? 1 : 0);
    return 0;
}
BOOL32 GAUGE_API decision_height_down(PIXPOINT*, UINT32) {
    const double dh = panel::read_var(DECISION_HEIGHT_TOKEN);
    if (dh > 0) panel::trigger_key_event(DECISION_HEIGHT_DOWN, dh < FT_300 ? 1 : 0);
    return 0;
}

FAILURE_RECORD zero_without_supply[] = {{20, FAIL_ACTION_ZERO, 0}, {}};
FAILURE_RECORD unlit_without_supply[] = {{20, FAIL_ACTION_NO_DRAW, 0}, {}};

// Metres to dial points: -1, 0, 100, 300, 500, 1000, 2000, 2500 and 99999 ft. 0 ft at the top,
// 100 ft at three o'clock, 300 at six, 1000 at nine; the stop at 2500 ft.
NONLINEARITY height_table[] = {
    {{151, 43}, -0.3047999902464003, 0}, {{151, 43}, 0, 0},
    {{265, 161}, 30.47999902464003, 0},  {{151, 276}, 91.4399970739201, 0},
    {{60, 238}, 152.39999512320017, 0},  {{36, 161}, 304.79999024640034, 0},
    {{72, 67}, 609.5999804928007, 0},    {{91, 56}, 761.9999756160008, 0},
    {{91, 56}, 30479.694224649786, 0},
};

constinit Chain elements{radio_altimeter_gauge,
    static_image({.bitmap = 3270, .image_flags = 0x4003}),
    needle({.bitmap = 3280, .centre = {151, 161}, .pivot = {14, 14}, .variable = RADIO_HEIGHT_TOKEN,
            .callback = pointer, .image_flags = 0x4083, .failures = zero_without_supply, .table = height_table}),
    needle({.bitmap = 3290, .centre = {151, 161}, .pivot = {0, 9}, .variable = DECISION_HEIGHT_TOKEN,
            .image_flags = 0x4083, .table = height_table}),
    icon({.bitmap = 3310, .position = {157, 24}, .pictures = 1, .variable = OFF_FLAG_TOKEN, .callback = off_flag,
          .image_flags = 0x4083}),
    static_image({.bitmap = 3330, .image_flags = 0x3}),
    icon({.bitmap = 3300, .position = {9, 250}, .pictures = 1, .variable = DECISION_HEIGHT_LAMP_TOKEN,
          .callback = decision_height_lamp, .image_flags = 0x7, .failures = unlit_without_supply}),
    needle({.bitmap = 3320, .centre = {277, 34}, .pivot = {33, 33}, .variable = DECISION_HEIGHT_TOKEN,
            .callback = decision_height_knob, .image_flags = 0x83}),
};

// The knob's left half lowers the decision height, its right half raises it, repeating
// while held.
MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAA14}),
    click_area({.box = {244, 1, 33, 66}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = decision_height_down}),
    click_area({.box = {277, 1, 33, 66}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = decision_height_up}),
    end_region(),
    end_list(),
};

}  // namespace zephel::radio_altimeter

GAUGEHDR zephel::radio_altimeter_gauge =
    records::gauge_header("Radio_Altimeter", 100, zephel::radio_altimeter::elements.elements,
                          zephel::radio_altimeter::mouse, zephel::radio_altimeter::gauge_callback);

// ---- Radio_Altimeter_Switch: the power lever, ON above.

namespace zephel::radio_altimeter_switch {
using namespace records;
using radio_altimeter::radalt_power_on;

sound::GaugeSound click_sound{.wave_id = 10};

FLOAT64 GAUGE_API lever_position(ELEMENT_HEADER*) { return radalt_power_on ? 1.0 : 0.0; }

BOOL32 GAUGE_API move_lever(PIXPOINT*, UINT32) {
    sound::click(click_sound);
    radalt_power_on = !radalt_power_on;
    return 0;
}

void GAUGE_API gauge_callback(GAUGEHDR* gauge, SINT32 service_id, PTRWORD extra_data) {
    sound::serve(click_sound, gauge, service_id, extra_data);
}

constinit Chain elements{radio_altimeter_switch_gauge,
    static_image({.bitmap = 3470, .image_flags = 0x3}),
    // Picture 0 the lever down, 1 up.
    icon({.bitmap = 3480, .pictures = 2, .callback = lever_position, .image_flags = 0x7}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "Radio altimeter switch"}),
    click_area({.box = {0, 11, 30, 60}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000, .handler = move_lever}),
    end_region(),
    end_list(),
};

}  // namespace zephel::radio_altimeter_switch

GAUGEHDR zephel::radio_altimeter_switch_gauge =
    records::gauge_header("Radio_Altimeter_Switch", 30, zephel::radio_altimeter_switch::elements.elements,
                          zephel::radio_altimeter_switch::mouse, zephel::radio_altimeter_switch::gauge_callback);
