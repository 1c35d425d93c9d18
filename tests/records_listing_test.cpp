// `panelhost records`: every record of a module as a gauge's table reads, as text and JSON.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "gauge_test_support.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What follows the first line (which names the module by the path given).
std::string after_first_line(const std::string& text) { return text.substr(text.find('\n') + 1); }

// The probe's records, column by column: nesting, the table with the host's angles, failure
// lists, callbacks named by first use, and the mouse list with its regions, areas and tooltip.
TEST(RecordsListing, TextReadsAsTheGaugesTable) {
    const CommandRun r = panelhost("records " + fixture_module_path("LifecycleProbe"));
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(r.out.rfind("module " + fixture_module_path("LifecycleProbe") +
                              "  id 0x13 host version 0x900 flags 0 priority 0, 1 gauges\n",
                          0),
              0u)
        << r.out;
    EXPECT_EQ(after_first_line(r.out), R"(
gauge Probe  50 mm  version 0x320  gauge callback cb1  routines none
  elements
    [0] static bitmap 100 at (0,0) flags 0x3
    [1] needle bitmap 110 at (50,40) pivot (3,3) flags 0x4083
        var 0x20 callback cb2
        table  0 → (50,10) 0.0°  100 → (90,40) 90.0°
        failures 20/1 21/2
    [2] icon bitmap 120 at (5,5) flags 0x3
        var 0x30 scale 1 pictures 2 callback cb3
        failures 21/2 22/3
  mouse
    region (0,0,0,0) help 0xA000
      region (10,10,30,30) help 0xA001
        click (0,0,20,20) cursor 5 flags 0x20000000 callback cb4
      end region
      region (60,50,10,10) help 0xA002
        tooltip "Probe tooltip"
        click (0,0,100,100) cursor 5 flags 0x80000000 event 0x10001
      end region
    end region
    end list
)");
}

// Every element kind's columns, and an older-format gauge as the host sees it after its own
// install routine ran.
TEST(RecordsListing, EveryElementKindAndTheOlderFormat) {
    const CommandRun kinds = panelhost("records " + fixture_module_path("RenderProbe"));
    ASSERT_EQ(kinds.exit_code, 0) << kinds.out;
    for (const char* line : {
             "    [3] moving bitmap 230 at (150,20) flags 0x83\n        x var none 0..0\n        y var 0x22 0..10 callback none\n",
             "    [5] slider bitmap 250 at (20,100) flags 0x4003\n        x var 0x24 scale 2 callback none\n",
             "    [6] sprite bitmap 260 at (120,90) centre (150,120) flags 0x4083\n",
             "        rotation var 0x28 scale 1 callback none\n        texture scale 1 x 1\n",
             "    [7] string bitmap -1 at (10,128) flags 0x5\n        vars 0x29 none none callback cb1\n"
             "        box 90x26 chars 6 colours 0xFF/0xFF00/0xFFFFFF font \"Arial\" weight 700 charset 1 text flags 0x25\n",
             "    [8] icon bitmap 270 at (60,10) flags 0x7\n        var none scale 1 pictures 1 callback cb2\n"
             "        failures 22/3\n",
         })
        EXPECT_NE(kinds.out.find(line), std::string::npos) << line << "\nnot in:\n" << kinds.out;

    const CommandRun older = panelhost("records " + fixture_module_path("OlderProbe"));
    ASSERT_EQ(older.exit_code, 0) << older.out;
    EXPECT_NE(older.out.find("gauge OlderProbe  10 mm  version 0x262  gauge callback none  routines query install "
                             "initialize update generate draw kill\n"),
              std::string::npos)
        << older.out;
    EXPECT_NE(older.out.find("    [1] needle bitmap 8192 at (50,50) pivot (0,0) flags 0x4003\n        var 0x40 callback cb1\n"),
              std::string::npos)
        << older.out;
}

TEST(RecordsListing, JsonCarriesTheSameRecords) {
    const CommandRun r = panelhost("records --json " + fixture_module_path("LifecycleProbe") + " Probe");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const json listing = json::parse(r.out);
    EXPECT_EQ(listing["linkage"]["gauges"], 1);
    const json& probe = listing["gauges"].at(0);
    EXPECT_EQ(probe["name"], "Probe");
    EXPECT_EQ(probe["gauge_callback"], "cb1");
    const json& needle = probe["elements"].at(1);
    EXPECT_EQ(needle["depth"], 1);
    EXPECT_EQ(needle["kind"], "needle");
    EXPECT_EQ(needle["image_flags"], "0x4083");
    EXPECT_EQ(needle["variable"], "0x20");
    EXPECT_EQ(needle["table"].at(1), (json{{"value", 100.0}, {"point", {90, 40}}, {"angle", 90.0}}));
    EXPECT_EQ(needle["failures"], (json::array({{{"key", 20}, {"action", 1}}, {{"key", 21}, {"action", 2}}})));
    const json& mouse = probe["mouse"];
    ASSERT_EQ(mouse.size(), 10u);
    EXPECT_EQ(mouse[5]["kind"], "tooltip");
    EXPECT_EQ(mouse[5]["text"], "Probe tooltip");
    EXPECT_EQ(mouse[6]["event"], "0x10001");
    EXPECT_EQ(mouse[9]["kind"], "end list");
}

// Every gauge of every module is listed, in catalogue order, as text and as JSON; listing calls
// no gauge callback, so it has no side effects (the Player writes no state file).
TEST(RecordsListing, EveryGaugeOfEveryModule) {
    const fs::path dir = fs::temp_directory_path() / ("records_listing_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* module : {"Zephel_Instr", "Player", "Ptv_Hx70.turb_temp", "Kx1Oil", "rw400_landinglight_move"}) {
        const CommandRun list = panelhost("list " + gauge_module_path(module));
        ASSERT_EQ(list.exit_code, 0) << list.out;
        std::vector<std::string> catalogue;
        std::istringstream lines(list.out);
        for (std::string name, width; lines >> name >> width;) catalogue.push_back(name);

        const CommandRun text = panelhost("records " + gauge_module_path(module));
        const CommandRun as_json = panelhost("records " + gauge_module_path(module) + " --json");
        ASSERT_EQ(text.exit_code, 0) << text.out;
        ASSERT_EQ(as_json.exit_code, 0) << as_json.out;
        const json listing = json::parse(as_json.out);
        ASSERT_EQ(listing["gauges"].size(), catalogue.size()) << module;
        std::size_t at = 0;
        for (std::size_t i = 0; i < catalogue.size(); ++i) {
            const json& gauge = listing["gauges"][i];
            EXPECT_EQ(gauge["name"], catalogue[i]) << module;
            EXPECT_FALSE(gauge["elements"].empty()) << catalogue[i];
            EXPECT_EQ(gauge["elements"][0]["kind"], "static") << catalogue[i] << ": the background comes first";
            if (!gauge["mouse"].empty()) {  // a gauge may have no mouse list
                EXPECT_EQ(gauge["mouse"].back()["kind"], "end list") << catalogue[i];
            }
            at = text.out.find("\ngauge " + catalogue[i] + "  ", at);
            EXPECT_NE(at, std::string::npos) << catalogue[i] << " not listed in order";
        }
    }
    // Placed and killed for real, the Player would write its state file here.
    fs::create_directories(dir / "Windmere" / "Volcra18");
    const CommandRun quiet =
        panelhost("--help > /dev/null && cd " + dir.string() + " && " PANELHOST " records " + gauge_module_path("Player"));
    EXPECT_EQ(quiet.exit_code, 0) << quiet.out;
    EXPECT_TRUE(fs::is_empty(dir / "Windmere" / "Volcra18"));
    fs::remove_all(dir);
}

}  // namespace
