// A timeline: a scripted flight, read from a small CSV file and played on the gauges a host has
// placed, frame by frame.
//
//   # a comment (also at the end of a row)
//   0,    0x4A=30, 0x27E=250, click Avionics_Switch 10 10
//   12.5, click Gear_Lever 30 60, move 0x14A 0 8
//
// Each row is a time in seconds from the start of playback (rows in time order, several rows
// may share a time), then cells: `ID=VALUE` sets a token variable (decimal or 0x-hex), any
// other cell is one step as panelhost writes it: `set ID VALUE`, `move ID VALUE SECONDS`,
// `fail KEY [ACTION]`, `repair KEY`, `service ID` (to every placed gauge) or
// `click GAUGE X Y [left|right]` (the first placed gauge of that name). Empty cells are
// skipped. Frames are not steps here: the rows' times run them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/flight_state.h"
#include "host/host.h"
#include "host/steps.h"

namespace host {

struct TimelineRow {
    double time = 0;
    int line = 0;
    std::vector<std::variant<Step, StateClick>> actions;  // in the row's order
};

struct Timeline {
    std::string path;
    std::vector<TimelineRow> rows;  // in time order
    double end() const { return rows.empty() ? 0.0 : rows.back().time; }
};

// Reads a timeline; throws std::runtime_error "FILE:LINE: reason" for a malformed row.
Timeline parse_timeline(const std::string& text, const std::string& path);
Timeline read_timeline(const std::string& path);

// Plays a timeline on a host whose gauges are placed. Frame k runs at time k / 18 s (the host's
// frame rate), the first at 0; before each frame, the rows due by its time (to the nearest
// frame) are applied in file order, so the frame at a row's time already shows what it did
// (and is the first tick of the travels it started).
class TimelinePlayer {
public:
    TimelinePlayer(Host& host, const Timeline& timeline) : host_(host), timeline_(timeline) {}
    // Runs every frame up to the one at `seconds` (none when it has run already).
    void run_until(double seconds);
    // The time of the last frame run; negative before the first.
    double time() const { return (frames_run_ - 1.0) / Host::FRAMES_PER_SECOND; }
    bool finished() const { return next_row_ == timeline_.rows.size(); }
    // One per click whose gauge is not placed: "FILE:LINE: no gauge 'X' is placed: click skipped".
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    void apply(const TimelineRow& row);

    Host& host_;
    const Timeline& timeline_;
    long long frames_run_ = 0;
    std::size_t next_row_ = 0;
    std::vector<std::string> warnings_;
};

// The times to show a played timeline at: every `every` seconds from 0 to its end, and the
// times listed in `at` ("T,T,..."), in order, each once; its end alone when neither is given.
// Throws std::runtime_error for a malformed value.
std::vector<double> snapshot_times(const Timeline& timeline, const std::optional<std::string>& every,
                                   const std::optional<std::string>& at);
// A snapshot's file name, sorting in time order: "t0012.50.png".
std::string snapshot_name(double seconds);

// Plays the timeline to each time in turn and calls `show` there; returns the player's
// warnings.
std::vector<std::string> play_timeline(Host& host, const Timeline& timeline, const std::vector<double>& times,
                                       const std::function<void(double)>& show);

}  // namespace host
