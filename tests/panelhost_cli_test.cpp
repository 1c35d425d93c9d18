// panelhost as users run it: its output and its errors.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "gauge_test_support.h"
#include "host/flight_state.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Resolved once, before any test runs; every test here uses this one module path.
const std::string ZEPHEL = gauge_module_path("Zephel_Instr");

// A folder of the test's own, removed afterwards.
class PanelhostCli : public ::testing::Test {
protected:
    // The name carries the process id, so separate test processes never share a folder; tests in
    // one process reuse the name, which is safe because SetUp creates it and TearDown removes it
    // around each test.
    fs::path dir = fs::temp_directory_path() / ("panelhost_cli_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned; binary mode keeps line endings byte for byte.
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
};

// The JSON panelhost printed (what follows it, such as the sanitizer's summary on standard
// error, is not read); a failed test shows what was printed instead.
json parsed(const CommandRun& r) {
    // EXPECT rather than ASSERT, so the output is still parsed and both failures are reported.
    EXPECT_EQ(r.exit_code, 0) << r.out;
    // Reading with >> takes only the first JSON value and stops there.
    try {
        std::istringstream in(r.out);
        json value;
        in >> value;
        return value;
    } catch (const json::exception& e) {
        // On a parse error the failure is recorded and an empty object is returned, so the
        // caller's checks fail instead of the exception leaving the test.
        ADD_FAILURE() << e.what() << "\n" << r.out;
        return json::object();
    }
}

TEST_F(PanelhostCli, ListPrintsTheCatalogue) {
    CommandRun r = panelhost("list " + ZEPHEL);
    ASSERT_EQ(r.exit_code, 0) << r.out;
    // rfind with position 0 can only match at the very start, so this checks that the catalogue
    // begins with these two lines in this order.
    EXPECT_EQ(r.out.rfind("Registration 150\nATC_Toggle 19\n", 0), 0u);
    EXPECT_NE(r.out.find("\nAP_Tester 100\n"), std::string::npos);
    // Exactly 73 newline characters, so adding or dropping a catalogue line changes the count and
    // fails here.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 73);
}

TEST_F(PanelhostCli, EvalShowsTheTorqueNeedleAtFiveHundred) {
    // One set step with its variable and value, then one frame step before the report.
    CommandRun r = panelhost("eval " + ZEPHEL + " Torque set 0x275 1.315789 frame");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_NE(r.out.find("[1] needle bitmap 2180 value 1.315789 angle 495\n"), std::string::npos) << r.out;
    // No sound devices or buffers are left alive once the run ends.
    EXPECT_NE(r.out.find("\nsound objects alive: devices 0 buffers 0\n"), std::string::npos) << r.out;
}

// Without a frame step the report is still of a refreshed frame, as render draws it.
TEST_F(PanelhostCli, EvalWithOnlySetStepsReportsARefreshedFrame) {
    // A list with no frame step, one with zero frames, and one with a set between two frames must
    // all print the same needle line.
    for (const std::string steps : {"set 0x275 1.315789", "set 0x275 1.315789 frame 0", "frame set 0x275 1.315789 frame"}) {
        CommandRun r = panelhost("eval " + ZEPHEL + " Torque " + steps);
        ASSERT_EQ(r.exit_code, 0) << r.out;
        EXPECT_NE(r.out.find("[1] needle bitmap 2180 value 1.315789 angle 495\n"), std::string::npos) << steps << "\n" << r.out;
    }
}

TEST_F(PanelhostCli, EvalJsonCarriesElementsEventsAndSoundObjects) {
    // frame 2 runs two frames before the report is built.
    const json report = parsed(panelhost("eval --json " + ZEPHEL + " Turb_Temp set 631 1391.67 frame 2"));
    EXPECT_EQ(report["gauge"], "Turb_Temp");
    ASSERT_EQ(report["instances"].size(), 1u);
    const json& elements = report["instances"][0]["elements"];
    EXPECT_EQ(elements[0]["kind"], "static");
    // The string element is found by its kind, so only element 0 has a fixed position in this
    // check.
    const auto text = std::find_if(elements.begin(), elements.end(), [](const json& e) { return e["kind"] == "string"; });
    ASSERT_NE(text, elements.end());
    EXPECT_EQ((*text)["text"], "0500");
    // An empty array is required; a missing or null events entry would not compare equal.
    EXPECT_EQ(report["events"], json::array());
    EXPECT_EQ(report["sound"]["devices"], 0);
}

// Gauge texts are code-page 1252 bytes; the JSON carries them as UTF-8, quotes and backslashes
// escaped, and reads back as they were.
TEST_F(PanelhostCli, TextsAreEscapedAndInUtf8) {
    // The byte 0xC9 stands alone as a single code-page byte, and a double quote and a backslash
    // follow it.
    const std::string steps = " Registration --param 't\xC9\"\\x' frame";
    const json report = parsed(panelhost("eval --json " + ZEPHEL + steps));
    // The parsed value holds the quote and backslash as plain characters, and the single byte
    // comes back as the two UTF-8 bytes C3 89.
    EXPECT_EQ(report["instances"][0]["elements"][1]["text"], "\xC3\x89\"\\x");
    const CommandRun text = panelhost("eval " + ZEPHEL + steps);
    // The plain report prints the same UTF-8 bytes between quotes, with the inner quote and
    // backslash written as they are.
    EXPECT_NE(text.out.find(" text \"\xC3\x89\"\\x\"\n"), std::string::npos) << text.out;
}

TEST_F(PanelhostCli, OptionsMayFollowTheSteps) {
    // --json after the gauge and steps is still taken as an option, not as a step.
    CommandRun r = panelhost("eval " + ZEPHEL + " Turb_Temp frame --json");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(r.out.front(), '{');
}

TEST_F(PanelhostCli, EachCommandHasItsHelp) {
    struct {
        std::string command, shown;
    } cases[] = {
        {"--help", "Subcommands:"},
        {"eval --help", "--instances"},
        {"eval --help", "atc-id TEXT"},
        {"render --help", "--choose-folder"},
        {"panel --help", "--events"},
        {"gallery --help", "--state"},
        {"records --help", "--json"},
    };
    // Each help command must exit 0 and contain its marker, so renaming an option breaks the
    // matching case.
    for (const auto& c : cases) {
        CommandRun r = panelhost(c.command);
        EXPECT_EQ(r.exit_code, 0) << c.command;
        EXPECT_NE(r.out.find(c.shown), std::string::npos) << c.command << " printed: " << r.out;
    }
}

TEST_F(PanelhostCli, ErrorsAreClearAndExitNonZero) {
    write("state", "0x275 1\n");
    struct {
        std::string args, message;
        int exit_code;
    } cases[] = {
        {"eval /nonexistent/X.gau Torque", "cannot load module /nonexistent/X.gau", 1},
        {"eval " + ZEPHEL + " NoSuchGauge", "no gauge named 'NoSuchGauge'", 1},
        {"eval " + ZEPHEL + " Torque wobble 3", "unknown step 'wobble'", 1},
        {"eval " + ZEPHEL + " Torque set 0x275", "step 'set' is missing an argument", 1},
        {"eval " + ZEPHEL + " Torque set 0x275 lots", "bad value 'lots'", 1},
        {"eval " + ZEPHEL + " Torque fail 20 7", "failure action must be 0 to 3", 1},
        {"eval " + ZEPHEL + " Torque frame 1000001", "bad frame count '1000001' (0 to 1000000 frames a step", 1},
        {"eval " + ZEPHEL + " Torque frame 1000000000", "bad frame count '1000000000'", 1},
        {"eval " + ZEPHEL + " Torque instance 2", "no instance 2: 1 placed (--instances N)", 1},
        {"eval " + ZEPHEL + " Torque kill click 10 10", "instance 1 was killed", 1},
        {"eval " + ZEPHEL + " Torque click Torque 10 10", "only a panel's clicks name their gauge", 1},
        {"eval " + ZEPHEL + " Torque --state " + dir.string(), "flight state " + dir.string() + " is not a file", 1},
        {"eval " + ZEPHEL + " Torque --wobble", "panelhost eval: The following argument was not expected: --wobble", 2},
        {"eval " + ZEPHEL + " Torque --instances lots", "--instances", 2},
        {"eval " + ZEPHEL + " Torque --instances 0", "--instances", 2},
        {"eval " + ZEPHEL, "gauge is required", 2},
        {"render " + ZEPHEL + " Torque --scale lots -o x.png", "bad scale 'lots' (0 < S <= 16)", 2},
        {"render " + ZEPHEL + " Torque --scale 17 -o x.png", "bad scale '17'", 2},
        {"render " + ZEPHEL + " Torque", "-o", 2},
        {"render " + ZEPHEL + " Torque --instances 2 instance 2 kill -o " + (dir / "x.png").string(),
         "instance 2 was killed: nothing to draw", 1},
        {"panel " + dir.string() + " -o x.png", "panel configuration " + dir.string() + " is not a file", 1},
        {"panel " ASSETS_DIR "/panel/panel.cfg --gauges " GAUGES_DIR, "-o OUT is missing (or --events", 1},
        {"panel " ASSETS_DIR "/panel/panel.cfg --gauges " GAUGES_DIR " --events hover 1 1",
         "on a panel, hover is for one gauge", 1},
        {"records " + ZEPHEL + " NoSuchGauge", "no gauge named 'NoSuchGauge'", 1},
        {"frobnicate", "unknown command 'frobnicate'", 2},
        {"", "Subcommands:", 2},
    };
    // The exit code is compared exactly, but the message only has to appear somewhere in the
    // output, so a leading fragment such as "--instances" is enough; in this table, option, scale
    // and missing-argument errors exit 2 and most errors found while running exit 1.
    for (const auto& c : cases) {
        CommandRun r = panelhost(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.args << " printed: " << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << " printed: " << r.out;
    }
}

// Two Avionics_Switch share their sound objects: the first placed makes them, the last killed
// releases them, and the survivor still clicks with sound.
TEST_F(PanelhostCli, InstancesAreAddressedOneByOne) {
    // Two placed instances: instance 1 is killed, then instance 2 is clicked at 10,10 and drawn.
    const CommandRun r = panelhost("eval " + ZEPHEL +
                                   " Avionics_Switch --instances 2 frame instance 1 kill instance 2 click 10 10 frame");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    // The killed instance is still listed, with the word killed and no elements before the next
    // gauge header.
    EXPECT_NE(r.out.find("gauge Avionics_Switch #1 killed\ngauge Avionics_Switch #2\n  [0] static"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("[1] icon bitmap 4110 value 1 picture 1\n"), std::string::npos) << r.out;
    // The click's events carry the instance number and keep this order: key, variable, sound.
    EXPECT_NE(r.out.find("  #2 key 0x102F5 value 0\n  #2 aircraft var 0x2E4 = 1\n  #2 sound play 30\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("sound objects alive: devices 1 buffers 1\n"), std::string::npos) << r.out;

    // What the host logs itself (the bay doors reaching their end between frames) is no instance's.
    const CommandRun doors = panelhost("eval " + ZEPHEL + " Bomb_Bay_Switch --instances 2 frame instance 2 click 10 10 frame 40");
    EXPECT_NE(doors.out.find("  #2 key 0x1034F value 0\n  #2 aircraft var 0x326 moving to 1\n  #2 sound play 10\n"
                             "  aircraft var 0x326 = 1\n"),
              std::string::npos)
        << doors.out;

    // The first kill comes before any instance step and the second after instance 2 is chosen;
    // both killed flags must be true.
    const json both_killed = parsed(panelhost("eval --json " + ZEPHEL + " Avionics_Switch --instances 2 frame kill "
                                              "instance 2 service 2 kill"));
    EXPECT_EQ(both_killed["instances"][0]["killed"], true);
    EXPECT_EQ(both_killed["instances"][1]["killed"], true);
    // The whole sound object is compared, so all five counters must be zero and no other field may
    // appear.
    EXPECT_EQ(both_killed["sound"], (json{{"devices", 0}, {"buffers", 0}, {"resources", 0}, {"memory_files", 0},
                                          {"blocks", 0}}));
}

// The ATC identifier and any other text the calculator call answers, from steps and state files.
TEST_F(PanelhostCli, StepsAndStatesSetTheHostsTexts) {
    // The # outside quotes starts a comment; the underscore in AB_CD shows as a blank on the
    // plate, as the cases below expect.
    const fs::path state = write("plate.state", "atc-id \"AB_CD\"  # the plate shows AB CD\n");
    const fs::path other = write("other.state", "text \"(A:ATC ID,string)\" \"F-ZAB X\"\n");
    struct {
        std::string options_and_steps, shown;
    } cases[] = {
        {"", "text \"ZPH123\""},
        {"atc-id F-GHIJ", "text \"F-GHIJ\""},
        {"text '(A:ATC ID,string)' AB_CD", "text \"AB CD\""},
        {"--state " + state.string(), "text \"AB CD\""},
        {"--state " + other.string(), "text \"F-ZAB\""},
        {"--state " + state.string() + " atc-id XY", "text \"XY\""},
        {"--param tF-ZAB atc-id XY", "text \"F-ZAB\""},
    };
    for (const auto& c : cases) {
        const CommandRun r = panelhost("eval " + ZEPHEL + " Registration " + c.options_and_steps);
        EXPECT_EQ(r.exit_code, 0) << r.out;
        // The registration text is element 1, a string element with no bitmap (-1).
        EXPECT_NE(r.out.find("[1] string bitmap -1 value 0 " + c.shown + "\n"), std::string::npos)
            << c.options_and_steps << " printed: " << r.out;
    }
}

TEST(FlightStateTexts, QuotedWordsAndTheirFaults) {
    // The second argument names the source in error messages, as the "s:" prefixes below show; a #
    // inside quotes is text, "" gives an empty text, and the hexadecimal line becomes a variable.
    const host::FlightState state = host::parse_flight_state(
        "atc-id F-ZAB\ntext \"(A:ATC ID,string)\" \"A # B\" # comment\natc-id \"\"\n0x275 1 # the rest\n", "s");
    // Texts keep file order, and repeated expressions are all kept, not merged.
    EXPECT_EQ(state.texts, (std::vector<std::pair<std::string, std::string>>{
                               {"(A:ATC ID,string)", "F-ZAB"}, {"(A:ATC ID,string)", "A # B"}, {"(A:ATC ID,string)", ""}}));
    EXPECT_EQ(state.variables.size(), 1u);
    struct {
        std::string text, message;
    } faults[] = {
        {"atc-id F-ZAB X\n", "s:1: expected: atc-id TEXT (in double quotes when it holds blanks)"},
        {"\natc-id\n", "s:2: expected: atc-id TEXT (in double quotes when it holds blanks)"},
        {"text \"(A:ATC ID,string)\"\n", "s:1: expected: text EXPRESSION TEXT (in double quotes when it holds blanks)"},
        {"atc-id \"F-ZAB\n", "s:1: a quoted text is not closed"},
    };
    for (const auto& f : faults) {
        // Each fault must throw runtime_error with exactly this message; returning normally counts
        // as a failure.
        try {
            host::parse_flight_state(f.text, "s");
            ADD_FAILURE() << f.text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), f.message);
        }
    }
}

// render takes the working folder and the folder browser's answer as eval does: the Player
// chooses the folder, and keeps it in its state file when it is killed.
TEST_F(PanelhostCli, RenderRunsThePlayerInAWorkingFolder) {
    // The chosen music folder has to exist before the player is pointed at it.
    fs::create_directories(dir / "music");
    const fs::path png = dir / "player.png";
    // The click at 702,262 falls on the folder button; the work folder is created under dir by the
    // run itself.
    const CommandRun r = panelhost("render " + gauge_module_path("Player") + " player --workdir " + (dir / "sim").string() +
                                   " --choose-folder " + (dir / "music").string() + " frame click 702 262 frame -o " +
                                   png.string());
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(fs::exists(png));
    // The run places player.exe in the work folder, below Windmere/Volcra18.
    EXPECT_TRUE(fs::exists(dir / "sim" / "Windmere" / "Volcra18" / "player.exe"));
    // The state file holds the folder one character code a line.
    std::ifstream saved(dir / "sim" / "Windmere" / "Volcra18" / "mp3Player.cfg", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    std::string folder_codes;
    // Each byte is read as unsigned char, so a byte above 127 is written as 128 to 255 and not as
    // a negative number, with CR LF after each code.
    for (unsigned char c : (dir / "music").string()) folder_codes += std::to_string(c) + "\r\n";
    // The file only has to begin with the folder codes; anything after them is not checked.
    EXPECT_EQ(text.rfind(folder_codes, 0), 0u) << text;
}

// The event log of a whole panel: each event with the placed gauge that logged it.
TEST_F(PanelhostCli, PanelEventsNameTheirGauges) {
    // ASSETS_DIR and GAUGES_DIR are string literals, joined with the text around them at compile
    // time.
    const std::string command = "panel " ASSETS_DIR "/panel/panel.cfg --gauges " GAUGES_DIR " --events "
                                "click Avionics_Switch 10 10 frame";
    const CommandRun text = panelhost(command);
    ASSERT_EQ(text.exit_code, 0) << text.out;
    EXPECT_EQ(text.out.rfind("events\n", 0), 0u) << text.out;  // nothing drawn without -o
    // A panel event names its gauge by window, gauge key and module!gauge.
    EXPECT_NE(text.out.find("  Window04 gauge00 Zephel_Instr!Avionics_Switch: key 0x102F5 value 0\n"), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("  Window00 gauge00 Zephel_Instr!Registration: calculator (A:ATC ID,string)\n"),
              std::string::npos);
    // The per-gauge sound line is searched for only after this header, so it must come below it.
    const std::size_t sound = text.out.find("\nsound objects alive\n");
    ASSERT_NE(sound, std::string::npos);
    EXPECT_NE(text.out.find("\n  Zephel_Instr!Avionics_Switch devices 1 buffers 1\n", sound), std::string::npos);

    // Adding --json and -o to the same command gives one output file, listed with the exact path
    // given.
    const json report = parsed(panelhost(command + " --json -o " + (dir / "panel.png").string()));
    ASSERT_EQ(report["files"].size(), 1u);
    EXPECT_EQ(report["files"][0]["path"], (dir / "panel.png").string());
    // The key event is found by its type and id, so other events, such as the calculator one, may
    // come before it.
    const auto key = std::find_if(report["events"].begin(), report["events"].end(),
                                  [](const json& e) { return e["type"] == "key" && e["id"] == 0x102F5; });
    ASSERT_NE(key, report["events"].end());
    // The whole event is compared, so an added or renamed field in either the event or its gauge
    // object fails the test.
    EXPECT_EQ(*key, (json{{"gauge", {{"window", "Window04"}, {"key", "gauge00"}, {"module", "Zephel_Instr"},
                                     {"name", "Avionics_Switch"}}},
                          {"type", "key"},
                          {"id", 0x102F5},
                          {"value", 0}}));
}

}  // namespace
