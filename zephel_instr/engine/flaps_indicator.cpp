// Flaps_Indicator: flap position, the needle following the flaps with a lag.
//
// Holds so far its background and the whole-gauge help region.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::flaps_indicator {
using namespace records;

constinit Chain elements{flaps_indicator_gauge,
    static_image({.bitmap = 1170, .image_flags = 0x4003}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB24}),
    end_region(),
    end_list(),
};

}  // namespace zephel::flaps_indicator

GAUGEHDR zephel::flaps_indicator_gauge =
    records::gauge_header("Flaps_Indicator", 100, zephel::flaps_indicator::elements.elements,
                          zephel::flaps_indicator::mouse, nullptr);
