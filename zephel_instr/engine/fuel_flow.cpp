// Fuel_Flow: engine fuel flow in litres per hour, a settable reference index and a fuel-used
// totaliser.
//
// Holds so far its background, the whole-gauge help region and a gauge callback that ignores
// every service.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::fuel_flow {
using namespace records;

constinit Chain elements{fuel_flow_gauge,
    static_image({.bitmap = 3200, .image_flags = 0x4003}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB28}),
    end_region(),
    end_list(),
};

// Ignores every service; the gauge's service work comes with the gauge.
void GAUGE_API gauge_callback(GAUGEHDR*, SINT32, PTRWORD) {}

}  // namespace zephel::fuel_flow

GAUGEHDR zephel::fuel_flow_gauge =
    records::gauge_header("Fuel_Flow", 100, zephel::fuel_flow::elements.elements,
                          zephel::fuel_flow::mouse, zephel::fuel_flow::gauge_callback);
