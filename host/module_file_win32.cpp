// Modules on Windows: DLLs loaded with LoadLibraryA, their resources the Win32 resources of
// the module (bitmaps as RT_BITMAP, sounds under the type "WAVE"). Every module loaded is
// watched: what it asks of the system through its imports reaches the host's event log.
#include <windows.h>

#include <stdexcept>
#include <string_view>

#include "host/module_file.h"
#include "platform/win32/import_watch.h"

namespace host::module_file {

namespace {

std::string system_message(DWORD error) {
    char text[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, sizeof text,
                   nullptr);
    std::string said = text;
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == ' ')) said.pop_back();
    return said.empty() ? "error " + std::to_string(error) : said;
}

}  // namespace

void* open(const std::string& path) {
    HMODULE library = LoadLibraryA(path.c_str());
    if (!library) throw std::runtime_error("cannot load module " + path + ": " + system_message(GetLastError()));
    platform::watch_imports(library);
    return library;
}

void* symbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void close(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

PTRWORD resource_handle(void* library) { return reinterpret_cast<PTRWORD>(library); }

Resource find_resource(PTRWORD resource_handle, std::uint32_t id, const char* type) {
    const auto module = reinterpret_cast<HMODULE>(resource_handle);
    const char* win32_type = std::string_view(type) == "BITMAP" ? MAKEINTRESOURCEA(2) : type;  // RT_BITMAP
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id & 0xFFFF), win32_type);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return {};
    return {static_cast<const unsigned char*>(data), SizeofResource(module, found)};
}

}  // namespace host::module_file
