// The INS link: the region "_Norak120" shared with the external INS program, mapped lazily
// and kept until the process ends (a failed mapping is tried again on the next call). The
// module reads one byte and writes one byte of it, without a lock: the INS owns the rest.
//
// Reads: nav_select of a unit. Writes: 1 into a unit's request byte, its only write.
#include "zephel_instr/ins/ins_link.h"

#include <atomic>

#include "platform/platform.h"

namespace zephel {

namespace {

unsigned char* cached_view = nullptr;

unsigned char* view() {
    if (!cached_view) cached_view = static_cast<unsigned char*>(ins_link_map());
    return cached_view;
}

// A byte of a unit's block, or null without the region or for a unit that has no block.
unsigned char* unit_byte(int unit, std::size_t offset) {
    if (unit < 0 || unit >= ins_link::UNIT_COUNT) return nullptr;
    unsigned char* region = view();
    return region ? region + static_cast<std::size_t>(unit) * ins_link::UNIT_BYTES + offset : nullptr;
}

// The other process changes the bytes at any time: each access is one real byte access.
unsigned char load(unsigned char* byte) { return std::atomic_ref<unsigned char>(*byte).load(std::memory_order_relaxed); }

}  // namespace

void* ins_link_map() { return platform::map_shared_memory(ins_link::REGION_NAME, ins_link::REGION_BYTES); }

int ins_link_get_nav_select(int unit) {
    unsigned char* byte = unit_byte(unit, ins_link::NAV_SELECT);
    return byte ? static_cast<signed char>(load(byte)) : 0;
}

void ins_link_request_nav_select(int unit, int wanted) {
    unsigned char* select = unit_byte(unit, ins_link::NAV_SELECT);
    if (!select || static_cast<signed char>(load(select)) == wanted) return;
    std::atomic_ref<unsigned char>(*unit_byte(unit, ins_link::REQUEST_NAV_SELECT)).store(1, std::memory_order_relaxed);
}

}  // namespace zephel
