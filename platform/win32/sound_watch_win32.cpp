// The sound side of the watch on Windows: a module's resources, memory blocks, RIFF files
// read from memory and DirectSound, as the module really uses them, with the record the
// Linux stand-in keeps. Every call is recorded by its Win32 name (unless the recording is
// off), any step can be made to fail, the objects alive are counted, and a clip played
// reaches the host's event log with the WAVE resource it was read from. The devices and
// buffers the module gets are ours, each standing before the real DirectSound object: a call
// on one already released is recorded as such and fails, where the real object would be gone.
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/linux/platform_control.h"
#include "platform/win32/import_watch.h"

namespace platform {

namespace {

struct SoundWatch {
    std::set<control::SoundStep> failing;
    bool keeping_calls = true;
    std::vector<std::string> calls;
    control::LiveSoundObjects live;
    std::multiset<HGLOBAL> resources;  // LoadResource gives one handle per resource, however often
    std::set<HGLOBAL> blocks;
    std::set<HMMIO> files;
    unsigned last_resource_id = 0;  // the WAVE resource last found
    double clock = 0;               // seconds the host has let pass
    bool recording = false;
    double recording_from = 0;
    std::vector<control::PlayedClip> played;
};

SoundWatch& sound_watch() {
    static SoundWatch s;
    return s;
}

void record(std::initializer_list<const char*> names, const char* remark = "") {
    SoundWatch& s = sound_watch();
    if (s.keeping_calls)
        for (const char* name : names) s.calls.push_back(std::string(name) + remark);
}

// Records the call; false when the step has been made to fail.
bool call(const char* name, control::SoundStep step) {
    record({name});
    return !sound_watch().failing.count(step);
}

bool failing(control::SoundStep step) { return sound_watch().failing.count(step) != 0; }

// Records a call on an object; false (and says so in the record) when it is not alive.
template <typename Set, typename T>
bool call_on(const char* name, const Set& alive, T object) {
    const bool living = object && alive.count(object);
    record({name}, living ? "" : " on a dead object");
    return living;
}

// A handle the module holds: kept in its set and counted among the live objects, until given
// back. (The set is what tells a call on a handle given back from a call on a live one.)
template <typename Set, typename T>
void keep(Set& handles, int& live, T handle) {
    handles.insert(handle);
    ++live;
}
template <typename Set, typename T>
void give_back(Set& handles, int& live, T handle) {
    handles.erase(handles.find(handle));
    --live;
}

// ---- resources ----

REAL_IMPORT(FindResourceA);
REAL_IMPORT(LoadResource);
REAL_IMPORT(LockResource);
REAL_IMPORT(SizeofResource);
REAL_IMPORT(FreeResource);

HRSRC WINAPI watched_FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    if (!call("FindResourceA", control::SoundStep::resource)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    HRSRC found = real_FindResourceA(module, name, type);
    if (found && IS_INTRESOURCE(name)) sound_watch().last_resource_id = LOWORD(reinterpret_cast<ULONG_PTR>(name));
    return found;
}

HGLOBAL WINAPI watched_LoadResource(HMODULE module, HRSRC found) {
    record({"LoadResource"});
    HGLOBAL loaded = real_LoadResource(module, found);
    if (loaded) keep(sound_watch().resources, sound_watch().live.resources, loaded);
    return loaded;
}

LPVOID WINAPI watched_LockResource(HGLOBAL loaded) {
    record({"LockResource"});
    return real_LockResource(loaded);
}

DWORD WINAPI watched_SizeofResource(HMODULE module, HRSRC found) {
    record({"SizeofResource"});
    return real_SizeofResource(module, found);
}

BOOL WINAPI watched_FreeResource(HGLOBAL loaded) {
    SoundWatch& s = sound_watch();
    if (!call_on("FreeResource", s.resources, loaded)) return FALSE;
    give_back(s.resources, s.live.resources, loaded);
    return real_FreeResource(loaded);
}

// ---- memory blocks ----

REAL_IMPORT(GlobalAlloc);
REAL_IMPORT(GlobalFree);

HGLOBAL WINAPI watched_GlobalAlloc(UINT flags, SIZE_T bytes) {
    if (!call("GlobalAlloc", control::SoundStep::block)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    HGLOBAL block = real_GlobalAlloc(flags, bytes);
    if (block) keep(sound_watch().blocks, sound_watch().live.blocks, block);
    return block;
}

HGLOBAL WINAPI watched_GlobalFree(HGLOBAL block) {
    SoundWatch& s = sound_watch();
    if (!call_on("GlobalFree", s.blocks, block)) return block;
    give_back(s.blocks, s.live.blocks, block);
    return real_GlobalFree(block);
}

// ---- RIFF files in memory ----

REAL_IMPORT(mmioOpenA);
REAL_IMPORT(mmioDescend);
REAL_IMPORT(mmioRead);
REAL_IMPORT(mmioAscend);
REAL_IMPORT(mmioClose);

HMMIO WINAPI watched_mmioOpenA(LPSTR name, LPMMIOINFO info, DWORD flags) {
    if (!call("mmioOpenA", control::SoundStep::memory_file)) return nullptr;
    HMMIO file = real_mmioOpenA(name, info, flags);
    if (file) keep(sound_watch().files, sound_watch().live.memory_files, file);
    return file;
}

MMRESULT WINAPI watched_mmioDescend(HMMIO file, LPMMCKINFO chunk, const MMCKINFO* parent, UINT flags) {
    if (!call_on("mmioDescend", sound_watch().files, file)) return MMSYSERR_INVALHANDLE;
    return real_mmioDescend(file, chunk, parent, flags);
}

LONG WINAPI watched_mmioRead(HMMIO file, HPSTR buffer, LONG bytes) {
    if (!call_on("mmioRead", sound_watch().files, file)) return -1;
    return real_mmioRead(file, buffer, bytes);
}

MMRESULT WINAPI watched_mmioAscend(HMMIO file, LPMMCKINFO chunk, UINT flags) {
    if (!call_on("mmioAscend", sound_watch().files, file)) return MMSYSERR_INVALHANDLE;
    return real_mmioAscend(file, chunk, flags);
}

MMRESULT WINAPI watched_mmioClose(HMMIO file, UINT flags) {
    SoundWatch& s = sound_watch();
    if (!call_on("mmioClose", s.files, file)) return MMSYSERR_INVALHANDLE;
    give_back(s.files, s.live.memory_files, file);
    return real_mmioClose(file, flags);
}

// ---- DirectSound ----

// What a module holds in front of a real DirectSound object: it counts the module's
// references, releases the real object with the last one and then stays, dead, so that a call
// the module makes after is recorded as one on a dead object rather than crashing the host.
template <class Interface>
class WatchedObject : public Interface {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = alive_ && (iid == IID_IUnknown || iid == interface_id_) ? this : nullptr;
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return alive_ ? ++references_ : 0; }
    STDMETHODIMP_(ULONG) Release() override {
        if (!living(release_call_)) return 0;
        if (--references_ > 0) return references_;
        real_->Release();
        alive_ = false;
        --live_count_;
        return 0;
    }

protected:
    WatchedObject(Interface* real, const IID& interface_id, const char* release_call, int& live_count)
        : real_(real), interface_id_(interface_id), release_call_(release_call), live_count_(live_count) {
        ++live_count_;
    }
    bool living(const char* name) {
        record({name}, alive_ ? "" : " on a dead object");
        return alive_;
    }

    Interface* real_;
    bool alive_ = true;

private:
    const IID& interface_id_;
    const char* release_call_;
    int& live_count_;
    ULONG references_ = 1;
};

// A buffer as the module holds it: the real one behind, the samples written into it, its
// volume, and the WAVE resource found last before it was made.
class WatchedBuffer final : public WatchedObject<IDirectSoundBuffer> {
public:
    WatchedBuffer(IDirectSoundBuffer* real, const DSBUFFERDESC& description)
        : WatchedObject(real, IID_IDirectSoundBuffer, "IDirectSoundBuffer::Release", sound_watch().live.buffers),
          samples_(description.dwBufferBytes), resource_id_(sound_watch().last_resource_id) {
        if (description.lpwfxFormat) {
            const WAVEFORMATEX& f = *description.lpwfxFormat;
            format_ = {f.wFormatTag, f.nChannels, f.nSamplesPerSec, f.nAvgBytesPerSec, f.nBlockAlign,
                       f.wBitsPerSample, f.cbSize};
        }
    }

    STDMETHODIMP GetCaps(LPDSBCAPS caps) override { return alive_ ? real_->GetCaps(caps) : DSERR_INVALIDCALL; }
    STDMETHODIMP GetCurrentPosition(LPDWORD play, LPDWORD write) override {
        return alive_ ? real_->GetCurrentPosition(play, write) : DSERR_INVALIDCALL;
    }
    STDMETHODIMP GetFormat(LPWAVEFORMATEX format, DWORD size, LPDWORD written) override {
        return alive_ ? real_->GetFormat(format, size, written) : DSERR_INVALIDCALL;
    }
    STDMETHODIMP GetVolume(LPLONG volume) override { return alive_ ? real_->GetVolume(volume) : DSERR_INVALIDCALL; }
    STDMETHODIMP GetPan(LPLONG pan) override { return alive_ ? real_->GetPan(pan) : DSERR_INVALIDCALL; }
    STDMETHODIMP GetFrequency(LPDWORD frequency) override {
        return alive_ ? real_->GetFrequency(frequency) : DSERR_INVALIDCALL;
    }
    STDMETHODIMP GetStatus(LPDWORD status) override {
        if (!living("GetStatus") || failing(control::SoundStep::status)) return DSERR_INVALIDCALL;
        return real_->GetStatus(status);
    }
    STDMETHODIMP Initialize(LPDIRECTSOUND device, LPCDSBUFFERDESC description) override {
        return alive_ ? real_->Initialize(device, description) : DSERR_INVALIDCALL;
    }
    STDMETHODIMP Lock(DWORD offset, DWORD bytes, LPVOID* first, LPDWORD first_bytes, LPVOID* second,
                      LPDWORD second_bytes, DWORD flags) override {
        if (!living("Lock") || failing(control::SoundStep::buffer_write)) return DSERR_INVALIDCALL;
        locked_at_ = offset;
        return real_->Lock(offset, bytes, first, first_bytes, second, second_bytes, flags);
    }
    STDMETHODIMP Play(DWORD reserved, DWORD priority, DWORD flags) override {
        if (!living("Play") || failing(control::SoundStep::play)) return DSERR_INVALIDCALL;
        const HRESULT result = real_->Play(reserved, priority, flags);
        if (SUCCEEDED(result)) {
            control::report({"sound", "play " + std::to_string(resource_id_), resource_id_});
            SoundWatch& s = sound_watch();
            if (s.recording)
                s.played.push_back({s.clock - s.recording_from, format_, samples_, volume_, resource_id_,
                                    (flags & DSBPLAY_LOOPING) != 0});
        }
        return result;
    }
    STDMETHODIMP SetCurrentPosition(DWORD position) override {
        if (!living("SetCurrentPosition")) return DSERR_INVALIDCALL;
        return real_->SetCurrentPosition(position);
    }
    STDMETHODIMP SetFormat(LPCWAVEFORMATEX format) override {
        return alive_ ? real_->SetFormat(format) : DSERR_INVALIDCALL;
    }
    STDMETHODIMP SetVolume(LONG volume) override {
        if (!living("SetVolume") || failing(control::SoundStep::volume)) return DSERR_INVALIDCALL;
        const HRESULT result = real_->SetVolume(volume);
        if (SUCCEEDED(result)) volume_ = volume;
        return result;
    }
    STDMETHODIMP SetPan(LONG pan) override { return alive_ ? real_->SetPan(pan) : DSERR_INVALIDCALL; }
    STDMETHODIMP SetFrequency(DWORD frequency) override {
        return alive_ ? real_->SetFrequency(frequency) : DSERR_INVALIDCALL;
    }
    STDMETHODIMP Stop() override { return alive_ ? real_->Stop() : DSERR_INVALIDCALL; }
    // What was written is kept, to be heard in a recording of what the gauges played.
    STDMETHODIMP Unlock(LPVOID first, DWORD first_bytes, LPVOID second, DWORD second_bytes) override {
        if (!living("Unlock")) return DSERR_INVALIDCALL;
        keep_written(locked_at_, first, first_bytes);
        keep_written(0, second, second_bytes);
        return real_->Unlock(first, first_bytes, second, second_bytes);
    }
    STDMETHODIMP Restore() override { return alive_ ? real_->Restore() : DSERR_INVALIDCALL; }

private:
    void keep_written(DWORD at, const void* bytes, DWORD count) {
        if (!bytes || at >= samples_.size()) return;
        std::memcpy(samples_.data() + at, bytes, std::min<std::size_t>(count, samples_.size() - at));
    }

    WaveFormat format_;
    std::vector<unsigned char> samples_;
    unsigned resource_id_;
    DWORD locked_at_ = 0;
    long volume_ = 0;
};

// A device as the module holds it, the real one behind.
class WatchedDevice final : public WatchedObject<IDirectSound> {
public:
    explicit WatchedDevice(IDirectSound* real)
        : WatchedObject(real, IID_IDirectSound, "IDirectSound::Release", sound_watch().live.devices) {}

    STDMETHODIMP CreateSoundBuffer(LPCDSBUFFERDESC description, LPLPDIRECTSOUNDBUFFER buffer, IUnknown* outer) override {
        if (buffer) *buffer = nullptr;
        if (!living("CreateSoundBuffer") || failing(control::SoundStep::buffer_create) || !description || !buffer)
            return DSERR_INVALIDPARAM;
        IDirectSoundBuffer* created = nullptr;
        const HRESULT result = real_->CreateSoundBuffer(description, &created, outer);
        if (SUCCEEDED(result)) *buffer = new WatchedBuffer(created, *description);  // kept for good: see above
        return result;
    }
    STDMETHODIMP GetCaps(LPDSCAPS caps) override { return alive_ ? real_->GetCaps(caps) : DSERR_INVALIDCALL; }
    STDMETHODIMP DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER, LPLPDIRECTSOUNDBUFFER duplicate) override {
        if (duplicate) *duplicate = nullptr;
        return DSERR_UNSUPPORTED;  // no module duplicates its buffers
    }
    STDMETHODIMP SetCooperativeLevel(HWND window, DWORD level) override {
        if (!living("SetCooperativeLevel") || failing(control::SoundStep::cooperative_level)) return DSERR_INVALIDPARAM;
        return real_->SetCooperativeLevel(window, level);
    }
    STDMETHODIMP Compact() override { return alive_ ? real_->Compact() : DSERR_INVALIDCALL; }
    STDMETHODIMP GetSpeakerConfig(LPDWORD config) override {
        return alive_ ? real_->GetSpeakerConfig(config) : DSERR_INVALIDCALL;
    }
    STDMETHODIMP SetSpeakerConfig(DWORD config) override {
        return alive_ ? real_->SetSpeakerConfig(config) : DSERR_INVALIDCALL;
    }
    STDMETHODIMP Initialize(LPCGUID device) override { return alive_ ? real_->Initialize(device) : DSERR_INVALIDCALL; }
};

REAL_IMPORT(DirectSoundCreate);

HRESULT WINAPI watched_DirectSoundCreate(LPCGUID guid, LPDIRECTSOUND* device, LPUNKNOWN outer) {
    if (device) *device = nullptr;
    if (!call("DirectSoundCreate", control::SoundStep::device_create)) return DSERR_NODRIVER;
    IDirectSound* created = nullptr;
    const HRESULT result = real_DirectSoundCreate(guid, &created, outer);
    if (SUCCEEDED(result) && device) *device = new WatchedDevice(created);  // kept for good, as the buffers
    return result;
}

const WatchedImport SOUND_IMPORTS[] = {
    WATCHED_IMPORT("KERNEL32.dll", FindResourceA),  WATCHED_IMPORT("KERNEL32.dll", LoadResource),
    WATCHED_IMPORT("KERNEL32.dll", LockResource),   WATCHED_IMPORT("KERNEL32.dll", SizeofResource),
    WATCHED_IMPORT("KERNEL32.dll", FreeResource),   WATCHED_IMPORT("KERNEL32.dll", GlobalAlloc),
    WATCHED_IMPORT("KERNEL32.dll", GlobalFree),     WATCHED_IMPORT("WINMM.dll", mmioOpenA),
    WATCHED_IMPORT("WINMM.dll", mmioDescend),       WATCHED_IMPORT("WINMM.dll", mmioRead),
    WATCHED_IMPORT("WINMM.dll", mmioAscend),        WATCHED_IMPORT("WINMM.dll", mmioClose),
    WATCHED_IMPORT("dsound.dll", DirectSoundCreate),
};

}  // namespace

std::span<const WatchedImport> sound_imports() { return SOUND_IMPORTS; }

namespace control {

void fail_sound_step(SoundStep step, bool fail) {
    if (fail) sound_watch().failing.insert(step);
    else sound_watch().failing.erase(step);
}

void reset_sound() {
    sound_watch().failing.clear();
    sound_watch().calls.clear();
    sound_watch().keeping_calls = true;
}

void record_sound_calls(bool record) { sound_watch().keeping_calls = record; }

std::vector<std::string> sound_calls() { return sound_watch().calls; }

const LiveSoundObjects& live_sound_objects() { return sound_watch().live; }

// The real buffers play in real time; the host's clock only places the clips of a recording.
void advance_sound_clock(double seconds) { sound_watch().clock += seconds; }

void record_played_clips(bool record) {
    sound_watch().recording = record;
    sound_watch().recording_from = sound_watch().clock;
    sound_watch().played.clear();
}

std::vector<PlayedClip> played_clips() { return sound_watch().played; }

double recording_seconds() { return sound_watch().clock - sound_watch().recording_from; }

}  // namespace control

}  // namespace platform
