// Turn_Coordinator: turn needle, slip ball and supply indicator.
//
// Holds so far its background and the whole-gauge help region.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::turn_coordinator {
using namespace records;

constinit Chain elements{turn_coordinator_gauge,
    static_image({.bitmap = 1090, .image_flags = 0x4003}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    end_region(),
    end_list(),
};

}  // namespace zephel::turn_coordinator

GAUGEHDR zephel::turn_coordinator_gauge =
    records::gauge_header("Turn_Coordinator", 100, zephel::turn_coordinator::elements.elements,
                          zephel::turn_coordinator::mouse, nullptr);
