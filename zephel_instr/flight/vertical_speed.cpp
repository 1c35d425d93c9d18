// Vertical_Speed: vertical speed in hundreds of feet per minute, stopping at ±2500 ft/min.
//
// Reads: 0x41 vertical speed, metres per second × 256 (needle). Sends: nothing.
// Shares: nothing. Failures: 19 freezes the needle, 3 drops it to zero. Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::vertical_speed {
using namespace records;

// The dial reads feet per minute; the variable counts metres per second × 256.
constexpr double fpm(double feet_per_minute) { return feet_per_minute * 256 / (60 * 3.28084); }

FAILURE_RECORD needle_failures[] = {{19, FAIL_ACTION_FREEZE, 0}, {3, FAIL_ACTION_ZERO, 0}, {}};

// 0 at nine o'clock, climbs clockwise; the repeated end points make the stops.
NONLINEARITY needle_table[] = {
    {{264, 162}, fpm(-3000), 0},
    {{264, 162}, fpm(-2500), 0},
    {{246, 213}, fpm(-2000), 0},
    {{133, 267}, fpm(-1000), 0},
    {{67, 228}, fpm(-500), 0},
    {{35, 148}, fpm(0), 0},
    {{67, 67}, fpm(500), 0},
    {{137, 39}, fpm(1000), 0},
    {{247, 91}, fpm(2000), 0},
    {{263, 143}, fpm(2500), 0},
    {{263, 143}, fpm(3000), 0},
};

constinit Chain elements{vertical_speed_gauge,
    static_image({.bitmap = 1140, .image_flags = 0x4003}),
    needle({.bitmap = 1150, .centre = {150, 148}, .pivot = {66, 11}, .variable = 0x41, .image_flags = 0x4083,
            .failures = needle_failures, .table = needle_table}),
    static_image({.bitmap = 1160, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.help_id = 0x3099}),
    end_region(),
    end_list(),
};

}  // namespace zephel::vertical_speed

GAUGEHDR zephel::vertical_speed_gauge =
    records::gauge_header("Vertical_Speed", 100, zephel::vertical_speed::elements.elements,
                          zephel::vertical_speed::mouse, nullptr);
