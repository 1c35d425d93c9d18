// player: the music-player gauge, a 1024 × 300 front plate with five push buttons, two
// volume zones and a one-line display of the current track's tags. A click only leaves a
// pending action; the gauge callback carries it out on the next drawing pass.
//
// Reads: 364, 565, 575 enabling variables (choose-folder icon). Sends: no key events; the
// external player gets window messages (external_player.cpp). Shares: the module-wide player
// state below, with external_player.cpp and track_list.cpp. Failures: none. Sounds: none.
#include <cstdio>

#include "common/module_frame.h"
#include "player/player.h"

namespace player {
using namespace records;

// ---- module-wide player state ----
SINT32 dejstvije = ACTION_NONE;
SINT32 pesnxZapuwena = 0;
SINT32 igrat6 = 0;
SINT32 pauza = 0;
SINT32 nomerFajla = 0;
SINT32 kalVaFajlav = 0;
std::vector<std::u16string> fajly;
std::optional<std::string> path;
bool neSahranxtsx = false;
SINT32 gromkast6 = DEFAULT_VOLUME;
char nazvanijePesni[TAG_TEXT_SIZE] = "";
char artist[TAG_TEXT_SIZE] = "";
char al6bom[TAG_TEXT_SIZE] = "";
char id3Tag[DISPLAY_TEXT_SIZE] = "";
SINT32 dlinaId3Tag = 0;
SINT32 sdvigId3Tag = 0;
SINT32 scroll_ticks = 0;
SINT32 knopka_nazhata = 0;
SINT32 knopka_previous_nazhata = 0;
SINT32 knopka_stop_nazhata = 0;
SINT32 knopka_pause_nazhata = 0;
SINT32 knopka_next_nazhata = 0;
SINT32 knopka_directory_nazhata = 0;
SINT32 wqtchik_knopki = 0;
std::unique_ptr<VneshnijPraigryvatel6> vneshnijPraigryvatel6;

namespace {

// Texts this long or longer scroll; shorter ones show their first half (one whole copy).
constexpr SINT32 SCROLL_LENGTH = 48;
constexpr int SHOWN_CHARACTERS = 24;
// The scroll offset advances on every eleventh call.
constexpr SINT32 SCROLL_TICKS = 10;

// The player runs only while one of these reads exactly 1.0.
constexpr UINT32 ENABLING_VARIABLES[] = {364, 565, 575};

// A pressed picture lasts until the five icon callbacks have advanced the count to 20: four
// passes. A new click during the display does not restart the count.
constexpr SINT32 PRESS_DISPLAY_COUNT = 20;

}  // namespace

void abnavit6_wqtchik_knopki() {
    if (!knopka_nazhata) return;
    if (++wqtchik_knopki != PRESS_DISPLAY_COUNT) return;
    wqtchik_knopki = 0;
    knopka_nazhata = knopka_previous_nazhata = knopka_stop_nazhata = knopka_pause_nazhata = knopka_next_nazhata =
        knopka_directory_nazhata = 0;
}

// ---- icon value callbacks: the released (0) or pressed (1) picture ----
template <SINT32* Pressed>
FLOAT64 GAUGE_API button_picture(ELEMENT_HEADER*) {
    abnavit6_wqtchik_knopki();
    return *Pressed ? 1.0 : 0.0;
}
constexpr PELEMENT_CALLBACK player_previousOnOff = button_picture<&knopka_previous_nazhata>;
constexpr PELEMENT_CALLBACK player_stopOnOff = button_picture<&knopka_stop_nazhata>;
constexpr PELEMENT_CALLBACK player_pauseOnOff = button_picture<&knopka_pause_nazhata>;
constexpr PELEMENT_CALLBACK player_nextOnOff = button_picture<&knopka_next_nazhata>;

// The choose-folder button also makes the enabling check: with none of the three variables
// at exactly 1.0 it queues Stop, on every pass while that lasts.
FLOAT64 GAUGE_API player_directoryOnOff(ELEMENT_HEADER*) {
    abnavit6_wqtchik_knopki();
    bool enabled = false;
    for (UINT32 id : ENABLING_VARIABLES)
        if (panel::read_var(id) == 1.0) enabled = true;
    if (!enabled && dejstvije == ACTION_NONE) dejstvije = ACTION_STOP;
    return knopka_directory_nazhata ? 1.0 : 0.0;
}

// The display: a long text scrolls 24 characters at a time through its doubled line; a short
// one shows its first copy, cut at half its length.
FLOAT64 GAUGE_API player_string_cb(ELEMENT_HEADER* pelement) {
    auto* display = reinterpret_cast<ELEMENT_STRING*>(pelement);
    const char* shown = id3Tag;
    if (dlinaId3Tag >= SCROLL_LENGTH) {
        if (++scroll_ticks > SCROLL_TICKS) {
            scroll_ticks = 0;
            if (++sdvigId3Tag > dlinaId3Tag / 2) sdvigId3Tag = 0;
        }
        shown = id3Tag + sdvigId3Tag;
    } else {
        id3Tag[dlinaId3Tag / 2] = '\0';
    }
    if (display->string) std::snprintf(display->string, display->char_count + 1, "%.*s", SHOWN_CHARACTERS, shown);
    return 0.0;
}

// ---- mouse handlers: each leaves its action pending, replacing any still pending ----
template <SINT32* Pressed, SINT32 Action>
BOOL32 GAUGE_API press_button(PIXPOINT*, UINT32) {
    knopka_nazhata = 1;
    *Pressed = 1;
    dejstvije = Action;
    return 0;
}
constexpr PMOUSE_CALLBACK player_atkryt6Papku = press_button<&knopka_directory_nazhata, ACTION_CHOOSE_FOLDER>;
constexpr PMOUSE_CALLBACK player_sledPesnx = press_button<&knopka_next_nazhata, ACTION_NEXT>;
constexpr PMOUSE_CALLBACK player_pauza = press_button<&knopka_pause_nazhata, ACTION_PAUSE>;
constexpr PMOUSE_CALLBACK player_predPesnx = press_button<&knopka_previous_nazhata, ACTION_PREVIOUS>;

// Play/Stop plays when nothing has been started or while paused, and stops otherwise.
BOOL32 GAUGE_API player_igrat6Fajl_astanavit6(PIXPOINT*, UINT32) {
    knopka_nazhata = 1;
    knopka_stop_nazhata = 1;
    dejstvije = !pesnxZapuwena || pauza ? ACTION_PLAY : ACTION_STOP;
    return 0;
}

// The volume zones show no pressed picture.
template <SINT32 Action>
BOOL32 GAUGE_API press_zone(PIXPOINT*, UINT32) {
    dejstvije = Action;
    return 0;
}
constexpr PMOUSE_CALLBACK player_uvelichit6Gromkast6 = press_zone<ACTION_VOLUME_UP>;
constexpr PMOUSE_CALLBACK player_umen6shyt6Gromkast6 = press_zone<ACTION_VOLUME_DOWN>;

void GAUGE_API PlayerCallback(GAUGEHDR*, SINT32 service_id, PTRWORD) {
    switch (service_id) {
        case PANEL_SERVICE_PRE_INSTALL:
            vastanavit6Sastajanije();
            break;
        case PANEL_SERVICE_PRE_DRAW:
            action_step();
            break;
        case PANEL_SERVICE_PRE_KILL:
            if (pesnxZapuwena) astanavit6Pesnju();
            sahranit6Sastajanije();
            break;
        default:
            break;
    }
}

// ---- records ----
extern GAUGEHDR gaugehdr_player;

// The element list: player_background, player_previous, player_stop, player_pause, player_next,
// player_directory, player_string. The pressed picture of each button is the one after its
// released picture.
constinit Chain player_list{gaugehdr_player,
    static_image({.bitmap = 0x2600, .image_flags = 0x1}),
    icon({.bitmap = 0x2608, .position = {170, 224}, .pictures = 2, .scale = 0.0, .callback = player_previousOnOff,
          .image_flags = 0x3}),
    icon({.bitmap = 0x2602, .position = {290, 224}, .pictures = 2, .scale = 0.0, .callback = player_stopOnOff,
          .image_flags = 0x3}),
    icon({.bitmap = 0x2606, .position = {411, 224}, .pictures = 2, .scale = 0.0, .callback = player_pauseOnOff,
          .image_flags = 0x3}),
    icon({.bitmap = 0x2604, .position = {531, 224}, .pictures = 2, .scale = 0.0, .callback = player_nextOnOff,
          .image_flags = 0x3}),
    icon({.bitmap = 0x2610, .position = {647, 224}, .pictures = 2, .scale = 0.0, .callback = player_directoryOnOff,
          .image_flags = 0x3}),
    string({.position = {250, 100}, .box = {500, 70}, .characters = 25, .callback = player_string_cb,
            .text_colour = 0x004080, .background_colour = 0x000000, .highlight_colour = 0x5C5C5C,
            .font = "Courier New", .weight = 400, .charset = 1, .text_flags = 0x25, .image_flags = 0x7}),
};

// Each button or zone: a region with its tooltip (which names no cursor, 0) and one click
// area filling it.
MOUSERECT player_mouse_rect[] = {
    region({.box = WHOLE_GAUGE}),
    region({.box = {647, 224, 110, 76}}),
    tooltip({.text = "Choose folder", .cursor = 0}),
    click_area({.box = {0, 0, 110, 76}, .cursor = CURSOR_HAND, .mouse_flags = 0xE0000000,
                .handler = player_atkryt6Papku}),
    end_region(),
    region({.box = {290, 224, 110, 76}}),
    tooltip({.text = "Play/Stop", .cursor = 0}),
    click_area({.box = {0, 0, 110, 76}, .cursor = CURSOR_HAND, .mouse_flags = 0xE0000000,
                .handler = player_igrat6Fajl_astanavit6}),
    end_region(),
    region({.box = {531, 224, 110, 76}}),
    tooltip({.text = "Next", .cursor = 0}),
    click_area({.box = {0, 0, 110, 76}, .cursor = CURSOR_HAND, .mouse_flags = 0xE0000000,
                .handler = player_sledPesnx}),
    end_region(),
    region({.box = {411, 224, 110, 76}}),
    tooltip({.text = "Pause", .cursor = 0}),
    click_area({.box = {0, 0, 110, 76}, .cursor = CURSOR_HAND, .mouse_flags = 0xE0000000, .handler = player_pauza}),
    end_region(),
    region({.box = {170, 224, 110, 76}}),
    tooltip({.text = "Previous", .cursor = 0}),
    click_area({.box = {0, 0, 110, 76}, .cursor = CURSOR_HAND, .mouse_flags = 0xE0000000,
                .handler = player_predPesnx}),
    end_region(),
    region({.box = {912, 80, 56, 112}}),
    tooltip({.text = "Volume +", .cursor = 0}),
    click_area({.box = {0, 0, 56, 112}, .cursor = CURSOR_HAND, .mouse_flags = 0xE0004000,
                .handler = player_uvelichit6Gromkast6}),
    end_region(),
    region({.box = {856, 80, 56, 112}}),
    tooltip({.text = "Volume -", .cursor = 0}),
    click_area({.box = {0, 0, 56, 112}, .cursor = CURSOR_HAND, .mouse_flags = 0xE0002000,
                .handler = player_umen6shyt6Gromkast6}),
    end_region(),
    end_region(),
    end_list(),
};

const char player_gauge_name[] = "player";

// The gauge brings its own routines, which hand its element list to the host's services.
GAUGEHDR gaugehdr_player = module_frame::with_routines<module_frame::ElementListRoutines<gaugehdr_player>>(
    gauge_header(player_gauge_name, 158, player_list.elements, player_mouse_rect, PlayerCallback));

}  // namespace player

extern "C" {
GAUGE_EXPORT GAUGESLINKAGE_WITH_GAUGES<1> Linkage = module_frame::linkage(0x900, {&player::gaugehdr_player});
}
