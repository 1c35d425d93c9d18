// OAT_Indicator: outside air temperature, dial and digital window.
//
// Holds so far its background and the whole-gauge help region.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::oat_indicator {
using namespace records;

constinit Chain elements{oat_indicator_gauge,
    static_image({.bitmap = 3240, .image_flags = 0x4003}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB39}),
    end_region(),
    end_list(),
};

}  // namespace zephel::oat_indicator

GAUGEHDR zephel::oat_indicator_gauge =
    records::gauge_header("OAT_Indicator", 100, zephel::oat_indicator::elements.elements,
                          zephel::oat_indicator::mouse, nullptr);
