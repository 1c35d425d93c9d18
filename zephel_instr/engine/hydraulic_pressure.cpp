// Hydraulic_Pressure: a twin dial, normal circuit on the right half and emergency circuit
// (always 95 % of the pressure) on the left half, each 0–300.
//
// Reads: 0x2DC hydraulic pressure, lb/ft² (both needles). Sends: nothing. Shares: nothing.
// Failures: 2 listed with no action, 20 drives both needles to zero. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::hydraulic_pressure {
using namespace records;

FLOAT64 GAUGE_API emergency_pressure(ELEMENT_HEADER* pelement) {
    return reinterpret_cast<ELEMENT_NEEDLE*>(pelement)->source_var.var_value * 0.95;
}

FAILURE_RECORD needle_failures[] = {{2, FAIL_ACTION_NONE, 0}, {20, FAIL_ACTION_ZERO, 0}, {}};

// lb/ft² on the dial's marks 400, 300, 0, -1: anticlockwise from 165° at zero to 15.2° at 300.
NONLINEARITY normal_table[] = {
    {{181, 36}, 835164, 0},
    {{181, 36}, 626373, 0},
    {{181, 266}, 0, 0},
    {{181, 266}, -2087.91, 0},
};

// The marks -1, 0, 300, 400: clockwise from 194.6° at zero to 345° at 300.
NONLINEARITY emergency_table[] = {
    {{119, 269}, -2087.91, 0},
    {{119, 269}, 0, 0},
    {{119, 34}, 626373, 0},
    {{119, 34}, 835164, 0},
};

constinit Chain elements{hydraulic_pressure_gauge,
    static_image({.bitmap = 4320, .image_flags = 0x4003}),
    needle({.bitmap = 4330, .centre = {150, 150}, .pivot = {0, 8}, .variable = 0x2DC, .image_flags = 0x4083,
            .failures = needle_failures, .table = normal_table}),
    needle({.bitmap = 4330, .centre = {150, 150}, .pivot = {0, 8}, .variable = 0x2DC, .callback = emergency_pressure,
            .image_flags = 0x4083, .failures = needle_failures, .table = emergency_table}),
    static_image({.bitmap = 4340, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    region({.box = {0, 0, 150, 300}, .help_id = 0}),
    tooltip({.text = "Hydraulic pressure Emergency circuit"}),
    end_region(),
    region({.box = {150, 0, 150, 300}, .help_id = 0}),
    tooltip({.text = "Hydraulic pressure Normal circuit"}),
    end_region(),
    end_region(),
    end_list(),
};

}  // namespace zephel::hydraulic_pressure

GAUGEHDR zephel::hydraulic_pressure_gauge =
    records::gauge_header("Hydraulic_Pressure", 100, zephel::hydraulic_pressure::elements.elements,
                          zephel::hydraulic_pressure::mouse, nullptr);
