// Click sounds and callouts: "WAVE" resources of the module played through the platform's
// sound device. One module-wide flag silences all sound after the first failure.
#pragma once

#include <unordered_set>

#include "common/gauge_host.h"
#include "platform/platform.h"

namespace zephel::sound {

// 1 until the first failing sound step; never set back.
extern int sound_enabled;

// The operations, each taking the address of the caller's pointer where it may clear it.
platform::WindowHandle find_host_window();
int create_sound_device(platform::WindowHandle window, platform::SoundDevice** device);
UINT32 load_wave_resource(platform::WindowHandle window, platform::SoundDevice** device,
                          platform::SoundBuffer** buffer, UINT32 resource_id, PTRWORD module);
int play_sound(platform::SoundBuffer** buffer, UINT32 flags);
int sound_is_playing(platform::SoundBuffer** buffer);
int set_sound_volume(platform::SoundBuffer** buffer, SINT32 volume);
void release_sound_buffer(platform::SoundBuffer** buffer);
void release_sound_device(platform::SoundDevice** device);

// The placed gauges that share a gauge's sound objects, counted by their headers.
using PlacedGauges = std::unordered_set<const GAUGEHDR*>;
// Counts a placed gauge in; true when it is the first, whose set-up makes the objects (a
// second set-up of one placed gauge counts nothing).
bool first_placed(PlacedGauges& placed, const GAUGEHDR* gauge);
// Counts it out; true when it was the last, whose kill releases the objects (a gauge never
// counted in releases nothing).
bool last_placed(PlacedGauges& placed, const GAUGEHDR* gauge);

// The sound objects of one sounding gauge, shared by all its placed instances: created at
// the first placed gauge's set-up (service 2), released at the last one's kill (service 12).
// The placed gauges are counted by their headers, so that a second set-up of one placed gauge
// makes nothing new and its one kill leaves nothing behind.
struct GaugeSound {
    UINT32 wave_id;
    platform::WindowHandle window = nullptr;
    platform::SoundDevice* device = nullptr;
    platform::SoundBuffer* buffer = nullptr;
    PTRWORD module = 0;
    PlacedGauges placed;
};

void set_up(GaugeSound& sound, const GAUGEHDR* gauge, PTRWORD module_handle);  // service 2
void tear_down(GaugeSound& sound, const GAUGEHDR* gauge);                      // service 12
// A sounding gauge's part of its gauge callback: set-up at service 2, tear-down at 12.
void serve(GaugeSound& sound, const GAUGEHDR* gauge, SINT32 service_id, PTRWORD extra_data);
void click(GaugeSound& sound);  // plays the clip once

}  // namespace zephel::sound
