// The click-sound operations over the platform's sound stand-in: clips read from a module's
// resource table (well-formed and malformed), the module-wide flag that the first failure
// clears, objects shared by a gauge's instances, and the host window looked up by the
// program's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/linux/platform_control.h"
#include "platform/resource_table.h"
#include "zephel_instr/sound/sound.h"

namespace {

using platform::control::LiveSoundObjects;
using platform::control::SoundStep;

// The headers of two placed gauges, as the host hands them to the gauge callback.
GAUGEHDR PLACED{}, OTHER_PLACED{};
namespace sound = zephel::sound;

// ---- clips and resource tables made in the test ----

using Bytes = std::vector<unsigned char>;

// Writes the low 16 bits of v least significant byte first, so 0x1234 becomes 0x34 then 0x12, the
// byte order the RIFF parser reads.
void put16(Bytes& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
// Writes all 32 bits least significant byte first, one byte per shift of 8.
void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

// A chunk whose header may claim another size than the data it carries.
Bytes chunk(const char* id, const Bytes& data, std::optional<std::uint32_t> claimed = {}) {
    // Takes exactly four bytes from id, so id must have at least four characters. The header
    // carries the claimed size when one is given, else the true size. Odd data gets a pad byte
    // that the size does not count: 7 data bytes give a size field of 7 and a chunk of 8 + 7 + 1 =
    // 16 bytes.
    Bytes b(id, id + 4);
    put32(b, claimed.value_or(static_cast<std::uint32_t>(data.size())));
    b.insert(b.end(), data.begin(), data.end());
    if (data.size() % 2) b.push_back(0);
    return b;
}

// Builds a PCM format body (tag 1) whose byte rate and block align follow from the arguments.
// format(16) gives 22050 * 1 * 16 / 8 = 44100 bytes per second and a block align of 2, in 16
// bytes.
Bytes format(unsigned bits, unsigned rate = 22050, unsigned channels = 1, unsigned length = 16) {
    Bytes b;
    put16(b, 1);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * channels * bits / 8);
    put16(b, channels * bits / 8);
    put16(b, bits);
    // The extra-size field exists only in 18-byte or longer bodies, and is always 0 here.
    if (length >= 18) put16(b, 0);
    // Cuts or zero-pads to the requested length. With 14 the bits-per-sample field is dropped,
    // which is what the "no sample size" case relies on.
    b.resize(length);
    return b;
}

// The RIFF size counts the four form bytes plus every chunk, pads included. A form other than
// "WAVE" gives the "another RIFF form" case.
Bytes riff(const std::vector<Bytes>& chunks, const char* form = "WAVE") {
    Bytes inner(form, form + 4);
    for (const Bytes& c : chunks) inner.insert(inner.end(), c.begin(), c.end());
    return chunk("RIFF", inner);
}

// Every byte is 0x80. The tests check only byte counts, not sample values.
Bytes samples(std::size_t n) { return Bytes(n, 0x80); }

// A module's resource table holding "WAVE" resources by id; its address is the handle.
class ResourceTable {
public:
    // Lays out the magic, the entry count, one entry per wave, then the waves back to back. Each
    // entry's offset starts just past the entry table and advances by the previous waves' sizes,
    // so offsets are relative to the start of the table.
    explicit ResourceTable(const std::vector<std::pair<std::uint32_t, Bytes>>& waves) {
        Bytes b(resource_table::MAGIC, resource_table::MAGIC + 4);
        put32(b, static_cast<std::uint32_t>(waves.size()));
        std::uint32_t at = static_cast<std::uint32_t>(8 + waves.size() * sizeof(resource_table::Entry));
        for (const auto& [id, data] : waves) {
            // The type field is eight bytes, "WAVE" followed by zero bytes from the array's
            // initialisation.
            const char type[8] = "WAVE";
            b.insert(b.end(), type, type + 8);
            put32(b, id);
            put32(b, resource_table::LANGUAGE_FRENCH);
            put32(b, at);
            put32(b, static_cast<std::uint32_t>(data.size()));
            at += static_cast<std::uint32_t>(data.size());
        }
        for (const auto& wave : waves) b.insert(b.end(), wave.second.begin(), wave.second.end());
        // Rounds the byte count up to whole words. Bytes past the end of b stay zero from the
        // vector's value-initialisation.
        words_.resize((b.size() + 3) / 4);
        std::memcpy(words_.data(), b.data(), b.size());
    }
    // The handle is the address of the first word. It stays valid only while this table lives, so
    // each test keeps its table in scope for all its loads.
    PTRWORD handle() const { return reinterpret_cast<PTRWORD>(words_.data()); }

private:
    std::vector<std::uint32_t> words_;  // aligned as a module's section is
};

// 2000 sample bytes of 16-bit mono, that is 1000 samples. A successful load reports 2000.
const Bytes GOOD_CLIP = riff({chunk("fmt ", format(16)), chunk("data", samples(2000))});

// Looks through the platform's call record for any entry made on an object already released.
bool called_on_a_dead_object() {
    const auto calls = platform::control::sound_calls();
    return std::any_of(calls.begin(), calls.end(),
                       [](const std::string& c) { return c.find("dead object") != std::string::npos; });
}

// Every test starts with sound on, a host window and no injected failures, and must leave no
// platform object behind.
class Sound : public ::testing::Test {
protected:
    // Resets the module-wide flag because an earlier test may have cleared it. Both window classes
    // map to the same window_, so find_host_window finds a window whichever class the executable
    // path selects.
    void SetUp() override {
        sound::sound_enabled = 1;
        platform::control::reset_sound();
        platform::control::register_window("FS98MAIN", "", &window_);
        platform::control::register_window("MSCFSMAIN", "", &window_);
        platform::control::set_event_sink([this](const platform::control::Event& e) {
            if (e.type == "sound") played_.push_back(e.id);
        });
    }
    void TearDown() override {
        EXPECT_EQ(platform::control::live_sound_objects(), LiveSoundObjects{});
        EXPECT_FALSE(called_on_a_dead_object());
        platform::control::register_window("FS98MAIN", "", nullptr);
        platform::control::register_window("MSCFSMAIN", "", nullptr);
        platform::control::set_event_sink({});
        platform::control::reset_sound();
    }
    // Only its address is used, as the host window handle.
    char window_ = 0;
    std::vector<std::uint32_t> played_;
};

// ---- reading clips ----

TEST_F(Sound, AWellFormedClipFillsABufferAndLeavesNothingOpen) {
    ResourceTable table({{30, GOOD_CLIP}});
    platform::SoundDevice* device = nullptr;
    platform::SoundBuffer* buffer = nullptr;
    // A device needs a host window. The fixture registered one, so creation returns 1.
    ASSERT_EQ(sound::create_sound_device(sound::find_host_window(), &device), 1);
    // The load returns the number of sample bytes in the data chunk, not the resource size.
    EXPECT_EQ(sound::load_wave_resource(nullptr, &device, &buffer, 30, table.handle()), 2000u);
    ASSERT_NE(buffer, nullptr);
    // Only the device and the buffer outlive the load: the resource, the memory file and the
    // copy of the samples are gone.
    EXPECT_EQ(platform::control::live_sound_objects(), (LiveSoundObjects{.devices = 1, .buffers = 1}));
    EXPECT_EQ(sound::play_sound(&buffer, 0), 1);
    // The sound event carries the clip's resource id.
    EXPECT_EQ(played_, std::vector<std::uint32_t>{30});
    EXPECT_EQ(sound::sound_is_playing(&buffer), 1);
    EXPECT_EQ(sound::set_sound_volume(&buffer, -500), 1);
    sound::release_sound_buffer(&buffer);
    sound::release_sound_device(&device);
    // Both release calls set the caller's pointer to null after releasing.
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(sound::sound_enabled, 1);
}

// 0x5001E has low 16 bits 0x001E = 30, so the high bits are dropped and resource 30 is found.
TEST_F(Sound, OnlyTheLow16BitsOfTheIdCount) {
    ResourceTable table({{30, GOOD_CLIP}});
    platform::SoundDevice* device = nullptr;
    platform::SoundBuffer* buffer = nullptr;
    sound::create_sound_device(sound::find_host_window(), &device);
    EXPECT_EQ(sound::load_wave_resource(nullptr, &device, &buffer, 0x5001E, table.handle()), 2000u);
    sound::release_sound_buffer(&buffer);
    sound::release_sound_device(&device);
}

struct ClipCase {
    const char* what;
    Bytes clip;
    bool loads;
};

// Names the case in gtest output instead of dumping its bytes.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.what; }

class Clips : public Sound, public ::testing::WithParamInterface<ClipCase> {};

// A clip that cannot be read fails the load, silences the module and leaves nothing open.
TEST_P(Clips, LoadOrSilence) {
    const ClipCase& c = GetParam();
    ResourceTable table({{10, c.clip}});
    platform::SoundDevice* device = nullptr;
    platform::SoundBuffer* buffer = nullptr;
    sound::create_sound_device(sound::find_host_window(), &device);
    const UINT32 bytes = sound::load_wave_resource(nullptr, &device, &buffer, 10, table.handle());
    // Success means a nonzero byte count, a buffer and a flag still at 1. Failure means all three
    // are absent or cleared.
    EXPECT_EQ(bytes != 0, c.loads);
    EXPECT_EQ(buffer != nullptr, c.loads);
    EXPECT_EQ(sound::sound_enabled, c.loads ? 1 : 0);
    // Releasing a null buffer after a failed load does nothing. TearDown's leak check then shows
    // the failure itself released everything.
    sound::release_sound_buffer(&buffer);
    sound::release_sound_device(&device);
}

// 100 real bytes, used under a header that claims 100000.
const Bytes SHORT_DATA = samples(100);
// Works on a copy, so the shared GOOD_CLIP is left whole.
Bytes truncated(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

// GOOD_CLIP is 12 header bytes, a 24-byte format chunk and a 2008-byte data chunk, so the samples
// start at byte 44. Cutting to 600 lands inside them, and cutting to 6 lands inside the 8-byte
// RIFF header. The 4000-byte format claim is resized to 40, from 36 bytes, so it still reaches far
// past the resource.
INSTANTIATE_TEST_SUITE_P(
    Sound, Clips,
    ::testing::Values(
        ClipCase{"16-bit clip with a 16-byte format chunk", GOOD_CLIP, true},
        ClipCase{"8-bit clip with an 18-byte format chunk",
                 riff({chunk("fmt ", format(8, 22050, 1, 18)), chunk("data", samples(500))}), true},
        ClipCase{"other chunks before, between and after are skipped, odd ones padded",
                 riff({chunk("LIST", samples(7)), chunk("fmt ", format(16)), chunk("fact", samples(3)),
                       chunk("data", samples(400)), chunk("cue ", samples(5))}),
                 true},
        ClipCase{"data chunk claiming more than the resource holds",
                 riff({chunk("fmt ", format(16)), chunk("data", SHORT_DATA, 100000)}), false},
        ClipCase{"format chunk reaching past the resource",
                 truncated(riff({chunk("fmt ", format(16), 4000)}), 40), false},
        ClipCase{"resource cut inside the samples", truncated(GOOD_CLIP, 600), false},
        ClipCase{"resource cut inside the RIFF header", truncated(GOOD_CLIP, 6), false},
        ClipCase{"format chunk of 14 bytes (no sample size)",
                 riff({chunk("fmt ", format(16, 22050, 1, 14)), chunk("data", samples(400))}), false},
        ClipCase{"no format chunk", riff({chunk("data", samples(400))}), false},
        ClipCase{"no data chunk", riff({chunk("fmt ", format(16))}), false},
        ClipCase{"empty data chunk", riff({chunk("fmt ", format(16)), chunk("data", {})}), false},
        ClipCase{"another RIFF form", riff({chunk("fmt ", format(16)), chunk("data", samples(400))}, "AVI "), false},
        ClipCase{"not a RIFF file", Bytes(64, 'x'), false},
        ClipCase{"a format DirectSound does not play (12-bit)",
                 riff({chunk("fmt ", format(12)), chunk("data", samples(400))}), false},
        // Its frame size overflowed a signed count (found by the fuzz target).
        ClipCase{"a format of 65535 channels of 65535 bits",
                 riff({chunk("fmt ", format(65535, 22050, 65535)), chunk("data", samples(400))}), false}));

// Only id 30 exists, so id 20 finds nothing. Unlike a null device, a missing resource clears the
// flag.
TEST_F(Sound, AMissingResourceSilences) {
    ResourceTable table({{30, GOOD_CLIP}});
    platform::SoundDevice* device = nullptr;
    platform::SoundBuffer* buffer = nullptr;
    sound::create_sound_device(sound::find_host_window(), &device);
    EXPECT_EQ(sound::load_wave_resource(nullptr, &device, &buffer, 20, table.handle()), 0u);
    EXPECT_EQ(sound::sound_enabled, 0);
    sound::release_sound_device(&device);
}

// ---- the flag ----

TEST_F(Sound, TheFirstFailureSilencesEveryGaugeForGood) {
    // Two clips, one per gauge, so the second set-up has a resource of its own to load.
    ResourceTable table({{10, GOOD_CLIP}, {30, GOOD_CLIP}});
    sound::GaugeSound first{.wave_id = 30}, second{.wave_id = 10};
    sound::set_up(first, &PLACED, table.handle());
    ASSERT_NE(first.buffer, nullptr);

    // Injects a failure into device creation for the second gauge's set-up only.
    platform::control::fail_sound_step(SoundStep::device_create);
    sound::set_up(second, &PLACED, table.handle());
    EXPECT_EQ(sound::sound_enabled, 0);
    EXPECT_EQ(second.device, nullptr);

    // The device works again, but the module stays silent: the first gauge's buffer is
    // still there and is not played; the second gauge's set-up makes a device it cannot use.
    platform::control::fail_sound_step(SoundStep::device_create, false);
    // The first gauge still holds a buffer, but with the flag cleared the click plays nothing.
    sound::click(first);
    sound::tear_down(second, &PLACED);
    // The new set-up creates a device but loads no clip while the module is silent, leaving the
    // buffer null.
    sound::set_up(second, &PLACED, table.handle());
    EXPECT_NE(second.device, nullptr);
    EXPECT_EQ(second.buffer, nullptr);
    sound::click(second);
    EXPECT_TRUE(played_.empty());
    EXPECT_EQ(sound::sound_enabled, 0);

    // What exists is released at the kill all the same.
    sound::tear_down(first, &PLACED);
    sound::tear_down(second, &PLACED);
}

struct StepCase {
    SoundStep step;
    const char* what;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }

class SetUpFailures : public Sound, public ::testing::WithParamInterface<StepCase> {};

// Whichever step fails at set-up, the gauge stays silent, the module too, and its kill
// leaves nothing behind.
TEST_P(SetUpFailures, SilenceWithoutLeaks) {
    ResourceTable table({{30, GOOD_CLIP}});
    sound::GaugeSound gauge{.wave_id = 30};
    // Injected before set_up so the chosen step fails partway through. Objects made by earlier
    // steps must still be released by tear_down.
    platform::control::fail_sound_step(GetParam().step);
    sound::set_up(gauge, &PLACED, table.handle());
    EXPECT_EQ(sound::sound_enabled, 0);
    EXPECT_EQ(gauge.buffer, nullptr);
    sound::click(gauge);
    EXPECT_TRUE(played_.empty());
    sound::tear_down(gauge, &PLACED);
}

// Each step is named after the Win32 call it stands for, and that name is also printed for the
// case.
INSTANTIATE_TEST_SUITE_P(Sound, SetUpFailures,
                         ::testing::Values(StepCase{SoundStep::device_create, "DirectSoundCreate"},
                                           StepCase{SoundStep::cooperative_level, "SetCooperativeLevel"},
                                           StepCase{SoundStep::resource, "FindResourceA"},
                                           StepCase{SoundStep::memory_file, "mmioOpenA"},
                                           StepCase{SoundStep::block, "GlobalAlloc"},
                                           StepCase{SoundStep::buffer_create, "CreateSoundBuffer"},
                                           StepCase{SoundStep::buffer_write, "Lock"}));

// Runs without a resource table. A null window alone fails creation and clears the flag.
TEST_F(Sound, ADeviceNeedsAWindow) {
    platform::SoundDevice* device = nullptr;
    EXPECT_EQ(sound::create_sound_device(nullptr, &device), 0);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(sound::sound_enabled, 0);
}

// A failing call on a buffer releases it before forgetting it, and silences the module.
TEST_F(Sound, AFailingBufferCallReleasesTheBuffer) {
    // The loop resets the flag and the platform before each call, because each failure clears the
    // flag and drops the buffer.
    ResourceTable table({{30, GOOD_CLIP}});
    using Call = int (*)(platform::SoundBuffer**);
    const std::pair<SoundStep, Call> calls[] = {
        {SoundStep::play, [](platform::SoundBuffer** b) { return sound::play_sound(b, 0); }},
        {SoundStep::status, [](platform::SoundBuffer** b) { return sound::sound_is_playing(b); }},
        {SoundStep::volume, [](platform::SoundBuffer** b) { return sound::set_sound_volume(b, -500); }},
    };
    for (const auto& [step, call] : calls) {
        sound::sound_enabled = 1;
        platform::control::reset_sound();
        sound::GaugeSound gauge{.wave_id = 30};
        sound::set_up(gauge, &PLACED, table.handle());
        platform::control::fail_sound_step(step);
        // A failing call returns 0 and nulls the caller's pointer.
        EXPECT_EQ(call(&gauge.buffer), 0);
        EXPECT_EQ(gauge.buffer, nullptr);
        EXPECT_EQ(sound::sound_enabled, 0);
        // No live buffer remains, so the buffer was released, not just forgotten.
        EXPECT_EQ(platform::control::live_sound_objects().buffers, 0);
        // The device from set_up is still released here.
        sound::tear_down(gauge, &PLACED);
    }
}

// Nothing to act on is no failure.
TEST_F(Sound, NullObjectsAreNothingToDo) {
    ResourceTable table({{30, GOOD_CLIP}});
    platform::SoundDevice* device = nullptr;
    platform::SoundBuffer* buffer = nullptr;
    EXPECT_EQ(sound::play_sound(&buffer, 0), 0);
    EXPECT_EQ(sound::sound_is_playing(&buffer), 0);
    EXPECT_EQ(sound::set_sound_volume(&buffer, -500), 0);
    EXPECT_EQ(sound::load_wave_resource(nullptr, &device, &buffer, 30, table.handle()), 0u);
    sound::release_sound_buffer(&buffer);
    sound::release_sound_device(&device);
    EXPECT_EQ(sound::sound_enabled, 1);
    EXPECT_TRUE(platform::control::sound_calls().empty());
}

// ---- a gauge's instances ----

TEST_F(Sound, InstancesShareOneSetOfObjectsUntilTheLastKill) {
    // One GaugeSound serves both placed headers, as for two instances of one gauge.
    ResourceTable table({{10, GOOD_CLIP}});
    sound::GaugeSound gauge{.wave_id = 10};
    sound::set_up(gauge, &PLACED, table.handle());
    sound::set_up(gauge, &OTHER_PLACED, table.handle());
    // The second instance's set-up reuses the first one's device and buffer instead of creating
    // more.
    EXPECT_EQ(platform::control::live_sound_objects(), (LiveSoundObjects{.devices = 1, .buffers = 1}));

    sound::tear_down(gauge, &PLACED);  // the first placed instance goes
    sound::click(gauge);               // the survivor still clicks
    EXPECT_EQ(played_, std::vector<std::uint32_t>{10});
    EXPECT_EQ(sound::sound_enabled, 1);

    sound::tear_down(gauge, &OTHER_PLACED);
    EXPECT_EQ(gauge.buffer, nullptr);
    EXPECT_EQ(gauge.device, nullptr);
    // The header is already gone from placed, so nothing is released twice.
    sound::tear_down(gauge, &OTHER_PLACED);  // a kill without a set-up changes nothing
    EXPECT_TRUE(gauge.placed.empty());
}

// A placed gauge set up twice is still one placed gauge: its one kill releases everything.
TEST_F(Sound, ASecondSetUpOfOnePlacedGaugeMakesNothingNew) {
    ResourceTable table({{10, GOOD_CLIP}});
    sound::GaugeSound gauge{.wave_id = 10};
    sound::set_up(gauge, &PLACED, table.handle());
    sound::set_up(gauge, &PLACED, table.handle());
    // The repeated header does not add a second entry, so the single kill below brings the count
    // to zero.
    EXPECT_EQ(platform::control::live_sound_objects(), (LiveSoundObjects{.devices = 1, .buffers = 1}));
    sound::tear_down(gauge, &PLACED);
    EXPECT_EQ(platform::control::live_sound_objects(), LiveSoundObjects{});
}

TEST_F(Sound, TheReleaseComesBufferFirstThenDevice) {
    ResourceTable table({{10, GOOD_CLIP}});
    sound::GaugeSound gauge{.wave_id = 10};
    sound::set_up(gauge, &PLACED, table.handle());
    // Clears the call record so that only tear-down's calls remain to compare.
    platform::control::reset_sound();
    sound::tear_down(gauge, &PLACED);
    EXPECT_EQ(platform::control::sound_calls(),
              (std::vector<std::string>{"IDirectSoundBuffer::Release", "IDirectSound::Release"}));
}

// The clip lasts 1000 / 22050 s, about 45.4 ms: still playing at 40 ms, finished by 50 ms.
TEST_F(Sound, AClipPlaysForItsLength) {
    ResourceTable table({{10, GOOD_CLIP}});  // 1000 samples of 16 bits at 22050 Hz: 45 ms
    sound::GaugeSound gauge{.wave_id = 10};
    sound::set_up(gauge, &PLACED, table.handle());
    sound::click(gauge);
    platform::control::advance_sound_clock(0.04);
    EXPECT_EQ(sound::sound_is_playing(&gauge.buffer), 1);
    platform::control::advance_sound_clock(0.01);
    EXPECT_EQ(sound::sound_is_playing(&gauge.buffer), 0);
    sound::tear_down(gauge, &PLACED);
}

// ---- the host window ----

struct WindowCase {
    const char* program;
    const char* window_class;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.program; }

// Not on the Sound fixture, so each case registers its own two windows.
class HostWindow : public ::testing::TestWithParam<WindowCase> {};

// The class follows the program's base name: a '2' fourth or a 'C' first means
// "MSCFSMAIN"; anything else, names too short to have those characters included, "FS98MAIN".
TEST_P(HostWindow, ClassFromTheProgramName) {
    // Two distinct addresses show which class the lookup picked.
    char fs98 = 0, mscfs = 0;
    platform::control::register_window("FS98MAIN", "", &fs98);
    platform::control::register_window("MSCFSMAIN", "", &mscfs);
    // The base name is taken after the last separator, backslash or slash.
    platform::control::set_executable_path(GetParam().program);
    const platform::WindowHandle expected =
        std::string(GetParam().window_class) == "FS98MAIN" ? static_cast<void*>(&fs98) : &mscfs;
    EXPECT_EQ(sound::find_host_window(), expected);
    // Restores the empty path and unregisters, since later tests rely on the default lookup.
    platform::control::set_executable_path("");
    platform::control::register_window("FS98MAIN", "", nullptr);
    platform::control::register_window("MSCFSMAIN", "", nullptr);
}

// FS98.EXE has an '8' fourth and an 'F' first, so it gets FS98MAIN. FS2000 has its '2' third, not
// fourth. sim.v2's '2' is in the directory, and the base "ab" is too short. x.exe has 'x' both
// first and fourth.
INSTANTIATE_TEST_SUITE_P(Sound, HostWindow,
                         ::testing::Values(WindowCase{"C:\\FS98\\FS98.EXE", "FS98MAIN"},
                                           WindowCase{"C:\\Sims\\FS2000.exe", "FS98MAIN"},
                                           WindowCase{"D:\\Games\\CFS\\CFS.exe", "MSCFSMAIN"},
                                           WindowCase{"/opt/sim/abc2.bin", "MSCFSMAIN"},
                                           WindowCase{"C:\\CFS2\\cfs2.exe", "MSCFSMAIN"},
                                           WindowCase{"C:\\sim.v2\\ab", "FS98MAIN"},
                                           WindowCase{"C:\\x.exe", "FS98MAIN"},
                                           WindowCase{"", "FS98MAIN"}));

// Outside the fixture no window is registered, so the lookup yields null.
TEST(HostWindowMissing, GivesANullWindow) {
    platform::control::set_executable_path("FS98.EXE");
    EXPECT_EQ(sound::find_host_window(), nullptr);
    platform::control::set_executable_path("");
}

}  // namespace
