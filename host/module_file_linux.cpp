// Modules on Linux: shared libraries opened with dlopen, their resources in the table the
// build put in their own ELF section ".gauge_resources".
#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "host/module_file.h"
#include "platform/resource_table.h"

namespace host::module_file {

void* open(const std::string& path) {
    // A bare name would be looked up on the loader's search path; a module is always a file.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) throw std::runtime_error("cannot load module " + path + ": " + dlerror());
    return library;
}

void* symbol(void* library, const char* name) { return dlsym(library, name); }

void close(void* library) { dlclose(library); }

// The address of the module's ".gauge_resources" section, found through the section
// headers of the file it was loaded from; 0 when it has none.
PTRWORD resource_handle(void* library) {
    link_map* map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return 0;
    std::ifstream file(map->l_name, std::ios::binary);
    ElfW(Ehdr) ehdr{};
    if (!file.read(reinterpret_cast<char*>(&ehdr), sizeof ehdr) || std::memcmp(ehdr.e_ident, ELFMAG, SELFMAG) != 0 ||
        ehdr.e_shentsize != sizeof(ElfW(Shdr)) || ehdr.e_shstrndx >= ehdr.e_shnum)
        return 0;
    std::vector<ElfW(Shdr)> sections(ehdr.e_shnum);
    file.seekg(static_cast<std::streamoff>(ehdr.e_shoff));
    if (!file.read(reinterpret_cast<char*>(sections.data()), static_cast<std::streamsize>(sections.size() * sizeof(ElfW(Shdr)))))
        return 0;
    const ElfW(Shdr)& names = sections[ehdr.e_shstrndx];
    std::vector<char> strings(names.sh_size + 1, '\0');
    file.seekg(static_cast<std::streamoff>(names.sh_offset));
    if (!file.read(strings.data(), static_cast<std::streamsize>(names.sh_size))) return 0;
    for (const auto& s : sections)
        if (s.sh_name < names.sh_size && std::strcmp(&strings[s.sh_name], ".gauge_resources") == 0 &&
            (s.sh_flags & SHF_ALLOC))
            return static_cast<PTRWORD>(map->l_addr + s.sh_addr);
    return 0;
}

Resource find_resource(PTRWORD resource_handle, std::uint32_t id, const char* type) {
    const auto found = resource_table::find(reinterpret_cast<const void*>(resource_handle), id, type);
    return {found.data, found.size};
}

}  // namespace host::module_file
