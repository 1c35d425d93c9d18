/*
 * Finds top-level windows by class and title, optionally polling until one appears, and gives the
 * running program's path, through direct Win32 calls.
 */
#include <windows.h>

#include "platform/platform.h"

namespace platform {

namespace {
constexpr DWORD LOOK_AGAIN_MS = 20;
}  // namespace

WindowHandle find_window(const char* class_name, const char* title) { return FindWindowA(class_name, title); }

WindowHandle wait_for_window(const char* class_name, const char* title, int timeout_ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND window = FindWindowA(class_name, title)) return window;
        // The unsigned tick difference stays correct when GetTickCount wraps around.
        if (static_cast<int>(GetTickCount() - start) >= timeout_ms) return nullptr;
        Sleep(LOOK_AGAIN_MS);
    }
}

unsigned executable_path(char* buffer, unsigned size) {
    if (!buffer || size == 0) return 0;
    const DWORD length = GetModuleFileNameA(nullptr, buffer, size);
    buffer[size - 1] = '\0';  // a cut path is not terminated on older systems
    // The length returned excludes the terminator and is at most size - 1.
    return length < size ? length : size - 1;
}

}  // namespace platform
