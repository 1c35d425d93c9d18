// The Windows build of panelhost does not draw: drawing is done with cairo, in the Linux
// build. The drawing commands are there to say so.
#include <stdexcept>

#include "host/view_commands.h"

namespace host {

void add_view_commands(CLI::App& app) {
    for (const char* name : {"render", "panel", "gallery", "serve"}) {
        CLI::App* command = app.add_subcommand(name, "draws: only in the Linux build of panelhost");
        command->allow_extras();
        command->callback([name] {
            throw std::runtime_error(std::string(name) +
                                     " draws with cairo, which only the Linux build of panelhost has; this Windows "
                                     "build runs list, records and eval");
        });
    }
}

}  // namespace host
