// Accelerometer: g-meter with minimum and maximum memory needles and a reset button.
//
// Holds so far its background and the whole-gauge help region.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::accelerometer {
using namespace records;

constinit Chain elements{accelerometer_gauge,
    static_image({.bitmap = 1050, .image_flags = 0x4003}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xA51C}),
    end_region(),
    end_list(),
};

}  // namespace zephel::accelerometer

GAUGEHDR zephel::accelerometer_gauge =
    records::gauge_header("Accelerometer", 100, zephel::accelerometer::elements.elements,
                          zephel::accelerometer::mouse, nullptr);
