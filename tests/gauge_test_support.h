// What the tests share: paths of the built modules and a host with one module loaded.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/wait.h>
#endif

#include "host/host.h"

// A module the project builds, and a fixture module the tests build.
inline std::string gauge_module_path(const std::string& module) { return std::string(GAUGES_DIR) + "/" + module + ".gau"; }
inline std::string fixture_module_path(const std::string& module) { return std::string(FIXTURES_DIR) + "/" + module + ".gau"; }

// A host with one module loaded (by its path); place() puts one of its gauges on the panel.
struct LoadedModule {
    host::Host host;
    host::Module& module;
    explicit LoadedModule(const std::string& path) : module(host.load_module(path)) {}
    host::GaugeInstance& place(const std::string& gauge, std::optional<std::string> parameters = {}) {
        return host.place(module, gauge, std::move(parameters));
    }
};

// panelhost run as users run it: its exit code and its output (standard output and error).
struct CommandRun {
    int exit_code;
    std::string out;
};

inline CommandRun panelhost(const std::string& args) {
#if defined(_WIN32)
    FILE* pipe = _popen((std::string(PANELHOST) + " " + args + " 2>&1").c_str(), "r");
#else
    FILE* pipe = popen((std::string(PANELHOST) + " " + args + " 2>&1").c_str(), "r");
#endif
    std::string out;
    std::array<char, 4096> buf;
    while (std::size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
#if defined(_WIN32)
    return {_pclose(pipe), out};
#else
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
#endif
}

// The tests run on Linux and, built for Windows, under wine: what differs is here.
inline void set_environment(const char* name, const std::string& value) {
#if defined(_WIN32)
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

inline void unset_environment(const char* name) {
#if defined(_WIN32)
    _putenv_s(name, "");
#else
    unsetenv(name);
#endif
}

// A new empty folder in the system's folder for temporary files, named PREFIX and more.
inline std::filesystem::path make_scratch_folder(const std::string& prefix) {
#if defined(_WIN32)
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    for (DWORD n = GetTickCount();; ++n) {
        const auto folder = temporary / (prefix + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(n));
        if (std::filesystem::create_directory(folder)) return folder;
    }
#else
    std::string name = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    return mkdtemp(name.data());
#endif
}
