// INS_Control_Display_Unit: picture of the INS control and display unit, with its tooltip
// and no function; the external INS provides the working unit. Its display stays dark.
//
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::ins_control_display_unit {
using namespace records;

constinit Chain elements{ins_control_display_unit_gauge,
    static_image({.bitmap = 5070, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "INS Control & Display Unit (Dummy)"}),
    end_region(),
    end_list(),
};

}  // namespace zephel::ins_control_display_unit

GAUGEHDR zephel::ins_control_display_unit_gauge =
    records::gauge_header(
        "INS_Control_Display_Unit", 20, zephel::ins_control_display_unit::elements.elements,
        zephel::ins_control_display_unit::mouse, nullptr);
