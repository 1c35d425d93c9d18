// Flaps_Indicator: flap position from up (nine o'clock) to fully down (six o'clock), the needle
// following the flaps through a first-order lag.
//
// Reads: 0x14A flap position, 0 (up) … 16383 (down) (needle). Sends: nothing. Shares: nothing;
// module state `flaps_smoothed`. Failures: 20 listed with no action. Sounds: none.
#include <cmath>

#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::flaps_indicator {
using namespace records;

// Kept for the life of the module: after a panel reload the needle glides from where it was.
FLOAT64 flaps_smoothed = 0.0;

// Closes one eighth of the gap to the flaps at each update. An unreadable position is passed
// over, so that it cannot stick the needle for the rest of the session.
FLOAT64 GAUGE_API flap_lag(ELEMENT_HEADER* element) {
    const FLOAT64 flaps = reinterpret_cast<ELEMENT_NEEDLE*>(element)->source_var.var_value;
    if (std::isfinite(flaps)) flaps_smoothed = 0.125 * flaps + 0.875 * flaps_smoothed;
    return flaps_smoothed;
}

FAILURE_RECORD listed_failures[] = {{20, FAIL_ACTION_NONE, 0}, {}};

// Up at 270°, fully down (16382) at 180.5°: the needle turns anticlockwise as the flaps
// extend, and on at the same rate beyond.
NONLINEARITY needle_table[] = {
    {{164, 189}, 16382, 0},
    {{59, 81}, 0, 0},
};

constinit Chain elements{flaps_indicator_gauge,
    static_image({.bitmap = 1170, .image_flags = 0x4003}),
    needle({.bitmap = 1180, .centre = {165, 81}, .pivot = {0, 6}, .variable = 0x14A, .callback = flap_lag,
            .image_flags = 0x4083, .failures = listed_failures, .table = needle_table}),
    static_image({.bitmap = 1190, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB24}),
    end_region(),
    end_list(),
};

}  // namespace zephel::flaps_indicator

GAUGEHDR zephel::flaps_indicator_gauge =
    records::gauge_header("Flaps_Indicator", 100, zephel::flaps_indicator::elements.elements,
                          zephel::flaps_indicator::mouse, nullptr);
