#include "host/render.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <string_view>
#include <strings.h>

#include "host/code_page.h"
#include "platform/resource_table.h"

#if defined(__SANITIZE_ADDRESS__)
// fontconfig 2.14 loses a few bytes while it parses its configuration files, on the first
// font lookup; that is not ours to mend, so leak checks leave it out.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace host {

namespace {

// How a bitmap is looked at: colour key applied, dimmed for the night.
enum : unsigned { LOOK_KEYED = 1, LOOK_DIM = 2 };
constexpr double NIGHT_DIMMING = 0.35;

// The Windows text-drawing flags a string element carries (0x25: centred both ways, one line).
enum : UINT32 { DRAW_TEXT_CENTER = 0x1, DRAW_TEXT_RIGHT = 0x2, DRAW_TEXT_VCENTER = 0x4, DRAW_TEXT_BOTTOM = 0x8 };

// Sub-pixel shifts are baked into surfaces in steps of 1/16 pixel; scales in steps of 1/65536;
// a turned picture's anchor in steps of 1/256 of its bitmap's pixel, its turn of 1/4096 degree
// (a twentieth of a pixel at a radius of 1000 pixels).
constexpr double SHIFT_STEPS = 16, SCALE_STEPS = 65536, ANCHOR_STEPS = 256, TURN_STEPS = 4096;
// The turned pictures kept: enough for every needle of a large panel several times over.
constexpr std::size_t TURNED_BUDGET = std::size_t(32) << 20;

unsigned look_of(UINT32 image_flags, DrawOptions options) {
    unsigned look = (image_flags & IMAGE_USE_TRANSPARENCY) ? unsigned(LOOK_KEYED) : 0u;
    if (options.night && !(image_flags & (IMAGE_USE_LUMINOUS | IMAGE_USE_BRIGHT))) look |= LOOK_DIM;
    return look;
}

// A COLORREF (0x00BBGGRR) as cairo's source colour.
void set_colorref(cairo_t* cr, UINT32 colour, bool dim) {
    const double k = (dim ? NIGHT_DIMMING : 1.0) / 255.0;
    cairo_set_source_rgb(cr, (colour & 0xFF) * k, ((colour >> 8) & 0xFF) * k, ((colour >> 16) & 0xFF) * k);
}

// The gauges' font names and the faces we draw them with.
const char* font_family(const char* name) {
    struct Alias {
        const char* name;
        const char* family;
    };
    static constexpr Alias ALIASES[] = {
        {"Arial", "Liberation Sans"}, {"Courier New", "Liberation Mono"}, {"Quartz", "DSEG7 Classic"}};
    for (const Alias& a : ALIASES)
        if (strcasecmp(a.name, name) == 0) return a.family;
    return name;
}

}  // namespace

struct Renderer::Variant {
    const Bitmap* bitmap;
    unsigned look;
    long scale_x, scale_y;  // in 1/SCALE_STEPS
    int shift_x, shift_y;   // in 1/SHIFT_STEPS pixel
    bool padded;            // scaled with its edge pixels continued, so that its edges stay whole
    bool operator==(const Variant&) const = default;
};

struct Renderer::TurnedVariant {
    const Bitmap* bitmap;
    unsigned look;
    long scale_x, scale_y;    // in 1/SCALE_STEPS
    long anchor_x, anchor_y;  // in 1/ANCHOR_STEPS bitmap pixel
    int shift_x, shift_y;     // the target's place within its pixel, in 1/SHIFT_STEPS pixel
    long turn;                // in 1/TURN_STEPS degree, clockwise
    bool padded;
    struct Window {
        bool given = false;
        long x = 0, y = 0, width = 0, height = 0;  // from the target's pixel, in 1/SHIFT_STEPS pixel
        bool operator==(const Window&) const = default;
    } window;
    bool operator==(const TurnedVariant&) const = default;
};

struct Renderer::TurnedPicture {
    TurnedVariant key;
    cairo_surface_t* surface;
    int x, y;  // its top left pixel, from the target's pixel
    std::size_t bytes;
};

std::size_t Renderer::TurnedVariantHash::operator()(const TurnedVariant& v) const {
    std::size_t h = std::hash<const void*>()(v.bitmap);
    for (long part : {long(v.look), v.scale_x, v.scale_y, v.anchor_x, v.anchor_y, long(v.shift_x), long(v.shift_y),
                      v.turn, long(v.padded), long(v.window.given), v.window.x, v.window.y, v.window.width,
                      v.window.height})
        h = h * 1000003u ^ std::hash<long>()(part);
    return h;
}

std::size_t Renderer::VariantHash::operator()(const Variant& v) const {
    std::size_t h = std::hash<const void*>()(v.bitmap);
    for (long part : {long(v.look), v.scale_x, v.scale_y, long(v.shift_x), long(v.shift_y), long(v.padded)})
        h = h * 1000003u ^ std::hash<long>()(part);
    return h;
}

struct Renderer::Font {
    cairo_font_face_t* face = nullptr;
    double height_per_size = 1;   // ascent + descent at size 1
    double ascent_per_size = 1;
    double descent_per_size = 0;
    double digit_per_size = 0.6;  // advance of '0' at size 1
};

struct Renderer::TextLayout {
    char font_name[STRING_FONT_NAME_SIZE];
    SINT32 weight;
    PIXPOINT box;
    UINT32 char_count;
    Font* font;
    double size;
};

Renderer::Renderer() = default;

Renderer::~Renderer() {
    for (auto& [key, s] : surfaces_) cairo_surface_destroy(s);
    for (const TurnedPicture& t : turned_order_) cairo_surface_destroy(t.surface);
    for (auto& [name, f] : fonts_) cairo_font_face_destroy(f->face);
}

// ---- surfaces ------------------------------------------------------------------------------

cairo_surface_t* Renderer::unscaled(const Bitmap& bitmap, unsigned look) {
    const Variant key{&bitmap, look, long(SCALE_STEPS), long(SCALE_STEPS), 0, 0, false};
    if (auto it = surfaces_.find(key); it != surfaces_.end()) return it->second;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height);
    cairo_surface_flush(s);
    auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const double dim = (look & LOOK_DIM) ? NIGHT_DIMMING : 1.0;
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < bitmap.width; ++x) {
            const std::uint32_t rgb = bitmap.argb[static_cast<std::size_t>(y) * bitmap.width + x] & 0xFFFFFF;
            if ((look & LOOK_KEYED) && rgb == 0) {
                row[x] = 0;  // the colour key: not drawn
                continue;
            }
            const auto channel = [&](int shift) {
                return static_cast<std::uint32_t>(std::lround(((rgb >> shift) & 0xFF) * dim)) << shift;
            };
            row[x] = 0xFF000000u | channel(16) | channel(8) | channel(0);
        }
    }
    cairo_surface_mark_dirty(s);
    surfaces_.emplace(key, s);
    return s;
}

// The bitmap scaled and shifted right and down by a fraction of a pixel, so that drawing it
// at whole pixels puts it exactly where it belongs; filtered once, when first asked for.
cairo_surface_t* Renderer::surface(const Bitmap& bitmap, unsigned look, double scale_x, double scale_y,
                                   double shift_x, double shift_y, bool padded) {
    const Variant key{&bitmap, look, std::lround(scale_x * SCALE_STEPS), std::lround(scale_y * SCALE_STEPS),
                      static_cast<int>(std::lround(shift_x * SHIFT_STEPS)),
                      static_cast<int>(std::lround(shift_y * SHIFT_STEPS)), padded};
    if (key.scale_x == long(SCALE_STEPS) && key.scale_y == long(SCALE_STEPS) && key.shift_x == 0 && key.shift_y == 0)
        return unscaled(bitmap, look);
    if (auto it = surfaces_.find(key); it != surfaces_.end()) return it->second;
    const int w = static_cast<int>(std::ceil(bitmap.width * scale_x + shift_x));
    const int h = static_cast<int>(std::ceil(bitmap.height * scale_y + shift_y));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1));
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, shift_x, shift_y);
    cairo_scale(cr, scale_x, scale_y);
    cairo_set_source_surface(cr, unscaled(bitmap, look), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    if (padded) cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    surfaces_.emplace(key, s);
    return s;
}

bool Renderer::opaque_border(const Bitmap& bitmap, unsigned look) {
    if (!(look & LOOK_KEYED)) return true;
    auto it = keyed_opaque_borders_.find(&bitmap);
    if (it != keyed_opaque_borders_.end()) return it->second;
    const auto keyed = [&](int x, int y) { return (bitmap.argb[std::size_t(y) * bitmap.width + x] & 0xFFFFFF) == 0; };
    bool opaque = bitmap.width > 0 && bitmap.height > 0;
    for (int x = 0; opaque && x < bitmap.width; ++x) opaque = !keyed(x, 0) && !keyed(x, bitmap.height - 1);
    for (int y = 0; opaque && y < bitmap.height; ++y) opaque = !keyed(0, y) && !keyed(bitmap.width - 1, y);
    return keyed_opaque_borders_.emplace(&bitmap, opaque).first->second;
}

void Renderer::paint(cairo_t* cr, const Bitmap& bitmap, unsigned look, double anchor_x, double anchor_y,
                     double target_x, double target_y, double degrees, const Placement& at, bool padded,
                     const Window* window) {
    const double sx = at.scale_x, sy = at.scale_y;
    double turn = std::fmod(degrees, 360.0);
    if (turn < 0) turn += 360.0;
    if (turn == 0 && !padded) {
        // Upright: a surface pre-shifted to the sub-pixel, drawn at whole pixels.
        const double left = target_x - anchor_x * sx, top = target_y - anchor_y * sy;
        double x = std::floor(left), y = std::floor(top);
        double fx = std::round((left - x) * SHIFT_STEPS) / SHIFT_STEPS;
        double fy = std::round((top - y) * SHIFT_STEPS) / SHIFT_STEPS;
        if (fx >= 1) x += 1, fx = 0;
        if (fy >= 1) y += 1, fy = 0;
        cairo_set_source_surface(cr, surface(bitmap, look, sx, sy, fx, fy), x, y);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST);
        if (window) {
            cairo_rectangle(cr, window->x, window->y, window->width, window->height);
            cairo_fill(cr);
        } else {
            cairo_paint(cr);
        }
        return;
    }
    // Turned (or padded): drawn from the surface of the picture turned at this angle and
    // sub-pixel place, made when first asked for; one too large to keep is drawn directly.
    const double fx = std::floor(target_x), fy = std::floor(target_y);
    Window from_pixel;
    if (window) from_pixel = {window->x - fx, window->y - fy, window->width, window->height};
    const TurnedVariant key = turned_variant(bitmap, look, anchor_x, anchor_y, target_x - fx, target_y - fy, turn, at,
                                             padded, window ? &from_pixel : nullptr);
    if (const TurnedPicture* turned = this->turned(key)) {
        cairo_set_source_surface(cr, turned->surface, fx + turned->x, fy + turned->y);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST);
        cairo_paint(cr);
    } else {
        cairo_save(cr);
        draw_turned(cr, key, fx, fy);
        cairo_restore(cr);
    }
}

// A turned picture's turn, anchor and sub-pixel place are taken in fine steps, so that the
// same drawing finds the same surface.
Renderer::TurnedVariant Renderer::turned_variant(const Bitmap& bitmap, unsigned look, double anchor_x, double anchor_y,
                                                 double shift_x, double shift_y, double turn, const Placement& at,
                                                 bool padded, const Window* window) {
    const auto step = [](double v, double steps) { return std::lround(v * steps); };
    TurnedVariant key{&bitmap,
                      look,
                      step(at.scale_x, SCALE_STEPS),
                      step(at.scale_y, SCALE_STEPS),
                      step(anchor_x, ANCHOR_STEPS),
                      step(anchor_y, ANCHOR_STEPS),
                      static_cast<int>(step(shift_x, SHIFT_STEPS)),
                      static_cast<int>(step(shift_y, SHIFT_STEPS)),
                      step(turn, TURN_STEPS),
                      padded,
                      {}};
    if (window)
        key.window = {true, step(window->x, SHIFT_STEPS), step(window->y, SHIFT_STEPS),
                      step(window->width, SHIFT_STEPS), step(window->height, SHIFT_STEPS)};
    return key;
}

// Draws the picture turned, the target's whole pixel at (x, y): scaled once (evenly, by the
// larger scale), then turned about the anchor with bilinear filtering; an uneven placement
// squeezes the result afterwards.
void Renderer::draw_turned(cairo_t* cr, const TurnedVariant& key, double x, double y) {
    const double sx = key.scale_x / SCALE_STEPS, sy = key.scale_y / SCALE_STEPS, s = std::max(sx, sy);
    cairo_translate(cr, x, y);
    if (key.window.given) {
        cairo_rectangle(cr, key.window.x / SHIFT_STEPS, key.window.y / SHIFT_STEPS, key.window.width / SHIFT_STEPS,
                        key.window.height / SHIFT_STEPS);
        cairo_clip(cr);
    }
    cairo_translate(cr, key.shift_x / SHIFT_STEPS, key.shift_y / SHIFT_STEPS);
    if (sx != sy) cairo_scale(cr, sx / s, sy / s);
    cairo_rotate(cr, key.turn / TURN_STEPS * std::numbers::pi / 180.0);
    cairo_set_source_surface(cr, surface(*key.bitmap, key.look, s, s, 0, 0, key.padded), -key.anchor_x / ANCHOR_STEPS * s,
                             -key.anchor_y / ANCHOR_STEPS * s);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    if (key.padded) cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
}

// The picture turned into a surface of its own, kept for the next drawing; null for one larger
// than an eighth of TURNED_BUDGET (a large scale), drawn directly instead. The least recently
// used go once they hold more than TURNED_BUDGET bytes.
const Renderer::TurnedPicture* Renderer::turned(const TurnedVariant& key) {
    if (auto it = turned_.find(key); it != turned_.end()) {
        turned_order_.splice(turned_order_.begin(), turned_order_, it->second);
        return &*it->second;
    }
    // The pixels it covers, from the whole pixel at the target: the turned corners, and a
    // pixel more each side for the filtering; within the window when there is one.
    const double sx = key.scale_x / SCALE_STEPS, sy = key.scale_y / SCALE_STEPS, s = std::max(sx, sy);
    const double radians = key.turn / TURN_STEPS * std::numbers::pi / 180.0;
    const PixelBox window = pixel_box(key.window.x / SHIFT_STEPS, key.window.y / SHIFT_STEPS,
                                      key.window.width / SHIFT_STEPS, key.window.height / SHIFT_STEPS);
    PixelBox box = window;
    if (!key.padded) {
        double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
        for (const double u : {0.0, double(key.bitmap->width)})
            for (const double v : {0.0, double(key.bitmap->height)}) {
                const double ux = (u - key.anchor_x / ANCHOR_STEPS) * s, vy = (v - key.anchor_y / ANCHOR_STEPS) * s;
                const double cx = key.shift_x / SHIFT_STEPS + (ux * std::cos(radians) - vy * std::sin(radians)) * sx / s;
                const double cy = key.shift_y / SHIFT_STEPS + (ux * std::sin(radians) + vy * std::cos(radians)) * sy / s;
                left = std::min(left, cx), right = std::max(right, cx);
                top = std::min(top, cy), bottom = std::max(bottom, cy);
            }
        box = pixel_box(left, top, right - left, bottom - top, 1);
        if (key.window.given) box = box.intersected(window);
    }
    box.width = std::max(box.width, 1), box.height = std::max(box.height, 1);
    const std::size_t bytes = std::size_t(4) * box.width * box.height;
    if (bytes > TURNED_BUDGET / 8) return nullptr;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.width, box.height);
    cairo_t* cr = cairo_create(surface);
    draw_turned(cr, key, -box.x, -box.y);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    while (!turned_order_.empty() && turned_bytes_ + bytes > TURNED_BUDGET) {
        const TurnedPicture& last = turned_order_.back();
        turned_bytes_ -= last.bytes;
        cairo_surface_destroy(last.surface);
        turned_.erase(last.key);
        turned_order_.pop_back();
    }
    turned_order_.push_front({key, surface, box.x, box.y, bytes});
    turned_bytes_ += bytes;
    turned_.emplace(key, turned_order_.begin());
    return &turned_order_.front();
}

// ---- elements ------------------------------------------------------------------------------

void Renderer::draw(cairo_t* cr, const GaugeInstance& gauge, const Placement& at, DrawOptions options) {
    draw_elements(cr, gauge, at, options, nullptr, nullptr);
}

void Renderer::draw_within(cairo_t* cr, const GaugeInstance& gauge, const Placement& at, DrawOptions options,
                           const PixelBox& within, const PixelBox* element_boxes) {
    draw_elements(cr, gauge, at, options, &within, element_boxes);
}

void Renderer::draw_elements(cairo_t* cr, const GaugeInstance& gauge, const Placement& at, DrawOptions options,
                             const PixelBox* within, const PixelBox* element_boxes) {
    // Nothing is drawn on a target cairo has failed on. The host hands over finite geometry
    // only; with any other cairo would fail and draw nothing more.
    check_drawn(cr, gauge.name());
    for (const ElementState& st : gauge.elements())
        if (!std::isfinite(st.angle + st.offset_x + st.offset_y + st.rotation))
            throw std::runtime_error(gauge.name() + ": drawing failed (an element's angle, offset or turn is not finite)");
    const GaugeSize size = gauge_pixel_size(gauge);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    if (within) {
        cairo_rectangle(cr, within->x, within->y, within->width, within->height);
        cairo_clip(cr);
    }
    cairo_rectangle(cr, at.x, at.y, size.width * at.scale_x, size.height * at.scale_y);
    cairo_clip(cr);
    const auto& elements = gauge.elements();
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (!within || element_boxes[i].meets(*within)) draw_element(cr, gauge, elements[i], at, options);
    cairo_restore(cr);
    check_drawn(cr, gauge.name());
}

Placement gauge_placement(const PlacedGauge& gauge, double x, double y, double scale) {
    return {std::round(x + gauge.x * scale), std::round(y + gauge.y * scale), gauge.scale_x * scale,
            gauge.scale_y * scale};
}

void Renderer::draw_window(cairo_t* cr, const PlacedWindow& window, double x, double y, double scale,
                           DrawOptions options) {
    check_drawn(cr, window.spec->section);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, x, y, std::round(window.width * scale), std::round(window.height * scale));
    cairo_clip(cr);
    paint_background(cr, window, options);
    for (const PlacedGauge& g : window.gauges) draw(cr, *g.instance, gauge_placement(g, x, y, scale), options);
    cairo_restore(cr);
    check_drawn(cr, window.spec->section);
}

void Renderer::paint_background(cairo_t* cr, const PlacedWindow& window, DrawOptions options) {
    const auto& bg = window.spec->background;
    const double dim = options.night ? NIGHT_DIMMING : 1.0;
    cairo_set_source_rgb(cr, bg[0] * dim / 255, bg[1] * dim / 255, bg[2] * dim / 255);
    cairo_paint(cr);
}

namespace {

// The picture an element draws: its bitmap, an icon's present picture; null for none.
const Bitmap* drawn_picture(const ElementState& st) {
    if (st.element->element_type == ELEMENT_TYPE_ICON)
        return st.picture >= 0 && static_cast<std::size_t>(st.picture) < st.pictures.size() ? st.pictures[st.picture]
                                                                                           : nullptr;
    return st.pictures.empty() ? nullptr : st.pictures.front();
}

bool drawn(const ElementState& st) {
    return !(st.element->image_flags & IMAGE_HIDDEN) && st.failure_action != FAIL_ACTION_NO_DRAW;
}

}  // namespace

void Renderer::draw_element(cairo_t* cr, const GaugeInstance& gauge, const ElementState& st, const Placement& at,
                            DrawOptions options) {
    const ELEMENT_HEADER& e = *st.element;
    // The flags are read each frame: callbacks hide, show and light their own elements.
    if (!drawn(st)) return;
    const unsigned look = look_of(e.image_flags, options);
    if (e.element_type == ELEMENT_TYPE_STRING) {
        draw_string(cr, st, at, look & LOOK_DIM);
        return;
    }
    const Bitmap* bitmap = drawn_picture(st);
    if (!bitmap) return;
    const double x = at.x + e.position.x * at.scale_x, y = at.y + e.position.y * at.scale_y;
    switch (e.element_type) {
        case ELEMENT_TYPE_NEEDLE:
            // The bitmap points to three o'clock from its pivot; the pivot pixel's middle
            // turns about the middle of the centre's pixel.
            paint(cr, *bitmap, look, e.ofs.x + 0.5, e.ofs.y + 0.5, x + 0.5 * at.scale_x, y + 0.5 * at.scale_y,
                  st.angle - 90.0, at);
            break;
        case ELEMENT_TYPE_SLIDER:
            paint(cr, *bitmap, look, 0, 0, x + st.offset_x * at.scale_x, y + st.offset_y * at.scale_y, 0, at);
            break;
        case ELEMENT_TYPE_MOVING_IMAGE:
            draw_moving_image(cr, gauge, st, *bitmap, at, look);
            break;
        case ELEMENT_TYPE_SPRITE:
            draw_sprite(cr, st, *bitmap, at, look);
            break;
        default:  // static images and icons
            paint(cr, *bitmap, look, 0, 0, x, y, 0, at);
            break;
    }
}

PixelBox Renderer::element_box(const GaugeInstance& gauge, const ElementState& st, const Placement& at) {
    if (!drawn(st)) return {};
    const ELEMENT_HEADER& e = *st.element;
    const double x = at.x + e.position.x * at.scale_x, y = at.y + e.position.y * at.scale_y;
    PixelBox box;
    if (e.element_type == ELEMENT_TYPE_STRING) {
        const auto& s = reinterpret_cast<const ELEMENT_STRING&>(e);
        box = pixel_box(x, y, s.img_size.x * at.scale_x, s.img_size.y * at.scale_y, 1);
    } else {
        const Bitmap* bitmap = drawn_picture(st);
        if (!bitmap) return {};
        const double width = bitmap->width * at.scale_x, height = bitmap->height * at.scale_y;
        switch (e.element_type) {
            case ELEMENT_TYPE_NEEDLE: {
                // Any turn: the circle the picture sweeps about its pivot, and a pixel more
                // each side for the filtering.
                const double px = e.ofs.x + 0.5, py = e.ofs.y + 0.5;
                const double reach = std::max(std::hypot(std::max(px, bitmap->width - px), std::max(py, bitmap->height - py)), 1.0) *
                                     std::max(at.scale_x, at.scale_y);
                box = pixel_box(x + 0.5 * at.scale_x - reach, y + 0.5 * at.scale_y - reach, 2 * reach, 2 * reach, 2);
                break;
            }
            case ELEMENT_TYPE_SLIDER:
                box = pixel_box(x + st.offset_x * at.scale_x, y + st.offset_y * at.scale_y, width, height, 1);
                break;
            case ELEMENT_TYPE_MOVING_IMAGE: {
                const StripView view = strip_view(gauge, st, *bitmap);
                box = pixel_box(x, y, view.window_w * at.scale_x, view.window_h * at.scale_y, 1);
                break;
            }
            case ELEMENT_TYPE_SPRITE: {
                const auto& s = reinterpret_cast<const ELEMENT_SPRITE&>(e);
                box = pixel_box(x, y, 2.0 * (s.header.ofs.x - e.position.x) * at.scale_x,
                                2.0 * (s.header.ofs.y - e.position.y) * at.scale_y, 1);
                break;
            }
            default:
                box = pixel_box(x, y, width, height, 1);
                break;
        }
    }
    const GaugeSize size = gauge_pixel_size(gauge);
    return box.intersected(pixel_box(at.x, at.y, size.width * at.scale_x, size.height * at.scale_y));
}

// The window's length along a strip's moving axis: the strip's own "STRIP" resource
// ("window=N"), else a strip of eleven digits (0…9 and a repeated 0).
int Renderer::strip_window(const GaugeInstance& gauge, const ElementState& st, const Bitmap& strip, bool along_y) {
    auto it = strip_windows_.find(&strip);
    if (it == strip_windows_.end()) {
        int window = 0;
        const auto res = resource_table::find(reinterpret_cast<const void*>(gauge.module().resource_handle()),
                                              static_cast<std::uint32_t>(st.element->resource_id), "STRIP");
        static constexpr char KEY[] = "window=";
        if (res && res.size > sizeof KEY - 1 && std::memcmp(res.data, KEY, sizeof KEY - 1) == 0) {
            for (std::size_t i = sizeof KEY - 1; i < res.size && res.data[i] >= '0' && res.data[i] <= '9'; ++i)
                window = std::min(window * 10 + (res.data[i] - '0'), 1 << 20);
        }
        it = strip_windows_.emplace(&strip, window).first;
    }
    const int length = along_y ? strip.height : strip.width;
    return it->second > 0 ? std::min(it->second, length) : length / 11;
}

// How a strip is seen: the window is the strip's width across the moving axis and its window
// length along it; the strip is shifted so that the window shows the part starting at
// f × (strip length − window length).
Renderer::StripView Renderer::strip_view(const GaugeInstance& gauge, const ElementState& st, const Bitmap& strip) {
    const auto& m = *reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(st.element);
    const bool moves_x = m.source_var_x.id != 0;
    const bool moves_y = m.source_var_y.id != 0 || m.update_y || !moves_x;  // at rest, a vertical drum
    StripView view;
    view.window_w = moves_x ? strip_window(gauge, st, strip, false) : strip.width;
    view.window_h = moves_y ? strip_window(gauge, st, strip, true) : strip.height;
    view.shift_x = st.offset_x * (strip.width - view.window_w);
    view.shift_y = st.offset_y * (strip.height - view.window_h);
    return view;
}

// A strip seen through a window at the element's position.
void Renderer::draw_moving_image(cairo_t* cr, const GaugeInstance& gauge, const ElementState& st,
                                 const Bitmap& strip, const Placement& at, unsigned look) {
    const auto& m = *reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(st.element);
    const StripView view = strip_view(gauge, st, strip);
    const double x = at.x + m.header.position.x * at.scale_x, y = at.y + m.header.position.y * at.scale_y;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, view.window_w * at.scale_x, view.window_h * at.scale_y);
    cairo_clip(cr);
    paint(cr, strip, look, view.shift_x, view.shift_y, x, y, 0, at);
    cairo_restore(cr);
}

// A texture seen through a window that runs from the element's position to the point as far
// beyond the texture centre (ofs): the texture point (middle + shift) sits on the centre and
// the whole turns anticlockwise about it by the rotation. A texture whose edges are wholly
// opaque (a sphere of sky and ground) continues beyond them with its edge pixels, so that a
// window reaching past it shows more sky or ground; beyond a keyed edge nothing is drawn.
void Renderer::draw_sprite(cairo_t* cr, const ElementState& st, const Bitmap& texture, const Placement& at,
                           unsigned look) {
    const auto& s = *reinterpret_cast<const ELEMENT_SPRITE*>(st.element);
    const PIXPOINT pos = s.header.position, centre = s.header.ofs;
    const double tx = s.texture_scale_x > 0 ? s.texture_scale_x : 1.0;
    const double ty = s.texture_scale_y > 0 ? s.texture_scale_y : 1.0;
    const Window window{at.x + pos.x * at.scale_x, at.y + pos.y * at.scale_y, 2.0 * (centre.x - pos.x) * at.scale_x,
                        2.0 * (centre.y - pos.y) * at.scale_y};
    const Placement textured{at.x, at.y, at.scale_x * tx, at.scale_y * ty};
    paint(cr, texture, look, texture.width / 2.0 + st.offset_x / tx, texture.height / 2.0 + st.offset_y / ty,
          at.x + centre.x * at.scale_x, at.y + centre.y * at.scale_y, -st.rotation, textured,
          opaque_border(texture, look), &window);
}

// ---- strings -------------------------------------------------------------------------------

Renderer::Font& Renderer::font(const char* name, SINT32 weight) {
    const std::string key = std::string(name) + "\n" + std::to_string(weight);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return *it->second;
    auto f = std::make_unique<Font>();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font_family(name)));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    f->face = cairo_ft_font_face_create_for_pattern(match ? match : pattern);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);

    // The face's proportions, measured once at size 1 (through a scratch surface).
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    cairo_set_font_face(cr, f->face);
    cairo_set_font_size(cr, 100);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_text_extents_t te;
    cairo_text_extents(cr, "0", &te);
    if (fe.ascent + fe.descent > 0) {
        f->height_per_size = (fe.ascent + fe.descent) / 100;
        f->ascent_per_size = fe.ascent / 100;
        f->descent_per_size = fe.descent / 100;
    }
    if (te.x_advance > 0) f->digit_per_size = te.x_advance / 100;
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return *fonts_.emplace(key, std::move(f)).first->second;
}

// A string's font size is fixed per element so that the text does not jump as it changes:
// one line fills the box's height, narrowed so that the element's character count of digits
// fits its width.
const Renderer::TextLayout& Renderer::text_layout(const ELEMENT_STRING& s) {
    auto& slot = layouts_[&s];
    if (slot && std::memcmp(slot->font_name, s.font_name, sizeof s.font_name) == 0 && slot->weight == s.font_weight &&
        slot->box.x == s.img_size.x && slot->box.y == s.img_size.y && slot->char_count == s.char_count)
        return *slot;
    if (!slot) slot = std::make_unique<TextLayout>();
    TextLayout& t = *slot;
    std::memcpy(t.font_name, s.font_name, sizeof t.font_name);
    t.font_name[sizeof t.font_name - 1] = '\0';
    t.weight = s.font_weight;
    t.box = s.img_size;
    t.char_count = s.char_count;
    t.font = &font(t.font_name[0] ? t.font_name : "Arial", s.font_weight);
    constexpr double FILL = 0.9;
    t.size = FILL * s.img_size.y / t.font->height_per_size;
    if (s.char_count > 0)
        t.size = std::min(t.size, FILL * s.img_size.x / (s.char_count * t.font->digit_per_size));
    return t;
}

// The box filled with the background colour unless the element is transparent (0x2); the
// text on one line, placed by the text flags and clipped to the box.
void Renderer::draw_string(cairo_t* cr, const ElementState& st, const Placement& at, bool dim) {
    const auto& s = *reinterpret_cast<const ELEMENT_STRING*>(st.element);
    const double bx = s.header.position.x, by = s.header.position.y, bw = s.img_size.x, bh = s.img_size.y;
    if (bw <= 0 || bh <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_scale(cr, at.scale_x, at.scale_y);
    cairo_rectangle(cr, bx, by, bw, bh);
    cairo_clip(cr);
    if (!(s.header.image_flags & IMAGE_USE_TRANSPARENCY)) {
        set_colorref(cr, s.bg_color, dim);
        cairo_paint(cr);
    }
    utf8_from_cp1252(st.text, utf8_.data(), utf8_.size());
    if (utf8_[0]) {
        const TextLayout& t = text_layout(s);
        cairo_set_font_face(cr, t.font->face);
        cairo_set_font_size(cr, t.size);
        cairo_text_extents_t te;
        cairo_text_extents(cr, utf8_.data(), &te);
        // The text flags place the line as Windows does: centred (0x1) or right (0x2), else
        // left; centred (0x4) or at the bottom (0x8), else at the top.
        const UINT32 flags = s.draw_text_flags;
        const double line = (t.font->ascent_per_size + t.font->descent_per_size) * t.size;
        const double x = flags & DRAW_TEXT_CENTER ? bx + (bw - te.x_advance) / 2
                         : flags & DRAW_TEXT_RIGHT ? bx + bw - te.x_advance
                                                   : bx;
        const double top = flags & DRAW_TEXT_VCENTER ? by + (bh - line) / 2
                           : flags & DRAW_TEXT_BOTTOM ? by + bh - line
                                                      : by;
        cairo_move_to(cr, x, top + t.font->ascent_per_size * t.size);
        set_colorref(cr, s.fg_color, dim);
        cairo_show_text(cr, utf8_.data());
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

// ---- drawing what changed ---------------------------------------------------------------------

PixelBox PixelBox::united(const PixelBox& other) const {
    if (other.empty()) return *this;
    if (empty()) return other;
    const int left = std::min(x, other.x), top = std::min(y, other.y);
    return {left, top, std::max(x + width, other.x + other.width) - left,
            std::max(y + height, other.y + other.height) - top};
}

PixelBox PixelBox::intersected(const PixelBox& other) const {
    const int left = std::max(x, other.x), top = std::max(y, other.y);
    const int right = std::min(x + width, other.x + other.width), bottom = std::min(y + height, other.y + other.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

PixelBox pixel_box(double x, double y, double width, double height, int margin) {
    if (width < 0) x += width, width = -width;
    if (height < 0) y += height, height = -height;
    // Held within cairo's own coordinate range, so that a far-off element cannot overflow.
    static constexpr double LIMIT = 1 << 24;
    const auto whole = [](double v) { return static_cast<int>(std::clamp(v, -LIMIT, LIMIT)); };
    const int left = whole(std::floor(x)) - margin, top = whole(std::floor(y)) - margin;
    return {left, top, whole(std::ceil(x + width)) + margin - left, whole(std::ceil(y + height)) + margin - top};
}

WindowDrawing::WindowDrawing(const PlacedWindow& window, double x, double y, double scale, DrawOptions options)
    : window_(&window), x_(x), y_(y), scale_(scale), options_(options),
      box_(pixel_box(x, y, std::round(window.width * scale), std::round(window.height * scale))) {
    for (const PlacedGauge& g : window.gauges) {
        GaugeMemory memory;
        memory.instance = g.instance;
        memory.at = gauge_placement(g, x, y, scale);
        const GaugeSize size = gauge_pixel_size(*g.instance);
        memory.box = pixel_box(memory.at.x, memory.at.y, size.width * memory.at.scale_x, size.height * memory.at.scale_y)
                         .intersected(box_);
        gauges_.push_back(std::move(memory));
    }
}

void WindowDrawing::redraw_all(DrawOptions options) {
    options_ = options;
    whole_ = true;
}

// Takes down where each element of the gauge is drawn now, and at which revision.
void WindowDrawing::remember(Renderer& renderer, GaugeMemory& memory) {
    const auto& elements = memory.instance->elements();
    memory.revision = memory.instance->revision();
    memory.elements.resize(elements.size());
    memory.element_revisions.resize(elements.size());
    memory.element_boxes.resize(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        memory.elements[i] = elements[i].element;
        memory.element_revisions[i] = elements[i].revision;
        memory.element_boxes[i] = renderer.element_box(*memory.instance, elements[i], memory.at);
    }
}

const std::vector<PixelBox>& WindowDrawing::update(Renderer& renderer, cairo_t* cr) {
    changed_.clear();
    if (whole_) {
        renderer.draw_window(cr, *window_, x_, y_, scale_, options_);
        for (GaugeMemory& g : gauges_) remember(renderer, g);
        whole_ = false;
        changed_.push_back(box_);
        return changed_;
    }
    for (GaugeMemory& g : gauges_) {
        if (g.instance->revision() == g.revision) continue;
        const auto& elements = g.instance->elements();
        const bool same_elements =
            elements.size() == g.elements.size() &&
            std::equal(elements.begin(), elements.end(), g.elements.begin(),
                       [](const ElementState& st, const ELEMENT_HEADER* e) { return st.element == e; });
        PixelBox changed;
        if (!same_elements) {  // set up anew: all of it
            changed = g.box;
            remember(renderer, g);
        } else {
            for (std::size_t i = 0; i < elements.size(); ++i) {
                if (elements[i].revision == g.element_revisions[i]) continue;
                const PixelBox now = renderer.element_box(*g.instance, elements[i], g.at);
                changed = changed.united(g.element_boxes[i]).united(now);
                g.element_boxes[i] = now;
                g.element_revisions[i] = elements[i].revision;
            }
            g.revision = g.instance->revision();
        }
        changed = changed.intersected(g.box);
        if (!changed.empty()) changed_.push_back(changed);
    }
    // Each box from the window's background up, through every gauge that reaches into it.
    for (const PixelBox& b : changed_) {
        check_drawn(cr, window_->spec->section);
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, b.x, b.y, b.width, b.height);
        cairo_clip(cr);
        renderer.paint_background(cr, *window_, options_);
        for (const GaugeMemory& g : gauges_)
            if (g.box.meets(b)) renderer.draw_within(cr, *g.instance, g.at, options_, b, g.element_boxes.data());
        cairo_restore(cr);
        check_drawn(cr, window_->spec->section);
    }
    return changed_;
}

// ---- hot spots and files -----------------------------------------------------------------------

void draw_hotspots(cairo_t* cr, const GaugeInstance& gauge, const Placement& at) {
    const GaugeSize size = gauge_pixel_size(gauge);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11);
    cairo_set_line_width(cr, 1.5);
    walk_mouse_list(gauge.mouse_list(), size, [&](const MOUSERECT& r, const PIXBOX& box) {
        const double x = at.x + box.x * at.scale_x, y = at.y + box.y * at.scale_y;
        const double w = box.size_x * at.scale_x, h = box.size_y * at.scale_y;
        if (r.rect_type == MOUSE_RECT_CHILD) {
            cairo_rectangle(cr, x + 0.75, y + 0.75, std::max(w - 1.5, 0.0), std::max(h - 1.5, 0.0));
            cairo_set_source_rgba(cr, 1, 0.15, 0.1, 0.22);
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 1, 0.2, 0.1, 0.95);
            cairo_set_dash(cr, nullptr, 0, 0);
            cairo_stroke(cr);
        } else if (r.rect_type == MOUSE_RECT_PARENT) {
            const double dashes[] = {4, 3};
            cairo_set_dash(cr, dashes, 2, 0);
            cairo_rectangle(cr, x + 0.75, y + 0.75, std::max(w - 1.5, 0.0), std::max(h - 1.5, 0.0));
            cairo_set_source_rgba(cr, 0.2, 0.6, 1, 0.95);
            cairo_stroke(cr);
            if (r.help_id) {
                char label[16];
                std::snprintf(label, sizeof label, "0x%X", r.help_id);
                cairo_move_to(cr, x + 3, y + 12);
                cairo_show_text(cr, label);
            }
        } else if (r.rect_type == MOUSE_RECT_USER) {
            // The tooltip's first 40 characters, from the gauge's code page.
            char help[16];
            std::snprintf(help, sizeof help, "tip 0x%X", r.help_id);
            const std::string label =
                r.tooltip_text ? "\"" + utf8_from_cp1252(std::string_view(r.tooltip_text).substr(0, 40)) + "\"" : help;
            cairo_set_source_rgba(cr, 0.35, 0.8, 1, 0.95);
            cairo_move_to(cr, x + 3, y + h - 4);
            cairo_show_text(cr, label.c_str());
        }
    });
    cairo_restore(cr);
}

cairo_surface_t* create_picture(int width, int height) {
    width = std::max(width, 1), height = std::max(height, 1);
    if (width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE ||
        static_cast<long long>(width) * height > MAX_PICTURE_PIXELS)
        throw std::runtime_error(std::to_string(width) + " × " + std::to_string(height) + " pixels: too large (limit " +
                                 std::to_string(MAX_PICTURE_SIDE) + " a side, " + std::to_string(MAX_PICTURE_PIXELS) +
                                 " in all)");
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

void check_drawn(cairo_t* cr, const std::string& what) {
    if (const cairo_status_t status = cairo_status(cr); status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(what + ": drawing failed (" + cairo_status_to_string(status) + ")");
}

void write_png(cairo_t* cr, const std::string& path) {
    check_drawn(cr, path);
    if (cairo_surface_write_to_png(cairo_get_target(cr), path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace host
