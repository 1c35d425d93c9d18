// Vertical_Speed: vertical speed, stopping at ±2500 ft/min.
//
// Holds so far its background and the whole-gauge help region with its tooltip.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::vertical_speed {
using namespace records;

constinit Chain elements{vertical_speed_gauge,
    static_image({.bitmap = 1140, .image_flags = 0x4003}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.help_id = 0x3099}),
    end_region(),
    end_list(),
};

}  // namespace zephel::vertical_speed

GAUGEHDR zephel::vertical_speed_gauge =
    records::gauge_header("Vertical_Speed", 100, zephel::vertical_speed::elements.elements,
                          zephel::vertical_speed::mouse, nullptr);
