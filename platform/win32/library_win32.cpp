#include <windows.h>

#include "platform/platform.h"

namespace platform {

LibraryHandle load_library(const char* name) { return LoadLibraryA(name); }

// A library that did not load has no entry points: GetProcAddress with a null handle would
// search the program's own module instead.
void* library_symbol(LibraryHandle library, const char* name) {
    if (!library || !name) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void free_library(LibraryHandle library) {
    if (library) FreeLibrary(static_cast<HMODULE>(library));
}

}  // namespace platform
