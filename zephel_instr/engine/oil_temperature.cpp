// Oil_Temperature: oil temperature on a -10…160 °C dial, 0 °C near three o'clock.
//
// Reads: 0x231 oil temperature, °R (needle). Sends: nothing. Shares: nothing.
// Failures: 20 drives the needle to zero. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::oil_temperature {
using namespace records;

FAILURE_RECORD needle_failures[] = {{20, FAIL_ACTION_ZERO, 0}, {}};

// °R on the dial's °C marks: -10, 0, 50, 150, 160, 1000. Stops at 160 °C; below -10 °C it
// continues along the first segment.
NONLINEARITY needle_table[] = {
    {{265, 150}, 473.67, 0},
    {{267, 170}, 491.67, 0},
    {{150, 275}, 581.67, 0},
    {{150, 30}, 761.67, 0},
    {{170, 36}, 779.67, 0},
    {{170, 36}, 2291.67, 0},
};

constinit Chain elements{oil_temperature_gauge,
    static_image({.bitmap = 4170, .image_flags = 0x4003}),
    needle({.bitmap = 4180, .centre = {150, 150}, .pivot = {0, 8}, .variable = 0x231, .image_flags = 0x4083,
            .failures = needle_failures, .table = needle_table}),
    static_image({.bitmap = 4190, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB4F}),
    end_region(),
    end_list(),
};

}  // namespace zephel::oil_temperature

GAUGEHDR zephel::oil_temperature_gauge = records::gauge_header(
    "Oil_Temperature", 100, zephel::oil_temperature::elements.elements, zephel::oil_temperature::mouse, nullptr);
