// Panel layouts (panel.cfg) and flight states: reading them, their errors, placing a panel on
// a host, the default panel the project ships, and the commands that draw them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "gauge_test_support.h"
#include "host/code_page.h"
#include "host/flight_state.h"
#include "host/panel_config.h"
#include "host/render.h"

namespace {

namespace fs = std::filesystem;

// Tests the host's panel.cfg reader, its code-page conversion, gauge placement, flight-state files
// and the panelhost commands that draw panels and galleries. Parse and placement errors arrive as
// runtime_error whose text starts with the file name and line; error_of turns that into a string,
// or "(no error)" when nothing throws, so each case compares one text, and any other exception
// type passes through. Placement fills a Host with one gauge instance per kept gauge, loaded from
// GAUGES_DIR, and returns windows, placed gauges and warnings for what it skipped. The command
// tests run panelhost against a per-process temporary folder that SetUp makes and TearDown
// removes.
std::string error_of(const std::function<void()>& read) {
    try {
        read();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(PanelConfig, ReadsWindowsTitlesAndGauges) {
    // Keys and section names come in mixed case (Window00, window01, Size_MM, [WINDOW00]), so they
    // must match without regard to case; [Vcockpit01] is a section that is not a window.
    const std::string text =
        "// a comment\n"
        "[Window Titles]\n"
        "Window00=Main Panel\n"
        "window01=Radios\n"
        "\n"
        "[WINDOW00]\n"
        "Size_MM=800,600\n"
        "position=7\n"
        "window_size=1.0,0.6\n"
        "background_color=10,20,30\n"
        "ident=MAIN_PANEL\n"
        "file=panel.bmp\n"
        "gauge00=Zephel_Instr!Torque, 10, 20\n"
        "gauge01=Zephel_Instr!Airspeed, 200, 20, 150\n"
        "gauge02=Zephel_Instr!Radios_Toggle, 5, 5, 30, 40, t50, c75 // one text, commas and all\n"
        "gauge03=Zephel_Instr!Registration, 0, 0, 100, , tF-ZAB\n"
        "[Vcockpit01]\n"
        "gauge00=Zephel_Instr!Torque, 0,0,64,64\n"
        "[Window01]\n"
        "visible=0\n";
    // The second argument is the name errors and line numbers are reported under, as the
    // "panel.cfg:" prefixes below show.
    const host::PanelConfig cfg = host::parse_panel_config(text, "panel.cfg");
    ASSERT_EQ(cfg.windows.size(), 2u);
    const host::PanelWindow& main = cfg.windows[0];
    EXPECT_EQ(main.title, "Main Panel");
    EXPECT_EQ(cfg.windows[1].title, "Radios");
    // visible=0 hides [Window01], yet it still counts among the two windows.
    EXPECT_FALSE(cfg.windows[1].visible);
    ASSERT_TRUE(main.size.has_value());
    // Element 0 is the first of size_mm's two values, 800.
    EXPECT_EQ((*main.size)[0], 800);
    EXPECT_EQ(main.background, (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(main.ident, "MAIN_PANEL");
    ASSERT_EQ(main.gauges.size(), 4u);  // the virtual cockpit's gauge is not this panel's
    const host::PanelGauge& torque = main.gauges[0];
    EXPECT_EQ(torque.module, "Zephel_Instr");
    EXPECT_EQ(torque.gauge, "Torque");
    EXPECT_EQ(torque.x, 10);
    EXPECT_FALSE(torque.width.has_value());
    EXPECT_FALSE(torque.parameters.has_value());
    EXPECT_EQ(torque.line, 13);
    EXPECT_EQ(main.gauges[1].width, 150);
    EXPECT_FALSE(main.gauges[1].height.has_value());
    // Everything after the fifth comma stays one parameter text, its commas and "//" included, so
    // nothing is stripped as a comment on a gauge line.
    EXPECT_EQ(main.gauges[2].parameters, "t50, c75 // one text, commas and all");
    // An empty field between commas leaves height unset rather than being an error, and the
    // parameters after it are still read.
    EXPECT_FALSE(main.gauges[3].height.has_value());
    EXPECT_EQ(main.gauges[3].parameters, "tF-ZAB");
}

// Windows tools write panel.cfg in code page 1252; editors elsewhere in UTF-8, with or without
// a byte-order mark, and lines end in CR LF, LF or CR alone. Texts come out in UTF-8 and the
// gauges' parameters in their code page.
TEST(PanelConfig, TextIsUtf8ElseCodePage1252WhateverItsLineEnds) {
    // Each case spells the same title and the same parameter text in one encoding and one line-end
    // style; all three must parse alike.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"code page 1252, CR LF", "[Window Titles]\r\nWindow00=\xDC" "berkopf\r\n[Window00]\r\n"
                                  "gauge00=Zephel_Instr!Registration, 0, 0, 100, , tF-\xC9T\r\n"},
        {"UTF-8 with its mark, LF", "\xEF\xBB\xBF[Window Titles]\nWindow00=\xC3\x9C" "berkopf\n[Window00]\n"
                                    "gauge00=Zephel_Instr!Registration, 0, 0, 100, , tF-\xC3\x89T\n"},
        {"UTF-8, CR alone", "[Window Titles]\rWindow00=\xC3\x9C" "berkopf\r[Window00]\r"
                            "gauge00=Zephel_Instr!Registration, 0, 0, 100, , tF-\xC3\x89T"},
    };
    for (const auto& c : cases) {
        const host::PanelConfig cfg = host::parse_panel_config(c.bytes, "panel.cfg");
        ASSERT_EQ(cfg.windows.size(), 1u) << c.what;
        EXPECT_EQ(cfg.windows[0].title, "\xC3\x9C" "berkopf") << c.what;
        ASSERT_EQ(cfg.windows[0].gauges.size(), 1u) << c.what;
        EXPECT_EQ(cfg.windows[0].gauges[0].line, 4) << c.what;
        // Parameters come out as code page 1252 bytes even from a UTF-8 file, so a gauge gets the
        // same bytes from either kind of file.
        EXPECT_EQ(cfg.windows[0].gauges[0].parameters, "tF-\xC9T") << c.what;
    }
    // A character the gauges' code page lacks reaches them as '?'.
    const host::PanelConfig greek =
        host::parse_panel_config("[Window00]\ngauge00=Zephel_Instr!Registration, 0, 0, 100, , t\xCE\xA9\n", "p");
    // The two-byte UTF-8 character has no code page 1252 byte, so it becomes a single '?'.
    EXPECT_EQ(greek.windows[0].gauges[0].parameters, "t?");
    EXPECT_EQ(error_of([] { host::parse_panel_config("\xFF\xFE[\0W\0", "panel.cfg"); }),
              "panel.cfg:1: UTF-16 text; save the file as UTF-8 or as ANSI (code page 1252)");
}

TEST(CodePage, ConvertsBothWaysAndCutsAtAWholeCharacter) {
    // Each code page byte becomes two or three UTF-8 bytes: three bytes in, 3 + 2 + 2 = 7 out.
    EXPECT_EQ(host::utf8_from_cp1252("\x80\xB0\xDC"), "\xE2\x82\xAC\xC2\xB0\xC3\x9C");  // €°Ü
    // The reverse gives back the same three bytes, so the two conversions round-trip.
    EXPECT_EQ(host::cp1252_from_utf8("\xE2\x82\xAC\xC2\xB0\xC3\x9C"), "\x80\xB0\xDC");
    char cut[5];
    // With size 4, the first character's 2 bytes plus the NUL take 3; the second needs 2 more, so
    // it is dropped whole rather than split.
    host::utf8_from_cp1252("\xB0\xDC", cut, sizeof cut - 1);  // room for "°" and the NUL only
    EXPECT_STREQ(cut, "\xC2\xB0");
}

// One bad line, appended after a two-line header, with the message text expected after the file
// name.
struct Malformed {
    const char* text;
    const char* error;  // what the message says after "panel.cfg:"
};

// gtest finds this PrintTo for the parameter, so failures name the case by its error instead of
// dumping its bytes.
void PrintTo(const Malformed& m, std::ostream* os) { *os << m.error; }

class MalformedPanelLine : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedPanelLine, IsReportedWithItsLineNumber) {
    const std::string error =
        error_of([&] { host::parse_panel_config(std::string("// header\n\n") + GetParam().text, "panel.cfg"); });
    // rfind at position 0 is a starts-with test: it gives 0 only when the message begins with the
    // prefix and text, so longer messages still pass.
    EXPECT_EQ(error.rfind(std::string("panel.cfg:") + GetParam().error, 0), 0u) << error;
}

// Whole-number fields refuse '1.5' and '0x10', but '1e7' passes the number check and is refused by
// the 8192 limit instead.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedPanelLine,
    ::testing::Values(
        Malformed{"[Window00\n", "3: section header without a closing ']'"},
        Malformed{"size_mm=10,10\n", "3: 'size_mm' stands before any [section]"},
        Malformed{"[Window00]\njust words\n", "4: expected key=value or [section], not 'just words'"},
        Malformed{"[Window Titles]\nMain=Main\n", "4: expected WindowNN=title, not 'Main'"},
        Malformed{"[Window00]\n[Window00]\n", "4: [Window00] appears twice (first on line 3)"},
        Malformed{"[Window00]\nsize_mm=100\n", "4: size_mm needs 2 comma-separated values, not '100'"},
        Malformed{"[Window00]\nsize_mm=100,0\n", "4: size_mm must be positive"},
        Malformed{"[Window00]\nbackground_color=0,300,0\n", "4: colour components are 0 to 255"},
        Malformed{"[Window00]\nposition=9\n", "4: position is 0 to 8"},
        Malformed{"[Window00]\nvisible=yes\n", "4: visible 'yes' is not a whole number"},
        Malformed{"[Window00]\nwindow_pos=0.5,half\n", "4: window_pos 'half' is not a number"},
        Malformed{"[Window00]\ngauge00=Zephel_Instr Torque, 1, 2\n",
                  "4: gauge00: expected Module!Gauge, not 'Zephel_Instr Torque'"},
        Malformed{"[Window00]\ngauge00=!Torque, 1, 2\n", "4: gauge00: expected Module!Gauge, not '!Torque'"},
        Malformed{"[Window00]\ngauge07=Zephel_Instr!Torque, 1\n",
                  "4: gauge07: expected Module!Gauge, x, y[, width[, height[, parameters]]]"},
        Malformed{"[Window00]\ngauge00=Zephel_Instr!Torque, 1, two\n", "4: gauge00: y 'two' is not a whole number"},
        Malformed{"[Window00]\ngauge00=Zephel_Instr!Torque, 1.5, 2\n", "4: gauge00: x '1.5' is not a whole number"},
        Malformed{"[Window00]\ngauge00=Zephel_Instr!Torque, 1, 2, -5\n", "4: gauge00: width must be positive"},
        Malformed{"[Window00]\ngauge00=Zephel_Instr!Torque, 1, 2, 50, 0x10\n",
                  "4: gauge00: height '0x10' is not a whole number"},
        // Sizes no real panel reaches are refused before anything of that size is made.
        Malformed{"[Window00]\nsize_mm=1000000,1000000\n", "4: size_mm width 1000000 too large (limit 8192)"},
        Malformed{"[Window00]\ngauge00=Zephel_Instr!Torque, 0, 0, 30000, 30000\n",
                  "4: gauge00: width 30000 too large (limit 8192)"},
        Malformed{"[Window00]\ngauge00=Zephel_Instr!Torque, 0, 0, 50, 1e7\n",
                  "4: gauge00: height 1e7 too large (limit 8192)"}));

TEST(PanelConfig, MissingFileIsAnError) {
    // An unreadable file is reported by its path alone, without a line number.
    EXPECT_EQ(error_of([] { host::read_panel_config("/nonexistent/panel.cfg"); }),
              "cannot read panel configuration /nonexistent/panel.cfg");
}

TEST(PanelPlacement, ScalesEachGaugeToItsBoxAndSkipsWhatIsMissing) {
    const std::string text =
        "[Window00]\n"
        "gauge00=Zephel_Instr!Torque, 10, 20\n"              // its own 200 x 200 pixels
        "gauge01=Zephel_Instr!Torque, 300, 20, 100\n"        // half size, aspect kept
        "gauge02=Zephel_Instr!Torque, 300, 200, 100, 50\n"   // squeezed
        "gauge03=No_Such_Module!Dial, 0, 0, 50\n"
        "gauge04=Zephel_Instr!No_Such_Gauge, 0, 0, 50\n"
        "[Window01]\n"
        "size_mm=640,480\n"
        "gauge00=No_Such_Module!Other, 0, 0\n";
    const host::PanelConfig cfg = host::parse_panel_config(text, "test.cfg");
    host::Host host;
    // Gauges that fail to load are left out of their window with a warning rather than stopping
    // the panel.
    const host::PlacedPanel panel = host::place_panel(host, cfg, GAUGES_DIR);
    ASSERT_EQ(panel.windows.size(), 2u);
    const host::PlacedWindow& w = panel.windows[0];
    // gauge03 and gauge04 are dropped from Window00's five, leaving three, and the host holds one
    // instance for each.
    ASSERT_EQ(w.gauges.size(), 3u);
    EXPECT_EQ(host.instances().size(), 3u);
    EXPECT_DOUBLE_EQ(w.gauges[0].scale_x, 1.0);
    EXPECT_DOUBLE_EQ(w.gauges[1].scale_x, 0.5);
    EXPECT_DOUBLE_EQ(w.gauges[1].scale_y, 0.5);
    // gauge02 asks for 100 × 50 over Torque's 200 × 200, so scale_x is 0.5 and scale_y is 50 / 200
    // = 0.25.
    EXPECT_DOUBLE_EQ(w.gauges[2].scale_y, 0.25);
    // spec points back at the parsed gauge, so a placed gauge can be traced to its key and line.
    EXPECT_EQ(w.gauges[2].spec->key, "gauge02");
    // Without size_mm the window reaches as far as its gauges; with it, it is that size.
    EXPECT_EQ(w.width, 400);
    EXPECT_EQ(w.height, 250);
    // Window01's only gauge is skipped, yet size_mm still makes it 640 wide.
    EXPECT_EQ(panel.windows[1].width, 640);
    // Three skipped gauges give four warnings, because the missing module gets its own line the
    // first time it is met.
    ASSERT_EQ(panel.warnings.size(), 4u);
    EXPECT_EQ(panel.warnings[0], "test.cfg:5: module 'No_Such_Module' not found (" GAUGES_DIR "/No_Such_Module.gau)");
    EXPECT_EQ(panel.warnings[1], "test.cfg:5: gauge03 (No_Such_Module!Dial) skipped");
    EXPECT_EQ(panel.warnings[2], "test.cfg:6: no gauge 'No_Such_Gauge' in Zephel_Instr: gauge04 skipped");
    EXPECT_EQ(panel.warnings[3], "test.cfg:9: gauge00 (No_Such_Module!Other) skipped");  // said once per module
}

// A module name no file can have (longer than the file system allows) is a module not found:
// the rest of the panel is placed (it stopped the whole panel with a file-system error, found
// by the fuzz target).
TEST(PanelPlacement, AModuleNameTooLongForAFileIsNotFound) {
    const std::string name(300, 'M');
    const host::PanelConfig cfg = host::parse_panel_config(
        "[Window00]\ngauge00=" + name + "!Dial, 0, 0\ngauge01=Zephel_Instr!Torque, 0, 0\n", "p.cfg");
    host::Host host;
    const host::PlacedPanel panel = host::place_panel(host, cfg, GAUGES_DIR);
    // Only gauge01 is placed; the unloadable module costs just its own gauge.
    EXPECT_EQ(panel.windows.at(0).gauges.size(), 1u);
    // A module-not-found line and then the skip line for gauge00.
    ASSERT_EQ(panel.warnings.size(), 2u);
    EXPECT_EQ(panel.warnings[0], "p.cfg:2: module '" + name + "' not found (" GAUGES_DIR "/" + name + ".gau)");
}

// A gauge whose kept aspect, or a window that reaches as far as its gauges, goes beyond the
// limit is refused before it is drawn.
TEST(PanelPlacement, SizesBeyondTheLimitAreRefused) {
    // Registration keeps an aspect six times as wide as high, so height 8000 asks for 48000
    // across; in the second case gauge01 spans x 5000 to 10000, and without size_mm the window
    // must reach that far.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[Window00]\nsize_mm=100,100\ngauge00=Zephel_Instr!Registration, 0, 0, , 8000\n",  // six times as wide
         "p.cfg:3: gauge00: drawn 48000 × 8000 too large (limit 8192)"},
        {"[Window00]\ngauge00=Zephel_Instr!Torque, 10, 10, 100\ngauge01=Zephel_Instr!Torque, 5000, 0, 5000\n",
         "p.cfg:3: gauge01: takes Window00 to 10000 × 5000 too large (limit 8192)"},
    };
    for (const auto& c : cases) {
        const host::PanelConfig cfg = host::parse_panel_config(c.text, "p.cfg");
        host::Host host;
        // A fresh Host for each case keeps one case's instances out of the next.
        EXPECT_EQ(error_of([&] { host::place_panel(host, cfg, GAUGES_DIR); }), c.error);
    }
    // With size_mm the window is that size, wherever its gauges lie.
    const host::PanelConfig sized =
        host::parse_panel_config("[Window00]\nsize_mm=8192,100\ngauge00=Zephel_Instr!Torque, 5000, 0, 5000\n", "p.cfg");
    host::Host host;
    // 8192 itself is accepted, so the limit is inclusive.
    EXPECT_EQ(host::place_panel(host, sized, GAUGES_DIR).windows.at(0).width, 8192);
}

// The default panel places every gauge of the instrument module, each inside its window and
// clear of the others.
TEST(DefaultPanel, HoldsEveryInstrumentWithoutOverlaps) {
    // The shipped file is read through read_panel_config, so reading from disk is covered along
    // with parsing.
    const host::PanelConfig cfg = host::read_panel_config(ASSETS_DIR "/panel/panel.cfg");
    host::Host host;
    const host::PlacedPanel panel = host::place_panel(host, cfg, GAUGES_DIR);
    std::set<std::string> placed;
    const host::Module* instruments = nullptr;
    for (const host::PlacedWindow& w : panel.windows) {
        struct Box {
            std::string name;
            double x0, y0, x1, y1;
        };
        std::vector<Box> boxes;
        for (const host::PlacedGauge& g : w.gauges) {
            placed.insert(g.spec->module + "!" + g.spec->gauge);
            // Any placed Zephel_Instr gauge gives the loaded module, kept so all its gauges can be
            // listed afterwards.
            if (g.spec->module == "Zephel_Instr") instruments = &g.instance->module();
            // Each box is the gauge's own pixel size times its scales, placed at its window
            // position.
            const host::GaugeSize size = host::gauge_pixel_size(*g.instance);
            const Box b{g.spec->gauge, g.x, g.y, g.x + size.width * g.scale_x, g.y + size.height * g.scale_y};
            // Half a pixel of slack lets a scaled edge that rounds just past the window still
            // pass.
            EXPECT_LE(b.x1, w.width + 0.5) << w.spec->section << " " << b.name;
            EXPECT_LE(b.y1, w.height + 0.5) << w.spec->section << " " << b.name;
            // The comparisons are strict, so boxes whose edges only touch do not count as
            // overlapping.
            for (const Box& other : boxes)
                EXPECT_FALSE(b.x0 < other.x1 && other.x0 < b.x1 && b.y0 < other.y1 && other.y0 < b.y1)
                    << w.spec->section << ": " << b.name << " overlaps " << other.name;
            boxes.push_back(b);
        }
    }
    ASSERT_NE(instruments, nullptr);
    // Every gauge the module declares must be among the placed names, so a gauge added to the
    // module but not to panel.cfg fails here.
    for (GAUGEHDR* g : instruments->gauges())
        EXPECT_TRUE(placed.count(std::string("Zephel_Instr!") + g->gauge_name)) << g->gauge_name << " is not on the panel";
    // The other modules' gauges are named; a module not built yet is skipped with a warning.
    for (const char* other : {"Player!player", "Ptv_Hx70.turb_temp!Ptv_Hx70.turb_temp", "Kx1Oil!Kx1Oil",
                              "rw400_landinglight_move!rw400_landinglight_move"}) {
        bool named = false;
        for (const host::PanelWindow& w : cfg.windows)
            for (const host::PanelGauge& g : w.gauges) named |= g.module + "!" + g.gauge == other;
        EXPECT_TRUE(named) << other;
    }
}

// ---- flight states ----------------------------------------------------------------------------

TEST(FlightState, ReadsVariablesAndClicks) {
    // Ids and values may be decimal or 0x hex and '#' starts a comment; a click line gives a
    // gauge, a point and an optional button word.
    const host::FlightState s = host::parse_flight_state(
        "# cruise\n0x3D 210   # airspeed\n23 0x1895\n\nclick Radio_COM1 205 185\nclick Radio_ADF 1 2 right\n", "s");
    ASSERT_EQ(s.variables.size(), 2u);
    EXPECT_EQ(s.variables[0], (std::pair<UINT32, double>{0x3D, 210}));
    EXPECT_EQ(s.variables[1], (std::pair<UINT32, double>{23, 0x1895}));
    ASSERT_EQ(s.clicks.size(), 2u);
    EXPECT_EQ(s.clicks[0].gauge, "Radio_COM1");
    EXPECT_EQ(s.clicks[0].x, 205);
    EXPECT_EQ(s.clicks[0].line, 5);
    EXPECT_EQ(s.clicks[1].button, host::MouseButton::right);
}

TEST(FlightState, MalformedLinesAreReportedWithTheirNumbers) {
    // Id 0 is refused like a name, and a trailing word such as "kt" is refused as the wrong field
    // count, not as a bad value.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"0x3D", "state:2: expected: ID VALUE (or click GAUGE X Y, atc-id TEXT, text EXPRESSION TEXT, frames N)"},
        {"0x3D 210 kt", "state:2: expected: ID VALUE (or click GAUGE X Y, atc-id TEXT, text EXPRESSION TEXT, frames N)"},
        {"airspeed 210", "state:2: bad variable id 'airspeed'"},
        {"0 5", "state:2: bad variable id '0'"},
        {"0x3D fast", "state:2: bad value 'fast'"},
        {"click Radio_COM1 205", "state:2: expected: click GAUGE X Y [left|right]"},
        {"click Radio_COM1 205 1.5", "state:2: bad y '1.5'"},
        {"click Radio_COM1 205 185 middle", "state:2: bad button 'middle'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(error_of([&] { host::parse_flight_state(std::string("# first\n") + c.line + "\n", "state"); }), c.error)
            << c.line;
}

TEST(FlightState, ShippedStatesRead) {
    // Each shipped state only has to read without throwing; none is applied here.
    for (const char* name : {"cruise", "approach", "cold_and_dark"})
        EXPECT_NO_THROW(host::read_flight_state(std::string(ASSETS_DIR "/panel/") + name + ".state")) << name;
}

// On the deck before start the engine is cold: the turbine reads the air's temperature, on
// its read-out and with its needle on the scale.
TEST(FlightState, ColdAndDarkEngineSitsAtTheAirsTemperature) {
    LoadedModule m(gauge_module_path("Zephel_Instr"));
    host::GaugeInstance& turbine = m.place("Turb_Temp");
    // The state is applied before the frame so the gauge is drawn from its values.
    host::apply_flight_state(m.host, host::read_flight_state(ASSETS_DIR "/panel/cold_and_dark.state"));
    m.host.frame();
    const double air = m.host.var(0x155);
    // Element 1's value, with one degree of slack, must match variable 0x155 as the host holds it
    // after the frame.
    EXPECT_NEAR(turbine.elements().at(1).value, air, 1.0) << turbine.elements().at(1).text;
    // Between 0 (at 240 degrees) and 100 degC (264) on the dial's scale.
    const double needle = std::fmod(turbine.elements().at(2).angle, 360.0);
    EXPECT_GT(needle, 240.0);
    EXPECT_LT(needle, 264.0);
}

TEST(FlightState, AppliesVariablesAndClicksTheNamedGauge) {
    LoadedModule m(fixture_module_path("LifecycleProbe"));
    m.place("Probe");
    const host::FlightState s =
        host::parse_flight_state("0x20 50\nclick Probe 15 15\nclick Nowhere 1 1\n", "state");
    // Clicks that cannot be delivered come back as warnings instead of throwing.
    const auto warnings = host::apply_flight_state(m.host, s);
    EXPECT_DOUBLE_EQ(m.host.var(0x20), 50);
    bool clicked = false;
    // The click on Probe is recognised by a key event with id 0xC001 among the host's events.
    for (const host::Event& e : m.host.events()) clicked |= e.type == "key" && e.id == 0xC001;
    EXPECT_TRUE(clicked);
    ASSERT_EQ(warnings.size(), 1u);
    // The warning carries the state's name and the click's line, 3.
    EXPECT_EQ(warnings[0], "state:3: no gauge 'Nowhere' is placed: click skipped");
}

// ---- the drawing commands ----------------------------------------------------------------------

class DrawingCommands : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running side by side from sharing a
    // folder.
    fs::path dir = fs::temp_directory_path() / ("panelhost_test_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    // A file of these bytes in the test's folder.
    fs::path file(const std::string& name, const std::string& bytes) const {
        const fs::path path = dir / name;
        // Binary mode writes the bytes, CR LF included, unchanged.
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }
};

TEST_F(DrawingCommands, RenderWritesTheGaugeAsPng) {
    const fs::path png = dir / "torque.png";
    // Only the exit status and the picture file are checked, not what --hotspots and "set 0x275 1"
    // change in it.
    const CommandRun r = panelhost("render " + gauge_module_path("Zephel_Instr") + " Torque --scale 0.5 --hotspots set 0x275 1 -o " +
                                   png.string());
    ASSERT_EQ(r.exit_code, 0) << r.out;
    ASSERT_TRUE(fs::exists(png));
    // Over 1000 bytes rules out an empty or near-empty picture.
    EXPECT_GT(fs::file_size(png), 1000u);
}

TEST_F(DrawingCommands, PanelDrawsTheDefaultPanelOneFilePerWindow) {
    const CommandRun r = panelhost("panel " ASSETS_DIR "/panel/panel.cfg --gauges " GAUGES_DIR " --state " ASSETS_DIR
                                   "/panel/cruise.state -o " + dir.string() + "/");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(fs::exists(dir / "Window00.png")) << r.out;
    EXPECT_TRUE(fs::exists(dir / "Window09.png")) << r.out;
}

// A window title in code page 1252 is drawn on the sheet, and so is the window under it.
TEST_F(DrawingCommands, ACodePage1252TitleIsDrawnWithItsWindow) {
    // A 220 × 220 window with Torque's 200 × 200 dial at (10, 10) leaves a 10-pixel blue border
    // around it.
    const fs::path cfg = file("overhead.cfg", "[Window Titles]\r\nWindow00=\xDC" "berkopf\r\n[Window00]\r\n"
                                              "size_mm=220,220\r\nbackground_color=0,0,255\r\n"
                                              "gauge00=Zephel_Instr!Torque, 10, 10\r\n");
    const fs::path png = dir / "sheet.png";
    const CommandRun r = panelhost("panel " + cfg.string() + " --gauges " GAUGES_DIR " -o " + png.string());
    ASSERT_EQ(r.exit_code, 0) << r.out;
    // The sheet is read back with cairo so single pixels can be tested.
    cairo_surface_t* sheet = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(sheet), CAIRO_STATUS_SUCCESS);
    // The window's blue shows around the dial, at the sheet's margin and title band.
    const int stride = cairo_image_surface_get_stride(sheet);
    const auto pixel = [&](int x, int y) {
        // Rows lie stride bytes apart, which may be more than width × 4, and the mask drops the
        // top byte of each 32-bit pixel, leaving red, green and blue.
        return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(sheet) + y * stride)[x] & 0xFFFFFF;
    };
    // Taking the window to start at (20, 48) on the sheet, (25, 53) is 5 pixels in, inside the
    // blue border.
    EXPECT_EQ(pixel(20 + 5, 48 + 5), 0x0000FFu);
    // The dial spans 10 to 210, so its middle is 10 + 200 / 2 = 110 inside the window.
    EXPECT_NE(pixel(20 + 110, 48 + 110), 0x0000FFu);  // the dial's middle
    cairo_surface_destroy(sheet);
}

// A gauge the gallery cannot draw is said, the others are drawn and shown, and the exit
// status is not success.
TEST_F(DrawingCommands, TheGalleryReportsAGaugeItCannotDraw) {
    // Three pictures are tried from the fixtures, one cannot be drawn, so the exit status is 1
    // though the rest are written.
    const CommandRun r = panelhost("gallery " FIXTURES_DIR " -o " + dir.string());
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.out.find("OlderProbe has no picture to size it"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 of 3 pictures not drawn"), std::string::npos) << r.out;
    // With no --state, the picture's name ends in ".blank".
    EXPECT_TRUE(fs::exists(dir / "RenderProbe" / "Render_Probe.blank.png"));
    EXPECT_TRUE(fs::exists(dir / "index.html"));
}

// `--state` once per state: every gauge drawn in each, named after its state.
TEST_F(DrawingCommands, TheGalleryDrawsEveryStateGiven) {
    const CommandRun r = panelhost("gallery " FIXTURES_DIR " --state " ASSETS_DIR "/panel/cruise.state --state " ASSETS_DIR
                                   "/panel/cold_and_dark.state -o " + dir.string());
    EXPECT_EQ(r.exit_code, 1) << r.out;  // OlderProbe, as above, in both states
    // Three pictures in each of two states make 6, and OlderProbe fails in both, giving 2.
    EXPECT_NE(r.out.find("2 of 6 pictures not drawn"), std::string::npos) << r.out;
    for (const char* state : {"cruise", "cold_and_dark"})
        EXPECT_TRUE(fs::exists(dir / "RenderProbe" / (std::string("Render_Probe.") + state + ".png"))) << state;
}

// A picture too large to make is refused before it is made, with its size and the limits.
TEST_F(DrawingCommands, APictureBeyondTheLimitIsRefused) {
    const fs::path cfg = file("wide.cfg", "[Window00]\nsize_mm=4000,100\n");
    // size_mm 4000 × 100 at scale 16 makes 64000 × 1600, over 32767 on one side.
    const CommandRun r = panelhost("panel " + cfg.string() + " --scale 16 -o " + (dir / "out/").string());
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.out.find("64000 × 1600 pixels: too large (limit 32767 a side, 134217728 in all)"), std::string::npos)
        << r.out;
    // 12000 × 12000 is within 32767 a side but 144000000 in all, over 134217728.
    EXPECT_EQ(error_of([] { host::create_picture(12000, 12000); }),
              "12000 × 12000 pixels: too large (limit 32767 a side, 134217728 in all)");
}

TEST_F(DrawingCommands, AMalformedPanelIsRefusedWithItsLineNumber) {
    // Without commas after the name, "Zephel_Instr!Torque 10 10" is one field, so x and y are
    // missing.
    const fs::path cfg = file("bad.cfg", "[Window00]\nsize_mm=100,100\ngauge00=Zephel_Instr!Torque 10 10\n");
    const CommandRun r = panelhost("panel " + cfg.string() + " -o " + (dir / "out.png").string());
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.out.find("bad.cfg:3: gauge00: expected Module!Gauge, x, y"), std::string::npos) << r.out;
    // A refused panel writes no output file.
    EXPECT_FALSE(fs::exists(dir / "out.png"));
}

}  // namespace
