/*
 * Makes the WAVE file for a speech line. espeak-ng says the text into a temporary WAVE file. sox
 * then trims, normalises and resamples it into raw 16-bit little-endian samples, which are read
 * back as doubles and packed by clicks::wave_file. run forks and execs each program with its
 * output sent to /dev/null, and on_path checks that both programs exist before either is tried.
 * When a program is absent or fails, a faded sine at the tone option's pitch is packed instead,
 * and the reason travels with the file.
 */
#include "tools/speech.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "tools/click_sound.h"

namespace speech {

namespace {

namespace fs = std::filesystem;

constexpr double TONE_SECONDS = 0.3;
constexpr double FADE_SECONDS = 0.01;

// Runs a program found on PATH with its output silenced; its exit code, 127 when it cannot be
// started.
int run(const std::vector<std::string>& args) {
    // The pointers point into args, which outlives the exec. The const_cast is there only because
    // execvp takes char*.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    // A failed fork reports the same 127 as a program that cannot be started.
    if (child < 0) return 127;
    if (child == 0) {
        // If /dev/null cannot be opened, the child keeps the parent's output streams.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        // _exit skips the parent's atexit handlers and does not flush the stdio buffers the child
        // copied.
        _exit(127);
    }
    int status = 0;
    // Retries until waitpid succeeds, for example after it is interrupted by a signal.
    while (waitpid(child, &status, 0) < 0) {
    }
    // A child ended by a signal also counts as 127.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    // Using <= lets an empty PATH or a trailing colon yield an empty folder. That turns the
    // candidate into the bare program name, looked up in the current directory. Example:
    // "/usr/bin:" checks /usr/bin/sox, then sox.
    for (std::size_t start = 0; start <= folders.size();) {
        // When no colon is left, find returns npos, and min clamps it to the end of the string.
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// A temporary file's name, removed when it goes.
class TemporaryFile {
public:
    explicit TemporaryFile(const char* suffix) {
        std::string name = (fs::temp_directory_path() / "artgen-speech-XXXXXX").string() + suffix;
        // mkstemps fills in the X's while keeping the suffix, and creates the file. Closing it
        // leaves the name reserved for the programs to write to. If mkstemps fails, the template
        // name itself is kept.
        const int fd = mkstemps(name.data(), static_cast<int>(std::char_traits<char>::length(suffix)));
        if (fd >= 0) close(fd);
        path_ = name;
    }
    ~TemporaryFile() {
        std::error_code ignored;
        // Errors are ignored, so the destructor never throws.
        fs::remove(path_, ignored);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The text spoken at `rate` Hz as samples in [-1, 1]; empty when it could not be made.
std::vector<double> spoken(const std::string& text, const std::string& voice, double speed, unsigned rate) {
    // Both files are removed on every return from this function.
    const TemporaryFile said(".wav"), converted(".raw");
    // "--" ends espeak-ng's options, so text beginning with '-' is still spoken.
    if (run({"espeak-ng", "-v", voice, "-s", std::to_string(std::lround(speed)), "-w", said.path(), "--", text}) != 0)
        return {};
    // Silence trimmed at both ends, the peak brought to -1 dBFS, then 16-bit mono at the rate.
    if (run({"sox", said.path(), "-t", "raw", "-e", "signed-integer", "-b", "16", "-c", "1", "-L", converted.path(),
             "silence", "1", "0.01", "0.5%", "reverse", "silence", "1", "0.01", "0.5%", "reverse", "norm", "-1",
             "rate", std::to_string(rate)}) != 0)
        return {};
    std::ifstream in(converted.path(), std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<double> samples;
    // Joins each byte pair little-endian into an int16, and dividing by 32768 gives [-1, 1). An
    // odd trailing byte is dropped. An empty output makes the caller treat the run as failed.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8) / 32768.0);
    return samples;
}

// The stand-in: a tone at the pitch, faded in and out.
std::vector<double> tone(double pitch, unsigned rate) {
    // At 22050 Hz this is 6615 samples, with a fade of 220.5 samples.
    std::vector<double> out(static_cast<std::size_t>(TONE_SECONDS * rate));
    const double fade = FADE_SECONDS * rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The envelope rises linearly from 0 over the first fade samples and falls back to 0 at
        // the last sample.
        const double edge = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(out.size() - 1 - i) / fade});
        out[i] = 0.7 * edge * std::sin(2 * std::numbers::pi * pitch * i / rate);
    }
    return out;
}

}  // namespace

SpokenWave wave_resource(const artwork::WaveLine& wave, const std::string& art_name) {
    const std::string here = artwork::where(art_name, wave.line) + "wave " + std::to_string(wave.id) + ": ";
    const auto& texts = wave.options.texts();
    const std::string voice = wave.options.text("voice", "en-us");
    const double speed = wave.options.number("speed", 175);
    const double pitch = wave.options.number("tone", 880);
    if (const auto unused = wave.options.unused(); !unused.empty())
        throw artwork::ArtError(here + "unknown option '" + unused.front() + "'");
    // The line must carry exactly one non-empty quoted text.
    if (texts.size() != 1 || texts.front().empty()) throw artwork::ArtError(here + "speech says one quoted text");
    if (speed < 80 || speed > 450 || pitch < 100 || pitch > 4000)
        throw artwork::ArtError(here + "speed 80 to 450 words a minute, tone 100 to 4000 Hz");

    SpokenWave out;
    std::vector<double> samples;
    // The check comes before any run, so a missing program is reported as missing rather than as a
    // failure.
    if (!on_path("espeak-ng") || !on_path("sox"))
        out.stand_in_reason = "espeak-ng or sox is not installed (tools/setup.sh installs both)";
    else if ((samples = spoken(texts.front(), voice, speed, wave.rate)).empty())
        out.stand_in_reason = "espeak-ng or sox failed on \"" + texts.front() + "\"";
    // Both failure cases get the tone. It still uses the line's rate and bits, and wave_file
    // throws std::invalid_argument for bits other than 8 or 16.
    if (!out.stand_in_reason.empty()) samples = tone(pitch, wave.rate);
    out.file = clicks::wave_file(samples, wave.rate, wave.bits);
    return out;
}

}  // namespace speech
