// A "WAVE" resource of the input's bytes loaded the way the gauges load their clicks and
// callouts: found in a resource table, read as a RIFF file through the platform's memory-file
// calls, copied into a memory block and handed to a sound buffer, then played. A clip that
// cannot be read must silence the module and nothing else; either way the resource, the
// memory file and the block are released, and the device and buffer go at the release.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "platform/linux/platform_control.h"
#include "platform/resource_table.h"
#include "zephel_instr/sound/sound.h"

namespace {

namespace sound = zephel::sound;
using platform::control::LiveSoundObjects;

constexpr std::uint32_t WAVE_ID = 10;

// A module's resource table holding the one clip; its address is the module's handle.
std::vector<std::uint32_t> resource_table_of(const unsigned char* data, std::size_t size) {
    resource_table::Header header{{'G', 'R', 'E', 'S'}, 1};
    resource_table::Entry entry{"WAVE", WAVE_ID, resource_table::LANGUAGE_FRENCH,
                                static_cast<std::uint32_t>(sizeof header + sizeof entry), static_cast<std::uint32_t>(size)};
    std::vector<std::uint32_t> words((sizeof header + sizeof entry + size + 3) / 4);
    auto* bytes = reinterpret_cast<unsigned char*>(words.data());
    std::memcpy(bytes, &header, sizeof header);
    std::memcpy(bytes + sizeof header, &entry, sizeof entry);
    if (size) std::memcpy(bytes + sizeof header + sizeof entry, data, size);
    return words;
}

char host_window = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::control::record_sound_calls(false);
    platform::control::register_window("FS98MAIN", "", &host_window);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::vector<std::uint32_t> table = resource_table_of(data, size);
    sound::sound_enabled = 1;
    platform::SoundDevice* device = nullptr;
    platform::SoundBuffer* buffer = nullptr;
    FUZZ_CHECK(sound::create_sound_device(sound::find_host_window(), &device) == 1);
    const UINT32 bytes = sound::load_wave_resource(nullptr, &device, &buffer, WAVE_ID, reinterpret_cast<PTRWORD>(table.data()));
    const LiveSoundObjects& live = platform::control::live_sound_objects();
    FUZZ_CHECK(live.resources == 0 && live.memory_files == 0 && live.blocks == 0);
    if (bytes) {
        FUZZ_CHECK(buffer != nullptr && sound::sound_enabled == 1 && bytes <= size);
        FUZZ_CHECK(sound::set_sound_volume(&buffer, -500) == 1);
        FUZZ_CHECK(sound::play_sound(&buffer, 0) == 1);
        FUZZ_CHECK(sound::sound_is_playing(&buffer) == 1);
        platform::control::advance_sound_clock(3600);
        FUZZ_CHECK(sound::sound_is_playing(&buffer) == 0);
    } else {
        FUZZ_CHECK(buffer == nullptr && sound::sound_enabled == 0);
    }
    sound::release_sound_buffer(&buffer);
    sound::release_sound_device(&device);
    FUZZ_CHECK(live == LiveSoundObjects{});
    return 0;
}
