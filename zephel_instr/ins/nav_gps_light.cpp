// NAV_GPS_Light: the lamp that shows which source drives the navigation instruments, NAV
// (green) or GPS (amber), always lit. It has no gauge callback.
//
// Reads: icon 0x350 (848), GPS drives the navigation instruments. Sends: nothing. Shares:
// nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"
#include "zephel_instr/ins/nav_gps_source.h"

namespace zephel::nav_gps_light {
using namespace records;

constinit Chain elements{nav_gps_light_gauge,
    static_image({.bitmap = 4460, .image_flags = 0x3}),
    // Picture 0 lit NAV, 1 lit GPS.
    icon({.bitmap = 4470, .pictures = 2, .variable = nav_gps::GPS_DRIVES_NAV_TOKEN, .callback = nav_gps::gps_picture,
          .image_flags = 0x3}),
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
