// RMI: fixed-card radio magnetic indicator with an ADF pointer and a NAV pointer that
// follows NAV1 or NAV2 by the RMI source selector. It has no mouse areas.
//
// Holds so far its background.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::rmi {
using namespace records;

constinit Chain elements{rmi_gauge,
    static_image({.bitmap = 2380, .image_flags = 0x4003}),
};

}  // namespace zephel::rmi

GAUGEHDR zephel::rmi_gauge =
    records::gauge_header("RMI", 100, zephel::rmi::elements.elements, nullptr, nullptr);
