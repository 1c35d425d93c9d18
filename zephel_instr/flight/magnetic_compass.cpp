// Magnetic_Compass: a heading strip seen through a window.
//
// Holds so far its background and the whole-gauge help region.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::magnetic_compass {
using namespace records;

constinit Chain elements{magnetic_compass_gauge,
    static_image({.bitmap = 4300, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB77}),
    end_region(),
    end_list(),
};

}  // namespace zephel::magnetic_compass

GAUGEHDR zephel::magnetic_compass_gauge =
    records::gauge_header("Magnetic_Compass", 100, zephel::magnetic_compass::elements.elements,
                          zephel::magnetic_compass::mouse, nullptr);
