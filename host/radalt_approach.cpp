// radalt_approach: flies the radio altimeter down a scripted approach and lets it be heard.
//
//   radalt_approach [--gauges DIR] [--from FT] [--rate FPM] [--decision-height FT] [-o OUT.wav]
//
// Places Radio_Altimeter (parameter text "s1") and its lever, switches it on, sets the
// decision height (250 ft) and descends from 3000 ft to touchdown at 800 ft/min, one frame
// (1/18 s) at a time, then rolls out for two seconds. Prints every event the gauges sent with
// the time and radio height of its frame ("  37.56 s   2500.0 ft  sound play 3340"), and with
// -o writes what was played, mixed on the host's clock, as a WAV file.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/played_sound.h"
#include "platform/linux/platform_control.h"

namespace {

constexpr double FEET_PER_METRE = 3.28084;

struct Settings {
    std::string gauges = "build/gauges";
    double from_ft = 3000, rate_fpm = 800, decision_height_ft = 250;
    std::string wav;
};

Settings parse(const std::vector<std::string>& args) {
    Settings s;
    for (std::size_t i = 0; i < args.size(); ++i) {
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::runtime_error(args[i] + " needs a value");
            return args[++i];
        };
        auto number = [&]() {
            const std::string& v = value();
            std::size_t used = 0;
            const double n = std::stod(v, &used);
            if (used != v.size() || !std::isfinite(n) || n < 0) throw std::runtime_error("not a number: " + v);
            return n;
        };
        if (args[i] == "--gauges") s.gauges = value();
        else if (args[i] == "--from") s.from_ft = number();
        else if (args[i] == "--rate") s.rate_fpm = number();
        else if (args[i] == "--decision-height") s.decision_height_ft = number();
        else if (args[i] == "-o") s.wav = value();
        else throw std::runtime_error("unknown option '" + args[i] + "'");
    }
    if (s.rate_fpm <= 0) throw std::runtime_error("--rate must be above 0");
    return s;
}

void print_events(const host::Host& host, std::size_t& seen, double seconds, double feet) {
    for (; seen < host.events().size(); ++seen) {
        const host::Event& e = host.events()[seen];
        char head[48];
        std::snprintf(head, sizeof head, "%8.2f s %8.1f ft  ", seconds, feet);
        std::cout << head << e.type << " " << (e.type == "key" ? std::to_string(e.id) : e.text) << "\n";
    }
}

int fly(const Settings& s) {
    host::Host host;
    host::Module& module = host.load_module(s.gauges + "/Zephel_Instr.gau");
    host::GaugeInstance& dial = host.place(module, "Radio_Altimeter", std::string("s1"));
    host::GaugeInstance& lever = host.place(module, "Radio_Altimeter_Switch");
    (void)dial;
    platform::control::record_played_clips(true);
    std::size_t seen = 0;
    host.click(lever, 15, 40, host::MouseButton::left);
    print_events(host, seen, 0, s.from_ft);
    host.set_var(0x267, s.decision_height_ft / FEET_PER_METRE);
    const double per_frame = s.rate_fpm / 60 / host::Host::FRAMES_PER_SECOND;
    const double down = -s.rate_fpm / 60 / FEET_PER_METRE * 256;  // 1/256 m/s
    const int frames = static_cast<int>(std::ceil(s.from_ft / per_frame));
    for (int f = 0; f <= frames + 2 * host::Host::FRAMES_PER_SECOND; ++f) {
        const double feet = std::max(0.0, s.from_ft - f * per_frame);
        host.set_var(0x266, feet / FEET_PER_METRE);
        host.set_var(0x41, feet > 0 ? down : 0);
        host.frame();
        print_events(host, seen, platform::control::recording_seconds(), feet);
    }
    if (!s.wav.empty()) {
        host::write_played_sound(s.wav, platform::control::played_clips(), platform::control::recording_seconds());
        std::cout << "wrote " << s.wav << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return fly(parse({argv + 1, argv + argc}));
    } catch (const std::exception& e) {
        std::cerr << "radalt_approach: " << e.what() << "\n";
        return 1;
    }
}
