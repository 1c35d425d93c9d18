// The panel host's side of the platform layer on Windows, apart from sound: the modules'
// imports routed through the watch, the libraries, programs, posted messages, shared memory,
// state files and folder browser they use reported as the Linux stand-ins report them, the
// program path they read, the windows the host shows and the answer the folder browser gets.
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/linux/platform_control.h"
#include "platform/win32/import_watch.h"

namespace platform {

namespace {

struct Watch {
    FolderChoice folder_result = FolderChoice::cancelled;
    std::string folder_path;
    std::string executable_path;  // empty: the real one
    std::map<HMODULE, std::multiset<std::string>> library_names;
    std::map<HWND, std::string> window_names;      // "Class "Title"", as the module looked them up
    std::map<HANDLE, std::string> mapping_names;   // "map NAME SIZE bytes", until the view is made
    std::map<HANDLE, bool> mapping_existed;
    std::map<std::pair<std::string, std::string>, HWND> host_windows;
    std::set<std::string> host_window_classes;
};

Watch& watch() {
    static Watch w;
    return w;
}

// The system's last error, kept across the reporting that follows a watched call.
class KeptError {
public:
    KeptError() : error_(GetLastError()) {}
    ~KeptError() { SetLastError(error_); }
    KeptError(const KeptError&) = delete;
    KeptError& operator=(const KeptError&) = delete;

private:
    DWORD error_;
};

std::string describe(HWND window) {
    if (auto it = watch().window_names.find(window); it != watch().window_names.end()) return it->second;
    char class_name[256] = "", title[256] = "";
    if (!GetClassNameA(window, class_name, sizeof class_name)) return "(no window)";
    GetWindowTextA(window, title, sizeof title);
    return std::string(class_name) + " \"" + title + "\"";
}

// ---- libraries ----

REAL_IMPORT(LoadLibraryA);
REAL_IMPORT(FreeLibrary);

HMODULE WINAPI watched_LoadLibraryA(LPCSTR name) {
    HMODULE library = real_LoadLibraryA(name);
    const KeptError kept;
    const std::string said = name ? name : "";
    if (library) watch().library_names[library].insert(said);
    control::report({"library", "load " + said + (library ? "" : " (missing)")});
    return library;
}

// Only the libraries the module loaded by name are reported: its start-up code has its own.
BOOL WINAPI watched_FreeLibrary(HMODULE library) {
    auto it = watch().library_names.find(library);
    if (it != watch().library_names.end() && !it->second.empty()) {
        control::report({"library", "release " + *it->second.begin()});
        it->second.erase(it->second.begin());
        if (it->second.empty()) watch().library_names.erase(it);
    }
    return real_FreeLibrary(library);
}

// ---- other programs and their windows ----

REAL_IMPORT(WinExec);
REAL_IMPORT(FindWindowA);
REAL_IMPORT(PostMessageA);

// A program a module starts is the simulator's, which has no console: it gets none of the
// host's standard handles, so it never holds the host's output open once the host has ended.
UINT WINAPI watched_WinExec(LPCSTR command_line, UINT show) {
    constexpr DWORD STANDARD[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    HANDLE hosts[std::size(STANDARD)];
    for (std::size_t i = 0; i < std::size(STANDARD); ++i) {
        hosts[i] = GetStdHandle(STANDARD[i]);
        SetStdHandle(STANDARD[i], nullptr);
    }
    const UINT result = real_WinExec(command_line, show);
    const KeptError kept;
    for (std::size_t i = 0; i < std::size(STANDARD); ++i) SetStdHandle(STANDARD[i], hosts[i]);
    std::string said = command_line ? command_line : "";
    if (result == ERROR_FILE_NOT_FOUND || result == ERROR_PATH_NOT_FOUND) said += " (missing)";
    else if (result <= 31) said += " (cannot be started: " + std::to_string(result) + ")";
    control::report({"launch", said});
    return result;
}

HWND WINAPI watched_FindWindowA(LPCSTR class_name, LPCSTR title) {
    HWND window = real_FindWindowA(class_name, title);
    if (window && class_name && !IS_INTRESOURCE(class_name))
        watch().window_names[window] = std::string(class_name) + " \"" + (title ? title : "") + "\"";
    return window;
}

BOOL WINAPI watched_PostMessageA(HWND window, UINT message, WPARAM first, LPARAM second) {
    const BOOL posted = real_PostMessageA(window, message, first, second);
    const KeptError kept;
    control::report({"message", describe(window) + (posted ? "" : " (not delivered)"), message,
                     static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second)});
    return posted;
}

// ---- the program path ----

REAL_IMPORT(GetModuleFileNameA);

DWORD WINAPI watched_GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
    const std::string& path = watch().executable_path;
    if (module || path.empty() || !buffer || size == 0) return real_GetModuleFileNameA(module, buffer, size);
    const DWORD length = static_cast<DWORD>(std::min<std::size_t>(path.size(), size - 1));
    std::memcpy(buffer, path.data(), length);
    buffer[length] = '\0';
    return length < path.size() ? size : length;
}

// ---- memory shared with other programs ----

REAL_IMPORT(CreateFileMappingA);
REAL_IMPORT(MapViewOfFile);

HANDLE WINAPI watched_CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES security, DWORD protection,
                                         DWORD size_high, DWORD size_low, LPCSTR name) {
    HANDLE mapping = real_CreateFileMappingA(file, security, protection, size_high, size_low, name);
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    const KeptError kept;
    const std::string said = "map " + std::string(name ? name : "(unnamed)") + " " + std::to_string(size_low) + " bytes";
    if (!mapping) {
        control::report({"memory", said + " (cannot be mapped)"});
    } else {
        watch().mapping_names[mapping] = said;
        watch().mapping_existed[mapping] = existed;
    }
    return mapping;
}

LPVOID WINAPI watched_MapViewOfFile(HANDLE mapping, DWORD access, DWORD offset_high, DWORD offset_low, SIZE_T bytes) {
    LPVOID view = real_MapViewOfFile(mapping, access, offset_high, offset_low, bytes);
    const KeptError kept;
    if (auto it = watch().mapping_names.find(mapping); it != watch().mapping_names.end()) {
        const char* outcome = !view ? " (cannot be mapped)" : watch().mapping_existed[mapping] ? " (opened)" : " (created)";
        control::report({"memory", it->second + outcome});
        watch().mapping_names.erase(it);
        watch().mapping_existed.erase(mapping);
    }
    return view;
}

// ---- state files, read and replaced whole ----
// The platform layer reads a file with fopen "rb" and fread, and replaces one by writing
// "<file>.tmp" (fopen "wb", fwrite), then moving it over the file, or deleting it when
// anything failed. Files the module opens otherwise (its tracks, by their wide names) are
// not its state and go unreported.

REAL_IMPORT(fopen);
REAL_IMPORT(fread);
REAL_IMPORT(fwrite);
REAL_IMPORT(fclose);
REAL_IMPORT(MoveFileExA);
REAL_IMPORT(DeleteFileA);

struct OpenFile {
    std::string path;
    bool reading;
    std::size_t bytes = 0;
};

std::map<FILE*, OpenFile>& open_files() {
    static std::map<FILE*, OpenFile> files;
    return files;
}

// Bytes written to each temporary file, until it replaces its file or is deleted.
std::map<std::string, std::size_t>& written_files() {
    static std::map<std::string, std::size_t> files;
    return files;
}

constexpr char TEMPORARY_SUFFIX[] = ".tmp";

std::string replaced_by(const std::string& temporary) {
    return temporary.substr(0, temporary.size() - (sizeof TEMPORARY_SUFFIX - 1));
}

void report_write(const std::string& temporary, bool ok, std::size_t bytes) {
    control::report({"file", "write " + replaced_by(temporary) +
                                 (ok ? " (" + std::to_string(bytes) + " bytes)" : " (failed; the old file is kept)")});
}

FILE* watched_fopen(const char* path, const char* mode) {
    FILE* file = real_fopen(path, mode);
    const KeptError kept;
    const std::string name = path ? path : "";
    const bool reading = mode && mode[0] == 'r';
    const bool writing_temporary = mode && mode[0] == 'w' && name.ends_with(TEMPORARY_SUFFIX);
    if (!reading && !writing_temporary) return file;
    if (file) open_files()[file] = {name, reading};
    else if (reading) control::report({"file", "read " + name + " (cannot be read)"});
    else report_write(name, false, 0);
    return file;
}

size_t watched_fread(void* buffer, size_t size, size_t count, FILE* file) {
    const size_t read = real_fread(buffer, size, count, file);
    if (auto it = open_files().find(file); it != open_files().end()) it->second.bytes += read * size;
    return read;
}

size_t watched_fwrite(const void* buffer, size_t size, size_t count, FILE* file) {
    const size_t written = real_fwrite(buffer, size, count, file);
    if (auto it = open_files().find(file); it != open_files().end()) it->second.bytes += written * size;
    return written;
}

int watched_fclose(FILE* file) {
    auto it = open_files().find(file);
    if (it == open_files().end()) return real_fclose(file);
    const OpenFile opened = it->second;
    open_files().erase(it);
    const bool failed = ferror(file) != 0;
    const int result = real_fclose(file);
    const KeptError kept;
    if (opened.reading)
        control::report({"file", "read " + opened.path +
                                     (failed ? " (cannot be read)" : " (" + std::to_string(opened.bytes) + " bytes)")});
    else
        written_files()[opened.path] = opened.bytes;
    return result;
}

BOOL WINAPI watched_MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
    const BOOL moved = real_MoveFileExA(from, to, flags);
    const KeptError kept;
    if (auto it = written_files().find(from ? from : ""); it != written_files().end()) {
        report_write(it->first, moved, it->second);
        written_files().erase(it);
    }
    return moved;
}

BOOL WINAPI watched_DeleteFileA(LPCSTR path) {
    const BOOL deleted = real_DeleteFileA(path);
    const KeptError kept;
    if (auto it = written_files().find(path ? path : ""); it != written_files().end()) {
        report_write(it->first, false, 0);
        written_files().erase(it);
    }
    return deleted;
}

// ---- the folder browser ----

REAL_IMPORT(SHBrowseForFolderA);

// Answers the real browser once it is up, as the host chose for the user: the chosen
// folder is selected, then OK pressed. The browser fills its tree of folders as it goes and
// may not find a folder at the first asking; it is asked again, every
// ANSWER_AGAIN_MS up to ANSWER_TRIES times, before OK is pressed on whatever it shows.
constexpr UINT ANSWER_AGAIN_MS = 20, ANSWER_TRIES = 100;
constexpr UINT_PTR ANSWER_TIMER = 1;

struct BrowserAnswer {
    bool selected = false;
    UINT tries = 0;
};

BrowserAnswer& browser_answer() {
    static BrowserAnswer answer;
    return answer;
}

void select_choice(HWND dialog) {
    const Watch& w = watch();
    ++browser_answer().tries;
    if (w.folder_result == FolderChoice::chosen) {
        SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(w.folder_path.c_str()));
    } else {
        LPITEMIDLIST computer = nullptr;  // a folder that is no place in the file system
        if (SUCCEEDED(SHGetSpecialFolderLocation(dialog, CSIDL_DRIVES, &computer))) {
            SendMessageA(dialog, BFFM_SETSELECTIONA, FALSE, reinterpret_cast<LPARAM>(computer));
            CoTaskMemFree(computer);
        }
    }
}

void CALLBACK answer_again(HWND dialog, UINT, UINT_PTR timer, DWORD) {
    select_choice(dialog);
    if (!browser_answer().selected && browser_answer().tries < ANSWER_TRIES) return;
    KillTimer(dialog, timer);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

int CALLBACK answer_browser(HWND dialog, UINT message, LPARAM selection, LPARAM) {
    const Watch& w = watch();
    if (message == BFFM_SELCHANGED) {
        char path[MAX_PATH] = "";
        const bool has_path = SHGetPathFromIDListA(reinterpret_cast<LPITEMIDLIST>(selection), path);
        browser_answer().selected = w.folder_result == FolderChoice::chosen
                                        ? has_path && _stricmp(path, w.folder_path.c_str()) == 0
                                        : !has_path;
    } else if (message == BFFM_INITIALIZED) {
        browser_answer() = {};
        if (w.folder_result == FolderChoice::cancelled) {
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            return 0;
        }
        select_choice(dialog);
        if (browser_answer().selected) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        else SetTimer(dialog, ANSWER_TIMER, ANSWER_AGAIN_MS, answer_again);
    }
    return 0;
}

LPITEMIDLIST WINAPI watched_SHBrowseForFolderA(LPBROWSEINFOA browse) {
    if (!browse) return real_SHBrowseForFolderA(browse);
    BROWSEINFOA answered = *browse;
    answered.lpfn = answer_browser;
    LPITEMIDLIST item = real_SHBrowseForFolderA(&answered);
    const KeptError kept;
    std::string said = "cancelled";
    if (item) {
        char path[MAX_PATH] = "";
        said = SHGetPathFromIDListA(item, path) ? "chosen " + std::string(path) : "no file-system path";
    }
    const std::string title = browse->lpszTitle ? browse->lpszTitle : "";
    control::report({"folder", "\"" + title + "\": " + said});
    return item;
}

// ---- the windows the host shows ----

LRESULT CALLBACK host_window_procedure(HWND window, UINT message, WPARAM first, LPARAM second) {
    return DefWindowProcA(window, message, first, second);
}

const WatchedImport SYSTEM_IMPORTS[] = {
    WATCHED_IMPORT("KERNEL32.dll", LoadLibraryA),       WATCHED_IMPORT("KERNEL32.dll", FreeLibrary),
    WATCHED_IMPORT("KERNEL32.dll", WinExec),            WATCHED_IMPORT("USER32.dll", FindWindowA),
    WATCHED_IMPORT("USER32.dll", PostMessageA),         WATCHED_IMPORT("KERNEL32.dll", GetModuleFileNameA),
    WATCHED_IMPORT("KERNEL32.dll", CreateFileMappingA), WATCHED_IMPORT("KERNEL32.dll", MapViewOfFile),
    WATCHED_IMPORT("SHELL32.dll", SHBrowseForFolderA), WATCHED_IMPORT("msvcrt.dll", fopen),
    WATCHED_IMPORT("msvcrt.dll", fread),                WATCHED_IMPORT("msvcrt.dll", fwrite),
    WATCHED_IMPORT("msvcrt.dll", fclose),               WATCHED_IMPORT("KERNEL32.dll", MoveFileExA),
    WATCHED_IMPORT("KERNEL32.dll", DeleteFileA),
};

}  // namespace

std::span<const WatchedImport> system_imports() { return SYSTEM_IMPORTS; }

// Every import the module takes by name from a system library is looked up in the two lists;
// the ones found get the watch's function in their slot of the module's import table.
void watch_imports(HMODULE module) {
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return;
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name; ++library) {
        const char* library_name = reinterpret_cast<const char*>(base + library->Name);
        const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(
            base + (library->OriginalFirstThunk ? library->OriginalFirstThunk : library->FirstThunk));
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const char* function = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name;
            for (std::span<const WatchedImport> list : {sound_imports(), system_imports()})
                for (const WatchedImport& w : list) {
                    if (_stricmp(library_name, w.library) != 0 || std::strcmp(function, w.function) != 0) continue;
                    if (!*w.real) *w.real = reinterpret_cast<void*>(slots->u1.Function);
                    DWORD protection = 0;
                    VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &protection);
                    slots->u1.Function = reinterpret_cast<ULONG_PTR>(w.watched);
                    VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
                }
        }
    }
}

namespace control {

// The host's windows are real ones, hidden, of that class and title: FindWindowA finds them
// in any program, and the modules' sound devices cooperate with them. The handle given only
// says whether to show or remove the window.
void register_window(const std::string& class_name, const std::string& title, WindowHandle window) {
    Watch& w = watch();
    const auto key = std::make_pair(class_name, title);
    if (auto it = w.host_windows.find(key); it != w.host_windows.end()) {
        DestroyWindow(it->second);
        w.host_windows.erase(it);
    }
    if (!window) return;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (w.host_window_classes.insert(class_name).second) {
        WNDCLASSA window_class{};
        window_class.lpfnWndProc = host_window_procedure;
        window_class.hInstance = instance;
        window_class.lpszClassName = class_name.c_str();
        RegisterClassA(&window_class);
    }
    if (HWND shown = CreateWindowExA(0, class_name.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                     CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance, nullptr))
        w.host_windows[key] = shown;
}

// The real browser comes up and is answered with this choice (at first: cancelled).
void set_folder_choice(FolderChoice result, const std::string& path) {
    watch().folder_result = result;
    watch().folder_path = path;
    std::replace(watch().folder_path.begin(), watch().folder_path.end(), '/', '\\');  // the shell's separator
}

void set_executable_path(const std::string& path) { watch().executable_path = path; }

}  // namespace control

}  // namespace platform
