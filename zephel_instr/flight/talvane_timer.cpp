// Talvane_Timer: the panel clock with a chronograph and a turnable bezel.
//
// Holds so far its background and the whole-gauge help region.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::talvane_timer {
using namespace records;

constinit Chain elements{talvane_timer_gauge,
    static_image({.bitmap = 400, .image_flags = 0x4003}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB16}),
    end_region(),
    end_list(),
};

}  // namespace zephel::talvane_timer

GAUGEHDR zephel::talvane_timer_gauge =
    records::gauge_header("Talvane_Timer", 100, zephel::talvane_timer::elements.elements,
                          zephel::talvane_timer::mouse, nullptr);
