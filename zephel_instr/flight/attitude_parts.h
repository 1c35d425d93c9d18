// What the two attitude gauges share: the sphere's pitch limit and hiding an element.
#pragma once

#include "common/gauge_host.h"

namespace zephel::attitude_parts {

// A sprite's vertical value, its pitch, held within ±90° so that the sphere never runs off
// its texture.
inline FLOAT64 GAUGE_API pitch_clamp(ELEMENT_HEADER* pelement) {
    const double v = reinterpret_cast<ELEMENT_SPRITE*>(pelement)->source_var_y.var_value;
    return v > 90 ? 90 : v < -90 ? -90 : v;
}

// Shows the element when `shown`, hides it otherwise; returns `shown`.
inline bool show(ELEMENT_HEADER* pelement, bool shown) {
    if (shown) pelement->image_flags &= ~UINT32(IMAGE_HIDDEN);
    else pelement->image_flags |= IMAGE_HIDDEN;
    return shown;
}

}  // namespace zephel::attitude_parts
