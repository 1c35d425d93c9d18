// ID3 version 1 tags: a track of the input's bytes has its tag read into the display text,
// which the display then shows 24 characters at a time, scrolling, for a minute of passes.
// The text must stay within its 1024 characters and each field within its 30, and what the
// display shows must be a piece of that text.
#include <string>

#include "fuzz_support.h"
#include "player_support.h"

namespace {

constexpr int DISPLAY_CALLS = 18 * 60;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Workdir::root();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const fuzz::fs::path track = fuzz::Workdir::root() / "track.mp3";
    fuzz::write_file(track, std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::reset_player_state();
    player::install_track_list({platform::widen(track.string())});
    player::read_current_track_tags();

    for (const char* field : {player::nazvanijePesni, player::artist, player::al6bom})
        FUZZ_CHECK(std::strlen(field) <= 30);
    const std::string text = player::id3Tag;
    FUZZ_CHECK(player::dlinaId3Tag == static_cast<SINT32>(text.size()) && text.size() <= 1024);

    ELEMENT_STRING& display = fuzz::player_display();
    char shown[26];
    display.string = shown;
    for (int call = 0; call < DISPLAY_CALLS; ++call) {
        std::memset(shown, '\xAA', sizeof shown);
        display.update_cb(&display.header);
        const std::size_t length = std::strlen(shown);
        FUZZ_CHECK(length <= 24);
        FUZZ_CHECK(text.find(std::string_view(shown, length)) != std::string::npos);
    }
    display.string = nullptr;
    return 0;
}
