// The player's track list, its tags on the display, the folder choice and the state file.
#include "player_module_fixture.h"

namespace {

using namespace player_test;

// Each test gets the fixture's sandbox, so music() and the state file are created fresh per test
// and vanish with it.
class PlayerTracks : public PlayerModule {
protected:
    // The music folder sits under the sandbox root, beside the working folder, so a saved folder
    // path is absolute and not inside the folder the state file lives in.
    fs::path music() {
        const fs::path folder = sandbox.root / "music";
        fs::create_directories(folder);
        return folder;
    }
    // STATE_FILE is relative, so the state file is looked up inside the working folder that the
    // sandbox made current.
    fs::path state_file() { return sandbox.work / STATE_FILE; }

    // The display text of a track made of these bytes.
    void start_track_of(const std::string& bytes) {
        // Every call rewrites the same file, so a later case in a loop reads only its own bytes
        // and never an older track's.
        const fs::path track = music() / "track.mp3";
        write_file(track, bytes);
        // A one-track list makes the file current, and read_current_track_tags then fills the
        // title, artist, album and display text from it.
        player::install_track_list({platform::widen(track.string())});
        player::read_current_track_tags();
    }

    // The contents are written first because PRE_INSTALL is where the module reads the state file
    // back.
    void restore_from(const std::string& contents) {
        write_file(state_file(), contents);
        gauge().gauge_callback(&gauge(), PANEL_SERVICE_PRE_INSTALL, 0);
    }
    // PRE_KILL is where the module writes the state file, as the state-file tests below check.
    void kill() { gauge().gauge_callback(&gauge(), PANEL_SERVICE_PRE_KILL, 0); }

    // "FOLDER" in the state file's words: each byte on its own line, then 0.
    static std::string folder_lines(const std::string& folder) {
        std::string text;
        // Each byte goes through signed char, so bytes above 0x7F come out negative: 0xC0 is
        // written -64 and 0xE9 -23. For "C:\\M" the text is "67\r\n58\r\n92\r\n77\r\n0", with no
        // line break after the final 0.
        for (char byte : folder) text += std::to_string(static_cast<signed char>(byte)) + "\r\n";
        return text + "0";
    }
};

// ---- tags and the display ----

TEST_F(PlayerTracks, TagsBecomeTheDisplayText) {
    // The display text is artist, album and title joined by " - ", then three spaces, then the
    // same again: "A - B - C" gives 9 + 3 + 9 = 21 characters.
    struct Case {
        const char* what;
        std::string bytes;
        const char *title, *artist, *album, *text;
    } cases[] = {
        {"a tag", std::string(40, 'x') + id3v1_tag("C", "A", "B"), "C", "A", "B", "A - B - C   A - B - C"},
        {"fields of thirty characters, spaces kept", std::string(10, 'x') + id3v1_tag(std::string(30, 't'), "Art  ", "Al"),
         "tttttttttttttttttttttttttttttt", "Art  ", "Al",
         "Art   - Al - tttttttttttttttttttttttttttttt   Art   - Al - tttttttttttttttttttttttttttttt"},
        {"no tag", std::string(300, 'x'), "", "Not found ID3v1 tag", "",
         "Not found ID3v1 tag -  -    Not found ID3v1 tag -  - "},
        // Too short to seek back 128 bytes: the marker and the fields come from the start.
        {"a short file starting with a tag", "TAG" + tag_field("T") + tag_field("R") + "Alb", "T", "R", "Alb",
         "R - Alb - T   R - Alb - T"},
        {"a short file", "ID3 and little else", "", "Not found ID3v1 tag", "",
         "Not found ID3v1 tag -  -    Not found ID3v1 tag -  - "},
    };
    // All cases share one fixture, so each case checks that the fields and the scroll offset are
    // replaced, not merely set once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_track_of(c.bytes);
        EXPECT_STREQ(player::nazvanijePesni, c.title);
        EXPECT_STREQ(player::artist, c.artist);
        EXPECT_STREQ(player::al6bom, c.album);
        EXPECT_STREQ(player::id3Tag, c.text);
        // The stored length must match the built text, because the scrolling in display() works
        // from dlinaId3Tag and not from the string.
        EXPECT_EQ(player::dlinaId3Tag, static_cast<SINT32>(std::strlen(c.text)));
        EXPECT_EQ(player::sdvigId3Tag, 0);
    }
}

TEST_F(PlayerTracks, AShortReadLeavesNothingOfThePreviousTrack) {
    start_track_of(std::string(200, 'x') + id3v1_tag("Long Title", "Long Artist", "Long Album"));
    // This file is 33 bytes, too short to seek back 128, so it is read from its start. The artist
    // and album must come out empty rather than keep the previous track's longer values.
    start_track_of("TAG" + tag_field("Short"));  // the artist and album fields are cut off
    EXPECT_STREQ(player::nazvanijePesni, "Short");
    EXPECT_STREQ(player::artist, "");
    EXPECT_STREQ(player::al6bom, "");
}

TEST_F(PlayerTracks, ATrackThatCanNoLongerBeOpenedShowsAsUntagged) {
    start_track_of(std::string(200, 'x') + id3v1_tag("Title", "Artist", "Album"));
    fs::remove(music() / "track.mp3");
    // Reading again after the file is gone must still replace the old tags: the untagged text is
    // 25 + 3 + 25 = 53 characters.
    player::read_current_track_tags();
    EXPECT_STREQ(player::artist, "Not found ID3v1 tag");
    EXPECT_STREQ(player::nazvanijePesni, "");
    EXPECT_EQ(player::dlinaId3Tag, 53);
}

TEST_F(PlayerTracks, ShortTextsShowTheirFirstHalfAndLongOnesScroll) {
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"A - B - C   A - B - C", "A - B - C "},
        {"", ""},
        {std::string(47, 'a'), std::string(23, 'a')},
        {std::string(24, 'a') + std::string(24, 'b'), std::string(24, 'a')},
    };
    // A short text shows its first length/2 characters: 21 gives 10, 47 gives 23 and 48 gives 24.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::strcpy(player::id3Tag, c.text.c_str());
        player::dlinaId3Tag = static_cast<SINT32>(c.text.size());
        // The offset and the tick count are zeroed per case so that no scrolling left from an
        // earlier case shifts what is shown.
        player::sdvigId3Tag = player::scroll_ticks = 0;
        EXPECT_EQ(display(), c.shown);
        EXPECT_EQ(display(), c.shown);  // cutting the text again changes nothing
    }
}

TEST_F(PlayerTracks, ALongTextMovesOnEveryEleventhCallAndStartsAgainAfterOneCopy) {
    const std::string line = "Not found ID3v1 tag -  - ";  // the untagged text: 53 characters
    std::strcpy(player::id3Tag, (line + "   " + line).c_str());
    player::dlinaId3Tag = 53;
    std::vector<std::string> shown;
    // 11 * 28 = 308 calls reach index 296, the step that goes past the halfway offset and wraps
    // back to 0.
    for (int call = 0; call < 11 * 28; ++call) shown.push_back(display());
    // The window is 24 characters wide. Calls 0 to 9 show offset 0, call 10 shows offset 1, and
    // each 11 calls after that add one.
    EXPECT_EQ(shown[0], line.substr(0, 24));
    EXPECT_EQ(shown[9], shown[0]);
    EXPECT_EQ(shown[10], (line + "   ").substr(1, 24));  // the eleventh call moves by one
    EXPECT_EQ(shown[10 + 11 * 25], (line + "   " + line).substr(26, 24));  // offset 26 = 53 / 2
    EXPECT_EQ(shown[10 + 11 * 26], shown[0]);  // past half the text: back to the start
    EXPECT_EQ(std::string(player::id3Tag).size(), 53u);  // the text itself is untouched
}

// ---- the folder choice and the track list ----

TEST_F(PlayerTracks, TheListHoldsTheFolderFilesNamedMp3InNameOrder) {
    const fs::path folder = music();
    for (const char* name : {"b.mp3", "C.MP3", "a.Mp3", "d.mp3.txt", "e.mp", "notes.txt"}) write_file(folder / name, "x");
    fs::create_directory(folder / "f.mp3");  // a folder, not a track
    // The trailing slash is part of the folder string, and each entry is that prefix plus the file
    // name.
    const std::vector<std::u16string> tracks = player::sazdat6SpisakFajlav(folder.string() + "/");
    const std::u16string prefix = platform::widen(folder.string() + "/");
    // Only regular files whose extension is mp3 in any letter case are kept, so "d.mp3.txt",
    // "e.mp" and the folder "f.mp3" are left out. Sorting ignores case, which puts C.MP3 after
    // b.mp3 although 'C' sorts before 'b' as a byte.
    EXPECT_EQ(tracks, (std::vector<std::u16string>{prefix + u"a.Mp3", prefix + u"b.mp3", prefix + u"C.MP3"}));
}

TEST_F(PlayerTracks, ChoosingAFolderWithTracksStopsThePlayerAndWaitsAtTheFirst) {
    write_mp3(music() / "one.mp3", "One", "Artist", "Album");
    write_mp3(music() / "two.mp3", "Two", "Artist", "Album");
    // The gauge starts in a non-idle state so the test can show that choosing a folder puts it
    // back to the first track with nothing playing.
    set_state({1, 1, 1, 2, 3});
    link_to_player();
    // Saving is turned off first so the test can show that a chosen folder with tracks turns it
    // back on.
    player::neSahranxtsx = true;
    platform::control::set_folder_choice(platform::FolderChoice::chosen, music().string());
    click("Choose folder");
    pass();
    // Only 0x407 is posted: the player is stopped and no track-start sequence follows.
    EXPECT_EQ(message_ids(events), (std::vector<std::uint32_t>{0x407}));
    EXPECT_EQ(state(), (PlayerState{0, 0, 0, 0, 2}));
    EXPECT_EQ(player::dejstvije, 0);
    EXPECT_EQ(player::path, music().string());
    EXPECT_FALSE(player::neSahranxtsx);
    EXPECT_EQ(player::fajly[0], platform::widen((music() / "one.mp3").string()));
}

TEST_F(PlayerTracks, AFolderWithoutTracksLeavesAPlayingTrackPlayingAndTheGaugeIdle) {
    set_state({1, 0, 1, 2, 3});
    link_to_player();
    // The tag text and the saving flag are set beforehand to show that an empty folder touches
    // neither.
    std::strcpy(player::id3Tag, "still shown");
    player::dlinaId3Tag = 11;
    player::neSahranxtsx = true;
    platform::control::set_folder_choice(platform::FolderChoice::chosen, music().string());
    click("Choose folder");
    pass();
    EXPECT_TRUE(message_ids(events).empty());  // the player is not stopped
    EXPECT_EQ(state(), (PlayerState{0, 0, 0, 0, 0}));
    EXPECT_STREQ(player::id3Tag, "still shown");
    EXPECT_TRUE(player::neSahranxtsx);
    click("Play/Stop");
    pass();
    EXPECT_EQ(state(), (PlayerState{0, 0, 0, 0, 0}));  // Play starts nothing
}

TEST_F(PlayerTracks, ACancelledOrPathlessChoiceKeepsTheListAndThePlayer) {
    struct Case {
        platform::FolderChoice choice;
        std::string path;
        std::optional<std::string> path_after;
    } cases[] = {
        {platform::FolderChoice::cancelled, "", "/kept"},
        {platform::FolderChoice::no_file_system_path, "", std::nullopt},
        // A path longer than the folder's buffer cannot be handed over.
        {platform::FolderChoice::chosen, "/" + std::string(1039, 'x'), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path_after.value_or("(none)"));
        // The cases share one fixture, so the player state is reset at the start of each case.
        reset_player_state();
        set_state({1, 0, 1, 1, 3});
        link_to_player();
        player::path = "/kept";
        // Events from set-up are dropped so the empty check below covers only what the click
        // caused.
        events.clear();
        platform::control::set_folder_choice(c.choice, c.path);
        click("Choose folder");
        pass();
        EXPECT_EQ(player::dejstvije, 0);
        EXPECT_EQ(state(), (PlayerState{1, 0, 1, 1, 3}));
        // A cancelled choice keeps "/kept". A choice with no file-system path, and a path of 1040
        // characters, both clear the path, yet the gauge state and the player stay as they were.
        EXPECT_EQ(player::path, c.path_after);
        EXPECT_TRUE(message_ids(events).empty());
    }
}

// ---- the state file ----

TEST_F(PlayerTracks, TheStateFileHoldsTheFolderBytesTheIndexAndTheVolume) {
    player::path = "C:\\M";
    player::nomerFajla = 3;
    kill();
    // The volume was left alone and is saved as -600. The index 3 is written even though no track
    // list was installed.
    EXPECT_EQ(read_file(state_file()), "67\r\n58\r\n92\r\n77\r\n0\r\n3\r\n-600");
}

TEST_F(PlayerTracks, FolderBytesAboveTheAsciiRangeGoAndComeBackWhole) {
    const fs::path folder = sandbox.root / "caf\xC0\xE9";
    fs::create_directory(folder);
    for (const char* name : {"1.mp3", "2.mp3", "3.mp3"}) write_mp3(folder / name, name, "A", "B");
    player::path = folder.string();
    player::nomerFajla = 2;
    player::gromkast6 = -1200;
    kill();
    const std::string saved = read_file(state_file());
    // Both name bytes come back as -64 and -23, followed by the 0 that ends the name, the index
    // and the volume.
    EXPECT_NE(saved.find("\r\n-64\r\n-23\r\n0\r\n2\r\n-1200"), std::string::npos) << saved;

    // The reset clears the path, index and volume, so the values seen after PRE_INSTALL can only
    // have come from the file.
    reset_player_state();
    gauge().gauge_callback(&gauge(), PANEL_SERVICE_PRE_INSTALL, 0);
    EXPECT_EQ(player::path, folder.string());
    EXPECT_EQ(player::kalVaFajlav, 3);
    EXPECT_EQ(player::nomerFajla, 2);
    EXPECT_EQ(player::gromkast6, -1200);
    EXPECT_FALSE(player::neSahranxtsx);
}

TEST_F(PlayerTracks, RestoreReadsWhatAHandEditedFileSays) {
    const fs::path folder = sandbox.root / "\xC0";
    fs::create_directory(folder);
    for (const char* name : {"1.mp3", "2.mp3", "3.mp3"}) write_mp3(folder / name, name, "A", "B");
    const std::string root = folder_lines(sandbox.root.string() + "/");
    // Dropping the final "0" leaves the root's byte lines with their trailing CRLF, so each case
    // appends its own last name byte and what follows it.
    const std::string head = root.substr(0, root.size() - 1);  // the root's bytes without its 0
    struct Case {
        const char* what;
        std::string contents;
        std::optional<std::string> path;
        SINT32 index, volume;
    } cases[] = {
        {"192 for the byte 0xC0", head + "192\r\n0\r\n1\r\n-900", folder.string(), 1, -900},
        {"-64 for the byte 0xC0", head + "-64\r\n0\r\n2\r\n-900", folder.string(), 2, -900},
        {"256 ends the name", head + "-64\r\n256\r\n1\r\n-900", folder.string(), 1, -900},
        {"an index equal to the count", head + "-64\r\n0\r\n3\r\n-900", folder.string(), 0, -900},
        {"an index of -1", head + "-64\r\n0\r\n-1\r\n-900", folder.string(), 0, -900},
        {"no index and no volume", head + "-64\r\n0", folder.string(), 0, -600},
        {"an index that is no number", head + "-64\r\n0\r\nx\r\n-900", folder.string(), 0, -600},
        {"LF alone and blanks", head + "-64 0\n 2\n\n-900\n", folder.string(), 2, -900},
        {"a volume above the range", head + "-64\r\n0\r\n1\r\n5000", folder.string(), 1, 0},
        {"a volume below the range", head + "-64\r\n0\r\n1\r\n-99999999999", folder.string(), 1, -10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_player_state();
        // Several cases expect index 0, and starting from 2 shows that the index is set from the
        // file or reset, never kept.
        player::nomerFajla = 2;  // a kept index must not survive into the new list
        restore_from(c.contents);
        EXPECT_EQ(player::path, c.path);
        EXPECT_EQ(player::kalVaFajlav, 3);
        EXPECT_EQ(player::nomerFajla, c.index);
        EXPECT_EQ(player::gromkast6, c.volume);
        EXPECT_FALSE(player::neSahranxtsx);
    }
}

TEST_F(PlayerTracks, AStateFileWithoutAValidFolderTurnsSavingOffAndIsLeftAsItIs) {
    const std::string root = folder_lines(sandbox.root.string());
    // root_bytes ends with a CRLF but has no 0 entry, so the name is never closed.
    const std::string root_bytes = root.substr(0, root.size() - 1);
    struct Case {
        const char* what;
        std::string contents;
    } cases[] = {
        {"an empty file", ""},
        {"a name that starts with its end", "0\r\n1\r\n-600"},
        {"a folder that no longer exists", folder_lines("/no/such/folder") + "\r\n1\r\n-600"},
        {"a file that ends before the zero entry", root_bytes},
        {"something else before the zero entry", root_bytes + "x\r\n0\r\n1\r\n-600"},
        {"a name longer than the folder's buffer", folder_lines(sandbox.root.string() + std::string(1040, '/')) + "\r\n1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_player_state();
        player::path = "/an/older/folder";
        // The list and index are set beforehand so the test can show that a failed restore keeps
        // them and clears only the path.
        player::install_track_list(TRACKS);
        player::nomerFajla = 1;
        restore_from(c.contents);
        EXPECT_EQ(player::path, std::nullopt);
        EXPECT_TRUE(player::neSahranxtsx);
        EXPECT_EQ(player::kalVaFajlav, 3);  // the list stays as it was
        EXPECT_EQ(player::nomerFajla, 1);
        kill();
        // With saving off, PRE_KILL must leave the file exactly as it was, even an empty or
        // unreadable one.
        EXPECT_EQ(read_file(state_file()), c.contents);
    }
}

TEST_F(PlayerTracks, WithoutAStateFileNothingChangesAndAKillWritesAnEmptyOne) {
    player::gromkast6 = -1500;
    player::nomerFajla = 2;
    // With no file there is nothing to restore, and the volume and index set above must survive.
    gauge().gauge_callback(&gauge(), PANEL_SERVICE_PRE_INSTALL, 0);
    EXPECT_EQ(player::path, std::nullopt);
    EXPECT_FALSE(player::neSahranxtsx);
    EXPECT_EQ(player::gromkast6, -1500);
    EXPECT_EQ(player::nomerFajla, 2);
    kill();
    EXPECT_TRUE(fs::exists(state_file()));
    // With no folder known, the file that is written is empty.
    EXPECT_EQ(read_file(state_file()), "");
    // That empty file turns saving off at the next install, until a folder is chosen.
    gauge().gauge_callback(&gauge(), PANEL_SERVICE_PRE_INSTALL, 0);
    EXPECT_TRUE(player::neSahranxtsx);
}

TEST_F(PlayerTracks, ASaveThatFailsKeepsTheOldFile) {
    write_file(state_file(), "kept");
    // A directory at the name of the temporary file makes creating it fail, which shows that
    // saving goes through that temporary file.
    fs::create_directory(state_file().string() + ".tmp");  // the new file cannot be made
    player::path = "/somewhere";
    kill();
    EXPECT_EQ(read_file(state_file()), "kept");
    EXPECT_TRUE(fs::is_directory(state_file().string() + ".tmp"));
    fs::remove(state_file().string() + ".tmp");
    kill();
    // Once the temporary name is free, the save goes through and nothing is left at the temporary
    // name.
    EXPECT_EQ(read_file(state_file()), folder_lines("/somewhere") + "\r\n0\r\n-600");
    EXPECT_FALSE(fs::exists(state_file().string() + ".tmp"));
}

// The disk full while saving, or any other step of the writing failing: the state saved
// before survives whole and is what the next set-up restores.
TEST_F(PlayerTracks, ASaveThatFailsAtAnyStepLeavesTheOldStateToTheNextRun) {
    using platform::control::FileWriteStep;
    write_mp3(music() / "a.mp3", "A", "Artist", "Album");
    write_mp3(music() / "b.mp3", "B", "Artist", "Album");
    const std::string saved = folder_lines(music().string()) + "\r\n1\r\n-900";
    // The failure is injected at each step in turn, from creating the temporary file to renaming
    // it over the old one.
    for (FileWriteStep step : {FileWriteStep::create, FileWriteStep::write, FileWriteStep::flush, FileWriteStep::sync,
                               FileWriteStep::close, FileWriteStep::rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        reset_player_state();
        restore_from(saved);
        // The changed index and volume would be written if the save succeeded, so finding index 1
        // and volume -900 afterwards proves the old file survived.
        player::nomerFajla = 0;
        player::gromkast6 = -300;
        platform::control::fail_file_writes(step);
        kill();
        // The injection is turned off before checking, so the later reads and the install are not
        // made to fail.
        platform::control::fail_file_writes(FileWriteStep::none);
        EXPECT_EQ(read_file(state_file()), saved);
        EXPECT_FALSE(fs::exists(state_file().string() + ".tmp"));
        reset_player_state();
        gauge().gauge_callback(&gauge(), PANEL_SERVICE_PRE_INSTALL, 0);
        EXPECT_EQ(player::path, music().string());
        EXPECT_EQ(player::nomerFajla, 1);
        EXPECT_EQ(player::gromkast6, -900);
    }
}

// A state file grown far beyond what it can hold is read from its start only: the state at
// its head is restored; one whose head names no folder turns saving off and is left alone.
TEST_F(PlayerTracks, AnOversizedStateFileIsReadFromItsStart) {
    write_mp3(music() / "a.mp3", "A", "Artist", "Album");
    write_mp3(music() / "b.mp3", "B", "Artist", "Album");
    // The valid head is followed by about 20 MB of '7' that must not be parsed.
    restore_from(folder_lines(music().string()) + "\r\n1\r\n-900\r\n" + std::string(20'000'000, '7'));
    const auto read = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.type == "file"; });
    ASSERT_NE(read, events.end());
    // The read is capped at 65536 bytes, and the path is reported with backslashes, relative to
    // the working folder.
    EXPECT_EQ(read->text, "read .\\Windmere\\Volcra18\\mp3Player.cfg (65536 bytes)");
    EXPECT_EQ(player::path, music().string());
    EXPECT_EQ(player::nomerFajla, 1);
    EXPECT_EQ(player::gromkast6, -900);
    EXPECT_FALSE(player::neSahranxtsx);

    reset_player_state();
    std::string endless;
    // At four bytes a line this is 8 MB of name bytes with no 0 entry in the first 65536 bytes, so
    // no folder name ends.
    for (int i = 0; i < 2'000'000; ++i) endless += "47\r\n";
    restore_from(endless);
    EXPECT_EQ(player::path, std::nullopt);
    EXPECT_TRUE(player::neSahranxtsx);
    kill();
    // With saving off, the kill leaves the full 8 MB file in place, not just the part that was
    // read.
    EXPECT_EQ(read_file(state_file()).size(), endless.size());
}

TEST_F(PlayerTracks, WithoutItsFolderTheStateIsNotSaved) {
    // With the folder removed, PRE_KILL must not create it again in order to save.
    fs::remove_all(sandbox.work / "Windmere");
    player::path = "/somewhere";
    kill();
    EXPECT_FALSE(fs::exists(sandbox.work / "Windmere"));
}

TEST_F(PlayerTracks, ARestoreReplacesTheTrackListAndStartsNothing) {
    write_mp3(music() / "only.mp3", "Only", "A", "B");
    set_state({0, 1, 1, 2, 3});
    // The file names the folder with its single track, index 0 and volume -600.
    restore_from(folder_lines(music().string()) + "\r\n0\r\n-600");
    // The state afterwards differs from the one set above only in its last two fields. No message
    // is posted, so the restore starts nothing.
    EXPECT_EQ(state(), (PlayerState{0, 1, 1, 0, 1}));
    EXPECT_EQ(player::fajly, (std::vector<std::u16string>{platform::widen((music() / "only.mp3").string())}));
    EXPECT_TRUE(message_ids(events).empty());
}

}  // namespace
