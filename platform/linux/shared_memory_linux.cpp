// Named shared memory on Linux: a POSIX shared-memory object "/<prefix><name>", the prefix
// being GAUGE_SHARED_MEMORY_PREFIX (read at every call, so tests keep their regions apart).
// A new object is sized to the region; one that exists but is smaller is not mapped, so no
// byte past its end is ever touched. A mapping lasts for the life of the process.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/linux/platform_control.h"

namespace platform {

namespace {

std::string object_name(const char* name) {
    const char* prefix = std::getenv("GAUGE_SHARED_MEMORY_PREFIX");
    return "/" + std::string(prefix ? prefix : "") + name;
}

// The object, created and sized when new; -1 when it cannot be opened or is too small.
int open_region(const std::string& object, unsigned size, std::string& outcome) {
    int fd = shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        if (ftruncate(fd, size) != 0) {
            close(fd);
            shm_unlink(object.c_str());
            outcome = "(cannot be sized)";
            return -1;
        }
        outcome = "(created)";
        return fd;
    }
    if (errno != EEXIST || (fd = shm_open(object.c_str(), O_RDWR | O_CLOEXEC, 0)) < 0) {
        outcome = "(cannot be opened)";
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(size)) {
        close(fd);
        outcome = "(smaller than " + std::to_string(size) + " bytes: not mapped)";
        return -1;
    }
    outcome = "(opened)";
    return fd;
}

}  // namespace

void* map_shared_memory(const char* name, unsigned size) {
    if (!name || !*name || size == 0) return nullptr;
    const std::string object = object_name(name);
    std::string outcome;
    void* view = nullptr;
    if (const int fd = open_region(object, size, outcome); fd >= 0) {
        view = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);  // the mapping keeps the object
        if (view == MAP_FAILED) {
            view = nullptr;
            outcome = "(cannot be mapped)";
        }
    }
    control::report({.type = "memory", .text = "map " + object + " " + std::to_string(size) + " bytes " + outcome});
    return view;
}

}  // namespace platform
