// A flight state: token variable values, and the clicks that set the switches the gauges keep
// themselves (the radio heads' power switches), read from a small text file.
//
//   # comment (also after a value)
//   0x3D  210          token variable and value (decimal or 0x-hex)
//   click Radio_COM1 205 185 [left|right]    a click on the first placed gauge of that name
//   atc-id F-ZAB       the ATC identifier the host answers
//   text "(A:ATC ID,string)" "F-ZAB X"    any text the host's calculator call answers
//   frames 40           after the clicks, frames run so that lagging needles settle
//
// Words are separated by blanks; a word in double quotes may hold blanks and '#'.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"

namespace host {

struct StateClick {
    std::string gauge;
    int x = 0, y = 0;
    MouseButton button = MouseButton::left;
    int line = 0;
};

struct FlightState {
    std::string path;
    std::vector<std::pair<UINT32, double>> variables;  // in file order
    std::vector<StateClick> clicks;
    std::vector<std::pair<std::string, std::string>> texts;  // calculator expression, text answered
    int frames = 0;  // run after the clicks
};

// Reads a state file; throws std::runtime_error "FILE:LINE: reason" for a malformed line.
FlightState read_flight_state(const std::string& path);
FlightState parse_flight_state(const std::string& text, const std::string& path);

// A whole text file; throws std::runtime_error "cannot read WHAT PATH", or "WHAT PATH is not a
// file" for a folder.
std::string read_text_file(const std::string& path, const std::string& what);

// Sets the variables and texts, then clicks on the gauges placed in the host. Returns one warning per
// click whose gauge is not placed.
std::vector<std::string> apply_flight_state(Host& host, const FlightState& state);

// Puts the placed gauges into the state: its variables and texts, one frame so that every
// gauge has been through its first passes, then its clicks and its frames. Returns apply_flight_state's warnings.
std::vector<std::string> settle_flight_state(Host& host, const FlightState& state);

}  // namespace host
