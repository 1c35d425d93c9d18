// The stand-in external INS (tools/ins.exe beside panelhost), started by the host for as long
// as it needs it, the way the simulator's machine would run the INS add-on beside it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace host {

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

    // tools/ins.exe beside the running program (panelhost).
    static std::string beside_this_program();

private:
    void stop();
    pid_t pid_ = -1;
};

}  // namespace host
