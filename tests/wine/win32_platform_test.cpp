// What the Windows modules ask of the system, run for real under wine: their own bitmaps and
// French WAVE resources found with FindResourceA, every clip parsed by the multimedia file
// calls over memory, DirectSound from device to release, the calls a sounding gauge makes
// through the whole of its life, the callouts' volume and status, the optional sound library
// by Windows' search rules, the folder browser answered with a folder that is no place in the
// file system, and the INS region shared with the stand-in INS program.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "gauge_test_support.h"
#include "host/bitmap.h"
#include "host/ins_standin.h"
#include "platform/linux/platform_control.h"
#include "platform/platform.h"
#include "zephel_instr/ins/ins_link.h"

namespace {

namespace fs = std::filesystem;

const std::string ZEPHEL = gauge_module_path("Zephel_Instr");
constexpr WORD FRENCH = MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH);
static_assert(FRENCH == 1036);

const char* const MODULES[] = {"Zephel_Instr", "Player", "Ptv_Hx70.turb_temp", "Kx1Oil", "rw400_landinglight_move"};

BOOL CALLBACK add_resource_id(HMODULE, LPCSTR, LPSTR name, LONG_PTR ids) {
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<WORD>*>(ids)->push_back(LOWORD(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

// The numeric ids of a module's resources of one type.
std::vector<WORD> resource_ids(HMODULE module, const char* type) {
    std::vector<WORD> ids;
    EnumResourceNamesA(module, type, add_resource_id, reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

struct Bytes {
    const unsigned char* data = nullptr;
    DWORD size = 0;
};

// The resource in French, the only language the modules carry.
Bytes french_resource(HMODULE module, const char* type, WORD id) {
    HRSRC found = FindResourceExA(module, type, MAKEINTRESOURCEA(id), FRENCH);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    if (!loaded) return {};
    return {static_cast<const unsigned char*>(LockResource(loaded)), SizeofResource(module, found)};
}

// A module loaded as the host loads it, to be looked into with the resource calls.
class ModuleResources : public ::testing::TestWithParam<const char*> {
protected:
    host::Host host;
    host::Module& module = host.load_module(gauge_module_path(GetParam()));
    HMODULE handle = reinterpret_cast<HMODULE>(module.resource_handle());
};

// Every bitmap is a Win32 bitmap resource in French that FindResourceA finds by its id, and
// a picture the host can decode; the background of every gauge is one of them.
TEST_P(ModuleResources, BitmapsAreFrenchWin32BitmapsFoundByTheirIds) {
    const std::vector<WORD> ids = resource_ids(handle, RT_BITMAP);
    ASSERT_FALSE(ids.empty());
    for (WORD id : ids) {
        SCOPED_TRACE(id);
        EXPECT_NE(FindResourceA(handle, MAKEINTRESOURCEA(id), RT_BITMAP), nullptr);
        const Bytes bytes = french_resource(handle, RT_BITMAP, id);
        ASSERT_NE(bytes.data, nullptr);
        const auto bitmap = host::decode_dib(bytes.data, bytes.size);
        ASSERT_TRUE(bitmap);
        EXPECT_GT(bitmap->width, 0);
        EXPECT_GT(bitmap->height, 0);
    }
    for (const GAUGEHDR* gauge : module.gauges()) {
        const SINT32 background = gauge->elements_list[0]->resource_id;
        EXPECT_NE(std::find(ids.begin(), ids.end(), background), ids.end()) << gauge->gauge_name;
    }
}

// Every WAVE resource, in French, reads through the multimedia file calls over memory (the
// "MEM " procedure) as a PCM clip DirectSound plays, its chunks inside the resource.
TEST_P(ModuleResources, ClipsParseAsPcmThroughTheMemoryFileCalls) {
    for (WORD id : resource_ids(handle, "WAVE")) {
        SCOPED_TRACE(id);
        EXPECT_NE(FindResourceA(handle, MAKEINTRESOURCEA(id), "WAVE"), nullptr);
        const Bytes bytes = french_resource(handle, "WAVE", id);
        ASSERT_NE(bytes.data, nullptr);
        platform::MemoryFile* file = platform::open_memory_file(bytes.data, bytes.size);
        ASSERT_NE(file, nullptr);
        platform::RiffChunk wave{.form = platform::four_cc("WAVE")}, format{.id = platform::four_cc("fmt ")},
            data{.id = platform::four_cc("data")};
        platform::WaveFormat f;
        ASSERT_TRUE(platform::descend(file, &wave, nullptr, platform::FIND_RIFF));
        ASSERT_TRUE(platform::descend(file, &format, &wave, platform::FIND_CHUNK));
        ASSERT_GE(format.size, 16u);
        EXPECT_EQ(platform::read_memory_file(file, &f, 16), 16);
        ASSERT_TRUE(platform::ascend(file, &format));
        ASSERT_TRUE(platform::descend(file, &data, &wave, platform::FIND_CHUNK));
        EXPECT_EQ(f.format_tag, 1);
        EXPECT_TRUE(f.channels == 1 || f.channels == 2);
        EXPECT_TRUE(f.bits_per_sample == 8 || f.bits_per_sample == 16);
        EXPECT_EQ(f.block_align, f.channels * f.bits_per_sample / 8);
        EXPECT_GT(data.size, 0u);
        EXPECT_LE(std::uint64_t{data.data_offset} + data.size, bytes.size);
        platform::close_memory_file(file);
    }
}

INSTANTIATE_TEST_SUITE_P(Win32, ModuleResources, ::testing::ValuesIn(MODULES), [](const auto& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
});

TEST(Win32Resources, TheSwitchesClicksAreThere) {
    host::Host host;
    auto handle = reinterpret_cast<HMODULE>(host.load_module(ZEPHEL).resource_handle());
    for (WORD id : {10, 20, 30}) EXPECT_NE(french_resource(handle, "WAVE", id).data, nullptr) << id;
}

// ---- DirectSound ----

// Device, cooperation with a window, a buffer filled with a clip of the module, played (and
// playing), its volume set, released: the calls the modules make, on wine's DirectSound.
TEST(Win32Sound, ADeviceAndABufferFromCreationToRelease) {
    host::Host host;  // shows its windows, and loads the module whose clip plays
    HWND window = FindWindowA("FS98MAIN", nullptr);
    ASSERT_NE(window, nullptr);
    auto module = reinterpret_cast<HMODULE>(host.load_module(ZEPHEL).resource_handle());
    const Bytes clip = french_resource(module, "WAVE", 30);
    ASSERT_NE(clip.data, nullptr);
    const platform::WaveFormat format{1, 1, 22050, 44100, 2, 16, 0};
    const unsigned bytes = 22050;  // half a second of silence and the clip's first bytes
    std::vector<unsigned char> samples(bytes, 0);
    std::copy_n(clip.data, std::min<DWORD>(clip.size, bytes), samples.begin());

    platform::SoundDevice* device = nullptr;
    ASSERT_TRUE(platform::sound_device_create(&device));
    ASSERT_TRUE(platform::sound_device_set_cooperative_level(device, window, platform::SOUND_COOPERATIVE_NORMAL));
    platform::SoundBuffer* buffer = nullptr;
    ASSERT_TRUE(platform::sound_buffer_create(device, format, bytes, &buffer));
    EXPECT_TRUE(platform::sound_buffer_write(buffer, samples.data(), bytes));
    unsigned status = 99;
    ASSERT_TRUE(platform::sound_buffer_status(buffer, &status));
    EXPECT_EQ(status & platform::SOUND_STATUS_PLAYING, 0u);
    EXPECT_TRUE(platform::sound_buffer_set_volume(buffer, -500));
    ASSERT_TRUE(platform::sound_buffer_play(buffer, 0));
    ASSERT_TRUE(platform::sound_buffer_status(buffer, &status));
    EXPECT_EQ(status & platform::SOUND_STATUS_PLAYING, platform::SOUND_STATUS_PLAYING);
    EXPECT_FALSE(platform::sound_buffer_set_volume(buffer, 100));  // above full volume
    platform::sound_buffer_release(buffer);
    platform::sound_device_release(device);
}

// The radio altimeter's callouts: each one's buffer made and its volume set at set-up; at
// a crossing the callout's status is asked, and it plays unless the one before is still
// speaking. At the kill every buffer and the device go.
TEST(Win32Sound, TheCalloutsSetTheirVolumeAndAskTheStatusBeforePlaying) {
    LoadedModule m(ZEPHEL);
    host::GaugeInstance& dial = m.place("Radio_Altimeter", std::string("s1"));
    const auto set_up = platform::control::sound_calls();
    EXPECT_EQ(std::count(set_up.begin(), set_up.end(), "CreateSoundBuffer"), 13);
    EXPECT_EQ(std::count(set_up.begin(), set_up.end(), "SetVolume"), 13);
    host::GaugeInstance& lever = m.place("Radio_Altimeter_Switch");
    m.host.click(lever, 15, 40, host::MouseButton::left);
    constexpr double FEET_PER_METRE = 3.28084;
    auto fly = [&](double feet) {
        m.host.set_var(0x266, feet / FEET_PER_METRE);
        m.host.set_var(0x41, -800.0 / 60 / FEET_PER_METRE * 256);
        m.host.frame();
    };
    auto played_since = [&](std::size_t from) {
        std::vector<UINT32> played;
        for (std::size_t i = from; i < m.host.events().size(); ++i)
            if (m.host.events()[i].type == "sound") played.push_back(m.host.events()[i].id);
        return played;
    };
    for (int i = 0; i < 90; ++i) fly(1010);
    platform::control::reset_sound();
    std::size_t from = m.host.events().size();
    fly(990);  // through 1000 ft
    EXPECT_EQ(platform::control::sound_calls(), (std::vector<std::string>{"GetStatus", "Play"}));
    EXPECT_EQ(played_since(from), std::vector<UINT32>{3350});
    // Through 1000 ft again at once: the callout still speaks and is not started again...
    fly(1010);
    platform::control::reset_sound();
    from = m.host.events().size();
    fly(990);
    EXPECT_EQ(platform::control::sound_calls(), std::vector<std::string>{"GetStatus"});
    EXPECT_TRUE(played_since(from).empty());
    // ...until it has played to its end, in real time.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (played_since(from).empty() && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        fly(1010);
        fly(990);
    }
    EXPECT_EQ(played_since(from), std::vector<UINT32>{3350});
    m.host.kill(dial);
    m.host.kill(lever);
    EXPECT_EQ(platform::control::live_sound_objects(), platform::control::LiveSoundObjects{});
}

// ---- the optional sound library ----

// The landing-light switch loads "GaugeSound" by Windows' rules: found beside the program and
// in the working folder, not beside the gauge alone; never called, released once.
class GaugeSoundLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(scratch_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }

    // The library events of the switch's whole life, its module loaded from `module_folder`.
    static std::vector<std::string> library_events(const fs::path& module_folder) {
        LoadedModule m((module_folder / "rw400_landinglight_move.gau").string());
        host::GaugeInstance& light = m.place("rw400_landinglight_move");
        m.host.set_var(1, 5);
        m.host.click(light, 60, 10, host::MouseButton::left);
        m.host.frame();
        m.host.kill(light);
        std::vector<std::string> said;
        for (const host::Event& e : m.host.events())
            if (e.type == "library") said.push_back(e.text);
        return said;
    }

    static fs::path library() { return fs::path(TEST_LIBRARIES_DIR) / "GaugeSound.dll"; }

    const fs::path scratch_ = make_scratch_folder("gauge_sound_test_");
    fs::path previous_;
};

const std::vector<std::string> FOUND{"load GaugeSound", "release GaugeSound"};
const std::vector<std::string> MISSING{"load GaugeSound (missing)"};

TEST_F(GaugeSoundLibrary, AbsentItIsMissing) { EXPECT_EQ(library_events(GAUGES_DIR), MISSING); }

TEST_F(GaugeSoundLibrary, BesideTheProgramItIsFound) {
    char program[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, program, sizeof program);
    const fs::path beside = fs::path(program).parent_path() / "GaugeSound.dll";
    fs::copy_file(library(), beside, fs::copy_options::overwrite_existing);
    EXPECT_EQ(library_events(GAUGES_DIR), FOUND);
    fs::remove(beside);
}

TEST_F(GaugeSoundLibrary, BesideTheGaugeAloneItIsNotLookedFor) {
    const fs::path gauges = scratch_ / "Gauges";
    fs::create_directory(gauges);
    fs::copy_file(gauge_module_path("rw400_landinglight_move"), gauges / "rw400_landinglight_move.gau");
    fs::copy_file(library(), gauges / "GaugeSound.dll");
    EXPECT_EQ(library_events(gauges), MISSING);
    fs::current_path(gauges);  // unless the gauge's folder is the working folder
    EXPECT_EQ(library_events(gauges), FOUND);
}

// ---- the folder browser ----

// A folder that is no place in the file system (the computer itself) is answered as such:
// the player keeps what it had.
TEST(Win32FolderBrowser, AFolderWithoutAPathIsSaidSo) {
    LoadedModule m(gauge_module_path("Player"));
    host::GaugeInstance& player = m.place("player");
    m.host.set_var(364, 1);
    platform::control::set_folder_choice(platform::FolderChoice::no_file_system_path);
    m.host.click(player, 702, 262, host::MouseButton::left);
    m.host.frame();
    platform::control::set_folder_choice(platform::FolderChoice::cancelled);
    std::vector<std::string> folder;
    for (const host::Event& e : m.host.events())
        if (e.type == "folder") folder.push_back(e.text);
    EXPECT_EQ(folder, std::vector<std::string>{"\"Choose a folder\": no file-system path"});
}

// ---- the INS region ----

namespace ins = zephel::ins_link;

int lever_picture(LoadedModule& m, host::GaugeInstance& lever) {
    m.host.frame();
    return lever.elements().at(1).picture;
}

// The region lasts as long as a process has a view of it, and this one keeps its own: each
// test starts from a region of zeros.
class Win32Ins : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(region, nullptr);
        std::fill_n(region, ins::REGION_BYTES, 0);
    }
    unsigned char* const region =
        static_cast<unsigned char*>(platform::map_shared_memory(ins::REGION_NAME, ins::REGION_BYTES));
};

// The region is there before the module maps it (the stand-in INS program has it too): the
// lever's module opens it, asks for the other selection, and follows the INS's answer.
TEST_F(Win32Ins, TheLeverFollowsTheStandInInsInAnotherProcess) {
    host::StandinIns standin(INS_STANDIN, {"--log", "NUL"});
    LoadedModule m(ZEPHEL);
    host::GaugeInstance& lever = m.place("INS_HDG_Switch");
    ASSERT_EQ(lever_picture(m, lever), 0);
    for (const int wanted : {1, 0}) {
        ASSERT_TRUE(m.host.click(lever, 10, 30, host::MouseButton::left));
        int picture = -1;
        for (int i = 0; i < 200 && picture != wanted; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            picture = lever_picture(m, lever);
        }
        EXPECT_EQ(picture, wanted);
    }
    std::vector<std::string> maps;
    for (const host::Event& e : m.host.events())
        if (e.type == "memory") maps.push_back(e.text);
    EXPECT_EQ(maps, std::vector<std::string>{"map _Norak120 12408 bytes (opened)"});
    // The region as every process sees it: the request carried out and cleared.
    EXPECT_EQ(region[ins::REQUEST_NAV_SELECT], 0);
    EXPECT_EQ(region[ins::NAV_SELECT], 0);
}

// One that scribbles over the region moves nothing but the lever, which only ever shows up
// or down.
TEST_F(Win32Ins, AHostileStandInOnlyMovesTheLever) {
    host::StandinIns standin(INS_STANDIN, {"--hostile", "--log", "NUL"});
    LoadedModule m(ZEPHEL);
    host::GaugeInstance& lever = m.place("INS_HDG_Switch");
    host::GaugeInstance& light = m.place("NAV_GPS_Light");
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const int picture = lever_picture(m, lever);
        EXPECT_TRUE(picture == 0 || picture == 1);
        EXPECT_EQ(light.elements().at(1).picture, 0);
    }
}

// panelhost.exe eval --ins starts tools\ins.exe beside it for the run.
TEST_F(Win32Ins, EvalRunsTheStandInIns) {
    const CommandRun run = panelhost("eval " + ZEPHEL + " INS_HDG_Switch --ins frame click 10 30 wait 0.3 frame");
    ASSERT_EQ(run.exit_code, 0) << run.out;
    EXPECT_NE(run.out.find("icon bitmap 4490 value 1 picture 1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("memory map _Norak120 12408 bytes (opened)"), std::string::npos) << run.out;
}

// ---- panelhost.exe ----

TEST(Win32Panelhost, ListsEvaluatesAndSaysThatItDoesNotDraw) {
    const CommandRun list = panelhost("list " + gauge_module_path("Kx1Oil"));
    EXPECT_EQ(list.exit_code, 0) << list.out;
    EXPECT_EQ(list.out, "Kx1Oil 57\n");
    const CommandRun eval = panelhost("eval " + ZEPHEL + " Avionics_Switch frame click 10 10 frame");
    EXPECT_EQ(eval.exit_code, 0) << eval.out;
    EXPECT_NE(eval.out.find("  key 0x102F5 value 0\n  aircraft var 0x2E4 = 1\n  sound play 30\n"), std::string::npos)
        << eval.out;
    const CommandRun render = panelhost("render " + ZEPHEL + " Torque -o torque.png");
    EXPECT_EQ(render.exit_code, 1) << render.out;
    EXPECT_NE(render.out.find("only the Linux build of panelhost"), std::string::npos) << render.out;
}

}  // namespace
