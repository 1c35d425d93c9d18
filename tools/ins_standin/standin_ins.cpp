// ins.exe: a stand-in for the external INS add-on. It maps the shared region "_Norak120"
// (12408 bytes: three unit blocks of 4136) and, every 20 ms, carries out each unit's NAV
// selection request: when a unit's request byte (block byte 2) is set, it flips the unit's
// NAV selection (block byte 2058) between 0 and 1 and clears the request. Nothing else of the
// region is its business, except when told to write hostile bytes:
//
//   ins.exe [--fill BYTE] [--hostile] [--seconds N] [--log FILE]
//
//   --fill BYTE   at start, write BYTE (0-255) over every byte but the request bytes
//   --hostile     every cycle, write pseudo-random bytes over every byte but the request
//                 bytes, NAV selections included (requests are still carried out)
//   --seconds N   end after N seconds (default 600)
//   --log FILE    log here instead of ins.log beside the program
//
// It says "ready" on its standard output once the region is mapped, and logs one line per
// request carried out: PID unit U nav_select A -> B.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "platform/platform.h"
#include "zephel_instr/ins/ins_link.h"

namespace {

namespace ins = zephel::ins_link;
using Clock = std::chrono::steady_clock;

constexpr int CYCLE_MS = 20;
constexpr double DEFAULT_SECONDS = 600;

void pause_ms(int ms) {
#if defined(_WIN32)
    Sleep(static_cast<DWORD>(ms));
#else
    usleep(static_cast<useconds_t>(ms) * 1000);
#endif
}

int process_id() {
#if defined(_WIN32)
    return static_cast<int>(GetCurrentProcessId());
#else
    return static_cast<int>(getpid());
#endif
}

struct Options {
    int fill = -1;  // none
    bool hostile = false;
    double seconds = DEFAULT_SECONDS;
    std::string log;
};

[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr, "ins: %s\nusage: ins [--fill BYTE] [--hostile] [--seconds N] [--log FILE]\n", why.c_str());
    std::exit(2);
}

double number(const char* text, const char* what) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end) usage(std::string("not a number for ") + what + ": " + text);
    return v;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) usage(a + " needs " + what);
            return argv[++i];
        };
        if (a == "--hostile") o.hostile = true;
        else if (a == "--fill") {
            const double byte = number(value("a byte"), "--fill");
            if (byte < 0 || byte > 255 || byte != static_cast<int>(byte)) usage("--fill takes 0 to 255");
            o.fill = static_cast<int>(byte);
        } else if (a == "--seconds") {
            o.seconds = number(value("a number"), "--seconds");
            if (o.seconds < 0) usage("--seconds takes a number from 0");
        } else if (a == "--log") o.log = value("a file");
        else usage("unknown option '" + a + "'");
    }
    return o;
}

// ins.log beside the program, as it was started.
std::string default_log(const char* program) {
    const std::string started = program ? program : "";
    const std::size_t folder_end = started.find_last_of("/\\");
    return (folder_end == std::string::npos ? std::string() : started.substr(0, folder_end + 1)) + "ins.log";
}

bool is_request_byte(std::size_t offset) { return offset % ins::UNIT_BYTES == ins::REQUEST_NAV_SELECT; }

// Fixed-seed noise, so a hostile run is the same every time.
class Noise {
public:
    unsigned char next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned char>(state_ >> 56);
    }

private:
    std::uint64_t state_ = 0x1A5C0FFEEULL;
};

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    const std::string log_path = options.log.empty() ? default_log(argc > 0 ? argv[0] : nullptr) : options.log;
    std::FILE* log = std::fopen(log_path.c_str(), "a");
    auto say = [&](const std::string& line) {
        if (!log) return;
        std::fprintf(log, "%d %s\n", process_id(), line.c_str());
        std::fflush(log);
    };
    auto* region =
        static_cast<volatile unsigned char*>(platform::map_shared_memory(ins::REGION_NAME, ins::REGION_BYTES));
    if (!region) {
        say("cannot map the region");
        std::fprintf(stderr, "ins: cannot map the region %s\n", ins::REGION_NAME);
        return 1;
    }
    if (options.fill >= 0)
        for (std::size_t i = 0; i < ins::REGION_BYTES; ++i)
            if (!is_request_byte(i)) region[i] = static_cast<unsigned char>(options.fill);
    say("region mapped" + std::string(options.hostile ? ", hostile" : "") +
        (options.fill >= 0 ? ", filled with " + std::to_string(options.fill) : ""));
    std::printf("ready\n");
    std::fflush(stdout);

    Noise noise;
    const auto ends = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(options.seconds));
    while (Clock::now() < ends) {
        if (options.hostile)
            for (std::size_t i = 0; i < ins::REGION_BYTES; ++i)
                if (!is_request_byte(i)) region[i] = noise.next();
        for (int unit = 0; unit < ins::UNIT_COUNT; ++unit) {
            volatile unsigned char* block = region + static_cast<std::size_t>(unit) * ins::UNIT_BYTES;
            if (block[ins::REQUEST_NAV_SELECT] == 0) continue;
            const int was = static_cast<signed char>(block[ins::NAV_SELECT]);
            const int now = was == 0 ? 1 : 0;
            block[ins::NAV_SELECT] = static_cast<unsigned char>(now);
            block[ins::REQUEST_NAV_SELECT] = 0;
            say("unit " + std::to_string(unit) + " nav_select " + std::to_string(was) + " -> " + std::to_string(now));
        }
        pause_ms(CYCLE_MS);
    }
    say("time is up");
    if (log) std::fclose(log);
    return 0;
}
