// Talvane_Timer: the panel clock. Hour and minute hands from the time of day; a chronograph
// (seconds hand and fifteen-minute counter) with a start/stop and a reset button; a bezel
// turned a minute at a time by clicks on its left and right sides.
//
// Reads: elements 0x22D time of day (hour and minute hands), 0x25C elapsed simulation time
// (chronograph hands).
// Sends: nothing.
// Shares: nothing; keeps chrono_running, chrono_elapsed, chrono_last_time and bezel_minutes
// for every placed clock, from the module's load, never saved.
// Failures: none. Sounds: none.
#include <cmath>

#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::talvane_timer {
using namespace records;

SINT32 chrono_running = 0;    // 1 while the chronograph runs
double chrono_elapsed = 0;    // chronograph time, seconds
double chrono_last_time = 0;  // simulation time at the last chronograph update
SINT32 bezel_minutes = 0;     // -59 … 59

// Both hands call it every update; the second call finds the time unchanged. Stopped, it
// still follows the simulation time, so that starting again does not jump. A step back in
// time (a reload, a new flight) adds nothing: the chronograph carries on from the new time.
// It shows whole seconds.
FLOAT64 GAUGE_API chronograph(ELEMENT_HEADER* e) {
    const double now = reinterpret_cast<const ELEMENT_NEEDLE*>(e)->source_var.var_value;
    if (chrono_running && now > chrono_last_time) chrono_elapsed += now - chrono_last_time;
    chrono_last_time = now;
    return std::floor(chrono_elapsed);
}

// Six degrees a step, anticlockwise for positive steps.
FLOAT64 GAUGE_API bezel(ELEMENT_HEADER*) { return bezel_minutes * 6.0; }

BOOL32 GAUGE_API start_stop(PIXPOINT*, UINT32) {
    chrono_running = chrono_running ? 0 : 1;
    return 0;
}

// Running, it goes on from 0.
BOOL32 GAUGE_API reset(PIXPOINT*, UINT32) {
    chrono_elapsed = 0;
    return 0;
}

// The remainder truncates: back from 0 goes to -1 … -59 and then 0.
BOOL32 GAUGE_API bezel_forward(PIXPOINT*, UINT32) {
    bezel_minutes = (bezel_minutes + 1) % 60;
    return 0;
}
BOOL32 GAUGE_API bezel_back(PIXPOINT*, UINT32) {
    bezel_minutes = (bezel_minutes - 1) % 60;
    return 0;
}

constexpr PIXPOINT DIAL_CENTRE{127, 129};

// The hour hand turns once in 12 hours, the minute hand once an hour, both without limit.
NONLINEARITY hour_table[] = {{{127, 29}, 0, 0}, {{127, 229}, 21600, 0}};
NONLINEARITY minute_table[] = {{{127, 29}, 0, 0}, {{127, 229}, 1800, 0}};
// The counter turns once in 15 minutes on its small dial, the seconds hand once a minute.
NONLINEARITY counter_table[] = {{{127, 140}, 0, 0}, {{127, 200}, 450, 0}};
NONLINEARITY seconds_table[] = {{{127, 29}, 0, 0}, {{127, 229}, 30, 0}};

constinit Chain elements{talvane_timer_gauge,
    static_image({.bitmap = 400, .image_flags = 0x4003}),
    sprite({.bitmap = 460, .position = {12, 10}, .texture_centre = DIAL_CENTRE, .texture_scale = {1.0f, 1.0f},
            .rotation = {.scale = 1.0, .callback = bezel}, .image_flags = 0x4083}),
    needle({.bitmap = 440, .centre = DIAL_CENTRE, .pivot = {6, 6}, .variable = 0x22D, .image_flags = 0x4083,
            .table = hour_table}),
    needle({.bitmap = 430, .centre = DIAL_CENTRE, .pivot = {7, 7}, .variable = 0x22D, .image_flags = 0x4083,
            .table = minute_table}),
    needle({.bitmap = 420, .centre = {127, 170}, .pivot = {6, 6}, .variable = 0x25C, .callback = chronograph,
            .image_flags = 0x4083, .table = counter_table}),
    needle({.bitmap = 410, .centre = DIAL_CENTRE, .pivot = {8, 8}, .variable = 0x25C, .callback = chronograph,
            .image_flags = 0x4083, .table = seconds_table}),
    static_image({.bitmap = 450, .image_flags = 0x3}),
};

// The start/stop button below the dial, the reset button beside it, the bezel's two sides.
MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB16}),
    click_area({.box = {97, 253, 63, 55}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000, .handler = start_stop}),
    click_area({.box = {195, 255, 35, 43}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000, .handler = reset}),
    click_area({.box = {11, 67, 40, 116}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = bezel_forward}),
    click_area({.box = {207, 67, 40, 116}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = bezel_back}),
    end_region(),
    end_list(),
};

}  // namespace zephel::talvane_timer

GAUGEHDR zephel::talvane_timer_gauge =
    records::gauge_header("Talvane_Timer", 100, zephel::talvane_timer::elements.elements,
                          zephel::talvane_timer::mouse, nullptr);
