// What the two attitude gauges share: the sphere's pitch limit.
#pragma once

#include "common/gauge_host.h"

namespace zephel::attitude_parts {

// A sprite's vertical value, its pitch, held within ±90° so that the sphere never runs off
// its texture.
inline FLOAT64 GAUGE_API pitch_clamp(ELEMENT_HEADER* pelement) {
    const double v = reinterpret_cast<ELEMENT_SPRITE*>(pelement)->source_var_y.var_value;
    return v > 90 ? 90 : v < -90 ? -90 : v;
}

}  // namespace zephel::attitude_parts
