// NAV_GPS_Switch: the lever that chooses whether NAV (up) or GPS (down) drives the navigation
// instruments. A click sends the simulator's toggle, whatever the electrical state; the lever
// follows the simulator's setting on the next refresh.
//
// Reads: icon 0x350 (848), GPS drives the navigation instruments. Sends: 0x10347 (66375), the
// toggle of that setting. Shares: nothing. Failures: none. Sounds: WAVE 30, the lever's click.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"
#include "zephel_instr/ins/nav_gps_source.h"
#include "zephel_instr/sound/sound.h"

namespace zephel::nav_gps_switch {
using namespace records;

using nav_gps::GPS_DRIVES_NAV_TOKEN;
enum : UINT32 { TOGGLE_GPS_DRIVES_NAV = 0x10347 };

sound::GaugeSound click_sound{.wave_id = 30};

BOOL32 GAUGE_API move_lever(PIXPOINT*, UINT32) {
    panel::trigger_key_event(TOGGLE_GPS_DRIVES_NAV, 0);
    sound::click(click_sound);
    return 0;
}

void GAUGE_API gauge_callback(GAUGEHDR* gauge, SINT32 service_id, PTRWORD extra_data) {
    sound::serve(click_sound, gauge, service_id, extra_data);
}

constinit Chain elements{nav_gps_switch_gauge,
    static_image({.bitmap = 4440, .image_flags = 0x3}),
    // Picture 0 the lever up at NAV, 1 down at GPS.
    icon({.bitmap = 4450, .pictures = 2, .variable = GPS_DRIVES_NAV_TOKEN, .callback = nav_gps::gps_picture,
          .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB4D}),
    click_area({.box = {0, 0, 30, 62}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000, .handler = move_lever}),
    end_region(),
    end_list(),
};

}  // namespace zephel::nav_gps_switch

GAUGEHDR zephel::nav_gps_switch_gauge =
    records::gauge_header("NAV_GPS_Switch", 30, zephel::nav_gps_switch::elements.elements,
                          zephel::nav_gps_switch::mouse, zephel::nav_gps_switch::gauge_callback);
