// The live panel behind `panelhost serve`: what a page is sent after a click, a hover, a
// window button, a slider, a failure and a seek of the flight, without the network; then the
// server's pacing of a page that draws slowly, through a WebSocket.
#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "gauge_test_support.h"
#include "host/serve/live_panel.h"
#include "host/serve/live_server.h"

namespace {

host::LivePanelOptions default_panel(std::optional<std::string> timeline = {}) {
    return {ASSETS_DIR "/panel/panel.cfg", GAUGES_DIR, ASSETS_DIR "/panel/cruise.state", std::move(timeline)};
}

bool logged(const host::LiveUpdate& u, const std::string& text) {
    for (const auto& line : u.state["events"])
        if (line.get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

constexpr int MAIN = 0, ELECTRICAL = 4;

TEST(LivePanel, AWindowButtonOpensItsWindowWholeAndAClickRedrawsTheSwitchAndLogsItsEvent) {
    host::LivePanel panel(default_panel());
    EXPECT_EQ(panel.description()["windows"].size(), panel.window_count());
    ASSERT_EQ(panel.whole_windows().size(), 1u) << "the main panel alone is shown at first";
    panel.tick();

    host::LiveUpdate opened = panel.press(MAIN, 1116 + 20, 536 + 20, host::MouseButton::left);  // the electricity button
    panel.release();
    EXPECT_TRUE(logged(opened, "Window00 Electricity_Toggle: key 0x103CA value 10002")) << opened.state.dump();
    EXPECT_TRUE(opened.state["shown"][ELECTRICAL].get<bool>());
    const auto whole = std::find_if(opened.boxes.begin(), opened.boxes.end(), [](const auto& b) { return b.window == ELECTRICAL; });
    ASSERT_NE(whole, opened.boxes.end());
    EXPECT_EQ(whole->box, (host::PixelBox{0, 0, 260, 150})) << "an opened window is sent whole";
    EXPECT_EQ(panel.tile_now(ELECTRICAL, whole->box)->png.substr(1, 3), "PNG");

    host::LiveUpdate clicked = panel.press(ELECTRICAL, 40, 60, host::MouseButton::left);  // the avionics switch
    panel.release();
    EXPECT_TRUE(logged(clicked, "Window04 Avionics_Switch: key 0x102F5 value 0"));
    bool switch_tile = false;
    for (const auto& b : clicked.boxes) switch_tile |= b.window == ELECTRICAL && b.box.meets({20, 30, 50, 100});
    EXPECT_TRUE(switch_tile);
    EXPECT_FALSE(clicked.sounds.empty()) << "the switch's click is heard";
    EXPECT_EQ(clicked.sounds.front().wav.substr(0, 4), "RIFF");

    EXPECT_NE(panel.help(ELECTRICAL, 40, 60).find("Avionics master switch"), std::string::npos);
    EXPECT_EQ(panel.help(ELECTRICAL, 250, 145), "");
}

TEST(LivePanel, SlidersAndFailuresReachTheInstruments) {
    host::LivePanel panel(default_panel());
    panel.tick();
    panel.set_variable(0x3D, 300);
    host::LiveUpdate moved = panel.tick();
    EXPECT_EQ(moved.state["values"]["61"], 300);
    bool airspeed = false;
    for (const auto& b : moved.boxes) airspeed |= b.window == MAIN && b.box.meets({224, 80, 190, 190});
    EXPECT_TRUE(airspeed);
    panel.fail(20);
    EXPECT_EQ(panel.tick().state["failed"], nlohmann::json::array({20}));
    panel.repair(20);
    EXPECT_TRUE(panel.tick().state["failed"].empty());
}

TEST(LivePanel, AHeldRepeatingKnobFiresAgainAsTheFramesRun) {
    host::LivePanel panel(default_panel());
    // The attitude indicator's bars knob repeats while held: at once, then from the ninth frame
    // every second one.
    const std::string bars_up = "Attitude_Indicator: key 0x1030E";
    int events = logged(panel.press(MAIN, 448, 254, host::MouseButton::left), bars_up) ? 1 : 0;
    for (int i = 0; i < 12; ++i) events += logged(panel.tick(), bars_up) ? 1 : 0;
    panel.release();
    EXPECT_EQ(events, 1 + 3);  // frames 9, 11 and 13 of the hold
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(logged(panel.tick(), bars_up));
}

TEST(LivePanel, AFlightPlaysPausesAndSeeksBothWays) {
    host::LivePanel panel(default_panel(ASSETS_DIR "/panel/flights/ils_approach.csv"));
    EXPECT_DOUBLE_EQ(panel.description()["timeline"]["end"].get<double>(), 264);
    for (int i = 0; i < 18; ++i) panel.tick();
    EXPECT_NEAR(panel.state()["time"].get<double>(), 17.0 / 18, 1e-9);
    panel.play(false, 1);
    EXPECT_TRUE(panel.tick().state.is_null()) << "a paused flight stands still";
    EXPECT_NEAR(panel.seek(200).state["time"].get<double>(), 200, 1e-9);
    EXPECT_NEAR(panel.seek(10).state["time"].get<double>(), 10, 1e-9) << "played again from the start";
    EXPECT_EQ(panel.seek(1e9).state["time"].get<double>(), 264);
    panel.play(true, 4);
    EXPECT_TRUE(panel.tick().state.is_null()) << "at its end the flight stops";
}

TEST(LiveServer, ServesThePageFiles) {
    for (const char* name : {"index.html", "live.js", "live.css"}) {
        const host::PageFile* f = host::page_file(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_GT(f->size, 100u);
    }
    EXPECT_EQ(host::page_file("../CMakeLists.txt"), nullptr);
}

// A page on the server's WebSocket that reads what it is sent and says when it has drawn.
class SlowPage {
public:
    explicit SlowPage(unsigned short port) : ws_(io_) {
        namespace asio = boost::asio;
        ws_.next_layer().connect({asio::ip::make_address("127.0.0.1"), port});
        ws_.handshake("127.0.0.1", "/live");
    }
    struct Message {
        bool tile = false;
        nlohmann::json state;  // a frame's
    };
    Message read() {
        boost::beast::flat_buffer buffer;
        ws_.read(buffer);
        const std::string data = boost::beast::buffers_to_string(buffer.data());
        if (!ws_.got_text()) return {!data.empty() && data[0] == 1, {}};
        nlohmann::json j = nlohmann::json::parse(data);
        return {false, j["type"] == "frame" ? j : nlohmann::json()};
    }
    // Reads up to the next frame's state, counting the tiles before it.
    nlohmann::json next_frame(int& tiles) {
        for (;;) {
            Message m = read();
            tiles += m.tile;
            if (!m.state.is_null()) return m.state;
        }
    }
    void drawn() { ws_.write(boost::asio::buffer(std::string(R"({"type":"drawn"})"))); }

private:
    boost::asio::io_context io_;
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws_;
};

TEST(LiveServer, APageThatHasNotDrawnIsOwedItsPicturesAndGetsThemWhenItHas) {
    // The approach flight moves needles every frame, on a fast clock.
    host::LivePanel panel(default_panel(ASSETS_DIR "/panel/flights/ils_approach.csv"));
    host::LiveServer server(panel, {0, 90});
    std::thread serving([&] { server.run(); });
    {
        SlowPage page(server.port());
        int tiles = 0;
        page.next_frame(tiles);  // the description, the shown windows whole and the state
        // Not drawing: two frames come with their pictures, then frames come without.
        int with_pictures = 0;
        long long last_frame = -1;
        for (int i = 0; i < 12; ++i) {
            int frame_tiles = 0;
            const nlohmann::json state = page.next_frame(frame_tiles);
            EXPECT_EQ(state.value("ack", false), frame_tiles > 0) << i;
            with_pictures += state.value("ack", false);
            EXPECT_FALSE(state["events"].is_null());  // the log goes on
            // Every frame's state comes, pictures or not.
            if (last_frame >= 0) {
                EXPECT_EQ(state["frames"].get<long long>(), last_frame + 1) << i;
            }
            last_frame = state["frames"].get<long long>();
        }
        EXPECT_EQ(with_pictures, 2);
        // Drawn: what changed meanwhile comes at once, cut from the windows as they are.
        page.drawn();
        int owed = 0;
        nlohmann::json state;
        do state = page.next_frame(owed);
        while (!state.value("ack", false));
        EXPECT_GT(owed, 0);
    }
    server.stop();
    serving.join();
}

}  // namespace
