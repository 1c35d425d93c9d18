#include <windows.h>

#include "platform/platform.h"

namespace platform {

// A mapping of the paging file by name, created when no process has it yet; the handle and
// the view stay open for the life of the process.
void* map_shared_memory(const char* name, unsigned size) {
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
    if (!mapping) return nullptr;
    return MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, size);
}

}  // namespace platform
