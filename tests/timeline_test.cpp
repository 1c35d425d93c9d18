// Timelines: reading a scripted flight, playing it frame by frame on placed gauges, the times
// its pictures are taken at, the shipped patrol flight, and `panelhost panel --timeline`.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "gauge_test_support.h"
#include "host/panel_config.h"
#include "host/timeline.h"

namespace {

namespace fs = std::filesystem;

std::string error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(Timeline, RowsHoldSettingsAndStepsInOrder) {
    const host::Timeline t = host::parse_timeline(
        "# a comment\n"
        "0, 0x4A=30 , 0x27E = 250, # a comment after the cells\n"
        "\n"
        "2.5,click Gear_Lever 30 60 right,move 0x14A 0 8,,\n"
        "2.5, fail 20 3, repair 20, service 14, set 74 100\n",
        "f.csv");
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.end(), 2.5);
    EXPECT_EQ(t.rows[0].line, 2);
    ASSERT_EQ(t.rows[0].actions.size(), 2u);
    const auto& setting = std::get<host::Step>(t.rows[0].actions[1]);
    EXPECT_EQ(setting.kind, host::Step::Kind::set);
    EXPECT_EQ(setting.id, 0x27Eu);
    EXPECT_EQ(setting.value, 250);
    ASSERT_EQ(t.rows[1].actions.size(), 2u);
    const auto& click = std::get<host::StateClick>(t.rows[1].actions[0]);
    EXPECT_EQ(click.gauge, "Gear_Lever");
    EXPECT_EQ(click.y, 60);
    EXPECT_EQ(click.button, host::MouseButton::right);
    const auto& move = std::get<host::Step>(t.rows[1].actions[1]);
    EXPECT_EQ(move.kind, host::Step::Kind::move);
    EXPECT_EQ(move.seconds, 8);
    const auto& fail = std::get<host::Step>(t.rows[2].actions[0]);
    EXPECT_EQ(fail.action, 3u);
    EXPECT_EQ(t.rows[2].actions.size(), 4u);
}

// A cell of white space other than blanks and tabs is an empty cell: it read as a step of no
// words, past the end of its words (found by the fuzz target).
TEST(Timeline, ACellOfWhiteSpaceIsEmpty) {
    const host::Timeline t = host::parse_timeline("0, \v, \f\v ,0x4A=1\n\v2\f,\vset 74 3\n", "f.csv");
    ASSERT_EQ(t.rows.size(), 2u);
    ASSERT_EQ(t.rows[0].actions.size(), 1u);
    EXPECT_EQ(std::get<host::Step>(t.rows[0].actions[0]).id, 0x4Au);
    EXPECT_EQ(t.rows[1].time, 2);
    EXPECT_EQ(std::get<host::Step>(t.rows[1].actions.at(0)).value, 3);
}

struct BadRow {
    const char* row;
    const char* error;  // after "f.csv:2: "
};
void PrintTo(const BadRow& c, std::ostream* os) { *os << c.row; }

class MalformedRows : public ::testing::TestWithParam<BadRow> {};

TEST_P(MalformedRows, AreNamedByFileAndLine) {
    const std::string error = error_of([] { host::parse_timeline(std::string("5, 0x4A=30\n") + GetParam().row, "f.csv"); });
    EXPECT_EQ(error, std::string("f.csv:2: ") + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Timeline, MalformedRows,
    ::testing::Values(BadRow{"4, 0x4A=20", "time 4 comes before the row above"},
                      BadRow{"soon, 0x4A=20", "bad time 'soon' (0 to 86400 seconds)"},
                      BadRow{"-1", "bad time '-1' (0 to 86400 seconds)"},
                      BadRow{"6, 0x4A=high", "bad value 'high'"},
                      BadRow{"6, altitude=20", "bad variable id 'altitude'"},
                      BadRow{"6, jump 20", "unknown step 'jump'"},
                      BadRow{"6, frame 10", "'frame' has no place in a timeline: the rows' times run the frames"},
                      BadRow{"6, click 10 20", "'click' needs a gauge: write click GAUGE X Y"},
                      BadRow{"6, click Gear_Lever ten 20", "bad x 'ten'"},
                      BadRow{"6, fail 20 repair 20", "one step a cell: 'fail 20 repair 20' (separate steps with commas)"},
                      BadRow{"6, move 0x14A 0", "step 'move' is missing an argument"}));

TEST(Timeline, AMissingFileIsNamed) {
    EXPECT_EQ(error_of([] { host::read_timeline("/no/such/flight.csv"); }), "cannot read timeline /no/such/flight.csv");
}

// Frame k runs at k/18 s; a row is applied before the frame at its time.
TEST(Timeline, RowsApplyBeforeTheFrameAtTheirTime) {
    host::Host host;
    const host::Timeline t = host::parse_timeline("0, 0x4A=30\n0.5, 0x4A=40\n1, move 0x14A 1000 1\n", "f.csv");
    host::TimelinePlayer player(host, t);
    EXPECT_LT(player.time(), 0);
    player.run_until(0.44);
    EXPECT_DOUBLE_EQ(player.time(), 8.0 / 18);
    EXPECT_EQ(host.var(0x4A), 30);
    EXPECT_DOUBLE_EQ(host.var(1), 9);  // frames 0 to 8
    player.run_until(0.5);
    EXPECT_EQ(host.var(0x4A), 40);
    EXPECT_FALSE(player.finished());
    player.run_until(0.3);  // the past: nothing runs
    EXPECT_DOUBLE_EQ(host.var(1), 10);
    player.run_until(1.5);
    EXPECT_TRUE(player.finished());
    EXPECT_NEAR(host.var(0x14A), 1000.0 * 10 / 18, 1e-6);  // the frame at 1 s is its travel's first
    player.run_until(2);
    EXPECT_EQ(host.var(0x14A), 1000);
}

TEST(Timeline, ClicksReachTheirGaugesAndMissingOnesAreWarned) {
    LoadedModule m(gauge_module_path("Zephel_Instr"));
    m.place("Gear_Lever");
    const host::Timeline t = host::parse_timeline("0, click Gear_Lever 30 60, click Wheel 1 1\n", "f.csv");
    host::TimelinePlayer player(m.host, t);
    player.run_until(0);
    EXPECT_EQ(m.host.var(0x14B), 16383);
    EXPECT_EQ(player.warnings(), std::vector<std::string>{"f.csv:1: no gauge 'Wheel' is placed: click skipped"});
}

TEST(Timeline, SnapshotTimes) {
    const host::Timeline t = host::parse_timeline("0\n25, 0x4A=1\n", "f.csv");
    using Times = std::vector<double>;
    EXPECT_EQ(host::snapshot_times(t, std::nullopt, std::nullopt), Times{25});
    EXPECT_EQ(host::snapshot_times(t, std::string("10"), std::nullopt), (Times{0, 10, 20}));
    EXPECT_EQ(host::snapshot_times(t, std::string("10"), std::string("25, 10,3.5")), (Times{0, 3.5, 10, 20, 25}));
    EXPECT_EQ(error_of([&] { host::snapshot_times(t, std::string("0"), std::nullopt); }),
              "bad interval '0' (above 0 seconds)");
    EXPECT_EQ(error_of([&] { host::snapshot_times(t, std::string("0.001"), std::nullopt); }),
              "an interval of 0.001 s makes more than 10000 pictures");
    EXPECT_EQ(error_of([&] { host::snapshot_times(t, std::nullopt, std::string("5,later")); }),
              "bad time 'later' (0 to 86400 seconds)");
    EXPECT_EQ(error_of([&] { host::snapshot_times(t, std::nullopt, std::string("")); }),
              "bad time '' (0 to 86400 seconds)");
    // A timeline that ends at its start still takes a picture every interval within the half
    // frame it is due by: a tiny interval made millions of them (found by the fuzz target).
    const host::Timeline at_start = host::parse_timeline("0, 0x4A=1\n", "f.csv");
    EXPECT_EQ(host::snapshot_times(at_start, std::string("0.01"), std::nullopt), (Times{0, 0.01, 0.02}));
    EXPECT_EQ(error_of([&] { host::snapshot_times(at_start, std::string("1e-300"), std::nullopt); }),
              "an interval of 1e-300 s makes more than 10000 pictures");
    EXPECT_EQ(error_of([&] { host::snapshot_times(t, std::string("0.0025"), std::nullopt); }),
              "an interval of 0.0025 s makes more than 10000 pictures");
    EXPECT_EQ(host::snapshot_name(12.5), "t0012.50.png");
    EXPECT_EQ(host::snapshot_name(0), "t0000.00.png");
}

// The shipped patrol flight on the default panel: what the crew sees at its milestones.
class PatrolFlight : public ::testing::Test {
protected:
    host::Host host;
    host::PanelConfig config = host::read_panel_config(ASSETS_DIR "/panel/panel.cfg");
    host::PlacedPanel panel = host::place_panel(host, config, GAUGES_DIR);
    host::Timeline flight = host::read_timeline(ASSETS_DIR "/panel/flights/patrol.csv");
    host::TimelinePlayer player{host, flight};

    void SetUp() override { host.keep_events(false); }
    const host::ElementState& element(const std::string& gauge, std::size_t i) {
        for (const auto& g : host.instances())
            if (g->name() == gauge) return g->elements().at(i);
        throw std::runtime_error("no " + gauge);
    }
    double litres_in_tanks() {
        double gallons = 0;
        for (UINT32 level : {0x123, 0x125, 0x129, 0x12B}) gallons += host.var(level) / 8388608 * host.var(level + 1);
        return gallons * 3.785;
    }
};

TEST_F(PatrolFlight, TakeOffClimbLevelOffCruiseAndApproach) {
    player.run_until(0);
    const double litres_at_start = litres_in_tanks();
    EXPECT_EQ(element("Gear_Lamps", 2).picture, 0);  // nose leg down and locked

    player.run_until(31);  // the gear travelling up: no green, red lamps blinking
    EXPECT_EQ(host.var(0x14B), 0);
    for (UINT32 leg : {0x14C, 0x14D, 0x14E}) EXPECT_GT(host.var(leg), 50) << std::hex << leg;
    for (std::size_t green = 1; green <= 3; ++green) EXPECT_EQ(element("Gear_Lamps", green).picture, -1);
    EXPECT_NEAR(element("Fuel_Flow", 3).value, 1750, 1e-6);  // take-off power

    player.run_until(56);  // gear and flaps up, the autopilot in its basic hold modes
    for (UINT32 leg : {0x14C, 0x14D, 0x14E}) EXPECT_EQ(host.var(leg), 0) << std::hex << leg;
    EXPECT_NEAR(element("Flaps_Indicator", 1).value, 0, 1);
    EXPECT_EQ(element("Autopilot_Main_Switches", 1).picture, 0);
    EXPECT_EQ(host.var(0x6E), 1);
    EXPECT_EQ(host.var(0x68), 1);

    player.run_until(346);  // ALT captured to the nearest 100 ft, then heading hold
    EXPECT_EQ(host.var(0x6D), 8000);
    EXPECT_EQ(element("Autopilot", 1).picture, 0);
    EXPECT_EQ(element("Autopilot", 5).picture, 0);
    EXPECT_EQ(element("AP_Tester", 6).text, "  8000");
    EXPECT_EQ(host.var(0x4A), 8000);

    player.run_until(3075);  // gear down and locked, flaps at two-thirds, the autopilot off
    EXPECT_TRUE(player.finished());
    for (std::size_t green = 1; green <= 3; ++green) EXPECT_EQ(element("Gear_Lamps", green).picture, 0);
    EXPECT_NEAR(element("Flaps_Indicator", 1).value, 11000, 1);
    EXPECT_EQ(element("Autopilot_Main_Switches", 1).picture, -1);
    EXPECT_EQ(host.var(0x6A), 0);
    EXPECT_EQ(host.var(0x6C), 0);
    EXPECT_EQ(host.var(0x6D), 1500);
    // The fuel the totaliser counted is the fuel gone from the tanks.
    const double used = element("Fuel_Flow", 1).value;
    EXPECT_GT(used, 400);
    EXPECT_NEAR(litres_at_start - litres_in_tanks(), used, used * 0.005);
    EXPECT_TRUE(player.warnings().empty());
}

// The shipped ILS approach: localizer and glideslope flown, gear and flaps down, the radio
// altimeter calling the heights down to the minimums, and the touchdown.
TEST(IlsApproach, GlideslopeCalloutsAndTouchdown) {
    host::Host host;
    const host::PanelConfig config = host::read_panel_config(ASSETS_DIR "/panel/panel.cfg");
    const host::PlacedPanel panel = host::place_panel(host, config, GAUGES_DIR);
    const host::Timeline flight = host::read_timeline(ASSETS_DIR "/panel/flights/ils_approach.csv");
    host::TimelinePlayer player{host, flight};
    player.run_until(63);
    EXPECT_EQ(host.var(0x351), 0);  // on the localizer
    EXPECT_EQ(host.var(0x352), 0);  // on the glideslope
    EXPECT_EQ(host.var(0x14E), 16383);  // gear down
    player.run_until(flight.end());
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(player.warnings().empty());
    EXPECT_EQ(host.var(0x3C), 1);  // on the ground
    EXPECT_EQ(host.var(0x4A), 30);
    std::vector<UINT32> callouts;
    for (const host::Event& e : host.events())
        if (e.type == "sound" && e.id >= 3340 && e.id <= 3460) callouts.push_back(e.id);
    // From 1000 ft down, each once, "minimums" at the decision height (200 ft) in place of 200.
    const std::vector<UINT32> heard{3350, 3360, 3370, 3380, 3460, 3400, 3410, 3420, 3430, 3440, 3450};
    EXPECT_EQ(callouts, heard);
}

// An animated PNG's chunks: the frame count, the frames' boxes within the picture, their
// sequence numbers and checksums.
struct AnimationChunks {
    std::uint32_t width = 0, height = 0, frames_declared = 0, frames = 0;
    bool boxes_within = true, sequence_in_order = true, checksums_right = true, first_frame_whole = false;
};

std::uint32_t big_endian(const std::string& s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) << 24 | std::uint32_t(std::uint8_t(s[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 8 | std::uint8_t(s[at + 3]);
}

AnimationChunks read_animation(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(in)), {});
    AnimationChunks a;
    EXPECT_EQ(s.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::uint32_t expected_sequence = 0;
    for (std::size_t at = 8; at + 12 <= s.size();) {
        const std::uint32_t length = big_endian(s, at);
        const std::string type = s.substr(at + 4, 4);
        const std::size_t data = at + 8;
        if (crc32(0, reinterpret_cast<const Bytef*>(s.data() + at + 4), length + 4) != big_endian(s, data + length))
            a.checksums_right = false;
        if (type == "IHDR") a.width = big_endian(s, data), a.height = big_endian(s, data + 4);
        if (type == "acTL") a.frames_declared = big_endian(s, data);
        if (type == "fcTL" || type == "fdAT") a.sequence_in_order &= big_endian(s, data) == expected_sequence++;
        if (type == "fcTL") {
            const std::uint32_t w = big_endian(s, data + 4), h = big_endian(s, data + 8), x = big_endian(s, data + 12),
                                y = big_endian(s, data + 16);
            if (a.frames++ == 0) a.first_frame_whole = w == a.width && h == a.height && x == 0 && y == 0;
            a.boxes_within &= w > 0 && h > 0 && x + w <= a.width && y + h <= a.height;
        }
        at = data + length + 4;
    }
    return a;
}

TEST(TimelineCommand, WritesTheFlightAsAnAnimation) {
    const fs::path dir = fs::temp_directory_path() / "panelhost_animation_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const CommandRun run = panelhost(std::string(" panel ") + ASSETS_DIR "/panel/panel.cfg --gauges " GAUGES_DIR
                                     " --timeline " ASSETS_DIR "/panel/flights/ils_approach.csv --every 20 --speed 4"
                                     " --animation " + (dir / "ils.png").string());
    ASSERT_EQ(run.exit_code, 0) << run.out;
    const AnimationChunks a = read_animation(dir / "ils.png");
    EXPECT_GT(a.width, 1000u);
    EXPECT_EQ(a.frames_declared, a.frames);
    EXPECT_GE(a.frames, 10u);  // a picture every 20 s of a flight of four and a half minutes
    EXPECT_TRUE(a.first_frame_whole);
    EXPECT_TRUE(a.boxes_within);
    EXPECT_TRUE(a.sequence_in_order);
    EXPECT_TRUE(a.checksums_right);

    const CommandRun both = panelhost(std::string(" panel ") + ASSETS_DIR "/panel/panel.cfg --gauges " GAUGES_DIR
                                      " --timeline " ASSETS_DIR "/panel/flights/ils_approach.csv --animation " +
                                      (dir / "x.png").string() + " --at 3");
    EXPECT_EQ(both.exit_code, 1);
    EXPECT_NE(both.out.find("--at has no place with --animation"), std::string::npos) << both.out;
    fs::remove_all(dir);
}

// panelhost plays a timeline on a panel and writes one sheet per chosen time.
TEST(TimelineCommand, WritesASheetAtEachChosenTime) {
    const fs::path dir = fs::temp_directory_path() / "panelhost_timeline_test";
    fs::remove_all(dir);
    const fs::path flight = dir / "short.csv";
    fs::create_directories(dir);
    {
        std::ofstream(flight) << "0, 0x14A=16383\n1, click Gear_Lever 30 60, click Nothing 1 1\n";
    }
    const std::string panel = std::string(" panel ") + ASSETS_DIR "/panel/panel.cfg --gauges " GAUGES_DIR;
    const CommandRun run = panelhost(panel + " --timeline " + flight.string() + " --every 0.5 --at 0.2 -o " + (dir / "out").string());
    EXPECT_EQ(run.exit_code, 0) << run.out;
    for (const char* name : {"t0000.00.png", "t0000.20.png", "t0000.50.png", "t0001.00.png"})
        EXPECT_TRUE(fs::exists(dir / "out" / name)) << name;
    EXPECT_NE(run.out.find("short.csv:2: no gauge 'Nothing' is placed: click skipped"), std::string::npos) << run.out;

    std::ofstream(flight) << "0, 0x14A=16383\n1, frame 3\n";
    const CommandRun bad = panelhost(panel + " --timeline " + flight.string() + " -o " + (dir / "bad").string());
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_NE(bad.out.find("short.csv:2: 'frame' has no place in a timeline"), std::string::npos) << bad.out;
    fs::remove_all(dir);
}

}  // namespace
