// The older-format dials and the landing-light switch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "gauge_test_support.h"

namespace {

// The angle a needle's table gives its entry for `value`: where the needle points at it.
double table_angle(const host::ElementState& needle, double value) {
    // Searches the needle's nonlinearity table for an entry whose value equals `value` exactly, so
    // callers must pass a value the table lists. With no match it records a non-fatal failure and
    // returns NaN, which then also fails any EXPECT_NEAR it feeds.
    const auto* n = reinterpret_cast<const ELEMENT_NEEDLE*>(needle.element);
    for (UINT32 i = 0; i < n->nonlinearity_count; ++i)
        if (n->nonlinearity[i].value == value) return n->nonlinearity[i].degrees;
    ADD_FAILURE() << "no table entry for " << value;
    return NAN;
}

// Uses the same exact-match search, but returns the entry's pixel point. With no match it returns
// (-1, -1) without failing, so the coordinate checks that follow are what fail.
PIXPOINT table_point(const host::ElementState& needle, double value) {
    const auto* n = reinterpret_cast<const ELEMENT_NEEDLE*>(needle.element);
    for (UINT32 i = 0; i < n->nonlinearity_count; ++i)
        if (n->nonlinearity[i].value == value) return n->nonlinearity[i].pt;
    return {-1, -1};
}

struct DialCase {
    const char* module;
    UINT32 var;
    double raw;
    // Each case sets variable `var` to `raw`, and `reading` is the value element 1 must then show.
    double reading;  // the needle's value: the raw variable scaled and clamped
};

// Lets gtest name a failing case by its module and raw value.
void PrintTo(const DialCase& c, std::ostream* os) { *os << c.module << " at " << c.raw; }

class OlderFormatDials : public ::testing::TestWithParam<DialCase> {};

TEST_P(OlderFormatDials, ScaledClampedAndOnTheTable) {
    const DialCase& c = GetParam();
    // Element 1 is taken as the needle. One frame after setting the variable, its value must equal
    // the expected reading and its angle the table's angle for that reading.
    LoadedModule m(gauge_module_path(c.module));
    host::GaugeInstance& g = m.place(c.module);
    m.host.set_var(c.var, c.raw);
    m.host.frame();
    const host::ElementState& needle = g.elements().at(1);
    EXPECT_DOUBLE_EQ(needle.value, c.reading);
    EXPECT_NEAR(needle.angle, table_angle(needle, c.reading), 1e-9);
}

// The rows imply scaling. For turb_temp, 16384 raw is one unit: 9830400 / 16384 = 600, 16400000
// gives about 1001 and clamps to 1000, and 0 is raised to 100. For Kx1Oil, 256 raw is one unit:
// 25600 gives 100, 30721 clamps to 120, and -1 clamps to 0.
INSTANTIATE_TEST_SUITE_P(
    Readings, OlderFormatDials,
    ::testing::Values(DialCase{"Ptv_Hx70.turb_temp", 155, 16384000, 1000}, DialCase{"Ptv_Hx70.turb_temp", 155, 16400000, 1000},
                      DialCase{"Ptv_Hx70.turb_temp", 155, 1638400, 100}, DialCase{"Ptv_Hx70.turb_temp", 155, 0, 100},
                      DialCase{"Ptv_Hx70.turb_temp", 155, 9830400, 600}, DialCase{"Kx1Oil", 148, 30720, 120},
                      DialCase{"Kx1Oil", 148, 30721, 120}, DialCase{"Kx1Oil", 148, -1, 0},
                      DialCase{"Kx1Oil", 148, 25600, 100}));

// The table's 600 entry must sit at (45, 217). Its angle, reduced modulo 360, must match
// atan2(-97, -76) in degrees plus 360, about 232.
TEST(OlderFormatDials, NeedlesPointAtTheirMarks) {
    LoadedModule turb(gauge_module_path("Ptv_Hx70.turb_temp"));
    const auto& t = turb.place("Ptv_Hx70.turb_temp").elements().at(1);
    EXPECT_EQ(table_point(t, 600).x, 45);
    EXPECT_EQ(table_point(t, 600).y, 217);
    // (45,217) about the centre (142,141): down and to the left.
    EXPECT_NEAR(std::fmod(table_angle(t, 600), 360.0), std::atan2(45.0 - 142, -(217.0 - 141)) * 180 / M_PI + 360, 1e-9);
}

TEST(OlderFormat, TheGaugeDrivesItsListsThroughTheServices) {
    LoadedModule m(gauge_module_path("Kx1Oil"));
    host::GaugeInstance& g = m.place("Kx1Oil");
    // The checks below only mean something for an older-format gauge, so the test stops here
    // otherwise.
    ASSERT_TRUE(g.older_format());
    // The install routine passed the background's size from the host's image record and
    // registered its mouse list, so the help region answers.
    EXPECT_EQ(g.size().width, 302);
    EXPECT_EQ(g.size().height, 302);
    // (150, 150) is near the middle of the 302 by 302 gauge.
    auto help = host::find_help_target(g.mouse_list(), g.size(), 150, 150);
    ASSERT_NE(help.region, nullptr);
    EXPECT_EQ(help.region->help_id, 0xA023u);
    EXPECT_EQ(g.elements().front().element->position.x, 9);
}

// The instances share the module's records: the services each one's routines call serve that
// placed gauge, not the first one placed.
TEST(OlderFormat, EachPlacedGaugeDrivesItsOwnElements) {
    // Two instances are placed from one loaded module. Setting 25600 must give 100 on each of
    // them.
    LoadedModule m(gauge_module_path("Kx1Oil"));
    host::GaugeInstance& first = m.place("Kx1Oil");
    host::GaugeInstance& second = m.place("Kx1Oil");
    m.host.set_var(148, 25600);
    m.host.frame();
    for (const host::GaugeInstance* g : {&first, &second}) {
        ASSERT_EQ(g->elements().size(), first.elements().size());
        EXPECT_EQ(g->size().width, 302);
        EXPECT_NE(g->mouse_list(), nullptr);
        EXPECT_DOUBLE_EQ(g->elements().at(1).value, 100);
    }
    // Once the first instance is killed, the second must still update on the next frame.
    m.host.kill(first);
    m.host.frame();
    EXPECT_DOUBLE_EQ(second.elements().at(1).value, 100);
}

TEST(OlderFormat, SystemOneFailsTheOilDial) {
    LoadedModule m(gauge_module_path("Kx1Oil"));
    host::GaugeInstance& g = m.place("Kx1Oil");
    m.host.set_var(148, 25600);
    // With system 1 failed, the needle's fail action zeroes it. It shows 0 and the table's 0
    // angle, though 25600 would otherwise read 100.
    m.host.fail(1);
    m.host.frame();
    const auto& needle = g.elements().at(1);
    EXPECT_EQ(needle.failure_action, FAIL_ACTION_ZERO);
    EXPECT_DOUBLE_EQ(needle.value, 0);
    EXPECT_NEAR(needle.angle, table_angle(needle, 0), 1e-9);
}

TEST(OlderFormat, AGaugeWithoutAPictureGetsNoSize) {
    // A fixture module with no background picture reports width 0. Its element 1 still updates,
    // showing 42 when variable 0x40 is 21.
    LoadedModule m(fixture_module_path("OlderProbe"));
    host::GaugeInstance& g = m.place("OlderProbe");
    EXPECT_EQ(g.size().width, 0);
    m.host.set_var(0x40, 21);
    m.host.frame();
    EXPECT_DOUBLE_EQ(g.elements().at(1).value, 42);
    m.host.kill(g);
}

// ---- the landing-light switch ----

const char* LIGHT = "rw400_landinglight_move";

// Each test gets a fresh module with one placed switch. Variable 1 carries the time that at_time
// sets before running a frame.
struct LandingLight : ::testing::Test {
    LoadedModule m{gauge_module_path(LIGHT)};
    host::GaugeInstance& light = m.place(LIGHT);
    int picture() const { return light.elements().at(1).picture; }
    void at_time(double t) {
        m.host.set_var(1, t);
        m.host.frame();
    }
    // Keeps only the text of the host's "library" events, in order.
    std::vector<std::string> library_events() const {
        std::vector<std::string> out;
        for (const auto& e : m.host.events())
            if (e.type == "library") out.push_back(e.text);
        return out;
    }
};

TEST_F(LandingLight, APushedSwitchReturnsOnceTheTimePassesItsReturnTime) {
    // Clicking area 1 at time 100 sends 0x10147 and sets a return time of 106. The picture stays 1
    // at exactly 106 and drops to 0 only once the time is greater.
    at_time(100);
    ASSERT_TRUE(m.host.click(light, 60, 10, host::MouseButton::left));  // area 1
    EXPECT_EQ(m.host.events().back().id, 0x10147u);
    at_time(100);
    EXPECT_EQ(picture(), 1);
    at_time(106);
    EXPECT_EQ(picture(), 1);
    at_time(106.001);
    EXPECT_EQ(picture(), 0);
}

TEST_F(LandingLight, EachAreaSendsItsCommand) {
    at_time(10);
    struct {
        int x, y;
        UINT32 event;
        int picture;
    } areas[] = {{60, 10, 0x10147, 1}, {60, 70, 0x10146, 2}, {35, 30, 0x10148, 3}, {110, 40, 0x10149, 4}};
    for (const auto& a : areas) {
        ASSERT_TRUE(m.host.click(light, a.x, a.y, host::MouseButton::left));
        EXPECT_EQ(m.host.events().back().id, a.event);
        at_time(10);
        EXPECT_EQ(picture(), a.picture);
    }
    // Area 5 sends its command and leaves the picture as it is.
    ASSERT_TRUE(m.host.click(light, 75, 45, host::MouseButton::left));
    EXPECT_EQ(m.host.events().back().id, 0x1014Au);
    at_time(10);
    EXPECT_EQ(picture(), 4);
}

TEST_F(LandingLight, ANegativeTimeIsTruncatedTowardZero) {
    at_time(-3.5);
    m.host.click(light, 60, 10, host::MouseButton::left);  // return time: -3.5 + 6 = 2.5, truncated to 2
    // At 2.1, which is below 2.5, the switch has already returned. That shows the truncated return
    // time of 2 is used.
    at_time(2.0);
    EXPECT_EQ(picture(), 1);
    at_time(2.1);
    EXPECT_EQ(picture(), 0);
}

TEST_F(LandingLight, TheFirstDrawingPassResetsTheSwitch) {
    m.host.set_var(1, 50);
    m.host.click(light, 60, 10, host::MouseButton::left);  // before any frame: return time 56
    m.host.frame();  // its drawing pass clears the position and the return time
    m.host.frame();
    // Time is still 50, before the return time of 56, so this 0 comes from the reset and not from
    // a return.
    EXPECT_EQ(picture(), 0);
}

TEST_F(LandingLight, TwoInstancesShareTheSwitch) {
    // The click lands on the first instance at area 2, yet the second instance shows picture 2.
    host::GaugeInstance& second = m.place(LIGHT);
    at_time(20);
    m.host.click(light, 60, 70, host::MouseButton::left);
    at_time(20);
    EXPECT_EQ(second.elements().at(1).picture, 2);
}

TEST_F(LandingLight, WithoutTheSoundLibraryNothingElseChanges) {
    // Without the library, the only library event is the failed load. Clicking still works, and
    // killing the switch adds no release event.
    EXPECT_EQ(library_events(), std::vector<std::string>{"load GaugeSound (missing)"});
    at_time(5);
    m.host.click(light, 60, 10, host::MouseButton::left);
    at_time(5);
    EXPECT_EQ(picture(), 1);
    m.host.kill(light);
    EXPECT_EQ(library_events(), std::vector<std::string>{"load GaugeSound (missing)"});
}

#if !defined(_WIN32)
// Under wine the library is looked for by Windows' own rules: tests/wine/win32_platform_test.cpp.
TEST(LandingLightSound, TheLibraryIsLoadedOnceAndReleasedOnce) {
    // The braces end the module's life before the variable is unset.
    setenv("GAUGE_LIBRARY_PATH", TEST_LIBRARIES_DIR, 1);
    {
        LoadedModule m(gauge_module_path(LIGHT));
        host::GaugeInstance& a = m.place(LIGHT);
        host::GaugeInstance& b = m.place(LIGHT);
        m.host.set_var(1, 5);
        m.host.click(a, 60, 10, host::MouseButton::left);
        m.host.frame();
        EXPECT_EQ(a.elements().at(1).picture, 1);
        m.host.kill(a);
        m.host.kill(b);
        std::vector<std::string> library;
        for (const auto& e : m.host.events())
            if (e.type == "library") library.push_back(e.text);
        // Two placed instances and two kills must give exactly one load and one release.
        EXPECT_EQ(library, (std::vector<std::string>{"load GaugeSound", "release GaugeSound"}));
    }
    unsetenv("GAUGE_LIBRARY_PATH");
}
#endif

}  // namespace
