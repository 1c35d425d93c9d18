// Propeller_RPM: propeller speed on a 0–100 % dial with a vernier that turns once per 10 %.
//
// Reads: 0x2BD propeller speed, fraction of rated speed (both needles). Sends: nothing.
// Shares: nothing. Failures: 2 listed with no action, 20 drives both needles to zero.
// Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::propeller_rpm {
using namespace records;

FAILURE_RECORD needle_failures[] = {{2, FAIL_ACTION_NONE, 0}, {20, FAIL_ACTION_ZERO, 0}, {}};

NONLINEARITY vernier_table[] = {
    {{55, 38}, 0.0, 0},
    {{55, 74}, 0.05, 0},
};

// 100 % at 269.2°, continuing at the last segment's rate beyond 105 %.
NONLINEARITY main_table[] = {
    {{92, 20}, 0.0, 0},
    {{16, 93}, 1.0, 0},
    {{16, 83}, 1.05, 0},
};

constinit Chain elements{propeller_rpm_gauge,
    static_image({.bitmap = 3010, .image_flags = 0x4003}),
    needle({.bitmap = 3020, .centre = {55, 55}, .pivot = {7, 2}, .variable = 0x2BD, .image_flags = 0x4083,
            .failures = needle_failures, .table = vernier_table}),
    needle({.bitmap = 3030, .centre = {92, 92}, .pivot = {30, 7}, .variable = 0x2BD, .image_flags = 0x4083,
            .failures = needle_failures, .table = main_table}),
    static_image({.bitmap = 3040, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.help_id = 0x30B0}),
    end_region(),
    end_list(),
};

}  // namespace zephel::propeller_rpm

GAUGEHDR zephel::propeller_rpm_gauge = records::gauge_header(
    "Propeller_RPM", 100, zephel::propeller_rpm::elements.elements, zephel::propeller_rpm::mouse, nullptr);
