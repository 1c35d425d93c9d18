// What the NAV/GPS lever and lamp both show: whether the GPS drives the navigation
// instruments, the simulator's token 0x350 (848).
#pragma once

#include "common/gauge_host.h"

namespace zephel::nav_gps {

enum : UINT32 { GPS_DRIVES_NAV_TOKEN = 0x350 };

// An icon on that token: picture 1 (GPS) while it is above 0, else picture 0 (NAV).
inline FLOAT64 GAUGE_API gps_picture(ELEMENT_HEADER* element) {
    return reinterpret_cast<const ELEMENT_ICON*>(element)->source_var.var_value > 0 ? 1.0 : 0.0;
}

}  // namespace zephel::nav_gps
