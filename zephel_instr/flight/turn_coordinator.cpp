// Turn_Coordinator: the turn needle (a standard-rate turn on the L and R marks, stops at
// ±45°), the slip ball in its curved tube, and the supply indicator that covers the OFF flag
// while the instrument has power. Help for the needle above and the ball below.
//
// Reads: elements 0x45 slip ball, 0x2F1 supply (indicator), 0x46 turn rate (needle).
// Sends: nothing. Shares: nothing.
// Failures: 18 turn coordinator freezes the needle, 20 supply drives it to zero.
// Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::turn_coordinator {
using namespace records;

enum : UINT32 { SLIP_BALL = 0x45, TURN_RATE = 0x46, SUPPLY = 0x2F1 };

// The tube is curved: the ball rises with the square of its travel.
FLOAT64 GAUGE_API ball_curve(ELEMENT_HEADER* e) {
    const double slip = reinterpret_cast<const ELEMENT_SLIDER*>(e)->source_var_y.var_value;
    return slip * slip;
}

// Drawn above 20 V. Its one picture is drawn for 0; 1 draws nothing.
FLOAT64 GAUGE_API supply_indicator(ELEMENT_HEADER* e) {
    return reinterpret_cast<const ELEMENT_ICON*>(e)->source_var.var_value > 20 ? 0.0 : 1.0;
}

// The raw rate in 256ths.
FLOAT64 GAUGE_API turn_needle(ELEMENT_HEADER* e) {
    return reinterpret_cast<const ELEMENT_NEEDLE*>(e)->source_var.var_value * 0.00390625;
}

FAILURE_RECORD needle_failures[] = {{18, FAIL_ACTION_FREEZE, 0}, {20, FAIL_ACTION_ZERO, 0}, {}};

// ±4.5 deflects 45° either side of straight up and stops there.
NONLINEARITY needle_table[] = {
    {{118, 220}, -5, 0},
    {{118, 220}, -4.5, 0},
    {{184, 220}, 4.5, 0},
    {{184, 220}, 5, 0},
};

constinit Chain elements{turn_coordinator_gauge,
    static_image({.bitmap = 1090, .image_flags = 0x4003}),
    slider({.bitmap = 1110, .position = {133, 159}, .x = {.variable = SLIP_BALL, .scale = 0.6640625},
            .y = {.variable = SLIP_BALL, .scale = -0.00030517578125, .callback = ball_curve}, .image_flags = 0x4083}),
    icon({.bitmap = 1120, .position = {191, 62}, .pictures = 1, .variable = SUPPLY, .callback = supply_indicator,
          .image_flags = 0x4003}),
    needle({.bitmap = 1100, .centre = {151, 253}, .pivot = {24, 14}, .variable = TURN_RATE, .callback = turn_needle,
            .image_flags = 0x4083, .failures = needle_failures, .table = needle_table}),
    static_image({.bitmap = 1130, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    region({.box = {0, 0, 300, 200}, .help_id = 0xAB71}),
    end_region(),
    region({.box = {0, 200, 300, 100}, .help_id = 0xAB61}),
    end_region(),
    end_region(),
    end_list(),
};

}  // namespace zephel::turn_coordinator

GAUGEHDR zephel::turn_coordinator_gauge =
    records::gauge_header("Turn_Coordinator", 100, zephel::turn_coordinator::elements.elements,
                          zephel::turn_coordinator::mouse, nullptr);
