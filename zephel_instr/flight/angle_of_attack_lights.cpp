// Angle_Of_Attack_Lights: three-lamp angle-of-attack indexer (fast, on-speed, slow).
//
// Holds so far its background and the whole-gauge help region with its tooltip.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::angle_of_attack_lights {
using namespace records;

constinit Chain elements{angle_of_attack_lights_gauge,
    static_image({.bitmap = 5120, .image_flags = 0x4003}),
};
// The text is in the host's ANSI code page (0xB0 is the degree sign); the angle argument
// comes with the lamps.
MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "Corlan and Vesse-Marot (CVM) angle of attack indicator (%1!05.2f!\xB0)"}),
    end_region(),
    end_list(),
};

}  // namespace zephel::angle_of_attack_lights

GAUGEHDR zephel::angle_of_attack_lights_gauge =
    records::gauge_header("Angle_Of_Attack_Lights", 100, zephel::angle_of_attack_lights::elements.elements,
                          zephel::angle_of_attack_lights::mouse, nullptr);
