/*
 * Turns the command-line words of the eval, render and panel commands into Step values and runs
 * them on a Host. parse_step reads one step and moves the position past it, and parse_steps
 * repeats that over all the words. run_steps sends each step to the host, finding a one-gauge
 * step's target through the StepScope. Numbers all go through parse_number, so decimal and 0x
 * forms work everywhere, and ranges are checked while parsing. A run of steps that ran no frame
 * ends with one frame.
 */
#include "host/steps.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace host {

std::optional<double> parse_number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* s = text.c_str();
    char* end = nullptr;
    // Cleared so that the ERANGE test below sees only this call's overflow.
    errno = 0;
    double v;
    const bool negative = s[0] == '-';
    // The sign is stepped over only to spot a hex prefix: strtoull gets the digits after "0x" and
    // the sign is applied by hand, while strtod below reads the whole text, sign included; "-0x10"
    // gives -16.
    const char* digits = negative || s[0] == '+' ? s + 1 : s;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        const unsigned long long u = std::strtoull(digits + 2, &end, 16);
        // "0x" with no hex digit after it is refused.
        if (end == digits + 2) return std::nullopt;
        v = negative ? -static_cast<double>(u) : static_cast<double>(u);
    } else {
        v = std::strtod(s, &end);
    }
    // Trailing text such as "12px" is refused, and so is overflow. strtod also reads "inf" and
    // "nan", so callers do their own range checks.
    if (*end != '\0' || errno == ERANGE) return std::nullopt;
    return v;
}

namespace {

UINT32 parse_id(const std::string& word, const char* what) {
    auto v = parse_number(word);
    // A NaN fails the whole-number test, since NaN never equals its floor; "1.5" and "-1" are
    // refused, "0x10" gives 16.
    if (!v || *v < 0 || *v > 4294967295.0 || *v != std::floor(*v))
        throw std::runtime_error(std::string("bad ") + what + " '" + word + "'");
    return static_cast<UINT32>(*v);
}

int parse_int(const std::string& word, const char* what, double low, double high, const char* range = "") {
    auto v = parse_number(word);
    // The bounds are inclusive, and the range text is appended to the message so that it names the
    // allowed span.
    if (!v || *v != std::floor(*v) || *v < low || *v > high)
        throw std::runtime_error(std::string("bad ") + what + " '" + word + "'" + range);
    return static_cast<int>(*v);
}

// Bound, either way, on the x and y of click, hold and hover.
constexpr double PIXEL_LIMIT = 1e6;

const std::string& arg(const std::vector<std::string>& args, std::size_t i, const std::string& step) {
    // Reports a too-short step by its word instead of reading past the end.
    if (i >= args.size()) throw std::runtime_error("step '" + step + "' is missing an argument");
    return args[i];
}

double seconds_of(const std::string& word, const char* what) {
    auto seconds = parse_number(word);
    // Written as !(>= 0) so that a NaN is refused along with negative values.
    if (!seconds || !(*seconds >= 0) || *seconds > 3600)
        throw std::runtime_error(std::string("bad ") + what + " '" + word + "' (0 to 3600 seconds)");
    return *seconds;
}

// Frames that take long show how far they got on a terminal (standard error, rewritten in
// place), from the first second on.
void run_frames(Host& host, int count) {
    using Clock = std::chrono::steady_clock;
    // Static, so standard error is tested only once per process.
    static const bool terminal = isatty(STDERR_FILENO) == 1;
    const auto start = Clock::now();
    auto next_report = start + std::chrono::seconds(1);
    bool reported = false;
    for (int i = 0; i < count; ++i) {
        host.frame();
        // The clock is read only every 1024th frame (i = 1023 is frame 1024), and the first report
        // waits a full second.
        if (terminal && (i & 1023) == 1023 && Clock::now() >= next_report) {
            std::fprintf(stderr, "\rpanelhost: frame %d of %d (%d %%)", i + 1, count,
                         static_cast<int>(100.0 * (i + 1) / count));
            std::fflush(stderr);
            // After the first report, at most one more every quarter-second.
            next_report = Clock::now() + std::chrono::milliseconds(250);
            reported = true;
        }
    }
    // Thirty spaces after the count overwrite what is left of the longer progress line.
    if (reported) std::fprintf(stderr, "\rpanelhost: %d frames run%30s\n", count, "");
}

GaugeInstance& selected(const StepScope& scope, const Step& step, const char* what) {
    if (scope.panel())
        throw std::runtime_error(std::string("on a panel, ") + what +
                                 " (clicks name their gauge: click GAUGE X Y)");
    // The index is 0-based; the message adds 1 to give the number `instance K` uses.
    GaugeInstance* inst = scope.instances[scope.selected];
    if (!inst)
        throw std::runtime_error("instance " + std::to_string(scope.selected + 1) + " was killed: select another "
                                 "with 'instance K' before '" + std::string(what) + "'");
    (void)step;
    return *inst;
}

}  // namespace

std::optional<Step> parse_step(const std::vector<std::string>& args, std::size_t& pos) {
    const std::string& word = args[pos];
    // Value-initialized, so unset fields keep their defaults: count 1, the left button, no action.
    Step step{};
    if (word == "set") {
        step.kind = Step::Kind::set;
        step.id = parse_id(arg(args, pos + 1, word), "variable id");
        auto v = parse_number(arg(args, pos + 2, word));
        // args[pos + 2] exists here, since arg() above has already checked it.
        if (!v) throw std::runtime_error("bad value '" + args[pos + 2] + "'");
        step.value = *v;
        pos += 3;
    } else if (word == "move") {
        step.kind = Step::Kind::move;
        step.id = parse_id(arg(args, pos + 1, "move"), "variable id");
        auto v = parse_number(arg(args, pos + 2, "move"));
        if (!v) throw std::runtime_error("bad value '" + args[pos + 2] + "'");
        auto seconds = parse_number(arg(args, pos + 3, "move"));
        // A travel of 0 to 36000 seconds; NaN is refused by the !(>= 0) form.
        if (!seconds || !(*seconds >= 0) || *seconds > 36000) throw std::runtime_error("bad seconds '" + args[pos + 3] + "'");
        step.value = *v;
        step.seconds = *seconds;
        pos += 4;
    } else if (word == "frame") {
        step.kind = Step::Kind::frame;
        pos += 1;
        // The count is optional and is taken only when the next word reads as a number, so "frame
        // set 5 1" is a one-frame step followed by a set. A numeric word that is not a whole
        // number from 0 to the maximum then throws, rather than being left as the next step.
        if (pos < args.size() && parse_number(args[pos])) {
            step.count = parse_int(args[pos], "frame count", 0, MAX_FRAMES_PER_STEP,
                                   " (0 to 1000000 frames a step; 1000000 frames are 15 h 26 min at 18 Hz)");
            ++pos;
        }
    } else if (word == "click" || word == "hold") {
        step.kind = word == "click" ? Step::Kind::click : Step::Kind::hold;
        // Only a click can name a gauge: a first word that is not a number is taken as the gauge,
        // and pos moves one word further so that x and y follow it.
        if (step.kind == Step::Kind::click && !parse_number(arg(args, pos + 1, word))) {
            step.gauge = args[pos + 1];  // click GAUGE X Y: a panel's gauge
            ++pos;
        }
        step.x = parse_int(arg(args, pos + 1, word), "x", -PIXEL_LIMIT, PIXEL_LIMIT);
        step.y = parse_int(arg(args, pos + 2, word), "y", -PIXEL_LIMIT, PIXEL_LIMIT);
        pos += 3;
        if (step.kind == Step::Kind::hold) {
            step.value = seconds_of(arg(args, pos, word), "seconds");
            ++pos;
        }
        // The button word is optional and defaults to left.
        if (pos < args.size() && (args[pos] == "left" || args[pos] == "right")) {
            step.button = args[pos] == "left" ? MouseButton::left : MouseButton::right;
            ++pos;
        }
    } else if (word == "hover") {
        step.kind = Step::Kind::hover;
        step.x = parse_int(arg(args, pos + 1, word), "x", -PIXEL_LIMIT, PIXEL_LIMIT);
        step.y = parse_int(arg(args, pos + 2, word), "y", -PIXEL_LIMIT, PIXEL_LIMIT);
        pos += 3;
    } else if (word == "fail") {
        step.kind = Step::Kind::fail;
        step.id = parse_id(arg(args, pos + 1, word), "failure key");
        pos += 2;
        // The action is optional; without one, step.action stays empty.
        if (pos < args.size() && parse_number(args[pos])) {
            const UINT32 action = parse_id(args[pos], "failure action");
            if (action > FAIL_ACTION_NO_DRAW) throw std::runtime_error("failure action must be 0 to 3");
            step.action = action;
            ++pos;
        }
    } else if (word == "repair") {
        step.kind = Step::Kind::repair;
        step.id = parse_id(arg(args, pos + 1, word), "failure key");
        pos += 2;
    } else if (word == "service") {
        step.kind = Step::Kind::service;
        step.id = parse_id(arg(args, pos + 1, word), "service id");
        pos += 2;
    } else if (word == "wait") {
        step.kind = Step::Kind::wait;
        step.value = seconds_of(arg(args, pos + 1, word), "wait");
        pos += 2;
    } else if (word == "instance") {
        step.kind = Step::Kind::instance;
        // Numbered from 1; whether that many instances are placed is checked only when the steps
        // run.
        step.count = parse_int(arg(args, pos + 1, word), "instance", 1, 1e6);
        pos += 2;
    } else if (word == "kill") {
        step.kind = Step::Kind::kill;
        pos += 1;
    } else if (word == "text") {
        step.kind = Step::Kind::text;
        step.expression = arg(args, pos + 1, word);
        step.text = arg(args, pos + 2, word);
        pos += 3;
    } else if (word == "atc-id") {
        step.kind = Step::Kind::text;
        step.expression = Host::ATC_ID;
        step.text = arg(args, pos + 1, word);
        pos += 2;
    } else {
        // pos is left unchanged, so the caller can name the word that starts no step.
        return std::nullopt;
    }
    return step;
}

std::vector<Step> parse_steps(const std::vector<std::string>& args, std::size_t pos) {
    std::vector<Step> steps;
    while (pos < args.size()) {
        // Each step found moves pos forward, so the loop ends; an unknown word throws with that
        // word.
        auto step = parse_step(args, pos);
        if (!step) throw std::runtime_error("unknown step '" + args[pos] + "'");
        steps.push_back(std::move(*step));
    }
    return steps;
}

GaugeInstance* first_placed(const Host& host, const std::string& gauge) {
    // In the host's order of instances, so of two gauges with one name the earlier placed wins.
    for (const auto& inst : host.instances())
        if (inst->name() == gauge) return inst.get();
    return nullptr;
}

void run_steps(Host& host, const std::vector<Step>& steps, StepScope& scope) {
    bool framed = false;
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::Kind::set: host.set_var(step.id, step.value); break;
            case Step::Kind::move: host.aircraft().travel(step.id, step.value, step.seconds); break;
            case Step::Kind::frame:
                run_frames(host, step.count);
                // A `frame 0` does not count, so the closing frame below still runs.
                framed |= step.count > 0;
                break;
            case Step::Kind::click:
                if (!step.gauge.empty()) {
                    if (!scope.panel())
                        throw std::runtime_error("click " + step.gauge + ": only a panel's clicks name their gauge");
                    GaugeInstance* target = first_placed(host, step.gauge);
                    if (!target) throw std::runtime_error("click " + step.gauge + ": no gauge of that name is placed");
                    host.click(*target, step.x, step.y, step.button);
                } else {
                    host.click(selected(scope, step, "click"), step.x, step.y, step.button);
                }
                break;
            case Step::Kind::fail: host.fail(step.id, step.action); break;
            case Step::Kind::repair: host.repair(step.id); break;
            case Step::Kind::service:
                // On a panel the service reaches every placed instance; otherwise only the
                // selected one.
                if (scope.panel()) {
                    for (const auto& inst : host.instances()) host.service(*inst, static_cast<SINT32>(step.id));
                } else {
                    host.service(selected(scope, step, "service"), static_cast<SINT32>(step.id));
                }
                break;
            case Step::Kind::hold:
                host.hold(selected(scope, step, "hold is for one gauge"), step.x, step.y, step.value, step.button);
                // A hold counts as having run a frame when its seconds reach half a frame: at 18
                // frames a second, 0.03 s gives 0.54 and counts, while 0.02 s gives 0.36 and does
                // not.
                framed |= step.value * Host::FRAMES_PER_SECOND >= 0.5;
                break;
            case Step::Kind::hover: host.hover(selected(scope, step, "hover is for one gauge"), step.x, step.y); break;
            // Real time, for the programs the gauges started: frames take none.
            case Step::Kind::wait: std::this_thread::sleep_for(std::chrono::duration<double>(step.value)); break;
            case Step::Kind::instance:
                if (scope.panel()) throw std::runtime_error("on a panel, there are no instances to select");
                // count is at least 1 from parsing, so only a number past the placed instances
                // needs refusing.
                if (static_cast<std::size_t>(step.count) > scope.instances.size())
                    throw std::runtime_error("no instance " + std::to_string(step.count) + ": " +
                                             std::to_string(scope.instances.size()) + " placed (--instances N)");
                scope.selected = static_cast<std::size_t>(step.count) - 1;
                break;
            case Step::Kind::kill:
                host.kill(selected(scope, step, "kill is for one gauge"));
                // The slot is nulled so that any later one-gauge step on it throws through
                // selected() with a message.
                scope.instances[scope.selected] = nullptr;
                break;
            case Step::Kind::text: host.set_text(step.expression, step.text); break;
        }
    }
    // Leaves a refreshed frame for whatever reports or draws afterwards.
    if (!framed) host.frame();
}

}  // namespace host
