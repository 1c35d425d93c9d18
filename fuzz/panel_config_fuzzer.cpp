// The panel.cfg reader, then the panel placed with this build's modules and run for a frame.
// A malformed file must be refused with "FILE:LINE: reason" (std::runtime_error) and nothing
// else; a file that reads must give titles in UTF-8 and windows and gauges within the size
// limit.
#include <stdexcept>

#include "fuzz_support.h"
#include "host/code_page.h"
#include "host/panel_config.h"

namespace {

void check_placed(const host::PlacedPanel& panel) {
    for (const host::PlacedWindow& w : panel.windows) {
        FUZZ_CHECK(w.width <= host::MAX_PANEL_SIZE && w.height <= host::MAX_PANEL_SIZE);
        for (const host::PlacedGauge& g : w.gauges) {
            const host::GaugeSize size = host::gauge_pixel_size(*g.instance);
            FUZZ_CHECK(size.width * g.scale_x <= host::MAX_PANEL_SIZE && size.height * g.scale_y <= host::MAX_PANEL_SIZE);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fuzz::initialize({"Zephel_Instr", "Player", "Ptv_Hx70.turb_temp", "Kx1Oil", "rw400_landinglight_move"});
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    host::PanelConfig config;
    try {
        config = host::parse_panel_config(std::string(reinterpret_cast<const char*>(data), size), "panel.cfg");
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("panel.cfg:"));
        return 0;
    }
    for (const host::PanelWindow& w : config.windows) {
        FUZZ_CHECK(host::is_utf8(w.title));
        if (w.size) FUZZ_CHECK((*w.size)[0] > 0 && (*w.size)[0] <= host::MAX_PANEL_SIZE && (*w.size)[1] > 0 &&
                               (*w.size)[1] <= host::MAX_PANEL_SIZE);
    }
    host::Host host;
    host.keep_events(false);
    try {
        const host::PlacedPanel panel = host::place_panel(host, config, GAUGES_DIR);
        check_placed(panel);
        host.frame();
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).find("too large (limit") != std::string_view::npos);
    }
    return 0;
}
