// Fuel_Flow: engine fuel flow in litres per hour on a 0–1200 dial, a reference index set with
// two click zones, and a four-digit window totalising the fuel used since the module loaded.
//
// Reads: 0x27E fuel flow, lb/h (needle; totaliser at service 6); 0x25C simulation time, s
// (totaliser at services 2 and 6). Sends: nothing. Shares: nothing; module state
// `fuel_flow_index`, `fuel_used_litres`, `fuel_used_prev_time`. Failures: 20 freezes the
// read-out and the flow needle. Sounds: none.
#include <algorithm>
#include <cmath>

#include "common/gauge_records.h"
#include "common/number_text.h"
#include "zephel_instr/frame/catalogue.h"

namespace zephel::fuel_flow {
using namespace records;

// Litres per pound of fuel (one litre weighs 1.7441479524438575 lb).
constexpr FLOAT64 LITRES_PER_POUND = 0.5733458555501696;
constexpr FLOAT64 INDEX_STEP = 10, INDEX_TOP = 1200;

// The reference index, in the needles' unit (lb/h): 0…1200 covers the dial up to about
// 688 l/h.
FLOAT64 fuel_flow_index = 580.0;
FLOAT64 fuel_used_litres = 0.0;
FLOAT64 fuel_used_prev_time = 0.0;

MODULE_VAR flow_var{.id = 0x27E};
MODULE_VAR time_var{.id = 0x25C};

// Integrates the flow over simulation time. A step back in time (a reloaded situation, a reset
// clock) adds nothing and the count goes on from the new time; an unreadable step adds
// nothing either, so the total is never lost.
void GAUGE_API totaliser(GAUGEHDR*, SINT32 service_id, PTRWORD) {
    if (service_id == PANEL_SERVICE_PRE_INSTALL) {
        panel::lookup_var(&time_var);
        fuel_used_prev_time = time_var.var_value;
    } else if (service_id == PANEL_SERVICE_PRE_UPDATE) {
        panel::lookup_var(&time_var);
        panel::lookup_var(&flow_var);
        const FLOAT64 now = time_var.var_value;
        if (now > fuel_used_prev_time) {
            const FLOAT64 litres = (now - fuel_used_prev_time) * flow_var.var_value / 3600 * LITRES_PER_POUND;
            if (std::isfinite(litres)) fuel_used_litres += litres;
        }
        if (!std::isnan(now)) fuel_used_prev_time = now;
    }
}

// Whole litres, right-aligned in four characters. Like a mechanical counter the window stops
// at 9999; a negative total leaves the last text.
FLOAT64 GAUGE_API fuel_used_text(ELEMENT_HEADER* pelement) {
    auto* text = reinterpret_cast<ELEMENT_STRING*>(pelement);
    const FLOAT64 used = fuel_used_litres;
    if (used >= 0 && text->string)
        number_text::print_whole(text->string, text->char_count + 1, std::min(std::nearbyint(used), 9999.0), 4);
    return used;
}

FLOAT64 GAUGE_API index_value(ELEMENT_HEADER*) { return fuel_flow_index; }

BOOL32 GAUGE_API index_down(PIXPOINT*, UINT32) {
    if (fuel_flow_index > 0) fuel_flow_index -= INDEX_STEP;
    return 0;
}

BOOL32 GAUGE_API index_up(PIXPOINT*, UINT32) {
    if (fuel_flow_index < INDEX_TOP) fuel_flow_index += INDEX_STEP;
    return 0;
}

FAILURE_RECORD freeze_on_supply_loss[] = {{20, FAIL_ACTION_FREEZE, 0}, {}};

// 0 l/h at 237°, 600 at twelve o'clock, 1200 at 482.7° and no further; no lower stop. Both
// needles turn on it, so the index is read in lb/h too.
NONLINEARITY dial_table[] = {
    {{50, 215}, 0.0, 0},
    {{150, 34}, 1046.4887714663146, 0},
    {{253, 216}, 2092.977542932629, 0},
    {{253, 216}, 2267.3923381770146, 0},
};

constinit Chain elements{fuel_flow_gauge,
    static_image({.bitmap = 3200, .image_flags = 0x4003}),
    string({.position = {102, 234}, .box = {96, 27}, .characters = 4, .variable = 0x27E, .callback = fuel_used_text,
            .text_colour = 0x0087FF, .background_colour = 0x000000, .highlight_colour = 0x00FFFF, .font = "Quartz",
            .weight = 400, .charset = 1, .text_flags = 0x25, .image_flags = 0x7, .failures = freeze_on_supply_loss}),
    needle({.bitmap = 3230, .centre = {150, 150}, .pivot = {0, 9}, .callback = index_value, .image_flags = 0x4083,
            .table = dial_table}),
    needle({.bitmap = 3210, .centre = {150, 150}, .pivot = {10, 10}, .variable = 0x27E, .image_flags = 0x4083,
            .failures = freeze_on_supply_loss, .table = dial_table}),
    static_image({.bitmap = 3220, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0xAB28}),
    click_area({.box = {248, 250, 20, 40}, .cursor = CURSOR_DOWNARROW, .mouse_flags = 0x20200000, .handler = index_down}),
    click_area({.box = {268, 250, 20, 40}, .cursor = CURSOR_UPARROW, .mouse_flags = 0x20200000, .handler = index_up}),
    end_region(),
    end_list(),
};

}  // namespace zephel::fuel_flow

GAUGEHDR zephel::fuel_flow_gauge =
    records::gauge_header("Fuel_Flow", 100, zephel::fuel_flow::elements.elements, zephel::fuel_flow::mouse,
                          zephel::fuel_flow::totaliser);
