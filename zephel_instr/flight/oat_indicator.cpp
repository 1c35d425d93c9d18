// OAT_Indicator: outside air temperature on a ±60 °C dial and a five-character read-out.
//
// Reads: 0x155 outside air temperature, °C (needle, read-out). Sends: nothing.
// Shares: nothing. Failures: 20 drops the needle and the read-out to zero. Sounds: none.
#include <cmath>

#include "common/gauge_records.h"
#include "common/number_text.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::oat_indicator {
using namespace records;

// The read-out, right-aligned with one decimal in five characters (" 10.0", "-10.0",
// " -5.0", "  5.0"). The value is rounded to one decimal before it is printed, so that
// 9.96 °C gives " 10.0"; the window shows -99.9 to 99.9 and stops there. A temperature that is
// no number shows as 0.
FLOAT64 GAUGE_API oat_text(ELEMENT_HEADER* pelement) {
    auto* text = reinterpret_cast<ELEMENT_STRING*>(pelement);
    const double v = text->source_var[0].var_value;
    double shown = std::isnan(v) ? 0.0 : std::round(v * 10) / 10;
    shown = shown > 99.9 ? 99.9 : shown < -99.9 ? -99.9 : shown + 0.0;  // + 0.0: no "-0.0"
    number_text::print_tenths(text->string, text->char_count + 1, shown, 5);
    return v;
}

FAILURE_RECORD supply_failures[] = {{20, FAIL_ACTION_ZERO, 0}, {}};

// 0 °C at twelve o'clock; the repeated end points stop the needle at ±60 °C.
NONLINEARITY needle_table[] = {
    {{29, 108}, -70, 0},
    {{29, 108}, -60, 0},
    {{100, 29}, 0, 0},
    {{173, 108}, 60, 0},
    {{173, 108}, 70, 0},
};

constinit Chain elements{oat_indicator_gauge,
    static_image({.bitmap = 3240, .image_flags = 0x4003}),
    needle({.bitmap = 3250, .centre = {100, 100}, .pivot = {0, 6}, .variable = 0x155, .image_flags = 0x4083,
            .failures = supply_failures, .table = needle_table}),
    static_image({.bitmap = 3260, .image_flags = 0x3}),
    string({.position = {51, 139}, .box = {105, 31}, .characters = 5, .variable = 0x155, .callback = oat_text,
            .text_colour = 0x0087FF, .background_colour = 0x000000, .highlight_colour = 0x00FFFF, .font = "Quartz",
            .weight = 400, .charset = 1, .text_flags = 0x25, .image_flags = 0x7, .failures = supply_failures}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB39}),
    end_region(),
    end_list(),
};

}  // namespace zephel::oat_indicator

GAUGEHDR zephel::oat_indicator_gauge =
    records::gauge_header("OAT_Indicator", 100, zephel::oat_indicator::elements.elements,
                          zephel::oat_indicator::mouse, nullptr);
