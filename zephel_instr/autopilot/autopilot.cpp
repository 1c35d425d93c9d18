// Autopilot: the FD and AP push switches (Autopilot_Main_Switches) and the mode panel with the
// YD, HDG, NAV, APR, BC and ALT buttons (Autopilot).
//
// Each holds so far its background, the whole-gauge help region with its tooltip and a gauge
// callback that ignores every service.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

// ---- Autopilot_Main_Switches: the FD and AP push switches.

namespace zephel::autopilot_main_switches {
using namespace records;

constinit Chain elements{autopilot_main_switches_gauge,
    static_image({.bitmap = 4000, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "Autopilot main switches"}),
    end_region(),
    end_list(),
};

// Ignores every service; the gauge's service work comes with the gauge.
void GAUGE_API gauge_callback(GAUGEHDR*, SINT32, PTRWORD) {}

}  // namespace zephel::autopilot_main_switches

GAUGEHDR zephel::autopilot_main_switches_gauge =
    records::gauge_header(
        "Autopilot_Main_Switches", 40, zephel::autopilot_main_switches::elements.elements,
        zephel::autopilot_main_switches::mouse, zephel::autopilot_main_switches::gauge_callback);

// ---- Autopilot: the mode panel.

namespace zephel::autopilot {
using namespace records;

constinit Chain elements{autopilot_gauge,
    static_image({.bitmap = 4350, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "Autopilot"}),
    end_region(),
    end_list(),
};

// Ignores every service; the gauge's service work comes with the gauge.
void GAUGE_API gauge_callback(GAUGEHDR*, SINT32, PTRWORD) {}

}  // namespace zephel::autopilot

GAUGEHDR zephel::autopilot_gauge =
    records::gauge_header("Autopilot", 200, zephel::autopilot::elements.elements,
                          zephel::autopilot::mouse, zephel::autopilot::gauge_callback);
