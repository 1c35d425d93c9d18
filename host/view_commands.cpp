/*
 * Registers panelhost's drawing subcommands on a CLI11 app, each parsing into an options struct
 * that its callback hands to a run function. render places one gauge, runs its steps and writes it
 * alone on a grey canvas. panel places a panel.cfg's gauges, settles an optional flight state,
 * runs the steps, and then either plays a timeline (snapshot sheets or an animated PNG) or draws
 * one sheet or one PNG per window, reporting the files as text or JSON along with any event log.
 * gallery loads each .gau module of a folder into a fresh Host per state, writes one PNG per gauge
 * and state, and ends with an index.html linking them.
 */
#include "host/view_commands.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

#include "host/command_options.h"
#include "host/flight_state.h"
#include "host/panel_config.h"
#include "host/panel_sheet.h"
#include "host/png_encoding.h"
#include "host/render.h"
#include "host/report.h"
#include "host/serve/serve_command.h"
#include "host/steps.h"
#include "host/timeline.h"

namespace fs = std::filesystem;

namespace host {

namespace {

// One gauge alone on a panel-grey canvas of its own size.
void write_gauge_png(Renderer& renderer, const GaugeInstance& gauge, double scale, DrawOptions options,
                     bool hotspots, const std::string& path) {
    const GaugeSize size = gauge_pixel_size(gauge);
    // A gauge with no measurable picture is refused here rather than making a zero-sized canvas.
    if (size.width <= 0 || size.height <= 0) throw std::runtime_error(gauge.name() + " has no picture to size it");
    // Rounded up so a fractional scaled size still fits: width 101 at scale 1.25 is 126.25, giving
    // a 127-pixel canvas.
    Canvas canvas(static_cast<int>(std::ceil(size.width * scale)), static_cast<int>(std::ceil(size.height * scale)),
                  PANEL_GREY);
    const Placement at{0, 0, scale, scale};
    renderer.draw(canvas.cr, gauge, at, options);
    // Drawn after the gauge so the outlines lie on top of its picture.
    if (hotspots) draw_hotspots(canvas.cr, gauge, at);
    write_png(canvas.cr, path);
}

// Escapes text and double-quoted attribute values for index.html, one character at a time, so
// "a<b&c" becomes "a&lt;b&amp;c" and nothing is escaped twice.
std::string html_escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// ---- panel sheets ---------------------------------------------------------------------------

constexpr double SHEET_BACK[3] = {0.11, 0.11, 0.12};

void write_sheet(Renderer& renderer, const PlacedPanel& panel, double scale, DrawOptions options,
                 const std::string& path) {
    // The sheet is built and drawn once, then its cairo context is written out.
    PanelSheet sheet(panel, scale, options);
    sheet.update(renderer);
    write_png(sheet.cr(), path);
}

// ---- commands -------------------------------------------------------------------------------------

struct RenderOptions {
    OneGaugeOptions gauge;
    double scale = 1;
    bool hotspots = false, night = false;
    std::string output;
};

void run_render(const RenderOptions& options) {
    // OneGaugeRun places the gauge and runs the steps; the instance it selected is the one drawn.
    OneGaugeRun run(options.gauge);
    Renderer renderer;
    write_gauge_png(renderer, run.selected(), options.scale, {.night = options.night}, options.hotspots,
                    options.output);
}

struct PanelOptions {
    std::string config;
    std::vector<std::string> steps;
    std::optional<std::string> gauges, state, output;
    std::optional<std::string> timeline, every, at;  // a scripted flight and when to draw it
    std::optional<std::string> animation;             // the flight as an animated PNG
    double speed = 1;                                 // how many times faster it plays
    double scale = 1;
    bool night = false, events = false, json = false;
};

// Which placed gauge logged an event, and the gauges holding live sound objects.
PanelEventReport panel_event_report(const Host& host, const PlacedPanel& panel) {
    // Starts from the host's whole event log, then maps each placed instance's number to its
    // window section, key, module and gauge so events can be traced to a gauge.
    PanelEventReport report{host.events(), {}, {}};
    std::set<std::pair<std::string, std::string>> listed;
    for (const PlacedWindow& w : panel.windows)
        for (const PlacedGauge& g : w.gauges) {
            report.sources[g.instance->number()] = {w.spec->section, g.spec->key, g.spec->module, g.spec->gauge};
            // A module and gauge pair placed several times is asked for its sound objects only
            // once.
            if (!listed.insert({g.spec->module, g.spec->gauge}).second) continue;
            const auto live = host.sound_objects(g.instance->module().find_gauge(g.spec->gauge));
            // Only gauges whose sound objects differ from an empty LiveSoundObjects are listed.
            if (!(live == platform::control::LiveSoundObjects{})) report.sound.push_back({g.spec->module, g.spec->gauge, live});
        }
    return report;
}

// At most `most` boxes holding the given ones: the pair whose union adds the least area merged
// first.
std::vector<PixelBox> merged(std::vector<PixelBox> boxes, std::size_t most) {
    const auto area = [](const PixelBox& b) { return static_cast<long long>(b.width) * b.height; };
    // Each pass merges one pair; a `most` of 0 is treated as 1, so at least one box always remains
    // when any were given.
    while (boxes.size() > std::max<std::size_t>(most, 1)) {
        std::size_t best_i = 0, best_j = 1;
        long long best = -1;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                // Cost of a merge: the united box's area less both areas. For A (0,0,10,10) and B
                // (10,0,10,10) the union is 20×10, so 200 − 100 − 100 = 0, and those two merge
                // before a distant box.
                const long long added = area(boxes[i].united(boxes[j])) - area(boxes[i]) - area(boxes[j]);
                if (best < 0 || added < best) best = added, best_i = i, best_j = j;
            }
        // best_j is always greater than best_i, so erasing it leaves best_i's merged box at its
        // index.
        boxes[best_i] = boxes[best_i].united(boxes[best_j]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(best_j));
    }
    return boxes;
}

// The shortest frame browsers show for its own time: shorter ones they show for 100 ms.
constexpr double SHORTEST_FRAME = 0.011;

// The flight played as an animated PNG of the sheet: a picture every --every seconds of the
// flight (each frame of the host's, 1/18 s, by default), each shown for that time divided by
// --speed. The first picture is whole; each later one is its changed boxes, one animation frame
// each, shown SHORTEST_FRAME apart (merged so that they fit the picture's time), the last for
// the rest of it: far smaller than one box around everything that moved.
void write_animation(Host& host, const Timeline& timeline, PanelSheet& sheet, Renderer& renderer,
                     const PanelOptions& options) {
    // --at would skip frames between listed times, which an animation drawn every --every seconds
    // has no room for.
    if (options.at) throw std::runtime_error("--at has no place with --animation: it plays every --every seconds");
    // With no --every, one host frame: 1/18 s, written as text because snapshot_times takes
    // strings.
    const std::string every = options.every.value_or(std::to_string(1.0 / Host::FRAMES_PER_SECOND));
    const std::vector<double> times = snapshot_times(timeline, every, std::nullopt);
    // Each picture is shown for its flight time over --speed: 1/18 s at speed 2 is about 0.0278 s.
    const double shown = parse_number(every).value_or(0) / options.speed;
    // As many boxes as fit SHORTEST_FRAME apart, at least 1: 0.0556 s allows floor(5.05) = 5, and
    // 0.0278 s allows 2.
    const auto most_boxes = static_cast<std::size_t>(std::max(1.0, std::floor(shown / SHORTEST_FRAME)));
    ApngWriter animation(*options.animation, sheet.canvas().width(), sheet.canvas().height());
    auto show = [&](double) {
        const std::vector<PixelBox> boxes = merged(sheet.update(renderer), most_boxes);
        // Nothing changed: the previous animation frame is simply held for this picture's time
        // too.
        if (boxes.empty()) animation.extend_last(shown);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // All boxes but the last take SHORTEST_FRAME; the last takes the rest, so 5 boxes in
            // 0.0556 s are four of 0.011 s and one of 0.0116 s, keeping the picture's total time.
            const double seconds = i + 1 < boxes.size() ? SHORTEST_FRAME : shown - SHORTEST_FRAME * double(boxes.size() - 1);
            animation.add_frame(image_part(sheet.canvas().surface, boxes[i]), boxes[i].x, boxes[i].y, seconds);
        }
    };
    // Warnings, such as clicks on gauges not placed, are printed once the whole flight has played.
    for (const std::string& w : play_timeline(host, timeline, times, show)) std::cerr << "panelhost: warning: " << w << "\n";
    // Called only after every frame has been added.
    animation.finish();
}

void run_panel(const PanelOptions& options) {
    // Without any of these, the command would place and run everything and report nothing.
    if (!options.output && !options.events && !options.animation)
        throw std::runtime_error("-o OUT is missing (or --events, to draw nothing)");
    const PanelConfig config = read_panel_config(options.config);
    const std::vector<Step> steps = parse_steps(options.steps);
    // The state file is read before the host exists, so a malformed file fails before any module
    // is loaded.
    const auto state = options.state ? std::optional(read_flight_state(*options.state)) : std::nullopt;
    const DrawOptions draw{.night = options.night};

    Host host;
    // The log grows with every frame's events: kept only when asked for.
    host.keep_events(options.events);
    const PlacedPanel panel = place_panel(host, config, options.gauges.value_or(folder_of(config.path)));
    for (const std::string& w : panel.warnings) std::cerr << "panelhost: warning: " << w << "\n";
    // The state is settled before the steps, so the steps act on it and can override it.
    if (state)
        for (const std::string& w : settle_flight_state(host, *state)) std::cerr << "panelhost: warning: " << w << "\n";
    StepScope scope;
    // The steps run before any timeline, so a timeline starts from the panel as they left it.
    run_steps(host, steps, scope);

    // The pictures written, with their windows' titles (none for a sheet of all windows).
    std::vector<std::pair<std::string, std::optional<std::string>>> files;
    if (options.timeline) {  // a scripted flight: sheets at chosen times, or an animation
        if (!options.output && !options.animation) throw std::runtime_error("--timeline needs -o DIR or --animation FILE");
        const Timeline timeline = read_timeline(*options.timeline);
        Renderer renderer;
        // One sheet serves every snapshot or animation frame, so each update redraws what changed
        // since the last picture.
        PanelSheet sheet(panel, options.scale, draw);  // kept drawn from one picture to the next
        if (options.output) {
            // Times are parsed before the directory is created, so a malformed --every or --at
            // leaves nothing on disk.
            const auto times = snapshot_times(timeline, options.every, options.at);
            fs::create_directories(*options.output);
            auto show = [&](double t) {
                const std::string path = (fs::path(*options.output) / snapshot_name(t)).string();
                sheet.update(renderer);
                write_png(sheet.cr(), path);
                files.emplace_back(path, std::nullopt);
                // Flushed per picture so progress shows while the flight plays.
                if (!options.json) std::cout << path << std::endl;
            };
            for (const std::string& w : play_timeline(host, timeline, times, show))
                std::cerr << "panelhost: warning: " << w << "\n";
        }
        if (options.animation) {
            if (options.output) {  // played again from the start on a fresh panel would be needed
                throw std::runtime_error("--animation and -o DIR each play the flight: give one of them");
            }
            write_animation(host, timeline, sheet, renderer, options);
            files.emplace_back(*options.animation, std::nullopt);
            if (!options.json) std::cout << *options.animation << std::endl;
        }
        // In text mode each path was printed as it was drawn; clearing the list keeps the closing
        // loop from printing them again.
        if (!options.json) files.clear();  // said as they were drawn
    } else if (options.output) {
        const std::string& output = *options.output;
        Renderer renderer;
        // A trailing slash or an existing directory selects one PNG per window; "out.png" gives
        // one sheet, "out/" a folder.
        if (output.back() != '/' && !fs::is_directory(output)) {
            write_sheet(renderer, panel, options.scale, draw, output);
            files.emplace_back(output, std::nullopt);
        } else {
            fs::create_directories(output);
            for (const PlacedWindow& w : panel.windows) {
                // Each window gets a canvas of its own size times the scale, rounded to the
                // nearest pixel, on the sheet's dark background.
                Canvas canvas(static_cast<int>(std::round(w.width * options.scale)),
                              static_cast<int>(std::round(w.height * options.scale)), SHEET_BACK);
                renderer.draw_window(canvas.cr, w, 0, 0, options.scale, draw);
                // Files are named after each window's section in panel.cfg, and listed with its
                // title.
                const std::string path = (fs::path(output) / (w.spec->section + ".png")).string();
                write_png(canvas.cr, path);
                files.emplace_back(path, w.spec->title);
            }
        }
    }
    if (options.json) {
        nlohmann::ordered_json written = nlohmann::ordered_json::array();
        for (const auto& [path, title] : files)
            written.push_back({{"path", path}, {"window", title ? nlohmann::ordered_json(*title) : nullptr}});
        nlohmann::ordered_json whole = {{"files", written}};
        // The event report's keys are merged into the same top-level object as "files".
        if (options.events) whole.update(events_json(panel_event_report(host, panel)));
        // Indented by two spaces; invalid UTF-8, for example in gauge strings, is replaced instead
        // of making dump throw.
        std::cout << whole.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        return;
    }
    for (const auto& [path, title] : files) std::cout << path << (title ? "  " + *title : "") << "\n";
    // Printed after the file list, from the host's log as it stands once all drawing is done.
    if (options.events) print_text_events(std::cout, panel_event_report(host, panel));
}

struct GalleryOptions {
    std::string folder;
    std::vector<std::string> states;
    double scale = 1;
    bool night = false;
    std::string output;
};

void run_gallery(const GalleryOptions& options) {
    const fs::path out = options.output;
    const double scale = options.scale;
    const DrawOptions draw{.night = options.night};
    std::vector<fs::path> module_files;
    // Only the folder's top level is scanned; sorting by path keeps the gallery order the same
    // from run to run.
    for (const auto& entry : fs::directory_iterator(options.folder))
        if (entry.path().extension() == ".gau") module_files.push_back(entry.path());
    std::sort(module_files.begin(), module_files.end());
    if (module_files.empty()) throw std::runtime_error("no modules (*.gau) in " + options.folder);
    std::vector<std::optional<FlightState>> states;
    for (const std::string& path : options.states) states.push_back(read_flight_state(path));
    // With no --state, one pass is made with no state, named "blank" in file names and captions.
    if (states.empty()) states.push_back(std::nullopt);
    auto state_name = [](const std::optional<FlightState>& s) {
        return s ? fs::path(s->path).stem().string() : std::string("blank");
    };

    // Per module, its gauges in catalogue order and their widths; per gauge and state, a file.
    struct GalleryGauge {
        std::string name;
        UINT32 width_mm;
        std::vector<std::string> files;  // per state, relative to out; empty if it failed
    };
    std::vector<std::pair<std::string, std::vector<GalleryGauge>>> modules;
    std::size_t total = 0, done = 0, failed = 0;
    for (std::size_t si = 0; si < states.size(); ++si) {
        // A fresh host per state, so what one state set cannot carry over into the next.
        Host host;
        host.keep_events(false);
        Renderer renderer;
        std::vector<std::pair<std::string, std::vector<GaugeInstance*>>> placed;
        for (const fs::path& file : module_files) {
            const std::string module_name = file.stem().string();
            std::vector<GaugeInstance*> instances;
            // A module that fails to load or place is warned about and kept with no gauges, so its
            // heading still appears.
            try {
                Module& module = host.load_module(file.string());
                for (GAUGEHDR* g : module.gauges()) instances.push_back(&host.place(module, g->gauge_name));
            } catch (const std::exception& e) {
                std::cerr << "panelhost: warning: " << module_name << ": " << e.what() << "\n";
            }
            placed.emplace_back(module_name, instances);
            // The page's gauge list and the total are built from the first state's pass alone;
            // later passes add only files.
            if (si == 0) {
                modules.push_back({module_name, {}});
                for (GaugeInstance* inst : instances)
                    modules.back().second.push_back({inst->name(), inst->header()->size_x_mm, {}});
                // Each gauge is drawn once per state: 3 gauges and 2 states add 6 to the total.
                total += instances.size() * states.size();
            }
        }
        if (states[si]) settle_flight_state(host, *states[si]);
        // One frame runs after placing and settling, so the pictures show the gauges updated.
        host.frame();
        const std::string sname = state_name(states[si]);
        for (std::size_t mi = 0; mi < placed.size(); ++mi) {
            const auto& [module_name, instances] = placed[mi];
            fs::create_directories(out / module_name);
            for (std::size_t gi = 0; gi < instances.size(); ++gi) {
                const std::string rel = module_name + "/" + instances[gi]->name() + "." + sname + ".png";
                std::cout << "[" << ++done << "/" << total << "] " << sname << "  " << module_name << "!"
                          << instances[gi]->name() << std::endl;
                std::string file;
                try {
                    write_gauge_png(renderer, *instances[gi], scale, draw, false, (out / rel).string());
                    // Left empty when drawing throws, which the page shows as "(not drawn)".
                    file = rel;
                } catch (const std::exception& e) {
                    std::cerr << "panelhost: " << e.what() << "\n";
                    ++failed;
                }
                // A gauge beyond the first pass's list still gets its PNG but no place on the
                // page.
                if (gi < modules[mi].second.size()) modules[mi].second[gi].files.push_back(file);
            }
        }
    }

    // The page is written after every picture, and even when some failed.
    std::ofstream html(out / "index.html");
    html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Gauge gallery</title>\n<style>\n"
            "body{background:#1c1c1e;color:#ddd;font-family:sans-serif;margin:24px}\n"
            "h2{border-bottom:1px solid #555;padding-bottom:4px}\n"
            ".grid{display:flex;flex-wrap:wrap;gap:18px}\n"
            ".gauge{background:#2a2b2e;padding:10px;border-radius:6px}\n"
            ".gauge h3{margin:0 0 6px;font-size:15px}.gauge h3 small{color:#999;font-weight:normal}\n"
            "figure{display:inline-block;margin:0 8px 0 0;text-align:center}\n"
            "figure img{max-width:260px;max-height:260px}figcaption{font-size:12px;color:#aaa}\n"
            "</style></head><body>\n<h1>Gauge gallery</h1>\n<p>States:";
    for (const auto& s : states) html << " " << html_escape(state_name(s));
    html << ". Each picture is the gauge at its background's own size";
    // The scale is mentioned only when it differs from 1.
    if (scale != 1) html << " × " << scale;
    html << "; click it for the full picture.</p>\n";
    for (const auto& [module_name, gauges] : modules) {
        html << "<h2>" << html_escape(module_name) << " <small>(" << gauges.size()
             << (gauges.size() == 1 ? " gauge" : " gauges") << ")</small></h2>\n"
             << "<div class=\"grid\">\n";
        for (const GalleryGauge& g : gauges) {
            html << "<div class=\"gauge\"><h3>" << html_escape(g.name) << " <small>" << g.width_mm << " mm</small></h3>";
            // One figure per state, in the --state order, since files were pushed in state order.
            for (std::size_t si = 0; si < g.files.size(); ++si) {
                html << "<figure>";
                if (g.files[si].empty()) html << "(not drawn)";
                else html << "<a href=\"" << html_escape(g.files[si]) << "\"><img src=\"" << html_escape(g.files[si])
                          << "\" alt=\"" << html_escape(g.name) << "\"></a>";
                html << "<figcaption>" << html_escape(state_name(states[si])) << "</figcaption></figure>";
            }
            html << "</div>\n";
        }
        html << "</div>\n";
    }
    html << "</body></html>\n";
    // Checked once, after all writes: a failure to open or write the file shows here.
    if (!html) throw std::runtime_error("cannot write " + (out / "index.html").string());
    std::cout << (out / "index.html").string() << "\n";
    // Thrown only after the page is written, so failed pictures still leave a usable gallery and a
    // failing exit.
    if (failed) throw std::runtime_error(std::to_string(failed) + " of " + std::to_string(total) + " pictures not drawn");
}

}  // namespace

void add_view_commands(CLI::App& app) {
    {
        // Held by shared_ptr so the options outlive this function and live as long as the
        // callbacks capturing them.
        auto options = std::make_shared<RenderOptions>();
        CLI::App* command = app.add_subcommand(
            "render", "place a gauge, run the steps (as eval) and draw its last frame into a PNG");
        add_one_gauge_options(*command, options->gauge);
        add_scale_option(*command, options->scale);
        command->add_flag("--hotspots", options->hotspots, "outline the click areas (red) and help regions (blue)");
        command->add_flag("--night", options->night, "dim what is neither luminous nor bright");
        command->add_option("-o,--output", options->output, "the PNG to write")->type_name("OUT.png")->required();
        command->footer(std::string(ONE_GAUGE_STEPS_HELP) +
                        "With --instances, the instance the steps selected last is drawn.\n");
        // The callback runs only once CLI11 has parsed this subcommand's options into the struct.
        command->callback([options] { run_render(*options); });
    }
    {
        auto options = std::make_shared<PanelOptions>();
        CLI::App* command = app.add_subcommand(
            "panel", "place every gauge of a panel layout (panel.cfg), run the steps and draw its windows on one "
                     "sheet, or one PNG per window into DIR/");
        command->add_option("config", options->config, "the panel layout (panel.cfg)")->required();
        command->add_option("steps", options->steps, "what to do, in order (below)");
        command->add_option("--gauges", options->gauges, "where the modules are (by default the cfg's folder)")->type_name("DIR");
        command->add_option("--state", options->state, "a flight state file, set before the steps")->type_name("FILE");
        add_scale_option(*command, options->scale);
        command->add_flag("--night", options->night, "dim what is neither luminous nor bright");
        command->add_option("-o,--output", options->output, "OUT.png for one sheet, DIR/ for one PNG per window")
            ->type_name("OUT");
        command->add_flag("--events", options->events,
                          "keep the event log and print it, each event with the placed gauge that logged it, and "
                          "the sound objects alive");
        command->add_flag("--json", options->json, "print the files written (and the events) as one JSON object");
        command->add_option("--timeline", options->timeline,
                            "play a scripted flight (CSV: a time, then ID=VALUE settings and steps) and draw a "
                            "sheet into -o DIR at each chosen time")
            ->type_name("FILE");
        command->add_option("--every", options->every, "with --timeline: draw every S seconds")->type_name("S");
        command->add_option("--at", options->at, "with --timeline: draw at these times")->type_name("T,T,...");
        command->add_option("--animation", options->animation,
                            "with --timeline: write the flight as an animated PNG, a picture every --every "
                            "seconds (every frame by default)")
            ->type_name("OUT.png");
        // Speed is bounded to 0.01 to 1000; the validator's description is emptied to keep its
        // range text out of the help.
        command->add_option("--speed", options->speed, "with --animation: play it this many times faster (default 1)")
            ->check(CLI::Range(0.01, 1000.0).description(""))
            ->type_name("K");
        command->footer(PANEL_STEPS_HELP);
        command->callback([options] { run_panel(*options); });
    }
    {
        auto options = std::make_shared<GalleryOptions>();
        CLI::App* command = app.add_subcommand(
            "gallery", "draw every gauge of every module of a folder in each state, with DIR/index.html showing them");
        command->add_option("folder", options->folder, "the folder of modules (*.gau)")->required();
        // Each --state takes one file; repeat the option for more states.
        command->add_option("--state", options->states, "a flight state file; once per state")->type_name("FILE")->allow_extra_args(false);
        add_scale_option(*command, options->scale);
        command->add_flag("--night", options->night, "dim what is neither luminous nor bright");
        command->add_option("-o,--output", options->output, "the folder to write")->type_name("DIR")->required();
        command->callback([options] { run_gallery(*options); });
    }
    // serve is added from its own file, after the three commands here.
    add_serve_command(app);
}

}  // namespace host
