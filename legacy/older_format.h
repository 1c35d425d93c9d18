// The older gauge format (header version 0x262, host-version word 0), shared by the
// single-gauge modules written in it: the gauge brings its own seven routines, which hand its
// element list and, at install and kill, its mouse list to the host's services. Each module
// supplies its records and names its gauge and mouse list here.
#pragma once

#include "common/module_frame.h"

namespace legacy {

// The routines of `gauge`, whose mouse list is `mouse`.
template <GAUGEHDR& gauge, auto& mouse>
struct OlderFormatRoutines : module_frame::ElementListRoutines<gauge> {
    using Base = module_frame::ElementListRoutines<gauge>;

    // The host hangs a record on the installed background whose words after the first hold
    // the picture's pixel size. Without a loaded picture there is no size to give.
    static PIXPOINT* background_size() {
        const auto* background = reinterpret_cast<ELEMENT_STATIC_IMAGE*>(Base::first_element());
        if (!background->host_image) return nullptr;
        return reinterpret_cast<PIXPOINT*>(background->host_image + sizeof(PTRWORD));
    }
    static void GAUGE_API install(PTRWORD resource_handle) {
        Base::install(resource_handle);
        panel::mouse_list_install(mouse, &gauge, background_size());
        panel::mouse_list_register(mouse, &gauge);
    }
    static void GAUGE_API kill() {
        panel::mouse_list_unregister(mouse, &gauge);
        Base::kill();
    }
};

// The header of an older-format gauge: its name, its elements and its nominal width, with
// the routines above; the mouse list is not in the header, the routines register it.
template <GAUGEHDR& gauge, auto& mouse>
constexpr GAUGEHDR older_gauge_header(const char* name, ELEMENT_HEADER** elements, UINT32 width) {
    GAUGEHDR h = module_frame::with_routines<OlderFormatRoutines<gauge, mouse>>(
        records::gauge_header(name, width, elements, nullptr, nullptr));
    h.gauge_header_version = GAUGE_HEADER_VERSION_OLD;
    return h;
}

// The older format's host-version word.
constexpr UINT32 HOST_VERSION = 0;

}  // namespace legacy
