// The Windows side of platform/linux/platform_control.h. On Windows a module carries its own
// copy of the platform layer, which calls the Win32 API directly; the panel host sees and
// steers what it does by routing the module's imports of the system functions concerned
// through its own functions, which call the real ones (or fail on purpose), keep the same
// record of calls and live objects as the Linux stand-ins, and report the same events.
#pragma once

#include <windows.h>

#include <span>

namespace platform {

// Sends the module's calls of the watched system functions through the watch. The host
// calls it for every module it loads, before any of the module's code runs but DllMain.
void watch_imports(HMODULE module);

// One system function routed through the watch.
struct WatchedImport {
    const char* library;   // "KERNEL32.dll", compared without case
    const char* function;  // imported by this name
    void* watched;         // our function, of the same type
    void** real;           // where the real function's address is kept
};

// The watched functions, by subject: sound (sound_watch_win32.cpp) and the rest
// (control_win32.cpp).
std::span<const WatchedImport> sound_imports();
std::span<const WatchedImport> system_imports();

}  // namespace platform

// One entry of a list of watched imports: the function `watched_NAME` standing in for NAME,
// whose real address is kept in `real_NAME`; both must have the system function's type.
#define WATCHED_IMPORT(library, name)                                                               \
    ::platform::WatchedImport {                                                                     \
        library, #name, reinterpret_cast<void*>(static_cast<decltype(real_##name)>(&watched_##name)),  \
            reinterpret_cast<void**>(&real_##name)                                                  \
    }
// Declares where the real function is kept, with the system function's own type.
#define REAL_IMPORT(name) decltype(&::name) real_##name = nullptr
