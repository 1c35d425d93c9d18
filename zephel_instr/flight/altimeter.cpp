// Altimeter: drum-and-pointer altimeter with a pressure-setting window and baro knob.
//
// Holds so far its background and the whole-gauge help region.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::altimeter {
using namespace records;

constinit Chain elements{altimeter_gauge,
    static_image({.bitmap = 300, .image_flags = 0x4003}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB07}),
    end_region(),
    end_list(),
};

}  // namespace zephel::altimeter

GAUGEHDR zephel::altimeter_gauge =
    records::gauge_header("Altimeter", 100, zephel::altimeter::elements.elements,
                          zephel::altimeter::mouse, nullptr);
