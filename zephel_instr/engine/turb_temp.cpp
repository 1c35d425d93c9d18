// Turb_Temp: turbine temperature on a 0–1000 °C dial with a four-digit read-out and a
// failure flag.
//
// Reads: 0x277 turbine temperature, °R (read-out, needle); 0x117 engine failure state (flag).
// Sends: nothing. Shares: nothing. Failures: 2 listed with no action on every element but the
// glass. Sounds: none.

#include "common/conversions.h"
#include "common/gauge_records.h"
#include "common/number_text.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::turb_temp {
using namespace records;

// The read-out in °C from the temperature in °R. The four-character window shows -999 to
// 9999 and stops there, as a counter would (cutting a longer number to its first characters
// would show a believable, wrong temperature); the value returned stays whole.
FLOAT64 GAUGE_API turbine_text(ELEMENT_HEADER* pelement) {
    auto* text = reinterpret_cast<ELEMENT_STRING*>(pelement);
    const FLOAT64 celsius = (text->source_var[0].var_value - 459.67 - 32) * 0.5555555555555556;
    const FLOAT64 shown = celsius < -999 ? -999 : celsius > 9999 ? 9999 : celsius;
    if (text->string) number_text::print_whole(text->string, text->char_count + 1, shown, 4, true);
    return celsius;
}

// Shown while the engine's failure state reads non-zero.
FLOAT64 GAUGE_API turbine_flag(ELEMENT_HEADER*) {
    return conv::to_int32(panel::read_var(0x117)) != 0 ? 0.0 : -1.0;
}

FAILURE_RECORD listed_failures[] = {{2, FAIL_ACTION_NONE, 0}, {}};

// 0 °C at 240°, 500 °C at twelve o'clock, 1000 °C at 480.2°; no stops.
NONLINEARITY needle_table[] = {
    {{48, 209}, 491.67, 0},
    {{150, 36}, 1391.67, 0},
    {{248, 207}, 2291.67, 0},
};

constinit Chain elements{turb_temp_gauge,
    static_image({.bitmap = 2460, .image_flags = 0x4003, .failures = listed_failures}),
    string({.position = {99, 208}, .box = {100, 30}, .characters = 4, .variable = 0x277, .callback = turbine_text,
            .text_colour = 0x0060D0, .background_colour = 0x000000, .highlight_colour = 0xFFFFFF, .font = "Quartz",
            .weight = 400, .charset = 1, .text_flags = 0x25, .image_flags = 0x7, .failures = listed_failures}),
    needle({.bitmap = 2470, .centre = {150, 150}, .pivot = {13, 12}, .variable = 0x277, .image_flags = 0x4083,
            .failures = listed_failures, .table = needle_table}),
    icon({.bitmap = 2490, .position = {139, 139}, .pictures = 1, .callback = turbine_flag, .image_flags = 0x3,
          .failures = listed_failures}),
    static_image({.bitmap = 2480, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB23}),
    end_region(),
    end_list(),
};

}  // namespace zephel::turb_temp

GAUGEHDR zephel::turb_temp_gauge =
    records::gauge_header("Turb_Temp", 100, zephel::turb_temp::elements.elements, zephel::turb_temp::mouse, nullptr);
