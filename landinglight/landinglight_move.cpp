// rw400_landinglight_move: a helicopter's five-way landing-light switch. Four areas send a
// light-movement command and show the switch pushed that way for a few ticks; the fifth
// sends its command alone. The optional sound library is loaded at set-up and released at
// the end, and never called.
//
// Reads: 1 time count (areas 1 to 4, each update). Sends: 0x10146 to 0x1014A, the light
// movement commands. Shares: the switch position, return time, first-pass flag and sound
// library among every instance. Failures: none (empty lists). Sounds: none; "GaugeSound" is
// only loaded and released.
#include "common/conversions.h"
#include "common/module_frame.h"
#include "platform/platform.h"

namespace landinglight {
using namespace records;

extern GAUGEHDR gauge;

// ---- module state, shared by every instance of the gauge ----
SINT32 switch_position = 0;  // the picture shown, 0 (rest) to 4
SINT32 return_time = 0;      // the tick count after which the switch returns to rest
SINT32 first_pass_done = 0;
MODULE_VAR time_var = {.id = 1};
platform::LibraryHandle sound_library = nullptr;
void* play_sound_entry = nullptr;
void* stop_sound_entry = nullptr;

// How long a pushed switch stays pushed, in ticks of the time variable.
constexpr FLOAT64 PUSH_TICKS = 6.0;

FLOAT64 GAUGE_API switch_value(ELEMENT_HEADER*) { return switch_position; }

// Areas 1 to 4: push the switch that way until the time variable passes now + 6 (the
// return time truncated toward zero), and send the area's light command.
template <SINT32 Position, UINT32 EventId>
BOOL32 GAUGE_API push(PIXPOINT*, UINT32) {
    panel::lookup_var(&time_var);
    return_time = conv::to_int32(time_var.var_value + PUSH_TICKS);
    switch_position = Position;
    panel::trigger_key_event(EventId, 0);
    return 0;
}

// Area 5 sends its command and moves nothing.
BOOL32 GAUGE_API press_centre(PIXPOINT*, UINT32) {
    panel::trigger_key_event(0x1014A, 0);
    return 0;
}

// The library is loaded once while no instance holds it and released once; a second
// instance's set-up or kill does not load it again or release a handle already gone.
void load_sound_library() {
    if (sound_library) return;
    sound_library = platform::load_library("GaugeSound");
    play_sound_entry = platform::library_symbol(sound_library, "GaugePlaySound");
    stop_sound_entry = platform::library_symbol(sound_library, "GaugeStopSound");
}

void release_sound_library() {
    if (sound_library) platform::free_library(sound_library);
    sound_library = nullptr;
    play_sound_entry = nullptr;
    stop_sound_entry = nullptr;
}

void GAUGE_API gauge_callback(GAUGEHDR*, SINT32 service_id, PTRWORD) {
    switch (service_id) {
        case PANEL_SERVICE_POST_INSTALL:
            load_sound_library();
            break;
        case PANEL_SERVICE_PRE_UPDATE:
            panel::lookup_var(&time_var);
            if (time_var.var_value > return_time) switch_position = 0;
            break;
        case PANEL_SERVICE_PRE_DRAW:
            if (!first_pass_done) {
                first_pass_done = 1;
                switch_position = 0;
                return_time = 0;
            }
            break;
        case PANEL_SERVICE_PRE_KILL:
            release_sound_library();
            break;
        default:
            break;
    }
}

// Both elements carry an empty failure list.
FAILURE_RECORD no_failures[] = {{}};

constinit Chain elements{gauge,
    static_image({.bitmap = 0x1400, .position = {0, 0}, .image_flags = 0x83, .failures = no_failures}),
    icon({.bitmap = 0x1100, .position = {25, 0}, .pictures = 5, .scale = 0.0, .callback = switch_value,
          .image_flags = 0x83, .failures = no_failures}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE}),
    click_area({.box = {57, 0, 42, 34}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000,
                .handler = push<1, 0x10147>}),
    click_area({.box = {56, 62, 44, 36}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000,
                .handler = push<2, 0x10146>}),
    click_area({.box = {30, 28, 28, 43}, .cursor = CURSOR_HAND, .mouse_flags = 0x20200000,
                .handler = push<3, 0x10148>}),
    click_area({.box = {102, 33, 27, 38}, .cursor = CURSOR_HAND, .mouse_flags = 0x20200000,
                .handler = push<4, 0x10149>}),
    click_area({.box = {69, 38, 21, 22}, .cursor = CURSOR_HAND, .mouse_flags = 0x20200000, .handler = press_centre}),
    end_region(),
    end_list(),
};

GAUGEHDR gauge = gauge_header("rw400_landinglight_move", 100, elements.elements, mouse, gauge_callback);

}  // namespace landinglight

extern "C" {
GAUGE_EXPORT GAUGESLINKAGE_WITH_GAUGES<1> Linkage = module_frame::linkage(0x800, {&landinglight::gauge});
}
