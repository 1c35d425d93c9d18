// The fuel gauges (flow, index, totaliser, tank contents), the gear lamps and the flaps needle,
// the autopilot's switches and mode logic, and its annunciator panel, through the host.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "gauge_test_support.h"
#include "host/flight_state.h"

namespace {

// Path of the module every fixture loads afresh.
const std::string ZEPHEL = gauge_module_path("Zephel_Instr");
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
using Texts = std::vector<std::string>;

// The key events (a value, when there is one, read signed) and sounds logged since `from`:
// "key 0x1024C -100", "sound 30".
Texts sent(const host::Host& host, std::size_t from = 0) {
    // Key events carry their value only when it is non-zero, read as signed 32 bits; a zero value
    // prints no number, which is why an altitude rounding to 0 expects a bare "key 0x1024C". The
    // 48-byte buffer holds the longest form, "key 0x" with eight hex digits and a signed 32-bit
    // value.
    Texts out;
    for (std::size_t i = from; i < host.events().size(); ++i) {
        const host::Event& e = host.events()[i];
        char text[48];
        if (e.type == "key" && e.value) std::snprintf(text, sizeof text, "key 0x%X %d", e.id, static_cast<SINT32>(e.value));
        else if (e.type == "key") std::snprintf(text, sizeof text, "key 0x%X", e.id);
        else if (e.type == "sound") std::snprintf(text, sizeof text, "sound %u", e.id);
        else continue;
        out.emplace_back(text);
    }
    return out;
}

class Gauges : public ::testing::Test {
protected:
    LoadedModule m{ZEPHEL};
    // Declared after m, so it binds to a host that already exists; members are built in
    // declaration order.
    host::Host& host = m.host;
    static const host::ElementState& element(const host::GaugeInstance& g, std::size_t i) { return g.elements().at(i); }
    // Sets the variables, runs a frame.
    void frame_with(std::initializer_list<std::pair<UINT32, double>> vars) {
        for (const auto& [id, value] : vars) host.set_var(id, value);
        host.frame();
    }
};

// ---- Fuel_Flow ----------------------------------------------------------------------------------

constexpr double SIX_HUNDRED_LITRES_AN_HOUR = 1046.4887714663146;  // lb/h
// Both lb/h constants divide by 0.5733458555501696 litres per pound: 600 divided by it is
// 1046.4887714663146, and 3600 litres an hour divided by it is A_LITRE_A_SECOND.
constexpr double A_LITRE_A_SECOND = 3600 / 0.5733458555501696;       // lb/h
// Fuel_Flow element indexes: the totaliser read-out, the index and the flow needle.
constexpr std::size_t USED = 1, INDEX = 2, FLOW = 3;

TEST_F(Gauges, OneHourAtSixHundredLitresAnHourAddsExactlySixHundred) {
    // A single frame 3600 s later integrates the whole hour: 600 l/h for one hour is 600 litres,
    // printed right-aligned in four characters.
    host::GaugeInstance& g = m.place("Fuel_Flow");  // takes the time, 0, at set-up
    frame_with({{0x27E, SIX_HUNDRED_LITRES_AN_HOUR}, {0x25C, 3600}});
    EXPECT_EQ(element(g, USED).value, 600.0);
    EXPECT_EQ(element(g, USED).text, " 600");
}

// 0x25C is the time the totaliser integrates over and 0x27E the flow. When the time goes back it
// is taken as a new start; a NaN time or flow adds nothing, yet the frame at 60 s still becomes
// the start, since 61 s then adds exactly 1 litre.
TEST_F(Gauges, TheTotaliserFollowsSimulationTimeAndNeverRunsBackward) {
    host::GaugeInstance& g = m.place("Fuel_Flow");
    frame_with({{0x27E, A_LITRE_A_SECOND}, {0x25C, 100}});
    EXPECT_NEAR(element(g, USED).value, 100, 1e-9);
    frame_with({{0x25C, 40}});  // a reloaded situation: nothing added, the count goes on from 40
    EXPECT_NEAR(element(g, USED).value, 100, 1e-9);
    frame_with({{0x25C, 50}});
    EXPECT_NEAR(element(g, USED).value, 110, 1e-9);
    // Unreadable time or flow adds nothing and loses nothing.
    frame_with({{0x25C, NaN}});
    frame_with({{0x27E, NaN}, {0x25C, 60}});
    EXPECT_NEAR(element(g, USED).value, 110, 1e-9);
    frame_with({{0x27E, A_LITRE_A_SECOND}, {0x25C, 61}});
    EXPECT_NEAR(element(g, USED).value, 111, 1e-9);
}

// The total of 20 litres survives the kill; the new instance starts from its own set-up time of 20
// s, so five more seconds give 25.
TEST_F(Gauges, TheTotalOutlivesTheGauge) {
    host::GaugeInstance& g = m.place("Fuel_Flow");
    frame_with({{0x27E, A_LITRE_A_SECOND}, {0x25C, 20}});
    host.kill(g);
    host::GaugeInstance& again = m.place("Fuel_Flow");  // takes the time anew
    frame_with({{0x25C, 25}});
    EXPECT_NEAR(element(again, USED).value, 25, 1e-9);
}

TEST_F(Gauges, TheFuelUsedWindowShowsFourCharactersAndStopsAt9999) {
    host::GaugeInstance& g = m.place("Fuel_Flow");
    host.set_var(0x27E, A_LITRE_A_SECOND);
    struct {
        double litres;
        const char* text;
    } cases[] = {{0.4, "   0"},   {9.4, "   9"}, {10, "  10"},     {99.6, " 100"},    {999.4, " 999"},
                 {999.6, "1000"}, {1000, "1000"}, {9999.4, "9999"}, {9999.6, "9999"}, {123456, "9999"}};
    // The window rounds to the nearest litre (9.4 gives 9, 99.6 gives 100) and stops at 9999,
    // while value keeps the unrounded total.
    for (const auto& c : cases) {  // a litre a second from 0 s: the total is the time
        frame_with({{0x25C, c.litres}});
        EXPECT_EQ(element(g, USED).text, c.text) << c.litres;
        EXPECT_NEAR(element(g, USED).value, c.litres, 1e-6);
    }
}

TEST_F(Gauges, ANegativeTotalLeavesTheLastText) {
    host::GaugeInstance& g = m.place("Fuel_Flow");
    frame_with({{0x27E, A_LITRE_A_SECOND}, {0x25C, 5}});
    EXPECT_EQ(element(g, USED).text, "   5");
    // A reversed flow drives the total to -5, but the text is not rewritten for a negative total.
    frame_with({{0x27E, -A_LITRE_A_SECOND}, {0x25C, 15}});
    EXPECT_NEAR(element(g, USED).value, -5, 1e-9);
    EXPECT_EQ(element(g, USED).text, "   5");
}

TEST_F(Gauges, FlowNeedleAndIndexShareTheDial) {
    host::GaugeInstance& g = m.place("Fuel_Flow");
    struct {
        double pounds;
        double degrees;
    } marks[] = {{0, 237.0}, {SIX_HUNDRED_LITRES_AN_HOUR, 360.0}, {2092.977542932629, 482.7}, {2267.39, 482.7}, {5000, 482.7}};
    for (const auto& c : marks) {
        frame_with({{0x27E, c.pounds}});
        EXPECT_NEAR(element(g, FLOW).angle, c.degrees, 0.1) << c.pounds;
    }
    // The index is read in the same pounds per hour: 580 stands where a flow of 580 lb/h would.
    frame_with({{0x27E, 580}});
    EXPECT_EQ(element(g, INDEX).value, 580);
    EXPECT_DOUBLE_EQ(element(g, INDEX).angle, element(g, FLOW).angle);
}

// The index starts at 580 (ten raising clicks give 680), moves by 10 and stays within 0 to 1200; x
// 275 raises, x 255 lowers. A failed ASSERT_TRUE inside the lambda leaves only the lambda, not the
// test.
TEST_F(Gauges, TheIndexMovesInTensBetween0And1200) {
    host::GaugeInstance& g = m.place("Fuel_Flow");
    auto click_times = [&](int times, int x) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(host.click(g, x, 270, host::MouseButton::left));
        host.frame();
    };
    const int UP = 275, DOWN = 255;
    click_times(10, UP);
    EXPECT_EQ(element(g, INDEX).value, 680);
    click_times(60, UP);
    EXPECT_EQ(element(g, INDEX).value, 1200);
    click_times(1, DOWN);
    EXPECT_EQ(element(g, INDEX).value, 1190);
    click_times(200, DOWN);
    EXPECT_EQ(element(g, INDEX).value, 0);
    EXPECT_EQ(sent(host), Texts{});  // the index is the gauge's own
}

TEST_F(Gauges, ASupplyFailureFreezesTheFlowAndTheReadOut) {
    host::GaugeInstance& g = m.place("Fuel_Flow");
    frame_with({{0x27E, A_LITRE_A_SECOND}, {0x25C, 12}});
    // Host failure 20 freezes the read-out at "  12" and the flow needle's value while time and
    // flow move on; the index is left drawn.
    host.fail(20);
    frame_with({{0x27E, SIX_HUNDRED_LITRES_AN_HOUR}, {0x25C, 30}});
    EXPECT_EQ(element(g, USED).text, "  12");
    EXPECT_NEAR(element(g, FLOW).value, A_LITRE_A_SECOND, 1e-9);
    EXPECT_EQ(element(g, INDEX).failure_action, FAIL_ACTION_NONE);
    host.repair(20);
    host.frame();
    EXPECT_EQ(element(g, USED).text, "  15");  // the totaliser ran on meanwhile: 18 s at 600 l/h
}

// ---- Fuel_Quantity --------------------------------------------------------------------------

constexpr std::size_t LEFT = 1, RIGHT = 2;

// Capacities in US gallons sit in 0x124, 0x126, 0x12A and 0x12C, levels in 0x123, 0x125, 0x129 and
// 0x12B, with 8388610 as full; 4194305 is exactly half, so 50 gal × 3.785 gives 189.25 litres. All
// four capacities are cleared first so the host's own tanks add nothing.
TEST_F(Gauges, OneHalfFullHundredGallonTankShows189Litres) {
    for (UINT32 capacity : {0x124, 0x126, 0x12A, 0x12C}) host.set_var(capacity, 0);
    host.set_var(0x124, 100);
    host::GaugeInstance& g = m.place("Fuel_Quantity");
    frame_with({{0x123, 4194305}, {0x125, 8388608}});  // the second tank has no capacity
    EXPECT_NEAR(element(g, LEFT).value, 189.25, 1e-9);
    EXPECT_NEAR(element(g, RIGHT).value, 0, 1e-9);
}

TEST_F(Gauges, EachGroupAddsItsTwoTanks) {
    // Left is the first pair: 100 gal full plus half of 50 makes 125 gal; right is 0 of 80 plus 20
    // full, 20 gal.
    const std::pair<UINT32, double> capacities[] = {{0x124, 100}, {0x126, 50}, {0x12A, 80}, {0x12C, 20}};
    for (const auto& [id, gallons] : capacities) host.set_var(id, gallons);
    host::GaugeInstance& g = m.place("Fuel_Quantity");
    frame_with({{0x123, 8388610}, {0x125, 4194305}, {0x129, 0}, {0x12B, 8388610}});
    EXPECT_NEAR(element(g, LEFT).value, 125 * 3.785, 1e-9);
    EXPECT_NEAR(element(g, RIGHT).value, 20 * 3.785, 1e-9);
}

TEST_F(Gauges, CapacitiesAreTakenOnlyAtInstall) {
    host.set_var(0x124, 100);
    host::GaugeInstance& g = m.place("Fuel_Quantity");
    // The capacity is read at install, so setting 0x124 to 200 afterwards changes nothing: still
    // 100 gal, 378.5 litres.
    frame_with({{0x123, 8388610}, {0x125, 0}, {0x124, 200}});
    EXPECT_NEAR(element(g, LEFT).value, 378.5, 1e-9);
    // Installed again with the capacity reading 0, the gauge keeps the one it had.
    host.kill(g);
    host.set_var(0x124, 0);
    host::GaugeInstance& again = m.place("Fuel_Quantity");
    host.frame();
    EXPECT_NEAR(element(again, LEFT).value, 378.5, 1e-9);
}

TEST_F(Gauges, TankNeedlesStopAtTheirScaleEnds) {
    host::GaugeInstance& g = m.place("Fuel_Quantity");  // the host's tanks: 160 US gal each
    // Each group holds 1211.2 litres; a level is that group's fraction of 8388610. The left needle
    // goes 224.8°, 270°, 315° for 0, 600 and 1200 litres and stops there; the right mirrors it at
    // 135°, 90°, 45.2°.
    const double group_litres = 2 * 160 * 3.785;
    struct {
        double litres;  // in each group
        double left_degrees, right_degrees;
    } cases[] = {{0, 224.8, 135.0}, {600, 270.0, 90.0}, {1200, 315.0, 45.2}, {group_litres, 315.0, 45.2}};
    for (const auto& c : cases) {
        const double level = c.litres / group_litres * 8388610;
        frame_with({{0x123, level}, {0x125, level}, {0x129, level}, {0x12B, level}});
        EXPECT_NEAR(element(g, LEFT).angle, c.left_degrees, 0.1) << c.litres;
        EXPECT_NEAR(element(g, RIGHT).angle, c.right_degrees, 0.1) << c.litres;
    }
    // Host failure 20 drops both needles to their empty marks.
    host.fail(20);  // a lost supply drops both to zero
    host.frame();
    EXPECT_NEAR(element(g, LEFT).angle, 224.8, 0.1);
    EXPECT_NEAR(element(g, RIGHT).angle, 135.0, 0.1);
}

// ---- Gear_Lamps -------------------------------------------------------------------------------

// The lamps of one leg: green and red element, the red one's period.
struct Leg {
    UINT32 var;
    std::size_t green, red;
    double period;
};
// Green lamps are elements 1 to 3 and red ones 4 to 6; each leg has its own blink period in
// seconds.
constexpr Leg RIGHT_LEG{0x14E, 1, 4, 0.52}, MIDDLE_LEG{0x14C, 2, 5, 0.53}, LEFT_LEG{0x14D, 3, 6, 0.51};

struct LampCase {
    double leg, time;
    int green, red;  // pictures, -1 dark
};

TEST_F(Gauges, GreenWhenLockedDownRedBlinkingInTransit) {
    host::GaugeInstance& g = m.place("Gear_Lamps");
    // Below 50 both lamps are dark, from 50 to 16300 the red one blinks, above 16300 only green
    // shows. For each period 1.0 s falls late in a cycle (0.48 into 0.52 s) and is lit, 1.2 s
    // early (0.16) and is dark.
    const LampCase cases[] = {
        {0, 1.0, -1, -1},     {49, 1.0, -1, -1},    {50, 1.0, -1, 0},      {8000, 1.0, -1, 0},
        {8000, 1.2, -1, -1},  {16300, 1.2, -1, -1}, {16300, 1.0, -1, 0},   // not yet locked: still in transit
        {16301, 1.0, 0, -1},  {16383, 1.0, 0, -1},
    };
    // The legs are checked in turn; the others keep whatever value they last had.
    for (const Leg& leg : {RIGHT_LEG, MIDDLE_LEG, LEFT_LEG})
        for (const LampCase& c : cases) {
            frame_with({{leg.var, c.leg}, {0x25C, c.time}});
            EXPECT_EQ(element(g, leg.green).picture, c.green) << std::hex << leg.var << std::dec << " at " << c.leg;
            EXPECT_EQ(element(g, leg.red).picture, c.red) << std::hex << leg.var << std::dec << " at " << c.leg << ", " << c.time << " s";
        }
}

TEST_F(Gauges, TheRedLampsBlinkEachAtItsOwnRate) {
    host::GaugeInstance& g = m.place("Gear_Lamps");
    for (const Leg& leg : {RIGHT_LEG, MIDDLE_LEG, LEFT_LEG}) host.set_var(leg.var, 8000);
    // 0.27, 0.25 and 0.23 s into the left, right and middle periods: only the left one is lit.
    frame_with({{0x25C, 1.29}});
    EXPECT_EQ(element(g, LEFT_LEG.red).picture, 0);
    EXPECT_EQ(element(g, MIDDLE_LEG.red).picture, -1);
    EXPECT_EQ(element(g, RIGHT_LEG.red).picture, -1);
    // 0.39, 0.35 and 0.31 s: all three.
    frame_with({{0x25C, 2.43}});
    for (const Leg& leg : {RIGHT_LEG, MIDDLE_LEG, LEFT_LEG}) EXPECT_EQ(element(g, leg.red).picture, 0) << leg.period;
}

TEST_F(Gauges, NoGearLampIsDrawnWithoutSupply) {
    host::GaugeInstance& g = m.place("Gear_Lamps");
    // Host failure 20 sets FAIL_ACTION_NO_DRAW on all six lamps, while element 0 is still drawn.
    host.fail(20);
    frame_with({{0x14C, 16383}, {0x14D, 8000}, {0x14E, 8000}, {0x25C, 1.0}});
    for (std::size_t i = 1; i <= 6; ++i) EXPECT_EQ(element(g, i).failure_action, FAIL_ACTION_NO_DRAW) << i;
    EXPECT_EQ(element(g, 0).failure_action, FAIL_ACTION_NONE);
}

// ---- Flaps_Indicator ----------------------------------------------------------------------------

TEST_F(Gauges, TheFlapsNeedleClosesAnEighthOfTheGapEachUpdate) {
    host::GaugeInstance& g = m.place("Flaps_Indicator");
    // Each frame closes an eighth of the gap: 16382/8 = 2047.75, then 2047.75 + (16382 -
    // 2047.75)/8 = 3839.53125; 300 frames settle it fully.
    frame_with({{0x14A, 16382}});
    EXPECT_DOUBLE_EQ(element(g, 1).value, 2047.75);
    host.frame();
    EXPECT_DOUBLE_EQ(element(g, 1).value, 3839.53125);
    for (int i = 0; i < 300; ++i) host.frame();
    EXPECT_NEAR(element(g, 1).angle, 180.5, 0.05);  // fully down at six o'clock
    frame_with({{0x14A, NaN}});  // an unreadable position leaves the needle where it is
    EXPECT_NEAR(element(g, 1).value, 16382, 1e-6);
    // Placed again, the needle starts from where it was and glides up.
    host.kill(g);
    host::GaugeInstance& again = m.place("Flaps_Indicator");
    frame_with({{0x14A, 0}});
    // The needle position outlives the instance: the new one starts at 16382, and a first frame
    // towards 0 leaves 16382 × 7/8.
    EXPECT_NEAR(element(again, 1).value, 16382 * 0.875, 1e-6);
    for (int i = 0; i < 300; ++i) host.frame();
    EXPECT_NEAR(element(again, 1).angle, 270.0, 0.05);  // up at nine o'clock
}

// A flight state can run frames after its clicks, so that the lagging needle shows the flaps.
TEST_F(Gauges, TheApproachStateSettlesTheFlapsNeedle) {
    host::GaugeInstance& g = m.place("Flaps_Indicator");
    // read_flight_state loads the file under ASSETS_DIR; apply_flight_state then runs its 36
    // frames, which leaves 0.875^36, under 1%, of the needle's gap, hence the tolerance of 100.
    const host::FlightState approach = host::read_flight_state(ASSETS_DIR "/panel/approach.state");
    EXPECT_EQ(approach.frames, 36);
    host::apply_flight_state(host, approach);
    EXPECT_NEAR(element(g, 1).value, 11000, 100);
    EXPECT_EQ(host.var(1), 36);  // the frames run
    std::string error;
    // parse_flight_state throws std::runtime_error as "file:line: message" with lines counted from
    // 1; if nothing is thrown, error stays empty and the check fails.
    try {
        host::parse_flight_state("0x14A 11000\nframes soon\n", "s.state");
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    EXPECT_EQ(error, "s.state:2: bad frame count 'soon'");
}

// ---- Autopilot_Main_Switches and Autopilot ------------------------------------------------------

// Click points: the main switches' FD and AP halves; the mode buttons.
struct Button {
    const char* gauge;
    int x, y;
};
// FD and AP are the two halves of the main switches; the mode buttons stand 29 px apart on one
// row.
constexpr Button FD{"Autopilot_Main_Switches", 15, 13}, AP{"Autopilot_Main_Switches", 45, 13};
constexpr Button YD{"Autopilot", 38, 19}, HDG{"Autopilot", 67, 19}, NAV{"Autopilot", 96, 19},
    APR{"Autopilot", 125, 19}, BC{"Autopilot", 154, 19}, ALT{"Autopilot", 183, 19};

class Autopilot : public Gauges {
protected:
    // Placed while the fixture is built, before SetUp sets 740; m already exists, being a member
    // of the base.
    host::GaugeInstance& switches = m.place("Autopilot_Main_Switches");
    host::GaugeInstance& modes = m.place("Autopilot");
    // Token 740 gates every button; see the first Autopilot test.
    void SetUp() override { host.set_var(740, 1); }  // the avionics powered
    // What one press sent and played.
    Texts press(const Button& b, std::initializer_list<std::pair<UINT32, double>> vars = {}) {
        for (const auto& [id, value] : vars) host.set_var(id, value);
        const std::size_t from = host.events().size();
        // The gauge is chosen by the button's name; the variables are set with no frame in
        // between, so the click sees them at once.
        EXPECT_TRUE(host.click(std::string(b.gauge) == "Autopilot" ? modes : switches, b.x, b.y, host::MouseButton::left));
        return sent(host, from);
    }
    // What one frame's refresh sent.
    Texts refresh() {
        const std::size_t from = host.events().size();
        host.frame();
        return sent(host, from);
    }
};

TEST_F(Autopilot, NoButtonActsWhileToken740IsNotAbove0) {
    // Zero, negative and NaN all count as not above 0: no key event and not even the click sound.
    for (double gate : {0.0, -1.0, NaN}) {
        host.set_var(740, gate);
        for (const Button& b : {FD, AP, YD, HDG, NAV, APR, BC, ALT}) EXPECT_EQ(press(b), Texts{}) << b.x << " at " << gate;
    }
}

TEST_F(Autopilot, TheMasterSwitchBringsTheBasicModesWithIt) {
    // With 103 at 0 the press sends 0x1002C, then the basic modes 0x1010C and 0x10111, then sound
    // 30; with 103 at 1, 0x10114 and 0x10119 come before 0x1002C; with -1 only the sound plays.
    EXPECT_EQ(press(AP, {{103, 0}}), (Texts{"key 0x1002C", "key 0x1010C", "key 0x10111", "sound 30"}));
    // Releasing it releases them first.
    EXPECT_EQ(press(AP, {{103, 1}}), (Texts{"key 0x10114", "key 0x10119", "key 0x1002C", "sound 30"}));
    EXPECT_EQ(press(AP, {{103, -1}}), Texts{"sound 30"});  // the click sounds, nothing is sent
    EXPECT_EQ(press(FD), (Texts{"key 0x102F0", "sound 30"}));
}

struct ModeCase {
    Button button;
    UINT32 token, on_event, off_event;
};

TEST_F(Autopilot, EngagingAModeReleasesTheBasicModesFirst) {
    // Each token is the mode's own state: at 0 a press releases the basic modes and sends the on
    // event, at 1 it sends only the off event. The token is reset afterwards so the next case
    // starts clean.
    const ModeCase cases[] = {{HDG, 106, 0x1010F, 0x10117}, {NAV, 105, 0x10113, 0x1011B},
                              {APR, 112, 0x1010E, 0x10116}, {BC, 113, 0x10112, 0x1011A}};
    for (const ModeCase& c : cases) {
        char on[24], off[24];
        std::snprintf(on, sizeof on, "key 0x%X", c.on_event);
        std::snprintf(off, sizeof off, "key 0x%X", c.off_event);
        EXPECT_EQ(press(c.button, {{c.token, 0}}), (Texts{"key 0x10114", "key 0x10119", on, "sound 30"})) << on;
        EXPECT_EQ(press(c.button, {{c.token, 1}}), (Texts{off, "sound 30"})) << off;
        host.set_var(c.token, 0);
    }
    // The yaw damper leaves the basic modes alone.
    EXPECT_EQ(press(YD, {{114, 0}}), (Texts{"key 0x10215", "sound 30"}));
    EXPECT_EQ(press(YD, {{114, 1}}), (Texts{"key 0x10216", "sound 30"}));
}

TEST_F(Autopilot, AltCapturesThePresentAltitudeToTheNearest100Feet) {
    // Variable 74 is the altitude, rounded to the nearest 100 (4449 gives 4400, 4450 gives 4500,
    // -60 gives -100); NaN gives 0, and 1e12 saturates at the largest signed 32-bit value. The
    // order is release, 0x10237, the reference, sound.
    const std::pair<double, const char*> cases[] = {
        {4449, "key 0x1024C 4400"}, {4450, "key 0x1024C 4500"}, {-60, "key 0x1024C -100"},
        {-40, "key 0x1024C"},  // 0
        {NaN, "key 0x1024C"},  // an unreadable altitude gives 0
        {1e12, "key 0x1024C 2147483647"},  // saturated
    };
    for (const auto& [altitude, reference] : cases)
        EXPECT_EQ(press(ALT, {{108, 0}, {74, altitude}}), (Texts{"key 0x10114", "key 0x10119", "key 0x10237", reference, "sound 30"}))
            << altitude;
    EXPECT_EQ(press(ALT, {{108, 1}}), (Texts{"key 0x10238", "sound 30"}));
}

TEST_F(Autopilot, TheBasicModesComeBackWhenTheLastModeGoes) {
    // While 103 is 1 and all of 106, 105, 112, 113 and 108 are 0, every refresh sends 0x1010C and
    // 0x10111 again; 114 does not stop it, any one mode token does, and 103 at 0 silences it all.
    for (UINT32 token : {106, 105, 112, 113, 108}) host.set_var(token, 0);
    frame_with({{103, 1}, {106, 1}});
    EXPECT_EQ(refresh(), Texts{});  // HDG engaged: nothing
    EXPECT_EQ(press(HDG), (Texts{"key 0x10117", "sound 30"}));
    // The simulator released HDG: on the next refresh the AP lamp engages the basic modes.
    EXPECT_EQ(refresh(), (Texts{"key 0x1010C", "key 0x10111"}));
    EXPECT_EQ(refresh(), (Texts{"key 0x1010C", "key 0x10111"}));  // and on every refresh after
    host.set_var(114, 1);
    EXPECT_EQ(refresh(), (Texts{"key 0x1010C", "key 0x10111"}));  // the yaw damper is no mode
    for (UINT32 token : {105, 112, 113, 108}) {
        host.set_var(token, 1);
        EXPECT_EQ(refresh(), Texts{}) << token;
        host.set_var(token, 0);
    }
    host.set_var(103, 0);
    EXPECT_EQ(refresh(), Texts{});  // master off: nothing whatever the modes
}

TEST_F(Autopilot, EachLampShowsItsToken) {
    // Switch lamps 1 and 2 follow tokens 103 and 792; mode lamps 1 to 6 follow 108, 113, 112, 105,
    // 106 and 114.
    const std::pair<host::GaugeInstance*, std::pair<std::size_t, UINT32>> lamps[] = {
        {&switches, {1, 103}}, {&switches, {2, 792}}, {&modes, {1, 108}}, {&modes, {2, 113}},
        {&modes, {3, 112}},    {&modes, {4, 105}},    {&modes, {5, 106}}, {&modes, {6, 114}}};
    for (const auto& [gauge, lamp] : lamps) {
        frame_with({{lamp.second, 1}});
        EXPECT_EQ(element(*gauge, lamp.first).picture, 0) << lamp.second;
        frame_with({{lamp.second, 0}});
        EXPECT_EQ(element(*gauge, lamp.first).picture, -1) << lamp.second;
    }
}

TEST_F(Autopilot, ThroughTheSimulatedAircraftTheLampsFollowThePresses) {
    // The host's aircraft acts on the presses: AP sets 0x68 and 0x6E to 1, ALT at 7985 ft puts
    // 8000 in 0x6D and clears 0x6E, a second ALT brings 0x6E back, and AP off clears both.
    press(AP, {});
    host.frame();
    EXPECT_EQ(element(switches, 1).picture, 0);
    EXPECT_EQ(host.var(0x6E), 1);  // the basic hold modes
    EXPECT_EQ(host.var(0x68), 1);
    press(ALT, {{74, 7985}});
    host.frame();
    EXPECT_EQ(element(modes, 1).picture, 0);
    EXPECT_EQ(host.var(0x6D), 8000);
    EXPECT_EQ(host.var(0x6E), 0);
    press(ALT);
    host.frame();
    EXPECT_EQ(element(modes, 1).picture, -1);
    EXPECT_EQ(host.var(0x6E), 1);  // back on the basic modes
    press(AP);
    host.frame();
    EXPECT_EQ(element(switches, 1).picture, -1);
    EXPECT_EQ(host.var(0x6E), 0);
    EXPECT_EQ(host.var(0x68), 0);
}

// ---- AP_Tester ----------------------------------------------------------------------------------

constexpr std::size_t CAPTURED = 1, FIRST_VALUE = 2, FIRST_FS = 8, FIRST_LOC = 26, TESTER_ELEMENTS = 45;

TEST_F(Gauges, TesterReadOutsStandRightAlignedInSixCharacters) {
    host::GaugeInstance& g = m.place("AP_Tester");
    const std::size_t altitude_row = FIRST_VALUE + 4;  // token 109
    const std::pair<double, const char*> cases[] = {
        {25000, " 25000"}, {4500, "  4500"}, {350, "   350"}, {0, "     0"}, {-1500, " -1500"},
        {999.6, "  1000"}, {123456, "123456"}, {1e7, "999999"}, {-1e6, "-99999"}, {-99999.4, "-99999"}};
    for (const auto& [value, text] : cases) {
        frame_with({{109, value}});
        EXPECT_EQ(element(g, altitude_row).text, text) << value;
        EXPECT_EQ(element(g, altitude_row).value, value);
    }
}

TEST_F(Gauges, TesterLampsShowTheTokensAndTheLocColumnStaysDark) {
    host::GaugeInstance& g = m.place("AP_Tester");
    ASSERT_EQ(g.elements().size(), TESTER_ELEMENTS);
    // Listed in element order, from FIRST_FS on; all set to 1 light their lamps, while the LOC
    // column and the captured lamp stay dark.
    const UINT32 fs_tokens[] = {124, 123, 117, 819, 115, 110, 104, 119, 108, 113, 111, 112, 105, 106, 792, 114, 103, 87};
    for (UINT32 token : fs_tokens) host.set_var(token, 1);
    host.frame();
    for (std::size_t i = 0; i < 18; ++i) EXPECT_EQ(element(g, FIRST_FS + i).picture, 0) << fs_tokens[i];
    for (std::size_t i = FIRST_LOC; i < TESTER_ELEMENTS; ++i) EXPECT_EQ(element(g, i).picture, -1) << i;
    EXPECT_EQ(element(g, CAPTURED).picture, -1);
    for (UINT32 token : fs_tokens) host.set_var(token, 0);
    // 103 at -1 leaves its lamp dark, so a non-zero token alone does not light it.
    host.set_var(103, -1);
    host.frame();
    for (std::size_t i = 0; i < 18; ++i) EXPECT_EQ(element(g, FIRST_FS + i).picture, -1) << fs_tokens[i];
}

TEST_F(Gauges, TheTesterGoesDarkWithoutSupply) {
    host::GaugeInstance& g = m.place("AP_Tester");
    // Host failure 20 sets FAIL_ACTION_NO_DRAW on all 44 elements after element 0.
    host.fail(20);
    host.frame();
    EXPECT_EQ(element(g, 0).failure_action, FAIL_ACTION_NONE);
    for (std::size_t i = 1; i < TESTER_ELEMENTS; ++i) EXPECT_EQ(element(g, i).failure_action, FAIL_ACTION_NO_DRAW) << i;
}

}  // namespace
