// The frame every module shares: its `Linkage` (module id, the empty module init and deinit,
// the host-version word, the gauge headers ended by null) and, for a gauge that brings its
// own element-list routines, the seven routines that hand its lists to the host's services.
// Each module exports its tables as
//
//     extern "C" {
//     GAUGE_EXPORT GAUGESLINKAGE_WITH_GAUGES<1> Linkage = module_frame::linkage(0x900, {&the_gauge});
//     }
#pragma once

#include <cstddef>

#include "common/gauge_records.h"

namespace module_frame {

// A module keeps nothing module-wide: all setting-up happens per placed gauge.
void GAUGE_API module_init();
void GAUGE_API module_deinit();

template <std::size_t N>
constexpr GAUGESLINKAGE_WITH_GAUGES<N> linkage(UINT32 host_version, GAUGEHDR* const (&gauges)[N]) {
    GAUGESLINKAGE_WITH_GAUGES<N> l{.head = {.module_id = GAUGE_MODULE_ID,
                                            .module_init = module_init,
                                            .module_deinit = module_deinit,
                                            .flags = 0,
                                            .module_priority = 0,
                                            .module_version = host_version}};
    for (std::size_t i = 0; i < N; ++i) l.gauge_table[i] = gauges[i];
    l.gauge_table[N] = nullptr;
    return l;
}

// The seven routines of `gauge`: each hands the first entry of its element list (its
// background) to the matching element-list service.
template <GAUGEHDR& gauge>
struct ElementListRoutines {
    static ELEMENT_HEADER* first_element() { return gauge.elements_list[0]; }
    static void GAUGE_API query() { panel::element_list_query(first_element()); }
    static void GAUGE_API install(PTRWORD resource_handle) { panel::element_list_install(first_element(), resource_handle); }
    static void GAUGE_API initialize() { panel::element_list_initialize(first_element()); }
    static void GAUGE_API update() { panel::element_list_update(first_element()); }
    static void GAUGE_API generate(UINT32 phase) { panel::element_list_generate(first_element(), phase); }
    static void GAUGE_API draw() { panel::element_list_plot(first_element()); }
    static void GAUGE_API kill() { panel::element_list_kill(first_element()); }
};

// A header that names the routines of `Routines` (ElementListRoutines or a frame's own).
template <typename Routines>
constexpr GAUGEHDR with_routines(GAUGEHDR header) {
    header.query_routine = Routines::query;
    header.install_routine = Routines::install;
    header.initialize_routine = Routines::initialize;
    header.update_routine = Routines::update;
    header.generate_routine = Routines::generate;
    header.draw_routine = Routines::draw;
    header.kill_routine = Routines::kill;
    return header;
}

}  // namespace module_frame
