/*
 * Mixes the PCM clips a run recorded into one 16-bit mono track at MIX_RATE, or wraps one clip's
 * own bytes, and writes the result as a RIFF WAVE file. mix_played_clips sizes the track from the
 * run's end and the ends of the non-looping clips. It resamples each clip by linear interpolation
 * over sample_at, scales it by its volume, adds it in and clamps the sum. write_played_sound puts
 * wave_header before the mix and writes the file in one go.
 */
#include "host/played_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace host {

namespace {

// One channel-averaged sample of the clip, in [-1, 1].
double sample_at(const platform::control::PlayedClip& clip, std::size_t frame) {
    const unsigned channels = clip.format.channels, bytes = clip.format.bits_per_sample / 8;
    double sum = 0;
    for (unsigned c = 0; c < channels; ++c) {
        // Frames are interleaved, so channel c of frame 3 in a stereo 16-bit clip starts at byte
        // (3 * 2 + c) * 2.
        const unsigned char* p = clip.samples.data() + (frame * channels + c) * bytes;
        // 8-bit PCM is unsigned around 128, so 255 gives about 0.99; 16-bit PCM is signed
        // little-endian.
        sum += bytes == 1 ? (p[0] - 128) / 128.0 : static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.0;
    }
    return sum / channels;
}

std::size_t frames_of(const platform::control::PlayedClip& clip) {
    const unsigned frame_bytes = clip.format.channels * (clip.format.bits_per_sample / 8);
    // A format with no channels or under 8 bits has no frames rather than dividing by zero; a
    // trailing partial frame is dropped.
    return frame_bytes ? clip.samples.size() / frame_bytes : 0;
}

void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

// The RIFF header of a PCM "WAVE" file whose data is `data_bytes` long.
std::string wave_header(unsigned channels, unsigned rate, unsigned bits, std::uint32_t data_bytes) {
    std::string out = "RIFF";
    // The RIFF size counts everything after itself: WAVE, the fmt chunk and the data chunk's
    // header, so 1000 data bytes give 1036.
    put32(out, 4 + (8 + 16) + (8 + data_bytes));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, rate);
    // Byte rate, then block align: 44100 and 2 for 22050 Hz mono 16-bit.
    put32(out, rate * channels * (bits / 8));
    put16(out, channels * (bits / 8));
    put16(out, bits);
    out += "data";
    put32(out, data_bytes);
    return out;
}

}  // namespace

std::vector<double> mix_played_clips(const std::vector<platform::control::PlayedClip>& clips, double end_seconds) {
    // Looping clips never lengthen the mix, since they stop at end_seconds.
    double length = std::max(0.0, end_seconds);
    for (const auto& clip : clips)
        if (!clip.looping && clip.format.samples_per_second)
            length = std::max(length, clip.start_seconds + double(frames_of(clip)) / clip.format.samples_per_second);
    std::vector<double> mix(static_cast<std::size_t>(std::llround(length * MIX_RATE)), 0.0);
    for (const auto& clip : clips) {
        const std::size_t frames = frames_of(clip);
        const unsigned rate = clip.format.samples_per_second;
        if (!frames || !rate || (clip.format.bits_per_sample != 8 && clip.format.bits_per_sample != 16)) continue;
        // Volume is an exponent of ten in steps of 1/2000: 0 leaves the clip as it is and -2000
        // gives a tenth.
        const double gain = std::pow(10.0, clip.volume / 2000.0);
        const auto first = static_cast<std::size_t>(std::llround(clip.start_seconds * MIX_RATE));
        const double end = clip.looping ? end_seconds : clip.start_seconds + double(frames) / rate;
        const auto last = std::min(mix.size(), static_cast<std::size_t>(std::max(0.0, end * MIX_RATE)));
        for (std::size_t i = first; i < last; ++i) {
            // Linear interpolation between the clip's own samples.
            const double at = std::fmod(double(i - first) * rate / MIX_RATE, double(frames));
            const auto k = static_cast<std::size_t>(at);
            // Past the last frame, a looping clip blends toward its first frame and any other clip
            // toward silence.
            const double next = k + 1 < frames ? sample_at(clip, k + 1) : clip.looping ? sample_at(clip, 0) : 0.0;
            mix[i] += gain * (sample_at(clip, k) + (at - k) * (next - sample_at(clip, k)));
        }
    }
    // Overlapping clips can sum past full scale, so the sum is clamped rather than each clip.
    for (double& s : mix) s = std::clamp(s, -1.0, 1.0);
    return mix;
}

void write_played_sound(const std::string& path, const std::vector<platform::control::PlayedClip>& clips,
                        double end_seconds) {
    const std::vector<double> mix = mix_played_clips(clips, end_seconds);
    std::string file = wave_header(1, MIX_RATE, 16, static_cast<std::uint32_t>(mix.size() * 2));
    for (double s : mix) put16(file, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))));
    std::ofstream out(path, std::ios::binary);
    // flush makes a failed write show in the stream state before the stream is tested.
    if (!out || !out.write(file.data(), static_cast<std::streamsize>(file.size())).flush())
        throw std::runtime_error("cannot write " + path);
}

// Unlike the mix, this keeps the clip's own channels, rate and depth.
std::string wave_file(const platform::WaveFormat& format, const std::vector<unsigned char>& samples) {
    std::string file = wave_header(format.channels, format.samples_per_second, format.bits_per_sample,
                                   static_cast<std::uint32_t>(samples.size()));
    file.append(samples.begin(), samples.end());
    return file;
}

}  // namespace host
