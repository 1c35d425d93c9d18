// The commands of panelhost that draw: render (one gauge), panel (a panel.cfg), gallery
// (every gauge of every module, with an HTML page) and serve (the live panel in a browser). Errors are thrown as std::runtime_error.
#pragma once

#include <CLI/CLI.hpp>

namespace host {

void add_view_commands(CLI::App& app);

}  // namespace host
