// The player as a user runs it with panelhost: a working folder laid out with the stand-in
// player, a folder of three tagged MP3 files chosen, played, paused, skipped and stopped by
// clicks; the saved state taken up again by a new install in the same working folder.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "gauge_test_support.h"
#include "player_test_support.h"

namespace {

using namespace player_test;

// The buttons' middles, as clicks.
const std::string CHOOSE_FOLDER = " click 702 262", PLAY_STOP = " click 345 262", PAUSE = " click 466 262",
                  NEXT = " click 586 262", PREVIOUS = " click 225 262";

// Each test drives the Player gauge module through the panelhost program after writing three
// tagged MP3 files into a music folder in its sandbox, then checks panelhost's printed events, the
// player log under Windmere/Volcra18 and the saved state file, all found through the working
// folder that panelhost lays out.
class PlayerPanelhost : public ::testing::Test {
protected:
    void SetUp() override {
        // The titles One, Two and Three give file names whose name order is One, Three, Two, which
        // is the order the tests expect tracks to play in.
        for (const char* title : {"One", "Two", "Three"})
            write_mp3(music / (std::string(title) + ".mp3"), title, "Artist", "Album");
    }

    // Runs panelhost in the working folder and gives back what it printed.
    std::string panelhost(const std::string& options_and_steps) {
        // A nonzero exit is recorded as a failure, but the output is still returned so that the
        // caller's own checks run and print it.
        const CommandRun r = ::panelhost("eval " + gauge_module_path("Player") + " player --workdir " +
                                         workdir.string() + " " + options_and_steps);
        EXPECT_EQ(r.exit_code, 0) << r.out;
        return r.out;
    }

    Sandbox sandbox;
    // Built in a lambda so that the folder exists as soon as the fixture does; this relies on
    // sandbox being declared above, since members are initialised in declaration order.
    const fs::path music = [this] {
        fs::create_directory(sandbox.root / "music");
        return sandbox.root / "music";
    }();
    const fs::path workdir = sandbox.root / "simulator";  // laid out by panelhost
    const fs::path log = workdir / "Windmere" / "Volcra18" / "player.log";
    const fs::path state_file = workdir / STATE_FILE;
};

TEST_F(PlayerPanelhost, ClicksChoosePlayPauseSkipAndStopAndTheStateIsTakenUpAgain) {
    // Variable 364 is set to 1 before the first frame, and each click is followed by one or two
    // frames so that the module's step runs before the next click.
    const std::string out = panelhost("--choose-folder " + music.string() + " set 364 1 frame" + CHOOSE_FOLDER +
                                      " frame" + PLAY_STOP + " frame 2" + PAUSE + " frame" + PLAY_STOP + " frame" +
                                      NEXT + " frame 2" + NEXT + " frame 2" + PREVIOUS + " frame 2" + PLAY_STOP +
                                      " frame");
    EXPECT_NE(out.find("  folder \"Choose a folder\": chosen " + music.string() + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  launch .\\Windmere\\Volcra18\\player.exe\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  message 0x401 -600 0 to Class_VneshnijPraigryvatel6 \"Window_VneshnijPraigryvatel6\"\n"),
              std::string::npos)
        << out;
    // On the first run there is no saved state, so the config file cannot be read.
    EXPECT_NE(out.find("  file read .\\Windmere\\Volcra18\\mp3Player.cfg (cannot be read)\n"), std::string::npos);
    ASSERT_TRUE(fs::exists(workdir / "Windmere" / "Volcra18" / "player.exe"));

    // The tracks in name order: One, Three, Two.
    const std::string one = (music / "One.mp3").string(), three = (music / "Three.mp3").string(),
                      two = (music / "Two.mp3").string();
    // Player processes may still be closing after panelhost has exited, so the log is read only
    // once they have gone.
    wait_for_players_to_close(log);
    const std::vector<std::string> stopped{"0x407 0", "window closed"};
    // Each inner list is one player run: One records 0x406 and 0x405 from the Pause click and the
    // Play click that follows it, then Next, Next and Previous start Three, Two and Three, and
    // each run ends with 0x407 and its window closing.
    EXPECT_EQ(player_log(log), (std::vector<std::vector<std::string>>{
                                   track_started(one, -600) + std::vector<std::string>{"0x406 0", "0x405 0"} + stopped,
                                   track_started(three, -600) + stopped,
                                   track_started(two, -600) + stopped,
                                   track_started(three, -600) + stopped,
                               }));
    const std::string saved = read_file(state_file);
    EXPECT_TRUE(saved.ends_with("\r\n0\r\n1\r\n-600")) << saved;

    // A new install in the same working folder: Play starts the saved track.
    fs::remove(log);
    // With --json the events come as a JSON object. No --choose-folder is given, so the track that
    // is played must come from the saved state.
    const nlohmann::json again = nlohmann::json::parse(panelhost("--json set 364 1 frame" + PLAY_STOP + " frame"));
    bool state_read = false;
    std::string sent;
    for (const nlohmann::json& event : again["events"]) {
        // The byte count in the read event must equal the saved file's size, which ties this read
        // to the file written by the first run.
        state_read |= event["type"] == "file" && event["text"] == "read .\\Windmere\\Volcra18\\mp3Player.cfg (" +
                                                                    std::to_string(saved.size()) + " bytes)";
        // Each message 1033 with a second parameter of 0 gives one character in its first
        // parameter; joined in order, these must spell the path of Three.mp3, the track the first
        // run stopped on.
        if (event["type"] == "message" && event["message"] == 1033 && event["second"] == 0)
            sent += static_cast<char>(event["first"].get<int>());
    }
    EXPECT_TRUE(state_read) << again;
    EXPECT_EQ(sent, three);
    // Killed while playing: stopped, and the state saved as it was.
    wait_for_players_to_close(log);
    EXPECT_EQ(player_log(log), (std::vector<std::vector<std::string>>{track_started(three, -600) + stopped}));
    // The second run ended while a track was playing, yet the state file must be unchanged byte
    // for byte.
    EXPECT_EQ(read_file(state_file), saved);
}

TEST_F(PlayerPanelhost, WaitingLetsATrackPlayToItsEndAndTheNextOneStart) {
    // The launched player reads PLAYER_STANDIN_SECONDS. The variable is removed again before the
    // log is read, so later tests do not inherit it.
    set_environment("PLAYER_STANDIN_SECONDS", "0.2");
    panelhost("--choose-folder " + music.string() + " set 364 1 frame" + CHOOSE_FOLDER + " frame" + PLAY_STOP +
              " frame wait 1.5 frame 3");
    unset_environment("PLAYER_STANDIN_SECONDS");
    wait_for_players_to_close(log);
    // One's run ends with "track" instead of 0x407, so it finished by itself; Three then starts
    // without any further click and gets 0x407 when the run ends.
    EXPECT_EQ(player_log(log), (std::vector<std::vector<std::string>>{
                                   track_started((music / "One.mp3").string(), -600) +
                                       std::vector<std::string>{"track", "window closed"},
                                   track_started((music / "Three.mp3").string(), -600) +
                                       std::vector<std::string>{"0x407 0", "window closed"},
                               }));
}

TEST_F(PlayerPanelhost, WithoutAFolderChoiceTheBrowserIsCancelled) {
    // Without --choose-folder the browser answers cancelled, and with no tracks the Play click
    // must launch nothing.
    const std::string out = panelhost("set 364 1" + CHOOSE_FOLDER + " frame 2" + PLAY_STOP + " frame");
    EXPECT_NE(out.find("  folder \"Choose a folder\": cancelled\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("launch"), std::string::npos) << out;
}

}  // namespace
