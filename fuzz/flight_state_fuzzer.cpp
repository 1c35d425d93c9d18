// The flight-state reader, then the state set on a few placed gauges. A malformed file must be
// refused with "FILE:LINE: reason" (std::runtime_error) and nothing else.
#include <algorithm>
#include <stdexcept>

#include "fuzz_support.h"
#include "host/flight_state.h"

namespace {

// The gauges the shipped states click on, and the plate that shows the ATC identifier.
constexpr const char* GAUGES[] = {"Radio_COM1", "Radio_NAV1", "Radio_ADF", "Registration", "Avionics_Switch"};
// A state runs at most 10000 frames after its clicks; a few show what they do, and the run
// stays fast enough to try many states.
constexpr int MOST_FRAMES = 36;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::initialize({"Zephel_Instr"}); }

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    host::FlightState state;
    try {
        state = host::parse_flight_state(std::string(reinterpret_cast<const char*>(data), size), "fuzz.state");
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("fuzz.state:"));
        return 0;
    }
    FUZZ_CHECK(state.frames >= 0 && state.frames <= 10000);
    for (const auto& [id, value] : state.variables) FUZZ_CHECK(id != 0);
    state.frames = std::min(state.frames, MOST_FRAMES);

    host::Host host;
    host.keep_events(false);
    host::Module& module = host.load_module(fuzz::module_path("Zephel_Instr"));
    for (const char* gauge : GAUGES) host.place(module, gauge);
    for (const std::string& warning : host::settle_flight_state(host, state))
        FUZZ_CHECK(warning.starts_with("fuzz.state:") && warning.ends_with("is placed: click skipped"));
    return 0;
}
