// The simulator's named panel windows: the idents its window toggle knows from the start, and
// the names a panel.cfg's `ident=` may give them.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "common/gauge_host.h"

namespace host {

struct NamedPanelWindow {
    const char* name;
    SINT32 ident;
};
inline constexpr NamedPanelWindow NAMED_PANEL_WINDOWS[] = {
    {"MAIN", 0},          {"THROTTLE", 10},     {"RADIO_STACK", 50}, {"COMPASS", 75},
    {"MINI_CONTROLS", 100}, {"ANNUNCIATOR", 125}, {"ANNUNCIATOR2", 150}, {"IFR_MAIN", 175},
    {"COLLECTIVE", 200},  {"GPS", 225},         {"OVERHEAD", 250},
};

// The ident of a panel.cfg window's `ident=`: a number, or a name with or without "_PANEL";
// none for anything else.
inline std::optional<SINT32> panel_window_ident(const std::string& ident) {
    if (ident.empty()) return std::nullopt;
    if (std::all_of(ident.begin(), ident.end(), [](char c) { return c >= '0' && c <= '9'; }) && ident.size() < 9)
        return std::stoi(ident);
    std::string name = ident;
    if (name.size() > 6 && name.ends_with("_PANEL")) name.resize(name.size() - 6);
    for (const NamedPanelWindow& n : NAMED_PANEL_WINDOWS)
        if (name == n.name) return n.ident;
    return std::nullopt;
}

}  // namespace host
