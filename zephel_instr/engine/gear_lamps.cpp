// Gear_Lamps: three green down-and-locked lamps and three red in-transit lamps.
//
// Holds so far its background and the whole-gauge help region.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::gear_lamps {
using namespace records;

constinit Chain elements{gear_lamps_gauge,
    static_image({.bitmap = 4060, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB31}),
    end_region(),
    end_list(),
};

}  // namespace zephel::gear_lamps

GAUGEHDR zephel::gear_lamps_gauge =
    records::gauge_header("Gear_Lamps", 40, zephel::gear_lamps::elements.elements,
                          zephel::gear_lamps::mouse, nullptr);
