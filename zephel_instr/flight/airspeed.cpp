// Airspeed: indicated airspeed in knots, resting at the bottom of the dial below 0 kt and
// stopping at 440 kt.
//
// Reads: 0x3D indicated airspeed, knots (needle). Sends: nothing. Shares: nothing.
// Failures: 6 freezes the needle, 3 drops it to zero. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::airspeed {
using namespace records;

FAILURE_RECORD needle_failures[] = {{6, FAIL_ACTION_FREEZE, 0}, {3, FAIL_ACTION_ZERO, 0}, {}};

// 0 kt at six o'clock; the repeated end points make the stops.
NONLINEARITY needle_table[] = {
    {{150, 271}, -1, 0},
    {{150, 271}, 0, 0},
    {{123, 269}, 40, 0},
    {{105, 265}, 50, 0},
    {{84, 250}, 60, 0},
    {{60, 230}, 70, 0},
    {{42, 199}, 80, 0},
    {{36, 121}, 100, 0},
    {{50, 87}, 110, 0},
    {{93, 47}, 130, 0},
    {{136, 30}, 150, 0},
    {{219, 58}, 200, 0},
    {{263, 114}, 250, 0},
    {{264, 174}, 300, 0},
    {{247, 226}, 350, 0},
    {{207, 256}, 400, 0},
    {{171, 270}, 440, 0},
    {{171, 270}, 500, 0},
};

constinit Chain elements{airspeed_gauge,
    static_image({.bitmap = 470, .image_flags = 0x4003}),
    needle({.bitmap = 480, .centre = {150, 150}, .pivot = {12, 5}, .variable = 0x3D, .image_flags = 0x4083,
            .failures = needle_failures, .table = needle_table}),
    static_image({.bitmap = 490, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB02}),
    end_region(),
    end_list(),
};

}  // namespace zephel::airspeed

GAUGEHDR zephel::airspeed_gauge =
    records::gauge_header("Airspeed", 100, zephel::airspeed::elements.elements, zephel::airspeed::mouse, nullptr);
