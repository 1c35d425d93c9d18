// The host's own help texts: what the simulator shows for the help ids and host tooltip ids
// that the modules name. Our wording; ids without a text are shown by number.
#pragma once

#include "common/gauge_host.h"

namespace host {

// The text for a help id, or null when the host has none.
const char* help_text(UINT32 id);

}  // namespace host
