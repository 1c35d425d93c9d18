// The Player module's own state put back to the module's initial values, for the tests and
// the fuzz targets that link the module's code and drive it without a host.
#pragma once

#include "player/player.h"

namespace player_test {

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

}  // namespace player_test
