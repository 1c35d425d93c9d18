// Radio_ADF: ADF control head: frequency drums (100.0 to 1699.x kHz), three concentric knobs,
// a power switch and a tone switch. Tuning goes digit by digit through the simulator's ADF
// events. Unlike the VHF heads its switches keep their positions across panel loads.
//
// Reads: 0x10 frequency, three BCD digits of kHz (units and hundreds drums, thousands icon,
// knobs; the callbacks read it themselves), 0x12 extended frequency, 0x100 from 1000 kHz
// plus the tenths digit (tenths drum), 0x370 tone (tone switch). Sends: hundreds up/down
// 0x10070/0x10082, tens 0x10071/0x10083, units 0x10072/0x10084, tenths 0x10396/0x10395;
// station audio on/off 0x10131/0x1012C. Shares: adf_state (power and audio flags, read by
// the HSI and RMI, cleared by Shut_Down). Failures: 20 stops drawing the display and the
// powered lamp. Sounds: WAVE 30, the switch click.
#include "common/conversions.h"
#include "common/digit_drums.h"
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"
#include "zephel_instr/radios/head_parts.h"
#include "zephel_instr/radios/radio_heads.h"

namespace zephel {
AdfHeadState adf_state;
}

namespace zephel::radio_adf {
using namespace records;
using namespace radio_parts;
using digits::hundreds_digit;
using digits::tens_digit;
using digits::thousands_digit;
using digits::units_digit;

enum : UINT32 {
    FREQUENCY_TOKEN = 0x10,           // hundreds, tens and units of kHz, BCD
    EXTENDED_FREQUENCY_TOKEN = 0x12,  // 0x100 from 1000 kHz up, plus the tenths digit
    AUDIO_TOKEN = 0x370,
    HUNDREDS_UP = 0x10070, HUNDREDS_DOWN = 0x10082,
    TENS_UP = 0x10071, TENS_DOWN = 0x10083,
    UNITS_UP = 0x10072, UNITS_DOWN = 0x10084,
    TENTHS_UP = 0x10396, TENTHS_DOWN = 0x10395,
};
constexpr AudioEvents AUDIO{0x10131, 0x1012C};

sound::GaugeSound click_sound{.wave_id = 30};
AdfHeadState& state = adf_state;

// Whole kilohertz from the three BCD digits, the thousands from the extended token.
double decode_adf_khz() {
    const UINT32 v = conv::to_uint32(panel::read_var(FREQUENCY_TOKEN));
    const double e = conv::to_uint32(panel::read_var(EXTENDED_FREQUENCY_TOKEN));
    const double thousands = e >= 0x100 ? 1 : 0;
    return 1000 * thousands + digits::bcd_number(v, 3);
}

double decode_adf_tenths() {
    const double e = conv::to_uint32(panel::read_var(EXTENDED_FREQUENCY_TOKEN));
    return e >= 256 ? e - 256 : e;
}

// Every display element decodes the frequency afresh.
double refreshed_khz() { return state.frequency_khz = decode_adf_khz(); }

FLOAT64 GAUGE_API tenths_drum(ELEMENT_HEADER* e) {
    state.tenths_digit = decode_adf_tenths();
    return lit_while_powered(e, state.power_on, state.tenths_digit);
}
FLOAT64 GAUGE_API decimal_point(ELEMENT_HEADER* e) { return lit_while_powered(e, state.power_on, 0); }
FLOAT64 GAUGE_API units_drum(ELEMENT_HEADER* e) {
    return lit_while_powered(e, state.power_on, units_digit(refreshed_khz()));
}
FLOAT64 GAUGE_API tens_drum(ELEMENT_HEADER* e) {
    return lit_while_powered(e, state.power_on, tens_digit(refreshed_khz()));
}
FLOAT64 GAUGE_API hundreds_drum(ELEMENT_HEADER* e) {
    return lit_while_powered(e, state.power_on, hundreds_digit(refreshed_khz()));
}
FLOAT64 GAUGE_API thousands_icon(ELEMENT_HEADER* e) {
    return lit_while_powered(e, state.power_on, thousands_digit(refreshed_khz()));
}
// The knobs are never dimmed: the outer one turns with thousands and hundreds together.
FLOAT64 GAUGE_API outer_knob(ELEMENT_HEADER*) {
    const double f = refreshed_khz();
    return 10 * thousands_digit(f) + hundreds_digit(f);
}
FLOAT64 GAUGE_API middle_knob(ELEMENT_HEADER*) { return tens_digit(refreshed_khz()); }
FLOAT64 GAUGE_API inner_knob(ELEMENT_HEADER*) { return units_digit(refreshed_khz()); }
FLOAT64 GAUGE_API audio_switch(ELEMENT_HEADER*) {
    return switch_pushing_audio(state.audio_on, state.power_on, AUDIO);
}
FLOAT64 GAUGE_API powered_lamp(ELEMENT_HEADER*) { return shown_while_powered(state.power_on); }
FLOAT64 GAUGE_API power_switch(ELEMENT_HEADER*) {
    return switch_pushing_audio(state.power_on, state.audio_on, AUDIO);
}

// ---- tuning from the cached frequency; nothing is sent while unpowered ----

template <UINT32 event>
constexpr PMOUSE_CALLBACK step_digit = step_while_powered<adf_state, event>;

// The hundreds run from 1xx to 16xx kHz and no further.
BOOL32 GAUGE_API hundreds_up(PIXPOINT* point, UINT32 flags) {
    const double f = state.frequency_khz;
    if (thousands_digit(f) == 0 || (thousands_digit(f) == 1 && hundreds_digit(f) < 6))
        step_digit<HUNDREDS_UP>(point, flags);
    return 0;
}
BOOL32 GAUGE_API hundreds_down(PIXPOINT* point, UINT32 flags) {
    const double f = state.frequency_khz;
    if (thousands_digit(f) == 1 || (thousands_digit(f) == 0 && hundreds_digit(f) > 1))
        step_digit<HUNDREDS_DOWN>(point, flags);
    return 0;
}

// ---- switches ----

BOOL32 GAUGE_API power_off(PIXPOINT*, UINT32) {
    move_switch(state.power_on, 0, click_sound);
    return 0;
}
BOOL32 GAUGE_API power_on(PIXPOINT*, UINT32) {
    move_switch(state.power_on, 1, click_sound);
    return 0;
}
// One box: every click flips the tone.
BOOL32 GAUGE_API audio_toggle(PIXPOINT*, UINT32) {
    move_switch(state.audio_on, !state.audio_on, click_sound);
    return 0;
}

void decode_frequency() {
    state.frequency_khz = decode_adf_khz();
    state.tenths_digit = decode_adf_tenths();
}

// The switches keep their positions at set-up.
void GAUGE_API gauge_callback(GAUGEHDR* gauge, SINT32 service_id, PTRWORD extra_data) {
    serve_head(gauge, service_id, extra_data, click_sound, decode_frequency);
}

// The display goes dark when the electrical supply fails.
FAILURE_RECORD unlit_without_supply[] = {{20, FAIL_ACTION_NO_DRAW, 0}, {}};

// Half a turn per 5 steps on each knob.
NONLINEARITY outer_table[] = {{{97, 101}, 0, 0}, {{97, 161}, 5, 0}};
NONLINEARITY middle_table[] = {{{97, 108}, 0, 0}, {{97, 154}, 5, 0}};
NONLINEARITY inner_table[] = {{{97, 101}, 0, 0}, {{97, 161}, 5, 0}};

constinit Chain elements{radio_adf_gauge,
    static_image({.bitmap = 1200, .image_flags = 0x3}),
    drum({.bitmap = 1240, .position = {121, 45}, .variable = EXTENDED_FREQUENCY_TOKEN, .range = {0, 10},
          .callback = tenths_drum, .image_flags = 0x83, .failures = unlit_without_supply}),
    icon({.bitmap = 1260, .position = {116, 45}, .pictures = 1, .callback = decimal_point, .image_flags = 0x83,
          .failures = unlit_without_supply}),
    drum({.bitmap = 1240, .position = {102, 45}, .variable = FREQUENCY_TOKEN, .range = {0, 10},
          .callback = units_drum, .image_flags = 0x83, .failures = unlit_without_supply}),
    drum({.bitmap = 1240, .position = {88, 45}, .range = {0, 10}, .callback = tens_drum, .image_flags = 0x83,
          .failures = unlit_without_supply}),
    drum({.bitmap = 1240, .position = {74, 45}, .variable = FREQUENCY_TOKEN, .range = {0, 10},
          .callback = hundreds_drum, .image_flags = 0x83, .failures = unlit_without_supply}),
    icon({.bitmap = 1250, .position = {60, 45}, .pictures = 2, .variable = FREQUENCY_TOKEN,
          .callback = thousands_icon, .image_flags = 0x83, .failures = unlit_without_supply}),
    needle({.bitmap = 1230, .centre = {97, 131}, .pivot = {30, 30}, .variable = FREQUENCY_TOKEN,
            .callback = outer_knob, .image_flags = 0x83, .table = outer_table}),
    needle({.bitmap = 1220, .centre = {97, 131}, .pivot = {23, 23}, .variable = FREQUENCY_TOKEN,
            .callback = middle_knob, .image_flags = 0x83, .table = middle_table}),
    needle({.bitmap = 1210, .centre = {97, 131}, .pivot = {16, 16}, .variable = FREQUENCY_TOKEN,
            .callback = inner_knob, .image_flags = 0x83, .table = inner_table}),
    icon({.bitmap = 1290, .position = {170, 74}, .pictures = 2, .variable = AUDIO_TOKEN, .callback = audio_switch,
          .image_flags = 0x3}),
    icon({.bitmap = 1280, .position = {90, 11}, .pictures = 1, .callback = powered_lamp, .image_flags = 0x7,
          .failures = unlit_without_supply}),
    icon({.bitmap = 1270, .position = {157, 122}, .pictures = 2, .callback = power_switch, .image_flags = 0x3}),
};

// The knob strip: six 12-pixel columns, decreasing on the left (hundreds outermost) and
// increasing on the right; over the display an up and a down box per digit. Knob and digit
// boxes repeat while the button is held; the switches do not.
MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xA709}),
    click_area({.box = {135, 117, 27, 17}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000, .handler = power_off}),
    click_area({.box = {187, 105, 27, 17}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000, .handler = power_on}),
    region({.box = {60, 45, 75, 33}, .help_id = 0xAA56}),
    end_region(),
    region({.box = {61, 115, 72, 32}, .help_id = 0xAA55}),
    end_region(),
    click_area({.box = {85, 115, 12, 32}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<UNITS_DOWN>}),
    click_area({.box = {97, 115, 12, 32}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<UNITS_UP>}),
    click_area({.box = {73, 115, 12, 32}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<TENS_DOWN>}),
    click_area({.box = {109, 115, 12, 32}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<TENS_UP>}),
    click_area({.box = {61, 115, 12, 32}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = hundreds_down}),
    click_area({.box = {121, 115, 12, 32}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = hundreds_up}),
    region({.box = {170, 74, 24, 16}, .help_id = 0xAA57}),
    click_area({.box = {0, 0, 24, 16}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000, .handler = audio_toggle}),
    end_region(),
    click_area({.box = {71, 23, 16, 35}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = hundreds_up}),
    click_area({.box = {71, 58, 16, 35}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = hundreds_down}),
    click_area({.box = {87, 23, 16, 35}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<TENS_UP>}),
    click_area({.box = {87, 58, 16, 35}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<TENS_DOWN>}),
    click_area({.box = {103, 23, 16, 35}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<UNITS_UP>}),
    click_area({.box = {103, 58, 16, 35}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<UNITS_DOWN>}),
    click_area({.box = {119, 23, 16, 35}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<TENTHS_UP>}),
    click_area({.box = {119, 58, 16, 35}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<TENTHS_DOWN>}),
    end_region(),
    end_list(),
};

}  // namespace zephel::radio_adf

GAUGEHDR zephel::radio_adf_gauge =
    records::gauge_header("Radio_ADF", 100, zephel::radio_adf::elements.elements, zephel::radio_adf::mouse,
                          zephel::radio_adf::gauge_callback);
