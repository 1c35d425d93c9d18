/*
 * Registers the `serve` subcommand. Its options fill one ServeOptions held by a shared pointer
 * that the callback captures, so the object outlives add_serve_command and is filled in by parsing
 * before the callback reads it. The callback builds a LivePanel from the panel options, then a
 * LiveServer on that panel from the server options, prints the address and serves until stopped.
 */
#include "host/serve/serve_command.h"

#include <iostream>
#include <memory>

#include "host/serve/live_server.h"

namespace host {

namespace {

struct ServeOptions {
    LivePanelOptions panel;
    LiveServerOptions server;
};

void run_serve(const ServeOptions& options) {
    // The panel is declared before the server, so it is destroyed after the server that holds a
    // reference to it.
    LivePanel panel(options.panel);
    LiveServer server(panel, options.server);
    // Said on one line, flushed, for the programs that start it and wait for the address.
    std::cout << "panelhost serve: http://127.0.0.1:" << server.port() << "/  (Ctrl-C stops it)" << std::endl;
    // Blocks until stop() or SIGINT/SIGTERM; the panel and server are torn down on return.
    server.run();
}

}  // namespace

void add_serve_command(CLI::App& app) {
    auto options = std::make_shared<ServeOptions>();
    CLI::App* command = app.add_subcommand(
        "serve", "show a panel live in the browser, on localhost: its windows as they change, with clicks, help "
                 "texts, sliders for token variables, failures, the event log and the gauges' sounds");
    command->add_option("config", options->panel.config, "the panel layout (panel.cfg)")->required();
    command->add_option("--gauges", options->panel.gauges, "the folder of the modules (default: the cfg's folder)")
        ->type_name("DIR");
    command->add_option("--state", options->panel.state, "a flight state file, set when the panel starts")
        ->type_name("FILE");
    command->add_option("--timeline", options->panel.timeline,
                        "a scripted flight to play, with a time slider in the page")
        ->type_name("FILE");
    // 0 passes the check and lets the server pick a port; the line printed above shows the one it
    // picked.
    command->add_option("--port", options->server.port, "the port on 127.0.0.1 (default 8018; 0: any free one)")
        ->type_name("N")
        ->check(CLI::Range(0, 65535).description(""));
    // Fractional rates within 1 to 240 are accepted.
    command->add_option("--fps", options->server.frames_per_second,
                        "frames a second on the server's clock (default 18, the host's own; more plays faster)")
        ->type_name("N")
        ->check(CLI::Range(1.0, 240.0).description(""));
    command->callback([options] { run_serve(*options); });
}

}  // namespace host
