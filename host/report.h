// What `panelhost eval` prints (every element of the last frame, the events logged and the
// live sound objects) and the event log `panel --events` prints, as text and as JSON.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "host/host.h"

namespace host {

const char* element_kind_name(UINT32 kind);

// One event as the reports print it ("key 0x102F5 value 0", "sound play 3340", ...).
std::string event_line(const Event& event);

// The shortest text that reads back as the same double ("none" when it is not finite).
std::string shortest_number(double v);

// The placed instances of one gauge in `eval`: instance K is the host's placed gauge K (null
// once killed); the sound objects are the gauge's.
struct GaugeReport {
    std::string gauge;
    std::vector<const GaugeInstance*> instances;
    const std::vector<Event>& events;
    platform::control::LiveSoundObjects sound;
};

void print_text_report(std::ostream& out, const GaugeReport& report);
void print_json_report(std::ostream& out, const GaugeReport& report);

// A placed gauge of a panel, as its events name it.
struct EventSource {
    std::string window, key, module, gauge;  // "Window00", "gauge03", "Zephel_Instr", "Avionics_Switch"
};
// The sound objects one gauge of a module holds.
struct GaugeSoundObjects {
    std::string module, gauge;
    platform::control::LiveSoundObjects live;
};

// The event log of a panel: each event with the placed gauge that logged it (by the gauge's
// number; none for the host's own), then the gauges holding live sound objects.
struct PanelEventReport {
    const std::vector<Event>& events;
    std::map<int, EventSource> sources;
    std::vector<GaugeSoundObjects> sound;
};

void print_text_events(std::ostream& out, const PanelEventReport& report);
nlohmann::ordered_json events_json(const PanelEventReport& report);

}  // namespace host
