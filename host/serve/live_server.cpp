#include "host/serve/live_server.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <deque>
#include <iostream>
#include <map>
#include <numeric>
#include <set>

namespace host {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// A page that cannot keep up (a stalled tab) holds at most this much unsent; beyond it its
// queue is dropped and it is sent the windows whole once it catches up.
constexpr std::size_t MOST_QUEUED_BYTES = 32 << 20;
// A page is sent the pictures of at most this many frames it has not yet drawn.
constexpr int MOST_FRAMES_AHEAD = 2;
// The boxes a page is owed in one window are joined into one beyond this many.
constexpr std::size_t MOST_OWED_BOXES = 64;

struct Outgoing {
    std::string data;
    bool binary;
};
using Messages = std::vector<std::shared_ptr<const Outgoing>>;

void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}

std::shared_ptr<const Outgoing> tile_message(const LiveTile& t) {
    std::string m;
    m.reserve(12 + t.png.size());
    m += '\1';
    m += '\0';
    for (int v : {t.window, t.box.x, t.box.y, t.box.width, t.box.height}) put16(m, static_cast<unsigned>(v));
    m += t.png;
    return std::make_shared<const Outgoing>(Outgoing{std::move(m), true});
}

std::shared_ptr<const Outgoing> sound_message(const LiveSound& s) {
    std::string m;
    m += '\2';
    m += '\0';
    put16(m, s.resource_id);
    const auto volume = static_cast<std::uint32_t>(static_cast<std::int32_t>(s.volume));
    put16(m, volume & 0xFFFF);
    put16(m, volume >> 16);
    m += s.wav;
    return std::make_shared<const Outgoing>(Outgoing{std::move(m), true});
}

std::shared_ptr<const Outgoing> text_message(const nlohmann::json& j) {
    return std::make_shared<const Outgoing>(Outgoing{j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), false});
}

// A frame's tiles, cut and encoded for the first page that takes them, shared by the others.
class FrameTiles {
public:
    FrameTiles(const LiveUpdate& update, LivePanel& panel) : update_(update), panel_(panel) {}
    const Messages& messages() {
        if (!cut_) {
            for (const WindowBox& b : update_.boxes)
                if (const auto tile = panel_.tile_now(b.window, b.box)) messages_.push_back(tile_message(*tile));
            cut_ = true;
        }
        return messages_;
    }

private:
    const LiveUpdate& update_;
    LivePanel& panel_;
    Messages messages_;
    bool cut_ = false;
};

}  // namespace

struct LiveServer::Impl {
    asio::io_context io;
    tcp::acceptor acceptor{io};
    asio::steady_timer clock{io};
    asio::signal_set signals{io, SIGINT, SIGTERM};
    std::chrono::steady_clock::time_point next_frame;
    std::chrono::nanoseconds period;
    LivePanel& panel;

    class Page;
    std::set<std::shared_ptr<Page>> pages;

    Impl(LivePanel& p, const LiveServerOptions& options)
        : period(std::chrono::nanoseconds(static_cast<long long>(1e9 / options.frames_per_second))), panel(p) {
        const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), options.port);
        acceptor.open(endpoint.protocol());
        acceptor.set_option(asio::socket_base::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen();
    }

    void accept();
    void schedule(std::chrono::steady_clock::time_point at);
    void broadcast(const LiveUpdate& update);
    void handle(const std::shared_ptr<Page>& page, const std::string& text);
};

// One page's WebSocket: what it is sent, in order, and what it asks.
class LiveServer::Impl::Page : public std::enable_shared_from_this<Page> {
public:
    Page(Impl& server, tcp::socket socket) : server_(server), ws_(std::move(socket)) {}

    void start(http::request<http::string_body> request) {
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
            if (ec) return;
            self->server_.pages.insert(self);
            self->send(text_message(self->server_.panel.description()));
            self->send_whole();
            self->read();
        });
    }

    void send(std::shared_ptr<const Outgoing> message) {
        if (queued_bytes_ > MOST_QUEUED_BYTES) {  // stalled: start again from whole windows
            while (queue_.size() > (writing_ ? 1u : 0u)) queue_.pop_back();
            queued_bytes_ = 0;
            behind_ = true;
            return;
        }
        queued_bytes_ += message->data.size();
        queue_.push_back(std::move(message));
        if (!writing_) write();
    }

    void send_whole() {
        owed_.clear();
        for (const LiveTile& t : server_.panel.whole_windows()) send(tile_message(t));
        send(text_message(server_.panel.state()));
    }

    // A frame. A page with MOST_FRAMES_AHEAD frames still to draw is sent the frame's state
    // and sounds but owed its pictures: the boxes are sent, cut from the windows as they are
    // then, once the page has drawn a frame. So a slow page skips pictures rather than falling
    // ever further behind, and a click's frame reaches it within a frame or two.
    void send_frame(const LiveUpdate& update, FrameTiles& tiles, const Messages& sounds) {
        nlohmann::json state = update.state;
        const bool behind = frames_to_draw_ >= MOST_FRAMES_AHEAD;
        if (behind || !owed_.empty())
            for (const WindowBox& b : update.boxes) owe(b.window, b.box);
        if (behind) {
            if (state.contains("pressed")) owed_pressed_ = state["pressed"], state.erase("pressed");
        } else {
            if (owed_.empty()) {
                for (const auto& m : tiles.messages()) send(m);
            } else {
                send_owed_tiles();
            }
            pictures_sent(state);
        }
        send(text_message(state));
        for (const auto& m : sounds) send(m);
    }

    // The page has drawn a frame it was sent the pictures of.
    void drawn() {
        frames_to_draw_ = std::max(frames_to_draw_ - 1, 0);
        if (owed_.empty() && owed_pressed_.is_null()) return;
        send_owed_tiles();
        nlohmann::json state = server_.panel.state();
        pictures_sent(state);
        send(text_message(state));
    }

    void close() {
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().close(ec);
    }

private:
    // The frames' boxes are mostly the same gauges' again: a box joins the owed one it meets.
    void owe(int window, PixelBox box) {
        std::vector<PixelBox>& boxes = owed_[window];
        for (auto b = boxes.begin(); b != boxes.end();)
            if (b->meets(box)) {
                box = box.united(*b);
                b = boxes.erase(b);
            } else {
                ++b;
            }
        boxes.push_back(box);
        if (boxes.size() > MOST_OWED_BOXES) boxes = {std::accumulate(boxes.begin(), boxes.end(), PixelBox{},
                                                                     [](const PixelBox& a, const PixelBox& b) { return a.united(b); })};
    }

    void send_owed_tiles() {
        for (const auto& [window, boxes] : owed_)
            for (const PixelBox& b : boxes)
                if (const auto tile = server_.panel.tile_now(window, b)) send(tile_message(*tile));
        owed_.clear();
    }

    // The frame's state after its pictures: the page is to say when it has drawn them, and
    // a click owed is answered now.
    void pictures_sent(nlohmann::json& state) {
        if (!owed_pressed_.is_null() && !state.contains("pressed")) state["pressed"] = owed_pressed_;
        owed_pressed_ = nullptr;
        state["ack"] = true;
        ++frames_to_draw_;
    }

    void write() {
        if (queue_.empty()) {
            writing_ = false;
            if (behind_) {
                behind_ = false;
                send_whole();
            }
            return;
        }
        writing_ = true;
        ws_.binary(queue_.front()->binary);
        ws_.async_write(asio::buffer(queue_.front()->data), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->gone();
            self->queued_bytes_ -= std::min(self->queued_bytes_, self->queue_.front()->data.size());
            self->queue_.pop_front();
            self->write();
        });
    }

    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->gone();
            const std::string text = beast::buffers_to_string(self->buffer_.data());
            self->buffer_.consume(self->buffer_.size());
            self->server_.handle(self, text);
            self->read();
        });
    }

    void gone() { server_.pages.erase(shared_from_this()); }

    Impl& server_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::shared_ptr<const Outgoing>> queue_;
    std::size_t queued_bytes_ = 0;
    bool writing_ = false, behind_ = false;
    int frames_to_draw_ = 0;                     // frames sent with pictures, not yet drawn
    std::map<int, std::vector<PixelBox>> owed_;  // per window: boxes changed, not yet sent
    nlohmann::json owed_pressed_;                // the press a frame owed answers
};

namespace {

// A plain HTTP request: the page's files, or the WebSocket's upgrade.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    using Upgrade = std::function<void(tcp::socket, http::request<http::string_body>)>;
    HttpRequest(tcp::socket socket, Upgrade upgrade) : stream_(std::move(socket)), upgrade_(std::move(upgrade)) {}

    void read() {
        stream_.expires_after(std::chrono::seconds(30));
        http::async_read(stream_, buffer_, request_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (!ec) self->answer();
        });
    }

private:
    void answer() {
        if (websocket::is_upgrade(request_)) {
            if (request_.target() == "/live") {
                stream_.expires_never();
                upgrade_(stream_.release_socket(), std::move(request_));
            }
            return;
        }
        std::string target(request_.target());
        target = target.substr(0, target.find('?'));
        const PageFile* file = request_.method() == http::verb::get ? page_file(target == "/" ? "index.html" : target.substr(1))
                                                                     : nullptr;
        auto response = std::make_shared<http::response<http::string_body>>(
            file ? http::status::ok : http::status::not_found, request_.version());
        response->set(http::field::server, "panelhost");
        response->set(http::field::cache_control, "no-store");
        if (file) {
            response->set(http::field::content_type, file->content_type);
            response->body().assign(reinterpret_cast<const char*>(file->data), file->size);
        } else {
            response->set(http::field::content_type, "text/plain; charset=utf-8");
            response->body() = "not found\n";
        }
        response->keep_alive(request_.keep_alive());
        response->prepare_payload();
        http::async_write(stream_, *response, [self = shared_from_this(), response](beast::error_code ec, std::size_t) {
            if (ec || !response->keep_alive()) {
                beast::error_code ignored;
                self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                return;
            }
            self->request_ = {};
            self->read();
        });
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    Upgrade upgrade_;
};

}  // namespace

void LiveServer::Impl::accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec) return;
        // A frame's last message (its state, after its tiles) goes at once, not held back
        // for the page's acknowledgement of the ones before.
        socket.set_option(tcp::no_delay(true), ec);
        std::make_shared<HttpRequest>(std::move(socket), [this](tcp::socket s, http::request<http::string_body> request) {
            std::make_shared<Page>(*this, std::move(s))->start(std::move(request));
        })->read();
        accept();
    });
}

void LiveServer::Impl::schedule(std::chrono::steady_clock::time_point at) {
    next_frame = at;
    clock.expires_at(at);
    clock.async_wait([this](beast::error_code ec) {
        if (ec) return;  // cancelled: rescheduled
        try {
            broadcast(panel.tick());
        } catch (const std::exception& e) {
            std::cerr << "panelhost serve: " << e.what() << "\n";
        }
        // On the clock's own beat; a server that fell behind takes up from now.
        const auto now = std::chrono::steady_clock::now();
        schedule(next_frame + period < now ? now + period : next_frame + period);
    });
}

void LiveServer::Impl::broadcast(const LiveUpdate& update) {
    if (update.state.is_null()) return;
    FrameTiles tiles{update, panel};
    Messages sounds;
    for (const LiveSound& s : update.sounds) sounds.push_back(sound_message(s));
    for (const auto& page : std::vector<std::shared_ptr<Page>>(pages.begin(), pages.end()))
        page->send_frame(update, tiles, sounds);
}

void LiveServer::Impl::handle(const std::shared_ptr<Page>& page, const std::string& text) {
    const nlohmann::json m = nlohmann::json::parse(text, nullptr, false);
    if (!m.is_object() || !m.contains("type") || !m["type"].is_string()) return;
    const std::string type = m["type"];
    const auto number = [&](const char* key) { return m.contains(key) && m[key].is_number() ? m[key].get<double>() : 0.0; };
    const auto whole = [&](const char* key) { return static_cast<int>(std::clamp(number(key), -1e6, 1e6)); };
    const auto id = [&](const char* key) { return static_cast<UINT32>(std::clamp(number(key), 0.0, 4294967295.0)); };
    try {
        if (type == "press") {
            LiveUpdate update = panel.press(whole("window"), whole("x"), whole("y"),
                                            m.value("button", "left") == "right" ? MouseButton::right : MouseButton::left);
            update.state["pressed"] = number("seq");
            broadcast(update);
            schedule(std::chrono::steady_clock::now() + period);  // the clock starts again from the click's frame
        } else if (type == "drawn") {
            page->drawn();
        } else if (type == "release") {
            panel.release();
        } else if (type == "hover") {
            page->send(text_message({{"type", "help"}, {"text", panel.help(whole("window"), whole("x"), whole("y"))}}));
        } else if (type == "set") {
            panel.set_variable(id("id"), number("value"));
        } else if (type == "fail") {
            panel.fail(id("key"));
        } else if (type == "repair") {
            panel.repair(id("key"));
        } else if (type == "window") {
            broadcast(panel.toggle_window(whole("window")));
        } else if (type == "play") {
            panel.play(m.value("playing", true), number("speed"));
        } else if (type == "seek") {
            broadcast(panel.seek(number("time")));
            for (const auto& p : std::vector<std::shared_ptr<Page>>(pages.begin(), pages.end())) p->send_whole();
        }
    } catch (const std::exception& e) {
        std::cerr << "panelhost serve: " << type << ": " << e.what() << "\n";
    }
}

LiveServer::LiveServer(LivePanel& panel, LiveServerOptions options) : impl_(std::make_unique<Impl>(panel, options)) {}

LiveServer::~LiveServer() = default;

unsigned short LiveServer::port() const { return impl_->acceptor.local_endpoint().port(); }

void LiveServer::run() {
    impl_->signals.async_wait([this](beast::error_code, int) { stop(); });
    impl_->accept();
    impl_->schedule(std::chrono::steady_clock::now() + impl_->period);
    impl_->io.run();
}

void LiveServer::stop() {
    asio::post(impl_->io, [this] {
        beast::error_code ec;
        impl_->acceptor.close(ec);
        impl_->clock.cancel();
        impl_->signals.cancel();
        for (const auto& page : impl_->pages) page->close();
        impl_->pages.clear();
        impl_->io.stop();
    });
}

}  // namespace host
