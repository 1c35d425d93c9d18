// The host's simulated aircraft (what key events do to the token variables, windows, view and
// station audio) and the host's steps around a click: a held button, the help under the
// pointer, a panel without a sound device.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/gauge_records.h"
#include "gauge_test_support.h"
#include "host/help_text.h"
#include "host/report.h"
#include "host/steps.h"

namespace {

// An aircraft over a plain map of variables, with its log.
struct Cockpit {
    // The map the aircraft reads and writes through the callbacks below; a test seeds it before an
    // event and inspects it after.
    std::map<UINT32, double> vars;
    // Each effect the aircraft reports, in order; several tests compare the whole vector, so an
    // extra or a missing entry fails them.
    std::vector<std::string> log;
    // The reader answers 0.0 for an absent variable and checks count before indexing, so reading
    // never inserts an entry. The lambdas capture this, so a copied Cockpit's aircraft would still
    // reach the original's map and log.
    host::Aircraft aircraft{{[this](UINT32 id) { return vars.count(id) ? vars[id] : 0.0; },
                             [this](UINT32 id, double v) { vars[id] = v; },
                             [this](const std::string& effect) { log.push_back(effect); }}};
};

// One key event's case: the variables before it, and the ones that must hold given values after
// it; variables left out of after are not checked.
struct EffectCase {
    const char* what;
    UINT32 event_id;
    std::map<UINT32, double> before, after;  // after: the variables that must read so
};
// gtest finds this overload by argument-dependent lookup and names each case by its description
// instead of a byte dump.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.what; }

class KeyEffects : public ::testing::TestWithParam<EffectCase> {};

TEST_P(KeyEffects, ChangeTheVariables) {
    const EffectCase& c = GetParam();
    Cockpit cockpit;
    // The before map replaces the empty default, so any variable it leaves out reads 0 to the
    // aircraft.
    cockpit.vars = c.before;
    // Every case in this suite sends the event with value 0.
    cockpit.aircraft.key_event(c.event_id, 0);
    // Indexing vars inserts 0 for a variable the event never wrote, so an expected 0 also passes
    // when the variable was untouched, as in the wing leveler case with an empty before.
    for (const auto& [id, value] : c.after) EXPECT_EQ(cockpit.vars[id], value) << std::hex << "variable 0x" << id;
}

// VHF frequencies are hex digits that read as the frequency without its leading 1: 0x1895 is
// 118.95, as the held-knob test's 118.95 + 6 = 0x2495 shows. So 0x3695 up a megahertz wraps to
// 0x1895, and 0.05 up from 0x1895 gives 0x1800 in the same megahertz.
INSTANTIATE_TEST_SUITE_P(
    Aircraft, KeyEffects,
    ::testing::Values(
        EffectCase{"avionics on", 0x102F5, {}, {{0x2E4, 1}}},
        EffectCase{"avionics off", 0x102F5, {{0x2E4, 1}}, {{0x2E4, 0}}},
        EffectCase{"gear down all the way", 0x10022, {}, {{0x14B, 16383}}},
        EffectCase{"radome out", 0x103B2, {}, {{0x387, 1}}},
        // VHF frequencies: whole megahertz wrap within the band, hundredths within the megahertz
        EffectCase{"COM up a megahertz", 0x10065, {{0x17, 0x1895}}, {{0x17, 0x1995}}},
        EffectCase{"COM up from the top of the band", 0x10065, {{0x17, 0x3695}}, {{0x17, 0x1895}}},
        EffectCase{"COM down from the bottom of the band", 0x10064, {{0x17, 0x1800}}, {{0x17, 0x3600}}},
        EffectCase{"COM up 0.05 past .95 stays in the megahertz", 0x10067, {{0x17, 0x1895}}, {{0x17, 0x1800}}},
        EffectCase{"COM down 0.05 from .00 stays in the megahertz", 0x10066, {{0x17, 0x1800}}, {{0x17, 0x1895}}},
        EffectCase{"COM up 0.05", 0x10067, {{0x17, 0x1810}}, {{0x17, 0x1815}}},
        EffectCase{"COM outside the band steps onto it", 0x10065, {}, {{0x17, 0x1800}}},
        EffectCase{"NAV1 up from 117", 0x10069, {{0x18, 0x1795}}, {{0x18, 0x0895}}},
        EffectCase{"NAV1 up 0.05", 0x1006B, {{0x18, 0x1390}}, {{0x18, 0x1395}}},
        EffectCase{"NAV2 down from 108", 0x1006C, {{0x1B, 0x0800}}, {{0x1B, 0x1700}}},
        EffectCase{"NAV2 down 0.05", 0x1006E, {{0x1B, 0x0805}}, {{0x1B, 0x0800}}},
        // ADF: hundreds 1 to 17 through the extended variable's thousands; digits wrap alone
        EffectCase{"ADF hundreds up", 0x10070, {{0x10, 0x0345}, {0x12, 0x0105}}, {{0x10, 0x0445}, {0x12, 0x0105}}},
        EffectCase{"ADF hundreds up into the thousands", 0x10070, {{0x10, 0x0950}}, {{0x10, 0x0050}, {0x12, 0x0100}}},
        EffectCase{"ADF hundreds up from 17", 0x10070, {{0x10, 0x0750}, {0x12, 0x0100}}, {{0x10, 0x0150}, {0x12, 0}}},
        EffectCase{"ADF hundreds down from 1", 0x10082, {{0x10, 0x0150}}, {{0x10, 0x0750}, {0x12, 0x0100}}},
        EffectCase{"ADF tens up from 9", 0x10071, {{0x10, 0x0390}}, {{0x10, 0x0300}}},
        EffectCase{"ADF units down from 0", 0x10084, {{0x10, 0x0340}}, {{0x10, 0x0349}}},
        EffectCase{"ADF tenths up from 9", 0x10396, {{0x10, 0x0340}, {0x12, 0x0109}}, {{0x12, 0x0100}}},
        // transponder: octal digits
        EffectCase{"squawk thousands up", 0x10073, {{0x26, 0x1200}}, {{0x26, 0x2200}}},
        EffectCase{"squawk units up from 7", 0x10076, {{0x26, 0x7777}}, {{0x26, 0x7770}}},
        EffectCase{"squawk hundreds down from 0", 0x10398, {{0x26, 0x0000}}, {{0x26, 0x0700}}},
        EffectCase{"squawk tens down", 0x10399, {{0x26, 0x1200}}, {{0x26, 0x1270}}},
        // autopilot: master and flight director toggle, modes are sets
        EffectCase{"autopilot master on", 0x1002C, {}, {{0x67, 1}}},
        EffectCase{"autopilot master off", 0x1002C, {{0x67, 1}}, {{0x67, 0}}},
        EffectCase{"flight director on", 0x102F0, {}, {{0x318, 1}}},
        EffectCase{"flight director off", 0x102F0, {{0x318, 1}}, {{0x318, 0}}},
        EffectCase{"attitude hold on, again", 0x1010C, {{0x6E, 1}}, {{0x6E, 1}}},
        EffectCase{"attitude hold off", 0x10114, {{0x6E, 1}}, {{0x6E, 0}}},
        EffectCase{"wing leveler on", 0x10111, {}, {{0x68, 1}}},
        EffectCase{"wing leveler off, again", 0x10119, {}, {{0x68, 0}}},
        EffectCase{"yaw damper on", 0x10215, {}, {{0x72, 1}}},
        EffectCase{"yaw damper off", 0x10216, {{0x72, 1}}, {{0x72, 0}}},
        EffectCase{"heading hold on", 0x1010F, {}, {{0x6A, 1}}},
        EffectCase{"heading hold off", 0x10117, {{0x6A, 1}}, {{0x6A, 0}}},
        EffectCase{"NAV1 hold on", 0x10113, {}, {{0x69, 1}}},
        EffectCase{"NAV1 hold off", 0x1011B, {{0x69, 1}}, {{0x69, 0}}},
        EffectCase{"approach hold on", 0x1010E, {}, {{0x70, 1}}},
        EffectCase{"approach hold off", 0x10116, {{0x70, 1}}, {{0x70, 0}}},
        EffectCase{"back course on", 0x10112, {}, {{0x71, 1}}},
        EffectCase{"back course off", 0x1011A, {{0x71, 1}}, {{0x71, 0}}},
        EffectCase{"altitude hold on, again", 0x10237, {{0x6C, 1}}, {{0x6C, 1}}},
        EffectCase{"altitude hold off", 0x10238, {{0x6C, 1}}, {{0x6C, 0}}}));

// The AP lamp repeats the basic modes on every refresh: a set changes and logs only once.
TEST(Aircraft, RepeatedSetsChangeNothing) {
    Cockpit cockpit;
    // The first event sets 0x6E to 1; the next two find it already 1, so only one change is
    // logged.
    for (int frame = 0; frame < 3; ++frame) cockpit.aircraft.key_event(0x1010C, 0);
    EXPECT_EQ(cockpit.log, (std::vector<std::string>{"var 0x6E = 1"}));
}

TEST(Aircraft, TheAltitudeReferenceIsTheEventsValueSigned) {
    Cockpit cockpit;
    // Each value is the event's 32 bits read as signed: the cast of -100 yields -100, not
    // 4294967196, and 0x80000000 yields the most negative 32-bit integer.
    for (const auto& [value, feet] : {std::pair<UINT32, double>{8000, 8000}, {static_cast<UINT32>(-100), -100},
                                      {0x80000000u, -2147483648.0}, {0, 0}}) {
        // One cockpit serves all four values, so each event must overwrite the previous reference,
        // down to 0 at the end.
        cockpit.aircraft.key_event(0x1024C, value);
        EXPECT_EQ(cockpit.vars[0x6D], feet) << value;
    }
}

// The legs follow the gear handle, each at its own pace, and turn back from where they are.
TEST(Aircraft, GearLegsTravelAfterTheHandle) {
    Cockpit cockpit;
    host::Aircraft& a = cockpit.aircraft;
    a.key_event(0x10022, 0);
    // The handle variable jumps to its end at once, while the legs 0x14C to 0x14E start from 0.
    EXPECT_EQ(cockpit.vars[0x14B], 16383);
    EXPECT_EQ(cockpit.vars[0x14C], 0);
    a.advance(2.5);
    EXPECT_DOUBLE_EQ(cockpit.vars[0x14C], 16383 / 2.0);  // nose leg: 5 s
    // The other legs take 6 s and 6.5 s, so after 2.5 s they stand at 2.5/6 and 2.5/6.5 of full
    // travel.
    EXPECT_DOUBLE_EQ(cockpit.vars[0x14D], 16383 * 2.5 / 6);
    EXPECT_DOUBLE_EQ(cockpit.vars[0x14E], 16383 * 2.5 / 6.5);
    a.advance(3.0);
    // At 5.5 s the nose leg, full since 5 s, stays at 16383 rather than overshooting.
    EXPECT_EQ(cockpit.vars[0x14C], 16383);
    EXPECT_DOUBLE_EQ(cockpit.vars[0x14D], 16383 * 5.5 / 6);
    a.advance(1.5);
    for (UINT32 leg : {0x14C, 0x14D, 0x14E}) EXPECT_EQ(cockpit.vars[leg], 16383) << std::hex << leg;
    a.key_event(0x10022, 0);  // up again
    a.advance(1.0);
    a.key_event(0x10022, 0);  // and down before they are up
    // One second up takes the nose leg a fifth of its 5 s travel back, to 0.8 of full; the next
    // down starts from there, not from either end, so one more second brings it home.
    EXPECT_DOUBLE_EQ(cockpit.vars[0x14C], 16383 * 0.8);
    a.advance(1.0);
    EXPECT_EQ(cockpit.vars[0x14C], 16383);
}

// A gallon a second, drawn from each tank in proportion to what it holds.
TEST(Aircraft, TheEngineBurnsTheTanksDown) {
    Cockpit cockpit;
    const double full = 8388608, gallon_a_second = 1.7441479524438575 * 3.785 * 3600;
    cockpit.vars = {{0x27E, gallon_a_second}, {0x123, full / 2}, {0x124, 100}, {0x125, full / 4}, {0x126, 100},
                    {0x129, full}, {0x12A, 0}};  // a full tank without capacity holds nothing
    // With capacities of 100, tank 0x123 holds 50 and 0x125 holds 25; 15 s burn 15, split 10 and 5
    // in proportion to 50 and 25, leaving 40 and 20, which read as 40 % and 20 %.
    cockpit.aircraft.advance(15);
    EXPECT_NEAR(cockpit.vars[0x123] / full * 100, 40, 1e-9);
    EXPECT_NEAR(cockpit.vars[0x125] / full * 100, 20, 1e-9);
    // Tank 0x129 has zero capacity, so it gives nothing and its level stays where it was set.
    EXPECT_EQ(cockpit.vars[0x129], full);
    cockpit.aircraft.advance(100);  // empty, and no further
    // Levels stop at 0 however long the burn runs on.
    EXPECT_EQ(cockpit.vars[0x123], 0);
    EXPECT_EQ(cockpit.vars[0x125], 0);
    cockpit.vars[0x123] = full;
    cockpit.vars[0x27E] = 0;  // no flow, no burn
    cockpit.aircraft.advance(100);
    EXPECT_EQ(cockpit.vars[0x123], full);
    // Burning changes variables without logging any effect.
    EXPECT_TRUE(cockpit.log.empty());
}

TEST(Aircraft, AVariableSetTravellingArrivesOnTime) {
    Cockpit cockpit;
    host::Aircraft& a = cockpit.aircraft;
    cockpit.vars[0x14A] = 16383;
    // The variable moves at a steady rate from 16383 to 0 over 10 s, so after 4 s it still holds
    // 60 %.
    a.travel(0x14A, 0, 10);
    a.advance(4);
    EXPECT_DOUBLE_EQ(cockpit.vars[0x14A], 16383 * 0.6);
    a.advance(6);
    EXPECT_EQ(cockpit.vars[0x14A], 0);
    a.travel(0x4A, 250, 0);  // at once
    EXPECT_EQ(cockpit.vars[0x4A], 250);
    // A timed travel logs its start and its arrival; the immediate one logs only the set.
    EXPECT_EQ(cockpit.log, (std::vector<std::string>{"var 0x14A moving to 0", "var 0x14A = 0", "var 0x4A = 250"}));
}

TEST(Aircraft, UnknownEventsChangeNothing) {
    Cockpit cockpit;
    cockpit.vars = {{0x2E4, 1}};
    // The whole-map comparison below shows that nothing was written, not even a 0.
    cockpit.aircraft.key_event(0x12345, 7);
    EXPECT_EQ(cockpit.vars, (std::map<UINT32, double>{{0x2E4, 1}}));
    EXPECT_TRUE(cockpit.log.empty());
}

// The heads push their audio state on every frame: on/off events set, never flip.
TEST(Aircraft, StationAudioEventsAreIdempotentSets) {
    Cockpit cockpit;
    for (int frame = 0; frame < 3; ++frame) cockpit.aircraft.key_event(0x1012D, 0);
    EXPECT_TRUE(cockpit.aircraft.station_audio(host::Receiver::nav1));
    EXPECT_FALSE(cockpit.aircraft.station_audio(host::Receiver::nav2));
    cockpit.aircraft.key_event(0x1012E, 0);
    cockpit.aircraft.key_event(0x10131, 0);
    // Three NAV1-off events log once; the later two find NAV1 already off.
    for (int frame = 0; frame < 3; ++frame) cockpit.aircraft.key_event(0x10128, 0);
    cockpit.aircraft.key_event(0x1012C, 0);
    EXPECT_FALSE(cockpit.aircraft.station_audio(host::Receiver::nav1));
    EXPECT_TRUE(cockpit.aircraft.station_audio(host::Receiver::nav2));
    EXPECT_FALSE(cockpit.aircraft.station_audio(host::Receiver::adf));
    // Only changes are logged: nine events give five entries.
    EXPECT_EQ(cockpit.log, (std::vector<std::string>{"NAV1 audio on", "NAV2 audio on", "ADF audio on", "NAV1 audio off",
                                                     "ADF audio off"}));
}

TEST(Aircraft, PanelWindowsByIdent) {
    Cockpit cockpit;
    host::Aircraft& a = cockpit.aircraft;
    // Window 0, the main panel, starts shown; window 225 starts hidden.
    EXPECT_TRUE(a.panel_window_shown(0));
    EXPECT_FALSE(a.panel_window_shown(225));
    a.key_event(0x103CB, 225);  // open
    a.key_event(0x103CB, 225);  // open again: no change
    EXPECT_TRUE(a.panel_window_shown(225));
    a.key_event(0x103CA, 225);  // toggle
    EXPECT_FALSE(a.panel_window_shown(225));
    a.key_event(0x103CC, 0);  // close the main panel
    EXPECT_FALSE(a.panel_window_shown(0));
    // An ident not registered is logged as unknown and ignored until add_panel_window registers
    // it.
    a.key_event(0x103CB, 10001);       // no such window
    // The event's value is read as a signed integer, so 0xFFFFFFFF is logged as -1.
    a.key_event(0x103CA, 0xFFFFFFFF);  // a negative ident
    EXPECT_FALSE(a.panel_window_shown(10001));
    a.add_panel_window(10001);
    a.key_event(0x103CB, 10001);
    EXPECT_TRUE(a.panel_window_shown(10001));
    EXPECT_EQ(cockpit.log,
              (std::vector<std::string>{"panel window 225 shown", "panel window 225 hidden", "panel window 0 hidden",
                                        "panel window 10001 unknown: ignored", "panel window -1 unknown: ignored",
                                        "panel window 10001 shown"}));
}

TEST(Aircraft, ViewsAndHostWindows) {
    Cockpit cockpit;
    host::Aircraft& a = cockpit.aircraft;
    a.key_event(0x100C7, 0);
    EXPECT_EQ(a.view(), host::Aircraft::VIEW_COUNT - 1);  // previous from the first wraps
    // From the last view, VIEW_COUNT + 1 nexts make one step to wrap to 0 and then a full round
    // back to 0.
    for (int i = 0; i < host::Aircraft::VIEW_COUNT + 1; ++i) a.key_event(0x100C6, 0);
    EXPECT_EQ(a.view(), 0);
    a.key_event(0x100C6, 0);
    // After the one further next, this event must leave the view at 0.
    a.key_event(0x10153, 0);
    EXPECT_EQ(a.view(), 0);
    a.key_event(0x1001C, 0);
    a.key_event(0x10380, 0);
    a.key_event(0x10380, 0);
    // Of the three windows named, only ATC is shown after these three events.
    EXPECT_TRUE(a.window_shown("ATC"));
    EXPECT_FALSE(a.window_shown("kneeboard"));
    EXPECT_FALSE(a.window_shown("map"));
}

// The heading index and the course come as whole degrees in the event's 32 bits, read as a
// signed number and kept within 0…359; the HSI's course follows NAV1's unless the GPS leads.
TEST(Aircraft, NavigationKnobsSetDegrees) {
    struct Case {
        UINT32 event, value;
        std::map<UINT32, double> before, after;
    };
    // The HSI course 0x356 follows the course event only while 0x350 reads 0; with 0x350 at 1 it
    // keeps 250. 0xFFFFFFFF is -1, kept within the circle as 359.
    const Case cases[] = {
        {0x101FA, 250, {}, {{0x357, 250}}},
        {0x101FA, 360, {}, {{0x357, 0}}},  // the homing knob's 360
        {0x101FA, 0xFFFFFFFF, {}, {{0x357, 359}}},
        {0x101FA, 0x80000000, {}, {{0x357, 232}}},  // -2147483648 is -128 within the circle
        {0x100B4, 5, {{0x356, 250}}, {{0x2D, 5}, {0x356, 5}}},
        {0x100B4, 5, {{0x356, 250}, {0x350, 1}}, {{0x2D, 5}, {0x356, 250}}},
        {0x100FB, 0, {{0x163, 2}}, {{0x163, 1}}},
    };
    // Each case gets a fresh cockpit so earlier cases leave nothing behind.
    for (const Case& c : cases) {
        Cockpit cockpit;
        cockpit.vars = c.before;
        cockpit.aircraft.key_event(c.event, c.value);
        for (const auto& [id, value] : c.after)
            EXPECT_EQ(cockpit.vars[id], value) << std::hex << "event 0x" << c.event << " value 0x" << c.value;
    }
}

// The homing indicator repeats 0x100FB on every update while the simulator measures from
// NAV2: a set, logged only when it changes something.
TEST(Aircraft, DistanceSourceIsASet) {
    Cockpit cockpit;
    cockpit.vars[0x163] = 2;
    // Three frames, one entry: only the first event changes 2 to 1.
    for (int frame = 0; frame < 3; ++frame) cockpit.aircraft.key_event(0x100FB, 0);
    EXPECT_EQ(cockpit.log, (std::vector<std::string>{"var 0x163 = 1"}));
}

// The bomb-bay doors take two seconds; the lamp blinks meanwhile.
TEST(Aircraft, DoorsAndWingsMoveOverTime) {
    Cockpit cockpit;
    host::Aircraft& a = cockpit.aircraft;
    // The doors travel at half a unit a second: 0.5 after 1 s, then held at 1.0 after 2.5 s rather
    // than 1.25.
    a.key_event(0x1034F, 0);
    a.advance(1.0);
    EXPECT_DOUBLE_EQ(cockpit.vars[0x326], 0.5);
    a.advance(1.5);
    EXPECT_DOUBLE_EQ(cockpit.vars[0x326], 1.0);
    a.key_event(0x10350, 0);
    a.advance(0.5);
    // Closing reverses at the same rate: 0.5 s takes them from 1.0 to 0.75.
    EXPECT_DOUBLE_EQ(cockpit.vars[0x326], 0.75);

    // The wings turn back when the lever is moved again on the way.
    a.key_event(0x10356, 0);
    a.advance(1.5);
    // The wings reach 0.5 after 1.5 s; the second lever event turns them back from there, and
    // another 1.5 s brings them to 0.
    EXPECT_DOUBLE_EQ(cockpit.vars[0x362], 0.5);
    a.key_event(0x10356, 0);
    a.advance(1.5);
    EXPECT_DOUBLE_EQ(cockpit.vars[0x362], 0.0);
    // The first logged entry is the doors' travel start, not a per-frame value.
    EXPECT_EQ(cockpit.log.front(), "var 0x326 moving to 1");
}

// ---- the host around it ----

TEST(AircraftHost, AFreshPanelLooksRight) {
    host::Host h;
    const std::pair<UINT32, double> defaults[] = {{0x2F3, 28},     {0x17, 0x1895}, {0x18, 0x1390},
                                                  {0x1B, 0x0800}, {0x26, 0x1200}, {0x2E4, 0},
                                                  {0x124, 160},   {0x12C, 160},   {0x123, 0}};
    // EXPECT_EQ compares the doubles exactly, so each default must be the listed value with no
    // rounding.
    for (const auto& [id, value] : defaults) EXPECT_EQ(h.var(id), value) << std::hex << id;
    // The simulation clock, in seconds: the first frame sees 0, a second's frames later 1.
    h.frame();
    EXPECT_DOUBLE_EQ(h.var(0x25C), 0.0);
    for (int i = 0; i < host::Host::FRAMES_PER_SECOND; ++i) h.frame();
    EXPECT_DOUBLE_EQ(h.var(0x25C), 1.0);
    // Frames alone raise no host event.
    EXPECT_TRUE(h.events().empty());
}

// The time of day and the simulation time run with the frames from where they were set: the
// next frame sees the value set, each later frame one tick more; the time of day stays
// within the day, and a flight reset may take the simulation time back.
TEST(AircraftHost, ClocksRunWithTheFrames) {
    host::Host h;
    h.set_var(0x22D, 86399);
    h.set_var(0x25C, 3600);
    EXPECT_DOUBLE_EQ(h.var(0x22D), 86399) << "as set until a frame runs";
    h.frame();
    // The first frame after a set shows the value set, not one tick more.
    EXPECT_DOUBLE_EQ(h.var(0x22D), 86399);
    EXPECT_DOUBLE_EQ(h.var(0x25C), 3600);
    for (int i = 0; i < host::Host::FRAMES_PER_SECOND; ++i) h.frame();
    // 86399 plus one second wraps to 0 at the end of the day.
    EXPECT_DOUBLE_EQ(h.var(0x22D), 0) << "midnight";
    EXPECT_DOUBLE_EQ(h.var(0x25C), 3601);
    for (int i = 0; i < host::Host::FRAMES_PER_SECOND / 2; ++i) h.frame();
    // Half a second of frames advances the time of day by a fraction, to 0.5.
    EXPECT_DOUBLE_EQ(h.var(0x22D), 0.5);
    h.set_var(0x25C, 0);
    h.frame();
    EXPECT_DOUBLE_EQ(h.var(0x25C), 0) << "back to a new flight's start";
    h.set_var(0x22D, -30);
    h.frame();
    // A negative time of day is brought into the day when the frame runs: -30 becomes 86370.
    EXPECT_DOUBLE_EQ(h.var(0x22D), 86370);
    // Three single frames plus one and a half seconds' worth ran, so variable 1 equals the count
    // of frames run.
    EXPECT_DOUBLE_EQ(h.var(1), 1 + 1.5 * host::Host::FRAMES_PER_SECOND + 2) << "variable 1 counts the frames";
}

TEST(AircraftHost, KeyEventsAndWindowTogglesReachTheAircraft) {
    host::Host h;
    h.trigger_key_event(0x102F5, 0);
    h.panel_window_toggle(50);
    EXPECT_EQ(h.var(0x2E4), 1);
    EXPECT_TRUE(h.aircraft().panel_window_shown(50));
    std::vector<std::string> logged;
    // Each event flattened to type, decimal id and text; 66293 is 0x102F5.
    for (const auto& e : h.events()) logged.push_back(e.type + " " + std::to_string(e.id) + " " + e.text);
    // The host logs each request before the aircraft's effect of it, both for the key event and
    // for the window toggle.
    EXPECT_EQ(logged, (std::vector<std::string>{"key 66293 ", "aircraft 0 var 0x2E4 = 1", "window 50 ",
                                                "aircraft 0 panel window 50 shown"}));
}

// Counts only events of type key with the given id; other types with the same id are not counted.
std::size_t count_keys(const std::vector<host::Event>& events, UINT32 id) {
    return static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(), [&](const host::Event& e) { return e.type == "key" && e.id == id; }));
}

// A held knob repeats: once at the press, then after half a second every ninth of a second.
TEST(AircraftHost, AHeldKnobRepeatsAndTheFrequencyFollows) {
    LoadedModule m(gauge_module_path("Zephel_Instr"));
    host::GaugeInstance& com = m.place("Radio_COM1");
    m.host.click(com, 200, 180, host::MouseButton::left);  // power on
    // Read before the hold so the hold's own frames can be measured.
    const long frames_before = static_cast<long>(m.host.var(1));
    ASSERT_TRUE(m.host.hold(com, 100, 240, 1.0, host::MouseButton::left));  // whole megahertz up
    // A one-second hold runs exactly one second of frames.
    EXPECT_EQ(m.host.var(1) - frames_before, host::Host::FRAMES_PER_SECOND);
    EXPECT_EQ(count_keys(m.host.events(), 0x10065), 6u);  // at 0, 9, 11, 13, 15 and 17 frames
    EXPECT_EQ(m.host.var(0x17), 0x2495);                  // 118.95 + 6
}

TEST(AircraftHost, AHeldSwitchFiresOnce) {
    LoadedModule m(gauge_module_path("Zephel_Instr"));
    host::GaugeInstance& avionics = m.place("Avionics_Switch");
    ASSERT_TRUE(m.host.hold(avionics, 10, 10, 2.0, host::MouseButton::left));
    // Two seconds held on the switch still send its key event only once.
    EXPECT_EQ(count_keys(m.host.events(), 0x102F5), 1u);
    // hold at (10, 100) on this switch must report false, unlike (10, 10).
    EXPECT_FALSE(m.host.hold(avionics, 10, 100, 0.5, host::MouseButton::left));
}

// ---- help under the pointer ----

struct TooltipCase {
    const char* text;
    std::vector<double> arguments;
    const char* shown;
};
void PrintTo(const TooltipCase& c, std::ostream* os) { *os << c.text; }

class TooltipText : public ::testing::TestWithParam<TooltipCase> {};

TEST_P(TooltipText, PlaceholdersTakeTheirArguments) {
    EXPECT_EQ(host::format_tooltip(GetParam().text, GetParam().arguments), GetParam().shown);
}

// %1!d! truncates 2.7 to 2 and saturates 1e300 at 2147483647; a placeholder without an argument or
// with a non-numeric or over-wide format stays as written, an unclosed format leaves !.2f as text
// after the value, and only a paired %% becomes %.
INSTANTIATE_TEST_SUITE_P(
    Help, TooltipText,
    ::testing::Values(TooltipCase{"angle of attack (%1!05.2f!\xB0)", {3.14159}, "angle of attack (03.14\xB0)"},
                      TooltipCase{"%1 and %2", {1.5, -2}, "1.5 and -2"},
                      TooltipCase{"%1!d! knots", {2.7}, "2 knots"},
                      TooltipCase{"%1!d!", {1e300}, "2147483647"},  // saturates
                      TooltipCase{"%2 missing", {1}, "%2 missing"},
                      TooltipCase{"%1!s! is no number", {1}, "%1!s! is no number"},
                      TooltipCase{"%1!999f! too wide", {1}, "%1!999f! too wide"},
                      TooltipCase{"100%% and 100%", {}, "100% and 100%"},
                      TooltipCase{"%1!.2f", {2}, "2!.2f"}));

// Ignores its rectangle; %1!05.2f! formats its 7.25 as 07.25.
FLOAT64 GAUGE_API seven_degrees(const MOUSERECT*) { return 7.25; }

TEST(Help, TooltipArgumentsComeFromTheirCallbacks) {
    const PTOOLTIP_ARGUMENT_CALLBACK arguments[] = {seven_degrees};
    // Boxes are x, y, width and height, so the inner region covers 10 to 30 on each axis and sits
    // inside the whole-gauge region with the tooltip.
    const MOUSERECT list[] = {
        records::region({.box = records::WHOLE_GAUGE}),
        records::tooltip({.text = "AoA %1!05.2f!", .arguments = arguments}),
        records::region({.box = {10, 10, 20, 20}, .help_id = 0xA527}),
        records::end_region(),
        records::end_region(),
        records::end_list(),
    };
    // (50, 50) lies only in the outer region, so its tooltip is shown with the callback's
    // argument.
    EXPECT_EQ(host::describe_help(host::find_help_target(list, {100, 100}, 50, 50)), "tooltip \"AoA 07.25\"");
    // (15, 15) lies in the inner region, whose help id wins over the outer tooltip; the text comes
    // from the help table.
    EXPECT_EQ(host::describe_help(host::find_help_target(list, {100, 100}, 15, 15)), "help 0xA527 \"Reset the g memories\"");
    // (150, 15) lies outside the 100 by 100 extent passed, so nothing answers.
    EXPECT_EQ(host::describe_help(host::find_help_target(list, {100, 100}, 150, 15)), "no help");
}

// ---- the eval steps ----

// Runs `panelhost eval` steps on one placed gauge and gives the text report.
std::string eval_report(LoadedModule& m, const std::string& gauge, const std::vector<std::string>& words) {
    // A scope of one instance: every step acts on this placed gauge.
    host::StepScope scope{{&m.place(gauge)}};
    host::run_steps(m.host, host::parse_steps(words), scope);
    std::ostringstream out;
    // The report covers this gauge's instance, every host event so far and the sound objects still
    // held for the gauge.
    host::print_text_report(out, {gauge, {scope.instances[0]}, m.host.events(), m.host.sound_objects(m.module.find_gauge(gauge))});
    return out.str();
}

// Each test loads its own LoadedModule from this path, so no state carries between cases.
const std::string ZEPHEL = gauge_module_path("Zephel_Instr");

TEST(EvalSteps, TheRoadOfAClickInTheReport) {
    {
        LoadedModule m(ZEPHEL);
        const std::string report = eval_report(m, "Avionics_Switch", {"frame", "click", "10", "10", "frame"});
        // On the second frame the switch's icon shows picture 1, and the trail lists the key, the
        // aircraft's effect and the click sound in that order.
        EXPECT_NE(report.find("[1] icon bitmap 4110 value 1 picture 1\n"), std::string::npos) << report;
        EXPECT_NE(report.find("  key 0x102F5 value 0\n  aircraft var 0x2E4 = 1\n  sound play 30\n"), std::string::npos)
            << report;
    }
    LoadedModule m(ZEPHEL);
    m.host.set_sound_device_available(false);  // --no-sound-device
    const std::string report = eval_report(m, "Avionics_Switch", {"frame", "click", "10", "10", "frame"});
    EXPECT_NE(report.find("key 0x102F5"), std::string::npos) << report;
    // Without a sound device the key event still goes through, but no play is reported and no
    // device or buffer object remains.
    EXPECT_EQ(report.find("sound play"), std::string::npos) << report;
    EXPECT_NE(report.find("sound objects alive: devices 0 buffers 0\n"), std::string::npos) << report;
}

TEST(EvalSteps, HoverReportsTheHelp) {
    struct {
        std::string gauge, shown;
    } cases[] = {
        {"Avionics_Switch", "hover help 0xAB0F \"Avionics master switch\""},
        {"Radome_Switch", "hover tooltip \"Radome switch\""},
        {"Bomb_Bay_Switch", "hover tooltip \"Radome switch\""},
        {"Shut_Down", "hover no help"},
    };
    // Each gauge is placed in a fresh module; Bomb_Bay_Switch is expected to show the same tooltip
    // text as Radome_Switch.
    for (const auto& c : cases) {
        LoadedModule m(ZEPHEL);
        const std::string report = eval_report(m, c.gauge, {"hover", "10", "10"});
        EXPECT_NE(report.find("  " + c.shown + "\n"), std::string::npos) << c.gauge << ": " << report;
    }
}

TEST(EvalSteps, MalformedHoldAndHover) {
    struct {
        std::vector<std::string> words;
        std::string message;
    } cases[] = {
        {{"hold", "10", "10"}, "step 'hold' is missing an argument"},
        {{"hold", "10", "10", "-1"}, "bad seconds '-1' (0 to 3600 seconds)"},
        {{"hover", "10"}, "step 'hover' is missing an argument"},
    };
    for (const auto& c : cases) {
        // parse_step reads from pos, so each case starts at the first word.
        std::size_t pos = 0;
        try {
            host::parse_step(c.words, pos);
            // Reached only when parsing accepts the words, which fails the test with the message
            // expected.
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& e) {
            // The message is compared exactly, including the allowed range of 0 to 3600 seconds.
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

}  // namespace
