// The panel host: our stand-in for the simulator's panel system. It loads gauge modules,
// places gauge instances, runs their lifecycle frame by frame, keeps token variables and
// host failures, routes clicks and logs every event the gauges send.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/gauge_host.h"
#include "host/aircraft.h"
#include "host/bitmap.h"
#include "host/module.h"
#include "host/mouse_routing.h"
#include "platform/linux/platform_control.h"

namespace host {

struct Event {
    std::string type;  // "key", "window", "calculator", "aircraft", "hover", and the
                       // platform's: "library", "sound", "launch", "message", "folder", "file", "memory"
    UINT32 id = 0;     // key event id, window ident, the resource id of a sound played, or
                       // the message posted to a program's window
    UINT32 value = 0;  // key event value; a posted message's first parameter
    std::string text;  // calculator code; what a platform event says; the window posted to
    UINT32 second_value = 0;  // a posted message's second parameter
    int gauge = 0;     // the number of the placed gauge whose call logged it; 0: the host's own
};

// What the last frame made of one element. The fields every frame reads and writes come first,
// so that a frame walks few cache lines.
struct ElementState {
    ELEMENT_HEADER* element = nullptr;  // the record the host drives
    double angle = 0;                   // needle, degrees clockwise from twelve o'clock
    double offset_x = 0, offset_y = 0;  // slider and sprite pixels; moving-image fractions
    double rotation = 0;                // sprite, degrees anticlockwise
    int picture = -1;                   // icon picture drawn, -1 for none
    UINT32 failure_action = FAIL_ACTION_NONE;
    UINT32 image_flags = 0;             // as its callbacks left them
    bool hidden = false;                // the element's hidden bit after its callbacks
    // Counts the frames in which what the element shows changed: its angle, offsets, turn,
    // picture, text, colours, image flags or failure action. What draws it again compares.
    std::uint64_t revision = 0;
    double value = 0;                   // needle, icon and string value; x value otherwise
    double value_y = 0, value_rotation = 0;
    std::uint64_t colours = 0;          // a string's foreground and background
    int depth = 0;                      // nesting in the chain (the background is 0)
    std::string text;                   // string
    std::vector<const Bitmap*> pictures;  // the element's bitmap(s), null where missing
};

class Host;

// What the host hangs on an older-format static image (its first host-owned word points
// here): the module finds the picture's pixel size in the words after the first.
struct HostImageRecord {
    const Bitmap* bitmap;
    PIXPOINT size;
};

class GaugeInstance {
public:
    const std::string& name() const { return name_; }
    // Placed gauges are numbered from 1 in the order they were placed on their host.
    int number() const { return number_; }
    GAUGEHDR* header() const { return header_; }
    Module& module() const { return *module_; }
    const std::vector<ElementState>& elements() const { return elements_; }
    std::vector<ElementState>& elements() { return elements_; }
    GaugeSize size() const { return size_; }
    // The mouse list clicks are routed to (null when none is active).
    const MOUSERECT* mouse_list() const { return active_mouse_; }
    bool uses_own_routines() const { return own_routines_; }
    // Counts the frames in which any of its elements changed what it shows (and the setting up
    // of its element list): a drawing made at one revision stays true until the next.
    std::uint64_t revision() const { return revision_; }
    bool older_format() const { return header_->gauge_header_version == GAUGE_HEADER_VERSION_OLD; }

private:
    friend class Host;
    GaugeInstance() = default;
    std::string name_;
    int number_ = 0;
    Module* module_ = nullptr;
    GAUGEHDR* source_ = nullptr;  // the module's own header
    bool own_routines_ = false;   // the header brings its own element-list routines
    GAUGEHDR* header_ = nullptr;  // the header driven: a per-instance copy, or the module's own
    ELEMENT_HEADER* root_ = nullptr;
    GAUGEHDR header_copy_{};  // the per-instance header, beside the rest of the placed gauge
    std::unique_ptr<std::byte[]> element_copies_;  // every record copied, in chain order
    std::vector<std::unique_ptr<ELEMENT_HEADER*[]>> list_copies_;
    std::vector<std::unique_ptr<char[]>> text_buffers_;
    std::vector<MOUSERECT> mouse_copy_;
    std::unique_ptr<char[]> parameters_;
    std::vector<ElementState> elements_;
    std::vector<std::unique_ptr<HostImageRecord>> image_records_;
    const MOUSERECT* active_mouse_ = nullptr;  // the list clicks are routed to
    GaugeSize size_;
    bool installed_ = false;
    bool gauge_callback_called_ = true;
    std::uint64_t revision_ = 0;
};

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host whose services the modules are calling (one at a time).
    static Host& active();

    // Loads a module; one already loaded, by whatever path, is given again.
    Module& load_module(const std::string& path);
    // Places a gauge and sets it up; throws std::runtime_error for an unknown gauge. A gauge
    // placed with its callback skipped is installed without any service call, as when only
    // its records are to be read.
    enum class GaugeCallback { called, skipped };
    GaugeInstance& place(Module& module, const std::string& gauge, std::optional<std::string> parameters = {},
                         GaugeCallback gauge_callback = GaugeCallback::called);
    void kill(GaugeInstance& instance);
    void kill_all();

    // One frame: one tick of simulated time for every placed gauge.
    void frame();
    void service(GaugeInstance& instance, SINT32 service_id);
    // Routes a click at a gauge pixel; returns false when no area takes it.
    bool click(GaugeInstance& instance, int x, int y, MouseButton button);
    // Holds the button down at a gauge pixel for `seconds`, running the frames meanwhile. An
    // area whose mouse flags carry MOUSE_DOWN_REPEAT fires again while held: first after
    // REPEAT_DELAY_FRAMES, then every REPEAT_EVERY_FRAMES. Returns false when no area takes it.
    bool hold(GaugeInstance& instance, int x, int y, double seconds, MouseButton button);
    static constexpr int FRAMES_PER_SECOND = 18, REPEAT_DELAY_FRAMES = 9, REPEAT_EVERY_FRAMES = 2;
    // Whether a repeating area fires again before the `held`th frame its button is held.
    static bool repeat_due(long held) {
        return held >= REPEAT_DELAY_FRAMES && (held - REPEAT_DELAY_FRAMES) % REPEAT_EVERY_FRAMES == 0;
    }
    // Logs what the help at a gauge pixel shows: the help id or the tooltip (its text with
    // its arguments, or its host help id).
    void hover(const GaugeInstance& instance, int x, int y);
    // What the help at a gauge pixel shows, as hover logs it, without logging it.
    std::string help_at(const GaugeInstance& instance, int x, int y);

    // Token variables: unknown ids read 0; variable 1 counts frames until a value is set.
    // The clocks, 0x25C elapsed simulation seconds and 0x22D time of day (seconds, within
    // the day), run with the frames: the next frame sees a value set as it was set (a new
    // host's first frame sees the start values), and every frame after adds one tick.
    double var(UINT32 id) const {
        // A set id the panel system names (never a clock) is read without a call: the
        // gauges ask hundreds of times a frame.
        if (id < TABLE_IDS && table_vars_set_[id]) return table_vars_[id];
        return other_var(id);
    }
    void set_var(UINT32 id, double value);
    static constexpr UINT32 ELAPSED_SECONDS = 0x25C, TIME_OF_DAY = 0x22D;
    static constexpr double SECONDS_PER_DAY = 86400;

    // Host failures. With an action the host forces it on every element that lists the key
    // (a way to preview each action); without one the element's own records decide.
    void fail(UINT32 key, std::optional<UINT32> forced_action = {});
    void repair(UINT32 key);

    void log(Event event) {
        if (keep_events_) events_.push_back(std::move(event));
    }
    // A running panel keeps no event log, which would grow with every frame's events, nor the
    // sound stand-in's record of calls; eval and the tests keep both (the default).
    void keep_events(bool keep);
    // The simulated aircraft that answers the key events.
    Aircraft& aircraft() { return aircraft_; }
    // Without a sound device, the modules' device creation fails (sound stays silent).
    void set_sound_device_available(bool available);
    const std::vector<Event>& events() const { return events_; }
    // Hands over the events logged so far and starts the log afresh (between frames only).
    std::vector<Event> take_events() { return std::exchange(events_, {}); }

    // The texts execute_calculator_code answers, by expression; any other expression answers
    // "". The ATC identifier starts as "ZPH123".
    static constexpr const char* ATC_ID = "(A:ATC ID,string)";
    void set_text(const std::string& expression, std::string text) { texts_[expression] = std::move(text); }

    // The sound objects the calls into a gauge of the module's catalogue created and have not
    // released (every placed instance of a gauge shares them).
    platform::control::LiveSoundObjects sound_objects(const GAUGEHDR* catalogue_gauge) const;

    const std::vector<std::unique_ptr<GaugeInstance>>& instances() const { return instances_; }
    const Bitmap* bitmap(Module& module, SINT32 id);

    // The panel services the modules call.
    void element_list_install(ELEMENT_HEADER* root, PTRWORD resource_handle);
    void element_list_initialize(ELEMENT_HEADER* root);
    void element_list_update(ELEMENT_HEADER* root);
    void element_list_kill(ELEMENT_HEADER* root);
    void mouse_list_install(MOUSERECT* list, GAUGEHDR* gauge, PIXPOINT* size);
    void mouse_list_register(MOUSERECT* list, GAUGEHDR* gauge);
    void mouse_list_unregister(MOUSERECT* list, GAUGEHDR* gauge);
    void trigger_key_event(UINT32 event_id, UINT32 value);
    void panel_window_toggle(UINT32 ident);
    const char* execute_calculator_code(const char* code);

private:
    GaugeInstance* instance_of(ELEMENT_HEADER* root);
    GaugeInstance* instance_of(GAUGEHDR* header);
    void copy_records(GaugeInstance& inst);
    ELEMENT_HEADER* copy_element(GaugeInstance& inst, ELEMENT_HEADER* original, ELEMENT_HEADER* previous,
                                 std::size_t& used);
    void collect_elements(GaugeInstance& inst);
    void install_elements(GaugeInstance& inst);
    // The gauge's callback with a service id, within a call into it (service makes one).
    void call_gauge_callback(GaugeInstance& inst, SINT32 service_id);
    void update_elements(GaugeInstance& inst);
    bool update_element(GaugeInstance& inst, ElementState& st);
    UINT32 failure_action(const ELEMENT_HEADER* element) const;
    void fire(GaugeInstance& inst, const ClickTarget& target, int x, int y, MouseButton button);
    class GaugeCall;

    PANEL_SERVICES services_{};
    std::vector<std::unique_ptr<Module>> modules_;
    std::vector<std::unique_ptr<GaugeInstance>> instances_;
    // Token variables: the ids the panel system names, all small, in a table read without a
    // search; any other id in a map.
    static constexpr UINT32 TABLE_IDS = 1024;
    std::array<double, TABLE_IDS> table_vars_{};
    std::array<bool, TABLE_IDS> table_vars_set_{};
    double other_var(UINT32 id) const;  // a clock, an id not in the table, or one not set
    std::unordered_map<UINT32, double> other_vars_;
    std::unordered_map<UINT32, std::optional<UINT32>> failures_;
    std::map<std::pair<const Module*, SINT32>, std::optional<Bitmap>> bitmaps_;
    std::vector<Event> events_;
    std::map<std::string, std::string, std::less<>> texts_{{ATC_ID, "ZPH123"}};
    std::string calculator_answer_;
    int placed_count_ = 0;
    GaugeInstance* calling_ = nullptr;  // the placed gauge whose code runs
    const platform::control::LiveSoundObjects& live_sound_ = platform::control::live_sound_objects();
    std::unordered_map<const GAUGEHDR*, platform::control::LiveSoundObjects> sound_objects_;
    bool keep_events_ = true;
    long long ticks_ = 0;
    // A clock reads `start` at the frame `from_tick` and one tick more at every frame after.
    struct Clock {
        double start = 0;
        long long from_tick = 1;
        double at(long long tick) const {
            return start + static_cast<double>(std::max(0LL, tick - from_tick)) / FRAMES_PER_SECOND;
        }
    };
    Clock elapsed_seconds_, time_of_day_;
    Aircraft aircraft_;
    char main_window_ = 0;  // its address is the main window's handle
    GaugeInstance* driving_ = nullptr;  // the placed gauge whose routines and callbacks run
};

}  // namespace host
