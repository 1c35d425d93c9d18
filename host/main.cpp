// panelhost: runs gauge modules without the simulator.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "host/command_options.h"
#include "host/host.h"
#include "host/records_listing.h"
#include "host/report.h"
#include "host/view_commands.h"

namespace {

// The "list" command loads the module and prints, for each gauge in catalogue order, its name
// (empty when the name is null) and its size_x_mm.
void add_list_command(CLI::App& app) {
    CLI::App* command = app.add_subcommand("list", "print a module's gauges in catalogue order, with their widths in mm");
    // The option is held by a shared_ptr because CLI11 writes to it during parse and the callback
    // reads it, both after this function has returned.
    auto module = std::make_shared<std::string>();
    command->add_option("module", *module, "the module file (MODULE.gau)")->required();
    command->callback([module] {
        host::Host host;
        host::Module& loaded = host.load_module(*module);
        for (GAUGEHDR* g : loaded.gauges()) std::cout << (g->gauge_name ? g->gauge_name : "") << " " << g->size_x_mm << "\n";
    });
}

void add_records_command(CLI::App& app) {
    struct Options {
        std::string module;
        std::optional<std::string> gauge;
        bool json = false;
    };
    auto options = std::make_shared<Options>();
    CLI::App* command = app.add_subcommand(
        "records", "print every record of a module's gauges (or of one): the header, the elements in chain order "
                   "with their tables, and the mouse list");
    command->add_option("module", options->module, "the module file (MODULE.gau)")->required();
    command->add_option("gauge", options->gauge, "only this gauge");
    command->add_flag("--json", options->json, "print one JSON object");
    command->callback([options] {
        host::Host host;
        // Nothing from the event log is printed here, so the host keeps none.
        host.keep_events(false);
        host::Module& module = host.load_module(options->module);
        const auto listing = host::module_records(host, module, options->gauge);
        // The error handler "replace" puts a replacement character in place of invalid UTF-8 in
        // the module's strings, instead of throwing while dumping.
        if (options->json) std::cout << listing.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        else host::print_records_text(std::cout, listing);
    });
}

void add_eval_command(CLI::App& app) {
    struct Options {
        host::OneGaugeOptions gauge;
        bool json = false;
    };
    auto options = std::make_shared<Options>();
    CLI::App* command = app.add_subcommand(
        "eval", "place a gauge, run the steps and print every element of the last frame, every event logged since "
                "the gauge was placed and the sound objects it holds");
    host::add_one_gauge_options(*command, options->gauge);
    command->add_flag("--json", options->json, "print one JSON object");
    command->callback([options] {
        host::OneGaugeRun run(options->gauge);
        // The report takes the run's placed instances, every event the host logged, and the live
        // sound objects of the catalogue gauge found by the requested name.
        const host::GaugeReport report{options->gauge.gauge, run.instances(), run.host.events(),
                                       run.host.sound_objects(run.module->find_gauge(options->gauge.gauge))};
        if (options->json) host::print_json_report(std::cout, report);
        else host::print_text_report(std::cout, report);
    });
}

}  // namespace

// Exit codes: 2 for a missing command, an unknown command or a parse error; 1 for an exception
// thrown by a command; 0 otherwise.
int main(int argc, char** argv) {
    CLI::App app("panelhost: runs, draws and tests gauge modules without the simulator.\n"
                 "'panelhost COMMAND --help' tells more about each command.",
                 "panelhost");
    app.require_subcommand(1);
    add_list_command(app);
    add_records_command(app);
    add_eval_command(app);
    host::add_view_commands(app);
    // With no arguments at all, the help is printed and the exit code is 2, the same as for a
    // usage error.
    if (argc == 1) {
        std::cout << app.help();
        return 2;
    }
    // A first argument that is not an option must name a command. It is checked before parsing, so
    // the message quotes the unknown word and adds the full help.
    if (argv[1][0] != '-') {
        const auto named = app.get_subcommands([&](const CLI::App* c) { return c->get_name() == argv[1]; });
        if (named.empty()) {
            std::cerr << "panelhost: unknown command '" << argv[1] << "'\n" << app.help();
            return 2;
        }
    }
    // What is wrong, said with the command it is about.
    auto said = [&app] {
        // The prefix names the command CLI11 matched, if any, so errors read like "panelhost eval:
        // ...".
        return app.get_subcommands().empty() ? std::string("panelhost: ")
                                             : "panelhost " + app.get_subcommands().front()->get_name() + ": ";
    };
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // app.exit prints the help that --help asked for and returns its exit code.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << said() << e.what() << "\nRun with --help for more information.\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << said() << e.what() << "\n";
        return 1;
    }
    return 0;
}
