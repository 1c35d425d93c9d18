// The renderer: draws a placed gauge from its element chain and the values of its last frame,
// with cairo. host/README.md ("Drawing") states the rules it follows.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/host.h"
#include "host/panel_config.h"

namespace host {

// Where a gauge lands on a cairo surface: its background's pixel (0,0) at (x, y) of the
// surface, scale_x × scale_y surface pixels per background pixel.
struct Placement {
    double x = 0, y = 0;
    double scale_x = 1, scale_y = 1;
};

struct DrawOptions {
    bool night = false;  // dims every element that is neither luminous (0x4000) nor bright (0x4)
    bool operator==(const DrawOptions&) const = default;
};

// A box of whole surface pixels: [x, x + width) × [y, y + height).
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    // The smallest box holding both (an empty box adds nothing).
    PixelBox united(const PixelBox& other) const;
    PixelBox intersected(const PixelBox& other) const;
    bool meets(const PixelBox& other) const { return !intersected(other).empty(); }
    bool operator==(const PixelBox&) const = default;
};

// The whole pixels a box of surface coordinates touches, widened by `margin` pixels a side.
PixelBox pixel_box(double x, double y, double width, double height, int margin = 0);

// Draws gauges. Keeps each bitmap's cairo surfaces (colour key applied, scaled and shifted to
// the sub-pixel where they are drawn) and each font it has used, so that a frame in steady
// state allocates nothing. A renderer serves one host: the bitmaps it caches are the host's.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the gauge's last frame, clipped to the gauge's box. The target's transformation
    // is not used: the placement is in surface pixels. Throws std::runtime_error naming the
    // gauge when cairo fails to draw it (the target then draws nothing more).
    void draw(cairo_t* cr, const GaugeInstance& gauge, const Placement& at, DrawOptions options = {});
    // Draws a panel window: its background colour, then its gauges in order, each from a whole
    // pixel; the window's design point (0,0) at (x, y), `scale` surface pixels per unit. Throws
    // as draw does.
    void draw_window(cairo_t* cr, const PlacedWindow& window, double x, double y, double scale,
                     DrawOptions options = {});

    // The pixels an element of the gauge's last frame can touch when drawn at the placement,
    // within the gauge's box (at least: turned pictures count their whole circle, and a pixel
    // more for their filtering); empty for an element not drawn.
    PixelBox element_box(const GaugeInstance& gauge, const ElementState& st, const Placement& at);
    // Draws what the gauge's last frame shows within `within`, as draw would there: only the
    // elements whose boxes (element_boxes[i] for element i, as element_box gave them) meet it.
    void draw_within(cairo_t* cr, const GaugeInstance& gauge, const Placement& at, DrawOptions options,
                     const PixelBox& within, const PixelBox* element_boxes);

private:
    struct Variant;       // one bitmap's surface: colour key, dimming, scale and sub-pixel shift
    struct VariantHash {
        std::size_t operator()(const Variant& v) const;
    };
    struct TurnedVariant;  // one picture turned: bitmap, look, scale, anchor, sub-pixel place, turn, window
    struct TurnedVariantHash {
        std::size_t operator()(const TurnedVariant& v) const;
    };
    struct TurnedPicture;
    struct Window {  // surface coordinates
        double x = 0, y = 0, width = 0, height = 0;
    };
    struct TextLayout;   // a string element's font and size
    struct Font;

    friend class WindowDrawing;
    struct StripView {  // a moving image's window and the strip's shift behind it
        double window_w, window_h, shift_x, shift_y;
    };
    void draw_elements(cairo_t* cr, const GaugeInstance& gauge, const Placement& at, DrawOptions options,
                       const PixelBox* within, const PixelBox* element_boxes);
    void paint_background(cairo_t* cr, const PlacedWindow& window, DrawOptions options);
    void draw_element(cairo_t* cr, const GaugeInstance& gauge, const ElementState& st, const Placement& at,
                      DrawOptions options);
    StripView strip_view(const GaugeInstance& gauge, const ElementState& st, const Bitmap& strip);
    void draw_string(cairo_t* cr, const ElementState& st, const Placement& at, bool dim);
    void draw_moving_image(cairo_t* cr, const GaugeInstance& gauge, const ElementState& st, const Bitmap& strip,
                           const Placement& at, unsigned look);
    void draw_sprite(cairo_t* cr, const ElementState& st, const Bitmap& texture, const Placement& at, unsigned look);
    // Paints a bitmap whose pixel `anchor` lands on the surface point `target`, turned by
    // `degrees` clockwise about it, at the placement's scale. `padded`: beyond its edges the
    // bitmap continues with its edge pixels. A turned or padded picture shows only within
    // `window` when one is given (required when padded).
    void paint(cairo_t* cr, const Bitmap& bitmap, unsigned look, double anchor_x, double anchor_y, double target_x,
               double target_y, double degrees, const Placement& at, bool padded = false,
               const Window* window = nullptr);
    // The picture turned by `turn` degrees about the anchor, which lands at (shift_x, shift_y)
    // from a whole pixel; `window` from that pixel too.
    TurnedVariant turned_variant(const Bitmap& bitmap, unsigned look, double anchor_x, double anchor_y,
                                 double shift_x, double shift_y, double turn, const Placement& at, bool padded,
                                 const Window* window);
    void draw_turned(cairo_t* cr, const TurnedVariant& key, double x, double y);
    const TurnedPicture* turned(const TurnedVariant& key);
    cairo_surface_t* surface(const Bitmap& bitmap, unsigned look, double scale_x, double scale_y, double shift_x,
                             double shift_y, bool padded = false);
    cairo_surface_t* unscaled(const Bitmap& bitmap, unsigned look);
    // Whether none of the bitmap's edge pixels is the colour key (when the look applies it).
    bool opaque_border(const Bitmap& bitmap, unsigned look);
    int strip_window(const GaugeInstance& gauge, const ElementState& st, const Bitmap& strip, bool along_y);
    const TextLayout& text_layout(const ELEMENT_STRING& s);
    Font& font(const char* name, SINT32 weight);

    std::unordered_map<Variant, cairo_surface_t*, VariantHash> surfaces_;
    std::list<TurnedPicture> turned_order_;  // most recently drawn first
    std::unordered_map<TurnedVariant, std::list<TurnedPicture>::iterator, TurnedVariantHash> turned_;
    std::size_t turned_bytes_ = 0;
    std::unordered_map<const Bitmap*, int> strip_windows_;  // per strip: window length, 0 for the default
    std::unordered_map<const Bitmap*, bool> keyed_opaque_borders_;
    std::unordered_map<const ELEMENT_STRING*, std::unique_ptr<TextLayout>> layouts_;
    std::unordered_map<std::string, std::unique_ptr<Font>> fonts_;
    std::array<char, 1024> utf8_{};  // a string's text for cairo
};

// Where a window's gauges land when the window's design point (0,0) is at (x, y), `scale`
// surface pixels per unit: each from a whole pixel.
Placement gauge_placement(const PlacedGauge& gauge, double x, double y, double scale);

// A panel window kept drawn on a target. The first update draws it whole; each later one draws
// again only where what the gauges show changed since: for each gauge whose elements changed
// (GaugeInstance::revision), the boxes its changed elements covered before and cover now,
// redrawn from the window's background up through every gauge there. Drawn this way, the
// target holds what drawing the window whole would have made.
class WindowDrawing {
public:
    WindowDrawing(const PlacedWindow& window, double x, double y, double scale, DrawOptions options = {});
    // Draws what changed and returns the boxes of the target drawn again (all of the window's
    // the first time; none when nothing changed). Throws as Renderer::draw does.
    const std::vector<PixelBox>& update(Renderer& renderer, cairo_t* cr);
    // The next update draws the window whole (after the target was drawn on otherwise, or to
    // change the options).
    void redraw_all(DrawOptions options);
    const PlacedWindow& window() const { return *window_; }
    // The window's box on the target.
    const PixelBox& box() const { return box_; }

private:
    struct GaugeMemory {
        const GaugeInstance* instance = nullptr;
        std::uint64_t revision = 0;
        Placement at;
        PixelBox box;                                  // the gauge's box, within the window's
        std::vector<const ELEMENT_HEADER*> elements;   // what the boxes and revisions are of
        std::vector<std::uint64_t> element_revisions;  // as last drawn
        std::vector<PixelBox> element_boxes;           // where each element was last drawn
    };
    void remember(Renderer& renderer, GaugeMemory& memory);

    const PlacedWindow* window_;
    double x_, y_, scale_;
    DrawOptions options_;
    PixelBox box_;
    bool whole_ = true;  // the next update draws everything
    std::vector<GaugeMemory> gauges_;
    std::vector<PixelBox> changed_;
};

// Outlines the gauge's click areas (red, filled lightly) and help regions (dashed blue) with
// their help ids, for panel authors.
void draw_hotspots(cairo_t* cr, const GaugeInstance& gauge, const Placement& at);

// The largest picture drawn: cairo's own limit a side, and 2^27 pixels (512 MiB).
inline constexpr int MAX_PICTURE_SIDE = 32767;
inline constexpr long long MAX_PICTURE_PIXELS = 1LL << 27;

// A new ARGB image surface of width × height pixels (at least 1 × 1); throws
// std::runtime_error "W × H pixels: too large (limit ...)" beyond the limits, before allocating.
cairo_surface_t* create_picture(int width, int height);

// Throws std::runtime_error "WHAT: drawing failed (reason)" when cairo has failed on the
// target: from then on it draws nothing, and the picture must not pass for a finished one.
void check_drawn(cairo_t* cr, const std::string& what);

// Writes the image surface a cairo context draws on as PNG; throws std::runtime_error when
// the drawing or the writing failed.
void write_png(cairo_t* cr, const std::string& path);

// The colour behind gauges where they let it show: a dark panel grey.
inline constexpr double PANEL_GREY[3] = {0.23, 0.245, 0.26};

}  // namespace host
