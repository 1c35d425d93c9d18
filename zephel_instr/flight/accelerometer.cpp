// Accelerometer: g-meter with the present load, two memory needles for the lowest and
// highest load seen, and the button that resets them.
//
// Reads: 0x15F normal acceleration, 624 units = 1 g (needles, reset). Sends: nothing.
// Shares: g_min_memory, g_max_memory (module-wide, 0 at load, never saved; several placed
// g-meters share them). Failures: 2 listed with no action, 20 drops the needles to zero.
// Sounds: none.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel {
// The lowest and highest normal acceleration seen since the last reset, raw units. Both start
// at 0, so until the first reset the minimum needle rests at 0 g in level flight.
double g_min_memory = 0;
double g_max_memory = 0;
}  // namespace zephel

namespace zephel::accelerometer {
using namespace records;

enum : UINT32 { NORMAL_ACCELERATION = 0x15F };

double load(ELEMENT_HEADER* pelement) { return reinterpret_cast<ELEMENT_NEEDLE*>(pelement)->source_var.var_value; }

FLOAT64 GAUGE_API minimum_memory(ELEMENT_HEADER* pelement) {
    if (const double g = load(pelement); g < g_min_memory) g_min_memory = g;
    return g_min_memory;
}

FLOAT64 GAUGE_API maximum_memory(ELEMENT_HEADER* pelement) {
    if (const double g = load(pelement); g > g_max_memory) g_max_memory = g;
    return g_max_memory;
}

// Both memories take the present load.
BOOL32 GAUGE_API reset_memories(PIXPOINT*, UINT32) {
    MODULE_VAR present{};
    present.id = NORMAL_ACCELERATION;
    panel::lookup_var(&present);
    g_min_memory = g_max_memory = present.var_value;
    return 0;
}

FAILURE_RECORD needle_failures[] = {{2, FAIL_ACTION_NONE, 0}, {20, FAIL_ACTION_ZERO, 0}, {}};

// 22.5° per g, 0 g at 247.5°; the repeated end points stop the needles at -5 g and +10 g.
NONLINEARITY needle_table[] = {
    {{201, 201}, -6240, 0},
    {{201, 201}, -3120, 0},
    {{44, 167}, 0, 0},
    {{223, 169}, 6240, 0},
    {{223, 169}, 12480, 0},
};

constinit Chain elements{accelerometer_gauge,
    static_image({.bitmap = 1050, .image_flags = 0x4003}),
    needle({.bitmap = 1060, .centre = {131, 131}, .pivot = {42, 15}, .variable = NORMAL_ACCELERATION,
            .image_flags = 0x4083, .failures = needle_failures, .table = needle_table}),
    needle({.bitmap = 1070, .centre = {131, 131}, .pivot = {43, 15}, .variable = NORMAL_ACCELERATION,
            .callback = minimum_memory, .image_flags = 0x4083, .failures = needle_failures, .table = needle_table}),
    needle({.bitmap = 1070, .centre = {131, 131}, .pivot = {43, 15}, .variable = NORMAL_ACCELERATION,
            .callback = maximum_memory, .image_flags = 0x4083, .failures = needle_failures, .table = needle_table}),
    static_image({.bitmap = 1080, .image_flags = 0x3}),
};

// The reset button: the 50-pixel square at (2,210).
MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xA51C}),
    region({.box = {2, 210, 50, 50}, .help_id = 0xA527}),
    click_area({.box = {0, 0, 50, 50}, .cursor = CURSOR_HAND, .mouse_flags = 0x20200000, .handler = reset_memories}),
    end_region(),
    end_region(),
    end_list(),
};

}  // namespace zephel::accelerometer

GAUGEHDR zephel::accelerometer_gauge =
    records::gauge_header("Accelerometer", 100, zephel::accelerometer::elements.elements,
                          zephel::accelerometer::mouse, nullptr);
