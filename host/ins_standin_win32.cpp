// The stand-in INS on Windows: a process started with its standard output on a pipe, which
// says "ready" once it has mapped the region, and ended when the host no longer needs it.
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "host/ins_standin.h"

namespace host {

namespace {

// LOOK_AGAIN_MS is how long each pass waits on the process while the pipe is empty, so the loop
// does not spin.
constexpr DWORD READY_TIMEOUT_MS = 5000, LOOK_AGAIN_MS = 10;

// One argument of a command line, quoted so that the program's start-up code reads it back whole.
std::string quoted(const std::string& argument) {
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, '\\');
    return out + "\"";
}

// Reads what the process wrote until it said "ready", ended, or the time passed.
bool said_ready(HANDLE out, HANDLE process) {
    std::string said;
    const DWORD start = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right even when the tick count wraps around.
    while (GetTickCount() - start < READY_TIMEOUT_MS) {
        DWORD available = 0;
        if (!PeekNamedPipe(out, nullptr, 0, nullptr, &available, nullptr)) return false;
        if (available > 0) {
            char block[64];
            DWORD read = 0;
            if (!ReadFile(out, block, sizeof block, &read, nullptr)) return false;
            said.append(block, read);
            // The output must begin with "ready". Once five or more characters have come without
            // that, waiting longer cannot help.
            if (said.rfind("ready", 0) == 0) return true;
            if (said.size() >= 5) return false;
        } else if (WaitForSingleObject(process, LOOK_AGAIN_MS) == WAIT_OBJECT_0) {
            return false;
        }
    }
    return false;
}

}  // namespace

std::string standin_program(const std::string& name) {
    char path[MAX_PATH] = "";
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    // A length equal to the buffer size means the path was cut short.
    if (length == 0 || length >= sizeof path) throw std::runtime_error("cannot tell where this program is");
    return (std::filesystem::path(path).parent_path() / "tools" / name).string();
}

StandinIns::StandinIns(const std::string& program, const std::vector<std::string>& options) {
    if (GetFileAttributesA(program.c_str()) == INVALID_FILE_ATTRIBUTES)
        throw std::runtime_error("no stand-in INS at " + program);
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inherited, 0)) throw std::runtime_error("cannot start " + program);
    // Only the write end is inherited, as the child's standard output. The read end stays with the
    // host.
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    std::string command_line = quoted(program);
    for (const std::string& option : options) command_line += " " + quoted(option);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write_end;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    const bool created = CreateProcessA(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                        nullptr, nullptr, &startup, &started);
    // The host's copy of the write end is closed whether or not the process started; the child
    // holds its own.
    CloseHandle(write_end);
    if (created) {
        CloseHandle(started.hThread);
        // process_ is set before the wait, so stop can end a process that never says "ready".
        process_ = reinterpret_cast<std::intptr_t>(started.hProcess);
    }
    const bool ready = created && said_ready(read_end, started.hProcess);
    CloseHandle(read_end);
    if (!ready) {
        stop();
        throw std::runtime_error("the stand-in INS " + program + " did not come up");
    }
}

StandinIns::~StandinIns() { stop(); }

void StandinIns::stop() {
    if (process_ == 0) return;
    const auto process = reinterpret_cast<HANDLE>(process_);
    // Waiting after TerminateProcess makes sure the process is gone before its handle is closed
    // and process_ cleared.
    TerminateProcess(process, 0);
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
    process_ = 0;
}

}  // namespace host
