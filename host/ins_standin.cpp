#include "host/ins_standin.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace host {

namespace {

// How long the constructor waits for the child's first output before it gives up and stops the
// child.
constexpr int READY_TIMEOUT_MS = 5000;

}  // namespace

std::string standin_program(const std::string& name) {
    // Reading /proc/self/exe gives the running program's own path, so tools/NAME is found beside
    // it whatever the working directory.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tools" / name).string();
}

StandinIns::StandinIns(const std::string& program, const std::vector<std::string>& options) {
    if (access(program.c_str(), X_OK) != 0) throw std::runtime_error("no stand-in INS at " + program);
    int out[2];
    // O_CLOEXEC keeps both ends from passing through execv; the child's standard output, made by
    // dup2, does not carry the flag and survives.
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("cannot start " + program);
    std::vector<std::string> args{program};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        // If execv fails, the child ends with 127, its copy of the write end closes, and the
        // parent's read sees end of file, so it reports that the program did not come up.
        _exit(127);
    }
    // Closing the parent's write end lets the read end reach end of file once the child exits.
    close(out[1]);
    process_ = pid > 0 ? pid : 0;
    // It says "ready" once the region is mapped.
    char said[16] = {};
    pollfd wait_for{out[0], POLLIN, 0};
    // A single read of at most 15 bytes must begin with "ready"; output that arrives in smaller
    // pieces fails the check.
    const bool ready = process_ != 0 && poll(&wait_for, 1, READY_TIMEOUT_MS) > 0 &&
                       read(out[0], said, sizeof said - 1) > 0 && std::strncmp(said, "ready", 5) == 0;
    close(out[0]);
    if (!ready) {
        stop();
        throw std::runtime_error("the stand-in INS " + program + " did not come up");
    }
}

StandinIns::~StandinIns() { stop(); }

void StandinIns::stop() {
    if (process_ == 0) return;
    const auto pid = static_cast<pid_t>(process_);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    process_ = 0;
}

}  // namespace host
