/*
 * Bodies of the module-wide init and deinit hooks, both empty.
 */
#include "common/module_frame.h"

namespace module_frame {

void GAUGE_API module_init() {}
void GAUGE_API module_deinit() {}

}  // namespace module_frame
