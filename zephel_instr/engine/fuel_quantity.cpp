// Fuel_Quantity: contents of the left and right tank groups in litres, on a twin dial.
//
// Holds so far its background, the whole-gauge help region and a gauge callback that ignores
// every service.
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::fuel_quantity {
using namespace records;

constinit Chain elements{fuel_quantity_gauge,
    static_image({.bitmap = 2430, .image_flags = 0x4003}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    end_region(),
    end_list(),
};

// Ignores every service; the gauge's service work comes with the gauge.
void GAUGE_API gauge_callback(GAUGEHDR*, SINT32, PTRWORD) {}

}  // namespace zephel::fuel_quantity

GAUGEHDR zephel::fuel_quantity_gauge =
    records::gauge_header("Fuel_Quantity", 100, zephel::fuel_quantity::elements.elements,
                          zephel::fuel_quantity::mouse, zephel::fuel_quantity::gauge_callback);
