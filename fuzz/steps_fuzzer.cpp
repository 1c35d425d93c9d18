// The step language of eval, render and panel: one word a line, as the command line hands
// them over, read and run on two placed instances of a gauge. A malformed step, or one that
// cannot act (on a killed instance, on an instance not placed), must be refused with a
// std::runtime_error and nothing else.
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "fuzz_support.h"
#include "host/steps.h"

namespace {

// Gauges with click areas that repeat while held, sounds, parameter keys and host texts.
constexpr const char* GAUGES[] = {"Radio_COM1", "Radio_Altimeter", "Registration", "Avionics_Switch",
                                  "Autopilot", "Radios_Toggle", "Altimeter"};
// Frames and holds are shortened and waits left out, so that an input runs in milliseconds:
// what a long run adds is the soak's to find.
constexpr int MOST_FRAMES = 36;
constexpr double LONGEST_HOLD = 2.0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::initialize({"Zephel_Instr"}); }

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::string_view first = input.line();
    const char* gauge = GAUGES[first.empty() ? 0 : static_cast<unsigned char>(first[0]) % std::size(GAUGES)];
    std::vector<std::string> words;
    for (std::string_view line = input.line(); !line.empty() || !input.rest().empty(); line = input.line())
        words.emplace_back(line);

    std::vector<host::Step> steps;
    try {
        steps = host::parse_steps(words);
    } catch (const std::runtime_error&) {
        return 0;
    }
    std::erase_if(steps, [](const host::Step& s) { return s.kind == host::Step::Kind::wait; });
    for (host::Step& s : steps) {
        if (s.kind == host::Step::Kind::frame) s.count = std::min(s.count, MOST_FRAMES);
        if (s.kind == host::Step::Kind::hold) s.value = std::min(s.value, LONGEST_HOLD);
    }

    host::Host host;
    host::Module& module = host.load_module(fuzz::module_path("Zephel_Instr"));
    host::StepScope scope;
    for (int i = 0; i < 2; ++i) scope.instances.push_back(&host.place(module, gauge));
    try {
        host::run_steps(host, steps, scope);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
