// What `panelhost records` prints: every record a module holds, gauge by gauge, in the
// columns a panel designer reads in a gauge's table.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "host/host.h"

namespace host {

// The records of one placed gauge as the host sees them after installing it: the header,
// every element in chain order (the tables with the host's angles filled in) and the mouse
// list. Callbacks are named cb1, cb2, ... in order of first use within the gauge, so that a
// reader sees which elements share one.
nlohmann::ordered_json gauge_records(const GaugeInstance& instance);

// Every gauge of the module (or only `gauge`), placed without calling its gauge callback,
// so that listing records has no side effects (no sound, no state file).
nlohmann::ordered_json module_records(Host& host, Module& module, const std::optional<std::string>& gauge);

void print_records_text(std::ostream& out, const nlohmann::ordered_json& module);

}  // namespace host
