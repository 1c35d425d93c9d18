/*
 * Turns the outcome of a gauge run into reports, as indented text or as JSON: each instance's
 * elements with the values of its last frame, the events raised, and the sound objects still
 * alive. Text and JSON walk the same data in the same order and name element kinds and failures
 * with the same helpers. print_text_report and print_json_report report one gauge's instances;
 * print_text_events and events_json report a panel's events, each tied to its source gauge where
 * one is known. Gauge text is converted from code page 1252 to UTF-8 before it is written.
 */
#include "host/report.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/code_page.h"

namespace host {

using json = nlohmann::ordered_json;
using platform::control::LiveSoundObjects;

// Any type not listed reads "unknown", so an unexpected element still gets a line in both reports.
const char* element_kind_name(UINT32 kind) {
    switch (kind) {
        case ELEMENT_TYPE_STATIC_IMAGE: return "static";
        case ELEMENT_TYPE_NEEDLE: return "needle";
        case ELEMENT_TYPE_STRING: return "string";
        case ELEMENT_TYPE_SLIDER: return "slider";
        case ELEMENT_TYPE_ICON: return "icon";
        case ELEMENT_TYPE_MOVING_IMAGE: return "moving";
        case ELEMENT_TYPE_SPRITE: return "sprite";
        default: return "unknown";
    }
}

// Tries precisions 6 to 17 and keeps the first text that reads back as exactly v, so 0.1 prints
// "0.1" rather than "0.10000000000000001"; 17 significant digits round-trip any finite double, so
// the loop ends by then. Infinities and NaN print "none".
std::string shortest_number(double v) {
    if (!std::isfinite(v)) return "none";
    char text[32];
    for (int precision = 6; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, v);
        if (std::strtod(text, nullptr) == v) break;
    }
    return text;
}

namespace {

// Upper-case hex with a 0x prefix, e.g. 255 gives "0xFF"; 16 bytes hold the longest, "0xFFFFFFFF",
// with its terminator.
std::string hex(UINT32 v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", v);
    return text;
}

// An action not listed gives an empty word, which print_elements still writes after its space.
const char* failure_name(UINT32 action) {
    switch (action) {
        case FAIL_ACTION_FREEZE: return "frozen";
        case FAIL_ACTION_ZERO: return "zeroed";
        case FAIL_ACTION_NO_DRAW: return "not drawn";
        default: return "";
    }
}

// An event's text: what the platform reports (paths, window titles) is kept when it is
// UTF-8; what comes from a gauge is its code-page 1252 bytes.
std::string event_text(const std::string& bytes) { return is_utf8(bytes) ? bytes : utf8_from_cp1252(bytes); }

// ---- elements ----

void print_elements(std::ostream& out, const GaugeInstance& instance) {
    // Counts elements in the order instance.elements() gives them, the same numbering the JSON
    // "index" uses.
    int index = 0;
    for (const ElementState& st : instance.elements()) {
        const ELEMENT_HEADER* e = st.element;
        out << "  [" << index++ << "] " << element_kind_name(e->element_type) << " bitmap " << e->resource_id
            << " value " << shortest_number(st.value);
        switch (e->element_type) {
            case ELEMENT_TYPE_NEEDLE: out << " angle " << shortest_number(st.angle); break;
            case ELEMENT_TYPE_ICON:
                // A negative picture means the icon shows none: "none" here, null in the JSON.
                out << " picture " << (st.picture < 0 ? std::string("none") : std::to_string(st.picture));
                break;
            case ELEMENT_TYPE_STRING: out << " text \"" << utf8_from_cp1252(st.text) << "\""; break;
            case ELEMENT_TYPE_SLIDER:
                out << " offset " << shortest_number(st.offset_x) << "," << shortest_number(st.offset_y);
                break;
            case ELEMENT_TYPE_MOVING_IMAGE:
                // For a moving image the offset fields hold fractions, printed under that name
                // (fraction_x and fraction_y in the JSON).
                out << " y-value " << shortest_number(st.value_y) << " fraction " << shortest_number(st.offset_x) << ","
                    << shortest_number(st.offset_y);
                break;
            case ELEMENT_TYPE_SPRITE:
                out << " shift " << shortest_number(st.offset_x) << "," << shortest_number(st.offset_y) << " rotation "
                    << shortest_number(st.rotation);
                break;
            default: break;
        }
        // The hidden and failure flags follow the kind-specific fields, and only when set.
        if (st.hidden) out << " hidden";
        if (st.failure_action != FAIL_ACTION_NONE) out << " " << failure_name(st.failure_action);
        out << "\n";
    }
}

json elements_json(const GaugeInstance& instance) {
    json elements = json::array();
    for (const ElementState& st : instance.elements()) {
        const ELEMENT_HEADER* e = st.element;
        json r;
        // The array's size before this element is pushed, so indices run from 0 like the text
        // report's.
        r["index"] = elements.size();
        r["kind"] = element_kind_name(e->element_type);
        r["bitmap"] = e->resource_id;
        r["value"] = st.value;
        switch (e->element_type) {
            case ELEMENT_TYPE_NEEDLE: r["angle"] = st.angle; break;
            case ELEMENT_TYPE_ICON: r["picture"] = st.picture < 0 ? json(nullptr) : json(st.picture); break;
            case ELEMENT_TYPE_STRING: r["text"] = utf8_from_cp1252(st.text); break;
            case ELEMENT_TYPE_SLIDER:
                r["offset_x"] = st.offset_x;
                r["offset_y"] = st.offset_y;
                break;
            case ELEMENT_TYPE_MOVING_IMAGE:
                r["value_y"] = st.value_y;
                r["fraction_x"] = st.offset_x;
                r["fraction_y"] = st.offset_y;
                break;
            case ELEMENT_TYPE_SPRITE:
                r["offset_x"] = st.offset_x;
                r["offset_y"] = st.offset_y;
                r["rotation"] = st.rotation;
                break;
            default: break;
        }
        r["hidden"] = st.hidden;
        // Written as its raw number, not the word failure_name gives the text report.
        r["failure_action"] = st.failure_action;
        elements.push_back(std::move(r));
    }
    return elements;
}

// ---- events ----

std::string sound_line(const LiveSoundObjects& live) {
    // Devices and buffers are always printed, zeros included, e.g. "devices 1 buffers 0".
    std::string line = "devices " + std::to_string(live.devices) + " buffers " + std::to_string(live.buffers);
    // The others live only within a load; left alive they are a leak worth seeing.
    if (live.resources) line += " resources " + std::to_string(live.resources);
    if (live.memory_files) line += " memory files " + std::to_string(live.memory_files);
    if (live.blocks) line += " blocks " + std::to_string(live.blocks);
    return line;
}

// Unlike the text line, all five counts are written, zeros included, so every report has the same
// keys.
json sound_json(const LiveSoundObjects& live) {
    return {{"devices", live.devices},   {"buffers", live.buffers}, {"resources", live.resources},
            {"memory_files", live.memory_files}, {"blocks", live.blocks}};
}

}  // namespace

std::string event_line(const Event& ev) {
    // Key and message ids are written in hex; message values are read as signed 32-bit, so one
    // with its top bit set prints negative.
    if (ev.type == "key") return "key " + hex(ev.id) + " value " + std::to_string(ev.value);
    if (ev.type == "window") return "window " + std::to_string(ev.id);
    if (ev.type == "message")
        return "message " + hex(ev.id) + " " + std::to_string(static_cast<SINT32>(ev.value)) + " " +
               std::to_string(static_cast<SINT32>(ev.second_value)) + " to " + event_text(ev.text);
    // Any other type prints its type word followed by its text.
    return ev.type + " " + event_text(ev.text);
}

// Keys depend on the type: "ident" for a window, "window" and "message" for a message, "code" for
// a calculator, otherwise "text".
json event_json(const Event& ev) {
    json r;
    r["type"] = ev.type;
    if (ev.type == "key") {
        r["id"] = ev.id;
        r["value"] = ev.value;
    } else if (ev.type == "window") {
        r["ident"] = ev.id;
    } else if (ev.type == "message") {
        r["window"] = event_text(ev.text);
        r["message"] = ev.id;
        r["first"] = static_cast<SINT32>(ev.value);
        r["second"] = static_cast<SINT32>(ev.second_value);
    } else if (ev.type == "calculator") {
        r["code"] = event_text(ev.text);
    } else {
        r["text"] = event_text(ev.text);
    }
    return r;
}

// ---- sound objects ----

void print_text_report(std::ostream& out, const GaugeReport& report) {
    // The "#n" suffix, counted from 1, appears only when there is more than one instance.
    const bool several = report.instances.size() > 1;
    for (std::size_t i = 0; i < report.instances.size(); ++i) {
        out << "gauge " << report.gauge;
        if (several) out << " #" << i + 1;
        // A null instance was killed; it gets its line but no elements.
        if (!report.instances[i]) {
            out << " killed\n";
            continue;
        }
        out << "\n";
        print_elements(out, *report.instances[i]);
    }
    out << "events\n";
    for (const Event& ev : report.events) {
        out << "  ";
        // An event whose gauge number is 0 gets no "#n" prefix.
        if (several && ev.gauge) out << "#" << ev.gauge << " ";
        out << event_line(ev) << "\n";
    }
    out << "sound objects alive: " << sound_line(report.sound) << "\n";
}

void print_json_report(std::ostream& out, const GaugeReport& report) {
    json instances = json::array();
    for (std::size_t i = 0; i < report.instances.size(); ++i) {
        json r;
        r["instance"] = i + 1;
        // A killed instance keeps its entry with an empty elements array, so instance numbers stay
        // in step with the text report.
        r["killed"] = report.instances[i] == nullptr;
        r["elements"] = report.instances[i] ? elements_json(*report.instances[i]) : json::array();
        instances.push_back(std::move(r));
    }
    json events = json::array();
    for (const Event& ev : report.events) {
        json r;
        r["instance"] = ev.gauge ? json(ev.gauge) : json(nullptr);
        // ordered_json keeps insertion order, so "instance" stays first and the event's own fields
        // follow.
        r.update(event_json(ev));
        events.push_back(std::move(r));
    }
    const json whole = {{"gauge", report.gauge},
                        {"instances", std::move(instances)},
                        {"events", std::move(events)},
                        {"sound", sound_json(report.sound)}};
    // Indented two spaces, non-ASCII characters written as UTF-8, and invalid UTF-8 replaced with
    // U+FFFD instead of making dump throw.
    out << whole.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
}

void print_text_events(std::ostream& out, const PanelEventReport& report) {
    out << "events\n";
    for (const Event& ev : report.events) {
        out << "  ";
        // An event whose gauge is not among the sources prints without a source prefix.
        if (auto it = report.sources.find(ev.gauge); it != report.sources.end())
            out << it->second.window << " " << it->second.key << " " << it->second.module << "!" << it->second.gauge
                << ": ";
        out << event_line(ev) << "\n";
    }
    out << "sound objects alive\n";
    for (const GaugeSoundObjects& g : report.sound) out << "  " << g.module << "!" << g.gauge << " " << sound_line(g.live) << "\n";
}

json events_json(const PanelEventReport& report) {
    json events = json::array();
    for (const Event& ev : report.events) {
        json r;
        // A gauge not among the sources is written as null, so every event has a "gauge" key.
        if (auto it = report.sources.find(ev.gauge); it != report.sources.end())
            r["gauge"] = {{"window", it->second.window}, {"key", it->second.key}, {"module", it->second.module},
                          {"name", it->second.gauge}};
        else
            r["gauge"] = nullptr;
        r.update(event_json(ev));
        events.push_back(std::move(r));
    }
    json sound = json::array();
    for (const GaugeSoundObjects& g : report.sound) {
        // The module and gauge names come first, then the five counts merged in from sound_json.
        json r = {{"module", g.module}, {"gauge", g.gauge}};
        r.update(sound_json(g.live));
        sound.push_back(std::move(r));
    }
    return {{"events", std::move(events)}, {"sound", std::move(sound)}};
}

}  // namespace host
