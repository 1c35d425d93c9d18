/*
 * Loads a compiled gauge module with dlopen, reads its exported Linkage, and records where each
 * bitmap resource id is used. load walks every gauge's element list depth first through use_of,
 * which copies each element's header and kind-specific fields into an ElementUse. The uses are
 * filed under resource ids; uses and ids then answer queries after the module is closed.
 */
#include "tools/artwork/records.h"

#include <dlfcn.h>

#include <set>

#include "common/needle_tables.h"
#include "tools/artwork/art_file.h"

namespace artwork {

namespace {

// Copies the shared header fields, then per kind: a needle's nonlinearity table (positioned by
// fill_angles), an icon's picture count, or a moving image's range and whether a variable (or, for
// y, an update callback) drives each axis.
ElementUse use_of(const ELEMENT_HEADER* e) {
    ElementUse use;
    use.kind = e->element_type;
    use.image_flags = e->image_flags;
    use.position = e->position;
    use.ofs = e->ofs;
    switch (e->element_type) {
        case ELEMENT_TYPE_NEEDLE: {
            const auto* needle = reinterpret_cast<const ELEMENT_NEEDLE*>(e);
            if (needle->nonlinearity && needle->nonlinearity_count > 0) {
                use.table.assign(needle->nonlinearity, needle->nonlinearity + needle->nonlinearity_count);
                needle_tables::fill_angles(use.table.data(), use.table.size(), e->position);
            }
            break;
        }
        case ELEMENT_TYPE_ICON:
            use.picture_count = static_cast<int>(reinterpret_cast<const ELEMENT_ICON*>(e)->picture_count);
            break;
        case ELEMENT_TYPE_MOVING_IMAGE: {
            const auto* moving = reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(e);
            use.min_x = moving->min_x;
            use.max_x = moving->max_x;
            use.min_y = moving->min_y;
            use.max_y = moving->max_y;
            use.moves_x = moving->source_var_x.id != 0;
            use.moves_y = moving->source_var_y.id != 0 || moving->update_y != nullptr;
            break;
        }
        default:
            break;
    }
    return use;
}

// Depth first, as the host walks a chain: each element, then the elements of its next list.
void walk(Records& records, const GAUGEHDR* gauge, const ELEMENT_HEADER* e, int& order,
          std::set<const ELEMENT_HEADER*>& seen) {
    // A null or already-seen element ends the branch, so shared or cyclic next lists are walked
    // once per gauge.
    if (!e || !seen.insert(e).second) return;
    ElementUse use = use_of(e);
    use.gauge = gauge->gauge_name ? gauge->gauge_name : "";
    // The gauge's first element's resource id stands for its background; -1 when the list is
    // empty.
    use.background_id = gauge->elements_list && gauge->elements_list[0] ? gauge->elements_list[0]->resource_id : -1;
    use.order = order++;
    // String elements and negative ids record nothing; otherwise an element with picture_count 3
    // and id 40 files uses under 40, 41 and 42 with picture 0, 1 and 2.
    if (e->element_type != ELEMENT_TYPE_STRING && e->resource_id >= 0) {
        for (int k = 0; k < use.picture_count; ++k) {
            ElementUse picture = use;
            picture.picture = k;
            records.add(static_cast<std::uint32_t>(e->resource_id + k), picture);
        }
    }
    if (e->next_element)
        for (ELEMENT_HEADER* const* next = e->next_element; *next; ++next) walk(records, gauge, *next, order, seen);
}

}  // namespace

Records Records::load(const std::string& path) {
    // dlopen searches library directories for a name without a slash, so a bare file name gets
    // "./" to load it from the working directory.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw ArtError("cannot load the records " + path + ": " + dlerror());
    const auto* linkage = static_cast<const GAUGESLINKAGE*>(dlsym(handle, "Linkage"));
    if (!linkage) {
        dlclose(handle);
        throw ArtError(path + " exports no Linkage");
    }
    Records records;
    for (GAUGEHDR* const* g = linkage_gauges(linkage); *g; ++g) {
        if (!(*g)->elements_list) continue;
        // Order and the seen set restart for each gauge, so order counts from 0 per gauge.
        int order = 0;
        std::set<const ELEMENT_HEADER*> seen;
        for (ELEMENT_HEADER* const* e = (*g)->elements_list; *e; ++e) walk(records, *g, *e, order, seen);
    }
    // Everything kept is a copy: the module can go.
    dlclose(handle);
    return records;
}

// Returns a copy; an unknown id gives an empty list.
std::vector<ElementUse> Records::uses(std::uint32_t id) const {
    auto it = uses_.find(id);
    return it == uses_.end() ? std::vector<ElementUse>{} : it->second;
}

std::set<std::uint32_t> Records::ids() const {
    std::set<std::uint32_t> out;
    for (const auto& [id, uses] : uses_) out.insert(id);
    return out;
}

}  // namespace artwork
