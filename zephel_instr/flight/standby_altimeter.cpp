// Standby_Altimeter: three-pointer standby altimeter with a pressure-setting window.
//
// Holds so far its background and the whole-gauge help region.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::standby_altimeter {
using namespace records;

constinit Chain elements{standby_altimeter_gauge,
    static_image({.bitmap = 2200, .image_flags = 0x4003}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB07}),
    end_region(),
    end_list(),
};

}  // namespace zephel::standby_altimeter

GAUGEHDR zephel::standby_altimeter_gauge =
    records::gauge_header("Standby_Altimeter", 100, zephel::standby_altimeter::elements.elements,
                          zephel::standby_altimeter::mouse, nullptr);
