/*
 * Parses a flight state file into a FlightState and puts a host into that state. line_words splits
 * each line, and its first word picks the kind of entry: a click, an atc-id or text entry
 * (delegated to parse_step), a frame count, or an ID VALUE pair. Every malformed line throws
 * "PATH:LINE: reason". settle_flight_state applies the state in two passes with one frame between
 * them: first the variables and texts, then the clicks and frames.
 */
#include "host/flight_state.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/steps.h"

namespace host {

namespace {

// Every parse error goes through here, so all of them share the "PATH:LINE: reason" form.
[[noreturn]] void malformed(const std::string& path, int line, const std::string& reason) {
    throw std::runtime_error(path + ":" + std::to_string(line) + ": " + reason);
}

// Accepts only whole numbers no larger than 1e6 in magnitude, so the int cast cannot overflow.
// "205" passes, while "20.5" and "2000000" are rejected.
int whole_number(const std::string& word, const std::string& path, int line, const char* what) {
    auto v = parse_number(word);
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e6)
        malformed(path, line, std::string("bad ") + what + " '" + word + "'");
    return static_cast<int>(*v);
}

// The words of a line: separated by blanks; a word in double quotes may hold blanks and '#';
// '#' elsewhere starts a comment.
std::vector<std::string> line_words(const std::string& line, const std::string& path, int number) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        // A '#' can only reach this point outside quotes, because a quoted word is consumed up to
        // its closing quote.
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '"') {
            // Two adjacent quotes give an empty word, which is kept.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) malformed(path, number, "a quoted text is not closed");
            words.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            // A bare word also stops at '"' and '#'. For example, ab"c d" gives the two words ab
            // and "c d", and x#y gives only x.
            const std::size_t end = std::min(line.find_first_of(" \t\r#\"", i), line.size());
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

}  // namespace

FlightState parse_flight_state(const std::string& text, const std::string& path) {
    FlightState state{path, {}, {}, {}};
    std::istringstream in(text);
    std::string line;
    // Line numbers start at 1. They appear in errors and are kept in each click for the warnings
    // of apply_flight_state.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::vector<std::string> w = line_words(line, path, number);
        if (w.empty()) continue;
        if (w[0] == "click") {
            if (w.size() < 4 || w.size() > 5) malformed(path, number, "expected: click GAUGE X Y [left|right]");
            // The button is left unless a fifth word names it.
            StateClick click{w[1], whole_number(w[2], path, number, "x"), whole_number(w[3], path, number, "y"),
                             MouseButton::left, number};
            if (w.size() == 5) {
                if (w[4] != "left" && w[4] != "right") malformed(path, number, "bad button '" + w[4] + "'");
                click.button = w[4] == "left" ? MouseButton::left : MouseButton::right;
            }
            state.clicks.push_back(click);
            continue;
        }
        if (w[0] == "atc-id" || w[0] == "text") {
            std::size_t pos = 0;
            std::optional<Step> step;
            try {
                // parse_step throws when a word is missing; catching that here replaces its
                // message with one that names the line. pos must also reach the end, so extra
                // words are rejected.
                step = parse_step(w, pos);
            } catch (const std::runtime_error&) {  // a word missing: said below with the line
            }
            if (!step || pos != w.size())
                malformed(path, number, "expected: " + w[0] + (w[0] == "text" ? " EXPRESSION" : "") +
                                            " TEXT (in double quotes when it holds blanks)");
            state.texts.emplace_back(step->expression, step->text);
            continue;
        }
        if (w[0] == "frames") {
            if (w.size() != 2) malformed(path, number, "expected: frames N");
            state.frames = whole_number(w[1], path, number, "frame count");
            // whole_number has already limited the count to 1e6; this narrows it to 0 to 10000.
            if (state.frames < 0 || state.frames > 10000) malformed(path, number, "frames must be 0 to 10000");
            continue;
        }
        if (w.size() != 2) malformed(path, number, "expected: ID VALUE (or click GAUGE X Y, atc-id TEXT, text EXPRESSION TEXT, frames N)");
        auto id = parse_number(w[0]);
        // The id must be a whole number from 1 to 4294967295, so the UINT32 cast is exact; 0 is
        // rejected.
        if (!id || *id < 1 || *id > 4294967295.0 || *id != std::floor(*id))
            malformed(path, number, "bad variable id '" + w[0] + "'");
        auto value = parse_number(w[1]);
        if (!value) malformed(path, number, "bad value '" + w[1] + "'");
        // Duplicate ids are all kept. Since they are set in file order, the last one wins.
        state.variables.emplace_back(static_cast<UINT32>(*id), *value);
    }
    return state;
}

std::string read_text_file(const std::string& path, const std::string& what) {
    // A folder opens as an empty stream: it would read as an empty file.
    if (std::filesystem::is_directory(path)) throw std::runtime_error(what + " " + path + " is not a file");
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + what + " " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

FlightState read_flight_state(const std::string& path) {
    return parse_flight_state(read_text_file(path, "flight state"), path);
}

std::vector<std::string> apply_flight_state(Host& host, const FlightState& state) {
    // Variables come before texts, and both come before the clicks, so a gauge sees the values
    // when it handles a click.
    for (const auto& [id, value] : state.variables) host.set_var(id, value);
    for (const auto& [expression, text] : state.texts) host.set_text(expression, text);
    std::vector<std::string> warnings;
    for (const StateClick& click : state.clicks) {
        // A click on a gauge that is not placed is a warning, not an error, so the remaining
        // clicks still apply.
        if (GaugeInstance* target = first_placed(host, click.gauge)) host.click(*target, click.x, click.y, click.button);
        else warnings.push_back(state.path + ":" + std::to_string(click.line) + ": no gauge '" + click.gauge +
                                "' is placed: click skipped");
    }
    for (int i = 0; i < state.frames; ++i) host.frame();
    return warnings;
}

std::vector<std::string> settle_flight_state(Host& host, const FlightState& state) {
    // The first pass has no clicks and no frames, so its warnings are always empty and are
    // dropped.
    apply_flight_state(host, {state.path, state.variables, {}, state.texts, 0});
    host.frame();
    // Only this pass can warn, because only it carries the clicks.
    return apply_flight_state(host, {state.path, {}, state.clicks, {}, state.frames});
}

}  // namespace host
