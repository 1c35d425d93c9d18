// The Player module's own code linked into a fuzz target and driven without a host, as its
// tests drive it: its module-wide state put back to the module's initial values before each
// input (the tests' own reset), its gauge and its display element.
#pragma once

#include <cstring>

#include "player/player.h"
#include "tests/player_state_reset.h"

extern "C" GAUGESLINKAGE_WITH_GAUGES<1> Linkage;

namespace fuzz {

using player_test::reset_player_state;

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
