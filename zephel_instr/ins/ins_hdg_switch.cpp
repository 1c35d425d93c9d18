// INS_HDG_Switch: the lever that puts the external INS's unit 0 in NAV selection (up) or not
// (down). It shows what the INS publishes, and a click asks the INS for the other position;
// the lever moves once the INS has carried the request out. Without the INS (or its region)
// the lever stays down and a click only clicks.
//
// Reads: the INS link's nav_select of unit 0 (no token variable). Sends: no key event; writes
// unit 0's request byte in the region shared with the INS. Shares: nothing. Failures: none.
// Sounds: WAVE 10, the lever's click.
#include "common/gauge_records.h"
#include "zephel_instr/frame/catalogue.h"
#include "zephel_instr/ins/ins_link.h"
#include "zephel_instr/sound/sound.h"

namespace zephel::ins_hdg_switch {
using namespace records;

constexpr int INS_UNIT = 0;

sound::GaugeSound click_sound{.wave_id = 10};

// Up for any selection but 0 (a byte of 0xFF, -1, is up too).
FLOAT64 GAUGE_API lever_position(ELEMENT_HEADER*) { return ins_link_get_nav_select(INS_UNIT) != 0 ? 1.0 : 0.0; }

// Asks for the other position; the request stays set until the INS takes it.
BOOL32 GAUGE_API move_lever(PIXPOINT*, UINT32) {
    const int wanted = ins_link_get_nav_select(INS_UNIT) == 0 ? 1 : 0;
    ins_link_request_nav_select(INS_UNIT, wanted);
    sound::click(click_sound);
    return 0;
}

void GAUGE_API gauge_callback(GAUGEHDR* gauge, SINT32 service_id, PTRWORD extra_data) {
    sound::serve(click_sound, gauge, service_id, extra_data);
}

constinit Chain elements{ins_hdg_switch_gauge,
    static_image({.bitmap = 4480, .image_flags = 0x3}),
    icon({.bitmap = 4490, .pictures = 2, .callback = lever_position, .image_flags = 0x3}),
};

MOUSERECT mouse[] = {
    region({.box = WHOLE_GAUGE, .help_id = 0}),
    tooltip({.text = "INS NAV mode selector"}),
    click_area({.box = {0, 0, 30, 62}, .cursor = CURSOR_HAND, .mouse_flags = 0x20000000, .handler = move_lever}),
    end_region(),
    end_list(),
};

}  // namespace zephel::ins_hdg_switch

GAUGEHDR zephel::ins_hdg_switch_gauge =
    records::gauge_header("INS_HDG_Switch", 20, zephel::ins_hdg_switch::elements.elements,
                          zephel::ins_hdg_switch::mouse, zephel::ins_hdg_switch::gauge_callback);
