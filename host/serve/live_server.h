// `panelhost serve`: the live panel on localhost, with Boost.Beast. GET / gives the page
// (host/serve/page/, built into the program), /live is the page's WebSocket.
//
// The WebSocket's messages. From the server: text, JSON: {"type":"panel",...} once (the
// windows, sliders, failures, timeline), {"type":"frame",...} after every frame (its time,
// the windows shown, the events logged, the sliders' variables, the failures; "pressed" names
// the page's press the frame answers; "ack": true asks the page to say when it has drawn the
// frame's tiles), {"type":"help","text":...} answering a hover; binary:
// a tile, 1 byte 1, 1 byte 0, then window, x, y, width, height as 16-bit little-endian
// numbers and the PNG; a sound, 1 byte 2, 1 byte 0, its resource id (16 bits), its volume
// (hundredths of a decibel, 32-bit signed), then the WAV file. From the page, JSON:
// {"type":"press","window":W,"x":X,"y":Y,"button":"left"|"right","seq":N}, {"type":"release"},
// {"type":"drawn"} (a frame asking for it drawn), {"type":"hover","window":W,"x":X,"y":Y},
// {"type":"set","id":ID,"value":V},
// {"type":"fail","key":K}, {"type":"repair","key":K}, {"type":"window","window":W},
// {"type":"play","playing":true|false,"speed":S}, {"type":"seek","time":T}.
#pragma once

#include <functional>
#include <memory>

#include "host/serve/live_panel.h"

namespace host {

struct LiveServerOptions {
    unsigned short port = 8018;  // 0: any free port
    double frames_per_second = Host::FRAMES_PER_SECOND;
};

class LiveServer {
public:
    LiveServer(LivePanel& panel, LiveServerOptions options);
    ~LiveServer();
    // The port listened on (the one chosen, for 0).
    unsigned short port() const;
    // Serves until stop() or a signal (SIGINT, SIGTERM).
    void run();
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The page's files, built into the program: null for a name it has none of.
struct PageFile {
    const char* name;
    const char* content_type;
    const unsigned char* data;
    std::size_t size;
};
const PageFile* page_file(const std::string& name);

}  // namespace host
