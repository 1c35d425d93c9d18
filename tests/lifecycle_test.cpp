// The host's lifecycle, per-instance records, value rules, failures and clicks, read from the
// probe module's key events.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gauge_test_support.h"

namespace {

// Keeps only the events of type "key", in the order the host logged them, and drops their values.
// Tests that compare the result check both the order and the count of the probe's key events.
std::vector<UINT32> key_ids(const std::vector<host::Event>& events) {
    std::vector<UINT32> ids;
    for (const auto& e : events)
        if (e.type == "key") ids.push_back(e.id);
    return ids;
}

// The ids the probe's key events are compared against. Service calls appear as SERVICE plus an
// offset, and the needle's and the icon's callbacks appear as NEEDLE_CB and ICON_CB.
constexpr UINT32 SERVICE = 0xF000, NEEDLE_CB = 0xE001, ICON_CB = 0xE002;

// Two frames give two identical groups of four ids between the set-up pair and the closing pair,
// so 12 ids in all. The needle's callback runs before the icon's, following the chain order. The
// flight-reset service (SERVICE + 14) is logged before the kill's SERVICE + 12.
TEST(Lifecycle, ServicesAndCallbacksComeInOrder) {
    LoadedModule m(fixture_module_path("LifecycleProbe"));
    host::GaugeInstance& probe = m.place("Probe");
    m.host.frame();
    m.host.frame();
    m.host.service(probe, PANEL_SERVICE_FLIGHT_RESET);
    m.host.kill(probe);
    const std::vector<UINT32> expected{
        SERVICE + 2,  SERVICE + 4,                                        // set-up
        SERVICE + 6,  NEEDLE_CB, ICON_CB, SERVICE + 10,                   // frame 1
        SERVICE + 6,  NEEDLE_CB, ICON_CB, SERVICE + 10,                   // frame 2
        SERVICE + 14, SERVICE + 12};
    // Any missing, extra or reordered key event fails this comparison. Events of other types are
    // filtered out by key_ids first.
    EXPECT_EQ(key_ids(m.host.events()), expected);
}

// One gauge is placed three times: with the text "abc", with no text at all, and with an empty
// text. This separates "no parameters" from "empty parameters".
TEST(Lifecycle, EachPlacedGaugeHasItsOwnRecords) {
    LoadedModule m(fixture_module_path("LifecycleProbe"));
    host::GaugeInstance& a = m.place("Probe", "abc");
    host::GaugeInstance& b = m.place("Probe");
    host::GaugeInstance& c = m.place("Probe", "");
    EXPECT_NE(a.header(), b.header());
    EXPECT_EQ(a.header()->user_data, 1u);  // each starts from 0 and counts its own set-up
    EXPECT_EQ(b.header()->user_data, 1u);
    ASSERT_NE(a.header()->parameters, nullptr);
    EXPECT_STREQ(a.header()->parameters, "#bc");  // the gauge may write into its copy
    EXPECT_EQ(b.header()->parameters, nullptr);   // no text given
    ASSERT_NE(c.header()->parameters, nullptr);   // an empty one given
    EXPECT_STREQ(c.header()->parameters, "");
    // The chain points at the instance's own header and back along itself.
    ASSERT_EQ(a.elements().size(), 3u);
    // Every element in the chain must point at the header of the instance it belongs to, not at
    // the module's shared gauge header.
    for (const auto& st : a.elements()) EXPECT_EQ(st.element->gauge_header, a.header());
    // The chain is linked backwards: element 1's previous_element is element 0.
    EXPECT_EQ(a.elements()[1].element->previous_element, a.elements()[0].element);
    // Two instances of the same gauge must never share element objects.
    EXPECT_NE(a.elements()[1].element, b.elements()[1].element);
}

// Variable 0x20 drives the needle and 0x30 drives the icon. A value of 1.7 shows picture 1, so the
// fraction is dropped before the picture is picked.
TEST(Lifecycle, ValuesOfTheLastFrame) {
    LoadedModule m(fixture_module_path("LifecycleProbe"));
    host::GaugeInstance& probe = m.place("Probe");
    m.host.set_var(0x20, 50);
    m.host.set_var(0x30, 1.7);
    m.host.frame();
    const auto& needle = probe.elements()[1];
    const auto& icon = probe.elements()[2];
    EXPECT_DOUBLE_EQ(needle.value, 50);
    // The table runs from straight up (0) to the point (90,40) at 90 degrees.
    EXPECT_NEAR(needle.angle, 45, 1e-9);
    EXPECT_EQ(icon.picture, 1);
    // The instance reports its size as 100 by 80 after a frame has run.
    EXPECT_EQ(probe.size().width, 100);
    EXPECT_EQ(probe.size().height, 80);

    m.host.set_var(0x30, 2.0);  // beyond the two pictures
    m.host.frame();
    EXPECT_EQ(icon.picture, -1);
    m.host.set_var(0x30, std::nan(""));
    m.host.frame();
    EXPECT_EQ(icon.picture, -1);
}

// Variable 0x10 hides the icon. The icon's picture still follows 0x30 while it is hidden, so its
// callback runs even on frames where it is not drawn.
TEST(Lifecycle, AHiddenElementIsStillRefreshedSoItsCallbackCanShowItAgain) {
    LoadedModule m(fixture_module_path("LifecycleProbe"));
    host::GaugeInstance& probe = m.place("Probe");
    m.host.set_var(0x10, 1);
    m.host.set_var(0x30, 1);
    m.host.frame();
    EXPECT_TRUE(probe.elements()[2].hidden);
    EXPECT_FALSE(probe.elements()[1].hidden);  // the rest of the chain is untouched
    m.host.set_var(0x10, 0);
    m.host.frame();
    EXPECT_FALSE(probe.elements()[2].hidden);
    EXPECT_EQ(probe.elements()[2].picture, 1);
}

// No gauge is placed here, because the time variable belongs to the host. It counts frames until a
// value is written into it. After that, a frame leaves it where it was set (100, not 101).
TEST(Lifecycle, TimeVariableCountsFramesUntilSet) {
    LoadedModule m(fixture_module_path("LifecycleProbe"));
    EXPECT_EQ(m.host.var(1), 0);
    m.host.frame();
    m.host.frame();
    EXPECT_EQ(m.host.var(1), 2);
    m.host.set_var(1, 100);
    m.host.frame();
    EXPECT_EQ(m.host.var(1), 100);
    EXPECT_EQ(m.host.var(0x9999), 0);  // unknown variables read 0
}

// Failure key 20 freezes the needle. The element keeps 40 although its variable has moved to 80,
// and it takes the new value on the first frame after the repair.
TEST(Failures, FreezeKeepsTheLastValueAndRunsNoCallback) {
    LoadedModule m(fixture_module_path("LifecycleProbe"));
    host::GaugeInstance& probe = m.place("Probe");
    m.host.set_var(0x20, 40);
    m.host.frame();
    m.host.fail(20);
    m.host.set_var(0x20, 80);
    // Marks where the log ended before the failed frame, so that the loop below looks only at that
    // frame's events.
    const std::size_t before = m.host.events().size();
    m.host.frame();
    EXPECT_DOUBLE_EQ(probe.elements()[1].value, 40);
    EXPECT_EQ(probe.elements()[1].failure_action, FAIL_ACTION_FREEZE);
    for (std::size_t i = before; i < m.host.events().size(); ++i) EXPECT_NE(m.host.events()[i].id, NEEDLE_CB);
    m.host.repair(20);
    m.host.frame();
    EXPECT_DOUBLE_EQ(probe.elements()[1].value, 80);
}

// Failure action 2 drives the needle's value and angle to 0. The icon's picture is still whatever
// its callback returns.
TEST(Failures, ZeroDrivesAxesToZeroButIconsKeepTheCallbacksResult) {
    LoadedModule m(fixture_module_path("LifecycleProbe"));
    host::GaugeInstance& probe = m.place("Probe");
    m.host.set_var(0x20, 80);
    m.host.set_var(0x30, 1);
    m.host.fail(21);  // both elements list key 21 with action 2
    m.host.frame();
    EXPECT_DOUBLE_EQ(probe.elements()[1].value, 0);
    EXPECT_NEAR(probe.elements()[1].angle, 0, 1e-9);
    // The icon's own variable reads 0, so its callback returns 0: picture 0.
    EXPECT_EQ(probe.elements()[2].picture, 0);
}

// With keys 21 and 22 both failed, the icon takes NO_DRAW. Once 22 is repaired, the icon falls
// back to the ZERO of key 21. Meanwhile the needle takes the NO_DRAW the host forces on key 20.
TEST(Failures, TheHighestActionOfTheFailedKeysApplies) {
    LoadedModule m(fixture_module_path("LifecycleProbe"));
    host::GaugeInstance& probe = m.place("Probe");
    m.host.fail(21);
    m.host.fail(22);
    m.host.frame();
    EXPECT_EQ(probe.elements()[2].failure_action, FAIL_ACTION_NO_DRAW);
    m.host.repair(22);
    m.host.fail(20, FAIL_ACTION_NO_DRAW);  // forced by the host
    m.host.frame();
    EXPECT_EQ(probe.elements()[1].failure_action, FAIL_ACTION_NO_DRAW);
    EXPECT_EQ(probe.elements()[2].failure_action, FAIL_ACTION_ZERO);
}

// The click at (17, 22) is expected to arrive as 7 * 1000 + 12, with x and y packed into one
// value. The next-to-last event carries the point and the last one names the gauge.
TEST(Clicks, ACallbackGetsItsRelativePointAndTheClickedGauge) {
    LoadedModule m(fixture_module_path("LifecycleProbe"));
    host::GaugeInstance& probe = m.place("Probe");
    ASSERT_TRUE(m.host.click(probe, 17, 22, host::MouseButton::left));
    const auto& ev = m.host.events();
    ASSERT_GE(ev.size(), 2u);
    EXPECT_EQ(ev[ev.size() - 2].id, 0xC001u);
    EXPECT_EQ(ev[ev.size() - 2].value, 7u * 1000 + 12);
    EXPECT_EQ(ev.back().id, 0xC002u);
    EXPECT_EQ(ev.back().value, 1u);
}

// The area at (95, 75) answers only the right button: the left click there returns false. With no
// callback, the host sends the area's own event 0x10001 with value 0. A right click at (5, 5) hits
// no area at all.
TEST(Clicks, AnAreaWithAnEventIdAndNoCallbackMakesTheHostSendIt) {
    LoadedModule m(fixture_module_path("LifecycleProbe"));
    host::GaugeInstance& probe = m.place("Probe");
    EXPECT_FALSE(m.host.click(probe, 95, 75, host::MouseButton::left));
    ASSERT_TRUE(m.host.click(probe, 95, 75, host::MouseButton::right));  // past its region, inside the gauge
    EXPECT_EQ(m.host.events().back().id, 0x10001u);
    EXPECT_EQ(m.host.events().back().value, 0u);
    EXPECT_FALSE(m.host.click(probe, 5, 5, host::MouseButton::right));
}

// The module is loaded without a Host, so its import table's services pointer is still null when
// the callback is called.
TEST(Module, CallsBeforeTheHostWritesItsServicesDoNothing) {
    auto module = host::Module::load(fixture_module_path("LifecycleProbe"));
    ASSERT_EQ(module->import_table().services, nullptr);
    GAUGEHDR* g = module->find_gauge("Probe");
    ASSERT_NE(g, nullptr);
    // Works on a copy, so the set-up count lands in the copy and the module's own gauge header is
    // left as loaded.
    GAUGEHDR copy = *g;
    g->gauge_callback(&copy, PANEL_SERVICE_PRE_INSTALL, 0);  // sends a key event: must not crash
    EXPECT_EQ(copy.user_data, 1u);
}

// A panel placed anew loads its modules again: the host gives the modules it has, by any
// path, with the pictures it decoded for them (the soak grew by 25 MB a reload before).
TEST(Module, LoadedAgainItIsTheModuleAlreadyLoaded) {
    // Two texts name the same file: the fixture path and a path with a "/./" in it. Both must
    // return the very Module already loaded, not a second copy.
    host::Host host;
    host::Module& first = host.load_module(fixture_module_path("LifecycleProbe"));
    const std::string other_path = std::string(FIXTURES_DIR) + "/./LifecycleProbe.gau";
    EXPECT_EQ(&host.load_module(fixture_module_path("LifecycleProbe")), &first);
    EXPECT_EQ(&host.load_module(other_path), &first);
    host::GaugeInstance& placed = host.place(first, "Probe");
    // Uses at() so that a gauge without elements or pictures throws instead of reading out of
    // range.
    const host::Bitmap* picture = placed.elements().at(0).pictures.at(0);
    host.kill(placed);
    // The re-placed gauge must point at the same decoded Bitmap as before, so the pictures are not
    // decoded again after a kill.
    EXPECT_EQ(host.place(host.load_module(other_path), "Probe").elements().at(0).pictures.at(0), picture);
}

// Both an unreadable module path and an unknown gauge name must throw std::runtime_error rather
// than return a null or empty object.
TEST(Module, UnknownModulesAndGaugesAreReported) {
    host::Host host;
    EXPECT_THROW(host.load_module("/nonexistent/Nothing.gau"), std::runtime_error);
    host::Module& m = host.load_module(fixture_module_path("LifecycleProbe"));
    EXPECT_THROW(host.place(m, "NoSuchGauge"), std::runtime_error);
}

}  // namespace
