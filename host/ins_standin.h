// The stand-in external INS (tools/ins.exe beside panelhost), started by the host for as long
// as it needs it, the way the simulator's machine would run the INS add-on beside it. The
// process is started and stopped the operating system's way: ins_standin.cpp on Linux,
// ins_standin_win32.cpp on Windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// tools/NAME beside the running program (panelhost), where the stand-in programs are.
std::string standin_program(const std::string& name);

class StandinIns {
public:
    // Starts the program with the options (see the program's own usage) and waits until it
    // has mapped the shared region; throws std::runtime_error when it is missing or does not
    // come up.
    StandinIns(const std::string& program, const std::vector<std::string>& options);
    // Stops it.
    ~StandinIns();
    StandinIns(const StandinIns&) = delete;
    StandinIns& operator=(const StandinIns&) = delete;

private:
    void stop();
    std::intptr_t process_ = 0;  // the process id on Linux, its handle on Windows; 0: none
};

}  // namespace host
