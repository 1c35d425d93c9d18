// NAV_GPS_Switch: lever that chooses whether NAV or GPS drives the navigation instruments.
//
// Holds so far its background, the whole-gauge help region and a gauge callback that ignores
// every service.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::nav_gps_switch {
using namespace records;

constinit Chain elements{nav_gps_switch_gauge,
    static_image({.bitmap = 4440, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB4D}),
    end_region(),
    end_list(),
};

// Ignores every service; the gauge's service work comes with the gauge.
void GAUGE_API gauge_callback(GAUGEHDR*, SINT32, PTRWORD) {}

}  // namespace zephel::nav_gps_switch

GAUGEHDR zephel::nav_gps_switch_gauge =
    records::gauge_header("NAV_GPS_Switch", 30, zephel::nav_gps_switch::elements.elements,
                          zephel::nav_gps_switch::mouse, zephel::nav_gps_switch::gauge_callback);
