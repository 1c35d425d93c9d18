// What the fuzz targets share: a scratch working folder of their own (with its own windows
// folder and shared-memory names, so that runs side by side never meet), the modules of this
// build kept loaded for the life of the process, and a check that stops the run with a
// message when a property does not hold.
#pragma once

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fuzz {

namespace fs = std::filesystem;

// A property of the code under test that must hold for every input: a failure is a finding.
#define FUZZ_CHECK(condition)                                                                        \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                            \
        }                                                                                            \
    } while (0)

// A module of this build: build-fuzz/gauges/NAME.gau.
inline std::string module_path(const char* module) { return std::string(GAUGES_DIR) + "/" + module + ".gau"; }

// Loads a module once and never unloads it: its coverage counters stay registered with the
// fuzzer while hosts load and release it, and its module-wide state lives on from input to
// input as it does in a simulator that keeps the module loaded.
inline void keep_loaded(const char* module) {
    if (!dlopen(module_path(module).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
        std::fprintf(stderr, "cannot load %s: %s\n", module_path(module).c_str(), dlerror());
        std::exit(2);
    }
}

// A fresh folder under the temporary folder that becomes the working folder for the whole run
// and is removed when the process ends.
class Workdir {
public:
    static const fs::path& root() {
        static Workdir dir;
        return dir.root_;
    }

private:
    Workdir() {
        std::string name = (fs::temp_directory_path() / "gauges_fuzz_XXXXXX").string();
        if (!mkdtemp(name.data())) {
            std::perror("mkdtemp");
            std::exit(2);
        }
        root_ = name;
        setenv("GAUGE_WINDOWS_DIR", (root_ / "windows").c_str(), 1);
        setenv("GAUGE_SHARED_MEMORY_PREFIX", ("gauges_fuzz_" + std::to_string(getpid()) + "_").c_str(), 1);
        fs::current_path(root_);
        std::atexit([] {
            std::error_code ignored;
            fs::current_path(fs::temp_directory_path(), ignored);
            fs::remove_all(root(), ignored);
        });
    }
    fs::path root_;
};

// The usual LLVMFuzzerInitialize: the scratch folder, and the modules kept loaded.
inline int initialize(std::initializer_list<const char*> modules) {
    Workdir::root();
    for (const char* module : modules) keep_loaded(module);
    return 0;
}

inline void write_file(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Takes bytes off the front of an input, for the targets whose input is more than one text.
class Input {
public:
    Input(const unsigned char* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}
    // Up to the next line break (which is dropped); the rest when there is none.
    std::string_view line() {
        const std::size_t end = std::min(rest_.find('\n'), rest_.size());
        const std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(std::min(end + 1, rest_.size()));
        return line;
    }
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

}  // namespace fuzz
