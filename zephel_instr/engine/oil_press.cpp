// Oil_Press: oil pressure on a 0–3 kg/cm² dial, stopping at both ends.
//
// Reads: 0x232 oil pressure, lb/ft² (needle). Sends: nothing. Shares: nothing.
// Failures: 20 freezes the needle. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::oil_press {
using namespace records;

FAILURE_RECORD needle_failures[] = {{20, FAIL_ACTION_FREEZE, 0}, {}};

// lb/ft² on the dial's kg/cm² marks: -1, 0, 1.5, 3, 4.
NONLINEARITY needle_table[] = {
    {{66, 235}, -2050.816, 0},
    {{66, 235}, 0.0, 0},
    {{150, 35}, 3076.224, 0},
    {{235, 235}, 6152.448, 0},
    {{235, 235}, 8203.264, 0},
};

constinit Chain elements{oil_press_gauge,
    static_image({.bitmap = 4030, .image_flags = 0x4003}),
    needle({.bitmap = 4040, .centre = {150, 150}, .pivot = {42, 10}, .variable = 0x232, .image_flags = 0x4083,
            .failures = needle_failures, .table = needle_table}),
    static_image({.bitmap = 4050, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB4E}),
    end_region(),
    end_list(),
};

}  // namespace zephel::oil_press

GAUGEHDR zephel::oil_press_gauge =
    records::gauge_header("Oil_Press", 100, zephel::oil_press::elements.elements, zephel::oil_press::mouse, nullptr);
