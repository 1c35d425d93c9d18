#include "host/aircraft.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <utility>

#include "common/conversions.h"
#include "host/panel_windows.h"

namespace host {

namespace {

enum class Action {
    toggle,            // the variable between 0 and `amount`
    set_to,            // the variable to `amount`
    set_from_value,    // the variable to the event's value, read as a signed 32-bit number
    move_to,           // the variable towards `amount`, all the way in `seconds`
    travel_after,      // the variable towards the value of `source`, all of `travel` in `seconds`
    move_other_way,    // the variable towards 0 or 1, whichever it is not heading for
    mhz_step,          // a BCD frequency's whole megahertz by `amount`, wrapping within the band
    fraction_step,     // its hundredths by `amount`, wrapping within the megahertz
    adf_step,          // an ADF digit (`place` in kHz: 100, 10, 1, 0.1) by `amount`
    squawk_step,       // a squawk digit (`place`: 0x1000, 0x100, 0x10, 1) by `amount`, 0 to 7
    station_audio,     // a receiver's station audio on (`amount` 1) or off
    panel_window_toggle,  // the panel window whose ident is the event's value
    panel_window_open,
    panel_window_close,
    view_step,         // the view by `amount`, wrapping
    view_forward,      // the first view
    window_toggle,     // the host window named `window`
    setting_step,      // a setting to the next multiple of `amount` in its direction, within `limits`
    decision_height_step,  // the decision height (metres) by `amount` feet: ten times finer
                           // while the event's value says it is below 300 ft
    set_degrees,       // the variable to the event's value (signed), within 0…359; `shown_var`
                       // follows while the navigation displays follow the NAV receivers
};

struct Band {
    int low, high;  // whole megahertz
};
constexpr Band COM_BAND{118, 136}, NAV_BAND{108, 117};

struct Limits {
    double low, high;
};

}  // namespace

// One effect of a key event (the table below).
struct KeyEffect {
    UINT32 event_id;
    Action action;
    UINT32 var = 0;
    double amount = 0;
    double seconds = 0;
    UINT32 source = 0;
    double travel = 1;  // the full travel that takes `seconds`
    Band band{};
    Limits limits{};
    double place = 0;
    Receiver receiver{};
    const char* window = nullptr;
    UINT32 shown_var = 0;
};

namespace {

constexpr KeyEffect toggle(UINT32 event_id, UINT32 var, double on = 1) {
    return {.event_id = event_id, .action = Action::toggle, .var = var, .amount = on};
}
constexpr KeyEffect set_to(UINT32 event_id, UINT32 var, double value) {
    return {.event_id = event_id, .action = Action::set_to, .var = var, .amount = value};
}
constexpr KeyEffect set_from_value(UINT32 event_id, UINT32 var) {
    return {.event_id = event_id, .action = Action::set_from_value, .var = var};
}
constexpr KeyEffect move_to(UINT32 event_id, UINT32 var, double target, double seconds) {
    return {.event_id = event_id, .action = Action::move_to, .var = var, .amount = target, .seconds = seconds};
}
constexpr KeyEffect move_other_way(UINT32 event_id, UINT32 var, double seconds) {
    return {.event_id = event_id, .action = Action::move_other_way, .var = var, .seconds = seconds};
}
constexpr KeyEffect travel_after(UINT32 event_id, UINT32 var, UINT32 source, double travel, double seconds) {
    return {.event_id = event_id, .action = Action::travel_after, .var = var, .seconds = seconds, .source = source,
            .travel = travel};
}
constexpr KeyEffect mhz_step(UINT32 event_id, UINT32 var, int step, Band band) {
    return {.event_id = event_id, .action = Action::mhz_step, .var = var, .amount = double(step), .band = band};
}
constexpr KeyEffect fraction_step(UINT32 event_id, UINT32 var, int hundredths) {
    return {.event_id = event_id, .action = Action::fraction_step, .var = var, .amount = double(hundredths)};
}
constexpr KeyEffect adf_step(UINT32 event_id, double place, int step) {
    return {.event_id = event_id, .action = Action::adf_step, .amount = double(step), .place = place};
}
constexpr KeyEffect squawk_step(UINT32 event_id, UINT32 place, int step) {
    return {.event_id = event_id, .action = Action::squawk_step, .var = 0x26, .amount = double(step),
            .place = double(place)};
}
constexpr KeyEffect audio(UINT32 event_id, Receiver receiver, bool on) {
    return {.event_id = event_id, .action = Action::station_audio, .amount = on ? 1.0 : 0.0, .receiver = receiver};
}
constexpr KeyEffect act(UINT32 event_id, Action action, double amount = 0) {
    return {.event_id = event_id, .action = action, .amount = amount};
}
constexpr KeyEffect setting_step(UINT32 event_id, UINT32 var, double step, Limits limits) {
    return {.event_id = event_id, .action = Action::setting_step, .var = var, .amount = step, .limits = limits};
}
constexpr KeyEffect decision_height_step(UINT32 event_id, double feet) {
    return {.event_id = event_id, .action = Action::decision_height_step, .var = 0x267, .amount = feet};
}
constexpr KeyEffect window_toggle(UINT32 event_id, const char* window) {
    return {.event_id = event_id, .action = Action::window_toggle, .window = window};
}
constexpr KeyEffect set_degrees(UINT32 event_id, UINT32 var, UINT32 shown_var = 0) {
    return {.event_id = event_id, .action = Action::set_degrees, .var = var, .shown_var = shown_var};
}

constexpr double FULL_TRAVEL = 16383;  // gear and speed brake positions
constexpr UINT32 COM1_FREQUENCY = 0x17, NAV1_FREQUENCY = 0x18, NAV2_FREQUENCY = 0x1B;
constexpr UINT32 ADF_FREQUENCY = 0x10, ADF_EXTENDED = 0x12;
constexpr UINT32 PRESSURE_SETTING = 0x4B, ATTITUDE_BARS = 0x264;
constexpr double FEET_PER_METRE = 3.28084;
constexpr Limits DECISION_HEIGHT_LIMITS{0, 2500};  // feet, the radio altimeter's dial
// The altimeters' pressure setting in whole hectopascals, 28.00 to 32.00 inHg; the attitude
// indicators' aircraft symbol over the knobs' travel.
constexpr Limits PRESSURE_LIMITS{948, 1084}, ATTITUDE_BAR_LIMITS{-100, 100};
constexpr UINT32 GPS_SELECTED = 0x350;

constexpr UINT32 GEAR_HANDLE = 0x14B, ALTITUDE_REFERENCE = 0x6D;

// Events named on/off, open/close or set are idempotent sets; only toggles flip, so that a
// gauge repeating its state every frame changes nothing. An event may have several effects,
// applied in table order.
constexpr KeyEffect KEY_EFFECTS[] = {
    // switches, levers and doors
    toggle(0x102F5, 0x2E4),                // avionics master
    toggle(0x102BF, 0x170),                // beacon lights
    toggle(0x100D7, 0xE),                  // landing lights
    toggle(0x1034B, 0x26B),                // navigation lights
    toggle(0x100D6, 0xA),                  // panel lights
    toggle(0x100D8, 0x143),                // parking brake
    toggle(0x103B2, 0x387),                // radome
    toggle(0x10347, 0x350),                // GPS drives the navigation instruments
    toggle(0x10022, GEAR_HANDLE, FULL_TRAVEL),               // gear handle, then the legs follow it
    travel_after(0x10022, 0x14C, GEAR_HANDLE, FULL_TRAVEL, 5.0),  // nose leg, the whole way in 5 s
    travel_after(0x10022, 0x14D, GEAR_HANDLE, FULL_TRAVEL, 6.0),  // left leg
    travel_after(0x10022, 0x14E, GEAR_HANDLE, FULL_TRAVEL, 6.5),  // right leg
    toggle(0x10035, 0x146, FULL_TRAVEL),   // speed brake
    move_to(0x1034F, 0x326, 1, 2.0),       // bomb-bay doors open
    move_to(0x10350, 0x326, 0, 2.0),       // bomb-bay doors close
    move_other_way(0x10356, 0x362, 3.0),   // wings fold or spread
    // autopilot: master and flight director toggle; the modes are set and cleared
    toggle(0x1002C, 0x67),                 // autopilot master
    toggle(0x102F0, 0x318),                // flight director
    set_to(0x1010C, 0x6E, 1),              // basic pitch mode: attitude hold on
    set_to(0x10114, 0x6E, 0),              //   off
    set_to(0x10111, 0x68, 1),              // basic roll mode: wing leveler on
    set_to(0x10119, 0x68, 0),              //   off
    set_to(0x10215, 0x72, 1),              // yaw damper on
    set_to(0x10216, 0x72, 0),              //   off
    set_to(0x1010F, 0x6A, 1),              // heading hold on
    set_to(0x10117, 0x6A, 0),              //   off
    set_to(0x10113, 0x69, 1),              // NAV1 hold on
    set_to(0x1011B, 0x69, 0),              //   off
    set_to(0x1010E, 0x70, 1),              // approach hold on
    set_to(0x10116, 0x70, 0),              //   off
    set_to(0x10112, 0x71, 1),              // back-course hold on
    set_to(0x1011A, 0x71, 0),              //   off
    set_to(0x10237, 0x6C, 1),              // altitude hold on
    set_to(0x10238, 0x6C, 0),              //   off
    set_from_value(0x1024C, ALTITUDE_REFERENCE),  // altitude reference, ft
    // VHF radios: whole megahertz down and up, then hundredths down and up
    mhz_step(0x10064, COM1_FREQUENCY, -1, COM_BAND),
    mhz_step(0x10065, COM1_FREQUENCY, +1, COM_BAND),
    fraction_step(0x10066, COM1_FREQUENCY, -5),
    fraction_step(0x10067, COM1_FREQUENCY, +5),
    mhz_step(0x10068, NAV1_FREQUENCY, -1, NAV_BAND),
    mhz_step(0x10069, NAV1_FREQUENCY, +1, NAV_BAND),
    fraction_step(0x1006A, NAV1_FREQUENCY, -5),
    fraction_step(0x1006B, NAV1_FREQUENCY, +5),
    mhz_step(0x1006C, NAV2_FREQUENCY, -1, NAV_BAND),
    mhz_step(0x1006D, NAV2_FREQUENCY, +1, NAV_BAND),
    fraction_step(0x1006E, NAV2_FREQUENCY, -5),
    fraction_step(0x1006F, NAV2_FREQUENCY, +5),
    // ADF digits, up then down
    adf_step(0x10070, 100, +1),
    adf_step(0x10071, 10, +1),
    adf_step(0x10072, 1, +1),
    adf_step(0x10396, 0.1, +1),
    adf_step(0x10082, 100, -1),
    adf_step(0x10083, 10, -1),
    adf_step(0x10084, 1, -1),
    adf_step(0x10395, 0.1, -1),
    // transponder digits, up then down
    squawk_step(0x10073, 0x1000, +1),
    squawk_step(0x10074, 0x100, +1),
    squawk_step(0x10075, 0x10, +1),
    squawk_step(0x10076, 0x1, +1),
    squawk_step(0x10397, 0x1000, -1),
    squawk_step(0x10398, 0x100, -1),
    squawk_step(0x10399, 0x10, -1),
    squawk_step(0x1039A, 0x1, -1),
    // instrument settings: pressure setting down / up, attitude bars up / down
    setting_step(0x1015C, PRESSURE_SETTING, -1, PRESSURE_LIMITS),
    setting_step(0x1015B, PRESSURE_SETTING, +1, PRESSURE_LIMITS),
    setting_step(0x1030E, ATTITUDE_BARS, +5, ATTITUDE_BAR_LIMITS),
    setting_step(0x1030F, ATTITUDE_BARS, -5, ATTITUDE_BAR_LIMITS),
    decision_height_step(0x10311, +100),   // the radio altimeter's decision height up
    decision_height_step(0x10312, -100),   //   and down
    // station audio
    audio(0x1012D, Receiver::nav1, true),
    audio(0x10128, Receiver::nav1, false),
    audio(0x1012E, Receiver::nav2, true),
    audio(0x10129, Receiver::nav2, false),
    audio(0x10131, Receiver::adf, true),
    audio(0x1012C, Receiver::adf, false),
    // panel windows and views
    act(0x103CA, Action::panel_window_toggle),
    act(0x103CB, Action::panel_window_open),
    act(0x103CC, Action::panel_window_close),
    act(0x10153, Action::view_forward),
    act(0x100C6, Action::view_step, +1),
    act(0x100C7, Action::view_step, -1),
    window_toggle(0x1001C, "ATC"),
    window_toggle(0x10154, "kneeboard"),
    window_toggle(0x10380, "map"),
    // navigation: the heading index and the NAV1 course (which the HSI shows as its course
    // while the displays follow NAV1, not the GPS); the distance measured from NAV1
    set_degrees(0x101FA, 0x357),
    set_degrees(0x100B4, 0x2D, 0x356),
    set_to(0x100FB, 0x163, 1),
};

// A fresh panel: supply up, failures clear (every variable starts at 0), radios in their
// bands, avionics off, tanks fitted and empty.
constexpr std::pair<UINT32, double> DEFAULT_VALUES[] = {
    {0x2F3, 28.0},                   // supply, volts
    {0x2F1, 28.0},                   // the turn coordinator's supply
    {0x124, 160}, {0x126, 160},      // tank capacities, US gal: about 1200 l a group
    {0x12A, 160}, {0x12C, 160},
    {COM1_FREQUENCY, 0x1895},        // 118.95 MHz
    {NAV1_FREQUENCY, 0x1390},        // 113.90 MHz
    {NAV2_FREQUENCY, 0x0800},        // 108.00 MHz
    {ADF_FREQUENCY, 0x0350},         // 350.0 kHz
    {0x26, 0x1200},                  // squawk
    {PRESSURE_SETTING, 1013.25},     // standard pressure, hPa
    {0x15F, 624},                    // normal acceleration: 1 g at rest
};

// The tanks the engine burns from, each its level (fraction of full × 8388608) and capacity
// (US gal); and the fuel's weight, as the fuel gauges take it (1.7441479524438575 lb a litre).
struct Tank {
    UINT32 level, capacity;
};
constexpr Tank TANKS[] = {{0x123, 0x124}, {0x125, 0x126}, {0x129, 0x12A}, {0x12B, 0x12C}};
constexpr UINT32 FUEL_FLOW = 0x27E;  // lb/h
constexpr double FULL_TANK = 8388608, POUNDS_PER_GALLON = 1.7441479524438575 * 3.785;

int wrap(int value, int low, int high) {
    const int span = high - low + 1;
    return low + ((value - low) % span + span) % span;
}

// Four BCD digits (tens and units of megahertz, tenths and hundredths) of 1xx.xx MHz.
struct Frequency {
    int whole_mhz, hundredths;
};
Frequency decode_frequency(UINT32 v) {
    return {100 + 10 * int(v >> 12 & 0xF) + int(v >> 8 & 0xF), 10 * int(v >> 4 & 0xF) + int(v & 0xF)};
}
UINT32 encode_frequency(Frequency f) {
    const int mhz = f.whole_mhz - 100;
    return UINT32(mhz / 10) << 12 | UINT32(mhz % 10) << 8 | UINT32(f.hundredths / 10) << 4 | UINT32(f.hundredths % 10);
}

// The next multiple of |step| from v in the step's direction, within the limits; a value
// outside them steps onto the nearer limit, one that is no number counts as 0.
double stepped_setting(double v, double step, Limits limits) {
    if (std::isnan(v)) v = 0;
    const double size = std::fabs(step);
    const double next = step > 0 ? size * (std::floor(v / size) + 1) : size * (std::ceil(v / size) - 1);
    return std::clamp(next, limits.low, limits.high);
}

std::string hex(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", conv::to_uint32(value));
    return text;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

const char* receiver_name(Receiver r) { return r == Receiver::nav1 ? "NAV1" : r == Receiver::nav2 ? "NAV2" : "ADF"; }

}  // namespace

Aircraft::Aircraft(AircraftVariables variables) : vars_(std::move(variables)) {
    for (const NamedPanelWindow& w : NAMED_PANEL_WINDOWS) panel_windows_[w.ident] = w.ident == 0;
    for (const char* name : {"ATC", "kneeboard", "map"}) windows_[name] = false;
}

void Aircraft::set_defaults() {
    for (const auto& [id, value] : DEFAULT_VALUES) vars_.write(id, value);
}

void Aircraft::set(UINT32 id, double value, bool bcd) {
    if (vars_.read(id) == value) return;
    vars_.write(id, value);
    vars_.log("var " + hex(id) + " = " + (bcd ? hex(value) : number(value)));
}

void Aircraft::move(UINT32 id, double target, double per_second) {
    motions_[id] = {target, per_second};
    vars_.log("var " + hex(id) + " moving to " + number(target));
}

void Aircraft::travel(UINT32 id, double target, double seconds) {
    const double distance = std::fabs(target - vars_.read(id));
    if (seconds > 0 && std::isfinite(distance)) move(id, target, distance / seconds);
    else set(id, target);
}

// The flow burns the fuel from every tank that holds some, in proportion to what it holds.
void Aircraft::burn_fuel(double seconds) {
    const double flow = vars_.read(FUEL_FLOW);
    if (!(flow > 0) || !std::isfinite(flow)) return;
    double gallons = 0;
    for (const Tank& t : TANKS)
        if (vars_.read(t.level) > 0 && vars_.read(t.capacity) > 0)
            gallons += vars_.read(t.level) / FULL_TANK * vars_.read(t.capacity);
    if (!(gallons > 0) || !std::isfinite(gallons)) return;
    const double remaining = std::max(0.0, gallons - flow * seconds / 3600 / POUNDS_PER_GALLON) / gallons;
    for (const Tank& t : TANKS)
        if (vars_.read(t.level) > 0 && vars_.read(t.capacity) > 0) vars_.write(t.level, vars_.read(t.level) * remaining);
}

void Aircraft::advance(double seconds) {
    burn_fuel(seconds);
    for (auto it = motions_.begin(); it != motions_.end();) {
        const auto [target, per_second] = it->second;
        const double now = vars_.read(it->first), step = per_second * seconds;
        const bool arrives = std::fabs(target - now) <= step || !std::isfinite(now);
        vars_.write(it->first, arrives ? target : now + std::copysign(step, target - now));
        if (arrives) {
            vars_.log("var " + hex(it->first) + " = " + number(target));
            it = motions_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// The effects ordered by key event, those of one event in the table's order: the radio heads
// send events every frame, and the table is long.
const std::array<const KeyEffect*, std::size(KEY_EFFECTS)>& effects_by_event() {
    static const auto sorted = [] {
        std::array<const KeyEffect*, std::size(KEY_EFFECTS)> effects;
        for (std::size_t i = 0; i < effects.size(); ++i) effects[i] = &KEY_EFFECTS[i];
        std::stable_sort(effects.begin(), effects.end(),
                         [](const KeyEffect* a, const KeyEffect* b) { return a->event_id < b->event_id; });
        return effects;
    }();
    return sorted;
}

struct ByEvent {
    bool operator()(const KeyEffect* effect, UINT32 id) const { return effect->event_id < id; }
    bool operator()(UINT32 id, const KeyEffect* effect) const { return id < effect->event_id; }
};

}  // namespace

void Aircraft::key_event(UINT32 event_id, UINT32 value) {
    const auto& effects = effects_by_event();
    const auto [first, last] = std::equal_range(effects.begin(), effects.end(), event_id, ByEvent{});
    for (auto it = first; it != last; ++it) apply(**it, value);
}

void Aircraft::apply(const KeyEffect& key_effect, UINT32 value) {
    const KeyEffect* effect = &key_effect;
    const UINT32 bcd = conv::to_uint32(vars_.read(effect->var));
    switch (effect->action) {
        case Action::toggle: set(effect->var, vars_.read(effect->var) > 0 ? 0.0 : effect->amount); break;
        case Action::set_to: set(effect->var, effect->amount); break;
        case Action::set_from_value: set(effect->var, static_cast<SINT32>(value)); break;
        case Action::move_to: move(effect->var, effect->amount, effect->travel / effect->seconds); break;
        case Action::travel_after:
            move(effect->var, vars_.read(effect->source), effect->travel / effect->seconds);
            break;
        case Action::move_other_way: {
            auto moving = motions_.find(effect->var);
            const double heading = moving != motions_.end() ? moving->second.target : vars_.read(effect->var);
            move(effect->var, heading >= 0.5 ? 0.0 : 1.0, effect->travel / effect->seconds);
            break;
        }
        case Action::mhz_step: {
            // A frequency outside the band (set by other means) steps onto the band's nearer end.
            Frequency f = decode_frequency(bcd);
            const Band band = effect->band;
            f.whole_mhz = f.whole_mhz < band.low || f.whole_mhz > band.high
                              ? std::clamp(f.whole_mhz, band.low, band.high)
                              : wrap(f.whole_mhz + int(effect->amount), band.low, band.high);
            set(effect->var, encode_frequency(f), true);
            break;
        }
        case Action::fraction_step: {
            Frequency f = decode_frequency(bcd);
            f.hundredths = wrap(f.hundredths + int(effect->amount), 0, 99);
            set(effect->var, encode_frequency(f), true);
            break;
        }
        case Action::adf_step: {
            // Hundreds run from 1 to 17 (the thousands digit is the extended variable's 0x100);
            // the other digits wrap on their own.
            const UINT32 khz = conv::to_uint32(vars_.read(ADF_FREQUENCY));
            const UINT32 extended = conv::to_uint32(vars_.read(ADF_EXTENDED));
            int hundreds = 10 * (extended >= 0x100) + int(khz >> 8 & 0xF);
            int tens = int(khz >> 4 & 0xF), units = int(khz & 0xF), tenths = int(extended & 0xFF);
            const int step = int(effect->amount);
            if (effect->place == 100) hundreds = wrap(hundreds + step, 1, 17);
            else if (effect->place == 10) tens = wrap(tens + step, 0, 9);
            else if (effect->place == 1) units = wrap(units + step, 0, 9);
            else tenths = wrap(tenths + step, 0, 9);
            set(ADF_FREQUENCY, UINT32(hundreds % 10) << 8 | UINT32(tens) << 4 | UINT32(units), true);
            set(ADF_EXTENDED, (hundreds >= 10 ? 0x100 : 0) + tenths, true);
            break;
        }
        case Action::squawk_step: {
            const UINT32 place = UINT32(effect->place);
            const UINT32 digit = bcd / place & 0xF;
            const UINT32 stepped = UINT32(wrap(int(digit) + int(effect->amount), 0, 7));
            set(effect->var, bcd - digit * place + stepped * place, true);
            break;
        }
        case Action::station_audio: {
            bool& on = audio_[effect->receiver];
            if (on == (effect->amount != 0)) break;
            on = effect->amount != 0;
            vars_.log(std::string(receiver_name(effect->receiver)) + " audio " + (on ? "on" : "off"));
            break;
        }
        case Action::panel_window_toggle: toggle_panel_window(SINT32(value)); break;
        case Action::panel_window_open: show_panel_window(SINT32(value), true); break;
        case Action::panel_window_close: show_panel_window(SINT32(value), false); break;
        case Action::view_step:
            view_ = wrap(view_ + int(effect->amount), 0, VIEW_COUNT - 1);
            vars_.log("view " + std::to_string(view_));
            break;
        case Action::view_forward:
            view_ = 0;
            vars_.log("view 0");
            break;
        case Action::setting_step:
            set(effect->var, stepped_setting(vars_.read(effect->var), effect->amount, effect->limits));
            break;
        case Action::decision_height_step: {
            // Whole steps of 100 ft, or of 10 ft below 300 ft, within the dial's 0 to 2500 ft.
            const double step = value == 1 ? effect->amount / 10 : effect->amount;
            // Read back to the thousandth of a foot, so that 300 ft stored in metres is 300 again.
            const double now = std::round(vars_.read(effect->var) * FEET_PER_METRE * 1000) / 1000;
            const double feet = stepped_setting(now, step, DECISION_HEIGHT_LIMITS);
            set(effect->var, feet / FEET_PER_METRE);
            break;
        }
        case Action::set_degrees: {
            // Degrees come as a signed number in the event's 32 bits.
            const double degrees = wrap(static_cast<SINT32>(value) % 360, 0, 359);
            set(effect->var, degrees);
            if (effect->shown_var && vars_.read(GPS_SELECTED) == 0) set(effect->shown_var, degrees);
            break;
        }
        case Action::window_toggle: {
            bool& shown = windows_[effect->window];
            shown = !shown;
            vars_.log(std::string(effect->window) + " window " + (shown ? "shown" : "hidden"));
            break;
        }
    }
}

void Aircraft::add_panel_window(SINT32 ident, bool shown) {
    if (ident >= 0) panel_windows_[ident] = shown;
}

void Aircraft::show_panel_window(SINT32 ident, bool shown) {
    auto it = panel_windows_.find(ident);
    if (it == panel_windows_.end()) {
        vars_.log("panel window " + std::to_string(ident) + " unknown: ignored");
        return;
    }
    if (it->second == shown) return;
    it->second = shown;
    vars_.log("panel window " + std::to_string(ident) + (shown ? " shown" : " hidden"));
}

void Aircraft::toggle_panel_window(SINT32 ident) { show_panel_window(ident, !panel_window_shown(ident)); }

bool Aircraft::panel_window_shown(SINT32 ident) const {
    auto it = panel_windows_.find(ident);
    return it != panel_windows_.end() && it->second;
}

bool Aircraft::window_shown(const std::string& name) const {
    auto it = windows_.find(name);
    return it != windows_.end() && it->second;
}

bool Aircraft::station_audio(Receiver receiver) const {
    auto it = audio_.find(receiver);
    return it != audio_.end() && it->second;
}

}  // namespace host
