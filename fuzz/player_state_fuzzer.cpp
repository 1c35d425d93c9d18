// The Player's state file: the input's bytes as the file, restored at the gauge's set-up
// (service 2) and saved at its kill (service 12), first with the write failing at one of its
// steps (the step chosen by the input's length), then for real. Whatever the file holds, the
// restored folder must exist and fit its buffer, the index name a track of the list and the
// volume lie within its range; a save that fails or is turned off must leave the file as it
// was; a save must read back as the same folder, index and volume.
#include <string>

#include "fuzz_support.h"
#include "platform/linux/platform_control.h"
#include "player_support.h"

namespace {

using platform::control::FileWriteStep;

const fuzz::fs::path STATE_FILE = "Windmere/Volcra18/mp3Player.cfg";
constexpr FileWriteStep WRITE_STEPS[] = {FileWriteStep::create, FileWriteStep::write, FileWriteStep::flush,
                                         FileWriteStep::sync, FileWriteStep::close, FileWriteStep::rename};

struct Restored {
    std::optional<std::string> path;
    SINT32 index, volume;
    bool operator==(const Restored&) const = default;
};

Restored restore() {
    fuzz::reset_player_state();
    fuzz::serve_player(PANEL_SERVICE_PRE_INSTALL);
    using namespace player;
    if (path) FUZZ_CHECK(path->size() < PATH_BUFFER_SIZE && platform::folder_exists(path->c_str()));
    else FUZZ_CHECK(neSahranxtsx);
    FUZZ_CHECK(kalVaFajlav == static_cast<SINT32>(fajly.size()));
    FUZZ_CHECK(nomerFajla == 0 || (nomerFajla > 0 && nomerFajla < kalVaFajlav));
    FUZZ_CHECK(gromkast6 >= VOLUME_MIN && gromkast6 <= VOLUME_MAX);
    return {path, nomerFajla, gromkast6};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fuzz::fs::path& root = fuzz::Workdir::root();
    fuzz::fs::create_directories(root / STATE_FILE.parent_path());
    // Folders a state file may name: one with three tracks, one with one, one with none.
    for (const char* folder : {"music", "one", "empty"}) fuzz::fs::create_directory(root / folder);
    for (const char* track : {"music/a.mp3", "music/b.mp3", "music/c.MP3", "one/x.mp3"}) fuzz::write_file(root / track, "x");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string contents(reinterpret_cast<const char*>(data), size);
    fuzz::write_file(STATE_FILE, contents);
    const Restored restored = restore();

    platform::control::fail_file_writes(WRITE_STEPS[size % std::size(WRITE_STEPS)]);
    fuzz::serve_player(PANEL_SERVICE_PRE_KILL);
    platform::control::fail_file_writes(FileWriteStep::none);
    FUZZ_CHECK(fuzz::read_file(STATE_FILE) == contents);

    const bool saving = !player::neSahranxtsx;
    fuzz::serve_player(PANEL_SERVICE_PRE_KILL);
    if (!saving) {
        FUZZ_CHECK(fuzz::read_file(STATE_FILE) == contents);
        return 0;
    }
    FUZZ_CHECK(restore() == restored);
    return 0;
}
