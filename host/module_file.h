// What loading a module file takes on each operating system: the file opened as a library,
// its exported tables looked up, and its resources found by numeric id and type. Linux:
// dlopen and the resource table in the module's ".gauge_resources" section
// (module_file_linux.cpp); Windows: LoadLibraryA and the module's Win32 resources
// (module_file_win32.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/gauge_host.h"

namespace host::module_file {

// The loaded library; throws std::runtime_error with the system's reason when it cannot be.
void* open(const std::string& path);
void* symbol(void* library, const char* name);
void close(void* library);

// The handle the module's routines and callbacks receive to find their own resources: the
// address of the resource table on Linux (0 when the module has none), the module handle on
// Windows.
PTRWORD resource_handle(void* library);

struct Resource {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    explicit operator bool() const { return data != nullptr; }
};
// A resource by its id (the low 16 bits count) and type ("BITMAP" for the bitmaps, "WAVE"),
// in whatever language the module has it; none when the module has no such resource.
Resource find_resource(PTRWORD resource_handle, std::uint32_t id, const char* type);

}  // namespace host::module_file
