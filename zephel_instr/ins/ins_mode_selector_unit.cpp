// INS_Mode_Selector_Unit: picture of the INS mode selector unit, with its tooltip and no
// function; the external INS provides the working unit.
//
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::ins_mode_selector_unit {
using namespace records;

constinit Chain elements{ins_mode_selector_unit_gauge,
    static_image({.bitmap = 5060, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "INS Mode Selector Unit (Dummy)"}),
    end_region(),
    end_list(),
};

}  // namespace zephel::ins_mode_selector_unit

GAUGEHDR zephel::ins_mode_selector_unit_gauge =
    records::gauge_header("INS_Mode_Selector_Unit", 50, zephel::ins_mode_selector_unit::elements.elements,
                          zephel::ins_mode_selector_unit::mouse, nullptr);
