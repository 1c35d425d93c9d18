// Radio_IFF_XPDR: IFF/transponder head: squawk-code drums set digit by digit through the
// simulator's transponder events, and a power toggle that keeps its position across panel
// loads. The second switch picture on the head is fixed.
//
// Reads: 0x26 squawk code, four BCD digits (units, hundreds and thousands drums name it; every
// drum's callback reads it itself). Sends: thousands up/down 0x10073/0x10397, hundreds
// 0x10074/0x10398, tens 0x10075/0x10399, units 0x10076/0x1039A. Shares: xpdr_state (power
// flag, cleared by Shut_Down). Failures: 21 stops drawing the drums, the fixed switch and the
// powered lamp. Sounds: WAVE 30, the toggle's click.
#include "common/conversions.h"
#include "common/digit_drums.h"
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"
#include "zephel_instr/radios/head_parts.h"
#include "zephel_instr/radios/radio_heads.h"

namespace zephel {
TransponderHeadState xpdr_state;
}

namespace zephel::radio_iff_xpdr {
using namespace records;
using namespace radio_parts;

enum : UINT32 {
    CODE_TOKEN = 0x26,  // the code as four BCD digits
    THOUSANDS_UP = 0x10073, THOUSANDS_DOWN = 0x10397,
    HUNDREDS_UP = 0x10074, HUNDREDS_DOWN = 0x10398,
    TENS_UP = 0x10075, TENS_DOWN = 0x10399,
    UNITS_UP = 0x10076, UNITS_DOWN = 0x1039A,
};

sound::GaugeSound click_sound{.wave_id = 30};
TransponderHeadState& state = xpdr_state;

// The squawk code as a decimal number (0x7700 is 7700).
double decode_squawk() { return digits::bcd_number(conv::to_uint32(panel::read_var(CODE_TOKEN)), 4); }

// Each drum decodes the code afresh and is lit only while the head is powered.
template <double (*digit)(double)>
FLOAT64 GAUGE_API code_drum(ELEMENT_HEADER* e) {
    state.code = decode_squawk();
    return lit_while_powered(e, state.power_on, digit(state.code));
}
FLOAT64 GAUGE_API powered_lamp(ELEMENT_HEADER*) { return shown_while_powered(state.power_on); }
FLOAT64 GAUGE_API power_switch(ELEMENT_HEADER*) { return state.power_on ? 1 : 0; }

template <UINT32 event>
constexpr PMOUSE_CALLBACK step_digit = step_while_powered<xpdr_state, event>;

BOOL32 GAUGE_API power_toggle(PIXPOINT*, UINT32) {
    move_switch(state.power_on, !state.power_on, click_sound);
    return 0;
}

// The fixed switch's box takes the click and does nothing.
BOOL32 GAUGE_API fixed_switch(PIXPOINT*, UINT32) { return 0; }

void decode_code() { state.code = decode_squawk(); }

// The power toggle keeps its position at set-up.
void GAUGE_API gauge_callback(GAUGEHDR* gauge, SINT32 service_id, PTRWORD extra_data) {
    serve_head(gauge, service_id, extra_data, click_sound, decode_code);
}

// The display goes dark when the avionics supply fails.
FAILURE_RECORD unlit_without_avionics[] = {{21, FAIL_ACTION_NO_DRAW, 0}, {}};

constinit Chain elements{radio_iff_xpdr_gauge,
    static_image({.bitmap = 1000, .image_flags = 0x3}),
    drum({.bitmap = 1010, .position = {187, 59}, .variable = CODE_TOKEN, .range = {0, 10},
          .callback = code_drum<digits::units_digit>, .image_flags = 0x83, .failures = unlit_without_avionics}),
    drum({.bitmap = 1010, .position = {164, 59}, .range = {0, 10}, .callback = code_drum<digits::tens_digit>,
          .image_flags = 0x83, .failures = unlit_without_avionics}),
    drum({.bitmap = 1010, .position = {141, 59}, .variable = CODE_TOKEN, .range = {0, 10},
          .callback = code_drum<digits::hundreds_digit>, .image_flags = 0x83, .failures = unlit_without_avionics}),
    drum({.bitmap = 1010, .position = {118, 59}, .variable = CODE_TOKEN, .range = {0, 10},
          .callback = code_drum<digits::thousands_digit>, .image_flags = 0x83, .failures = unlit_without_avionics}),
    // No variable and no callback: always its first picture.
    icon({.bitmap = 1040, .position = {209, 29}, .pictures = 2, .image_flags = 0x3,
          .failures = unlit_without_avionics}),
    icon({.bitmap = 1030, .position = {53, 79}, .pictures = 1, .callback = powered_lamp, .image_flags = 0x7,
          .failures = unlit_without_avionics}),
    icon({.bitmap = 1020, .position = {27, 8}, .pictures = 2, .callback = power_switch, .image_flags = 0x3}),
};

// The digit boxes repeat while the button is held; the switches do not.
MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xA70A}),
    tooltip({.help_id = 0x3180}),
    click_area({.box = {29, 12, 24, 60}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000, .handler = power_toggle}),
    region({.box = {118, 59, 78, 17}, .help_id = 0xAA62}),
    end_region(),
    click_area({.box = {111, 68, 23, 23}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<THOUSANDS_DOWN>}),
    click_area({.box = {111, 44, 23, 23}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<THOUSANDS_UP>}),
    click_area({.box = {135, 68, 23, 23}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<HUNDREDS_DOWN>}),
    click_area({.box = {135, 44, 23, 23}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<HUNDREDS_UP>}),
    click_area({.box = {159, 68, 23, 23}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<TENS_DOWN>}),
    click_area({.box = {159, 44, 23, 23}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<TENS_UP>}),
    click_area({.box = {183, 68, 23, 23}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<UNITS_DOWN>}),
    click_area({.box = {183, 44, 23, 23}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = step_digit<UNITS_UP>}),
    click_area({.box = {209, 29, 26, 32}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000, .handler = fixed_switch}),
    end_region(),
    end_list(),
};

}  // namespace zephel::radio_iff_xpdr

GAUGEHDR zephel::radio_iff_xpdr_gauge =
    records::gauge_header("Radio_IFF_XPDR", 100, zephel::radio_iff_xpdr::elements.elements,
                          zephel::radio_iff_xpdr::mouse, zephel::radio_iff_xpdr::gauge_callback);
