// Fuel_Quantity: contents of the left (G) and right (D) tank groups in litres, on a twin dial
// whose needles pivot at its right and left edges.
//
// Reads: 0x123, 0x125 left-group tank levels and 0x129, 0x12B right-group levels, fraction of
// full × 8388608 (needles); 0x124, 0x126, 0x12A, 0x12C their capacities, US gal (service 2
// only). Sends: nothing. Shares: nothing; module state `tank_capacity_litres`.
// Failures: 2 listed with no action, 20 drops both needles to zero. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::fuel_quantity {
using namespace records;

constexpr FLOAT64 LITRES_PER_GALLON = 3.785;
// The levels are divided by this, not by 8388608: a full tank reads a hair under its
// capacity.
constexpr FLOAT64 LEVEL_DIVISOR = 8388610.0;

// One capacity per capacity variable, in the order they are read: each group's first tank
// (levels 0x123, 0x129), then its second (0x125, 0x12B).
constexpr UINT32 CAPACITY_VARS[] = {0x124, 0x12A, 0x126, 0x12C};
enum Tank { LEFT_FIRST, RIGHT_FIRST, LEFT_SECOND, RIGHT_SECOND };
FLOAT64 tank_capacity_litres[4] = {};

// Capacities are taken once, when the gauge is installed; a capacity that reads 0 or less
// keeps the one taken before (0 at load).
void GAUGE_API tank_capacities(GAUGEHDR*, SINT32 service_id, PTRWORD) {
    if (service_id != PANEL_SERVICE_PRE_INSTALL) return;
    for (int tank = 0; tank < 4; ++tank)
        if (const FLOAT64 gallons = panel::read_var(CAPACITY_VARS[tank]); gallons > 0)
            tank_capacity_litres[tank] = gallons * LITRES_PER_GALLON;
}

FLOAT64 needle_level(const ELEMENT_HEADER* element) {
    return reinterpret_cast<const ELEMENT_NEEDLE*>(element)->source_var.var_value;
}

FLOAT64 GAUGE_API left_contents(ELEMENT_HEADER* pelement) {
    return (panel::read_var(0x125) * tank_capacity_litres[LEFT_SECOND] +
            tank_capacity_litres[LEFT_FIRST] * needle_level(pelement)) /
           LEVEL_DIVISOR;
}

FLOAT64 GAUGE_API right_contents(ELEMENT_HEADER* pelement) {
    return (panel::read_var(0x12B) * tank_capacity_litres[RIGHT_SECOND] +
            tank_capacity_litres[RIGHT_FIRST] * needle_level(pelement)) /
           LEVEL_DIVISOR;
}

FAILURE_RECORD needle_failures[] = {{2, FAIL_ACTION_NONE, 0}, {20, FAIL_ACTION_ZERO, 0}, {}};

// Litres; both scales stop at 0 and 1200. The left needle turns clockwise as the tanks fill,
// the right one anticlockwise (its table is stored from full to empty).
NONLINEARITY left_table[] = {
    {{135, 272}, -1, 0},
    {{135, 272}, 0, 0},
    {{80, 150}, 600, 0},
    {{133, 27}, 1200, 0},
    {{133, 27}, 1500, 0},
};
NONLINEARITY right_table[] = {
    {{166, 29}, 1500, 0},
    {{166, 29}, 1200, 0},
    {{219, 150}, 600, 0},
    {{166, 272}, 0, 0},
    {{166, 272}, -1, 0},
};

constinit Chain elements{fuel_quantity_gauge,
    static_image({.bitmap = 2430, .image_flags = 0x4003}),
    needle({.bitmap = 2440, .centre = {256, 150}, .pivot = {2, 6}, .variable = 0x123, .callback = left_contents,
            .image_flags = 0x4083, .failures = needle_failures, .table = left_table}),
    needle({.bitmap = 2440, .centre = {44, 150}, .pivot = {2, 6}, .variable = 0x129, .callback = right_contents,
            .image_flags = 0x4083, .failures = needle_failures, .table = right_table}),
    static_image({.bitmap = 2450, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    region({.box = {0, 0, 150, 300}}),
    tooltip({.help_id = 0x3118}),
    end_region(),
    region({.box = {150, 0, 150, 300}}),
    tooltip({.help_id = 0x3119}),
    end_region(),
    end_region(),
    end_list(),
};

}  // namespace zephel::fuel_quantity

GAUGEHDR zephel::fuel_quantity_gauge =
    records::gauge_header("Fuel_Quantity", 100, zephel::fuel_quantity::elements.elements,
                          zephel::fuel_quantity::mouse, zephel::fuel_quantity::tank_capacities);
