// Drawing only what changed: the host's per-gauge and per-element revisions, and the windows
// kept drawn from them, which must hold exactly what drawing the windows whole makes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "gauge_test_support.h"
#include "host/flight_state.h"
#include "host/panel_config.h"
#include "host/render.h"

namespace {

struct Picture {
    cairo_surface_t* surface;
    cairo_t* cr;
    Picture(int width, int height)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr(cairo_create(surface)) {}
    ~Picture() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    // The largest difference of a colour channel from the other picture's.
    int largest_difference(const Picture& other) const {
        cairo_surface_flush(surface);
        cairo_surface_flush(other.surface);
        const int stride = cairo_image_surface_get_stride(surface), height = cairo_image_surface_get_height(surface);
        const int bytes = cairo_image_surface_get_width(surface) * 4;
        int largest = 0;
        for (int y = 0; y < height; ++y) {
            const unsigned char* a = cairo_image_surface_get_data(surface) + y * stride;
            const unsigned char* b = cairo_image_surface_get_data(other.surface) + y * stride;
            if (std::memcmp(a, b, bytes) == 0) continue;
            for (int i = 0; i < bytes; ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
        }
        return largest;
    }
};

// The default panel in a state, each window drawn incrementally on one picture and whole on
// another, side by side.
struct KeptPanel {
    host::Host host;
    host::PanelConfig config = host::read_panel_config(std::string(ASSETS_DIR) + "/panel/panel.cfg");
    host::PlacedPanel panel = host::place_panel(host, config, GAUGES_DIR);
    host::Renderer kept_renderer, whole_renderer;
    std::vector<std::unique_ptr<Picture>> kept, whole;
    std::vector<host::WindowDrawing> drawings;
    double scale;

    explicit KeptPanel(const std::string& state, double scale = 1) : scale(scale) {
        host.keep_events(false);
        host::settle_flight_state(host, host::read_flight_state(std::string(ASSETS_DIR) + "/panel/" + state));
        for (const host::PlacedWindow& w : panel.windows) {
            const int width = static_cast<int>(std::ceil(w.width * scale)) + 3, height = static_cast<int>(std::ceil(w.height * scale)) + 3;
            kept.push_back(std::make_unique<Picture>(width, height));
            whole.push_back(std::make_unique<Picture>(width, height));
            drawings.emplace_back(w, 1, 2, scale);  // off the corner, to see the boxes land where the window does
        }
    }
    // Updates every kept window; returns the boxes changed.
    std::vector<host::PixelBox> update() {
        std::vector<host::PixelBox> boxes;
        for (std::size_t i = 0; i < drawings.size(); ++i)
            for (const host::PixelBox& b : drawings[i].update(kept_renderer, kept[i]->cr)) boxes.push_back(b);
        return boxes;
    }
    // The largest difference of a kept window from the window drawn whole now.
    int largest_difference() {
        int largest = 0;
        for (std::size_t i = 0; i < drawings.size(); ++i) {
            whole_renderer.draw_window(whole[i]->cr, panel.windows[i], 1, 2, scale);
            largest = std::max(largest, kept[i]->largest_difference(*whole[i]));
        }
        return largest;
    }
    const host::PlacedGauge& placed(const std::string& name) {
        for (const host::PlacedWindow& w : panel.windows)
            for (const host::PlacedGauge& g : w.gauges)
                if (g.instance->name() == name) return g;
        throw std::runtime_error("no " + name);
    }
};

// At 1:1 the kept windows are exact. Scaled, a gauge's box has fractional edges, and cairo
// clips a turned picture to a box cut out of them with its rounding moved by one level in a
// few pixels; nothing more.
TEST(WindowDrawing, KeepsWhatDrawingWholeMakesWhileEverythingMoves) {
    for (const double scale : {1.0, 1.37}) {
        KeptPanel p("approach.state", scale);
        EXPECT_EQ(p.update().size(), p.drawings.size()) << "the first update draws each window whole";
        // A turn, a descent, the gear travelling, the avionics switched off and on, a
        // failure: needles, spheres, drums, lamps and strings change, and windows open.
        p.host.aircraft().travel(0x54, 160, 2);
        p.host.aircraft().travel(0x50, 25, 1);
        p.host.aircraft().travel(0x4A, 400, 3);
        p.host.aircraft().travel(0x4E, 8, 1.5);
        p.host.click(*p.placed("Gear_Lever").instance, 30, 60, host::MouseButton::left);
        for (int frame = 0; frame < 60; ++frame) {
            if (frame == 20) p.host.click(*p.placed("Avionics_Switch").instance, 10, 10, host::MouseButton::left);
            if (frame == 30) p.host.fail(20);
            if (frame == 40) p.host.repair(20);
            p.host.frame();
            p.update();
            ASSERT_LE(p.largest_difference(), scale == 1 ? 0 : 1) << "scale " << scale << ", frame " << frame;
        }
    }
}

TEST(WindowDrawing, DrawsOnlyWithinTheGaugesThatChanged) {
    KeptPanel p("cold_and_dark.state");
    p.update();
    const auto box_of = [&](const host::PlacedGauge& g) {
        const host::Placement at = host::gauge_placement(g, 1, 2, 1);
        const host::GaugeSize size = host::gauge_pixel_size(*g.instance);
        return host::pixel_box(at.x, at.y, size.width * at.scale_x, size.height * at.scale_y);
    };
    std::map<const host::GaugeInstance*, std::uint64_t> revisions;
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 20) p.host.click(*p.placed("Avionics_Switch").instance, 10, 10, host::MouseButton::left);
        for (const host::PlacedWindow& w : p.panel.windows)
            for (const host::PlacedGauge& g : w.gauges) revisions[g.instance] = g.instance->revision();
        p.host.frame();
        std::vector<host::PixelBox> changed_gauges;
        for (const host::PlacedWindow& w : p.panel.windows)
            for (const host::PlacedGauge& g : w.gauges)
                if (g.instance->revision() != revisions[g.instance]) changed_gauges.push_back(box_of(g));
        const std::vector<host::PixelBox> boxes = p.update();
        for (const host::PixelBox& b : boxes) {
            bool within = false;
            for (const host::PixelBox& g : changed_gauges) within |= b.intersected(g) == b;
            EXPECT_TRUE(within) << "frame " << frame << ": a box outside every gauge that changed";
        }
        if (frame == 20) {
            bool switch_redrawn = false;
            for (const host::PixelBox& b : boxes) switch_redrawn |= b.meets(box_of(p.placed("Avionics_Switch")));
            EXPECT_TRUE(switch_redrawn);
        }
    }
    EXPECT_EQ(p.largest_difference(), 0);
}

TEST(WindowDrawing, ElementRevisionsCountOnlyVisibleChanges) {
    LoadedModule m(gauge_module_path("Zephel_Instr"));
    host::GaugeInstance& torque = m.place("Torque");
    m.host.frame();
    const auto needle = torque.elements()[1].revision, background = torque.elements()[0].revision;
    m.host.frame();
    EXPECT_EQ(torque.elements()[1].revision, needle) << "the same value: no change";
    m.host.set_var(0x275, 0.8);
    m.host.frame();
    EXPECT_EQ(torque.elements()[1].revision, needle + 1) << "the needle turned";
    EXPECT_EQ(torque.elements()[0].revision, background) << "the dial did not change";
    m.host.fail(20, FAIL_ACTION_NO_DRAW);
    m.host.frame();
    EXPECT_EQ(torque.elements()[1].revision, needle + 2) << "a failure that hides it changes it";
}

TEST(PixelBox, UnitesIntersectsAndCoversFractionalBoxes) {
    const host::PixelBox a{0, 0, 10, 10}, b{5, 5, 10, 10};
    EXPECT_EQ(a.united(b), (host::PixelBox{0, 0, 15, 15}));
    EXPECT_EQ(a.intersected(b), (host::PixelBox{5, 5, 5, 5}));
    EXPECT_TRUE(a.intersected({20, 20, 5, 5}).empty());
    EXPECT_EQ(a.united({}), a);
    EXPECT_EQ(host::pixel_box(1.5, 2.25, 3, 0.5), (host::PixelBox{1, 2, 4, 1}));
    EXPECT_EQ(host::pixel_box(10, 10, -4, -4, 1), (host::PixelBox{5, 5, 6, 6}));
}

}  // namespace
