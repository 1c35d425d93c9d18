// Torque: engine torque as a fraction of the reference torque, on a 0–500 dial.
//
// Reads: 0x275 torque fraction (needle). Sends: nothing. Shares: nothing.
// Failures: 20 freezes the needle. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::torque {
using namespace records;

FAILURE_RECORD needle_failures[] = {{20, FAIL_ACTION_FREEZE, 0}, {}};

// 0 to 1.315789 sweeps 270°; negative torque rests on the zero mark.
NONLINEARITY needle_table[] = {
    {{41, 159}, -1.0, 0},
    {{41, 159}, 0.0, 0},
    {{159, 159}, 1.315789, 0},
};

constinit Chain elements{torque_gauge,
    static_image({.bitmap = 2170, .image_flags = 0x4003}),
    needle({.bitmap = 2180, .centre = {100, 100}, .pivot = {36, 6}, .variable = 0x275, .image_flags = 0x4083,
            .failures = needle_failures, .table = needle_table}),
    static_image({.bitmap = 2190, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB70}),
    end_region(),
    end_list(),
};

}  // namespace zephel::torque

GAUGEHDR zephel::torque_gauge =
    records::gauge_header("Torque", 100, zephel::torque::elements.elements, zephel::torque::mouse, nullptr);
