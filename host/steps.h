// The steps of `panelhost eval`, `render` and `panel`: what to do to the placed gauges, in order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/host.h"

namespace host {

struct Step {
    enum class Kind { set, frame, click, fail, repair, service, hold, hover, wait, instance, kill, text, move } kind;
    UINT32 id = 0;            // set, move: variable; fail/repair: key; service: id
    double value = 0;         // set, move: value; hold, wait: seconds
    double seconds = 0;       // move: how long the travel takes
    int count = 1;            // frame: how many; instance: its number
    int x = 0, y = 0;         // click, hold, hover
    MouseButton button = MouseButton::left;
    std::optional<UINT32> action;  // fail
    std::string gauge;             // click on a panel: the gauge's name
    std::string expression, text;  // text: a calculator expression and the text it answers
};

// The most frames one step runs: 1 000 000 frames are 15 h 26 min of simulated time at 18 Hz.
constexpr int MAX_FRAMES_PER_STEP = 1'000'000;

// Takes one step off args[pos...] and moves pos past it; none when args[pos] starts no step.
// Throws std::runtime_error with a readable message for a malformed step.
std::optional<Step> parse_step(const std::vector<std::string>& args, std::size_t& pos);
// Every word from pos on as steps; throws for a word that starts none.
std::vector<Step> parse_steps(const std::vector<std::string>& args, std::size_t pos = 0);

// What the steps act on. The one-gauge commands (eval, render) place instances of one gauge,
// numbered from 1; `instance K` selects the one the following steps act on (at first the
// first), `kill` kills it. On a panel nothing is selected: a click names its gauge, a service
// goes to every placed gauge.
struct StepScope {
    std::vector<GaugeInstance*> instances;  // null once killed
    std::size_t selected = 0;
    bool panel() const { return instances.empty(); }
};

// Runs the steps in order, then one frame when none of them ran a frame, so that what is
// reported or drawn afterwards is a refreshed frame.
void run_steps(Host& host, const std::vector<Step>& steps, StepScope& scope);

// The first placed gauge of that name, or null.
GaugeInstance* first_placed(const Host& host, const std::string& gauge);

// Reads a number written in decimal or with a 0x prefix.
std::optional<double> parse_number(const std::string& text);

}  // namespace host
