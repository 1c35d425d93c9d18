// Attitude_Indicator: the main attitude sphere with flight-director bars, glideslope
// pointer and slip ball.
//
// Holds so far its background and the whole-gauge help region.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::attitude_indicator {
using namespace records;

constinit Chain elements{attitude_indicator_gauge,
    static_image({.bitmap = 3070, .image_flags = 0x4003}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB0D}),
    end_region(),
    end_list(),
};

}  // namespace zephel::attitude_indicator

GAUGEHDR zephel::attitude_indicator_gauge =
    records::gauge_header("Attitude_Indicator", 100, zephel::attitude_indicator::elements.elements,
                          zephel::attitude_indicator::mouse, nullptr);
