/*
 * Runs one panel host for the browser page and reports what each frame changed. A Session holds
 * the host, the placed panel, the renderer and one cairo surface per window, and start() builds it
 * afresh, both on construction and when a seek goes backward. tick, press, toggle_window and seek
 * change the host and then call after_frame. after_frame draws the shown windows, collects the
 * changed boxes, the events (named by the gauge that logged them), the clips played and the slider
 * values, and keeps that state, minus the events, for pages that join later. PNG tiles are cut
 * from the surfaces only when asked, through tile_now or whole_windows.
 */
#include "host/serve/live_panel.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>

#include "host/panel_sheet.h"
#include "host/panel_windows.h"
#include "host/played_sound.h"
#include "host/png_encoding.h"
#include "host/report.h"
#include "platform/linux/platform_control.h"

namespace host {

namespace {

// The token variables the page's sliders set, in the units the instruments read them.
struct Slider {
    UINT32 id;
    const char* name;
    double low, high, step;
};
// The order here is the order description() sends. after_frame reports each value under its
// decimal id as a string, so 0x3D appears as "61".
constexpr Slider SLIDERS[] = {
    {0x3D, "Indicated airspeed, kt", 0, 400, 1},
    {0x4A, "Indicated altitude, ft", -500, 30000, 10},
    {0x41, "Vertical speed, m/s × 256 (+ climbing)", -6000, 6000, 10},
    {0x4E, "Pitch, ° (+ nose down)", -45, 45, 0.5},
    {0x50, "Bank, ° (+ left wing down)", -90, 90, 0.5},
    {0x54, "Heading, °", 0, 359, 1},
    {0x53, "Magnetic heading, °", 0, 359, 1},
    {0x45, "Slip ball (+ right)", -127, 127, 1},
    {0x46, "Turn rate", -1000, 1000, 10},
    {614, "Radio height, m", 0, 800, 1},
    {0x351, "Course deviation", -1, 1, 0.01},
    {0x352, "Glideslope deviation (+ pointer low)", -1, 1, 0.01},
    {0x174, "DME distance, NM", 0, 200, 0.1},
    {0x275, "Torque (1.0: 100 %)", 0, 1.4, 0.01},
    {0x277, "Turbine temperature, °R", 400, 2300, 5},
    {0x2BD, "Propeller speed (1.0: 100 %)", 0, 1.1, 0.01},
    {0x27E, "Fuel flow, lb/h", 0, 2000, 10},
    {0x232, "Oil pressure", 0, 6000, 10},
    {0x231, "Oil temperature, °R", 400, 800, 1},
    {0x155, "Outside air temperature, °C", -60, 50, 0.5},
    {0x15F, "Load factor (624: 1 g)", -1300, 3200, 10},
    {0x14A, "Flaps (16383: down)", 0, 16383, 100},
};

// The host's failure keys as the instruments use them.
struct Failure {
    UINT32 key;
    const char* name;
};
// fail and repair accept any key, not only these; this table only feeds description().
constexpr Failure FAILURES[] = {
    {3, "Pitot-static system"}, {4, "Attitude system"},    {5, "ADF receiver"},       {6, "Airspeed indicator"},
    {7, "Altimeter"},           {11, "Heading (gyro)"},    {12, "Magnetic compass"},  {14, "NAV1 receiver"},
    {18, "Turn coordinator"},   {19, "Vertical speed"},    {20, "Electrical supply"}, {21, "Avionics supply"},
};

}  // namespace

// What a start of the panel (and a timeline played again from the start) makes anew.
struct LivePanel::Session {
    Host host;
    PlacedPanel panel;
    Renderer renderer;
    // surface and cr are owned here and freed by ~Session; drawing draws at offset 0,0 and scale
    // 1, the same placement gauge_at maps clicks with.
    struct View {
        cairo_surface_t* surface = nullptr;
        cairo_t* cr = nullptr;
        std::unique_ptr<WindowDrawing> drawing;
        std::optional<SINT32> ident;  // shown as the aircraft's panel window of that ident
        // after_frame compares this with the current state to draw a window whole at the frame it
        // opens.
        bool shown = false;           // as the page was last told
        bool shown_here = false;      // a window without an ident: as the page's menu left it
    };
    std::vector<View> views;
    // after_frame looks events up here by their gauge number to prefix them; events with no entry
    // get no prefix.
    std::map<int, std::string> sources;  // placed gauge's number: "Window00 Avionics_Switch"
    // Present only when a timeline was read; tick and seek drive frames through it instead of
    // through host.frame().
    std::optional<TimelinePlayer> player;
    // A null gauge means nothing is held. held counts the frames the press has lasted, starting at
    // 1 on the press's own frame.
    struct Press {
        GaugeInstance* gauge = nullptr;
        int x = 0, y = 0;
        MouseButton button = MouseButton::left;
        bool repeats = false;
        long held = 0;
    } press;

    // Each context is destroyed before the surface it draws on.
    ~Session() {
        for (View& v : views) {
            cairo_destroy(v.cr);
            cairo_surface_destroy(v.surface);
        }
    }
};

// config_ is initialised from options_.config after options_ has taken the moved options; this
// works because options_ is declared before config_.
LivePanel::LivePanel(LivePanelOptions options)
    : options_(std::move(options)), config_(read_panel_config(options_.config)) {
    if (options_.state) flight_state_ = read_flight_state(*options_.state);
    if (options_.timeline) timeline_ = read_timeline(*options_.timeline);
    start();
}

LivePanel::~LivePanel() = default;

void LivePanel::start() {
    // Resetting first destroys the old host before make_unique builds the new one, so two never
    // exist together.
    session_.reset();  // one host at a time
    session_ = std::make_unique<Session>();
    Session& s = *session_;
    // The page shows the event log and plays the sounds, frame by frame: events are kept and
    // handed over after each frame, clips too; the sound stand-in's record of calls is not.
    s.host.keep_events(true);
    // record_played_clips(true) is called again after clips are handed over, in after_frame and
    // seek, to forget them.
    platform::control::record_sound_calls(false);
    platform::control::record_played_clips(true);
    // Without a gauges folder, the folder of the panel configuration is used.
    s.panel = place_panel(s.host, config_, options_.gauges.value_or(folder_of(config_.path)));
    for (const std::string& w : s.panel.warnings) std::cerr << "panelhost: warning: " << w << "\n";
    for (const PlacedWindow& w : s.panel.windows) {
        Session::View view;
        view.surface = create_picture(w.width, w.height);
        view.cr = cairo_create(view.surface);
        view.drawing = std::make_unique<WindowDrawing>(w, 0, 0, 1.0);
        view.ident = panel_window_ident(w.spec->ident);
        view.shown_here = w.spec->visible;
        // A window with an ident is registered with the aircraft, which from then on decides
        // whether it is shown; toggle_window goes through the aircraft for these.
        if (view.ident) s.host.aircraft().add_panel_window(*view.ident, w.spec->visible);
        for (const PlacedGauge& g : w.gauges) s.sources[g.instance->number()] = w.spec->section + " " + g.spec->gauge;
        s.views.push_back(std::move(view));
    }
    // Settled after placing, so the placed gauges exist when the state is applied.
    if (flight_state_)
        for (const std::string& w : settle_flight_state(s.host, *flight_state_)) std::cerr << "panelhost: warning: " << w << "\n";
    // The player is built last, so the timeline starts from the settled state.
    if (timeline_) s.player.emplace(s.host, *timeline_);
    // A fresh host has no failures and no frames, so these restart to match it.
    failed_.clear();
    frames_ = 0;
    // The update is discarded; the call draws the opening windows and fills state_ for
    // description's first page.
    after_frame();  // every shown window drawn
}

std::size_t LivePanel::window_count() const { return session_->views.size(); }

nlohmann::json LivePanel::description() const {
    nlohmann::json windows = nlohmann::json::array();
    for (const PlacedWindow& w : session_->panel.windows)
        windows.push_back({{"section", w.spec->section}, {"title", w.spec->title}, {"width", w.width}, {"height", w.height}});
    nlohmann::json sliders = nlohmann::json::array();
    for (const Slider& v : SLIDERS)
        sliders.push_back({{"id", v.id}, {"name", v.name}, {"low", v.low}, {"high", v.high}, {"step", v.step}});
    nlohmann::json failures = nlohmann::json::array();
    for (const Failure& f : FAILURES) failures.push_back({{"key", f.key}, {"name", f.name}});
    return {{"type", "panel"},
            {"title", config_.path},
            {"windows", windows},
            {"sliders", sliders},
            {"failures", failures},
            {"frames_per_second", Host::FRAMES_PER_SECOND},
            {"timeline", timeline_ ? nlohmann::json{{"path", timeline_->path}, {"end", timeline_->end()}} : nlohmann::json()}};
}

// Callers check the window index; tile_now checks it and whether the window is shown.
LiveTile LivePanel::tile(int window, const PixelBox& box) {
    // Compressed the fastest way: a click's frame waits for its tiles.
    return {window, box, encode_png(image_part(session_->views[window].surface, box), 1)};
}

LiveUpdate LivePanel::after_frame() {
    Session& s = *session_;
    LiveUpdate update;
    nlohmann::json shown = nlohmann::json::array();
    for (std::size_t i = 0; i < s.views.size(); ++i) {
        Session::View& v = s.views[i];
        // A window that was hidden skipped its updates, so its surface is stale until redraw_all
        // refreshes it.
        const bool now = v.ident ? s.host.aircraft().panel_window_shown(*v.ident) : v.shown_here;
        if (now && !v.shown) v.drawing->redraw_all({});  // drawn whole when it opens
        v.shown = now;
        shown.push_back(now);
        if (!now) continue;
        for (const PixelBox& b : v.drawing->update(s.renderer, v.cr)) update.boxes.push_back({static_cast<int>(i), b});
    }
    nlohmann::json events = nlohmann::json::array();
    for (const Event& e : s.host.take_events()) {
        // Events of type "calculator" are dropped from the page's log only; the host still logged
        // them.
        if (e.type == "calculator") continue;  // the registration plate asks every frame
        const auto source = s.sources.find(e.gauge);
        events.push_back((source != s.sources.end() ? source->second + ": " : std::string()) + event_line(e));
    }
    for (const platform::control::PlayedClip& clip : platform::control::played_clips())
        update.sounds.push_back({clip.resource_id, clip.volume, wave_file(clip.format, clip.samples)});
    if (!update.sounds.empty()) platform::control::record_played_clips(true);  // handed over: forgotten
    nlohmann::json values = nlohmann::json::object();
    for (const Slider& v : SLIDERS) values[std::to_string(v.id)] = s.host.var(v.id);
    update.state = {{"type", "frame"},
                    {"frames", frames_},
                    {"time", s.player ? std::max(0.0, s.player->time()) : frames_ / double(Host::FRAMES_PER_SECOND)},
                    {"playing", timeline_ && playing_},
                    {"speed", speed_},
                    {"shown", shown},
                    {"events", events},
                    {"values", values},
                    {"failed", failed_}};
    // state_ keeps the frame but empties its events, so a page that joins later is not sent events
    // already shown.
    state_ = update.state;
    state_["events"] = nlohmann::json::array();
    return update;
}

std::optional<LiveTile> LivePanel::tile_now(int window, const PixelBox& box) {
    // A window closed since its boxes were reported yields no tile.
    if (window < 0 || static_cast<std::size_t>(window) >= session_->views.size() || !session_->views[window].shown)
        return std::nullopt;
    return tile(window, box);
}

std::vector<LiveTile> LivePanel::whole_windows() {
    std::vector<LiveTile> tiles;
    for (std::size_t i = 0; i < session_->views.size(); ++i)
        if (session_->views[i].shown) tiles.push_back(tile(static_cast<int>(i), session_->views[i].drawing->box()));
    return tiles;
}

LiveUpdate LivePanel::tick() {
    Session& s = *session_;
    // The timeline pauses itself at its end, and a later play(true) runs nothing while time stays
    // at the end.
    if (s.player && playing_ && s.player->time() >= timeline_->end()) playing_ = false;  // the flight is over
    // The returned update has a null state.
    if (s.player && !playing_) return {};  // a paused flight stands still
    // speed_ frames run per tick. At speed 4 a tick advances four frame periods of timeline time;
    // without a timeline it is always one frame.
    const int frames = s.player ? speed_ : 1;
    for (int k = 0; k < frames; ++k) {
        // held is raised before repeat_due is asked, so the first tick after a press tests held 2.
        if (s.press.gauge && s.press.repeats && Host::repeat_due(++s.press.held))
            s.host.click(*s.press.gauge, s.press.x, s.press.y, s.press.button);
        if (s.player) s.player->run_until(s.player->time() + 1.0 / Host::FRAMES_PER_SECOND);
        else s.host.frame();
        ++frames_;
    }
    return after_frame();
}

const PlacedGauge* LivePanel::gauge_at(int window, int x, int y, bool for_click, int& gx, int& gy) const {
    if (window < 0 || static_cast<std::size_t>(window) >= session_->panel.windows.size()) return nullptr;
    const auto& gauges = session_->panel.windows[window].gauges;
    // Later gauges of the window are drawn over earlier ones, so the search runs from the end.
    for (auto g = gauges.rbegin(); g != gauges.rend(); ++g) {  // the topmost first
        const Placement at = gauge_placement(*g, 0, 0, 1.0);
        const GaugeSize size = gauge_pixel_size(*g->instance);
        // The pixel's centre is mapped into gauge units. With at.x 100, scale 2 and x 103, (103.5
        // − 100) / 2 = 1.75, which floors to gx 1.
        gx = static_cast<int>(std::floor((x + 0.5 - at.x) / at.scale_x));
        gy = static_cast<int>(std::floor((y + 0.5 - at.y) / at.scale_y));
        // gx and gy are overwritten for each gauge tried, so they only mean something when a gauge
        // is returned.
        if (gx < 0 || gy < 0 || gx >= size.width || gy >= size.height) continue;
        // For a click, a gauge must have a left or right target at the point; for help, any gauge
        // covering it wins.
        if (!for_click || find_click_target(g->instance->mouse_list(), g->instance->size(), gx, gy, MouseButton::left) ||
            find_click_target(g->instance->mouse_list(), g->instance->size(), gx, gy, MouseButton::right))
            return &*g;
    }
    return nullptr;
}

LiveUpdate LivePanel::press(int window, int x, int y, MouseButton button) {
    Session& s = *session_;
    int gx = 0, gy = 0;
    const PlacedGauge* g = gauge_at(window, x, y, true, gx, gy);
    // Any earlier hold ends here, even when the new press hits nothing.
    s.press = {};
    if (g) {
        const ClickTarget target = find_click_target(g->instance->mouse_list(), g->instance->size(), gx, gy, button);
        if (target) {
            // The press's own frame is the first it is held, as Host::hold counts them.
            s.press = {g->instance, gx, gy, button, (target.area->mouse_flags & MOUSE_DOWN_REPEAT) != 0, 1};
            s.host.click(*g->instance, gx, gy, button);
        }
    }
    // The click's frame at once; held, the clock's frames repeat it.
    s.host.frame();
    ++frames_;
    return after_frame();
}

void LivePanel::release() { session_->press = {}; }

std::string LivePanel::help(int window, int x, int y) {
    int gx = 0, gy = 0;
    const PlacedGauge* g = gauge_at(window, x, y, false, gx, gy);
    if (!g) return "";
    const std::string text = session_->host.help_at(*g->instance, gx, gy);
    // The host's "no help" answer becomes "", as the page expects for none.
    return text == "no help" ? "" : text;
}

void LivePanel::set_variable(UINT32 id, double value) {
    // NaN and infinities from the page are ignored.
    if (std::isfinite(value)) session_->host.set_var(id, value);
}

void LivePanel::fail(UINT32 key) {
    session_->host.fail(key);
    // failed_ mirrors the keys for the frame state's "failed" list.
    failed_.insert(key);
}

void LivePanel::repair(UINT32 key) {
    session_->host.repair(key);
    failed_.erase(key);
}

LiveUpdate LivePanel::toggle_window(int window) {
    Session& s = *session_;
    if (window < 0 || static_cast<std::size_t>(window) >= s.views.size()) return {};
    Session::View& v = s.views[window];
    if (v.ident) s.host.aircraft().toggle_panel_window(*v.ident);
    else v.shown_here = !v.shown_here;
    // No frame runs; after_frame only picks up the new shown state and draws an opening window
    // whole.
    return after_frame();
}

void LivePanel::play(bool playing, double speed) {
    playing_ = playing;
    // The speed is rounded and clamped to 1..64: 0.4 gives 1, and 100 gives 64.
    speed_ = std::clamp(static_cast<int>(std::lround(speed)), 1, 64);
}

LiveUpdate LivePanel::seek(double seconds) {
    if (!timeline_) return {};
    seconds = std::clamp(seconds, 0.0, timeline_->end());
    // Going back replays from the start, with a new host, player and frame count; failures and
    // slider values set by the page are not kept.
    if (seconds < session_->player->time()) start();
    // Taken after start(), because start() replaces the session a reference taken earlier would
    // point to.
    Session& s = *session_;
    const double from = s.player->time();
    s.player->run_until(seconds);
    // frames_ grows by the timeline time actually run, in frames.
    frames_ += std::llround((s.player->time() - from) * Host::FRAMES_PER_SECOND);
    // What the frames passed over said is not played back: the page hears the frame it lands on.
    s.host.take_events();
    platform::control::record_played_clips(true);
    for (const std::string& w : s.player->warnings()) std::cerr << "panelhost: warning: " << w << "\n";
    return after_frame();
}

}  // namespace host
