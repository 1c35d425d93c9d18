// Homing_Indicator: compass card with NAV1 and NAV2 bearing pointers, heading index and knob,
// warning flags and a distance window.
//
// Holds so far its background and the whole-gauge help region.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::homing_indicator {
using namespace records;

constinit Chain elements{homing_indicator_gauge,
    static_image({.bitmap = 2070, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB5B}),
    end_region(),
    end_list(),
};

}  // namespace zephel::homing_indicator

GAUGEHDR zephel::homing_indicator_gauge =
    records::gauge_header("Homing_Indicator", 120, zephel::homing_indicator::elements.elements,
                          zephel::homing_indicator::mouse, nullptr);
