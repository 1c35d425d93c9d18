// The radio altimeter through the host: which callout plays when which height is crossed
// (by its WAVE id, without ears), the parameter key that turns the callouts on, the gates on
// descent rate and supply, the dial's pointer, flag, lamp and knob, the lever, a flight reset,
// two placed dials sharing the callouts' sound, and a whole approach from 3000 ft.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "gauge_test_support.h"
#include "host/played_sound.h"
#include "platform/linux/platform_control.h"

namespace {

constexpr double FEET_PER_METRE = 3.28084;
constexpr UINT32 RADIO_HEIGHT = 0x266, DECISION_HEIGHT = 0x267, DH_LAMP = 0x268, OFF_FLAG = 0x117,
                 LAMP_INHIBIT = 0x3C, VERTICAL_SPEED = 0x41, SUPPLY = 0x2F3;
// The callouts' WAVE ids.
constexpr UINT32 FT_2500 = 3340, FT_1000 = 3350, FT_500 = 3360, FT_400 = 3370, FT_300 = 3380, FT_200 = 3390,
                 FT_100 = 3400, FT_50 = 3410, FT_40 = 3420, FT_30 = 3430, FT_20 = 3440, FT_10 = 3450,
                 MINIMUMS = 3460;

const std::string ZEPHEL = gauge_module_path("Zephel_Instr");

enum Element { POINTER = 1, MARKER = 2, FLAG = 3, LAMP = 5, KNOB = 6 };

// A dial and its lever on one panel, flown by setting the radio height and vertical speed.
struct RadioAltimeter {
    LoadedModule m{ZEPHEL};
    host::GaugeInstance& dial;
    host::GaugeInstance& lever;
    std::size_t seen = 0;  // events looked at so far

    explicit RadioAltimeter(std::optional<std::string> parameters = "s1")
        : dial(m.place("Radio_Altimeter", std::move(parameters))), lever(m.place("Radio_Altimeter_Switch")) {}

    void power() { m.host.click(lever, 15, 40, host::MouseButton::left); }
    // One frame at a height (ft) and vertical speed (ft/min, negative down).
    void fly(double feet, double fpm) {
        m.host.set_var(RADIO_HEIGHT, feet / FEET_PER_METRE);
        m.host.set_var(VERTICAL_SPEED, fpm / 60 / FEET_PER_METRE * 256);
        m.host.frame();
    }
    // Frames enough at a steady rate for the smoothed vertical speed to settle.
    void settle(double feet, double fpm) {
        for (int i = 0; i < 90; ++i) fly(feet, fpm);
    }
    // The clips played since the last look.
    std::vector<UINT32> sounds() {
        std::vector<UINT32> out;
        for (; seen < m.host.events().size(); ++seen)
            if (m.host.events()[seen].type == "sound") out.push_back(m.host.events()[seen].id);
        return out;
    }
    const host::ElementState& element(Element e) const { return dial.elements().at(e); }
};

using Ids = std::vector<UINT32>;

// ---- the callouts ----

struct KeyCase {
    std::optional<std::string> text;
    bool on;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << (c.text ? "\"" + *c.text + "\"" : "no text"); }
class CalloutKey : public ::testing::TestWithParam<KeyCase> {};

// Only an s key followed by exactly 1, before any comment character, turns the callouts on;
// the dial without them makes no sound objects at all.
TEST_P(CalloutKey, TurnsTheCalloutsOn) {
    const KeyCase& c = GetParam();
    RadioAltimeter r(c.text);
    r.power();
    r.settle(530, -800);
    r.sounds();
    r.fly(490, -800);
    EXPECT_EQ(r.sounds(), c.on ? Ids{FT_500} : Ids{});
    // Besides the lever's device and click: one device and thirteen callout buffers.
    const auto live = platform::control::live_sound_objects();
    EXPECT_EQ(live.devices, c.on ? 2 : 1);
    EXPECT_EQ(live.buffers, c.on ? 14 : 1);
}

INSTANTIATE_TEST_SUITE_P(RadioAltimeter, CalloutKey,
                         ::testing::Values(KeyCase{"s1", true}, KeyCase{"h0 s 1", true}, KeyCase{"s01", true},
                                           KeyCase{"s2", false}, KeyCase{"s", false}, KeyCase{"b150", false},
                                           KeyCase{"#s1", false}, KeyCase{"x/ s1", false}, KeyCase{"", false},
                                           KeyCase{std::nullopt, false}));

struct CrossingCase {
    const char* name;
    double from_ft, to_ft, fpm;
    double decision_height_ft;
    Ids played;
};
void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.name; }
class Crossing : public ::testing::TestWithParam<CrossingCase> {};

// One update takes the height from `from` to `to` at a steady rate.
TEST_P(Crossing, PlaysTheCalloutOfTheHeightCrossed) {
    const CrossingCase& c = GetParam();
    RadioAltimeter r;
    r.power();
    r.m.host.set_var(DECISION_HEIGHT, c.decision_height_ft / FEET_PER_METRE);
    r.settle(c.from_ft, c.fpm);
    r.sounds();
    r.fly(c.to_ft, c.fpm);
    EXPECT_EQ(r.sounds(), c.played);
}

INSTANTIATE_TEST_SUITE_P(
    RadioAltimeter, Crossing,
    ::testing::Values(
        CrossingCase{"Descending500", 160 * FEET_PER_METRE, 150 * FEET_PER_METRE, -800, 0, {FT_500}},
        CrossingCase{"Climbing500", 150 * FEET_PER_METRE, 160 * FEET_PER_METRE, 800, 0, {}},
        CrossingCase{"Descending2500", 2510, 2499, -800, 0, {FT_2500}},
        CrossingCase{"Descending10", 10.5, 9.5, -800, 0, {FT_10}},
        CrossingCase{"NoCrossingAbove", 120, 110, -800, 0, {}},
        // At 40 ft/min the 100 ft callout (at least 50 ft/min) is silent, the 50 ft one (10) speaks.
        CrossingCase{"SlowPast100", 100.5, 99.5, -40, 0, {}},
        CrossingCase{"SlowPast50", 50.5, 49.5, -40, 0, {FT_50}},
        CrossingCase{"FastEnoughFor2500", 2510, 2499, -101, 0, {FT_2500}},
        CrossingCase{"TooSlowFor2500", 2510, 2499, -99, 0, {}},
        // At the decision height the minimums speak, and no other callout in that update.
        CrossingCase{"MinimumsFirst", 60.96 * FEET_PER_METRE + 1, 199, -800, 200, {MINIMUMS}},
        CrossingCase{"MinimumsAlone", 255, 245, -800, 250, {MINIMUMS}},
        // A decision height of 0 ft speaks at touchdown.
        CrossingCase{"MinimumsAtTouchdown", 0.5, 0, -800, 0, {MINIMUMS}}),
    [](const auto& info) { return std::string(info.param.name); });

// The 200 ft callout, passed over for the minimums, is not spoken an update later.
TEST(RadioAltimeter, TheCalloutSkippedForTheMinimumsStaysSilent) {
    RadioAltimeter r;
    r.power();
    r.m.host.set_var(DECISION_HEIGHT, 60.96);
    r.settle(201, -800);
    r.sounds();
    for (double ft = 200.2; ft > 190; ft -= 0.74) r.fly(ft, -800);
    EXPECT_EQ(r.sounds(), Ids{MINIMUMS});
}

struct GateCase {
    const char* name;
    bool powered;
    double supply;
    bool played;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
class Gates : public ::testing::TestWithParam<GateCase> {};

// Unpowered, or with token 755 below 20, nothing is spoken.
TEST_P(Gates, SilenceTheCallouts) {
    const GateCase& c = GetParam();
    RadioAltimeter r;
    if (c.powered) r.power();
    r.m.host.set_var(SUPPLY, c.supply);
    r.settle(505, -800);
    r.sounds();
    r.fly(495, -800);
    EXPECT_EQ(r.sounds(), c.played ? Ids{FT_500} : Ids{});
}

INSTANTIATE_TEST_SUITE_P(RadioAltimeter, Gates,
                         ::testing::Values(GateCase{"Powered", true, 28, true}, GateCase{"AtTwenty", true, 20, true},
                                           GateCase{"BelowTwenty", true, 19.9, false},
                                           GateCase{"Unpowered", false, 28, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A clip still speaking is not started again by a second crossing.
TEST(RadioAltimeter, ACalloutStillSpeakingIsNotRestarted) {
    RadioAltimeter r;
    r.power();
    r.settle(505, -800);
    r.sounds();
    r.fly(495, -800);
    r.fly(505, -800);  // a bump back up
    r.fly(495, -800);
    EXPECT_EQ(r.sounds(), Ids{FT_500});
}

// A flight reset takes the present height as the previous one: a jump to below a callout
// height is not a crossing. Without it, the next update would speak.
TEST(RadioAltimeter, AFlightResetForgetsTheJump) {
    for (const bool reset : {true, false}) {
        RadioAltimeter r;
        r.power();
        r.settle(600, -800);
        r.sounds();
        r.m.host.set_var(RADIO_HEIGHT, 480 / FEET_PER_METRE);
        if (reset) r.m.host.service(r.dial, PANEL_SERVICE_FLIGHT_RESET);
        r.fly(480, -800);
        EXPECT_EQ(r.sounds(), reset ? Ids{} : Ids{FT_500}) << (reset ? "with" : "without") << " the reset";
    }
}

// ---- the dial ----

TEST(RadioAltimeter, UnpoweredThePointerRestsAtZeroUnderTheFlag) {
    RadioAltimeter r;
    r.m.host.set_var(RADIO_HEIGHT, 100);
    r.m.host.set_var(DH_LAMP, 1);
    r.m.host.frame();
    EXPECT_EQ(r.element(POINTER).value, 0);
    EXPECT_EQ(r.element(POINTER).angle, 0);
    EXPECT_EQ(r.element(FLAG).picture, 0);
    EXPECT_EQ(r.element(LAMP).picture, -1);
}

struct DialCase {
    const char* name;
    double height_m, flag_token, lamp_token, inhibit;
    double pointer_angle;
    int flag_picture, lamp_picture;
};
void PrintTo(const DialCase& c, std::ostream* os) { *os << c.name; }
class PoweredDial : public ::testing::TestWithParam<DialCase> {};

// Powered, the pointer shows the height less one metre; the flag and lamp their tokens less
// one, the lamp dark while token 60 is 1.
TEST_P(PoweredDial, ShowsTheTokens) {
    const DialCase& c = GetParam();
    RadioAltimeter r;
    r.power();
    r.m.host.set_var(RADIO_HEIGHT, c.height_m);
    r.m.host.set_var(OFF_FLAG, c.flag_token);
    r.m.host.set_var(DH_LAMP, c.lamp_token);
    r.m.host.set_var(LAMP_INHIBIT, c.inhibit);
    r.m.host.frame();
    EXPECT_DOUBLE_EQ(r.element(POINTER).value, c.height_m - 1);
    EXPECT_NEAR(r.element(POINTER).angle, c.pointer_angle, 1e-9);
    EXPECT_EQ(r.element(FLAG).picture, c.flag_picture);
    EXPECT_EQ(r.element(LAMP).picture, c.lamp_picture);
}

INSTANTIATE_TEST_SUITE_P(
    RadioAltimeter, PoweredDial,
    ::testing::Values(DialCase{"At100ft", 31.47999902464003, 0, 0, 0, 90, -1, -1},
                      DialCase{"At300ftFlagShown", 92.4399970739201, 1, 0, 0, 180, 0, -1},
                      DialCase{"FlagReadAsAnInteger", 92.4399970739201, 1.9, 0, 0, 180, 0, -1},
                      DialCase{"AtTheGround", 1, 0, 1, 0, 0, -1, 0},
                      DialCase{"BelowTheGround", 0, 0, 1, 0, 0, -1, 0},
                      DialCase{"LampInhibited", 1, 0, 1, 1, 0, -1, -1},
                      DialCase{"AtTheStop", 2000, 0, 0, 0, 330.25511870305775, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The knob turns twenty times the marker's angle, also for values on a table entry.
TEST(RadioAltimeter, TheKnobTurnsTwentyTimesTheMarker) {
    const struct {
        double dh_m, marker_angle;
    } cases[] = {{0, 0}, {30.47999902464003, 90}, {91.4399970739201, 180}, {60.96, 135}, {-1, 0}, {900, 330.25511870305775}};
    for (const auto& c : cases) {
        RadioAltimeter r;
        r.m.host.set_var(DECISION_HEIGHT, c.dh_m);
        r.m.host.frame();
        EXPECT_NEAR(r.element(MARKER).angle, c.marker_angle, 1e-4) << c.dh_m;
        EXPECT_NEAR(r.element(KNOB).value, 20 * r.element(MARKER).angle, 1e-9) << c.dh_m;
    }
}

// The knob works unpowered; its event carries 1 below 300 ft and 0 above, and stops at 0 and
// 2500 ft.
TEST(RadioAltimeter, TheKnobSendsItsEventsUnpowered) {
    const struct {
        double dh_m;
        int x;
        std::vector<std::string> sent;
    } cases[] = {
        {50, 290, {"0x10311 1"}},  {91.4399970739201, 290, {"0x10311 0"}},
        {761.9999756160008, 290, {}}, {761.99, 290, {"0x10311 0"}},
        {50, 250, {"0x10312 1"}},  {200, 250, {"0x10312 0"}},
        {0, 250, {}},
    };
    for (const auto& c : cases) {
        RadioAltimeter r;
        r.m.host.set_var(DECISION_HEIGHT, c.dh_m);
        r.m.host.frame();
        const std::size_t before = r.m.host.events().size();
        ASSERT_TRUE(r.m.host.click(r.dial, c.x, 30, host::MouseButton::left));
        std::vector<std::string> sent;
        for (std::size_t i = before; i < r.m.host.events().size(); ++i)
            if (const host::Event& e = r.m.host.events()[i]; e.type == "key") {
                char text[32];
                std::snprintf(text, sizeof text, "0x%X %u", e.id, e.value);
                sent.emplace_back(text);
            }
        EXPECT_EQ(sent, c.sent) << c.dh_m << " at x " << c.x;
    }
}

// The host's aircraft steps the decision height the knob asks for: by 100 ft, by 10 ft below
// 300 ft, within the dial's 0 to 2500 ft; the marker follows on the next frame.
TEST(RadioAltimeter, TheKnobMovesTheDecisionHeight) {
    const struct {
        double from_ft;
        int x;  // 290: up, 250: down
        double to_ft;
    } cases[] = {
        {200, 290, 210}, {290, 290, 300}, {300, 290, 400}, {350, 290, 400}, {2450, 290, 2500},
        {200, 250, 190}, {300, 250, 200}, {10, 250, 0},    {0.5, 250, 0},
    };
    for (const auto& c : cases) {
        RadioAltimeter r;
        r.m.host.set_var(DECISION_HEIGHT, c.from_ft / FEET_PER_METRE);
        r.m.host.frame();
        ASSERT_TRUE(r.m.host.click(r.dial, c.x, 30, host::MouseButton::left));
        r.m.host.frame();
        EXPECT_NEAR(r.m.host.var(DECISION_HEIGHT) * FEET_PER_METRE, c.to_ft, 1e-6) << c.from_ft << " at x " << c.x;
        EXPECT_NEAR(r.element(MARKER).value, r.m.host.var(DECISION_HEIGHT), 1e-12);
    }
}

// The electrical supply's failure zeroes the pointer and puts out the lamp.
TEST(RadioAltimeter, SupplyFailure) {
    RadioAltimeter r;
    r.power();
    r.m.host.set_var(RADIO_HEIGHT, 100);
    r.m.host.set_var(DH_LAMP, 1);
    r.m.host.fail(20);
    r.m.host.frame();
    EXPECT_EQ(r.element(POINTER).angle, 0);
    EXPECT_EQ(r.element(LAMP).failure_action, FAIL_ACTION_NO_DRAW);
}

// ---- the lever ----

TEST(RadioAltimeter, TheLeverClicksThenSwitches) {
    RadioAltimeter r;
    r.m.host.frame();
    EXPECT_EQ(r.lever.elements().at(1).picture, 0);
    EXPECT_FALSE(r.m.host.click(r.lever, 15, 5, host::MouseButton::left));  // above its area
    for (const int picture : {1, 0}) {
        ASSERT_TRUE(r.m.host.click(r.lever, 15, 40, host::MouseButton::left));
        EXPECT_EQ(r.sounds(), Ids{10});
        r.m.host.frame();
        EXPECT_EQ(r.lever.elements().at(1).picture, picture);
        EXPECT_EQ(r.element(FLAG).picture, picture ? -1 : 0);
    }
}

// ---- placed twice ----

// Two dials share the callouts' objects: the first one's kill leaves the survivor speaking
// through live buffers, the last one's releases them all.
TEST(RadioAltimeter, TwoDialsShareTheCalloutsUntilTheLastGoes) {
    RadioAltimeter r;
    host::GaugeInstance& second = r.m.place("Radio_Altimeter", std::string("s1"));
    EXPECT_EQ(platform::control::live_sound_objects().buffers, 14);
    r.m.host.kill(r.dial);
    EXPECT_EQ(platform::control::live_sound_objects().buffers, 14);
    r.power();
    r.settle(105, -800);
    r.sounds();
    r.fly(95, -800);
    EXPECT_EQ(r.sounds(), Ids{FT_100});
    const auto calls = platform::control::sound_calls();
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(),
                             [](const std::string& c) { return c.find("dead object") != std::string::npos; }));
    r.m.host.kill(second);
    EXPECT_EQ(platform::control::live_sound_objects().buffers, 1);  // the lever's click
    EXPECT_EQ(platform::control::live_sound_objects().devices, 1);
}

// ---- an approach ----

// From 3000 ft to touchdown at 800 ft/min with the decision height at 250 ft: every callout
// once, as its height is crossed, and the minimums at the decision height.
TEST(RadioAltimeter, AnApproachSpeaksEachCalloutOnceAtItsCrossing) {
    RadioAltimeter r;
    r.power();
    r.m.host.set_var(DECISION_HEIGHT, 250 / FEET_PER_METRE);
    r.sounds();  // the lever's click
    platform::control::record_played_clips(true);
    const double per_frame = 800.0 / 60 / host::Host::FRAMES_PER_SECOND;
    struct Heard {
        UINT32 id;
        double at_ft;
    };
    std::vector<Heard> heard;
    double previous = 3000;
    for (double ft = 3000; ft > -per_frame; ft -= per_frame) {
        const double height = std::max(ft, 0.0);
        r.fly(height, -800);
        for (UINT32 id : r.sounds()) heard.push_back({id, height});
        previous = height;
    }
    for (int i = 0; i < 36; ++i) r.fly(0, 0);  // rolling out
    EXPECT_TRUE(r.sounds().empty());
    EXPECT_EQ(previous, 0);

    const struct {
        UINT32 id;
        double ft;
    } expected[] = {{FT_2500, 2500}, {FT_1000, 1000}, {FT_500, 500}, {FT_400, 400}, {FT_300, 300},
                    {MINIMUMS, 250}, {FT_200, 200},   {FT_100, 100}, {FT_50, 50},   {FT_40, 40},
                    {FT_30, 30},     {FT_20, 20},     {FT_10, 10}};
    ASSERT_EQ(heard.size(), std::size(expected));
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].id, expected[i].id) << i;
        EXPECT_LE(heard[i].at_ft, expected[i].ft) << heard[i].id;
        EXPECT_GT(heard[i].at_ft, expected[i].ft - per_frame) << heard[i].id;  // in the update that crossed it
    }

    // The recording holds the thirteen clips where they were played, at their volume, -5 dB.
    const auto clips = platform::control::played_clips();
    ASSERT_EQ(clips.size(), std::size(expected));
    for (const auto& clip : clips) {
        EXPECT_EQ(clip.format.samples_per_second, 11025u);
        EXPECT_EQ(clip.format.bits_per_sample, 8u);
        EXPECT_EQ(clip.format.channels, 1u);
        EXPECT_EQ(clip.volume, -500);
    }
    const double seconds = platform::control::recording_seconds();
    EXPECT_NEAR(seconds, 3000.0 / 800 * 60 + 2, 0.2);
    const std::vector<double> mix = host::mix_played_clips(clips, seconds);
    EXPECT_EQ(mix.size(), static_cast<std::size_t>(std::llround(seconds * host::MIX_RATE)));
    // Sound where the 2500 ft callout plays, silence just before it.
    const auto at = [&](double s) { return static_cast<std::size_t>(s * host::MIX_RATE); };
    const double start = clips.front().start_seconds;
    const auto loudest = [&](double from, double to) {
        double peak = 0;
        for (std::size_t i = at(from); i < at(to); ++i) peak = std::max(peak, std::fabs(mix[i]));
        return peak;
    };
    EXPECT_EQ(loudest(start - 1, start), 0);
    EXPECT_GT(loudest(start, start + 0.3), 0.1);
    EXPECT_LE(loudest(0, seconds), std::pow(10.0, -500 / 2000.0) + 1e-9);
    platform::control::record_played_clips(false);
}

}  // namespace

namespace {

// The scripted approach as users run it: the callouts listed with their heights, the mix
// written.
TEST(RadioAltimeterApproach, ProgramListsTheCalloutsAndWritesTheMix) {
    const std::string wav = ::testing::TempDir() + "radalt_approach_test.wav";
    FILE* pipe = popen((std::string(RADALT_APPROACH) + " --gauges " + GAUGES_DIR + " -o " + wav + " 2>&1").c_str(), "r");
    std::string out;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    ASSERT_EQ(pclose(pipe), 0) << out;
    for (const char* line : {"37.56 s   2500.0 ft  sound play 3340", "206.33 s    249.6 ft  sound play 3460",
                             "9.6 ft  sound play 3450"})
        EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;
    FILE* file = std::fopen(wav.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fseek(file, 0, SEEK_END);
    const long bytes = std::ftell(file);
    std::fclose(file);
    std::remove(wav.c_str());
    // 16-bit mono at 22050 Hz for the 227 s flown, and its 44-byte header.
    EXPECT_NEAR(bytes, 44 + 2.0 * host::MIX_RATE * (3000.0 / 800 * 60 + 2), 2 * host::MIX_RATE * 0.2);
}

// panelhost eval writes what was played: a click, then silence to the last frame.
TEST(RadioAltimeterApproach, EvalRecordsWhatWasPlayed) {
    const std::string wav = ::testing::TempDir() + "radalt_eval_test.wav";
    const CommandRun run = panelhost("eval " + ZEPHEL + " Radio_Altimeter_Switch --record-sound " + wav +
                                     " click 15 40 frame 18");
    ASSERT_EQ(run.exit_code, 0) << run.out;
    EXPECT_NE(run.out.find("sound play 10"), std::string::npos);
    FILE* file = std::fopen(wav.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<unsigned char> bytes(100000);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    std::remove(wav.c_str());
    EXPECT_EQ(bytes.size(), 44u + 2 * host::MIX_RATE);  // 18 frames: one second
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    const auto loud = std::any_of(bytes.begin() + 44, bytes.begin() + 44 + 2000, [](unsigned char b) { return b != 0; });
    EXPECT_TRUE(loud);
}

// ---- the sound failing ----

// Whichever step of the sound fails, at the set-up of the thirteen callouts or while they
// play, the dial and its lever go on without a word: the knob sends its events, no callout is
// heard, and the kills leave no sound object behind.
TEST(RadioAltimeterSound, AnyFailingStepSilencesWithoutLeaks) {
    using platform::control::SoundStep;
    for (SoundStep step : {SoundStep::device_create, SoundStep::cooperative_level, SoundStep::resource,
                           SoundStep::memory_file, SoundStep::block, SoundStep::buffer_create,
                           SoundStep::buffer_write, SoundStep::play, SoundStep::status, SoundStep::volume}) {
        SCOPED_TRACE(static_cast<int>(step));
        LoadedModule m{ZEPHEL};
        platform::control::fail_sound_step(step);
        host::GaugeInstance& dial = m.place("Radio_Altimeter", std::string("s1"));
        host::GaugeInstance& lever = m.place("Radio_Altimeter_Switch");
        m.host.click(lever, 15, 40, host::MouseButton::left);
        m.host.set_var(DECISION_HEIGHT, 250 / FEET_PER_METRE);
        m.host.set_var(VERTICAL_SPEED, -800.0 / 60 / FEET_PER_METRE * 256);
        for (double feet = 2600; feet >= 0; feet -= 10) {
            m.host.set_var(RADIO_HEIGHT, feet / FEET_PER_METRE);
            m.host.frame();
        }
        EXPECT_EQ(lever.elements().at(1).picture, 1);  // switched on all the same
        const std::size_t before = m.host.events().size();
        ASSERT_TRUE(m.host.click(dial, 290, 30, host::MouseButton::left));
        EXPECT_TRUE(std::any_of(m.host.events().begin() + static_cast<std::ptrdiff_t>(before), m.host.events().end(),
                                [](const host::Event& e) { return e.type == "key" && e.id == 0x10311; }));
        EXPECT_TRUE(std::none_of(m.host.events().begin(), m.host.events().end(),
                                 [](const host::Event& e) { return e.type == "sound" && e.id >= 3340; }));
        m.host.kill_all();
        EXPECT_EQ(platform::control::live_sound_objects(), platform::control::LiveSoundObjects{});
    }
}

}  // namespace
