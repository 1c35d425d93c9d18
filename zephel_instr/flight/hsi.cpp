// HSI: horizontal situation indicator: compass card, course and bearing pointers, course and
// distance windows, warning flags and the heading and course knobs.
//
// Holds so far its background and the whole-gauge help region with its tooltip.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::hsi {
using namespace records;

constinit Chain elements{hsi_gauge,
    static_image({.bitmap = 1300, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB36}),
    tooltip({.help_id = 0x3094}),
    end_region(),
    end_list(),
};

}  // namespace zephel::hsi

GAUGEHDR zephel::hsi_gauge =
    records::gauge_header("HSI", 120, zephel::hsi::elements.elements, zephel::hsi::mouse, nullptr);
