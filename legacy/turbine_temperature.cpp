// Ptv_Hx70.turb_temp: a heavy helicopter's turbine temperature on a 100–1000 dial, in the
// older gauge format.
//
// Reads: 155 turbine temperature, 1/16384 degree (needle). Sends: nothing. Shares: nothing.
// Failures: 2 drives the needle to zero. Sounds: none.
#include "common/gauge_records.h"
#include "legacy/older_format.h"

namespace legacy::turbine_temperature {
using namespace records;

extern GAUGEHDR gauge;

// The variable counts 1/16384 of a degree; readings off the scale rest on its end marks.
FLOAT64 GAUGE_API turbine_value(MODULE_VAR* var) {
    const FLOAT64 v = var->var_value / 16384;
    if (v > 1000) return 1000;
    if (v < 100) return 100;
    return v;
}

FAILURE_RECORD needle_failures[] = {{2, FAIL_ACTION_ZERO, 0}, {}};

NONLINEARITY needle_table[] = {
    {{143, 262}, 100, 0}, {{64, 234}, 500, 0},  {{45, 217}, 600, 0},   {{39, 71}, 700, 0},
    {{172, 20}, 800, 0},  {{246, 76}, 900, 0}, {{257, 95}, 1000, 0},
};

constinit Chain elements{gauge,
    static_image({.bitmap = 0x1000, .position = {0, 0}, .image_flags = 0x4001}),
    older_needle({.bitmap = 0x2000, .centre = {142, 141}, .pivot = {0, 6}, .variable = 155,
                  .callback = turbine_value, .image_flags = 0x4003, .failures = needle_failures,
                  .table = needle_table, .outside_radius = 142, .inside_radius = 21, .max_degrees_per_tick = 0}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xA608}),
    end_region(),
    end_list(),
};

GAUGEHDR gauge = older_gauge_header<gauge, mouse>("Ptv_Hx70.turb_temp", elements.elements, 283);

}  // namespace legacy::turbine_temperature

extern "C" {
GAUGE_EXPORT GAUGESLINKAGE_WITH_GAUGES<1> Linkage =
    module_frame::linkage(legacy::HOST_VERSION, {&legacy::turbine_temperature::gauge});
}
