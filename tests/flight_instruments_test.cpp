// The attitude indicators and the air-data instruments: the sphere and its bars, flags,
// glideslope and ball, the knobs and what the host's aircraft makes of them, the altimeter
// drums, the g-meter memories, the angle-of-attack lamps and tooltip, the OAT read-out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gauge_test_support.h"

namespace {

// Quiet NaN fed into simulator variables to check how each gauge treats a value that is not a
// number; the cases below pin the outcome gauge by gauge, as no flag, a raised flag or a zero
// read-out.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Element indexes in the chains.
namespace attitude {
// Indexes into GaugeInstance::elements() of the attitude indicator; 7 and 11 are elements these
// tests never read, and neither is 0.
constexpr std::size_t SPHERE = 1, BANK_POINTER = 2, PITCH_BAR = 3, BANK_BAR = 4, SYMBOL = 5, FLAG = 6,
                      GLIDESLOPE = 8, GLIDESLOPE_FLAG = 9, BALL = 10, KNOB = 12;
}
namespace standby {
// Standby_Attitude element indexes; element 5 is never read here.
constexpr std::size_t CARD = 1, RING = 2, SYMBOL = 3, FLAG = 4, KNOB = 6;
}
namespace altimeter {
// Four drums for the pressure setting, four for the altitude, then the low-altitude flag, the
// pointer and the knob; the Standby_Altimeter cases use bare indexes instead.
constexpr std::size_t PRESSURE_UNITS = 1, PRESSURE_TENS = 2, PRESSURE_HUNDREDS = 3, PRESSURE_THOUSANDS = 4,
                      TENS = 5, HUNDREDS = 6, THOUSANDS = 7, TEN_THOUSANDS = 8, LOW_FLAG = 9, POINTER = 10,
                      KNOB = 12;
}
namespace accelerometer {
constexpr std::size_t PRESENT = 1, MINIMUM = 2, MAXIMUM = 3;
}
namespace aoa {
// Each lamp counts as lit when its picture is 0 and as dark when it is -1.
constexpr std::size_t FAST = 1, SLOW = 2, ON_SPEED = 3;
}
// OAT_Indicator element indexes, shared by the needle and read-out cases; element 2 is never read.
constexpr std::size_t OAT_NEEDLE = 1, OAT_TEXT = 3;

// Simulator variable ids taken by set_var and var; the names say what these tests use them for,
// while the gauges read them only by id.
constexpr UINT32 PITCH = 0x4E, BANK = 0x50, HEADING = 0x54, SLIP = 0x45, ATTITUDE_BARS = 0x264;
constexpr UINT32 ATTITUDE_FAILURE = 0x114, ELECTRICAL_FAILURE = 0x117, NAV_FAILURE = 0x11D;
constexpr UINT32 DIRECTOR = 0x318, DIRECTOR_PITCH = 0x319, DIRECTOR_BANK = 0x31A;
constexpr UINT32 NAV_GPS = 0x350, GLIDESLOPE_DEVIATION = 0x352, GLIDESLOPE_VALID = 0x354, SUPPLY = 0x2F3;
// AOA_DARK acts as the ground switch: a non-zero value darkens every angle-of-attack lamp. LOAD is
// in raw units, so ONE_G below gives its scale.
constexpr UINT32 ALTITUDE = 0x4A, PRESSURE = 0x4B, LOAD = 0x15F, AOA = 0x315, AOA_DARK = 0x3C, OAT = 0x155;

// Raw LOAD value the gauges treat as 1 g; the g-meter cases scale it, so 3 * ONE_G is 3 g and
// -ONE_G is -1 g.
constexpr double ONE_G = 624;
// Degrees to radians as the reciprocal of degrees per radian; the AOA cases multiply by it and
// count on the gauge turning the product back into the same degrees, so lamp edges fall exactly
// where the tables put them.
constexpr double RADIANS_PER_DEGREE = 1 / 57.29577951308232;

class FlightInstruments : public ::testing::Test {
protected:
    // Built anew for every test, because gtest makes a fresh fixture each time; its host holds the
    // variables, the event log and the failures the tests drive.
    LoadedModule m{gauge_module_path("Zephel_Instr")};

    // at() throws std::out_of_range on an index past the gauge's element list, so a wrong index
    // fails the test instead of reading past the end.
    const host::ElementState& element(const host::GaugeInstance& g, std::size_t i) const { return g.elements().at(i); }
    // Sets the variables, runs a frame.
    void set(std::initializer_list<std::pair<UINT32, double>> values) {
        for (const auto& [id, v] : values) m.host.set_var(id, v);
        // One frame after all values are set, so the gauges see them together; tests that need the
        // lag of the fast and slow lamps call frame() again themselves.
        m.host.frame();
    }
    // The key events a click sends.
    std::vector<UINT32> click(host::GaugeInstance& g, int x, int y) {
        // Remembers the log length first, so only events this click appends are returned; sounds
        // and other event types are dropped.
        const std::size_t before = m.host.events().size();
        m.host.click(g, x, y, host::MouseButton::left);
        std::vector<UINT32> ids;
        for (std::size_t i = before; i < m.host.events().size(); ++i)
            if (m.host.events()[i].type == "key") ids.push_back(m.host.events()[i].id);
        return ids;
    }
    // Switches the NAV1 head on or off with its own power switch.
    void nav1_power(bool on) {
        // Places a NAV1 radio head in the same host, since the glideslope display follows its
        // power; x 38 is the switch, y 45 turns it on and y 70 off, with a frame before and after
        // so both the placement and the switch take effect.
        host::GaugeInstance& nav1 = m.place("Radio_NAV1");
        m.host.frame();
        m.host.click(nav1, 38, on ? 45 : 70, host::MouseButton::left);
        m.host.frame();
    }
    std::string hover(const host::GaugeInstance& g, int x, int y) {
        m.host.hover(g, x, y);
        // Returns the text of the last logged event, which is the hover's help or tooltip string;
        // the tests compare it whole.
        return m.host.events().back().text;
    }
};

// ---- Attitude_Indicator ----

TEST_F(FlightInstruments, SphereShowsPitchHeadingAndBank) {
    // Worked numbers: 3 px of offset_y per degree of pitch (10° gives 30, clamped at ±90° to
    // ±270), 1.5 px of offset_x per degree of heading past 180 (245 gives 65 × 1.5 = 97.5),
    // rotation is the bank with its sign flipped, and the bank pointer sits at 180 plus the bank.
    host::GaugeInstance& ai = m.place("Attitude_Indicator");
    // Nose down 10°: the texture moves up 30 px and shows more ground; east of 180 the band
    // moves left; a left wing down turns the sphere clockwise (negative).
    set({{PITCH, 10}, {HEADING, 245}, {BANK, 30}});
    EXPECT_DOUBLE_EQ(element(ai, attitude::SPHERE).offset_y, 30);
    EXPECT_DOUBLE_EQ(element(ai, attitude::SPHERE).offset_x, 97.5);
    EXPECT_DOUBLE_EQ(element(ai, attitude::SPHERE).rotation, -30);
    EXPECT_NEAR(element(ai, attitude::BANK_POINTER).angle, 210, 1e-9);  // 180° + bank
    // Beyond ±90° the sphere holds at ±90°.
    set({{PITCH, 135}});
    EXPECT_DOUBLE_EQ(element(ai, attitude::SPHERE).offset_y, 270);
    set({{PITCH, -95}});
    EXPECT_DOUBLE_EQ(element(ai, attitude::SPHERE).offset_y, -270);
    set({{PITCH, -90}});
    // Exactly -90° gives the same -270 as -95°, so the stop itself is reached and not passed.
    EXPECT_DOUBLE_EQ(element(ai, attitude::SPHERE).offset_y, -270);
}

TEST_F(FlightInstruments, DirectorBarsHideWhileTheDirectorIsOff) {
    // While DIRECTOR is 0 the bars are hidden and also stay at offset 0 despite the commands; -1
    // keeps them hidden too, so only a positive value is taken as on here.
    host::GaugeInstance& ai = m.place("Attitude_Indicator");
    set({{DIRECTOR, 0}, {DIRECTOR_PITCH, 25}, {DIRECTOR_BANK, 20}});
    EXPECT_TRUE(element(ai, attitude::PITCH_BAR).hidden);
    EXPECT_TRUE(element(ai, attitude::BANK_BAR).hidden);
    EXPECT_DOUBLE_EQ(element(ai, attitude::PITCH_BAR).offset_y, 0);
    EXPECT_DOUBLE_EQ(element(ai, attitude::BANK_BAR).offset_x, 0);
    set({{DIRECTOR, -1}});
    EXPECT_TRUE(element(ai, attitude::PITCH_BAR).hidden);
    set({{DIRECTOR, 1}});
    EXPECT_FALSE(element(ai, attitude::PITCH_BAR).hidden);
    EXPECT_FALSE(element(ai, attitude::BANK_BAR).hidden);
}

// The errors are command minus present value; the expected offsets are 3 px per degree of pitch
// error and -2 px per degree of bank error, each clamped to ±30 px. Example: pitch -2, command -5
// gives -3° and -9 px; bank -30, command -40 gives -10° and +20 px; a 25° pitch error would be 75
// px and stops at 30.
struct DirectorCase {
    const char* what;
    double pitch, pitch_command, bank, bank_command;
    double pitch_bar_px, bank_bar_px;  // +down, +right
};
// Gives gtest the case's own text for a failing parameter; without it the struct would be printed
// as raw bytes.
void PrintTo(const DirectorCase& c, std::ostream* os) { *os << c.what; }

class DirectorBars : public FlightInstruments, public ::testing::WithParamInterface<DirectorCase> {};

TEST_P(DirectorBars, MoveTowardsTheCommandUpToThirtyPixels) {
    const DirectorCase& c = GetParam();
    host::GaugeInstance& ai = m.place("Attitude_Indicator");
    set({{DIRECTOR, 1}, {PITCH, c.pitch}, {DIRECTOR_PITCH, c.pitch_command}, {BANK, c.bank},
         {DIRECTOR_BANK, c.bank_command}});
    EXPECT_DOUBLE_EQ(element(ai, attitude::PITCH_BAR).offset_y, c.pitch_bar_px);
    EXPECT_DOUBLE_EQ(element(ai, attitude::BANK_BAR).offset_x, c.bank_bar_px);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DirectorBars,
    ::testing::Values(
        DirectorCase{"on the commands", -2, -2, 0, 0, 0, 0},
        DirectorCase{"a pitch error of 25° at its limit", 0, 25, 0, 0, 30, 0},
        DirectorCase{"a pitch error of -25° at its other limit", 5, -20, 0, 0, -30, 0},
        DirectorCase{"small errors in proportion", -2, -5, 0, 5, -9, -10},
        DirectorCase{"a bank command error of +20° goes 30 px left", 0, 0, 0, 20, 0, -30},
        // A 30° climbing turn to the right (bank -30, nose up) with 10° more right bank wanted.
        DirectorCase{"more right bank commanded: the bar goes right", -5, -5, -30, -40, 0, 20}));

// The listed vars are applied over a good baseline (valid 1, deviation -0.5, supply 28);
// pointer_shown checks the pointer's hidden flag, flag_shown checks that the flag element shows
// picture 0.
struct GlideslopeCase {
    const char* what;
    bool nav1_on;
    std::vector<std::pair<UINT32, double>> vars;
    bool pointer_shown, flag_shown;
};
void PrintTo(const GlideslopeCase& c, std::ostream* os) { *os << c.what; }

class Glideslope : public FlightInstruments, public ::testing::WithParamInterface<GlideslopeCase> {};

TEST_P(Glideslope, PointerAndFlag) {
    const GlideslopeCase& c = GetParam();
    // The NAV1 head is powered before the attitude indicator is placed; a case with nav1_on false
    // never places the radio at all.
    if (c.nav1_on) nav1_power(true);
    host::GaugeInstance& ai = m.place("Attitude_Indicator");
    // A good glideslope on a healthy, powered receiver, then the case's changes.
    set({{GLIDESLOPE_VALID, 1}, {GLIDESLOPE_DEVIATION, -0.5}, {SUPPLY, 28}});
    // Case variables go in after the baseline frame and before a second one, so each case
    // overrides only what it lists.
    for (const auto& [id, v] : c.vars) m.host.set_var(id, v);
    m.host.frame();
    EXPECT_EQ(!element(ai, attitude::GLIDESLOPE).hidden, c.pointer_shown);
    EXPECT_EQ(element(ai, attitude::GLIDESLOPE_FLAG).picture == 0, c.flag_shown);
}

INSTANTIATE_TEST_SUITE_P(
    States, Glideslope,
    ::testing::Values(
        GlideslopeCase{"valid", true, {}, true, false},
        GlideslopeCase{"NAV1 head off, whatever the variables say", false, {}, false, true},
        GlideslopeCase{"not valid", true, {{GLIDESLOPE_VALID, 0}}, false, true},
        GlideslopeCase{"half valid: pointer shown, flag too", true, {{GLIDESLOPE_VALID, 0.5}}, true, true},
        GlideslopeCase{"supply failed", true, {{ELECTRICAL_FAILURE, 1}}, true, true},
        GlideslopeCase{"receiver failed", true, {{NAV_FAILURE, 1}}, true, true},
        GlideslopeCase{"receiver without volts", true, {{SUPPLY, 19.9}}, true, true},
        // Following the GPS, the receiver's own state does not raise the flag.
        GlideslopeCase{"GPS: receiver failed", true, {{NAV_GPS, 1}, {NAV_FAILURE, 1}}, true, false},
        GlideslopeCase{"GPS: supply failed", true, {{NAV_GPS, 1}, {ELECTRICAL_FAILURE, 2}}, true, true},
        GlideslopeCase{"no number", true, {{GLIDESLOPE_VALID, NaN}}, false, true}));

// Deviation turns into 45 px of offset_y per unit: -0.5 gives -22.5 and 0.2 gives 9.
TEST_F(FlightInstruments, GlideslopePointerMovesWithTheDeviation) {
    nav1_power(true);
    host::GaugeInstance& ai = m.place("Attitude_Indicator");
    set({{GLIDESLOPE_VALID, 1}, {GLIDESLOPE_DEVIATION, -0.5}});
    EXPECT_DOUBLE_EQ(element(ai, attitude::GLIDESLOPE).offset_y, -22.5);  // one dot high
    EXPECT_DOUBLE_EQ(element(ai, attitude::GLIDESLOPE).offset_x, 1);      // a valid signal moves it a pixel
    // It keeps moving while hidden.
    set({{GLIDESLOPE_VALID, 0}, {GLIDESLOPE_DEVIATION, 0.2}});
    EXPECT_TRUE(element(ai, attitude::GLIDESLOPE).hidden);
    EXPECT_DOUBLE_EQ(element(ai, attitude::GLIDESLOPE).offset_y, 9);
    // Not drawn on a failed avionics supply or NAV receiver.
    set({{GLIDESLOPE_VALID, 1}});
    // Host failures 21 and 14 each set FAIL_ACTION_NO_DRAW on the pointer alone; the first is
    // repaired before the second is raised so neither masks the other.
    m.host.fail(21);
    m.host.frame();
    EXPECT_EQ(element(ai, attitude::GLIDESLOPE).failure_action, FAIL_ACTION_NO_DRAW);
    m.host.repair(21);
    m.host.fail(14);
    m.host.frame();
    EXPECT_EQ(element(ai, attitude::GLIDESLOPE).failure_action, FAIL_ACTION_NO_DRAW);
}

TEST_F(FlightInstruments, SlipBallRunsInACurvedTube) {
    host::GaugeInstance& ai = m.place("Attitude_Indicator");
    // Worked numbers: aside = raw × 13/64 and up = -0.5 × (raw/64)², so 64 gives 13 and -0.5, and
    // 127 gives 25.796875 and -1.9688720703125; a negative raw mirrors aside but lifts the ball
    // the same amount.
    struct {
        double raw, aside, up;
    } cases[] = {{0, 0, 0}, {64, 13, -0.5}, {-64, -13, -0.5}, {127, 25.796875, -1.9688720703125}};
    for (const auto& c : cases) {
        set({{SLIP, c.raw}});
        EXPECT_DOUBLE_EQ(element(ai, attitude::BALL).offset_x, c.aside) << c.raw;
        EXPECT_DOUBLE_EQ(element(ai, attitude::BALL).offset_y, c.up) << c.raw;
    }
}

TEST_F(FlightInstruments, MainFlagWantsExactlyOneTheStandbyFlagAnyFailure) {
    host::GaugeInstance& ai = m.place("Attitude_Indicator");
    host::GaugeInstance& sb = m.place("Standby_Attitude");
    // The main flag shows only when the failure value, taken as an integer, is exactly 1; the
    // standby flag shows for any non-zero integer. So 1.5 raises both, 0.5 and NaN neither, and -1
    // or 2 only the standby.
    struct {
        UINT32 var;
        double value;
        bool main_shown, standby_shown;
    } cases[] = {{ELECTRICAL_FAILURE, 0, false, false}, {ELECTRICAL_FAILURE, 1, true, true},
                 {ELECTRICAL_FAILURE, 2, false, true},  {ATTITUDE_FAILURE, 1, true, true},
                 {ATTITUDE_FAILURE, -1, false, true},   {ATTITUDE_FAILURE, 1.5, true, true},  // read as integers
                 {ATTITUDE_FAILURE, 0.5, false, false}, {ATTITUDE_FAILURE, NaN, false, false}};
    for (const auto& c : cases) {
        // Both failure variables are cleared before every case, so each result comes from the
        // case's own variable alone.
        m.host.set_var(ELECTRICAL_FAILURE, 0);
        m.host.set_var(ATTITUDE_FAILURE, 0);
        set({{c.var, c.value}});
        EXPECT_EQ(element(ai, attitude::FLAG).picture == 0, c.main_shown) << std::hex << c.var << " " << c.value;
        EXPECT_EQ(element(sb, standby::FLAG).picture == 0, c.standby_shown) << std::hex << c.var << " " << c.value;
    }
}

TEST_F(FlightInstruments, AttitudeKnobsSetTheSymbolThroughTheAircraft) {
    host::GaugeInstance& ai = m.place("Attitude_Indicator");
    host::GaugeInstance& sb = m.place("Standby_Attitude");
    // The main knob's left half raises the symbol, the standby knob's right half does.
    EXPECT_EQ(click(ai, 24, 270), std::vector<UINT32>{0x1030E});
    EXPECT_EQ(click(ai, 49, 270), std::vector<UINT32>{0x1030F});
    EXPECT_EQ(click(sb, 230, 260), std::vector<UINT32>{0x1030F});
    EXPECT_EQ(click(sb, 270, 260), std::vector<UINT32>{0x1030E});
    EXPECT_EQ(m.host.var(ATTITUDE_BARS), 0);
    // One raising click and a frame give ATTITUDE_BARS 5; the main symbol moves -0.26 px per unit
    // (-1.3) and the standby one -0.3 px (-1.5), so 100 puts the main one at -26.
    click(ai, 24, 270);
    m.host.frame();
    EXPECT_EQ(m.host.var(ATTITUDE_BARS), 5);
    EXPECT_DOUBLE_EQ(element(ai, attitude::SYMBOL).offset_y, -1.3);
    EXPECT_DOUBLE_EQ(element(sb, standby::SYMBOL).offset_y, -1.5);
    // Held, the knob repeats up to the end of its travel and stops there.
    m.host.hold(ai, 24, 270, 5, host::MouseButton::left);
    EXPECT_EQ(m.host.var(ATTITUDE_BARS), 100);
    m.host.frame();
    EXPECT_DOUBLE_EQ(element(ai, attitude::SYMBOL).offset_y, -26);
    EXPECT_NEAR(element(ai, attitude::KNOB).angle, 322.8, 0.05);
    EXPECT_NEAR(element(sb, standby::KNOB).angle, 405, 1e-9);
    // Ten repeats on the standby's lowering half end at -100, the other stop.
    m.host.hold(sb, 230, 260, 10, host::MouseButton::left);
    EXPECT_EQ(m.host.var(ATTITUDE_BARS), -100);
    m.host.frame();
    EXPECT_NEAR(element(ai, attitude::KNOB).angle, 475.7, 0.05);
    EXPECT_NEAR(element(sb, standby::KNOB).angle, 315, 1e-9);
}

// ---- Standby_Attitude ----

TEST_F(FlightInstruments, StandbyCardMovesWithPitchTheRingOnlyTurns) {
    // Worked numbers: the card slides 1.88 px per degree of pitch (20 gives 37.6) and stops at
    // ±90° (-200 gives -169.2); card and ring both rotate by minus the bank, but only the card
    // slides.
    host::GaugeInstance& sb = m.place("Standby_Attitude");
    set({{PITCH, 20}, {BANK, -15}});
    EXPECT_DOUBLE_EQ(element(sb, standby::CARD).offset_y, 37.6);
    EXPECT_DOUBLE_EQ(element(sb, standby::CARD).offset_x, 0);
    EXPECT_DOUBLE_EQ(element(sb, standby::CARD).rotation, 15);
    EXPECT_DOUBLE_EQ(element(sb, standby::RING).offset_y, 0);
    EXPECT_DOUBLE_EQ(element(sb, standby::RING).rotation, 15);
    set({{PITCH, -200}});
    EXPECT_DOUBLE_EQ(element(sb, standby::CARD).offset_y, -169.2);
}

// ---- needles and drums ----

// What an element shows: a needle's angle, a drum's value.
using Reading = double host::ElementState::*;
// Member pointers let one table check needles by angle and drums by value_y.
constexpr Reading ANGLE = &host::ElementState::angle, DRUM = &host::ElementState::value_y;

struct ReadingCase {
    const char* gauge;
    UINT32 var;
    double value;
    std::size_t element;
    Reading reading;
    double expected;
};
void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.gauge << " element " << c.element << " at " << c.value; }

class Readings : public FlightInstruments, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(Readings, ShowTheirValue) {
    const ReadingCase& c = GetParam();
    host::GaugeInstance& g = m.place(c.gauge);
    set({{c.var, c.value}});
    // Angles are matched to 0.05° because the expected degrees are rounded to one decimal; drum
    // values must match to 1e-9.
    EXPECT_NEAR(element(g, c.element).*c.reading, c.expected, c.reading == ANGLE ? 0.05 : 1e-9);
}

// Turns feet per minute into the raw vertical-speed value: metres per second (÷ 60, ÷ 3.28084)
// times 256, so fpm(1000) is about 1300.5.
constexpr double fpm(double feet_per_minute) { return feet_per_minute * 256 / (60 * 3.28084); }

// Worked numbers: the altimeter pointer turns 0.36° per foot (8500 gives 3060), the standby's
// three pointers 0.0036, 0.036 and 0.36°; the airspeed needle rests at 180 below 0 and stops at
// 530.1 from 440 up; vertical speed is centred at 270.
INSTANTIATE_TEST_SUITE_P(
    NeedleMarks, Readings,
    ::testing::Values(
        ReadingCase{"Airspeed", 0x3D, -20, 1, ANGLE, 180.0},  // rests at the bottom
        ReadingCase{"Airspeed", 0x3D, 150, 1, ANGLE, 353.3},
        ReadingCase{"Airspeed", 0x3D, 440, 1, ANGLE, 530.1},
        ReadingCase{"Airspeed", 0x3D, 600, 1, ANGLE, 530.1},  // stops
        ReadingCase{"Vertical_Speed", 0x41, fpm(0), 1, ANGLE, 270.0},
        ReadingCase{"Vertical_Speed", 0x41, fpm(1000), 1, ANGLE, 353.2},
        ReadingCase{"Vertical_Speed", 0x41, fpm(-500), 1, ANGLE, 226.1},
        ReadingCase{"Vertical_Speed", 0x41, fpm(6000), 1, ANGLE, 447.5},
        ReadingCase{"Vertical_Speed", 0x41, fpm(-6000), 1, ANGLE, 97.0},
        ReadingCase{"OAT_Indicator", OAT, 0, OAT_NEEDLE, ANGLE, 360.0},
        ReadingCase{"OAT_Indicator", OAT, -80, OAT_NEEDLE, ANGLE, 263.6},
        ReadingCase{"OAT_Indicator", OAT, 60, OAT_NEEDLE, ANGLE, 456.3},
        ReadingCase{"Altimeter", ALTITUDE, 8500, altimeter::POINTER, ANGLE, 3060.0},  // one turn per 1000 ft
        ReadingCase{"Altimeter", PRESSURE, 1041.5, altimeter::KNOB, ANGLE, 180.0},
        ReadingCase{"Standby_Altimeter", ALTITUDE, 8500, 5, ANGLE, 30.6},
        ReadingCase{"Standby_Altimeter", ALTITUDE, 8500, 6, ANGLE, 306.0},
        ReadingCase{"Standby_Altimeter", ALTITUDE, 8500, 7, ANGLE, 3060.0},
        ReadingCase{"Accelerometer", LOAD, ONE_G, accelerometer::PRESENT, ANGLE, 270.0},
        ReadingCase{"Accelerometer", LOAD, 20 * ONE_G, accelerometer::PRESENT, ANGLE, 472.4},
        ReadingCase{"Accelerometer", LOAD, -8 * ONE_G, accelerometer::PRESENT, ANGLE, 135.0}));

// Host failure 6 freezes the needle's value at the 210 it had; failure 3 drops it to 0. The value
// is checked here, not the angle.
TEST_F(FlightInstruments, AirspeedFreezesOrDropsOnItsFailures) {
    host::GaugeInstance& asi = m.place("Airspeed");
    set({{0x3D, 210}});
    m.host.fail(6);
    set({{0x3D, 250}});
    EXPECT_DOUBLE_EQ(element(asi, 1).value, 210);
    m.host.repair(6);
    m.host.fail(3);
    m.host.frame();
    EXPECT_DOUBLE_EQ(element(asi, 1).value, 0);
}

// ---- Altimeter and Standby_Altimeter ----

INSTANTIATE_TEST_SUITE_P(
    DrumValues, Readings,
    ::testing::Values(
        ReadingCase{"Altimeter", ALTITUDE, 1999.5, altimeter::TENS, DRUM, 95},
        ReadingCase{"Altimeter", ALTITUDE, 1999.5, altimeter::HUNDREDS, DRUM, 990},
        ReadingCase{"Altimeter", ALTITUDE, 1999.5, altimeter::THOUSANDS, DRUM, 1950},
        ReadingCase{"Altimeter", ALTITUDE, 1999.5, altimeter::TEN_THOUSANDS, DRUM, 0},
        ReadingCase{"Altimeter", ALTITUDE, 1985, altimeter::THOUSANDS, DRUM, 1000},
        ReadingCase{"Altimeter", ALTITUDE, 1995, altimeter::THOUSANDS, DRUM, 1500},
        ReadingCase{"Altimeter", ALTITUDE, 1995, altimeter::HUNDREDS, DRUM, 900},
        ReadingCase{"Altimeter", ALTITUDE, 1995, altimeter::TENS, DRUM, 90},
        ReadingCase{"Altimeter", ALTITUDE, 9995, altimeter::TEN_THOUSANDS, DRUM, 5000},
        ReadingCase{"Altimeter", ALTITUDE, 23456, altimeter::TEN_THOUSANDS, DRUM, 20000},
        ReadingCase{"Altimeter", ALTITUDE, -40, altimeter::TENS, DRUM, 60},  // below sea level the drums wrap
        ReadingCase{"Altimeter", PRESSURE, 1013.25, altimeter::PRESSURE_UNITS, DRUM, 3.25},
        ReadingCase{"Altimeter", PRESSURE, 1013.25, altimeter::PRESSURE_TENS, DRUM, 10},
        ReadingCase{"Altimeter", PRESSURE, 1013.25, altimeter::PRESSURE_HUNDREDS, DRUM, 0},
        ReadingCase{"Altimeter", PRESSURE, 1013.25, altimeter::PRESSURE_THOUSANDS, DRUM, 1000},
        ReadingCase{"Altimeter", PRESSURE, 999.5, altimeter::PRESSURE_TENS, DRUM, 95},
        ReadingCase{"Altimeter", PRESSURE, 999.5, altimeter::PRESSURE_HUNDREDS, DRUM, 950},
        // The standby drums return their range's top less the digit shown.
        ReadingCase{"Standby_Altimeter", PRESSURE, 1013.25, 1, DRUM, 10 - 3.25},
        ReadingCase{"Standby_Altimeter", PRESSURE, 1013.25, 2, DRUM, 100 - 10},
        ReadingCase{"Standby_Altimeter", PRESSURE, 1013.25, 3, DRUM, 1000 - 0},
        ReadingCase{"Standby_Altimeter", PRESSURE, 1013.25, 4, DRUM, 10000 - 1000},
        ReadingCase{"Standby_Altimeter", PRESSURE, 1013, 1, DRUM, 10 - 3},
        ReadingCase{"Standby_Altimeter", PRESSURE, 999.5, 2, DRUM, 100 - 95},
        ReadingCase{"Standby_Altimeter", PRESSURE, 999.5, 3, DRUM, 1000 - 950},
        ReadingCase{"Standby_Altimeter", PRESSURE, 999.5, 4, DRUM, 10000 - 500}));

// The flag shows (picture 0) below 10000 ft and hides from 10000 on; after host failure 7 the flag
// and the pointer both keep those values while the altitude falls to 500.
TEST_F(FlightInstruments, LowAltitudeFlagCoversTheTenThousandsBelowTenThousandFeet) {
    host::GaugeInstance& alt = m.place("Altimeter");
    set({{ALTITUDE, 9999.9}});
    EXPECT_EQ(element(alt, altimeter::LOW_FLAG).picture, 0);
    set({{ALTITUDE, 10000}});
    EXPECT_EQ(element(alt, altimeter::LOW_FLAG).picture, -1);
    // Frozen on a failed pitot-static system or altimeter.
    m.host.fail(7);
    set({{ALTITUDE, 500}});
    EXPECT_EQ(element(alt, altimeter::LOW_FLAG).picture, -1);
    EXPECT_DOUBLE_EQ(element(alt, altimeter::POINTER).value, 10000);
}

TEST_F(FlightInstruments, PressureKnobsStepTheSettingWithinItsLimits) {
    host::GaugeInstance& alt = m.place("Altimeter");
    host::GaugeInstance& sb = m.place("Standby_Altimeter");
    // Starting from 1013.25, a first lowering click goes to the whole hectopascal below (1013),
    // not to 1012.25; from a whole value each click moves by 1.
    EXPECT_EQ(m.host.var(PRESSURE), 1013.25);  // a new aircraft's standard setting
    // Main knob: lowering near x 10, raising near x 30 down to y 299, nothing at x 60. Standby
    // knob: lowering at x 5, raising at (40, 300), and a gap at x 24 that sends nothing.
    struct {
        host::GaugeInstance* gauge;
        int x, y;
        std::vector<UINT32> sent;
        double setting;
    } clicks[] = {
        {&alt, 10, 250, {0x1015C}, 1013},  // to the whole hectopascal below
        {&alt, 10, 250, {0x1015C}, 1012},
        {&alt, 30, 250, {0x1015B}, 1013},
        {&alt, 30, 299, {0x1015B}, 1014},  // the up area runs to the bottom edge
        {&alt, 60, 250, {}, 1014},
        {&sb, 5, 260, {0x1015C}, 1013},
        {&sb, 40, 300, {0x1015B}, 1014},
        {&sb, 24, 260, {}, 1014},  // between the standby knob's areas
    };
    for (const auto& c : clicks) {
        EXPECT_EQ(click(*c.gauge, c.x, c.y), c.sent) << c.gauge->name() << " " << c.x << "," << c.y;
        EXPECT_EQ(m.host.var(PRESSURE), c.setting) << c.gauge->name() << " " << c.x << "," << c.y;
    }
    // Held for 30 repeats each way, the setting stops at 1084 going up and at 948 going down.
    m.host.hold(alt, 30, 250, 30, host::MouseButton::left);
    EXPECT_EQ(m.host.var(PRESSURE), 1084);
    m.host.hold(sb, 5, 260, 30, host::MouseButton::left);
    EXPECT_EQ(m.host.var(PRESSURE), 948);
}

// Help texts read "help <id> "<name>"", the Vertical_Speed one prefixed by "tooltip". On the
// standby, the knob's gap at (24, 260) names the pressure setting, while (40, 300), a raising
// click point, names the instrument.
TEST_F(FlightInstruments, HelpNamesTheInstrumentAndItsKnob) {
    host::GaugeInstance& alt = m.place("Altimeter");
    host::GaugeInstance& sb = m.place("Standby_Altimeter");
    EXPECT_EQ(hover(m.place("Attitude_Indicator"), 150, 150), "help 0xAB0D \"Attitude indicator\"");
    EXPECT_EQ(hover(m.place("Vertical_Speed"), 150, 150), "tooltip help 0x3099 \"Vertical speed, feet per minute\"");
    EXPECT_EQ(hover(m.place("OAT_Indicator"), 100, 100), "help 0xAB39 \"Outside air temperature\"");
    EXPECT_EQ(hover(alt, 150, 150), "help 0xAB07 \"Altimeter\"");
    EXPECT_EQ(hover(alt, 10, 250), "help 0xAB3A \"Altimeter pressure setting\"");
    EXPECT_EQ(hover(sb, 24, 260), "help 0xAB3A \"Altimeter pressure setting\"");
    EXPECT_EQ(hover(sb, 40, 300), "help 0xAB07 \"Altimeter\"");
}

// ---- Accelerometer ----

TEST_F(FlightInstruments, GMemoriesStartAtZeroAndFollowTheExtremes) {
    host::GaugeInstance& g = m.place("Accelerometer");
    set({{LOAD, ONE_G}});
    // The minimum starts at 0, not at the present load, so it means something only after a reset;
    // the maximum already follows the highest load seen.
    EXPECT_DOUBLE_EQ(element(g, accelerometer::MINIMUM).value, 0);  // rests at 0 g until reset
    EXPECT_DOUBLE_EQ(element(g, accelerometer::MAXIMUM).value, ONE_G);
    set({{LOAD, 3 * ONE_G}});
    set({{LOAD, ONE_G}});
    EXPECT_DOUBLE_EQ(element(g, accelerometer::MAXIMUM).value, 3 * ONE_G);
    // The reset sets both onto the present load; a later negative load moves only the minimum.
    click(g, 20, 230);
    m.host.frame();
    EXPECT_DOUBLE_EQ(element(g, accelerometer::MINIMUM).value, ONE_G);
    EXPECT_DOUBLE_EQ(element(g, accelerometer::MAXIMUM).value, ONE_G);
    EXPECT_NEAR(element(g, accelerometer::MINIMUM).angle, element(g, accelerometer::PRESENT).angle, 1e-9);
    set({{LOAD, -ONE_G}});
    set({{LOAD, ONE_G}});
    EXPECT_DOUBLE_EQ(element(g, accelerometer::MINIMUM).value, -ONE_G);
    EXPECT_DOUBLE_EQ(element(g, accelerometer::MAXIMUM).value, ONE_G);
    EXPECT_EQ(hover(g, 20, 230), "help 0xA527 \"Reset the g memories\"");
}

// The memories live outside each instance: a reset on first at 4 g, then a frame at 2 g, shows
// through second as maximum 4 g and minimum 2 g.
TEST_F(FlightInstruments, GMemoriesAreSharedByEveryPlacedGMeter) {
    host::GaugeInstance& first = m.place("Accelerometer");
    host::GaugeInstance& second = m.place("Accelerometer");
    set({{LOAD, 4 * ONE_G}});
    click(first, 20, 230);
    set({{LOAD, 2 * ONE_G}});
    EXPECT_DOUBLE_EQ(element(second, accelerometer::MAXIMUM).value, 4 * ONE_G);
    EXPECT_DOUBLE_EQ(element(second, accelerometer::MINIMUM).value, 2 * ONE_G);
}

// ---- Angle_Of_Attack_Lights ----

struct LampCase {
    double degrees;
    bool fast, on_speed, slow;
};

TEST_F(FlightInstruments, AngleOfAttackLampsOverlapAndAnswerToTheLastAngle) {
    host::GaugeInstance& g = m.place("Angle_Of_Attack_Lights");
    // Lit ranges from the table: fast from -0.5 to at least 3.9 (dark at -1 and 4.5), on-speed
    // from 2.95 to 6.2 (dark at 6.3), slow from 5.15 up; so 2.95 to 3.9 lights fast and on-speed
    // together, 5.15 to 6.2 on-speed and slow.
    const LampCase cases[] = {{-1, false, false, false}, {-0.5, true, false, false}, {2, true, false, false},
                              {2.95, true, true, false},  {3.5, true, true, false},   {3.9, true, true, false},
                              {4.5, false, true, false},  {5.15, false, true, true},  {6.2, false, true, true},
                              {6.3, false, false, true},  {20, false, false, true}};
    for (const auto& c : cases) {
        // Each of these angles comes back exactly from radians, so the edges are the edges.
        set({{AOA, c.degrees * RADIANS_PER_DEGREE}, {AOA_DARK, 0}});
        m.host.frame();  // the fast and slow lamps read the angle of the frame before
        EXPECT_EQ(element(g, aoa::FAST).picture == 0, c.fast) << c.degrees;
        EXPECT_EQ(element(g, aoa::ON_SPEED).picture == 0, c.on_speed) << c.degrees;
        EXPECT_EQ(element(g, aoa::SLOW).picture == 0, c.slow) << c.degrees;
    }
    // On the ground (0x3C not 0) every lamp is dark.
    set({{AOA, 3.5 * RADIANS_PER_DEGREE}, {AOA_DARK, 1}});
    for (std::size_t lamp : {aoa::FAST, aoa::ON_SPEED, aoa::SLOW}) EXPECT_EQ(element(g, lamp).picture, -1);
}

TEST_F(FlightInstruments, FastAndSlowLampsLagTheOnSpeedLampByAFrame) {
    host::GaugeInstance& g = m.place("Angle_Of_Attack_Lights");
    set({{AOA, 10 * RADIANS_PER_DEGREE}});
    set({{AOA, 10 * RADIANS_PER_DEGREE}});
    set({{AOA, 1 * RADIANS_PER_DEGREE}});
    EXPECT_EQ(element(g, aoa::SLOW).picture, 0);  // still the 10° of the frame before
    EXPECT_EQ(element(g, aoa::FAST).picture, -1);
    m.host.frame();
    EXPECT_EQ(element(g, aoa::SLOW).picture, -1);
    EXPECT_EQ(element(g, aoa::FAST).picture, 0);
}

TEST_F(FlightInstruments, AngleTooltipShowsTheLastAngleZeroPadded) {
    host::GaugeInstance& g = m.place("Angle_Of_Attack_Lights");
    // Hover point (50, 30). The angle is printed with two decimals, zero-padded to five
    // characters: 0 gives "00.00", 3.5 gives "03.50", and -0.25 is already five.
    const std::string text = "tooltip \"Corlan and Vesse-Marot (CVM) angle of attack indicator (";
    EXPECT_EQ(hover(g, 50, 30), text + "00.00\xB0)\"");
    set({{AOA, 3.5 * RADIANS_PER_DEGREE}});
    EXPECT_EQ(hover(g, 50, 30), text + "03.50\xB0)\"");
    set({{AOA, -0.25 * RADIANS_PER_DEGREE}});
    EXPECT_EQ(hover(g, 50, 30), text + "-0.25\xB0)\"");
    // The lamps dark on the ground, the angle is still computed.
    set({{AOA, 12.345 * RADIANS_PER_DEGREE}, {AOA_DARK, 1}});
    // A non-zero AOA_DARK darkens only the lamps; the angle behind the tooltip keeps updating.
    EXPECT_EQ(hover(g, 50, 30), text + "12.35\xB0)\"");
}

TEST_F(FlightInstruments, AngleOfAttackLampsOnTheirFailures) {
    host::GaugeInstance& g = m.place("Angle_Of_Attack_Lights");
    set({{AOA, 3.5 * RADIANS_PER_DEGREE}});
    set({{AOA, 3.5 * RADIANS_PER_DEGREE}});
    // Host failure 20 sets FAIL_ACTION_NO_DRAW on the on-speed lamp; failure 18 freezes the lamps
    // as they were, so after 3.5° a later 10° leaves on-speed lit and slow dark.
    m.host.fail(20);
    m.host.frame();
    EXPECT_EQ(element(g, aoa::ON_SPEED).failure_action, FAIL_ACTION_NO_DRAW);
    m.host.repair(20);
    m.host.fail(18);
    set({{AOA, 10 * RADIANS_PER_DEGREE}});
    EXPECT_EQ(element(g, aoa::ON_SPEED).picture, 0);  // frozen lit
    EXPECT_EQ(element(g, aoa::SLOW).picture, -1);
}

// ---- OAT_Indicator ----

TEST_F(FlightInstruments, OatReadOutIsAlwaysFiveCharacters) {
    host::GaugeInstance& g = m.place("OAT_Indicator");
    // The read-out has one decimal, right-aligned in five characters and clamped to ±99.9 after
    // rounding: -0.04 prints "  0.0" with no minus, 9.96 rounds to " 10.0", infinity clamps, NaN
    // prints as 0. value keeps the raw input.
    struct {
        double celsius;
        const char* text;
    } cases[] = {
        {25, " 25.0"}, {10, " 10.0"}, {9.94, "  9.9"}, {5, "  5.0"}, {0, "  0.0"}, {-0.04, "  0.0"},
        {-0.06, " -0.1"}, {-5, " -5.0"}, {-9.94, " -9.9"}, {-10, "-10.0"}, {-15.3, "-15.3"}, {-56.5, "-56.5"},
        // Rounding across ±10 keeps the width.
        {9.96, " 10.0"}, {-9.96, "-10.0"},
        // The window stops at ±99.9.
        {99.94, " 99.9"}, {99.96, " 99.9"}, {150, " 99.9"}, {-99.96, "-99.9"}, {-1e300, "-99.9"},
        {std::numeric_limits<double>::infinity(), " 99.9"}, {NaN, "  0.0"}};
    for (const auto& c : cases) {
        set({{OAT, c.celsius}});
        EXPECT_EQ(element(g, OAT_TEXT).text, c.text) << c.celsius;
        // NaN never equals itself, so the raw value is compared only for numbers.
        if (!std::isnan(c.celsius)) {
            EXPECT_EQ(element(g, OAT_TEXT).value, c.celsius);
        }
    }
    // A failed supply drops the needle and the read-out to zero.
    set({{OAT, -20}});
    // Host failure 20 zeroes the read-out and puts the needle on 360, the 0 °C mark from the
    // needle cases.
    m.host.fail(20);
    m.host.frame();
    EXPECT_EQ(element(g, OAT_TEXT).text, "  0.0");
    EXPECT_NEAR(element(g, OAT_NEEDLE).angle, 360, 1e-9);
}

}  // namespace
