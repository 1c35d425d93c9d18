// The navigation instruments through the host: the HSI's pointers, bar, windows, flags and
// knobs; the homing indicator's flags, distance window, distance source and knob; the RMI's
// fixed card and its source switch; the turn coordinator's needle, ball and supply indicator;
// the magnetic compass strip; the clock's hands, chronograph and bezel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "gauge_test_support.h"

namespace {

// A click position in pixels, relative to the placed gauge.
struct Point {
    int x, y;
};

// Used to check that a NaN variable is read as 0, or is ignored, instead of spreading into the
// outputs.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// The value that the HSI, homing and RMI pointers hold when they have no supply, signal or
// receiver.
constexpr double PARKED = 90;

// Where to click (inside the boxes of each mouse list), and element indexes in each chain.
namespace hsi {
// The HSI's heading knob sits at x below 160 and the course knob above it. HsiKnobs relies on that
// split to decide which variable to set.
constexpr Point HEADING_DOWN{55, 294}, HEADING_UP{77, 294}, COURSE_DOWN{254, 294}, COURSE_UP{276, 294};
// The numbering starts at 1 and follows the gauge's chain order. If the catalogue's element order
// changes, these numbers must change with it.
enum : std::size_t {
    CARD = 1, HEADING_INDEX, NAV2_POINTER, ADF_POINTER, COURSE_POINTER, TO_FROM, DEVIATION_BAR,
    COURSE_UNITS, COURSE_TENS, COURSE_HUNDREDS, DECIMAL_POINT, DISTANCE_TENTHS, DISTANCE_UNITS,
    DISTANCE_TENS, DISTANCE_FLAG, NAV_FLAG, GLIDESLOPE_POINTER, GLIDESLOPE_FLAG, HEADING_FLAG,
};
}  // namespace hsi
namespace homing {
// The homing knob's down and up boxes.
constexpr Point DOWN{256, 277}, UP{280, 277};
// Chain indexes for the homing indicator, starting at 1 like the HSI's.
enum : std::size_t {
    CARD = 1, TENTHS, UNITS, TENS, HUNDREDS, DISTANCE_FLAG, NAV2_FLAG, NAV1_FLAG, NAV2_POINTER, NAV1_POINTER,
    HEADING_INDEX,
};
}  // namespace homing
namespace rmi {
// The RMI chain indexes, starting at 1.
enum : std::size_t { CARD = 1, ADF_POINTER, NAV_POINTER };
}
namespace timer {
// Click points on the clock. Both bezel points turn the same bezel, in opposite directions.
constexpr Point START_STOP{128, 280}, RESET{212, 276}, BEZEL_FORWARD{30, 120}, BEZEL_BACK{226, 120};
// Chain indexes for the clock; element 1 is the rotating bezel.
enum : std::size_t { BEZEL = 1, HOUR, MINUTE, COUNTER, SECONDS };
}  // namespace timer

// The same two points serve both VHF heads, because Radio_NAV1 and Radio_NAV2 share a layout.
constexpr Point HEAD_POWER_ON{38, 45}, HEAD_POWER_OFF{38, 70};  // Radio_NAV1, Radio_NAV2
// The ADF head has its own layout, with different on and off points.
constexpr Point ADF_POWER_ON{200, 112}, ADF_POWER_OFF{148, 125};

// The key events sent by the HSI knobs, the homing knob and the homing distance-source logic.
constexpr UINT32 SET_HEADING_INDEX = 0x101FA, SET_COURSE = 0x100B4, NAV1_IS_DISTANCE_SOURCE = 0x100FB;

// A receiver's power and the variables of a healthy aircraft tracking a VOR.
struct Receivers {
    // All three receivers default to on, so `cruise()` with no argument powers everything.
    bool nav1 = true, nav2 = true, adf = true;
};

// The clock and RMI tests put back what they change, and their comments say that state left by an
// earlier test can still be there.
class NavigationInstruments : public ::testing::Test {
protected:
    // Members are initialised in declaration order. `m` must come before the head references
    // below, which are placed through it.
    LoadedModule m{gauge_module_path("Zephel_Instr")};
    // The heads come first: placing a VHF head switches it off.
    host::GaugeInstance& nav1_head = m.place("Radio_NAV1");
    host::GaugeInstance& nav2_head = m.place("Radio_NAV2");
    host::GaugeInstance& adf_head = m.place("Radio_ADF");

    // Clicks the on or the off point of each head rather than toggling it. Calling this twice with
    // the same argument therefore leaves the heads in the same state.
    void power(Receivers on) {
        click(nav1_head, on.nav1 ? HEAD_POWER_ON : HEAD_POWER_OFF);
        click(nav2_head, on.nav2 ? HEAD_POWER_ON : HEAD_POWER_OFF);
        click(adf_head, on.adf ? ADF_POWER_ON : ADF_POWER_OFF);
    }
    // The map is applied in ascending id order, and each id is written once.
    void set(const std::map<UINT32, double>& values) {
        for (const auto& [id, value] : values) m.host.set_var(id, value);
    }
    // A powered aircraft on heading 245, NAV1 tracking a station ahead on course 250.
    void cruise(Receivers on = {}) {
        // Powers the heads before writing the values. The HSI cases below expect course 5 (250
        // less heading 245), NAV2 35 and ADF 340 from these values.
        power(on);
        set({{0x54, 245}, {0x357, 245}, {0x2D, 250}, {0x356, 250}, {0x351, 0.2}, {0x353, 1}, {0x355, 1},
             {0x352, 0}, {0x354, 0}, {0x174, 42.5}, {0x20, 42.5}, {0x163, 1}, {0x226, 5}, {0x2E, 0},
             {0x31, 20000}, {0x3B, 35}, {0x37, 0}, {0x3A, 20000}, {0x27, 340}, {0x350, 0}});
    }
    // Returns whether the host found an area that took the click.
    bool click(host::GaugeInstance& g, Point at, host::MouseButton button = host::MouseButton::left) {
        return m.host.click(g, at.x, at.y, button);
    }
    // The key events (id and value) sent since `from`, of the ids asked for.
    std::vector<std::pair<UINT32, UINT32>> keys_since(std::size_t from, std::vector<UINT32> ids) const {
        // Collects (id, value) pairs of the asked ids only, in log order, starting at index
        // `from`.
        std::vector<std::pair<UINT32, UINT32>> out;
        for (std::size_t i = from; i < m.host.events().size(); ++i) {
            const host::Event& e = m.host.events()[i];
            if (e.type == "key" && std::find(ids.begin(), ids.end(), e.id) != ids.end()) out.emplace_back(e.id, e.value);
        }
        return out;
    }
    std::vector<std::pair<UINT32, UINT32>> keys_of_click(host::GaugeInstance& g, Point at, std::vector<UINT32> ids,
                                                         host::MouseButton button = host::MouseButton::left) {
        // Taken before the click, so only the click's own key events are returned.
        const std::size_t before = m.host.events().size();
        // A click that no area takes fails the test here, rather than showing up later as an empty
        // list.
        EXPECT_TRUE(click(g, at, button));
        return keys_since(before, std::move(ids));
    }
    // at() throws on an index past the chain, so a wrong enum value fails loudly instead of
    // reading past the end.
    static const host::ElementState& element(const host::GaugeInstance& g, std::size_t i) { return g.elements().at(i); }
};

// ---- the records against the catalogue ----

TEST_F(NavigationInstruments, EachGaugeHasTheElementsOfItsCatalogueLine) {
    // static, needle, string, slider, icon, moving image, sprite
    const std::map<std::string, std::vector<int>> kinds = {
        {"HSI", {2, 7, 0, 1, 5, 6, 2}},          {"Homing_Indicator", {2, 4, 0, 0, 3, 4, 1}},
        {"RMI", {2, 2, 0, 0, 0, 0, 1}},          {"Turn_Coordinator", {2, 1, 0, 1, 1, 0, 0}},
        {"Magnetic_Compass", {1, 0, 0, 0, 0, 1, 0}}, {"Talvane_Timer", {2, 4, 0, 0, 0, 0, 1}},
    };
    // Counts the elements by element_type into seven slots, in the order of the comment above.
    // found.at throws if a type is 7 or more.
    for (const auto& [name, counts] : kinds) {
        host::GaugeInstance& g = m.place(name);
        std::vector<int> found(7);
        for (const host::ElementState& st : g.elements()) ++found.at(st.element->element_type);
        EXPECT_EQ(found, counts) << name;
    }
}

// ---- HSI: pointers and bar ----

struct HsiPointerCase {
    // The label printed for the case, through PrintTo.
    const char* what;
    Receivers on;
    std::map<UINT32, double> values;  // over the cruise
    // The expected values of the three pointers and the deviation bar after one frame, together
    // with the bar's rotation.
    double nav2, adf, course, deviation, bar_rotation;
    bool to_from_shown;
    double to_from;
};
// Lets gtest print a case by its label instead of by its raw bytes.
void PrintTo(const HsiPointerCase& c, std::ostream* os) { *os << c.what; }

class HsiPointers : public NavigationInstruments, public ::testing::WithParamInterface<HsiPointerCase> {};

// The gauge is placed before cruise(), so the single frame below sees every value and every head
// state.
TEST_P(HsiPointers, ParkWithoutSupplySignalOrReceiver) {
    const HsiPointerCase& c = GetParam();
    host::GaugeInstance& g = m.place("HSI");
    cruise(c.on);
    set(c.values);
    m.host.frame();
    EXPECT_DOUBLE_EQ(element(g, hsi::NAV2_POINTER).value, c.nav2);
    EXPECT_DOUBLE_EQ(element(g, hsi::ADF_POINTER).value, c.adf);
    EXPECT_DOUBLE_EQ(element(g, hsi::COURSE_POINTER).value, c.course);
    EXPECT_DOUBLE_EQ(element(g, hsi::DEVIATION_BAR).value, c.deviation);
    // The bar shifts 45 pixels per unit of deviation, leftward for positive values: 0.2 gives -9,
    // and a parked bar at 0 stays at 0.
    EXPECT_DOUBLE_EQ(element(g, hsi::DEVIATION_BAR).offset_x, -45 * c.deviation);
    EXPECT_DOUBLE_EQ(element(g, hsi::DEVIATION_BAR).value_rotation, c.bar_rotation);
    EXPECT_DOUBLE_EQ(element(g, hsi::DEVIATION_BAR).rotation, -c.bar_rotation) << "the bar lies along the pointer";
    EXPECT_EQ(!element(g, hsi::TO_FROM).hidden, c.to_from_shown);
    // The arrow's value is the course pointer for TO and that plus 180 for FROM: 5 becomes 185.
    EXPECT_DOUBLE_EQ(element(g, hsi::TO_FROM).value, c.to_from);
}

// NAV1 off parks the course pointer and zeroes the bar, yet keeps the arrow's value. Only bit 0x80
// of the NAV2 flag word parks its pointer. Any non-zero ADF failure value, even 1e12, parks the
// ADF pointer.
INSTANTIATE_TEST_SUITE_P(
    States, HsiPointers,
    ::testing::Values(
        HsiPointerCase{"tracking, TO", {}, {}, 35, 340, 5, 0.2, 5, true, 5},
        HsiPointerCase{"FROM turns the arrow round", {}, {{0x355, -1}}, 35, 340, 5, 0.2, 5, true, 185},
        HsiPointerCase{"no TO/FROM hides the arrow", {}, {{0x355, 0}}, 35, 340, 5, 0.2, 5, false, 5},
        HsiPointerCase{"NAV1 off", {.nav1 = false}, {}, 35, 340, PARKED, 0, PARKED, false, 5},
        HsiPointerCase{"NAV2 off", {.nav2 = false}, {}, PARKED, 340, 5, 0.2, 5, true, 5},
        HsiPointerCase{"ADF off", {.adf = false}, {}, 35, PARKED, 5, 0.2, 5, true, 5},
        // Below 20 V everything parks; the TO/FROM arrow only asks the NAV1 head.
        HsiPointerCase{"supply 19.9 V", {}, {{0x2F3, 19.9}}, PARKED, PARKED, PARKED, 0, PARKED, true, 5},
        HsiPointerCase{"supply 20 V", {}, {{0x2F3, 20}}, 35, 340, 5, 0.2, 5, true, 5},
        HsiPointerCase{"no NAV2 bearing", {}, {{0x37, 0x80}}, PARKED, 340, 5, 0.2, 5, true, 5},
        HsiPointerCase{"NAV2 flag word without bit 0x80", {}, {{0x37, 0x7F}}, 35, 340, 5, 0.2, 5, true, 5},
        HsiPointerCase{"a NaN flag word reads 0", {}, {{0x37, NaN}}, 35, 340, 5, 0.2, 5, true, 5},
        HsiPointerCase{"ADF failed", {}, {{0x111, 1}}, 35, PARKED, 5, 0.2, 5, true, 5},
        HsiPointerCase{"ADF failure far beyond an int", {}, {{0x111, 1e12}}, 35, PARKED, 5, 0.2, 5, true, 5}));

// The card turns by the heading (10). The index stands at the selected heading less the heading:
// 350 - 10 = 340.
TEST_F(NavigationInstruments, HsiCardAndIndexTurnWithHeading) {
    host::GaugeInstance& g = m.place("HSI");
    cruise();
    set({{0x54, 10}, {0x357, 350}});
    m.host.frame();
    EXPECT_DOUBLE_EQ(element(g, hsi::CARD).rotation, 10) << "anticlockwise with heading";
    EXPECT_DOUBLE_EQ(element(g, hsi::HEADING_INDEX).angle, 340);
    EXPECT_DOUBLE_EQ(element(g, hsi::NAV2_POINTER).angle, 35) << "one degree per degree";
}

// ---- HSI: windows ----

struct DrumCase {
    // The value written into the course or distance variable before the frame.
    double value;
    // The expected value_y of each drum, lowest place first.
    std::vector<double> drums;  // lowest place first
    // Only the distance window uses this; it is true when the decimal point's picture is 0.
    bool point_shown;
};
void PrintTo(const DrumCase& c, std::ostream* os) { *os << c.value; }

class HsiCourseWindow : public NavigationInstruments, public ::testing::WithParamInterface<DrumCase> {};

// Only the course variable is written, so the drums read it without any cruise() set-up.
TEST_P(HsiCourseWindow, RollsItsDrums) {
    host::GaugeInstance& g = m.place("HSI");
    m.host.set_var(0x2D, GetParam().value);
    m.host.frame();
    EXPECT_NEAR(element(g, hsi::COURSE_UNITS).value_y, GetParam().drums[0], 1e-9);
    EXPECT_NEAR(element(g, hsi::COURSE_TENS).value_y, GetParam().drums[1], 1e-9);
    EXPECT_NEAR(element(g, hsi::COURSE_HUNDREDS).value_y, GetParam().drums[2], 1e-9);
}

// Each drum shows the value up to its own place: 250 gives 0, 50 and 200. 365 wraps to 5. At
// 359.95 the units drum is half-way from 9 to 10 and the tens drum half-way from 50 to 60, while
// the hundreds drum stays at 300.
INSTANTIATE_TEST_SUITE_P(Courses, HsiCourseWindow,
                         ::testing::Values(DrumCase{250, {0, 50, 200}}, DrumCase{365, {5, 0, 0}},  // 005
                                           DrumCase{359.95, {9.5, 59.5, 300}},  // units and tens half-way
                                           DrumCase{0, {0, 0, 0}}));

class HsiDistanceWindow : public NavigationInstruments, public ::testing::WithParamInterface<DrumCase> {};

// The same three drums show either tenths or whole miles. The decimal point's picture tells which.
TEST_P(HsiDistanceWindow, ReadsTenthsUpTo100MilesThenWholeMiles) {
    host::GaugeInstance& g = m.place("HSI");
    m.host.set_var(0x174, GetParam().value);
    m.host.frame();
    EXPECT_NEAR(element(g, hsi::DISTANCE_TENTHS).value_y, GetParam().drums[0], 1e-9);
    EXPECT_NEAR(element(g, hsi::DISTANCE_UNITS).value_y, GetParam().drums[1], 1e-9);
    EXPECT_NEAR(element(g, hsi::DISTANCE_TENS).value_y, GetParam().drums[2], 1e-9);
    EXPECT_EQ(element(g, hsi::DECIMAL_POINT).picture == 0, GetParam().point_shown);
}

// 100.0 still shows tenths and reads 00.0. Above it the drums move up a place, so 100.1 reads 100
// (0, 0, 10) and the point hides. 256 reads as 25.6 would.
INSTANTIATE_TEST_SUITE_P(Distances, HsiDistanceWindow,
                         ::testing::Values(DrumCase{42.5, {0.5, 2, 40}, true},
                                           DrumCase{100.0, {0, 0, 0}, true},     // 00.0: not scaled
                                           DrumCase{100.1, {0, 0, 10}, false},   // 100
                                           DrumCase{256.0, {0.6, 5, 20}, false}  // 25.6 read as 256
                                           ));

// ---- HSI: flags and glideslope ----

struct HsiFlagCase {
    const char* what;
    Receivers on;
    std::map<UINT32, double> values;  // over the cruise
    // Each flag counts as shown when its picture is 0.
    bool distance, nav, glideslope, heading;  // flags shown
};
void PrintTo(const HsiFlagCase& c, std::ostream* os) { *os << c.what; }

class HsiFlags : public NavigationInstruments, public ::testing::WithParamInterface<HsiFlagCase> {};

// Every case starts on an ILS (0x354 set to 1), so the glideslope flag can show.
TEST_P(HsiFlags, ShowWhatFailed) {
    const HsiFlagCase& c = GetParam();
    host::GaugeInstance& g = m.place("HSI");
    cruise(c.on);
    set({{0x354, 1}});  // on an ILS
    set(c.values);
    m.host.frame();
    EXPECT_EQ(element(g, hsi::DISTANCE_FLAG).picture == 0, c.distance) << "distance";
    EXPECT_EQ(element(g, hsi::NAV_FLAG).picture == 0, c.nav) << "NAV";
    EXPECT_EQ(element(g, hsi::GLIDESLOPE_FLAG).picture == 0, c.glideslope) << "glideslope";
    EXPECT_EQ(element(g, hsi::HEADING_FLAG).picture == 0, c.heading) << "heading";
}

// The flags keep separate thresholds. At 15 V the distance and glideslope flags show but the NAV
// flag does not; at 9.9 V all three show. Turning NAV1 off raises distance and glideslope but not
// NAV.
INSTANTIATE_TEST_SUITE_P(
    States, HsiFlags,
    ::testing::Values(
        HsiFlagCase{"all well", {}, {}, false, false, false, false},
        HsiFlagCase{"no course signal", {}, {{0x353, 0}}, false, true, false, false},
        HsiFlagCase{"no distance", {}, {{0x20, -1}}, true, false, false, false},
        HsiFlagCase{"no glideslope", {}, {{0x354, 0.99}}, false, false, true, false},
        HsiFlagCase{"electrical failure", {}, {{0x117, 1}}, true, true, true, true},
        HsiFlagCase{"navigation receiver failed", {}, {{0x11D, 1}}, true, true, true, false},
        HsiFlagCase{"heading system failed", {}, {{0x11A, 1}}, false, false, false, true},
        HsiFlagCase{"heading failure far beyond an int", {}, {{0x11A, 1e20}}, false, false, false, true},
        // The NAV flag's own threshold is 10 V: 15 V raises the others only.
        HsiFlagCase{"supply 15 V", {}, {{0x2F3, 15}}, true, false, true, false},
        HsiFlagCase{"supply 9.9 V", {}, {{0x2F3, 9.9}}, true, true, true, false},
        // The NAV flag does not ask the NAV1 head; the others do.
        HsiFlagCase{"NAV1 off", {.nav1 = false}, {}, true, false, true, false},
        // With the GPS selected the distance flag hides whatever the distance; the receiver's
        // failure and the low supply no longer reach the NAV and glideslope flags.
        HsiFlagCase{"GPS, no distance", {}, {{0x350, 1}, {0x20, -1}}, false, false, false, false},
        HsiFlagCase{"GPS, receiver failed", {}, {{0x350, 1}, {0x11D, 1}}, true, false, false, false},
        HsiFlagCase{"GPS, electrical failure", {}, {{0x350, 1}, {0x117, 1}}, true, true, true, true}));

// 0x352 at -0.5 moves the pointer 19 pixels up; its x offset stays at 1. 0x354 must reach 0.5 for
// the pointer to show: 0.49 hides it. Turning NAV1 off hides it as well.
TEST_F(NavigationInstruments, HsiGlideslopePointerShowsWhileValidAndPowered) {
    host::GaugeInstance& g = m.place("HSI");
    cruise();
    set({{0x354, 1}, {0x352, -0.5}});  // one dot low: the pointer one dot up
    m.host.frame();
    const host::ElementState& pointer = element(g, hsi::GLIDESLOPE_POINTER);
    EXPECT_FALSE(pointer.hidden);
    EXPECT_DOUBLE_EQ(pointer.offset_y, -19);
    EXPECT_DOUBLE_EQ(pointer.offset_x, 1);
    m.host.set_var(0x354, 0.49);
    m.host.frame();
    EXPECT_TRUE(element(g, hsi::GLIDESLOPE_POINTER).hidden);
    m.host.set_var(0x354, 0.5);
    m.host.frame();
    EXPECT_FALSE(element(g, hsi::GLIDESLOPE_POINTER).hidden);
    power({.nav1 = false});
    m.host.frame();
    EXPECT_TRUE(element(g, hsi::GLIDESLOPE_POINTER).hidden);
}

// ---- HSI: knobs ----

struct KnobCase {
    // The label printed for the case.
    const char* what;
    double value;
    Point at;
    host::MouseButton button;
    // The value the key event is expected to carry.
    UINT32 sent;
};
void PrintTo(const KnobCase& c, std::ostream* os) { *os << c.what; }

class HsiKnobs : public NavigationInstruments, public ::testing::WithParamInterface<KnobCase> {};

// Writes either the heading index or the course, depending on which knob is clicked, and expects
// exactly one key event carrying the stepped value.
TEST_P(HsiKnobs, StepWithinTheCircle) {
    const KnobCase& c = GetParam();
    host::GaugeInstance& g = m.place("HSI");
    // Knob points left of x = 160 belong to the heading knob.
    const bool heading = c.at.x < 160;
    m.host.set_var(heading ? 0x357 : 0x2D, c.value);
    m.host.frame();
    const UINT32 event = heading ? SET_HEADING_INDEX : SET_COURSE;
    EXPECT_EQ(keys_of_click(g, c.at, {SET_HEADING_INDEX, SET_COURSE}, c.button),
              (std::vector<std::pair<UINT32, UINT32>>{{event, c.sent}}));
}

using enum host::MouseButton;
// A left click steps 1 and a right click steps 10, and the result wraps into 0 to 359: 9 - 10
// gives 359, and 355 + 10 gives 5. Fractions are dropped first (12.9 becomes 12, then 13), and NaN
// counts as 0. The 3.7 case becomes 3 - 10, which wraps to 353.
INSTANTIATE_TEST_SUITE_P(
    Clicks, HsiKnobs,
    ::testing::Values(KnobCase{"heading 0, left down", 0, hsi::HEADING_DOWN, left, 359},
                      KnobCase{"heading 0, right down", 0, hsi::HEADING_DOWN, right, 350},
                      KnobCase{"heading 9, right down", 9, hsi::HEADING_DOWN, right, 359},
                      KnobCase{"heading 10, right down", 10, hsi::HEADING_DOWN, right, 0},
                      KnobCase{"heading 355, right up", 355, hsi::HEADING_UP, right, 5},
                      KnobCase{"heading 349, right up", 349, hsi::HEADING_UP, right, 359},
                      KnobCase{"heading 359, left up", 359, hsi::HEADING_UP, left, 0},
                      KnobCase{"heading 12.9 is 12 first", 12.9, hsi::HEADING_UP, left, 13},
                      KnobCase{"heading NaN reads 0", NaN, hsi::HEADING_DOWN, left, 359},
                      KnobCase{"heading beyond an int saturates", 1e12, hsi::HEADING_UP, left, 0},
                      KnobCase{"course 0, left down", 0, hsi::COURSE_DOWN, left, 359},
                      KnobCase{"course 250, left up", 250, hsi::COURSE_UP, left, 251},
                      KnobCase{"course 355, right up", 355, hsi::COURSE_UP, right, 5},
                      KnobCase{"course 3.7, right down", 3.7, hsi::COURSE_DOWN, right, 353}));

// The simulated aircraft takes the steps: the course turns the HSI's course pointer too.
TEST_F(NavigationInstruments, HsiKnobsTurnTheIndexAndTheCourse) {
    // One right click on the heading knob gives 245 + 10 = 255, and one left click on the course
    // knob gives 250 - 1 = 249. The index then reads 255 - 245 = 10, the course pointer 249 - 245
    // = 4, and the units drum 9.
    host::GaugeInstance& g = m.place("HSI");
    cruise();
    m.host.frame();
    click(g, hsi::HEADING_UP, right);
    click(g, hsi::COURSE_DOWN, left);
    m.host.frame();
    EXPECT_DOUBLE_EQ(m.host.var(0x357), 255);
    EXPECT_DOUBLE_EQ(m.host.var(0x2D), 249);
    EXPECT_DOUBLE_EQ(element(g, hsi::HEADING_INDEX).value, 10);
    EXPECT_DOUBLE_EQ(element(g, hsi::COURSE_POINTER).value, 4);
    EXPECT_NEAR(element(g, hsi::COURSE_UNITS).value_y, 9, 1e-9);
}

// ---- Homing indicator ----

class HomingKnob : public NavigationInstruments, public ::testing::WithParamInterface<KnobCase> {};

// The homing knob counts from 1 to 360 rather than 0 to 359: 359 steps up to 360, and 360 steps up
// to 1.
TEST_P(HomingKnob, StepsOneDegreeUpTo360) {
    const KnobCase& c = GetParam();
    host::GaugeInstance& g = m.place("Homing_Indicator");
    m.host.set_var(0x357, c.value);
    m.host.frame();
    EXPECT_EQ(keys_of_click(g, c.at, {SET_HEADING_INDEX}, c.button),
              (std::vector<std::pair<UINT32, UINT32>>{{SET_HEADING_INDEX, c.sent}}));
}

INSTANTIATE_TEST_SUITE_P(Clicks, HomingKnob,
                         ::testing::Values(KnobCase{"359 up", 359, homing::UP, left, 360},
                                           KnobCase{"360 up", 360, homing::UP, left, 1},
                                           KnobCase{"0 down", 0, homing::DOWN, left, 359},
                                           KnobCase{"12.7 up", 12.7, homing::UP, left, 13},
                                           KnobCase{"100 down", 100, homing::DOWN, left, 99}));

// The homing knob's area takes no right button, so the click is reported as not handled.
TEST_F(NavigationInstruments, HomingKnobTakesNoRightClick) {
    host::GaugeInstance& g = m.place("Homing_Indicator");
    EXPECT_FALSE(click(g, homing::UP, right));
}

// The simulator keeps the index within 0…359: the homing knob's 360 comes back as 0.
TEST_F(NavigationInstruments, HomingKnobGoesRoundThroughTheSimulator) {
    // The key event's 360 comes back from the simulator as 0. The next click then steps from 0 to
    // 1.
    host::GaugeInstance& g = m.place("Homing_Indicator");
    m.host.set_var(0x357, 359);
    m.host.frame();
    click(g, homing::UP);
    EXPECT_DOUBLE_EQ(m.host.var(0x357), 0);
    click(g, homing::UP);
    EXPECT_DOUBLE_EQ(m.host.var(0x357), 1);
}

// While the simulator measures distance from NAV2, every update sends it back to NAV1; the
// host's aircraft follows at once, so only one event goes.
TEST_F(NavigationInstruments, HomingKeepsTheDistanceOnNav1) {
    // 0x163 at 2 is taken as measuring from NAV2. One frame sends NAV1_IS_DISTANCE_SOURCE with
    // value 0, and the host's variable reads 1 afterwards.
    host::GaugeInstance& g = m.place("Homing_Indicator");
    cruise();
    m.host.set_var(0x163, 2);
    std::size_t before = m.host.events().size();
    m.host.frame();
    EXPECT_EQ(keys_since(before, {NAV1_IS_DISTANCE_SOURCE}),
              (std::vector<std::pair<UINT32, UINT32>>{{NAV1_IS_DISTANCE_SOURCE, 0}}));
    EXPECT_DOUBLE_EQ(m.host.var(0x163), 1);
    before = m.host.events().size();
    m.host.frame();
    EXPECT_TRUE(keys_since(before, {NAV1_IS_DISTANCE_SOURCE}).empty());
    // A simulator that stays on NAV2 is asked on every update.
    m.host.set_var(0x163, 2);
    m.host.frame();
    m.host.set_var(0x163, 2);
    m.host.frame();
    // `before` was not moved after the quiet frame, so the count covers exactly the two frames
    // that were each set back to 2.
    EXPECT_EQ(keys_since(before, {NAV1_IS_DISTANCE_SOURCE}).size(), 2u);
    // A failure raises the flag before the source is looked at.
    m.host.set_var(0x163, 2);
    // With the receiver failed, the flag shows and the source is not switched, even though 0x163
    // still reads 2.
    m.host.set_var(0x11D, 1);
    before = m.host.events().size();
    m.host.frame();
    EXPECT_TRUE(keys_since(before, {NAV1_IS_DISTANCE_SOURCE}).empty());
    EXPECT_EQ(element(g, homing::DISTANCE_FLAG).picture, 0);
}

struct HomingFlagCase {
    const char* what;
    Receivers on;
    std::map<UINT32, double> values;  // over the cruise
    bool distance, nav1, nav2;        // flags shown
    double nav1_pointer, nav2_pointer;
};
void PrintTo(const HomingFlagCase& c, std::ostream* os) { *os << c.what; }

class HomingFlags : public NavigationInstruments, public ::testing::WithParamInterface<HomingFlagCase> {};

TEST_P(HomingFlags, ShowWhatIsMissing) {
    const HomingFlagCase& c = GetParam();
    host::GaugeInstance& g = m.place("Homing_Indicator");
    cruise(c.on);
    set(c.values);
    m.host.frame();
    EXPECT_EQ(element(g, homing::DISTANCE_FLAG).picture == 0, c.distance) << "distance";
    EXPECT_EQ(element(g, homing::NAV1_FLAG).picture == 0, c.nav1) << "NAV1";
    EXPECT_EQ(element(g, homing::NAV2_FLAG).picture == 0, c.nav2) << "NAV2";
    EXPECT_DOUBLE_EQ(element(g, homing::NAV1_POINTER).value, c.nav1_pointer);
    EXPECT_DOUBLE_EQ(element(g, homing::NAV2_POINTER).value, c.nav2_pointer);
}

// The signal threshold lies between 255 (flag shown) and 256. Bit 0x80 in a bearing word parks
// that pointer without raising a flag, whatever the other bits. At 19 V all three flags show, but
// the pointers still read 5 and 35.
INSTANTIATE_TEST_SUITE_P(
    States, HomingFlags,
    ::testing::Values(
        HomingFlagCase{"all well", {}, {}, false, false, false, 5, 35},
        HomingFlagCase{"NAV1 signal 255", {}, {{0x31, 255}}, false, true, false, 5, 35},
        HomingFlagCase{"NAV1 signal 256", {}, {{0x31, 256}}, false, false, false, 5, 35},
        HomingFlagCase{"NAV2 signal 255", {}, {{0x3A, 255}}, false, false, true, 5, 35},
        HomingFlagCase{"NAV1 off", {.nav1 = false}, {}, true, true, false, PARKED, 35},
        HomingFlagCase{"NAV2 off", {.nav2 = false}, {}, false, false, true, 5, PARKED},
        HomingFlagCase{"no NAV1 bearing", {}, {{0x2E, 0x80}}, false, false, false, PARKED, 35},
        HomingFlagCase{"no NAV2 bearing", {}, {{0x37, 0x80 | 0x1}}, false, false, false, 5, PARKED},
        HomingFlagCase{"no distance", {}, {{0x20, -0.1}}, true, false, false, 5, 35},
        HomingFlagCase{"supply 19 V", {}, {{0x2F3, 19}}, true, true, true, 5, 35},
        HomingFlagCase{"electrical failure", {}, {{0x117, 1}}, true, true, true, 5, 35},
        // With the GPS the NAV1 and distance flags hide; NAV2 still follows its receiver.
        HomingFlagCase{"GPS", {}, {{0x350, 1}, {0x31, 0}, {0x3A, 0}, {0x20, -1}}, false, false, true, 5, 35},
        HomingFlagCase{"GPS, supply 19 V", {}, {{0x350, 1}, {0x2F3, 19}}, true, true, true, 5, 35}));

// The miles written, and the expected value_y of each drum from tenths up to hundreds.
struct HomingDrumCase {
    double miles;
    double tenths, units, tens, hundreds;
};
void PrintTo(const HomingDrumCase& c, std::ostream* os) { *os << c.miles; }

class HomingDistance : public NavigationInstruments, public ::testing::WithParamInterface<HomingDrumCase> {};

TEST_P(HomingDistance, ReadsHundredsToTenths) {
    const HomingDrumCase& c = GetParam();
    host::GaugeInstance& g = m.place("Homing_Indicator");
    m.host.set_var(0x174, c.miles);
    m.host.frame();
    EXPECT_NEAR(element(g, homing::TENTHS).value_y, c.tenths, 1e-6);
    EXPECT_NEAR(element(g, homing::UNITS).value_y, c.units, 1e-6);
    EXPECT_NEAR(element(g, homing::TENS).value_y, c.tens, 1e-6);
    EXPECT_NEAR(element(g, homing::HUNDREDS).value_y, c.hundreds, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Distances, HomingDistance,
                         ::testing::Values(HomingDrumCase{42.5, 0.5, 2, 40, 0}, HomingDrumCase{142.5, 0.5, 2, 40, 100},
                                           // Half-way through the last 0.01 NM every lower drum rolls.
                                           HomingDrumCase{99.995, 0.95, 9.5, 95, 99.5},
                                           HomingDrumCase{999.5, 0.5, 9, 90, 950}));

// The card turns by the heading (90). The index angle is the selected heading less the heading, 45
// - 90 = -45, with no wrap into 0 to 359, unlike the HSI's 340.
TEST_F(NavigationInstruments, HomingCardAndIndexTurnWithHeading) {
    host::GaugeInstance& g = m.place("Homing_Indicator");
    set({{0x54, 90}, {0x357, 45}});
    m.host.frame();
    EXPECT_DOUBLE_EQ(element(g, homing::CARD).rotation, 90);
    EXPECT_DOUBLE_EQ(element(g, homing::HEADING_INDEX).angle, -45);
}

// ---- RMI ----

TEST_F(NavigationInstruments, RmiCardStandsStill) {
    // The card's rotation stays at -1 at every heading tried, so the card does not follow the
    // heading.
    host::GaugeInstance& g = m.place("RMI");
    for (double heading : {0.0, 245.0}) {
        m.host.set_var(0x54, heading);
        m.host.frame();
        EXPECT_DOUBLE_EQ(element(g, rmi::CARD).rotation, -1) << heading;
    }
}

// Picture 0 on the selector means NAV1. The first click only runs if an earlier test left the
// selector on NAV2.
TEST_F(NavigationInstruments, RmiNavPointerFollowsTheSourceSwitch) {
    host::GaugeInstance& g = m.place("RMI");
    host::GaugeInstance& source = m.place("RMI_Switch");
    cruise();
    m.host.frame();
    if (element(source, 1).picture != 0) click(source, {15, 30});  // back to NAV1 (picture 0)
    m.host.frame();
    ASSERT_EQ(element(source, 1).picture, 0);
    EXPECT_DOUBLE_EQ(element(g, rmi::NAV_POINTER).value, 5) << "NAV1";
    EXPECT_DOUBLE_EQ(element(g, rmi::ADF_POINTER).value, 340);
    power({.nav1 = false, .adf = false});
    m.host.frame();
    EXPECT_DOUBLE_EQ(element(g, rmi::NAV_POINTER).value, PARKED);
    EXPECT_DOUBLE_EQ(element(g, rmi::ADF_POINTER).value, PARKED);

    // Switching to NAV2 makes the pointer read NAV2's 35, although NAV1 is unpowered.
    click(source, {15, 30});
    m.host.frame();
    EXPECT_DOUBLE_EQ(element(g, rmi::NAV_POINTER).value, 35) << "NAV2, though NAV1 is off";
    m.host.set_var(0x37, 0x80);
    m.host.frame();
    EXPECT_DOUBLE_EQ(element(g, rmi::NAV_POINTER).value, PARKED) << "no NAV2 bearing";
    m.host.set_var(0x37, 0);
    power({.nav1 = true, .nav2 = false});
    m.host.frame();
    EXPECT_DOUBLE_EQ(element(g, rmi::NAV_POINTER).value, PARKED) << "NAV2 off";
    // Each click toggles the selector. Three clicks in total leave it the opposite of its state
    // after the first frame.
    click(source, {15, 30});  // leave the selector as the module loaded it
}

// The RMI's pointers ask neither the supply nor the ADF's failure state.
TEST_F(NavigationInstruments, RmiPointersIgnoreTheSupply) {
    // Supply at 0 and an ADF failure value of 1 still leave the ADF pointer at 340.
    host::GaugeInstance& g = m.place("RMI");
    cruise();
    set({{0x2F3, 0}, {0x111, 1}});
    m.host.frame();
    EXPECT_DOUBLE_EQ(element(g, rmi::ADF_POINTER).value, 340);
}

// ---- Turn coordinator ----

TEST_F(NavigationInstruments, TurnNeedleStopsAt45Degrees) {
    // The value is the rate divided by 256. The angle is 360 plus 10 degrees per unit, clamped to
    // ±45: 768 gives 3 and 390, 1152 gives 4.5 and 405, 1280 also gives 405, and -5000 gives 315.
    host::GaugeInstance& g = m.place("Turn_Coordinator");
    const std::pair<double, double> rates[] = {{0, 360}, {768, 390}, {1152, 405}, {1280, 405}, {-1152, 315}, {-5000, 315}};
    for (const auto& [rate, angle] : rates) {
        m.host.set_var(0x46, rate);
        m.host.frame();
        EXPECT_DOUBLE_EQ(element(g, 3).value, rate / 256) << rate;
        EXPECT_DOUBLE_EQ(element(g, 3).angle, angle) << rate;
    }
    m.host.fail(20);
    m.host.frame();
    EXPECT_DOUBLE_EQ(element(g, 3).angle, 360) << "without supply the needle centres";
}

TEST_F(NavigationInstruments, BallRunsInACurvedTube) {
    // The ball's x offset is slip × 0.6640625, so 127 gives about 84.3 pixels. Its y offset is
    // -4.92 on both sides, as a symmetric curved tube would give.
    host::GaugeInstance& g = m.place("Turn_Coordinator");
    for (double slip : {127.0, -127.0}) {
        m.host.set_var(0x45, slip);
        m.host.frame();
        EXPECT_NEAR(element(g, 1).offset_x, slip * 0.6640625, 1e-9);
        EXPECT_NEAR(element(g, 1).offset_y, -4.92, 0.01) << "the same height either side";
    }
}

TEST_F(NavigationInstruments, SupplyIndicatorShowsAbove20) {
    // The indicator shows (picture 0) only strictly above 20, so 20.0 itself hides it. A NaN
    // supply hides it too.
    host::GaugeInstance& g = m.place("Turn_Coordinator");
    for (const auto& [supply, picture] : {std::pair{20.0, -1}, {20.1, 0}, {28.0, 0}, {NaN, -1}}) {
        m.host.set_var(0x2F1, supply);
        m.host.frame();
        EXPECT_EQ(element(g, 2).picture, picture) << supply;
    }
}

// A fresh aircraft is powered: the indicator covers the OFF flag.
TEST_F(NavigationInstruments, AFreshAircraftHasNoOffFlag) {
    host::GaugeInstance& g = m.place("Turn_Coordinator");
    m.host.frame();
    EXPECT_EQ(element(g, 2).picture, 0);
}

// ---- Magnetic compass ----

TEST_F(NavigationInstruments, CompassStripMovesSidewaysWithTheHeading) {
    // The strip's x offset is the fraction (360 - heading) / 360: 270 gives 0.25 and 90 gives
    // 0.75. Headings 360 and 0 land at opposite ends, 0 and 1.
    host::GaugeInstance& g = m.place("Magnetic_Compass");
    for (const auto& [heading, fraction] : {std::pair{360.0, 0.0}, {270.0, 0.25}, {90.0, 0.75}, {0.0, 1.0}}) {
        m.host.set_var(0x53, heading);
        m.host.frame();
        EXPECT_DOUBLE_EQ(element(g, 1).offset_x, fraction) << heading;
        EXPECT_DOUBLE_EQ(element(g, 1).offset_y, 0) << heading;
    }
}

// ---- Clock ----

class Clock : public NavigationInstruments {
protected:
    // Placed when the fixture is built, after the radio heads.
    host::GaugeInstance& clock = m.place("Talvane_Timer");

    // The chronograph's seconds at simulation time t.
    double at(double t) {
        // Writes the simulation time, runs one frame and reads the chronograph's seconds.
        m.host.set_var(0x25C, t);
        m.host.frame();
        return element(clock, timer::SECONDS).value;
    }
    // Stopped and at 0 with the simulation time at t, whatever an earlier test left.
    void stopped_at_zero(double t) {
        // If the seconds differ between t - 9 and t - 6, the chronograph is running, so it is
        // stopped before the reset. Both asserts then confirm it holds 0.
        const double before = at(t - 9);
        if (at(t - 6) != before) click(clock, timer::START_STOP);
        click(clock, timer::RESET);
        ASSERT_EQ(at(t - 3), 0);
        ASSERT_EQ(at(t), 0);
    }
    double bezel_rotation() {
        // Runs a frame first, so that the rotation reflects the clicks made since the last frame.
        m.host.frame();
        return element(clock, timer::BEZEL).rotation;
    }
};

TEST_F(Clock, HandsTellTheTimeOfDay) {
    // 10:10:30 is 10.175 hours. The hour hand is at 10.175 × 30 = 305.25 degrees and the minute
    // hand at 10.5 × 6 = 63 degrees; fmod removes any whole turns.
    m.host.set_var(0x22D, 10 * 3600 + 10 * 60 + 30);
    m.host.frame();
    EXPECT_DOUBLE_EQ(std::fmod(element(clock, timer::HOUR).angle, 360), 305.25);
    EXPECT_DOUBLE_EQ(std::fmod(element(clock, timer::MINUTE).angle, 360), 63);
}

TEST_F(Clock, ChronographAddsOnlyWhileRunning) {
    // Time counts only while running. 110 to 120 gives 10, and the 20 stopped seconds add nothing.
    // From 140 to 204.8 a further 64.8 seconds accrue, so the total 74.8 shows as 74. The seconds
    // hand moves 6 degrees per second and the counter 0.4.
    stopped_at_zero(110);
    click(clock, timer::START_STOP);
    EXPECT_EQ(at(120), 10);
    click(clock, timer::START_STOP);
    EXPECT_EQ(at(140), 10) << "stopped for 20 s";
    click(clock, timer::START_STOP);
    EXPECT_EQ(at(145), 15) << "starting again does not jump";
    EXPECT_EQ(at(145.9), 15) << "whole seconds";
    EXPECT_EQ(at(204.8), 74);
    EXPECT_DOUBLE_EQ(element(clock, timer::SECONDS).angle, 74 * 6);
    EXPECT_DOUBLE_EQ(element(clock, timer::COUNTER).angle, 74 * 0.4);
    click(clock, timer::START_STOP);
}

TEST_F(Clock, ChronographShowsWholeSeconds) {
    // 75.9 - 16 = 59.9 seconds, shown as 59.
    stopped_at_zero(16);
    click(clock, timer::START_STOP);
    EXPECT_EQ(at(75.9), 59);
    click(clock, timer::START_STOP);
}

// A step back in simulation time (a reload, a new flight) adds nothing; the chronograph runs
// on from the new time.
TEST_F(Clock, ChronographTakesABackwardStepAsTheNewTime) {
    // A time earlier than the last one (0 after 1030) becomes the new base and adds nothing. NaN
    // adds nothing either, and the time after it (8) is taken as a new base, so 25 becomes 26 only
    // at 9.
    stopped_at_zero(1010);
    click(clock, timer::START_STOP);
    EXPECT_EQ(at(1030), 20);
    EXPECT_EQ(at(0), 20) << "back to the start of a flight";
    EXPECT_EQ(at(5), 25);
    EXPECT_EQ(at(NaN), 25) << "a NaN time adds nothing";
    EXPECT_EQ(at(8), 25) << "and the next time is taken as it comes";
    EXPECT_EQ(at(9), 26);
    click(clock, timer::START_STOP);
}

TEST_F(Clock, ResetWhileRunningRestartsFromZero) {
    // A reset while running zeroes the count but keeps it running: it reads 0 at 90 and 7 at 97.
    stopped_at_zero(60);
    click(clock, timer::START_STOP);
    EXPECT_EQ(at(90), 30);
    click(clock, timer::RESET);
    EXPECT_EQ(at(90), 0);
    EXPECT_EQ(at(97), 7) << "still running";
    click(clock, timer::START_STOP);
}

// The chronograph runs with the frames, 18 a second: 10.5 s of them show 10.
TEST_F(Clock, ChronographRunsWithTheFrames) {
    stopped_at_zero(3600);
    click(clock, timer::START_STOP);
    // 21 × FRAMES_PER_SECOND / 2 frames is 189 at 18 a second, which is 10.5 s and is shown as 10.
    // The time variable is not written during the loop.
    for (int i = 0; i < 21 * host::Host::FRAMES_PER_SECOND / 2; ++i) m.host.frame();
    EXPECT_EQ(element(clock, timer::SECONDS).value, 10);
    click(clock, timer::START_STOP);
}

TEST_F(Clock, BezelStepsAMinuteAndWrapsTowardZero) {
    // Bring it to 0 whatever an earlier test left.
    for (int i = 0; i < 60 && bezel_rotation() != 0; ++i) click(clock, timer::BEZEL_FORWARD);
    ASSERT_EQ(bezel_rotation(), 0);
    // A back click turns the bezel -6 degrees. A total of ±360 is shown as 0, so the 60th back
    // click goes from -354 to 0 and the 60th forward click from 354 to 0.
    click(clock, timer::BEZEL_BACK);
    EXPECT_EQ(bezel_rotation(), -6) << "six degrees clockwise";
    for (int i = 0; i < 58; ++i) click(clock, timer::BEZEL_BACK);
    EXPECT_EQ(bezel_rotation(), -354);
    click(clock, timer::BEZEL_BACK);
    EXPECT_EQ(bezel_rotation(), 0) << "-60 is 0";
    for (int i = 0; i < 59; ++i) click(clock, timer::BEZEL_FORWARD);
    EXPECT_EQ(bezel_rotation(), 354);
    click(clock, timer::BEZEL_FORWARD);
    EXPECT_EQ(bezel_rotation(), 0);
    click(clock, timer::BEZEL_FORWARD);
    // A step forward to 6 and two steps back end at -6, crossing 0. The last forward click leaves
    // the bezel at 0 for the next test.
    click(clock, timer::BEZEL_BACK);
    click(clock, timer::BEZEL_BACK);
    EXPECT_EQ(bezel_rotation(), -6) << "forward and back cross 0";
    click(clock, timer::BEZEL_FORWARD);
}

}  // namespace
