// Spoken sounds, made at build time: the text said by espeak-ng, trimmed, normalised and
// resampled by sox, as a mono PCM RIFF "WAVE" file. Where either program is missing the clip
// is a short tone instead, and the caller is told why.
#pragma once

#include <string>
#include <vector>

#include "tools/artwork/art_file.h"

namespace speech {

struct SpokenWave {
    std::vector<unsigned char> file;  // the whole RIFF "WAVE" file
    std::string stand_in_reason;      // empty when spoken; else why it is a tone
};

// The file for an art file's `wave ID RATE BITS speech "TEXT" [voice=NAME] [speed=WPM]
// [tone=HZ]` line (tone: the stand-in's pitch); throws artwork::ArtError naming the line for
// a bad option.
SpokenWave wave_resource(const artwork::WaveLine& wave, const std::string& art_name);

}  // namespace speech
