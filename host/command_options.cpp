/*
 * Registers the options of the one-gauge commands (eval and render) and of --scale with CLI11, and
 * builds a OneGaugeRun from the parsed options. The run parses the steps and the flight state file
 * before it changes anything. Then, in order, it optionally moves into the working folder and
 * installs player.exe, sets the folder browser's answer, starts the external INS process and
 * configures sound. It then loads the module, places the instances, settles the state and runs the
 * steps. When asked, it writes the recording after the steps.
 */
#include "host/command_options.h"

#include <filesystem>
#include <stdexcept>

#include "host/played_sound.h"
#include "platform/linux/platform_control.h"

namespace fs = std::filesystem;

namespace host {

// Shown as the footer of the one-gauge commands' --help; the list must follow the step words that
// parse_steps accepts.
const char* const ONE_GAUGE_STEPS_HELP =
    "Steps (one frame runs after them when none runs a frame):\n"
    "  set ID VALUE                    set a token variable (ID decimal or 0x-hex)\n"
    "  move ID VALUE SECONDS           set a token variable travelling to VALUE, arriving in SECONDS\n"
    "  frame [N]                       run N frames (default 1, at most 1000000)\n"
    "  click X Y [left|right]          click at a pixel of the gauge's background\n"
    "  hold X Y SECONDS [left|right]   hold a button down, frames running\n"
    "  hover X Y                       report the help id or tooltip at a gauge pixel\n"
    "  fail KEY [ACTION]               fail a system; ACTION 0-3 forces that failure action\n"
    "  repair KEY                      repair it\n"
    "  service ID                      send the gauge callback a service id (14: flight reset)\n"
    "  wait SECONDS                    let real time pass, for the programs a gauge started\n"
    "  instance K                      the following steps act on instance K (--instances)\n"
    "  kill                            kill the selected instance (service 12)\n"
    "  atc-id TEXT                     the ATC identifier the host answers (ZPH123 at first)\n"
    "  text EXPRESSION TEXT            the text the host's calculator call answers for EXPRESSION\n";

const char* const PANEL_STEPS_HELP =
    "Steps (one frame runs after them when none runs a frame):\n"
    "  set ID VALUE, move ID VALUE SECONDS, frame [N], fail KEY [ACTION], repair KEY,\n"
    "  wait SECONDS, atc-id TEXT,\n"
    "  text EXPRESSION TEXT            as for eval\n"
    "  click GAUGE X Y [left|right]    click on the first placed gauge of that name\n"
    "  service ID                      send every placed gauge a service id\n";

namespace {

// Makes DIR the working folder, with the stand-in player installed where the Player gauge
// starts it (.\Windmere\Volcra18\player.exe); a state file already there is kept.
void use_working_folder(const fs::path& dir) {
    // Checked before any folder is created, so a missing program leaves DIR untouched.
    const fs::path standin = standin_program("player.exe");
    if (!fs::exists(standin)) throw std::runtime_error("no stand-in player at " + standin.string());
    const fs::path folder = dir / "Windmere" / "Volcra18";
    fs::create_directories(folder);
    // Copied beside and renamed over, so that a player still running from there is no obstacle.
    fs::copy_file(standin, folder / "player.exe.new", fs::copy_options::overwrite_existing);
    fs::rename(folder / "player.exe.new", folder / "player.exe");
    // The working folder changes last. Any relative path used after this resolves against DIR,
    // which is why the caller makes the module path absolute first.
    fs::current_path(dir);
}

// The upper bound of --instances, so scope.instances holds 1 to 64 entries.
constexpr int MAX_INSTANCES = 64;

}  // namespace

void add_one_gauge_options(CLI::App& command, OneGaugeOptions& options) {
    command.add_option("module", options.module, "the module file (MODULE.gau)")->required();
    command.add_option("gauge", options.gauge, "the gauge's name in the module's catalogue")->required();
    command.add_option("steps", options.steps, "what to do, in order (below)");
    command.add_option("--param", options.param, "the placed gauge's parameter text")->type_name("TEXT");
    // The empty validator description keeps CLI11 from adding its own range text; the option's
    // text already gives the bound.
    command.add_option("--instances", options.instances, "place N instances of the gauge, numbered 1 to N (N up to 64)")
        ->type_name("N")
        ->check(CLI::Range(1, MAX_INSTANCES).description(""));
    command.add_option("--state", options.state, "a flight state file, set before the steps")->type_name("FILE");
    command.add_flag("--no-sound-device", options.no_sound_device, "make the gauges' sound device creation fail");
    command.add_option("--workdir", options.workdir,
                       "run in DIR, with the stand-in player installed at DIR/Windmere/Volcra18/player.exe")
        ->type_name("DIR");
    command.add_option("--choose-folder", options.choose_folder,
                       "answer the folder browser with DIR (without it: cancelled)")
        ->type_name("DIR");
    command.add_flag("--ins", options.ins, "run the stand-in external INS meanwhile");
    command.add_flag("--ins-hostile", options.ins_hostile,
                     "run a stand-in external INS that writes random bytes over its shared region");
    command.add_option("--record-sound", options.record_sound,
                       "write what the gauges played, mixed on the host's clock, as a WAV file")
        ->type_name("OUT.wav");
    command.footer(ONE_GAUGE_STEPS_HELP);
}

OneGaugeRun::OneGaugeRun(const OneGaugeOptions& options) {
    // Everything is read before anything is done.
    const std::vector<Step> steps = parse_steps(options.steps);
    const std::optional<FlightState> state =
        options.state ? std::optional(read_flight_state(*options.state)) : std::nullopt;
    std::string module_path = options.module;
    if (options.workdir) {
        // Resolved against the folder the command started in; after use_working_folder a relative
        // module path would resolve against DIR.
        module_path = fs::absolute(module_path).string();
        use_working_folder(*options.workdir);
    }
    // Made absolute after the working folder change, so a relative --choose-folder DIR is taken
    // inside --workdir when both are given.
    if (options.choose_folder)
        platform::control::set_folder_choice(platform::FolderChoice::chosen, fs::absolute(*options.choose_folder).string());

    // ins is declared before host, so it is built first and destroyed after the host.
    if (options.ins || options.ins_hostile)
        ins.emplace(standin_program("ins.exe"),
                    options.ins_hostile ? std::vector<std::string>{"--hostile"} : std::vector<std::string>{});
    host.set_sound_device_available(!options.no_sound_device);
    // Recording is switched on before the module loads and the gauges are placed, and the clips
    // are read back only after the steps.
    platform::control::record_played_clips(options.record_sound.has_value());
    module = &host.load_module(module_path);
    // Each placement adds one pointer. Instance K of the steps is entry K-1; for example,
    // --instances 3 gives entries 0, 1 and 2.
    for (int i = 0; i < options.instances; ++i) scope.instances.push_back(&host.place(*module, options.gauge, options.param));
    if (state) settle_flight_state(host, *state);  // clicks meant for other gauges of the state's panel do not apply
    run_steps(host, steps, scope);
    // The clips and the recording length come from the platform control after run_steps, so the
    // WAV covers the state's frames and the steps' frames.
    if (options.record_sound)
        write_played_sound(*options.record_sound, platform::control::played_clips(),
                           platform::control::recording_seconds());
}

// Copies the pointers as const; the entries of killed instances stay null rather than being
// removed.
std::vector<const GaugeInstance*> OneGaugeRun::instances() const {
    return {scope.instances.begin(), scope.instances.end()};
}

// scope.selected is 0-based, so the message adds 1 to match the numbering the steps use.
const GaugeInstance& OneGaugeRun::selected() const {
    const GaugeInstance* inst = scope.instances[scope.selected];
    if (!inst) throw std::runtime_error("instance " + std::to_string(scope.selected + 1) + " was killed: nothing to draw");
    return *inst;
}

void add_scale_option(CLI::App& command, double& scale) {
    command.add_option("--scale", scale, "draw S times the pictures' size (0 < S <= 16)")
        ->check(CLI::Validator(
            [](std::string& text) {
                // An empty string tells CLI11 the text is valid. "16" passes, while "0" and "16.5"
                // fail, as does any text parse_number rejects.
                const auto v = parse_number(text);
                return v && *v > 0 && *v <= 16 ? std::string() : "bad scale '" + text + "' (0 < S <= 16)";
            },
            "", "scale"))
        ->type_name("S");
}

}  // namespace host
