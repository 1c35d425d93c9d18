/*
 * Describes a loaded gauge module as JSON records and as indented text. module_records places each
 * gauge with its gauge callback skipped, lets gauge_records read its header, elements and mouse
 * rectangles, and kills it before placing the next. Within one gauge, a single CallbackNames turns
 * function addresses into cb1, cb2 and so on by first use, so a function shared by several
 * elements shows the same name. print_records_text reads only those records, so the text and the
 * JSON show the same values. ordered_json keeps keys in the order they are set.
 */
#include "host/records_listing.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "host/code_page.h"
#include "host/report.h"

namespace host {

namespace {

using json = nlohmann::ordered_json;

// Upper-case hex with 0x: 615 gives 0x267 and 0 gives 0x0, which print_mouse compares against.
std::string hex(UINT32 v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", v);
    return text;
}

// Callbacks by their order of first use within one gauge.
class CallbackNames {
public:
    // A null pointer gives JSON null. A new address takes the next number before it is stored, so
    // addresses A, B, A are named cb1, cb2, cb1.
    json operator()(const void* fn) {
        if (!fn) return nullptr;
        auto [it, added] = names_.try_emplace(fn, "cb" + std::to_string(names_.size() + 1));
        return it->second;
    }

private:
    // Keyed by address. The numbering comes from the map's size when an address is first seen, not
    // from the map's order.
    std::map<const void*, std::string> names_;
};

template <typename Fn>
const void* address(Fn fn) {
    // Casts any function pointer type to one key type, so callbacks of every signature share one
    // name table.
    return reinterpret_cast<const void*>(fn);
}

json point(PIXPOINT p) { return json::array({p.x, p.y}); }
json box(PIXBOX b) { return json::array({b.x, b.y, b.size_x, b.size_y}); }

// An id of 0 is recorded as null, which prints as none.
json variable(const MODULE_VAR& v) { return v.id ? json(hex(v.id)) : json(nullptr); }

// The list ends at a record whose key is 0; a null list gives an empty array.
json failures(const FAILURE_RECORD* list) {
    json out = json::array();
    if (list)
        for (const FAILURE_RECORD* f = list; f->key != 0; ++f) out.push_back({{"key", f->key}, {"action", f->action}});
    return out;
}

json table(const NONLINEARITY* entries, UINT32 count) {
    json out = json::array();
    for (UINT32 i = 0; entries && i < count; ++i)
        out.push_back({{"value", entries[i].value}, {"point", point(entries[i].pt)}, {"angle", entries[i].degrees}});
    return out;
}

// The element header is cast to its kind's struct by element_type. Kinds not handled below keep
// only the common fields and their failures.
json element_record(const ElementState& st, bool older_format, CallbackNames& callback) {
    const ELEMENT_HEADER* e = st.element;
    json r;
    r["depth"] = st.depth;
    r["kind"] = element_kind_name(e->element_type);
    r["bitmap"] = e->resource_id;
    r["position"] = point(e->position);
    r["offset"] = point(e->ofs);
    r["image_flags"] = hex(e->image_flags);
    r["special"] = e->aircraft_special_instrument;
    switch (e->element_type) {
        case ELEMENT_TYPE_NEEDLE: {
            const auto* n = reinterpret_cast<const ELEMENT_NEEDLE*>(e);
            r["variable"] = variable(n->source_var);
            // Older-format needles keep their callback in update_var_cb, and the others in
            // update_cb.
            r["callback"] = callback(older_format ? address(n->update_var_cb) : address(n->update_cb));
            r["table"] = table(n->nonlinearity, n->nonlinearity_count);
            r["radii"] = json::array({n->outside_radius, n->inside_radius});
            r["max_degrees_per_tick"] = n->max_degrees_per_tick;
            break;
        }
        case ELEMENT_TYPE_STRING: {
            const auto* s = reinterpret_cast<const ELEMENT_STRING*>(e);
            json vars = json::array();
            // Every slot of the fixed array is recorded, with unused ones as null.
            for (const MODULE_VAR& v : s->source_var) vars.push_back(variable(v));
            r["variables"] = vars;
            r["callback"] = callback(address(s->update_cb));
            r["box"] = point(s->img_size);
            r["characters"] = s->char_count;
            r["colours"] = {{"text", hex(s->fg_color)}, {"background", hex(s->bg_color)},
                            {"highlight", hex(s->hilite_color)}};
            // The font name may fill its array with no terminator, so strnlen bounds it before it
            // is turned from code page 1252 into UTF-8.
            r["font"] = utf8_from_cp1252({s->font_name, strnlen(s->font_name, sizeof s->font_name)});
            r["weight"] = s->font_weight;
            r["charset"] = s->font_charset;
            r["text_flags"] = hex(s->draw_text_flags);
            break;
        }
        case ELEMENT_TYPE_SLIDER: {
            const auto* s = reinterpret_cast<const ELEMENT_SLIDER*>(e);
            r["x"] = {{"variable", variable(s->source_var_x)}, {"scale", s->scale_x}, {"callback", callback(address(s->update_x))}};
            r["y"] = {{"variable", variable(s->source_var_y)}, {"scale", s->scale_y}, {"callback", callback(address(s->update_y))}};
            break;
        }
        case ELEMENT_TYPE_ICON: {
            const auto* icon = reinterpret_cast<const ELEMENT_ICON*>(e);
            r["variable"] = variable(icon->source_var);
            r["scale"] = icon->scale;
            r["pictures"] = icon->picture_count;
            r["callback"] = callback(address(icon->update_cb));
            break;
        }
        case ELEMENT_TYPE_MOVING_IMAGE: {
            const auto* m = reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(e);
            // These axes carry a min and a max rather than a scale, which axis prints as a range.
            r["x"] = {{"variable", variable(m->source_var_x)}, {"min", m->min_x}, {"max", m->max_x}};
            r["y"] = {{"variable", variable(m->source_var_y)}, {"min", m->min_y}, {"max", m->max_y},
                      {"callback", callback(address(m->update_y))}};
            break;
        }
        case ELEMENT_TYPE_SPRITE: {
            const auto* s = reinterpret_cast<const ELEMENT_SPRITE*>(e);
            r["x"] = {{"variable", variable(s->source_var_x)}, {"scale", s->scale_x}, {"callback", callback(address(s->update_x))}};
            r["y"] = {{"variable", variable(s->source_var_y)}, {"scale", s->scale_y}, {"callback", callback(address(s->update_y))}};
            r["rotation"] = {{"variable", variable(s->source_var_0)}, {"scale", s->scale_0},
                             {"callback", callback(address(s->update_0))}};
            r["texture_scale"] = json::array({s->texture_scale_x, s->texture_scale_y});
            break;
        }
        default:
            break;
    }
    r["failures"] = failures(e->failure_systems);
    return r;
}

// print_mouse picks its layout by these labels, so changing one here changes the text.
const char* mouse_kind_name(UINT32 kind) {
    switch (kind) {
        case MOUSE_RECT_EOL: return "end list";
        case MOUSE_RECT_PARENT: return "region";
        case MOUSE_RECT_CHILD: return "click";
        case MOUSE_RECT_END_PARENT: return "end region";
        case MOUSE_RECT_USER: return "tooltip";
        default: return "unknown";
    }
}

// Walks the list up to and including its end record, giving each record a nesting depth.
json mouse_records(const MOUSERECT* list, CallbackNames& callback) {
    json out = json::array();
    if (!list) return out;
    int depth = 0;
    for (const MOUSERECT* m = list;; ++m) {
        // An end of region is lowered before it is recorded, so it lines up with its region, and
        // the depth never goes below 0. For region, click, end region and end list, the depths are
        // 0, 1, 0 and 0.
        if (m->rect_type == MOUSE_RECT_END_PARENT && depth > 0) --depth;
        json r;
        r["depth"] = depth;
        r["kind"] = mouse_kind_name(m->rect_type);
        r["box"] = box(m->relative_box);
        r["cursor"] = m->cursor;
        r["help_id"] = hex(m->help_id);
        r["mouse_flags"] = hex(m->mouse_flags);
        if (m->rect_type == MOUSE_RECT_USER) {
            r["text"] = m->tooltip_text ? json(utf8_from_cp1252(m->tooltip_text)) : json(nullptr);
            // In a tooltip record, event_id is the count of argument callbacks; at most 99 of them
            // are read.
            r["arguments"] = m->event_id;
            json arguments = json::array();
            const auto* fns = m->tooltip_arguments;
            for (UINT32 i = 0; fns && i < m->event_id && i < 99; ++i) arguments.push_back(callback(address(fns[i])));
            r["argument_callbacks"] = arguments;
        } else {
            r["event"] = hex(m->event_id);
            r["callback"] = callback(address(m->mouse_function));
            r["extra"] = m->extra;
        }
        out.push_back(r);
        // A region raises the depth only after its own record, so its children indent under it.
        if (m->rect_type == MOUSE_RECT_PARENT) ++depth;
        if (m->rect_type == MOUSE_RECT_EOL) break;
    }
    return out;
}

// Names the header's non-null routines in a fixed order, separated by spaces, or gives none when
// all of them are null.
std::string routines_of(const GAUGEHDR* h) {
    std::string names;
    auto add = [&](const void* fn, const char* name) {
        if (fn) names += (names.empty() ? "" : " ") + std::string(name);
    };
    add(address(h->query_routine), "query");
    add(address(h->install_routine), "install");
    add(address(h->initialize_routine), "initialize");
    add(address(h->update_routine), "update");
    add(address(h->generate_routine), "generate");
    add(address(h->draw_routine), "draw");
    add(address(h->kill_routine), "kill");
    return names.empty() ? "none" : names;
}

// ---- text ----

std::string number(const json& v) {
    // Null prints as none. Strings, such as hex values and callback names, print as they are.
    // Floats print at their shortest and integers as JSON writes them.
    if (v.is_null()) return "none";
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_float()) return shortest_number(v.get<double>());
    return v.dump();
}

std::string pair(const json& p) { return "(" + number(p[0]) + "," + number(p[1]) + ")"; }
std::string quad(const json& b) {
    return "(" + number(b[0]) + "," + number(b[1]) + "," + number(b[2]) + "," + number(b[3]) + ")";
}

// Table angles print with one decimal, so 90 prints as 90.0.
std::string angle(const json& v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v.get<double>());
    return text;
}

// Prints only the parts the axis record has: a scale for sliders and sprites, a range for moving
// images, and a callback where one was recorded.
std::string axis(const json& a) {
    std::string s = "var " + number(a["variable"]);
    if (a.contains("scale")) s += " scale " + number(a["scale"]);
    if (a.contains("min")) s += " " + number(a["min"]) + ".." + number(a["max"]);
    if (a.contains("callback")) s += " callback " + number(a["callback"]);
    return s;
}

// Prints one header line, then the kind's own lines indented eight spaces. A kind outside these
// branches prints only the header line and any failures.
void print_element(std::ostream& out, std::size_t index, const json& e) {
    const std::string kind = e["kind"];
    out << "    [" << index << "] " << kind
        << " bitmap " << number(e["bitmap"]) << " at " << pair(e["position"]);
    // The offset is a pivot for needles and a centre for sprites; for other kinds it is printed
    // only when it is not (0,0).
    if (kind == "needle") out << " pivot " << pair(e["offset"]);
    else if (kind == "sprite") out << " centre " << pair(e["offset"]);
    else if (e["offset"][0] != 0 || e["offset"][1] != 0) out << " offset " << pair(e["offset"]);
    out << " flags " << number(e["image_flags"]);
    // Zero values of special, radii and the per-tick limit are left out.
    if (e["special"] != 0) out << " special " << number(e["special"]);
    out << "\n";
    const std::string pad = "        ";
    if (kind == "needle") {
        out << pad << "var " << number(e["variable"]) << " callback " << number(e["callback"]);
        if (e["radii"][0] != 0 || e["radii"][1] != 0) out << " radii " << pair(e["radii"]);
        if (e["max_degrees_per_tick"] != 0) out << " max " << number(e["max_degrees_per_tick"]) << "°/tick";
        out << "\n";
        if (!e["table"].empty()) {
            out << pad << "table";
            for (const json& t : e["table"])
                out << "  " << number(t["value"]) << " → " << pair(t["point"]) << " " << angle(t["angle"]) << "°";
            out << "\n";
        }
    } else if (kind == "string") {
        out << pad << "vars";
        for (const json& v : e["variables"]) out << " " << number(v);
        out << " callback " << number(e["callback"]) << "\n"
            << pad << "box " << number(e["box"][0]) << "x" << number(e["box"][1]) << " chars " << number(e["characters"])
            << " colours " << number(e["colours"]["text"]) << "/" << number(e["colours"]["background"]) << "/"
            << number(e["colours"]["highlight"]) << " font \"" << e["font"].get<std::string>() << "\" weight "
            << number(e["weight"]) << " charset " << number(e["charset"]) << " text flags "
            << number(e["text_flags"]) << "\n";
    } else if (kind == "icon") {
        out << pad << "var " << number(e["variable"]) << " scale " << number(e["scale"]) << " pictures "
            << number(e["pictures"]) << " callback " << number(e["callback"]) << "\n";
    } else if (kind == "slider" || kind == "moving" || kind == "sprite") {
        out << pad << "x " << axis(e["x"]) << "\n" << pad << "y " << axis(e["y"]) << "\n";
        if (kind == "sprite")
            out << pad << "rotation " << axis(e["rotation"]) << "\n"
                << pad << "texture scale " << number(e["texture_scale"][0]) << " x " << number(e["texture_scale"][1])
                << "\n";
    }
    if (!e["failures"].empty()) {
        out << pad << "failures";
        for (const json& f : e["failures"]) out << " " << number(f["key"]) << "/" << number(f["action"]);
        out << "\n";
    }
}

// Indents two spaces per depth and prints the kind's usual fields, then any other field that
// differs from its default. The shown set keeps the second pass from repeating the first.
void print_mouse(std::ostream& out, const json& m) {
    const std::string kind = m["kind"];
    out << "    " << std::string(2 * m["depth"].get<int>(), ' ') << kind;
    std::set<std::string> shown;
    auto show = [&](const char* field, const std::string& label, const std::string& text) {
        shown.insert(field);
        out << " " << label << (label.empty() ? "" : " ") << text;
    };
    if (kind == "region") {
        show("box", "", quad(m["box"]));
        show("help_id", "help", number(m["help_id"]));
    } else if (kind == "click") {
        show("box", "", quad(m["box"]));
        show("cursor", "cursor", number(m["cursor"]));
        show("mouse_flags", "flags", number(m["mouse_flags"]));
        // Hex fields are compared as text, so "0x0" means zero.
        if (m["event"] != "0x0") show("event", "event", number(m["event"]));
        if (!m["callback"].is_null()) show("callback", "callback", number(m["callback"]));
    } else if (kind == "tooltip") {
        // A tooltip shows its text, or its help id when it has no text.
        if (!m["text"].is_null()) show("text", "", "\"" + m["text"].get<std::string>() + "\"");
        else show("help_id", "help", number(m["help_id"]));
        if (m["arguments"] != 0) {
            std::string arguments = number(m["arguments"]);
            for (const json& a : m["argument_callbacks"]) arguments += " " + number(a);
            show("arguments", "arguments", arguments);
        }
    }
    // Whatever else the record sets beyond its kind's usual zeros.
    const json usual = {{"box", json::array({0, 0, 0, 0})}, {"cursor", kind == "click" ? 0 : CURSOR_NONE},
                        {"help_id", "0x0"}, {"mouse_flags", "0x0"}, {"event", "0x0"}, {"callback", nullptr},
                        {"extra", 0}, {"text", nullptr}, {"arguments", 0}};
    // Only fields the record has are checked, so a tooltip, which never sets event or callback,
    // prints neither. A region with mouse flags 0x4 gains " mouse_flags 0x4". The cursor's default
    // is 0 for clicks and CURSOR_NONE for every other kind.
    for (const auto& [field, value] : usual.items())
        if (m.contains(field) && !shown.count(field) && m[field] != value)
            show(field.c_str(), field, field == "box" ? quad(m[field]) : number(m[field]));
    out << "\n";
}

}  // namespace

// A fresh CallbackNames for each gauge restarts the numbering at cb1. The gauge callback is named
// first, so it is cb1 whenever it is set.
json gauge_records(const GaugeInstance& instance) {
    const GAUGEHDR* h = instance.header();
    CallbackNames callback;
    json g;
    // Names are code page 1252 bytes turned into UTF-8; a null name is recorded as null.
    g["name"] = h->gauge_name ? json(utf8_from_cp1252(h->gauge_name)) : json(nullptr);
    g["width_mm"] = h->size_x_mm;
    g["height_mm"] = h->size_y_mm;
    g["version"] = hex(h->gauge_header_version);
    g["routines"] = routines_of(h);
    g["gauge_callback"] = callback(address(h->gauge_callback));
    json elements = json::array();
    for (const ElementState& st : instance.elements()) elements.push_back(element_record(st, instance.older_format(), callback));
    g["elements"] = elements;
    g["mouse"] = mouse_records(instance.mouse_list(), callback);
    return g;
}

json module_records(Host& host, Module& module, const std::optional<std::string>& gauge) {
    json gauges = json::array();
    for (GAUGEHDR* g : module.gauges()) {
        // A gauge with no name is placed by the empty name.
        const std::string name = g->gauge_name ? g->gauge_name : "";
        if (gauge && name != *gauge) continue;
        // Placed with its gauge callback skipped, and killed before the next gauge is placed.
        GaugeInstance& inst = host.place(module, name, std::nullopt, Host::GaugeCallback::skipped);
        gauges.push_back(gauge_records(inst));
        host.kill(inst);
    }
    // Naming a gauge the module does not have is an error, not an empty listing.
    if (gauge && gauges.empty()) throw std::runtime_error("no gauge named '" + *gauge + "' in " + module.path());
    // The linkage's gauge count covers the module's whole list, even when only one gauge is asked
    // for.
    const GAUGESLINKAGE& l = module.linkage();
    return {{"module", module.path()},
            {"linkage", {{"module_id", hex(l.module_id)},
                         {"host_version", hex(l.module_version)},
                         {"flags", l.flags},
                         {"priority", l.module_priority},
                         {"gauges", module.gauges().size()}}},
            {"gauges", gauges}};
}

// Prints records laid out as module_records builds them; a height of 0 is left out.
void print_records_text(std::ostream& out, const json& module) {
    const json& l = module["linkage"];
    out << "module " << module["module"].get<std::string>() << "  id " << number(l["module_id"]) << " host version "
        << number(l["host_version"]) << " flags " << number(l["flags"]) << " priority " << number(l["priority"]) << ", "
        << number(l["gauges"]) << " gauges\n";
    for (const json& g : module["gauges"]) {
        out << "\ngauge " << number(g["name"]) << "  " << number(g["width_mm"]) << " mm";
        if (g["height_mm"] != 0) out << " × " << number(g["height_mm"]) << " mm";
        out << "  version " << number(g["version"]) << "  gauge callback " << number(g["gauge_callback"])
            << "  routines " << number(g["routines"]) << "\n";
        out << "  elements\n";
        std::size_t index = 0;
        for (const json& e : g["elements"]) print_element(out, index++, e);
        out << "  mouse\n";
        // Only a null mouse list gives an empty array, since a list always records its end record.
        if (g["mouse"].empty()) out << "    no list\n";
        for (const json& m : g["mouse"]) print_mouse(out, m);
    }
}

}  // namespace host
