// Every gauge of every module the project builds, as a panel would take it: set up, refreshed,
// clicked on each of its areas with either button, refreshed again and killed, without a
// fault and without leaving a sound object behind. Run on Linux and, built for Windows, under
// wine against the Windows modules.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "gauge_test_support.h"

namespace {

namespace fs = std::filesystem;

// The middle of every click area the gauge's active mouse list has, in gauge pixels.
std::vector<PIXPOINT> area_middles(const host::GaugeInstance& gauge) {
    std::vector<PIXPOINT> middles;
    host::walk_mouse_list(gauge.mouse_list(), gauge.size(), [&](const MOUSERECT& r, const PIXBOX& box) {
        if (r.rect_type == MOUSE_RECT_CHILD && box.size_x > 0 && box.size_y > 0)
            middles.push_back({box.x + box.size_x / 2, box.y + box.size_y / 2});
    });
    return middles;
}

// Runs in a folder of its own (the Player reads and writes its state file and starts its
// player program from the working folder), over an INS region of its own on Linux.
class EveryGauge : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(scratch_);
        set_environment("GAUGE_SHARED_MEMORY_PREFIX", scratch_.filename().string() + "-");
    }
    void TearDown() override {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
#if !defined(_WIN32)
        fs::remove("/dev/shm/" + scratch_.filename().string() + "-_Norak120", ignored);
#endif
        unset_environment("GAUGE_SHARED_MEMORY_PREFIX");
    }

    const fs::path scratch_ = make_scratch_folder("every_gauge_test_");
    fs::path previous_;
};

TEST_F(EveryGauge, IsSetUpRefreshedClickedEverywhereAndKilled) {
    std::set<fs::path> modules;
    for (const auto& entry : fs::directory_iterator(GAUGES_DIR))
        if (entry.path().extension() == ".gau") modules.insert(entry.path());
    ASSERT_GE(modules.size(), 5u) << GAUGES_DIR;
    for (const fs::path& path : modules) {
        SCOPED_TRACE(path.filename().string());
        LoadedModule m(path.string());
        for (const GAUGEHDR* header : m.module.gauges()) {
            SCOPED_TRACE(header->gauge_name);
            host::GaugeInstance& gauge = m.place(header->gauge_name);
            m.host.frame();
            for (const PIXPOINT& at : area_middles(gauge))
                for (host::MouseButton button : {host::MouseButton::left, host::MouseButton::right}) {
                    m.host.click(gauge, at.x, at.y, button);
                    m.host.frame();
                }
            m.host.kill(gauge);
            EXPECT_EQ(m.host.sound_objects(header), platform::control::LiveSoundObjects{});
        }
        EXPECT_EQ(platform::control::live_sound_objects(), platform::control::LiveSoundObjects{});
    }
}

}  // namespace
