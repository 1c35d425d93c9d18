// Kx1Oil: a three-engined airliner's oil dial over 0–120, in the older gauge format.
//
// Reads: 148 oil value, 1/256 of a scale unit (needle). Sends: nothing. Shares: nothing.
// Failures: 1 drives the background and the needle to zero. Sounds: none.
#include "common/gauge_records.h"
#include "legacy/older_format.h"

namespace legacy::oil {
using namespace records;

extern GAUGEHDR gauge;

// The variable counts 1/256 of a scale unit; readings off the scale rest on its end marks.
FLOAT64 GAUGE_API oil_value(MODULE_VAR* var) {
    const FLOAT64 v = var->var_value / 256;
    if (v > 120) return 120;
    if (v < 0) return 0;
    return v;
}

// The background and the needle share one list.
FAILURE_RECORD failures[] = {{1, FAIL_ACTION_ZERO, 0}, {}};

NONLINEARITY needle_table[] = {
    {{56, 198}, 0, 0},   {{49, 134}, 20, 0},  {{78, 79}, 40, 0},    {{132, 52}, 60, 0},
    {{211, 66}, 80, 0},  {{254, 126}, 100, 0}, {{257, 164}, 110, 0}, {{252, 202}, 120, 0},
};

constinit Chain elements{gauge,
    static_image({.bitmap = 0x1000, .position = {9, 0}, .image_flags = 0x4001, .failures = failures}),
    older_needle({.bitmap = 0x2000, .centre = {150, 150}, .pivot = {6, 12}, .variable = 148, .callback = oil_value,
                  .image_flags = 0x4003, .failures = failures, .table = needle_table, .outside_radius = 111,
                  .inside_radius = 12, .max_degrees_per_tick = 8}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xA023}),
    end_region(),
    end_list(),
};

GAUGEHDR gauge = older_gauge_header<gauge, mouse>("Kx1Oil", elements.elements, 57);

}  // namespace legacy::oil

extern "C" {
GAUGE_EXPORT GAUGESLINKAGE_WITH_GAUGES<1> Linkage = module_frame::linkage(legacy::HOST_VERSION, {&legacy::oil::gauge});
}
