// The timeline reader and the choice of snapshot times, then a short timeline played on a few
// placed gauges. The input's first line is --every, its second --at (each left out when
// empty), the rest the timeline. A malformed timeline or option must be refused with a
// std::runtime_error and nothing else.
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "fuzz_support.h"
#include "host/timeline.h"

namespace {

constexpr const char* GAUGES[] = {"Radio_COM1", "Gear_Lever", "Flaps_Indicator", "Autopilot", "Fuel_Flow"};
// Timelines longer than this are read but not played: playing runs 18 frames a second.
constexpr double LONGEST_PLAYED = 10.0;

std::optional<std::string> option(std::string_view line) {
    if (line.empty()) return std::nullopt;
    return std::string(line);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::initialize({"Zephel_Instr"}); }

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::optional<std::string> every = option(input.line()), at = option(input.line());
    host::Timeline timeline;
    std::vector<double> times;
    try {
        timeline = host::parse_timeline(std::string(input.rest()), "fuzz.csv");
        times = host::snapshot_times(timeline, every, at);
    } catch (const std::runtime_error&) {
        return 0;
    }
    for (std::size_t i = 1; i < timeline.rows.size(); ++i) FUZZ_CHECK(timeline.rows[i - 1].time <= timeline.rows[i].time);
    FUZZ_CHECK(std::is_sorted(times.begin(), times.end()));
    FUZZ_CHECK(std::adjacent_find(times.begin(), times.end()) == times.end());
    if (timeline.end() > LONGEST_PLAYED || (!times.empty() && times.back() > LONGEST_PLAYED)) return 0;

    host::Host host;
    host.keep_events(false);
    host::Module& module = host.load_module(fuzz::module_path("Zephel_Instr"));
    for (const char* gauge : GAUGES) host.place(module, gauge);
    std::size_t shown = 0;
    for (const std::string& warning : host::play_timeline(host, timeline, times, [&](double) { ++shown; }))
        FUZZ_CHECK(warning.starts_with("fuzz.csv:"));
    FUZZ_CHECK(shown == times.size());
    return 0;
}
