// Airspeed: indicated airspeed in knots, stopping at 440 kt.
//
// Holds so far its background and the whole-gauge help region.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::airspeed {
using namespace records;

constinit Chain elements{airspeed_gauge,
    static_image({.bitmap = 470, .image_flags = 0x4003}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB02}),
    end_region(),
    end_list(),
};

}  // namespace zephel::airspeed

GAUGEHDR zephel::airspeed_gauge =
    records::gauge_header("Airspeed", 100, zephel::airspeed::elements.elements,
                          zephel::airspeed::mouse, nullptr);
