// AP_Tester: read-only annunciator panel of the simulator's autopilot variables.
//
// Holds so far its background and the whole-gauge help region with its tooltip.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::ap_tester {
using namespace records;

constinit Chain elements{ap_tester_gauge,
    static_image({.bitmap = 7000, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "Autopilot annunciator"}),
    end_region(),
    end_list(),
};

}  // namespace zephel::ap_tester

GAUGEHDR zephel::ap_tester_gauge =
    records::gauge_header("AP_Tester", 100, zephel::ap_tester::elements.elements,
                          zephel::ap_tester::mouse, nullptr);
