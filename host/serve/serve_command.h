// `panelhost serve PANEL.cfg`: the command line of the live panel.
#pragma once

#include <CLI/CLI.hpp>

namespace host {

void add_serve_command(CLI::App& app);

}  // namespace host
