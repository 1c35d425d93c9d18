// The sound stand-in: a module's resources from its resource table, RIFF files read from
// memory (parsed for real, so a malformed clip fails as it would on Windows), memory blocks,
// and a sound device whose buffers keep their samples and "play" for the clip's length on the
// clock the host advances. Every call is recorded by its Win32 name (unless the recording is
// off); any step can be made to fail; a clip played reaches the host's event log with its
// resource id.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/linux/platform_control.h"
#include "platform/resource_table.h"

namespace platform {

// The bytes of a RIFF file being read, held by address and never copied, so they must outlive the
// file; position is the cursor that descend, read_memory_file and ascend all move.
struct MemoryFile {
    const unsigned char* data;
    std::uint64_t size;
    std::uint64_t position = 0;
};

// Set to true only by a successful sound_device_set_cooperative_level.
struct SoundDevice {
    bool cooperative = false;
};

// A buffer's samples are a zero-filled vector of the byte count asked for at creation; its play
// length is derived from that count and the format.
struct SoundBuffer {
    WaveFormat format;
    std::vector<unsigned char> samples;
    unsigned resource_id;     // the WAVE resource last found before the buffer was made
    // Set to infinity while looping, so the status check never sees the clip end.
    double ends_at = 0;       // on the sound clock: when the clip playing ends
    long volume = 0;          // hundredths of a decibel
};

namespace {

struct StandIn {
    std::set<control::SoundStep> failing;
    bool keeping_calls = true;
    std::vector<std::string> calls;
    control::LiveSoundObjects live;
    std::set<const void*> resources, blocks;
    std::set<const MemoryFile*> files;
    std::set<const SoundDevice*> devices;
    std::set<SoundBuffer*> buffers;
    // The low 16 bits of the id that load_resource last found.
    unsigned last_resource_id = 0;
    double clock = 0;  // seconds the host has let pass
    bool recording = false;
    double recording_from = 0;  // the clock when the recording started
    std::vector<control::PlayedClip> played;
};

StandIn& stand_in() {
    static StandIn s;
    return s;
}

// Adds calls to the record, while it is kept.
void record(std::initializer_list<const char*> names, const char* remark = "") {
    // The remark is appended to every name, as in "GlobalFree on a dead object".
    StandIn& s = stand_in();
    if (s.keeping_calls)
        for (const char* name : names) s.calls.push_back(std::string(name) + remark);
}

// Records the call; false when the step has been made to fail.
bool call(const char* name, control::SoundStep step) {
    // The attempt is recorded before the failure check, so a forced failure still shows in the
    // record.
    record({name});
    return !stand_in().failing.count(step);
}

// Records a call on an object; false (and says so in the record) when it is not alive.
template <typename T>
bool call_on(const char* name, const std::set<T>& alive, T object) {
    // A null pointer counts as dead, as does one already released.
    const bool living = object && alive.count(object);
    record({name}, living ? "" : " on a dead object");
    return living;
}

// Little-endian whatever the host's byte order: the bytes 0x10 0x00 0x00 0x00 give 16.
std::uint32_t read32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// What DirectSound accepts for a secondary buffer's PCM format.
bool playable(const WaveFormat& f, unsigned bytes) {
    // In 64 bits: a format of 65535 channels of 65535 bits must not overflow the count.
    const std::uint64_t frame = std::uint64_t{f.channels} * f.bits_per_sample / 8u;
    // For 22050 samples a second, 2 channels of 16 bits: frame is 4, so block_align must be 4 and
    // bytes_per_second 88200; since frame is at least 1, bytes_per_second is never zero.
    return f.format_tag == 1 && (f.channels == 1 || f.channels == 2) &&
           (f.bits_per_sample == 8 || f.bits_per_sample == 16) && f.samples_per_second >= 100 &&
           f.samples_per_second <= 200000 && f.block_align == frame &&
           f.bytes_per_second == f.samples_per_second * frame && bytes >= 4 && bytes <= 0x0FFFFFFF;
}

}  // namespace

// ---- resources ----

Resource load_resource(std::uintptr_t module, unsigned id, const char* type) {
    // A forced failure returns before the lookup; a missing resource returns empty with only
    // FindResourceA recorded and nothing counted.
    if (!call("FindResourceA", control::SoundStep::resource)) return {};
    const auto found = resource_table::find(reinterpret_cast<const void*>(module), id, type ? type : "");
    if (!found) return {};
    StandIn& s = stand_in();
    record({"LoadResource", "LockResource", "SizeofResource"});
    s.resources.insert(found.data);
    ++s.live.resources;
    // Masked to 16 bits: an id of 0x10030 is kept as 0x30.
    s.last_resource_id = id & 0xFFFF;
    return {found.data, static_cast<unsigned>(found.size), const_cast<unsigned char*>(found.data)};
}

void free_resource(Resource& resource) {
    // A handle not in the set, already freed or never loaded, is recorded as a dead-object call
    // and leaves the count alone; the caller's resource is cleared either way.
    if (resource.handle && call_on("FreeResource", stand_in().resources, static_cast<const void*>(resource.handle))) {
        stand_in().resources.erase(resource.handle);
        --stand_in().live.resources;
    }
    resource = {};
}

// ---- memory blocks ----

void* allocate_block(unsigned size) {
    // GlobalAlloc is recorded before the size test, so a zero size shows in the record but returns
    // null and counts no block.
    if (!call("GlobalAlloc", control::SoundStep::block) || size == 0) return nullptr;
    void* block = new unsigned char[size];
    stand_in().blocks.insert(block);
    ++stand_in().live.blocks;
    return block;
}

void free_block(void* block) {
    if (!block) return;
    // A second free of the same block is recorded as a dead-object call and does not delete again.
    if (!call_on("GlobalFree", stand_in().blocks, static_cast<const void*>(block))) return;
    stand_in().blocks.erase(block);
    --stand_in().live.blocks;
    delete[] static_cast<unsigned char*>(block);
}

// ---- RIFF files in memory ----

MemoryFile* open_memory_file(const void* data, unsigned size) {
    if (!call("mmioOpenA", control::SoundStep::memory_file) || !data) return nullptr;
    auto* file = new MemoryFile{static_cast<const unsigned char*>(data), size};
    stand_in().files.insert(file);
    ++stand_in().live.memory_files;
    return file;
}

// Scans sibling chunks from the current position up to the end of the parent's data, clipped to
// the file, or to the end of the file: a parent whose data starts at 12 with size 100 ends the
// scan at 112.
bool descend(MemoryFile* file, RiffChunk* chunk, const RiffChunk* parent, unsigned flags) {
    if (!call_on("mmioDescend", stand_in().files, static_cast<const MemoryFile*>(file)) || !chunk) return false;
    const std::uint64_t end = parent ? std::min<std::uint64_t>(file->size, std::uint64_t{parent->data_offset} + parent->size)
                                     : file->size;
    // Eight bytes are needed for the chunk's id and size before either is read.
    for (std::uint64_t at = file->position; at + 8 <= end;) {
        const std::uint32_t id = read32(file->data + at), size = read32(file->data + at + 4);
        const bool list = id == four_cc("RIFF") || id == four_cc("LIST");
        // A RIFF or LIST header without room for its form type ends the search instead of reading
        // past the end.
        if (list && at + 12 > end) return false;
        const std::uint32_t form = list ? read32(file->data + at + 8) : 0;
        // With neither flag set the first chunk reached is taken.
        const bool found = flags & FIND_RIFF   ? id == four_cc("RIFF") && form == chunk->form
                           : flags & FIND_CHUNK ? id == chunk->id
                                                : true;
        if (found) {
            *chunk = {id, size, form, static_cast<std::uint32_t>(at + 8)};
            // A list's position moves past its form so the next descend sees its subchunks; any
            // other chunk's moves past its header so a read gets its data.
            file->position = at + (list ? 12 : 8);
            return true;
        }
        // Chunks are padded to an even size: a chunk of size 5 at offset 12 is followed by one at
        // 26; the sum is 64-bit so a size near 4 GiB cannot wrap.
        at += 8 + std::uint64_t{size} + (size & 1);
    }
    return false;
}

long read_memory_file(MemoryFile* file, void* buffer, long size) {
    if (!call_on("mmioRead", stand_in().files, static_cast<const MemoryFile*>(file)) || size < 0 || !buffer)
        return -1;
    // A position past the end, as ascend can leave it, reads nothing rather than wrapping round.
    const std::uint64_t left = file->position < file->size ? file->size - file->position : 0;
    const std::uint64_t n = std::min<std::uint64_t>(left, static_cast<std::uint64_t>(size));
    std::memcpy(buffer, file->data + file->position, n);
    file->position += n;
    // Zero at the end of the data; -1 only for a dead file, a negative size or a null buffer.
    return static_cast<long>(n);
}

bool ascend(MemoryFile* file, const RiffChunk* chunk) {
    if (!call_on("mmioAscend", stand_in().files, static_cast<const MemoryFile*>(file)) || !chunk) return false;
    // Just past the chunk's data and its pad byte: data at 20 with size 7 puts the position at 28.
    file->position = std::uint64_t{chunk->data_offset} + chunk->size + (chunk->size & 1);
    return true;
}

void close_memory_file(MemoryFile* file) {
    if (!call_on("mmioClose", stand_in().files, static_cast<const MemoryFile*>(file))) return;
    stand_in().files.erase(file);
    --stand_in().live.memory_files;
    delete file;
}

// ---- the sound device and its buffers ----

bool sound_device_create(SoundDevice** device) {
    // The out pointer is cleared first, so every failure leaves it null.
    if (!device) return false;
    *device = nullptr;
    if (!call("DirectSoundCreate", control::SoundStep::device_create)) return false;
    *device = new SoundDevice;
    stand_in().devices.insert(*device);
    ++stand_in().live.devices;
    return true;
}

bool sound_device_set_cooperative_level(SoundDevice* device, WindowHandle window, unsigned level) {
    if (!call_on("SetCooperativeLevel", stand_in().devices, static_cast<const SoundDevice*>(device))) return false;
    // As on Windows, the level needs a window to cooperate with.
    if (stand_in().failing.count(control::SoundStep::cooperative_level) || !window || level < 1 || level > 4)
        return false;
    device->cooperative = true;
    return true;
}

void sound_device_release(SoundDevice* device) {
    if (!call_on("IDirectSound::Release", stand_in().devices, static_cast<const SoundDevice*>(device))) return;
    stand_in().devices.erase(device);
    --stand_in().live.devices;
    delete device;
}

bool sound_buffer_create(SoundDevice* device, const WaveFormat& format, unsigned bytes, SoundBuffer** buffer) {
    if (!buffer) return false;
    *buffer = nullptr;
    // A dead device, a forced failure and an unplayable format each fail with only
    // CreateSoundBuffer recorded.
    if (!call_on("CreateSoundBuffer", stand_in().devices, static_cast<const SoundDevice*>(device)) ||
        stand_in().failing.count(control::SoundStep::buffer_create) || !playable(format, bytes))
        return false;
    *buffer = new SoundBuffer{format, std::vector<unsigned char>(bytes), stand_in().last_resource_id};
    stand_in().buffers.insert(*buffer);
    ++stand_in().live.buffers;
    return true;
}

bool sound_buffer_write(SoundBuffer* buffer, const void* samples, unsigned bytes) {
    // A write larger than the buffer fails; a smaller one fills its start and leaves the rest as
    // it was.
    if (!call_on("Lock", stand_in().buffers, buffer) || stand_in().failing.count(control::SoundStep::buffer_write) ||
        !samples || bytes > buffer->samples.size())
        return false;
    std::memcpy(buffer->samples.data(), samples, bytes);
    // Unlock and SetCurrentPosition follow Lock in the record only when the copy was made.
    record({"Unlock", "SetCurrentPosition"});
    return true;
}

bool sound_buffer_play(SoundBuffer* buffer, unsigned flags) {
    if (!call_on("Play", stand_in().buffers, buffer) || stand_in().failing.count(control::SoundStep::play))
        return false;
    // Bit 0 of the flags asks for looping.
    const bool looping = flags & 1;
    buffer->ends_at = looping ? std::numeric_limits<double>::infinity()
                              : stand_in().clock + static_cast<double>(buffer->samples.size()) / buffer->format.bytes_per_second;
    // Reported to the event log whether or not calls are being recorded.
    control::report({"sound", "play " + std::to_string(buffer->resource_id), buffer->resource_id});
    if (stand_in().recording)
        stand_in().played.push_back(
            {stand_in().clock - stand_in().recording_from, buffer->format, buffer->samples, buffer->volume, buffer->resource_id, looping});
    return true;
}

bool sound_buffer_status(SoundBuffer* buffer, unsigned* status) {
    if (!call_on("GetStatus", stand_in().buffers, buffer) || stand_in().failing.count(control::SoundStep::status) ||
        !status)
        return false;
    *status = buffer->ends_at > stand_in().clock ? SOUND_STATUS_PLAYING : 0;
    return true;
}

bool sound_buffer_set_volume(SoundBuffer* buffer, long volume) {
    if (!call_on("SetVolume", stand_in().buffers, buffer) || stand_in().failing.count(control::SoundStep::volume) ||
        volume < -10000 || volume > 0)
        return false;
    buffer->volume = volume;
    return true;
}

void sound_buffer_release(SoundBuffer* buffer) {
    if (!call_on("IDirectSoundBuffer::Release", stand_in().buffers, buffer)) return;
    stand_in().buffers.erase(buffer);
    --stand_in().live.buffers;
    delete buffer;
}

namespace control {

void fail_sound_step(SoundStep step, bool fail) {
    if (fail) stand_in().failing.insert(step);
    else stand_in().failing.erase(step);
}

void reset_sound() {
    // Live objects, the clock and the clips kept are left as they are.
    stand_in().failing.clear();
    stand_in().calls.clear();
    stand_in().keeping_calls = true;
}

void record_sound_calls(bool record) { stand_in().keeping_calls = record; }

std::vector<std::string> sound_calls() { return stand_in().calls; }

const LiveSoundObjects& live_sound_objects() { return stand_in().live; }

void advance_sound_clock(double seconds) {
    stand_in().clock += seconds;
}

void record_played_clips(bool record) {
    stand_in().recording = record;
    // Start times of the clips kept count from the clock at this call; starting or stopping
    // forgets the clips kept so far.
    stand_in().recording_from = stand_in().clock;
    stand_in().played.clear();
}

std::vector<PlayedClip> played_clips() { return stand_in().played; }

double recording_seconds() { return stand_in().clock - stand_in().recording_from; }

}  // namespace control

}  // namespace platform
