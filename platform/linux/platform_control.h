// The Linux stand-ins' other side: what the panel host and the tests use to watch and steer
// what the modules ask of the operating system.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform::control {

// Something a module did through the platform layer, for the host's event log.
struct Event {
    std::string type;  // "library", "sound", "launch", "message", "folder", "file", "memory"
    std::string text;  // e.g. "load GaugeSound", "load GaugeSound (missing)", "release GaugeSound",
                       // "play 30"; "message": the window it was posted to
    std::uint32_t id = 0;  // "sound": the resource id of the clip played; "message": the message
    std::uint32_t value = 0, second_value = 0;  // "message": its two parameters
};

using EventSink = std::function<void(const Event&)>;

// Where platform events go; an empty sink drops them.
PLATFORM_API void set_event_sink(EventSink sink);
PLATFORM_API void report(const Event& event);

// ---- windows ----
// Makes find_window answer `window` for that class and title; a null window removes it.
PLATFORM_API void register_window(const std::string& class_name, const std::string& title, WindowHandle window);

// Windows of programs of ours (the stand-in player, the tests): any process finds the newest
// live one by class and title with find_window and posts to it; it lasts until it is closed
// or its process ends.
struct ProgramWindow;
struct PostedMessage {
    std::uint32_t message = 0, first = 0, second = 0;
};
// Null when the window cannot be opened.
PLATFORM_API ProgramWindow* open_window(const char* class_name, const char* title);
// The next message posted to the window, waiting up to timeout_ms (negative: no limit); none
// when the time passed. A program started with run_program counts as waiting for input from
// its first call.
PLATFORM_API std::optional<PostedMessage> next_message(ProgramWindow* window, int timeout_ms);
PLATFORM_API void close_window(ProgramWindow* window);

// ---- files ----
// The steps of replace_file that can be made to fail, as a full disk or a failing drive fails
// them: making the new file, writing it (half of it is written, then the disk is full),
// flushing it, making it durable, closing it, putting it in place of the old one.
enum class FileWriteStep { none, create, write, flush, sync, close, rename };
// From now on every replace_file fails at that step; none: files are written again.
PLATFORM_API void fail_file_writes(FileWriteStep step);

// ---- the folder browser ----
// What choose_folder answers from now on, in place of the user (at first: cancelled).
PLATFORM_API void set_folder_choice(FolderChoice result, const std::string& path = {});
// The program path executable_path answers; empty: the real one.
PLATFORM_API void set_executable_path(const std::string& path);

// ---- sound ----
// The steps of the sound stand-in that can be made to fail.
enum class SoundStep {
    device_create, cooperative_level, resource, memory_file, block, buffer_create, buffer_write,
    play, status, volume,
};
// Every later call of that step fails (until the failure is cleared or reset_sound).
PLATFORM_API void fail_sound_step(SoundStep step, bool fail = true);
// Clears the failures and the call record and records calls again; live objects are kept.
PLATFORM_API void reset_sound();
// Whether calls are recorded (at first, and after reset_sound, they are). A running panel
// records none: the record would grow with every sound the gauges poll or play.
PLATFORM_API void record_sound_calls(bool record);
// The calls recorded so far, in order, by their Win32 names ("DirectSoundCreate", "Play", ...).
PLATFORM_API std::vector<std::string> sound_calls();
// Objects created and not yet released.
struct LiveSoundObjects {
    int devices = 0, buffers = 0, resources = 0, memory_files = 0, blocks = 0;
    bool operator==(const LiveSoundObjects&) const = default;
};
// The stand-in's own counts, kept up to date: the host reads them around every call into a
// gauge, without a call of its own.
PLATFORM_API const LiveSoundObjects& live_sound_objects();
// Lets time pass for the clips that are playing (a clip plays for its length).
PLATFORM_API void advance_sound_clock(double seconds);
// A clip as it was played: when, in what format, its samples and its buffer's volume.
struct PlayedClip {
    double start_seconds = 0;  // on the sound clock, from the start of the recording
    WaveFormat format;
    std::vector<unsigned char> samples;
    long volume = 0;  // hundredths of a decibel
    unsigned resource_id = 0;
    bool looping = false;
};
// Starts (true) or stops keeping every clip played; either way forgets those kept so far.
PLATFORM_API void record_played_clips(bool record);
PLATFORM_API std::vector<PlayedClip> played_clips();
// The seconds the sound clock has run since the recording started.
PLATFORM_API double recording_seconds();

}  // namespace platform::control
