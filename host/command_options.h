// What the panelhost commands share on their command lines: the one-gauge commands' options
// and run (eval and render), and the drawing commands' scale.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

#include "host/flight_state.h"
#include "host/host.h"
#include "host/ins_standin.h"
#include "host/steps.h"

namespace host {

// eval and render: instances of one gauge, an optional flight state, the working folder and
// the folder browser's answer for the Player, the stand-in INS, a recording of what was
// played, and the steps.
struct OneGaugeOptions {
    std::string module, gauge;
    std::optional<std::string> param;
    int instances = 1;
    std::optional<std::string> state;
    std::optional<std::string> workdir, choose_folder;
    bool no_sound_device = false;
    bool ins = false, ins_hostile = false;  // run the stand-in external INS meanwhile
    std::optional<std::string> record_sound;
    std::vector<std::string> steps;
};

void add_one_gauge_options(CLI::App& command, OneGaugeOptions& options);

// The steps' words as steps, and what they are for, for a command's --help.
extern const char* const ONE_GAUGE_STEPS_HELP;
extern const char* const PANEL_STEPS_HELP;

// A host with the gauge's instances placed, the state set and the steps run.
class OneGaugeRun {
public:
    explicit OneGaugeRun(const OneGaugeOptions& options);
    std::optional<StandinIns> ins;  // stopped after the host has gone
    Host host;
    Module* module = nullptr;
    StepScope scope;
    // Instance K of the gauge (null once killed), for the report.
    std::vector<const GaugeInstance*> instances() const;
    // The instance the steps selected last, for drawing.
    const GaugeInstance& selected() const;
};

// --scale S: 0 < S <= 16.
void add_scale_option(CLI::App& command, double& scale);

}  // namespace host
