// VHF radio control heads: Radio_NAV1 and Radio_NAV2 (one design built twice) and Radio_COM1,
// each with frequency drums, tuning knobs and its own power switch; the NAV heads also have
// an audio switch. The heads keep no frequency: they read the simulator's BCD frequency token
// and tune it with the simulator's increment and decrement events.
//
// Reads: 23 COM1, 24 NAV1, 27 NAV2 frequency, four BCD digits (callbacks; no record names a
// variable). Sends: whole MHz down/up and fraction down/up, COM1 0x10064-0x10067, NAV1
// 0x10068-0x1006B, NAV2 0x1006C-0x1006F; station audio on/off, NAV1 0x1012D/0x10128 (COM1's
// install sends 0x10128 too), NAV2 0x1012E/0x10129. Shares: com1_state, nav1_state, nav2_state
// (power and audio flags, read by the attitude indicator, HSI, homing indicator and RMI,
// cleared by Shut_Down). Failures: 21 stops drawing the digits, fixed figures, NAV audio
// switch and powered lamp. Sounds: WAVE 30, the switch click, one per head.
#include <cmath>

#include "common/conversions.h"
#include "common/digit_drums.h"
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"
#include "zephel_instr/radios/head_parts.h"
#include "zephel_instr/radios/radio_heads.h"

namespace zephel {
RadioHeadState com1_state;
RadioHeadState nav1_state;
RadioHeadState nav2_state;
}  // namespace zephel

namespace zephel::vhf_heads {
using namespace radio_parts;
using digits::tens_digit;
using digits::units_digit;

// The frequency token holds four BCD digits: tens and units of MHz, tenths and hundredths,
// the leading 1 of the hundreds left out (118.95 MHz is 0x1895).
UINT32 frequency_bcd(UINT32 token) { return conv::to_uint32(panel::read_var(token)); }

// Whole megahertz from the two MHz digits, on both bands. (Decoding by subtracting a band
// base would wrap to nonsense below the base, e.g. before the simulator sets a frequency.)
double decode_whole_mhz(UINT32 token) {
    const UINT32 v = frequency_bcd(token);
    return 100 + 10 * digits::bcd_digit(v, 3) + digits::bcd_digit(v, 2);
}

// Hundredths of a megahertz: the two fraction digits read as a decimal number (0x95 is 95).
double decode_fraction(UINT32 token) {
    const UINT32 v = frequency_bcd(token);
    return 10 * digits::bcd_digit(v, 1) + digits::bcd_digit(v, 0);
}

struct VhfHead {
    RadioHeadState& state;
    sound::GaugeSound& sound;
    UINT32 frequency_token;
    UINT32 whole_down_event, whole_up_event, fraction_down_event, fraction_up_event;
    double lowest_whole_mhz;   // the decrease knob stops here
    double highest_whole_mhz;  // the increase knob stops here
    AudioEvents audio;         // COM: no audio switch, only the disable event sent at install
    bool has_audio_switch;
};

sound::GaugeSound com1_sound{.wave_id = 30};
sound::GaugeSound nav1_sound{.wave_id = 30};
sound::GaugeSound nav2_sound{.wave_id = 30};

// COM tunes up to 135 MHz only, although 136 decodes and shows. Its install silences NAV1's
// station audio (0x10128), having no audio of its own.
constexpr VhfHead com1{com1_state, com1_sound, 23, 0x10064, 0x10065, 0x10066, 0x10067, 118, 135,
                       {0, 0x10128}, false};
constexpr VhfHead nav1{nav1_state, nav1_sound, 24, 0x10068, 0x10069, 0x1006A, 0x1006B, 108, 117,
                       {0x1012D, 0x10128}, true};
// NAV2 drives its own station-audio pair, the one Shut_Down silences NAV2 with. Were it to
// send NAV1's pair, the two heads would push opposite states into NAV1's audio on every
// refresh whenever their switches differ.
constexpr VhfHead nav2{nav2_state, nav2_sound, 27, 0x1006C, 0x1006D, 0x1006E, 0x1006F, 108, 117,
                       {0x1012E, 0x10129}, true};

// The callbacks of one head.
template <const VhfHead& head>
struct Callbacks {
    static constexpr RadioHeadState& state = head.state;

    // ---- display: drums and fixed figures, lit while powered; knobs turn with the cache ----
    static FLOAT64 GAUGE_API hundredths_drum(ELEMENT_HEADER* e) {
        return lit_while_powered(e, state.power_on, units_digit(state.fraction));
    }
    static FLOAT64 GAUGE_API tenths_drum(ELEMENT_HEADER* e) {
        return lit_while_powered(e, state.power_on, std::floor(state.fraction / 10));
    }
    static FLOAT64 GAUGE_API units_drum(ELEMENT_HEADER* e) {
        return lit_while_powered(e, state.power_on, units_digit(state.whole_mhz));
    }
    static FLOAT64 GAUGE_API tens_drum(ELEMENT_HEADER* e) {
        return lit_while_powered(e, state.power_on, tens_digit(state.whole_mhz));
    }
    // The leading 1 and COM's decimal point.
    static FLOAT64 GAUGE_API fixed_figure(ELEMENT_HEADER* e) { return lit_while_powered(e, state.power_on, 0); }
    static FLOAT64 GAUGE_API fraction_knob(ELEMENT_HEADER*) { return state.fraction; }
    static FLOAT64 GAUGE_API whole_knob(ELEMENT_HEADER*) { return state.whole_mhz; }
    static FLOAT64 GAUGE_API power_switch(ELEMENT_HEADER*) {
        if (!head.has_audio_switch) return state.power_on ? 1 : 0;
        return switch_pushing_audio(state.power_on, state.audio_on, head.audio);
    }
    static FLOAT64 GAUGE_API audio_switch(ELEMENT_HEADER*) {
        return switch_pushing_audio(state.audio_on, state.power_on, head.audio);
    }
    static FLOAT64 GAUGE_API powered_lamp(ELEMENT_HEADER*) { return shown_while_powered(state.power_on); }

    // ---- knobs: nothing is sent while unpowered; whole megahertz stop at the band's ends ----
    static BOOL32 GAUGE_API whole_down(PIXPOINT*, UINT32) {
        state.whole_mhz = decode_whole_mhz(head.frequency_token);
        if (state.whole_mhz > head.lowest_whole_mhz && state.power_on)
            panel::trigger_key_event(head.whole_down_event, 0);
        return 0;
    }
    static BOOL32 GAUGE_API whole_up(PIXPOINT*, UINT32) {
        state.whole_mhz = decode_whole_mhz(head.frequency_token);
        if (state.whole_mhz < head.highest_whole_mhz && state.power_on)
            panel::trigger_key_event(head.whole_up_event, 0);
        return 0;
    }
    // The simulator wraps the fraction itself.
    static BOOL32 GAUGE_API fraction_down(PIXPOINT*, UINT32) {
        state.fraction = decode_fraction(head.frequency_token);
        if (state.power_on) panel::trigger_key_event(head.fraction_down_event, 0);
        return 0;
    }
    static BOOL32 GAUGE_API fraction_up(PIXPOINT*, UINT32) {
        state.fraction = decode_fraction(head.frequency_token);
        if (state.power_on) panel::trigger_key_event(head.fraction_up_event, 0);
        return 0;
    }

    // ---- switches ----
    static BOOL32 GAUGE_API power_off(PIXPOINT*, UINT32) {
        if (move_switch(state.power_on, 0, head.sound) && head.has_audio_switch)
            panel::trigger_key_event(head.audio.disable, 0);
        return 0;
    }
    static BOOL32 GAUGE_API power_on(PIXPOINT*, UINT32) {
        move_switch(state.power_on, 1, head.sound);
        return 0;
    }
    static BOOL32 GAUGE_API audio_off(PIXPOINT*, UINT32) {
        move_switch(state.audio_on, 0, head.sound);
        return 0;
    }
    static BOOL32 GAUGE_API audio_on(PIXPOINT*, UINT32) {
        move_switch(state.audio_on, 1, head.sound);
        return 0;
    }

    static void decode_frequency() {
        state.whole_mhz = decode_whole_mhz(head.frequency_token);
        state.fraction = decode_fraction(head.frequency_token);
    }

    // Every install starts the head unpowered and silent.
    static void GAUGE_API gauge_callback(GAUGEHDR* gauge, SINT32 service_id, PTRWORD extra_data) {
        if (service_id == PANEL_SERVICE_PRE_INSTALL) {
            state.power_on = 0;
            state.audio_on = 0;
            panel::trigger_key_event(head.audio.disable, 0);
        }
        serve_head(gauge, service_id, extra_data, head.sound, decode_frequency);
    }
};

// The display elements go dark when the avionics supply fails.
FAILURE_RECORD unlit_without_avionics[] = {{21, FAIL_ACTION_NO_DRAW, 0}, {}};

}  // namespace zephel::vhf_heads

// ---- Radio_COM1: COM radio head, 118.00 to 136.95 MHz.

namespace zephel::radio_com1 {
using namespace records;
using on = vhf_heads::Callbacks<vhf_heads::com1>;
using vhf_heads::unlit_without_avionics;

// Half a turn per 50 hundredths and per 4 MHz.
NONLINEARITY fraction_table[] = {{{277, 195}, 0, 0}, {{277, 295}, 50, 0}};
NONLINEARITY whole_table[] = {{{72, 198}, 118, 0}, {{72, 298}, 122, 0}};

constinit Chain elements{radio_com1_gauge,
    static_image({.bitmap = 4200, .image_flags = 0x3}),
    drum({.bitmap = 4260, .position = {227, 77}, .range = {0, 10}, .callback = on::hundredths_drum,
          .image_flags = 0x83, .failures = unlit_without_avionics}),
    drum({.bitmap = 4230, .position = {196, 77}, .range = {0, 10}, .callback = on::tenths_drum,
          .image_flags = 0x83, .failures = unlit_without_avionics}),
    icon({.bitmap = 4220, .position = {185, 77}, .pictures = 1, .callback = on::fixed_figure, .image_flags = 0x83,
          .failures = unlit_without_avionics}),
    drum({.bitmap = 4230, .position = {155, 77}, .range = {0, 10}, .callback = on::units_drum,
          .image_flags = 0x83, .failures = unlit_without_avionics}),
    drum({.bitmap = 4240, .position = {124, 77}, .range = {0, 3}, .callback = on::tens_drum, .image_flags = 0x83,
          .failures = unlit_without_avionics}),
    icon({.bitmap = 4250, .position = {99, 77}, .pictures = 1, .callback = on::fixed_figure, .image_flags = 0x83,
          .failures = unlit_without_avionics}),
    needle({.bitmap = 4210, .centre = {277, 245}, .pivot = {53, 53}, .callback = on::fraction_knob,
            .image_flags = 0x83, .table = fraction_table}),
    needle({.bitmap = 4210, .centre = {72, 248}, .pivot = {53, 53}, .callback = on::whole_knob, .image_flags = 0x83,
            .table = whole_table}),
    icon({.bitmap = 4270, .position = {207, 175}, .pictures = 2, .callback = on::power_switch, .image_flags = 0x3}),
    icon({.bitmap = 4280, .position = {304, 97}, .pictures = 1, .callback = on::powered_lamp, .image_flags = 0x7,
          .failures = unlit_without_avionics}),
};

// The knob halves and the digit boxes repeat while the button is held; the switches do not.
MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xA701}),
    region({.box = {99, 77, 168, 54}, .help_id = 0xA711}),
    end_region(),
    click_area({.box = {16, 201, 56, 90}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = on::whole_down}),
    click_area({.box = {72, 201, 56, 90}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = on::whole_up}),
    click_area({.box = {222, 201, 56, 90}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = on::fraction_down}),
    click_area({.box = {278, 201, 56, 90}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = on::fraction_up}),
    click_area({.box = {167, 231, 52, 30}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                .handler = on::power_off}),
    click_area({.box = {180, 171, 52, 30}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                .handler = on::power_on}),
    // The upper and lower halves of the MHz digits, then of the decimal digits.
    click_area({.box = {98, 56, 84, 47}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = on::whole_up}),
    click_area({.box = {98, 106, 84, 47}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = on::whole_down}),
    click_area({.box = {185, 56, 84, 47}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = on::fraction_up}),
    click_area({.box = {185, 106, 84, 47}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = on::fraction_down}),
    end_region(),
    end_list(),
};

}  // namespace zephel::radio_com1

GAUGEHDR zephel::radio_com1_gauge =
    records::gauge_header("Radio_COM1", 100, zephel::radio_com1::elements.elements, zephel::radio_com1::mouse,
                          zephel::radio_com1::on::gauge_callback);

// ---- Radio_NAV1 and Radio_NAV2: the NAV receiver heads, 108.00 to 117.95 MHz. The two share
// every bitmap but the background.

namespace zephel::nav_heads {
using namespace records;
using vhf_heads::unlit_without_avionics;

// Half a turn per 50 hundredths and per 4 MHz.
NONLINEARITY fraction_table[] = {{{195, 11}, 0, 0}, {{195, 79}, 50, 0}};
NONLINEARITY whole_table[] = {{{79, 11}, 108, 0}, {{79, 79}, 112, 0}};

// What differs between the two NAV heads' records.
struct NavHeadSettings {
    SINT32 background;
    UINT32 whole_gauge_help, frequency_help, knob_help;
};

// One NAV head's records with its mouse list.
template <const vhf_heads::VhfHead& head, GAUGEHDR& gauge, NavHeadSettings settings>
struct NavHead {
    using on = vhf_heads::Callbacks<head>;

    static inline constinit Chain elements{gauge,
        static_image({.bitmap = settings.background, .image_flags = 0x3}),
        drum({.bitmap = 2290, .position = {159, 36}, .range = {0, 10}, .callback = on::hundredths_drum,
              .image_flags = 0x83, .failures = unlit_without_avionics}),
        drum({.bitmap = 2290, .position = {146, 36}, .range = {0, 10}, .callback = on::tenths_drum,
              .image_flags = 0x83, .failures = unlit_without_avionics}),
        drum({.bitmap = 2290, .position = {128, 36}, .range = {0, 10}, .callback = on::units_drum,
              .image_flags = 0x83, .failures = unlit_without_avionics}),
        drum({.bitmap = 2300, .position = {115, 36}, .range = {0, 1}, .callback = on::tens_drum,
              .image_flags = 0x83, .failures = unlit_without_avionics}),
        icon({.bitmap = 2310, .position = {102, 36}, .pictures = 1, .callback = on::fixed_figure,
              .image_flags = 0x83, .failures = unlit_without_avionics}),
        needle({.bitmap = 2280, .centre = {195, 45}, .pivot = {17, 17}, .callback = on::fraction_knob,
                .image_flags = 0x83, .table = fraction_table}),
        needle({.bitmap = 2280, .centre = {79, 45}, .pivot = {17, 17}, .callback = on::whole_knob,
                .image_flags = 0x83, .table = whole_table}),
        icon({.bitmap = 2330, .position = {225, 47}, .pictures = 2, .callback = on::audio_switch,
              .image_flags = 0x3, .failures = unlit_without_avionics}),
        icon({.bitmap = 2320, .position = {25, 32}, .pictures = 2, .callback = on::power_switch,
              .image_flags = 0x3}),
        icon({.bitmap = 2340, .position = {272, 44}, .pictures = 1, .callback = on::powered_lamp,
              .image_flags = 0x7, .failures = unlit_without_avionics}),
    };

    // Each knob: a left half that decreases and a right half that increases, repeating while
    // the button is held. Each switch: one box per position.
    static inline MOUSERECT mouse[] = {
        region({.box = WHOLE_GAUGE, .help_id = settings.whole_gauge_help}),
        region({.box = {102, 36, 70, 18}, .help_id = settings.frequency_help}),
        end_region(),
        region({.box = {62, 28, 34, 34}, .help_id = settings.knob_help}),
        click_area({.box = {0, 0, 17, 34}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                    .handler = on::whole_down}),
        click_area({.box = {17, 0, 17, 34}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                    .handler = on::whole_up}),
        end_region(),
        region({.box = {178, 28, 34, 34}, .help_id = settings.knob_help}),
        click_area({.box = {0, 0, 17, 34}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                    .handler = on::fraction_down}),
        click_area({.box = {17, 0, 17, 34}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                    .handler = on::fraction_up}),
        end_region(),
        click_area({.box = {25, 58, 28, 26}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                    .handler = on::power_off}),
        click_area({.box = {25, 32, 28, 26}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                    .handler = on::power_on}),
        click_area({.box = {225, 47, 17, 34}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                    .handler = on::audio_off}),
        click_area({.box = {242, 47, 17, 34}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000,
                    .handler = on::audio_on}),
        end_region(),
        end_list(),
    };

    static constexpr GAUGEHDR header(const char* name) {
        return gauge_header(name, 100, elements.elements, mouse, on::gauge_callback);
    }
};

using Nav1 = NavHead<vhf_heads::nav1, radio_nav1_gauge,
                     NavHeadSettings{.background = 2270, .whole_gauge_help = 0xA700, .frequency_help = 0xA715,
                                     .knob_help = 0xA714}>;
using Nav2 = NavHead<vhf_heads::nav2, radio_nav2_gauge,
                     NavHeadSettings{.background = 2370, .whole_gauge_help = 0xA702, .frequency_help = 0xA717,
                                     .knob_help = 0xA716}>;

}  // namespace zephel::nav_heads

GAUGEHDR zephel::radio_nav1_gauge = zephel::nav_heads::Nav1::header("Radio_NAV1");
GAUGEHDR zephel::radio_nav2_gauge = zephel::nav_heads::Nav2::header("Radio_NAV2");
