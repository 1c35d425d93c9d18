// panel_soak: the default panel run for a long time under random use, to show that nothing
// breaks, nothing leaks and the memory stays flat.
//
//   panel_soak [--frames N] [--seed S] [--reloads R] [--panel FILE] [--gauges DIR] [--max-growth-mb M]
//
// Places every gauge of the panel in the cruise state and runs N frames (1 000 000 by
// default: 15 h 26 min of simulated time). Before each frame, drawn from a generator seeded
// with S (the same seed gives the same run): token values, sane or hostile (NaN, infinities,
// ±1e308, the ends of the integer ranges), for every variable the panel's elements carry and
// every variable the shipped flight states set; clicks with either button at random points of
// random gauges (a little outside them too); holds of up to two seconds, whose frames count
// towards N; hovers; failures and repairs of the host's systems; flight resets. R times the
// panel is killed and placed again. The Player gets a folder of tagged tracks to choose, and
// no player program, so its tracks start and count as played without one.
//
// Prints what was done, the time taken and the resident size after placing, after the first
// thousand frames and at the end, and exits with 1 when the end exceeds the second by more
// than M MiB (16 by default).
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/flight_state.h"
#include "host/panel_config.h"
#include "host/timeline.h"
#include "platform/linux/platform_control.h"

namespace {

namespace fs = std::filesystem;

struct Settings {
    long long frames = 1'000'000;
    std::uint64_t seed = 1;
    int reloads = 3;
    std::string panel = DEFAULT_PANEL;
    std::string gauges = GAUGES_DIR;
    double max_growth_mb = 16;
};

// The resident size of the process, in MiB.
double resident_mib() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// splitmix64: small, and the same numbers from the same seed on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 … n − 1.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    // [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    bool one_in(std::size_t n) { return below(n) == 0; }

private:
    std::uint64_t state_;
};

// A token value: mostly within the ranges instruments show, sometimes hostile.
double token_value(Random& random) {
    static constexpr double HOSTILE[] = {std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity(),
                                         1e308,
                                         -1e308,
                                         4.9e-324,
                                         2147483648.0,
                                         -2147483649.0,
                                         4294967296.0,
                                         9007199254740993.0,
                                         0.0,
                                         -0.0};
    if (random.one_in(8)) return HOSTILE[random.below(std::size(HOSTILE))];
    const double magnitude = std::pow(10.0, static_cast<double>(random.below(7)) - 1.0);  // 0.1 … 100000
    return (random.unit() * 2.0 - 1.0) * magnitude;
}

// A folder of three tagged tracks for the Player, a working folder for its state file and a
// windows folder and shared-memory names of the run's own; all removed at the end.
class Scratch {
public:
    Scratch() {
        std::string name = (fs::temp_directory_path() / "panel_soak_XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a scratch folder");
        root = name;
        fs::create_directories(root / "Windmere" / "Volcra18");
        fs::create_directories(root / "music");
        for (const char* title : {"One", "Two", "Three"}) {
            std::ofstream track(root / "music" / (std::string(title) + ".mp3"), std::ios::binary);
            std::string tag = "TAG" + std::string(title);
            tag.resize(128, '\0');
            track << std::string(200, '\x55') << tag;
        }
        shared_memory_prefix_ = "panel_soak_" + std::to_string(getpid()) + "_";
        setenv("GAUGE_SHARED_MEMORY_PREFIX", shared_memory_prefix_.c_str(), 1);
        setenv("GAUGE_WINDOWS_DIR", (root / "windows").c_str(), 1);
        previous_ = fs::current_path();
        fs::current_path(root);
    }
    ~Scratch() {
        fs::current_path(previous_);
        shm_unlink(("/" + shared_memory_prefix_ + "_Norak120").c_str());
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    fs::path root;

private:
    fs::path previous_;
    std::string shared_memory_prefix_;
};

// The variables to set: every one an element of the panel carries, every one a shipped state
// or flight sets (the values the gauges read themselves), in a fixed order.
std::vector<UINT32> soaked_variables(const host::Host& host, const fs::path& panel_folder) {
    std::set<UINT32> ids;
    auto add = [&](const MODULE_VAR& var) {
        if (var.id) ids.insert(var.id);
    };
    for (const auto& inst : host.instances())
        for (const host::ElementState& st : inst->elements()) {
            ELEMENT_HEADER* e = st.element;
            switch (e->element_type) {
                case ELEMENT_TYPE_NEEDLE: add(reinterpret_cast<ELEMENT_NEEDLE*>(e)->source_var); break;
                case ELEMENT_TYPE_ICON: add(reinterpret_cast<ELEMENT_ICON*>(e)->source_var); break;
                case ELEMENT_TYPE_STRING:
                    for (const MODULE_VAR& v : reinterpret_cast<ELEMENT_STRING*>(e)->source_var) add(v);
                    break;
                case ELEMENT_TYPE_SLIDER:
                    add(reinterpret_cast<ELEMENT_SLIDER*>(e)->source_var_x);
                    add(reinterpret_cast<ELEMENT_SLIDER*>(e)->source_var_y);
                    break;
                case ELEMENT_TYPE_MOVING_IMAGE:
                    add(reinterpret_cast<ELEMENT_MOVING_IMAGE*>(e)->source_var_x);
                    add(reinterpret_cast<ELEMENT_MOVING_IMAGE*>(e)->source_var_y);
                    break;
                case ELEMENT_TYPE_SPRITE:
                    add(reinterpret_cast<ELEMENT_SPRITE*>(e)->source_var_x);
                    add(reinterpret_cast<ELEMENT_SPRITE*>(e)->source_var_y);
                    add(reinterpret_cast<ELEMENT_SPRITE*>(e)->source_var_0);
                    break;
                default: break;
            }
        }
    for (const auto& entry : fs::directory_iterator(panel_folder))
        if (entry.path().extension() == ".state")
            for (const auto& [id, value] : host::read_flight_state(entry.path().string()).variables) ids.insert(id);
    const fs::path flight = panel_folder / "flights" / "patrol.csv";
    if (fs::exists(flight))
        for (const host::TimelineRow& row : host::read_timeline(flight.string()).rows)
            for (const auto& action : row.actions)
                if (const auto* step = std::get_if<host::Step>(&action); step && step->id)
                    if (step->kind == host::Step::Kind::set || step->kind == host::Step::Kind::move) ids.insert(step->id);
    return {ids.begin(), ids.end()};
}

struct Counts {
    long long frames = 0, held_frames = 0, values = 0, clicks = 0, holds = 0, hovers = 0, failures = 0, resets = 0;
};

class Soak {
public:
    Soak(const Settings& settings, const fs::path& music)
        : settings_(settings), random_(settings.seed), config_(host::read_panel_config(settings.panel)),
          state_(host::read_flight_state((fs::path(settings.panel).parent_path() / "cruise.state").string())) {
        host_.keep_events(false);
        platform::control::set_folder_choice(platform::FolderChoice::chosen, music.string());
        place();
        variables_ = soaked_variables(host_, fs::path(settings.panel).parent_path());
    }

    // Kills every gauge and places the panel again, in the cruise state.
    void place() {
        host_.kill_all();
        gauges_.clear();
        const host::PlacedPanel panel = host::place_panel(host_, config_, settings_.gauges);
        for (const std::string& w : panel.warnings) std::cerr << "panel_soak: " << w << "\n";
        for (const host::PlacedWindow& w : panel.windows)
            for (const host::PlacedGauge& g : w.gauges) gauges_.push_back(g.instance);
        host::settle_flight_state(host_, state_);
    }

    std::size_t gauges() const { return gauges_.size(); }
    std::size_t variables() const { return variables_.size(); }
    const Counts& counts() const { return counts_; }

    // Runs frames until `until` have run, each after a few random actions.
    void run_until(long long until) {
        while (counts_.frames < until) {
            act(until);
            host_.frame();
            ++counts_.frames;
        }
    }

private:
    void act(long long until) {
        if (random_.one_in(3)) {
            host_.set_var(variables_[random_.below(variables_.size())], token_value(random_));
            ++counts_.values;
        }
        host::GaugeInstance& gauge = *gauges_[random_.below(gauges_.size())];
        const host::GaugeSize size = host::gauge_pixel_size(gauge);
        // Now and then a little outside the gauge, where nothing may fire.
        const int x = static_cast<int>(random_.below(static_cast<std::size_t>(size.width) + 11)) - 5;
        const int y = static_cast<int>(random_.below(static_cast<std::size_t>(size.height) + 11)) - 5;
        const host::MouseButton button = random_.one_in(4) ? host::MouseButton::right : host::MouseButton::left;
        switch (random_.below(64)) {
            case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
                host_.click(gauge, x, y, button);
                ++counts_.clicks;
                break;
            case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15:
                host_.hover(gauge, x, y);
                ++counts_.hovers;
                break;
            case 16: {
                // A hold runs its frames: no longer than the frames left.
                const long long frames = std::min<long long>(static_cast<long long>(random_.below(37)),
                                                             until - counts_.frames - 1);
                host_.hold(gauge, x, y, static_cast<double>(frames) / host::Host::FRAMES_PER_SECOND, button);
                counts_.frames += frames;
                counts_.held_frames += frames;
                ++counts_.holds;
                break;
            }
            case 17:
                if (random_.one_in(8)) {
                    const UINT32 key = static_cast<UINT32>(1 + random_.below(25));
                    if (random_.one_in(2)) host_.fail(key);
                    else host_.repair(key);
                    ++counts_.failures;
                }
                break;
            case 18:
                if (random_.one_in(64)) {
                    for (host::GaugeInstance* g : gauges_) host_.service(*g, PANEL_SERVICE_FLIGHT_RESET);
                    ++counts_.resets;
                }
                break;
            default: break;
        }
    }

    const Settings& settings_;
    Random random_;
    host::PanelConfig config_;
    host::FlightState state_;
    host::Host host_;
    std::vector<host::GaugeInstance*> gauges_;
    std::vector<UINT32> variables_;
    Counts counts_;
};

int run(const Settings& settings) {
    const Scratch scratch;
    const auto started = std::chrono::steady_clock::now();
    const bool terminal = isatty(STDERR_FILENO) == 1;
    Soak soak(settings, scratch.root / "music");
    const double placed_mib = resident_mib();
    std::printf("panel_soak: %s: %zu gauges, %zu variables, seed %llu, %lld frames, %d reloads\n",
                settings.panel.c_str(), soak.gauges(), soak.variables(),
                static_cast<unsigned long long>(settings.seed), settings.frames, settings.reloads);

    const long long warm_up = std::min<long long>(1000, settings.frames);
    soak.run_until(warm_up);
    const double warm_mib = resident_mib();
    // The reloads fall evenly between the warm-up and the end.
    const long long span = (settings.frames - warm_up) / (settings.reloads + 1);
    for (int part = 0; part <= settings.reloads; ++part) {
        const long long end = part == settings.reloads ? settings.frames : warm_up + span * (part + 1);
        for (long long next = soak.counts().frames; next < end;) {
            next = std::min(end, next + 10'000);
            soak.run_until(next);
            if (terminal)
                std::fprintf(stderr, "\rpanel_soak: frame %lld of %lld (%.0f MiB)", soak.counts().frames,
                             settings.frames, resident_mib());
        }
        if (part < settings.reloads) soak.place();
    }
    if (terminal) std::fprintf(stderr, "\n");
    const double end_mib = resident_mib();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const Counts& c = soak.counts();
    std::printf("done: %lld frames (%lld of them during holds), %lld token values, %lld clicks, %lld holds, "
                "%lld hovers, %lld failures and repairs, %lld flight resets\n",
                c.frames, c.held_frames, c.values, c.clicks, c.holds, c.hovers, c.failures, c.resets);
    std::printf("time: %.1f s (%.0f frames a second)\n", seconds, static_cast<double>(c.frames) / seconds);
    std::printf("resident: %.1f MiB after placing, %.1f MiB after %lld frames, %.1f MiB at the end\n", placed_mib,
                warm_mib, warm_up, end_mib);
    if (end_mib - warm_mib > settings.max_growth_mb) {
        std::printf("panel_soak: the resident size grew by %.1f MiB (limit %.1f MiB)\n", end_mib - warm_mib,
                    settings.max_growth_mb);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    CLI::App app{"Runs the default panel for a long time under random use"};
    app.add_option("--frames", settings.frames, "frames to run")->check(CLI::Range(1LL, 100'000'000LL));
    app.add_option("--seed", settings.seed, "seed of the random use");
    app.add_option("--reloads", settings.reloads, "times the panel is killed and placed again")
        ->check(CLI::Range(0, 1000));
    app.add_option("--panel", settings.panel, "panel.cfg (its folder's cruise.state is set)");
    app.add_option("--gauges", settings.gauges, "folder of the modules");
    app.add_option("--max-growth-mb", settings.max_growth_mb, "resident growth allowed after the warm-up, MiB");
    CLI11_PARSE(app, argc, argv);
    try {
        return run(settings);
    } catch (const std::exception& e) {
        std::cerr << "panel_soak: " << e.what() << "\n";
        return 1;
    }
}
