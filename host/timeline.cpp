/*
 * Reads a timeline, lines of a time followed by comma-separated actions, into rows, and plays it
 * on a Host. Each cell becomes a Step (set, move, fail, repair or service, with NAME=VALUE meaning
 * set) or a StateClick for `click GAUGE X Y`; other steps are refused when read. TimelinePlayer
 * keeps the count of frames run and the next row due, so each run_until call goes on from where
 * the last one stopped. snapshot_times chooses the moments to picture, and play_timeline runs up
 * to each in turn and shows it.
 */
#include "host/timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace host {

namespace {

// A half-frame's margin, so that a row at 0.5 s is due at the frame of 0.5 s.
constexpr double DUE_MARGIN = 0.5 / Host::FRAMES_PER_SECOND;
// Bound on any time in the file and on snapshot times and intervals: 86400 s.
constexpr double LONGEST_TIMELINE = 24 * 3600.0;
// Cap on the pictures an interval may make.
constexpr double MOST_SNAPSHOTS = 10000;

// Without the white space around it, of every kind the words of a cell are split at (a
// vertical tab alone made a cell of no words).
std::string trimmed(const std::string& s) {
    constexpr const char* BLANKS = " \t\r\n\v\f";
    const auto first = s.find_first_not_of(BLANKS);
    if (first == std::string::npos) return "";
    // "  a b " gives "a b", with the inner blanks kept.
    return s.substr(first, s.find_last_not_of(BLANKS) - first + 1);
}

// "" is one empty part, so that an empty list is named as such.
std::vector<std::string> split(const std::string& s, char separator) {
    if (s.empty()) return {""};
    std::vector<std::string> parts;
    std::istringstream in(s);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(trimmed(part));
    // getline yields no empty part after a final separator, so one is added: "1,a," gives "1", "a"
    // and "". Empty cells are skipped in a row, but in an --at list the empty part is refused as a
    // time.
    if (!s.empty() && s.back() == separator) parts.emplace_back();
    return parts;
}

std::vector<std::string> words_of(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

double seconds_value(const std::string& text, const char* what) {
    const auto v = parse_number(text);
    // NaN is refused by the !(>= 0) form.
    if (!v || !(*v >= 0) || *v > LONGEST_TIMELINE)
        throw std::runtime_error(std::string("bad ") + what + " '" + text + "' (0 to 86400 seconds)");
    return *v;
}

// `click GAUGE X Y [left|right]`.
StateClick gauge_click(const std::vector<std::string>& w, int line) {
    if (w.size() < 4 || w.size() > 5) throw std::runtime_error("expected: click GAUGE X Y [left|right]");
    // The source line is kept in the click so that its warnings can point back to it.
    StateClick click{w[1], 0, 0, MouseButton::left, line};
    int* coordinates[] = {&click.x, &click.y};
    for (int i = 0; i < 2; ++i) {
        const auto v = parse_number(w[2 + i]);
        // Whole numbers within ±1e6, the same bound the command-line steps use.
        if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e6) throw std::runtime_error("bad " + std::string(i ? "y" : "x") + " '" + w[2 + i] + "'");
        *coordinates[i] = static_cast<int>(*v);
    }
    if (w.size() == 5) {
        if (w[4] != "left" && w[4] != "right") throw std::runtime_error("bad button '" + w[4] + "'");
        click.button = w[4] == "left" ? MouseButton::left : MouseButton::right;
    }
    return click;
}

std::variant<Step, StateClick> action_of(const std::string& cell, int line) {
    // "NAME = VALUE" becomes `set NAME VALUE`, so "0x10 = 2" sets variable 16 to 2. parse_step
    // throws on a bad id or value and never returns none for "set", which makes the dereference
    // sound.
    if (const auto equals = cell.find('='); equals != std::string::npos) {
        std::vector<std::string> words{"set", trimmed(cell.substr(0, equals)), trimmed(cell.substr(equals + 1))};
        std::size_t pos = 0;
        return *parse_step(words, pos);
    }
    const std::vector<std::string> w = words_of(cell);
    // The cell comes in trimmed and non-empty, so w has a first word. A click whose second word is
    // not a number names a gauge; `click X Y` goes on to parse_step and is refused below.
    if (w[0] == "click" && w.size() > 1 && !parse_number(w[1])) return gauge_click(w, line);
    std::size_t pos = 0;
    const auto step = parse_step(w, pos);
    if (!step) throw std::runtime_error("unknown step '" + w[0] + "'");
    switch (step->kind) {
        case Step::Kind::set:
        case Step::Kind::move:
        case Step::Kind::fail:
        case Step::Kind::repair:
        case Step::Kind::service: break;
        case Step::Kind::frame:
        case Step::Kind::wait: throw std::runtime_error("'" + w[0] + "' has no place in a timeline: the rows' times run the frames");
        default: throw std::runtime_error("'" + w[0] + "' needs a gauge: write click GAUGE X Y");
    }
    // Words left after the one step mean two steps were written in one cell.
    if (pos != w.size()) throw std::runtime_error("one step a cell: '" + cell + "' (separate steps with commas)");
    return *step;
}

}  // namespace

Timeline parse_timeline(const std::string& text, const std::string& path) {
    Timeline timeline{path, {}};
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A # starts a comment that runs to the end of the line.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (trimmed(line).empty()) continue;
        try {
            const std::vector<std::string> cells = split(line, ',');
            // split always yields at least one part, so cells[0] exists; the row keeps its line
            // number for later messages.
            TimelineRow row{seconds_value(cells[0], "time"), number, {}};
            // Equal times are allowed, while a time earlier than the row above is refused.
            if (!timeline.rows.empty() && row.time < timeline.rows.back().time)
                throw std::runtime_error("time " + cells[0] + " comes before the row above");
            // Empty cells are skipped, so "2,,set 1 0" has one action.
            for (std::size_t i = 1; i < cells.size(); ++i)
                if (!cells[i].empty()) row.actions.push_back(action_of(cells[i], number));
            timeline.rows.push_back(std::move(row));
        } catch (const std::runtime_error& e) {
            // Every error of the line is given again with the path and line number in front.
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    return timeline;
}

Timeline read_timeline(const std::string& path) { return parse_timeline(read_text_file(path, "timeline"), path); }

void TimelinePlayer::apply(const TimelineRow& row) {
    for (const auto& action : row.actions) {
        if (const auto* click = std::get_if<StateClick>(&action)) {
            // A click runs as a flight state holding just that click, and any warnings it gives
            // are collected.
            for (std::string& w : apply_flight_state(host_, {timeline_.path, {}, {*click}})) warnings_.push_back(std::move(w));
            continue;
        }
        const Step& step = std::get<Step>(action);
        switch (step.kind) {
            case Step::Kind::set: host_.set_var(step.id, step.value); break;
            case Step::Kind::move: host_.aircraft().travel(step.id, step.value, step.seconds); break;
            case Step::Kind::fail: host_.fail(step.id, step.action); break;
            case Step::Kind::repair: host_.repair(step.id); break;
            case Step::Kind::service:
                for (const auto& instance : host_.instances()) host_.service(*instance, static_cast<SINT32>(step.id));
                break;
            default: break;  // refused when read
        }
    }
}

void TimelinePlayer::run_until(double seconds) {
    // Runs every frame up to and including the one nearest the time: at 18 frames a second,
    // run_until(1.0) runs frames 0 to 18 and leaves the count at 19, so calling it again with 1.0,
    // or with an earlier time, runs nothing.
    while (frames_run_ <= std::llround(seconds * Host::FRAMES_PER_SECOND)) {
        const double now = static_cast<double>(frames_run_) / Host::FRAMES_PER_SECOND;
        // Rows are applied before the frame in which they fall due. A row at 0.5 s is not due at
        // frame 8 (0.444 s plus the 0.028 s margin is 0.472 s), but it is due at frame 9.
        while (next_row_ < timeline_.rows.size() && timeline_.rows[next_row_].time <= now + DUE_MARGIN)
            apply(timeline_.rows[next_row_++]);
        host_.frame();
        ++frames_run_;
    }
}

std::vector<double> snapshot_times(const Timeline& timeline, const std::optional<std::string>& every,
                                   const std::optional<std::string>& at) {
    std::vector<double> times;
    if (every) {
        const double step = seconds_value(*every, "interval");
        // A zero interval would loop forever, and NaN is refused here too.
        if (!(step > 0)) throw std::runtime_error("bad interval '" + *every + "' (above 0 seconds)");
        // Counted as the loop below takes them, the margin included: a timeline that ends at
        // 0 still takes a picture every step within the margin.
        if ((timeline.end() + DUE_MARGIN) / step >= MOST_SNAPSHOTS)
            throw std::runtime_error("an interval of " + *every + " s makes more than 10000 pictures");
        // With an end of 1.0 and an interval of 0.5, this gives 0, 0.5 and 1.0.
        for (long k = 0; k * step <= timeline.end() + DUE_MARGIN; ++k) times.push_back(k * step);
    }
    if (at)
        for (const std::string& t : split(*at, ',')) times.push_back(seconds_value(t, "time"));
    // With neither option given, there is one picture at the end.
    if (!every && !at) times.push_back(timeline.end());
    std::sort(times.begin(), times.end());
    // Times given by both options merge into one only when they are exactly equal.
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

std::string snapshot_name(double seconds) {
    char name[40];
    // Two decimals, zero-padded to a width of 7, so 3.5 gives "t0003.50.png".
    std::snprintf(name, sizeof name, "t%07.2f.png", seconds);
    return name;
}

std::vector<std::string> play_timeline(Host& host, const Timeline& timeline, const std::vector<double>& times,
                                       const std::function<void(double)>& show) {
    // One player serves all the times, so each row is applied once and frames carry on from time
    // to time; the times are expected in ascending order, as snapshot_times returns them.
    TimelinePlayer player(host, timeline);
    for (double t : times) {
        player.run_until(t);
        show(t);
    }
    return player.warnings();
}

}  // namespace host
