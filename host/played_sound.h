// What the gauges played, as one sound: the clips the sound stand-in kept, mixed on the
// host's clock (the frames) into a WAV file that can be listened to.
#pragma once

#include <string>
#include <vector>

#include "platform/linux/platform_control.h"

namespace host {

inline constexpr unsigned MIX_RATE = 22050;  // the mix's samples per second, 16-bit mono

// The clips mixed from the clock's 0 to `end_seconds` (or the end of the last clip, if later;
// a looping clip sounds until `end_seconds`), each at its buffer's volume; samples in [-1, 1].
std::vector<double> mix_played_clips(const std::vector<platform::control::PlayedClip>& clips, double end_seconds);

// A RIFF "WAVE" file of PCM samples as they are, in their format.
std::string wave_file(const platform::WaveFormat& format, const std::vector<unsigned char>& samples);

// Writes the mix as a RIFF "WAVE" file; throws std::runtime_error when it cannot.
void write_played_sound(const std::string& path, const std::vector<platform::control::PlayedClip>& clips,
                        double end_seconds);

}  // namespace host
