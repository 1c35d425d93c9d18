/*
 * Opens a gauge module, requires its Linkage and ImportTable exports, and copies its
 * null-terminated gauge list so that find_gauge can search it by name.
 */
#include "host/module.h"

#include <stdexcept>

#include "host/module_file.h"

namespace host {

std::unique_ptr<Module> Module::load(const std::string& path) {
    std::unique_ptr<Module> m(new Module);
    m->path_ = path;
    m->handle_ = module_file::open(path);
    m->linkage_ = static_cast<GAUGESLINKAGE*>(module_file::symbol(m->handle_, "Linkage"));
    m->import_table_ = static_cast<GAUGESIMPORT*>(module_file::symbol(m->handle_, "ImportTable"));
    // Throwing here destroys m, whose destructor closes the library already opened.
    if (!m->linkage_ || !m->import_table_)
        throw std::runtime_error(path + " is not a gauge module: it must export Linkage and ImportTable");
    m->resources_ = module_file::resource_handle(m->handle_);
    // Stops at the first null header pointer; a module whose list starts with null leaves gauges_
    // empty.
    for (GAUGEHDR* const* g = linkage_gauges(m->linkage_); *g; ++g) m->gauges_.push_back(*g);
    return m;
}

Module::~Module() {
    if (handle_) module_file::close(handle_);
}

GAUGEHDR* Module::find_gauge(const std::string& name) const {
    for (GAUGEHDR* g : gauges_)
        if (g->gauge_name && name == g->gauge_name) return g;
    return nullptr;
}

}  // namespace host
