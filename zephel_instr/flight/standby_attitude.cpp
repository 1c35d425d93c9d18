// Standby_Attitude: the standby horizon.
//
// Holds so far its background and the whole-gauge help region.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::standby_attitude {
using namespace records;

constinit Chain elements{standby_attitude_gauge,
    static_image({.bitmap = 2000, .image_flags = 0x4003}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB0D}),
    end_region(),
    end_list(),
};

}  // namespace zephel::standby_attitude

GAUGEHDR zephel::standby_attitude_gauge =
    records::gauge_header("Standby_Attitude", 100, zephel::standby_attitude::elements.elements,
                          zephel::standby_attitude::mouse, nullptr);
