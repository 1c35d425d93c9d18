// The link to the external INS add-on: a named region of memory that the INS program
// publishes its three units in. The module reads a unit's NAV selection and asks the INS to
// change it; the INS carries the change out and clears the request.
#pragma once

#include <cstddef>

namespace zephel::ins_link {

inline constexpr const char* REGION_NAME = "_Norak120";
inline constexpr unsigned REGION_BYTES = 12408;  // three unit blocks
inline constexpr unsigned UNIT_BYTES = 4136;
inline constexpr int UNIT_COUNT = 3;
// Offsets within a unit's block.
inline constexpr std::size_t REQUEST_NAV_SELECT = 2;  // 1: the module asks for a change
inline constexpr std::size_t NAV_SELECT = 2058;       // signed byte

}  // namespace zephel::ins_link

namespace zephel {

// The region's view, mapped on the first call and kept; null when it cannot be mapped.
void* ins_link_map();
// The unit's NAV selection, sign-extended; 0 when the region cannot be mapped or the unit is
// not 0, 1 or 2.
int ins_link_get_nav_select(int unit);
// Asks the INS to set the unit's NAV selection to `wanted` when it differs from the present
// one; nothing for a unit other than 0, 1 or 2 or without the region.
void ins_link_request_nav_select(int unit, int wanted);

}  // namespace zephel
