// Magnetic_Compass: the compass card seen edge on through a window, a strip that moves
// sideways with the magnetic heading.
//
// Reads: element 0x53 magnetic compass heading (the strip, over 360 → 0).
// Sends: nothing. Shares: nothing.
// Failures: 12 magnetic compass listed with no action.
// Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::magnetic_compass {
using namespace records;

FAILURE_RECORD strip_failures[] = {{12, FAIL_ACTION_NONE, 0}, {}};

// The strip runs from 360 at its minimum to 0 at its maximum; it does not move vertically
// (no variable, both numbers 360).
constinit Chain elements{magnetic_compass_gauge,
    static_image({.bitmap = 4300, .image_flags = 0x3}),
    moving_image({.bitmap = 4310, .position = {0, 0}, .x = {.variable = 0x53, .min = 360, .max = 0},
                  .y = {.min = 360, .max = 360}, .image_flags = 0x4083, .failures = strip_failures}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB77}),
    end_region(),
    end_list(),
};

}  // namespace zephel::magnetic_compass

GAUGEHDR zephel::magnetic_compass_gauge =
    records::gauge_header("Magnetic_Compass", 100, zephel::magnetic_compass::elements.elements,
                          zephel::magnetic_compass::mouse, nullptr);
