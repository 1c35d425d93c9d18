// The region shared with the external INS, filled with the input's bytes (repeated to the
// region's size) as a hostile INS might write it, read by the INS corner's gauges on a host:
// refreshed, the lever clicked, refreshed again after the INS wrote the input's bytes once
// more. The lever must show unit 0's selection, and the module's only write must be unit 0's
// request byte.
#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "host/host.h"
#include "platform/platform.h"
#include "zephel_instr/ins/ins_link.h"

namespace {

namespace ins = zephel::ins_link;

constexpr const char* GAUGES[] = {"INS_HDG_Switch", "NAV_GPS_Switch", "NAV_GPS_Light", "INS_Mode_Selector_Unit",
                                  "INS_Control_Display_Unit", "INS_MSU_Toggle"};

// The INS's own view of the region.
unsigned char* region() {
    static auto* view = static_cast<unsigned char*>(platform::map_shared_memory(ins::REGION_NAME, ins::REGION_BYTES));
    return view;
}

void fill(const unsigned char* data, std::size_t size, std::size_t from) {
    for (std::size_t i = 0; i < ins::REGION_BYTES; ++i) region()[i] = size ? data[(from + i) % size] : 0;
}

int lever_picture(host::Host& host, host::GaugeInstance& lever) {
    host.frame();
    return lever.elements().at(1).picture;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialize({"Zephel_Instr"});
    FUZZ_CHECK(region() != nullptr);
    std::atexit([] { shm_unlink(("/" + std::string(std::getenv("GAUGE_SHARED_MEMORY_PREFIX")) + ins::REGION_NAME).c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fill(data, size, 0);
    host::Host host;
    host::Module& module = host.load_module(fuzz::module_path("Zephel_Instr"));
    std::vector<host::GaugeInstance*> placed;
    for (const char* gauge : GAUGES) placed.push_back(&host.place(module, gauge));
    host::GaugeInstance& lever = *placed.front();
    FUZZ_CHECK(lever_picture(host, lever) == (region()[ins::NAV_SELECT] != 0 ? 1 : 0));

    std::vector<unsigned char> before(region(), region() + ins::REGION_BYTES);
    FUZZ_CHECK(host.click(lever, 10, 30, host::MouseButton::left));
    before[ins::REQUEST_NAV_SELECT] = 1;
    FUZZ_CHECK(std::memcmp(before.data(), region(), ins::REGION_BYTES) == 0);

    fill(data, size, size / 2);
    const unsigned char selection = region()[ins::NAV_SELECT];
    FUZZ_CHECK(lever_picture(host, lever) == (selection != 0 ? 1 : 0));
    for (host::GaugeInstance* g : placed) host.hover(*g, 5, 5);
    return 0;
}
