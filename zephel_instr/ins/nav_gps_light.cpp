// NAV_GPS_Light: lamp showing NAV or GPS.
//
// Holds so far its background and the whole-gauge help region with its tooltip.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::nav_gps_light {
using namespace records;

constinit Chain elements{nav_gps_light_gauge,
    static_image({.bitmap = 4460, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB4D}),
    tooltip({.text = "NAV-GPS state light"}),
    end_region(),
    end_list(),
};

}  // namespace zephel::nav_gps_light

GAUGEHDR zephel::nav_gps_light_gauge =
    records::gauge_header("NAV_GPS_Light", 30, zephel::nav_gps_light::elements.elements,
                          zephel::nav_gps_light::mouse, nullptr);
