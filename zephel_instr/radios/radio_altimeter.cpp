// Radio altimeter: the dial with its decision-height marker, lamp and OFF flag (Radio_Altimeter)
// and its power lever (Radio_Altimeter_Switch). Both gauges show their background only.
//
// Reads: nothing. Sends: nothing. Shares: nothing. Failures: none. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

// ---- Radio_Altimeter: the dial, 0 to 2500 ft.

namespace zephel::radio_altimeter {
using namespace records;

constinit Chain elements{radio_altimeter_gauge,
    static_image({.bitmap = 3270, .image_flags = 0x4003}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAA14}),
    end_region(),
    end_list(),
};

// Ignores every service; the gauge's service work comes with the gauge.
void GAUGE_API gauge_callback(GAUGEHDR*, SINT32, PTRWORD) {}

}  // namespace zephel::radio_altimeter

GAUGEHDR zephel::radio_altimeter_gauge =
    records::gauge_header("Radio_Altimeter", 100, zephel::radio_altimeter::elements.elements,
                          zephel::radio_altimeter::mouse, zephel::radio_altimeter::gauge_callback);

// ---- Radio_Altimeter_Switch: the power lever.

namespace zephel::radio_altimeter_switch {
using namespace records;

constinit Chain elements{radio_altimeter_switch_gauge,
    static_image({.bitmap = 3470, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "Radio altimeter switch"}),
    end_region(),
    end_list(),
};

// Ignores every service; the gauge's service work comes with the gauge.
void GAUGE_API gauge_callback(GAUGEHDR*, SINT32, PTRWORD) {}

}  // namespace zephel::radio_altimeter_switch

GAUGEHDR zephel::radio_altimeter_switch_gauge =
    records::gauge_header("Radio_Altimeter_Switch", 30, zephel::radio_altimeter_switch::elements.elements,
                          zephel::radio_altimeter_switch::mouse, zephel::radio_altimeter_switch::gauge_callback);
