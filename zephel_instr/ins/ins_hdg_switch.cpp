// INS_HDG_Switch: lever that selects the external INS's NAV mode.
//
// Holds so far its background, the whole-gauge help region with its tooltip and a gauge
// callback that ignores every service.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::ins_hdg_switch {
using namespace records;

constinit Chain elements{ins_hdg_switch_gauge,
    static_image({.bitmap = 4480, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "INS NAV mode selector"}),
    end_region(),
    end_list(),
};

// Ignores every service; the gauge's service work comes with the gauge.
void GAUGE_API gauge_callback(GAUGEHDR*, SINT32, PTRWORD) {}

}  // namespace zephel::ins_hdg_switch

GAUGEHDR zephel::ins_hdg_switch_gauge =
    records::gauge_header("INS_HDG_Switch", 20, zephel::ins_hdg_switch::elements.elements,
                          zephel::ins_hdg_switch::mouse, zephel::ins_hdg_switch::gauge_callback);
