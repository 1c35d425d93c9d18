// One frame of the default panel in the cruise state: the host's evaluation of every placed
// gauge alone; every window drawn whole at 1:1, anti-aliased; a cruise frame evaluated and
// only what changed drawn again. Then placing panels of thousands of gauges, whose time must
// grow in proportion to their number.
//
//   build/panel_frame_benchmark [--benchmark_filter=...]
//
// The frame benchmarks report the gauges placed, their elements and the heap allocations per
// frame (every malloc of the process, cairo's included, counted in steady state).
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

#include "host/flight_state.h"
#include "host/panel_config.h"
#include "host/render.h"

// Counts the process's heap allocations by standing in front of the C library's allocator.
namespace {
std::atomic<long long> g_allocations{0};
}
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* malloc(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
}

namespace {

// The default panel placed on a host in the cruise state, settled by a few frames; as a
// running panel, it keeps no event log.
struct DefaultPanel {
    host::Host host;
    host::PanelConfig config = host::read_panel_config(DEFAULT_PANEL);
    host::PlacedPanel panel = host::place_panel(host, config, GAUGES_DIR);
    DefaultPanel() {
        host.keep_events(false);
        for (const std::string& w : panel.warnings) std::cerr << "warning: " << w << "\n";
        const host::FlightState state = host::read_flight_state(DEFAULT_STATE);
        for (const auto& [id, value] : state.variables) host.set_var(id, value);
        host.frame();
        host::apply_flight_state(host, {state.path, {}, state.clicks});
        for (int i = 0; i < 18; ++i) host.frame();
    }
    std::size_t gauges() const { return host.instances().size(); }
    std::size_t elements() const {
        std::size_t n = 0;
        for (const auto& inst : host.instances()) n += inst->elements().size();
        return n;
    }
};

void report(benchmark::State& state, const DefaultPanel& p, long long allocations) {
    state.counters["gauges"] = static_cast<double>(p.gauges());
    state.counters["elements"] = static_cast<double>(p.elements());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_PanelEvaluation(benchmark::State& state) {
    DefaultPanel p;
    const long long before = g_allocations.load();
    for (auto _ : state) p.host.frame();
    report(state, p, g_allocations.load() - before);
}
BENCHMARK(BM_PanelEvaluation)->Unit(benchmark::kMicrosecond);

// The panel's windows on surfaces of their own, at 1:1: every window, or those shown when the
// panel opens.
enum WindowChoice { WINDOWS_SHOWN = 0, EVERY_WINDOW = 1 };
struct WindowTargets {
    struct Target {
        const host::PlacedWindow* window;
        cairo_surface_t* surface;
        cairo_t* cr;
    };
    std::vector<Target> targets;
    long long pixels = 0;
    explicit WindowTargets(const host::PlacedPanel& panel, WindowChoice choice = EVERY_WINDOW) {
        for (const host::PlacedWindow& w : panel.windows) {
            if (choice == WINDOWS_SHOWN && !w.spec->visible) continue;
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w.width, w.height);
            targets.push_back({&w, s, cairo_create(s)});
            pixels += static_cast<long long>(w.width) * w.height;
        }
    }
    ~WindowTargets() {
        for (const Target& t : targets) {
            cairo_destroy(t.cr);
            cairo_surface_destroy(t.surface);
        }
    }
    WindowTargets(const WindowTargets&) = delete;
    WindowTargets& operator=(const WindowTargets&) = delete;
};

// The whole panel drawn again at 1:1, from the same frame: the windows shown when it opens
// (argument 0), or every window (1).
void BM_PanelFullRedraw(benchmark::State& state) {
    DefaultPanel p;
    host::Renderer renderer;
    const WindowTargets windows(p.panel, static_cast<WindowChoice>(state.range(0)));
    auto draw = [&] {
        for (const auto& t : windows.targets) renderer.draw_window(t.cr, *t.window, 0, 0, 1.0);
        for (const auto& t : windows.targets) cairo_surface_flush(t.surface);
    };
    draw();  // the first drawing fills the renderer's caches
    const long long before = g_allocations.load();
    for (auto _ : state) draw();
    report(state, p, g_allocations.load() - before);
    state.counters["windows"] = static_cast<double>(windows.targets.size());
    state.counters["pixels"] = static_cast<double>(windows.pixels);
}
BENCHMARK(BM_PanelFullRedraw)->ArgName("every_window")->Arg(WINDOWS_SHOWN)->Arg(EVERY_WINDOW)->Unit(benchmark::kMillisecond);

// A frame of the cruise, evaluated, then only what changed drawn again: the moving needles,
// drums and read-outs. Reports the boxes and pixels drawn again per frame.
void BM_CruiseFrameRedrawn(benchmark::State& state) {
    DefaultPanel p;
    host::Renderer renderer;
    const WindowTargets windows(p.panel);
    std::vector<host::WindowDrawing> drawings;
    for (const auto& t : windows.targets) drawings.emplace_back(*t.window, 0, 0, 1.0);
    long long boxes = 0, pixels = 0;
    auto frame = [&] {
        p.host.frame();
        for (std::size_t i = 0; i < drawings.size(); ++i)
            for (const host::PixelBox& b : drawings[i].update(renderer, windows.targets[i].cr)) {
                ++boxes;
                pixels += static_cast<long long>(b.width) * b.height;
            }
    };
    // The first drawing is whole; a second of frames fills the renderer's caches for the
    // needles' sub-pixel places.
    for (int i = 0; i < 18; ++i) frame();
    boxes = pixels = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) frame();
    report(state, p, g_allocations.load() - before);
    const double n = static_cast<double>(state.iterations());
    state.counters["boxes/frame"] = static_cast<double>(boxes) / n;
    state.counters["pixels/frame"] = static_cast<double>(pixels) / n;
}
BENCHMARK(BM_CruiseFrameRedrawn)->Unit(benchmark::kMillisecond);

// A panel of N gauges, the default panel's in turn, placed, run for a frame and killed: the
// time per gauge stays the same however many there are.
void BM_PlacingManyGauges(benchmark::State& state) {
    const host::PanelConfig default_panel = host::read_panel_config(DEFAULT_PANEL);
    std::vector<host::PanelGauge> kinds;
    for (const host::PanelWindow& w : default_panel.windows) kinds.insert(kinds.end(), w.gauges.begin(), w.gauges.end());
    host::PanelConfig config{default_panel.path, {{.section = "Window00", .size = std::array{1000, 1000}}}};
    for (std::int64_t i = 0; i < state.range(0); ++i) config.windows[0].gauges.push_back(kinds[i % kinds.size()]);
    for (auto _ : state) {
        host::Host host;
        host.keep_events(false);
        const host::PlacedPanel panel = host::place_panel(host, config, GAUGES_DIR);
        host.frame();
        benchmark::DoNotOptimize(panel.windows.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlacingManyGauges)->Arg(2000)->Arg(8000)->Arg(32000)->Arg(64000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
