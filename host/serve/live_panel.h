// The panel `panelhost serve` shows in the browser: a host running the panel frame by frame,
// its windows kept drawn, and what the page needs after each frame: the boxes of the windows
// drawn again as PNG tiles, the windows opened and closed, the event log, the sounds played.
// The page's clicks, hovers, sliders and failures come back here. It knows nothing of the
// network: live_server.cpp carries its messages.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/flight_state.h"
#include "host/host.h"
#include "host/panel_config.h"
#include "host/render.h"
#include "host/timeline.h"

namespace host {

struct LivePanelOptions {
    std::string config;
    std::optional<std::string> gauges, state, timeline;
};

// A box of a window.
struct WindowBox {
    int window = 0;
    PixelBox box;
};

// A picture of a box of a window, as PNG.
struct LiveTile {
    int window = 0;
    PixelBox box;
    std::string png;
};

// A sound a gauge played, as a WAV file, at its buffer's volume (hundredths of a decibel).
struct LiveSound {
    unsigned resource_id = 0;
    long volume = 0;
    std::string wav;
};

// What a frame changed, for the pages.
struct LiveUpdate {
    // The boxes of the shown windows drawn again; their pictures are cut with tile_now when
    // they are sent (before the next frame), so that a frame no page takes costs no encoding.
    std::vector<WindowBox> boxes;
    nlohmann::json state;  // the frame's time, windows shown, events, variables, failures
    std::vector<LiveSound> sounds;
};

class LivePanel {
public:
    // Reads the panel, the state and the timeline and places the panel; throws
    // std::runtime_error for a file that cannot be read.
    explicit LivePanel(LivePanelOptions options);
    ~LivePanel();

    // The panel as a new page first sees it: its windows, the sliders' variables, the
    // failures, the timeline's length; then every shown window whole and the last frame's state.
    nlohmann::json description() const;
    std::vector<LiveTile> whole_windows();
    // A box of a window as it is drawn now; none for a window not shown.
    std::optional<LiveTile> tile_now(int window, const PixelBox& box);
    const nlohmann::json& state() const { return state_; }

    // A frame on the server's clock: the timeline's next frame while it plays, else the host's.
    LiveUpdate tick();
    // A button pressed at a point of a window (design units): the click goes to the topmost
    // gauge whose area takes it and a frame runs at once, so that the page shows it without
    // waiting for the clock. Held, a repeating area fires again as the frames run.
    LiveUpdate press(int window, int x, int y, MouseButton button);
    void release();
    // The help at a point of a window: a help text, a tooltip, or "" for none.
    std::string help(int window, int x, int y);
    void set_variable(UINT32 id, double value);
    void fail(UINT32 key);
    void repair(UINT32 key);
    // Opens or closes a window as the simulator's window menu does.
    LiveUpdate toggle_window(int window);
    // The timeline: played at `speed` frames a tick, paused, or taken to a time (played again
    // from the start when the time is earlier).
    void play(bool playing, double speed);
    LiveUpdate seek(double seconds);
    bool has_timeline() const { return timeline_.has_value(); }

    std::size_t window_count() const;
    // Frames run since the panel was placed (or the timeline started again).
    long long frames() const { return frames_; }

private:
    struct Session;
    void start();
    LiveUpdate after_frame();
    LiveTile tile(int window, const PixelBox& box);
    const PlacedGauge* gauge_at(int window, int x, int y, bool for_click, int& gx, int& gy) const;

    LivePanelOptions options_;
    PanelConfig config_;
    std::optional<FlightState> flight_state_;
    std::optional<Timeline> timeline_;
    std::unique_ptr<Session> session_;
    std::set<UINT32> failed_;
    bool playing_ = true;
    int speed_ = 1;
    long long frames_ = 0;
    nlohmann::json state_;  // the last frame's, without its events
};

}  // namespace host
