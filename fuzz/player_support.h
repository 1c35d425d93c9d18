// The Player module's own code linked into a fuzz target and driven without a host, as its
// tests drive it: its module-wide state put back to the module's initial values before each
// input, its gauge and its display element.
#pragma once

#include <cstring>

#include "player/player.h"

extern "C" GAUGESLINKAGE_WITH_GAUGES<1> Linkage;

namespace fuzz {

inline void reset_player_state() {
    using namespace player;
    dejstvije = pesnxZapuwena = igrat6 = pauza = nomerFajla = 0;
    install_track_list({});
    path.reset();
    neSahranxtsx = false;
    gromkast6 = DEFAULT_VOLUME;
    nazvanijePesni[0] = artist[0] = al6bom[0] = id3Tag[0] = '\0';
    dlinaId3Tag = sdvigId3Tag = scroll_ticks = 0;
    knopka_nazhata = knopka_previous_nazhata = knopka_stop_nazhata = knopka_pause_nazhata = knopka_next_nazhata =
        knopka_directory_nazhata = wqtchik_knopki = 0;
    vneshnijPraigryvatel6.reset();
}

inline GAUGEHDR& player_gauge() { return *Linkage.gauge_table[0]; }

// The gauge callback with a service id, as the host calls it.
inline void serve_player(SINT32 service_id) { player_gauge().gauge_callback(&player_gauge(), service_id, 0); }

// The display element, the last of the chain.
inline ELEMENT_STRING& player_display() {
    ELEMENT_HEADER* e = player_gauge().elements_list[0];
    while (e->next_element && e->next_element[0]) e = e->next_element[0];
    return *reinterpret_cast<ELEMENT_STRING*>(e);
}

}  // namespace fuzz
