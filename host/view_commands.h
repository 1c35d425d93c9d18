// The commands of panelhost that draw: render (one gauge), panel (a panel.cfg) and gallery
// (every gauge of every module, with an HTML page). Errors are thrown as std::runtime_error.
#pragma once

#include <CLI/CLI.hpp>

namespace host {

void add_view_commands(CLI::App& app);

}  // namespace host
