// The platform services the player uses, on Linux: windows of other programs found by class
// and title and the messages posted to them, starting programs, listing folders, file names
// in UTF-16, and files read and replaced whole.
#include <sys/wait.h>

#include "player_test_support.h"

namespace {

using namespace player_test;

// Each test collects every platform event through the sink, so it can check the text of the latest
// file, launch, message or folder event. TearDown drops the sink and turns off any forced
// file-write failure, so one test's settings cannot reach the next.
class PlayerPlatform : public ::testing::Test {
protected:
    void SetUp() override {
        platform::control::set_event_sink([this](const platform::control::Event& e) { events.push_back(e); });
    }
    void TearDown() override {
        platform::control::set_event_sink({});
        platform::control::fail_file_writes(platform::control::FileWriteStep::none);
    }

    static platform::WindowHandle find() { return platform::find_window(PLAYER_CLASS, PLAYER_TITLE); }

    // Waits up to two seconds for `count` messages to have arrived.
    static std::vector<platform::control::PostedMessage> arrived(PlayerWindowInTest& window, std::size_t count) {
        // Polls every 10 ms, at most 200 times, and then returns whatever has arrived. A short
        // list therefore shows up as a size mismatch in the caller rather than as a hang.
        for (int tries = 0; tries < 200 && window.received().size() < count; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return window.received();
    }

    std::string last_event_text(const std::string& type) const {
        // Searching from the newest event backwards gives the most recent event of that type;
        // "(none)" comes back when no such event exists.
        for (auto e = events.rbegin(); e != events.rend(); ++e)
            if (e->type == type) return e->text;
        return "(none)";
    }

    Sandbox sandbox;
    std::vector<platform::control::Event> events;
};

TEST_F(PlayerPlatform, AWindowIsFoundByClassAndTitleUntilItCloses) {
    // Before any window is opened the lookup must find nothing.
    EXPECT_EQ(find(), nullptr);
    auto first = std::make_unique<PlayerWindowInTest>();
    const platform::WindowHandle found = find();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(platform::find_window("class_vneshnijpraigryvatel6", "WINDOW_VNESHNIJPRAIGRYVATEL6"), found);  // case aside
    // Both the class and the title must match: a different title, or no title at all, finds
    // nothing.
    EXPECT_EQ(platform::find_window(PLAYER_CLASS, "Another title"), nullptr);
    EXPECT_EQ(platform::find_window(PLAYER_CLASS, nullptr), nullptr);

    auto newer = std::make_unique<PlayerWindowInTest>();
    const platform::WindowHandle newest = find();
    EXPECT_NE(newest, found);  // of two, the newer
    newer->close();
    // Once the newer window closes, the lookup falls back to the older one.
    EXPECT_EQ(find(), found);
    first->close();
    EXPECT_EQ(find(), nullptr);
    // A handle to a window that has gone is still safe to post to.
    EXPECT_FALSE(platform::post_message(found, 0x404, 0, 0));
    EXPECT_EQ(last_event_text("message"), "Class_VneshnijPraigryvatel6 \"Window_VneshnijPraigryvatel6\" (not delivered)");
    // A pointer that was never a window handle is refused as well.
    EXPECT_FALSE(platform::post_message(reinterpret_cast<platform::WindowHandle>(&events), 0x404, 0, 0));
}

// A program's window may come up after its launch returned: it is looked for until it does.
TEST_F(PlayerPlatform, AWindowThatComesUpLateIsWaitedForUntilTheTimeOut) {
    std::unique_ptr<PlayerWindowInTest> late;
    // The window opens on another thread 150 ms later, well inside the 5000 ms limit. The join
    // comes before the checks, since that thread writes late.
    std::thread opener([&late] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        late = std::make_unique<PlayerWindowInTest>();
    });
    const platform::WindowHandle found = platform::wait_for_window(PLAYER_CLASS, PLAYER_TITLE, 5000);
    opener.join();
    EXPECT_NE(found, nullptr);
    EXPECT_EQ(found, find());
    late->close();

    // With no window at all, the wait must last at least its full 100 ms before it returns null.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(platform::wait_for_window(PLAYER_CLASS, PLAYER_TITLE, 100), nullptr);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

TEST_F(PlayerPlatform, MessagesArriveInTheOrderPosted) {
    PlayerWindowInTest window;
    const platform::WindowHandle target = find();
    ASSERT_NE(target, nullptr);
    constexpr std::uint32_t COUNT = 200;  // far more than the window's queue holds at once
    for (std::uint32_t i = 0; i < COUNT; ++i)
        ASSERT_TRUE(platform::post_message(target, 0x409, i, static_cast<std::uint32_t>(-1)));
    const auto received = arrived(window, COUNT);
    ASSERT_EQ(received.size(), COUNT);
    for (std::uint32_t i = 0; i < COUNT; ++i) {
        EXPECT_EQ(received[i].message, 0x409u);
        EXPECT_EQ(received[i].first, i);
        EXPECT_EQ(received[i].second, 0xFFFFFFFFu);
    }
    // The last event recorded is the final post: id 0x409 with the value COUNT - 1, which is 199.
    EXPECT_EQ(events.back().id, 0x409u);
    EXPECT_EQ(events.back().value, COUNT - 1);
}

TEST_F(PlayerPlatform, AWindowGoesWithItsProgram) {
    const pid_t child = fork();
    if (child == 0) {
        platform::control::open_window(PLAYER_CLASS, PLAYER_TITLE);
        // _exit skips destructors and any close, so only the end of the process can take the
        // window away.
        _exit(0);  // without closing it
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(find(), nullptr);
    // Once the child has gone, the folder named after the lowercased class and title under the
    // sandbox's windows folder must be empty.
    EXPECT_TRUE(fs::is_empty(sandbox.root / "windows" / "class_vneshnijpraigryvatel6.window_vneshnijpraigryvatel6"));
}

TEST_F(PlayerPlatform, AProgramStartsFromAPathWithBackslashesAndIsWaitedFor) {
    // The program is copied to where the backslash path points when it is taken relative to the
    // sandbox's working folder.
    fs::copy_file(PLAYER_STANDIN, sandbox.work / "Windmere" / "Volcra18" / "player.exe");
    // The launched program writes its log to the path in PLAYER_STANDIN_LOG.
    setenv("PLAYER_STANDIN_LOG", (sandbox.root / "player.log").c_str(), 1);
    ASSERT_TRUE(platform::run_program(".\\Windmere\\Volcra18\\player.exe"));
    EXPECT_EQ(last_event_text("launch"), ".\\Windmere\\Volcra18\\player.exe");
    const platform::WindowHandle window = find();  // there at once: the start waited for it
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(platform::post_message(window, 0x407, 0, 0));
    // After message 0x407 the window must be gone within 200 polls of 10 ms.
    for (int tries = 0; tries < 200 && find(); ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(find(), nullptr);
    unsetenv("PLAYER_STANDIN_LOG");
}

TEST_F(PlayerPlatform, AMissingProgramIsReported) {
    // Nothing exists at that path in this sandbox, so the launch fails and the event says the
    // program is missing.
    EXPECT_FALSE(platform::run_program(".\\Windmere\\Volcra18\\player.exe"));
    EXPECT_EQ(last_event_text("launch"), ".\\Windmere\\Volcra18\\player.exe (missing)");
    // A program that ends without ever waiting for input counts as started.
    write_file(sandbox.work / "quick.sh", "#!/bin/sh\ntouch ran\n");
    // The owner's permission bits alone are enough to run the script.
    fs::permissions(sandbox.work / "quick.sh", fs::perms::owner_all);
    EXPECT_TRUE(platform::run_program(".\\quick.sh"));
    EXPECT_EQ(last_event_text("launch"), ".\\quick.sh (ended before waiting for input)");
    // The file ran appears in the working folder, which shows the script really ran and that it
    // ran there.
    EXPECT_TRUE(fs::exists(sandbox.work / "ran"));
}

TEST_F(PlayerPlatform, ListingsMatchWildcardsWithoutCaseAndComeInNameOrder) {
    const fs::path folder = sandbox.root / "list";
    fs::create_directory(folder);
    // The names check where *.mp3 must stop: b.mp3x, x.mp and mp3 do not end in .mp3, .mp3 matches
    // with an empty star, and the directory dir.mp3 is never listed.
    for (const char* name : {"Zed.mp3", "alpha.MP3", "beta.mp3", "b.mp3x", ".mp3", "x.mp", "mp3"})
        write_file(folder / name, "");
    fs::create_directory(folder / "dir.mp3");
    const std::string f = folder.string();
    // The expected lists show that order ignores case (Zed comes after beta), that a trailing
    // slash or an upper-case pattern changes nothing, and that a missing folder gives an empty
    // list.
    struct Case {
        std::string folder, pattern;
        std::vector<std::string> names;
    } cases[] = {
        {f, "*.mp3", {".mp3", "alpha.MP3", "beta.mp3", "Zed.mp3"}},
        {f + "/", "*.MP3", {".mp3", "alpha.MP3", "beta.mp3", "Zed.mp3"}},
        {f, "?eta.*", {"beta.mp3"}},
        {f, "*mp3*", {".mp3", "alpha.MP3", "b.mp3x", "beta.mp3", "mp3", "Zed.mp3"}},
        {f + "/missing", "*.mp3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + " " + c.pattern);
        std::vector<std::string> expected;
        // Every name comes back joined to the folder with a single slash, even when the folder was
        // given with a trailing slash.
        for (const std::string& name : c.names) expected.push_back(f + "/" + name);
        EXPECT_EQ(platform::list_files(c.folder.c_str(), c.pattern.c_str()), expected);
    }
}

TEST_F(PlayerPlatform, NarrowNamesAreLatin1InUtf16) {
    // The byte 0xE9 widens to U+00E9, one code unit for each byte, so the two sizes match.
    const std::string name = (sandbox.root / "caf\xE9.mp3").string();
    write_file(name, "bytes");
    const std::u16string wide = platform::widen(name);
    EXPECT_EQ(wide.size(), name.size());
    EXPECT_EQ(wide.substr(wide.size() - 5), u"\u00E9.mp3");
    // Backslashes and drive letters pass through unchanged.
    EXPECT_EQ(platform::widen("C:\\a.mp3"), u"C:\\a.mp3");
    // The widened name opens the file that was written under the narrow name.
    std::FILE* file = platform::open_file(wide.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(platform::open_file((wide + u"\u0416").c_str(), "rb"), nullptr);  // no byte names it
}

TEST_F(PlayerPlatform, FilesAreReadAndReplacedWhole) {
    const char* path = ".\\Windmere\\Volcra18\\state.cfg";
    const fs::path on_disk = sandbox.work / "Windmere" / "Volcra18" / "state.cfg";
    // A file that cannot be read gives nullopt, not an empty string.
    EXPECT_EQ(platform::read_file(path), std::nullopt);
    EXPECT_EQ(last_event_text("file"), "read .\\Windmere\\Volcra18\\state.cfg (cannot be read)");
    // The bytes include CR LF, a zero byte and 0xFF. They are built with an explicit length so
    // that the zero byte is kept, and both the file and the read must match all five.
    const std::string bytes("1\r\n\0\xFF", 5);
    ASSERT_TRUE(platform::replace_file(path, bytes));
    EXPECT_EQ(last_event_text("file"), "write .\\Windmere\\Volcra18\\state.cfg (5 bytes)");
    EXPECT_EQ(read_file(on_disk), bytes);
    EXPECT_EQ(platform::read_file(path), bytes);
    // Empty text leaves an empty file, not a missing one.
    ASSERT_TRUE(platform::replace_file(path, ""));
    EXPECT_EQ(read_file(on_disk), "");

    // The new file cannot be made: the old one stays.
    write_file(on_disk, "old");
    // A directory with the temporary .tmp name blocks the new file, so the write fails before the
    // old file is touched.
    fs::create_directory(on_disk.string() + ".tmp");
    EXPECT_FALSE(platform::replace_file(path, "new"));
    EXPECT_EQ(last_event_text("file"), "write .\\Windmere\\Volcra18\\state.cfg (failed; the old file is kept)");
    EXPECT_EQ(read_file(on_disk), "old");
    fs::remove(on_disk.string() + ".tmp");
    // The new file cannot take the old one's place: it is removed again.
    const fs::path blocked = on_disk.parent_path() / "blocked.cfg";
    // blocked.cfg is a directory that is not empty, so nothing can take its place; the directory
    // stays and the .tmp file must be gone.
    fs::create_directories(blocked / "inside");
    EXPECT_FALSE(platform::replace_file(".\\Windmere\\Volcra18\\blocked.cfg", "new"));
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_FALSE(fs::exists(blocked.string() + ".tmp"));
    // A path whose folders do not exist fails as well.
    EXPECT_FALSE(platform::replace_file(".\\no\\such\\folder\\state.cfg", "x"));
}

// Whichever step of the writing fails (the disk full halfway through the text, a drive that
// cannot flush or sync, a close or rename that fails), the old file stays whole and the new
// one is removed; once the writing works again, the file is replaced.
TEST_F(PlayerPlatform, AReplaceThatFailsAtAnyStepKeepsTheOldFile) {
    using platform::control::FileWriteStep;
    const char* path = ".\\Windmere\\Volcra18\\state.cfg";
    const fs::path on_disk = sandbox.work / "Windmere" / "Volcra18" / "state.cfg";
    write_file(on_disk, "old state");
    // For each forced step, the longer new text must not leave the old file partly overwritten,
    // and no .tmp file may remain.
    for (FileWriteStep step : {FileWriteStep::create, FileWriteStep::write, FileWriteStep::flush, FileWriteStep::sync,
                               FileWriteStep::close, FileWriteStep::rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        platform::control::fail_file_writes(step);
        EXPECT_FALSE(platform::replace_file(path, "a new state, longer than the old one"));
        EXPECT_EQ(last_event_text("file"), "write .\\Windmere\\Volcra18\\state.cfg (failed; the old file is kept)");
        EXPECT_EQ(read_file(on_disk), "old state");
        EXPECT_FALSE(fs::exists(on_disk.string() + ".tmp"));
    }
    platform::control::fail_file_writes(FileWriteStep::none);
    // Once failures are switched off, the same call replaces the file.
    EXPECT_TRUE(platform::replace_file(path, "new state"));
    EXPECT_EQ(read_file(on_disk), "new state");
}

// A disk that is really full: the new file is /dev/full, which refuses every byte.
TEST_F(PlayerPlatform, AFullDiskKeepsTheOldFile) {
    const fs::path on_disk = sandbox.work / "Windmere" / "Volcra18" / "state.cfg";
    write_file(on_disk, "old state");
    // The .tmp name is a symlink to /dev/full: opening it for writing works, but every write
    // fails. Afterwards the link itself must have been removed.
    fs::create_symlink("/dev/full", on_disk.string() + ".tmp");
    EXPECT_FALSE(platform::replace_file(".\\Windmere\\Volcra18\\state.cfg", "new state"));
    EXPECT_EQ(read_file(on_disk), "old state");
    EXPECT_FALSE(fs::is_symlink(on_disk.string() + ".tmp"));
}

// However large a file has grown, no more than asked is read, from its start.
TEST_F(PlayerPlatform, AReadTakesNoMoreThanAskedFromTheStart) {
    // Five digits and 100000 spaces make a file of 100005 bytes.
    write_file(sandbox.work / "big.cfg", "12345" + std::string(100000, ' '));
    EXPECT_EQ(platform::read_file("big.cfg", 3), "123");
    EXPECT_EQ(platform::read_file("big.cfg", 10000), "12345" + std::string(9995, ' '));
    // The event reports the bytes actually read (10000), not the file's size.
    EXPECT_EQ(last_event_text("file"), "read big.cfg (10000 bytes)");
    // With no limit, all 100005 bytes are read.
    EXPECT_EQ(platform::read_file("big.cfg")->size(), 100005u);
}

TEST_F(PlayerPlatform, TheFolderBrowserAnswersWhatTheHostChose) {
    // The 16-byte buffer holds at most 15 bytes and a NUL, so /a/folder/too/long (18 bytes) is
    // answered as no file-system path. The cases share this buffer in order, so every answer other
    // than chosen leaves /music from the first case.
    char path[16] = "untouched";
    struct Case {
        platform::FolderChoice set;
        std::string folder;
        platform::FolderChoice answer;
        const char* path_after;
        const char* said;
    } cases[] = {
        {platform::FolderChoice::chosen, "/music", platform::FolderChoice::chosen, "/music", "\"Pick\": chosen /music"},
        {platform::FolderChoice::cancelled, "", platform::FolderChoice::cancelled, "/music", "\"Pick\": cancelled"},
        {platform::FolderChoice::no_file_system_path, "", platform::FolderChoice::no_file_system_path, "/music",
         "\"Pick\": no file-system path"},
        {platform::FolderChoice::chosen, "/a/folder/too/long", platform::FolderChoice::no_file_system_path, "/music",
         "\"Pick\": no file-system path (/a/folder/too/long is longer than 15 bytes)"},
    };
    for (const Case& c : cases) {
        platform::control::set_folder_choice(c.set, c.folder);
        EXPECT_EQ(platform::choose_folder("Pick", path, sizeof path), c.answer);
        EXPECT_STREQ(path, c.path_after);
        EXPECT_EQ(last_event_text("folder"), c.said);
    }
    // Puts back the cancelled answer so that later tests see no chosen folder.
    platform::control::set_folder_choice(platform::FolderChoice::cancelled);
}

}  // namespace
