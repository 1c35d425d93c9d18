// The INS link over the region shared with the external INS (read and written here through a
// view of our own), the INS lever and the NAV/GPS pair through the host, hostile region
// contents, and the lever following the stand-in INS program in another process.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gauge_test_support.h"
#include "host/ins_standin.h"
#include "platform/linux/platform_control.h"
#include "zephel_instr/ins/ins_link.h"

namespace {

namespace ins = zephel::ins_link;
const std::string ZEPHEL = gauge_module_path("Zephel_Instr");

// Every test works on a region of its own name, removed afterwards.
class Ins : public ::testing::Test {
protected:
    void SetUp() override {
        prefix_ = "ins-test-" + std::to_string(getpid()) + "-";
        setenv("GAUGE_SHARED_MEMORY_PREFIX", prefix_.c_str(), 1);
    }
    void TearDown() override {
        shm_unlink(object().c_str());
        unsetenv("GAUGE_SHARED_MEMORY_PREFIX");
    }
    std::string object() const { return "/" + prefix_ + ins::REGION_NAME; }
    // Our own view of the region, as the INS program has it.
    unsigned char* region() {
        if (!view_) view_ = static_cast<unsigned char*>(platform::map_shared_memory(ins::REGION_NAME, ins::REGION_BYTES));
        return view_;
    }
    unsigned char& byte(int unit, std::size_t offset) { return region()[unit * ins::UNIT_BYTES + offset]; }
    std::vector<unsigned char> snapshot() { return {region(), region() + ins::REGION_BYTES}; }

    std::string prefix_;
    unsigned char* view_ = nullptr;
};

// ---- the link itself ----

TEST_F(Ins, WithoutTheInsTheRegionIsCreatedAndReadsZero) {
    std::vector<std::string> maps;
    platform::control::set_event_sink([&](const platform::control::Event& e) {
        if (e.type == "memory") maps.push_back(e.text);
    });
    EXPECT_EQ(zephel::ins_link_get_nav_select(0), 0);
    EXPECT_EQ(zephel::ins_link_get_nav_select(2), 0);
    zephel::ins_link_request_nav_select(1, 0);  // already 0: nothing to ask
    platform::control::set_event_sink({});
    // Mapped once, on the first call; the others use the kept view.
    EXPECT_EQ(maps, std::vector<std::string>{"map " + object() + " 12408 bytes (created)"});
    EXPECT_EQ(snapshot(), std::vector<unsigned char>(ins::REGION_BYTES, 0));
}

TEST_F(Ins, ARequestIsWrittenOnlyWhenTheSelectionDiffers) {
    byte(0, ins::NAV_SELECT) = 1;
    const auto before = snapshot();
    zephel::ins_link_request_nav_select(0, 1);
    EXPECT_EQ(snapshot(), before);
    zephel::ins_link_request_nav_select(0, 0);
    EXPECT_EQ(byte(0, ins::REQUEST_NAV_SELECT), 1);
    EXPECT_EQ(byte(0, ins::NAV_SELECT), 1);  // the module never writes the selection
}

TEST_F(Ins, EachUnitHasItsOwnBlock) {
    zephel::ins_link_request_nav_select(1, 1);
    zephel::ins_link_request_nav_select(2, 1);
    const auto after = snapshot();
    std::vector<std::size_t> set;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i]) set.push_back(i);
    EXPECT_EQ(set, (std::vector<std::size_t>{4138, 8274}));
    region()[4136 + 2058] = 5;
    EXPECT_EQ(zephel::ins_link_get_nav_select(1), 5);
    EXPECT_EQ(zephel::ins_link_get_nav_select(0), 0);
}

TEST_F(Ins, TheSelectionIsASignedByte) {
    for (const auto& [stored, read] : std::vector<std::pair<unsigned char, int>>{{0xFF, -1}, {0x80, -128}, {0x7F, 127}}) {
        byte(0, ins::NAV_SELECT) = stored;
        EXPECT_EQ(zephel::ins_link_get_nav_select(0), read);
    }
    // -1 differs from both 0 and 1: either request is written.
    byte(0, ins::NAV_SELECT) = 0xFF;
    zephel::ins_link_request_nav_select(0, 1);
    EXPECT_EQ(byte(0, ins::REQUEST_NAV_SELECT), 1);
}

// Units other than 0, 1 and 2 have no block: nothing is read or written outside the region.
TEST_F(Ins, UnitsOutsideTheRegionReadZeroAndWriteNothing) {
    std::fill_n(region(), ins::REGION_BYTES, 0x42);
    const auto before = snapshot();
    for (int unit : {-1, 3, 4, -2147483647 - 1, 2147483647}) {
        EXPECT_EQ(zephel::ins_link_get_nav_select(unit), 0) << unit;
        zephel::ins_link_request_nav_select(unit, 7);
    }
    EXPECT_EQ(snapshot(), before);
}

// A region of that name that exists but is smaller is never mapped, so never read past its
// end; the link reads 0 and writes nothing, and tries again at the next call.
TEST_F(Ins, ASmallerRegionIsNotMapped) {
    const int fd = shm_open(object().c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 100), 0);
    EXPECT_EQ(platform::map_shared_memory(ins::REGION_NAME, ins::REGION_BYTES), nullptr);
    EXPECT_EQ(zephel::ins_link_get_nav_select(0), 0);
    zephel::ins_link_request_nav_select(0, 1);
    EXPECT_EQ(lseek(fd, 0, SEEK_END), 100);
    // Once the INS gives it its size, the next call maps it.
    ASSERT_EQ(ftruncate(fd, ins::REGION_BYTES), 0);
    close(fd);
    byte(0, ins::NAV_SELECT) = 1;
    EXPECT_EQ(zephel::ins_link_get_nav_select(0), 1);
}

// ---- the gauges ----

struct Panel {
    LoadedModule m{ZEPHEL};
    host::GaugeInstance& lever = m.place("INS_HDG_Switch");
    int lever_picture() {
        m.host.frame();
        return lever.elements().at(1).picture;
    }
};

TEST_F(Ins, TheLeverShowsTheSelectionAndAsksForTheOther) {
    Panel p;
    EXPECT_EQ(p.lever_picture(), 0);
    ASSERT_TRUE(p.m.host.click(p.lever, 10, 30, host::MouseButton::left));
    EXPECT_EQ(byte(0, ins::REQUEST_NAV_SELECT), 1);
    EXPECT_EQ(p.lever_picture(), 0);  // the INS has not taken the request: the lever stays down
    // The INS carries it out.
    byte(0, ins::NAV_SELECT) = 1;
    byte(0, ins::REQUEST_NAV_SELECT) = 0;
    EXPECT_EQ(p.lever_picture(), 1);
    ASSERT_TRUE(p.m.host.click(p.lever, 10, 30, host::MouseButton::left));  // asks for 0
    EXPECT_EQ(byte(0, ins::REQUEST_NAV_SELECT), 1);
    std::vector<UINT32> sounds;
    for (const host::Event& e : p.m.host.events())
        if (e.type == "sound") sounds.push_back(e.id);
    EXPECT_EQ(sounds, (std::vector<UINT32>{10, 10}));
}

// Whatever the INS writes, the lever only reads unit 0's selection and a click only sets
// unit 0's request byte.
TEST_F(Ins, HostileBytesChangeNothingButTheSelection) {
    for (const unsigned char fill : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
        std::vector<unsigned char> hostile(ins::REGION_BYTES);
        unsigned seed = fill * 2654435761u + 1;
        for (auto& b : hostile) b = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 24);
        hostile[ins::NAV_SELECT] = fill;
        hostile[ins::REQUEST_NAV_SELECT] = 0;
        std::copy(hostile.begin(), hostile.end(), region());
        Panel p;
        EXPECT_EQ(p.lever_picture(), fill ? 1 : 0) << int(fill);
        p.m.host.click(p.lever, 10, 30, host::MouseButton::left);
        hostile[ins::REQUEST_NAV_SELECT] = 1;
        EXPECT_EQ(snapshot(), hostile) << int(fill);
    }
}

TEST_F(Ins, TheLeverFollowsTheStandInInsInAnotherProcess) {
    host::StandinIns ins(INS_STANDIN, {"--log", "/dev/null"});
    Panel p;
    ASSERT_EQ(p.lever_picture(), 0);
    for (const int wanted : {1, 0}) {
        p.m.host.click(p.lever, 10, 30, host::MouseButton::left);
        int picture = -1;
        for (int i = 0; i < 200 && picture != wanted; ++i) {
            usleep(10000);
            picture = p.lever_picture();
        }
        EXPECT_EQ(picture, wanted);
        EXPECT_EQ(byte(0, ins::REQUEST_NAV_SELECT), 0);  // the INS cleared the request
    }
}

// The stand-in told to be hostile scribbles over the region; the lever still takes no more
// than the selection's byte, and the panel keeps running.
TEST_F(Ins, AHostileStandInOnlyMovesTheLever) {
    host::StandinIns ins(INS_STANDIN, {"--hostile", "--log", "/dev/null"});
    Panel p;
    host::GaugeInstance& light = p.m.place("NAV_GPS_Light");
    for (int i = 0; i < 20; ++i) {
        usleep(5000);
        const int picture = p.lever_picture();
        EXPECT_TRUE(picture == 0 || picture == 1);
        EXPECT_EQ(light.elements().at(1).picture, 0);
    }
}

// panelhost eval --ins runs the stand-in meanwhile: the lever goes up after a click.
TEST_F(Ins, EvalRunsTheStandInIns) {
    const CommandRun run = panelhost("eval " + ZEPHEL + " INS_HDG_Switch --ins frame click 10 30 wait 0.3 frame");
    ASSERT_EQ(run.exit_code, 0) << run.out;
    EXPECT_NE(run.out.find("icon bitmap 4490 value 1 picture 1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("memory map " + object() + " 12408 bytes (opened)"), std::string::npos) << run.out;
}

struct NavGpsCase {
    double token;
    int picture;
};

TEST(NavGps, TheLeverAndLampFollowToken848) {
    for (const NavGpsCase c : {NavGpsCase{0, 0}, NavGpsCase{1, 1}, NavGpsCase{0.5, 1}, NavGpsCase{-1, 0}}) {
        LoadedModule m(ZEPHEL);
        host::GaugeInstance& lever = m.place("NAV_GPS_Switch");
        host::GaugeInstance& lamp = m.place("NAV_GPS_Light");
        m.host.set_var(0x350, c.token);
        m.host.frame();
        EXPECT_EQ(lever.elements().at(1).picture, c.picture) << c.token;
        EXPECT_EQ(lamp.elements().at(1).picture, c.picture) << c.token;
    }
}

// A click always sends the toggle and clicks, whatever the electrical state; the simulated
// aircraft flips the token and the pair follows.
TEST(NavGps, AClickAlwaysSendsTheToggle) {
    LoadedModule m(ZEPHEL);
    host::GaugeInstance& lever = m.place("NAV_GPS_Switch");
    host::GaugeInstance& lamp = m.place("NAV_GPS_Light");
    m.host.set_var(0x2F3, 0);
    m.host.fail(20);
    m.host.frame();
    ASSERT_TRUE(m.host.click(lever, 15, 30, host::MouseButton::left));
    std::vector<std::string> happened;
    for (const host::Event& e : m.host.events())
        if (e.type == "key" || e.type == "sound") happened.push_back(e.type + " " + std::to_string(e.id));
    EXPECT_EQ(happened, (std::vector<std::string>{"key 66375", "sound 30"}));
    m.host.frame();
    EXPECT_EQ(lever.elements().at(1).picture, 1);
    EXPECT_EQ(lamp.elements().at(1).picture, 1);
}

}  // namespace
