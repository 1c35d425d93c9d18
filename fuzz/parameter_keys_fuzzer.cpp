// The parameter-text keys: the key finder and the number, window and help readers called
// directly, then the same text given to a placed window button, registration plate and radio
// altimeter, which are set up twice, clicked, hovered, refreshed and killed. The input's first
// line is the parameter text, the rest the ATC identifier the plate may show.
#include <algorithm>
#include <climits>
#include <cstring>
#include <set>
#include <string>

#include "fuzz_support.h"
#include "host/host.h"
#include "zephel_instr/panel/parameter_keys.h"

namespace {

namespace keys = zephel::parameter_keys;

constexpr std::string_view COMMENT = "/#'";

// The key finder against the rule it keeps: the first occurrence counts, unless a comment
// character comes before it.
void check_find_key(const std::string& text, char key) {
    const char* found = keys::find_key(text.c_str(), key);
    const std::string_view visible(text.c_str());  // up to the first NUL, as the gauges see it
    const std::size_t at = visible.find(key), comment = visible.find_first_of(COMMENT);
    if (at == std::string_view::npos || comment < at) FUZZ_CHECK(found == nullptr);
    else FUZZ_CHECK(found == text.c_str() + at);
}

// A decimal number after blanks and a sign, saturated to 32 bits.
void check_read_decimal(const char* value) {
    const char* p = value;
    while (*p == ' ' || *p == '\t') ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    long long magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) magnitude = std::min(magnitude * 10 + (*p - '0'), 1LL << 40);
    const long long expected = std::clamp(negative ? -magnitude : magnitude, (long long)INT_MIN, (long long)INT_MAX);
    FUZZ_CHECK(keys::read_decimal(value) == expected);
}

void check_readers(const std::string& text) {
    for (char key : {'a', 'b', 'c', 'f', 'g', 'h', 'o', 'p', 'r', 's', 't', ' ', '_'}) check_find_key(text, key);
    for (std::size_t i = 0; i <= std::min<std::size_t>(text.size(), 64); ++i) {
        const char* value = text.c_str() + i;
        check_read_decimal(value);
        const UINT32 help = keys::read_help_id(value);
        FUZZ_CHECK(help == 0 || help >= 0xA000);
        FUZZ_CHECK(keys::read_window_ident(value) >= -1 || std::strpbrk(value, "-") != nullptr);
    }
    FUZZ_CHECK(keys::find_key(static_cast<const char*>(nullptr), 'a') == nullptr);
}

// What a window button sends on a click: window toggles, opens and closes of identifiers that
// are not negative, the view keys, and the main panel's toggle without a text.
void check_button_events(const std::vector<host::Event>& events, std::size_t from) {
    int view_steps = 0;
    for (std::size_t i = from; i < events.size(); ++i) {
        const host::Event& e = events[i];
        if (e.type == "window") FUZZ_CHECK(e.id == 0);
        if (e.type != "key") continue;
        FUZZ_CHECK(std::set<UINT32>({0x103CA, 0x103CB, 0x103CC, 0x10153, 0x100C6, 0x100C7}).count(e.id));
        if (e.id >= 0x103CA) FUZZ_CHECK(e.value <= static_cast<UINT32>(INT_MAX));
        if (e.id == 0x100C6 || e.id == 0x100C7) ++view_steps;
    }
    FUZZ_CHECK(view_steps <= 100);
}

void check_plate(const host::GaugeInstance& plate) {
    const auto& s = *reinterpret_cast<const ELEMENT_STRING*>(plate.elements().at(1).element);
    FUZZ_CHECK(std::memchr(s.font_name, '\0', sizeof s.font_name) != nullptr);
    FUZZ_CHECK(s.fg_color <= 0xFFFFFF);
    const std::string& shown = plate.elements().at(1).text;
    FUZZ_CHECK(shown.size() <= s.char_count);
    const std::size_t comment = shown.find_first_of(COMMENT);
    FUZZ_CHECK(shown.substr(0, comment).find('_') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::initialize({"Zephel_Instr"}); }

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::string text(input.line()), atc_id(input.rest());
    check_readers(text);

    host::Host host;
    host.set_text(host::Host::ATC_ID, atc_id);
    host::Module& module = host.load_module(fuzz::module_path("Zephel_Instr"));
    host::GaugeInstance& button = host.place(module, "Radios_Toggle", text);
    host::GaugeInstance& plate = host.place(module, "Registration", text);
    host::GaugeInstance& radalt = host.place(module, "Radio_Altimeter", text);
    host.frame();
    const SINT32 picture = button.header()->elements_list[0]->resource_id;
    FUZZ_CHECK(picture == 120 || (picture >= 100 && picture <= 290 && picture % 10 == 0));
    const std::size_t before = host.events().size();
    host.click(button, 8, 8, host::MouseButton::left);
    check_button_events(host.events(), before);
    host.hover(button, 1, 1);
    check_plate(plate);
    for (host::GaugeInstance* g : {&button, &plate, &radalt}) host.service(*g, PANEL_SERVICE_PRE_INSTALL);
    host.frame();
    check_plate(plate);

    // The callouts are on exactly when the first s before any comment reads 1; only then
    // does the dial make its sound device.
    const std::string_view visible(text.c_str());
    const std::size_t s = visible.find('s'), comment = visible.find_first_of(COMMENT);
    const bool callouts = s != std::string_view::npos && s < comment && keys::read_decimal(text.c_str() + s + 1) == 1;
    FUZZ_CHECK((host.sound_objects(radalt.module().find_gauge("Radio_Altimeter")).devices == 1) == callouts);
    host.kill_all();
    return 0;
}
