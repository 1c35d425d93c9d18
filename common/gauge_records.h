// The builders every gauge writes its records with, so that a gauge file reads as its table:
// one builder per element kind and per mouse record, each with named fields in one order
// (what the element is, what it shows, how it is drawn, how it fails), and a chain that
// links the elements in the order they are written.
//
//     constinit records::Chain elements{torque_gauge,
//         static_image({.bitmap = 2170, .image_flags = 0x4003}),
//         needle({.bitmap = 2180, .centre = {100, 100}, .pivot = {36, 6}, .variable = 0x275,
//                 .image_flags = 0x4083, .failures = needle_failures, .table = needle_table}),
//         static_image({.bitmap = 2190, .image_flags = 0x3}),
//     };
//
// Fields every table of a kind gives (bitmaps, positions, image flags, a string's font) are
// Required: leaving one out does not compile. Everything is constant data: `constinit` proves
// that no record needs code to run before the host reads it.
#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "gauge_host.h"

namespace records {

// A field a record must state; it has no default, so an initializer that leaves it out does
// not compile. Written like the value itself: `.position = {43, 51}`, `.image_flags = 0x4083`.
template <typename T>
struct Required {
    T value;
#if defined(__cpp_aggregate_paren_init)
    template <typename... A>
        requires(sizeof...(A) > 0)
    constexpr Required(A... a) : value(a...) {}
#else
    // Compilers that make no aggregate from parentheses (clang before 16, which builds the
    // fuzz targets) take braces, converting as parentheses do: an int for a double field.
    template <typename... A>
        requires(sizeof...(A) > 0)
    constexpr Required(A... a) : value(made(a...)) {}

private:
    template <typename... A>
    static constexpr T made(A... a) {
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wc++11-narrowing"
        if constexpr (sizeof...(A) > 1) return T{a...};
        else return T(a...);
#pragma clang diagnostic pop
    }
#endif
};

// A needle's nonlinearity table, from its array.
struct Table {
    NONLINEARITY* entries = nullptr;
    UINT32 count = 0;
    constexpr Table() = default;
    template <std::size_t N>
    constexpr Table(NONLINEARITY (&table)[N]) : entries(table), count(N) {}
};

// ---- elements ----

// Also the background: the first record of a chain.
struct StaticImage {
    Required<SINT32> bitmap;
    PIXPOINT position{};
    Required<UINT32> image_flags;
    FAILURE_RECORD* failures = nullptr;
};

struct Needle {
    Required<SINT32> bitmap;
    Required<PIXPOINT> centre;  // the background point it turns about
    Required<PIXPOINT> pivot;   // the point of the needle bitmap on that centre
    UINT32 variable = 0;
    PELEMENT_CALLBACK callback = nullptr;
    Required<UINT32> image_flags;
    FAILURE_RECORD* failures = nullptr;
    Table table = {};
    UINT32 special = 0;  // special-instrument flag
};

// The older format's needle: its callback receives the needle's variable, and it carries
// two radii for the host and a rate limit.
struct OlderNeedle {
    Required<SINT32> bitmap;
    Required<PIXPOINT> centre;
    Required<PIXPOINT> pivot;
    UINT32 variable = 0;
    PMODULE_VAR_CALLBACK callback = nullptr;
    Required<UINT32> image_flags;
    FAILURE_RECORD* failures = nullptr;
    Table table = {};
    SINT32 outside_radius = 0, inside_radius = 0;
    SINT32 max_degrees_per_tick = 0;
};

struct String {
    Required<PIXPOINT> position;
    Required<PIXPOINT> box;  // text box width and height
    Required<UINT32> characters;
    UINT32 variable = 0;  // the first of the three slots; the others stay empty
    PELEMENT_CALLBACK callback = nullptr;
    Required<UINT32> text_colour;  // COLORREF 0x00BBGGRR
    Required<UINT32> background_colour;
    Required<UINT32> highlight_colour;
    Required<const char*> font;  // at most 31 characters are kept
    Required<SINT32> weight;
    Required<UINT32> charset;
    Required<UINT32> text_flags;
    Required<UINT32> image_flags;
    FAILURE_RECORD* failures = nullptr;
};

// One axis of a slider or sprite: its variable, the pixels (or degrees) per unit and the
// callback that gives its value.
struct Axis {
    UINT32 variable = 0;
    FLOAT64 scale = 0;
    PELEMENT_CALLBACK callback = nullptr;
};

struct Slider {
    Required<SINT32> bitmap;
    Required<PIXPOINT> position;
    Axis x, y;
    Required<UINT32> image_flags;
    FAILURE_RECORD* failures = nullptr;
};

struct Icon {
    Required<SINT32> bitmap;
    PIXPOINT position{};
    Required<UINT32> pictures;  // bitmap, bitmap + 1, ...
    UINT32 variable = 0;
    FLOAT64 scale = 1.0;
    PELEMENT_CALLBACK callback = nullptr;
    Required<UINT32> image_flags;
    FAILURE_RECORD* failures = nullptr;
};

// A moving image's axis: its variable and its two numbers as the record holds them, minimum
// then maximum (reversed for a strip that runs the other way).
struct Travel {
    UINT32 variable = 0;
    FLOAT64 min = 0, max = 0;
};

struct MovingImage {
    Required<SINT32> bitmap;
    PIXPOINT position{};
    Travel x, y;
    PELEMENT_CALLBACK callback = nullptr;  // the y axis's value
    Required<UINT32> image_flags;
    FAILURE_RECORD* failures = nullptr;
};

// A digit drum: a moving image with vertical travel only. Its x numbers carry the drum's
// parameters for its callback: the place value in the minimum and the roll window in the
// maximum (both 0 on drums whose callback needs none).
struct DrumRange {
    FLOAT64 min, max;
};
struct Drum {
    Required<SINT32> bitmap;
    Required<PIXPOINT> position;
    UINT32 variable = 0;
    FLOAT64 place = 0;
    FLOAT64 roll_window = 0;
    Required<DrumRange> range;  // the vertical numbers, minimum then maximum
    PELEMENT_CALLBACK callback = nullptr;
    Required<UINT32> image_flags;
    FAILURE_RECORD* failures = nullptr;
};

struct TextureScale {
    FLOAT32 x, y;
};
struct Sprite {
    Required<SINT32> bitmap;
    Required<PIXPOINT> position;        // the window's corner on the background
    Required<PIXPOINT> texture_centre;  // on the background
    Required<TextureScale> texture_scale;
    Axis x, y, rotation;
    Required<UINT32> image_flags;
    FAILURE_RECORD* failures = nullptr;
};

namespace detail {
constexpr ELEMENT_HEADER header(UINT32 kind, SINT32 bitmap, PIXPOINT position, PIXPOINT ofs, UINT32 image_flags,
                                FAILURE_RECORD* failures, UINT32 special = 0) {
    ELEMENT_HEADER h{};
    h.element_type = kind;
    h.resource_id = bitmap;
    h.position = position;
    h.ofs = ofs;
    h.failure_systems = failures;
    h.image_flags = image_flags;
    h.aircraft_special_instrument = special;
    return h;
}
constexpr MODULE_VAR var(UINT32 id) {
    MODULE_VAR v{};
    v.id = id;
    return v;
}
}  // namespace detail

constexpr ELEMENT_STATIC_IMAGE static_image(const StaticImage& s) {
    return {.header = detail::header(ELEMENT_TYPE_STATIC_IMAGE, s.bitmap.value, s.position, {}, s.image_flags.value,
                                     s.failures)};
}

constexpr ELEMENT_NEEDLE needle(const Needle& n) {
    return {.header = detail::header(ELEMENT_TYPE_NEEDLE, n.bitmap.value, n.centre.value, n.pivot.value,
                                     n.image_flags.value, n.failures, n.special),
            .source_var = detail::var(n.variable),
            .update_cb = n.callback,
            .nonlinearity = n.table.entries,
            .nonlinearity_count = n.table.count};
}

constexpr ELEMENT_NEEDLE older_needle(const OlderNeedle& n) {
    return {.header = detail::header(ELEMENT_TYPE_NEEDLE, n.bitmap.value, n.centre.value, n.pivot.value,
                                     n.image_flags.value, n.failures),
            .source_var = detail::var(n.variable),
            .update_var_cb = n.callback,
            .outside_radius = n.outside_radius,
            .inside_radius = n.inside_radius,
            .nonlinearity = n.table.entries,
            .nonlinearity_count = n.table.count,
            .max_degrees_per_tick = n.max_degrees_per_tick};
}

constexpr ELEMENT_STRING string(const String& s) {
    ELEMENT_STRING e{.header = detail::header(ELEMENT_TYPE_STRING, -1, s.position.value, {}, s.image_flags.value,
                                              s.failures),
                     .source_var = {detail::var(s.variable)},
                     .update_cb = s.callback,
                     .img_size = s.box.value,
                     .fg_color = s.text_colour.value,
                     .bg_color = s.background_colour.value,
                     .hilite_color = s.highlight_colour.value,
                     .font_weight = s.weight.value,
                     .font_charset = s.charset.value,
                     .draw_text_flags = s.text_flags.value,
                     .char_count = s.characters.value};
    for (int i = 0; i < STRING_FONT_NAME_SIZE - 1 && s.font.value[i]; ++i) e.font_name[i] = s.font.value[i];
    return e;
}

constexpr ELEMENT_SLIDER slider(const Slider& s) {
    return {.header = detail::header(ELEMENT_TYPE_SLIDER, s.bitmap.value, s.position.value, {}, s.image_flags.value,
                                     s.failures),
            .source_var_x = detail::var(s.x.variable),
            .scale_x = s.x.scale,
            .update_x = s.x.callback,
            .source_var_y = detail::var(s.y.variable),
            .scale_y = s.y.scale,
            .update_y = s.y.callback};
}

constexpr ELEMENT_ICON icon(const Icon& i) {
    return {.header = detail::header(ELEMENT_TYPE_ICON, i.bitmap.value, i.position, {}, i.image_flags.value,
                                     i.failures),
            .source_var = detail::var(i.variable),
            .scale = i.scale,
            .update_cb = i.callback,
            .picture_count = i.pictures.value};
}

constexpr ELEMENT_MOVING_IMAGE moving_image(const MovingImage& m) {
    return {.header = detail::header(ELEMENT_TYPE_MOVING_IMAGE, m.bitmap.value, m.position, {}, m.image_flags.value,
                                     m.failures),
            .source_var_x = detail::var(m.x.variable),
            .min_x = m.x.min,
            .max_x = m.x.max,
            .source_var_y = detail::var(m.y.variable),
            .min_y = m.y.min,
            .max_y = m.y.max,
            .update_y = m.callback};
}

constexpr ELEMENT_MOVING_IMAGE drum(const Drum& d) {
    return moving_image({.bitmap = d.bitmap.value,
                         .position = d.position.value,
                         .x = {.min = d.place, .max = d.roll_window},
                         .y = {.variable = d.variable, .min = d.range.value.min, .max = d.range.value.max},
                         .callback = d.callback,
                         .image_flags = d.image_flags.value,
                         .failures = d.failures});
}

constexpr ELEMENT_SPRITE sprite(const Sprite& s) {
    return {.header = detail::header(ELEMENT_TYPE_SPRITE, s.bitmap.value, s.position.value, s.texture_centre.value,
                                     s.image_flags.value, s.failures),
            .source_var_x = detail::var(s.x.variable),
            .scale_x = s.x.scale,
            .update_x = s.x.callback,
            .source_var_y = detail::var(s.y.variable),
            .scale_y = s.y.scale,
            .update_y = s.y.callback,
            .source_var_0 = detail::var(s.rotation.variable),
            .scale_0 = s.rotation.scale,
            .update_0 = s.rotation.callback,
            .texture_scale_x = s.texture_scale.value.x,
            .texture_scale_y = s.texture_scale.value.y};
}

// ---- the chain ----

// A gauge's elements in drawing order, the first being its background. Each element's
// next-element list holds the element written after it (the last one's is null), and every
// element points back at the gauge's header. `elements` is the header's element list.
template <typename... Records>
struct Chain {
    static constexpr std::size_t SIZE = sizeof...(Records);
    static_assert(SIZE > 0, "a gauge has at least its background");

    std::tuple<Records...> records;
    ELEMENT_HEADER* next_lists[SIZE][2]{};
    ELEMENT_HEADER* elements[2]{};

    constexpr Chain(GAUGEHDR& gauge, Records... in_order) : records(in_order...) {
        link(gauge, std::index_sequence_for<Records...>{});
    }

    // The element written I-th (from 0, the background).
    template <std::size_t I>
    constexpr auto& record() {
        return std::get<I>(records);
    }

private:
    template <std::size_t... I>
    constexpr void link(GAUGEHDR& gauge, std::index_sequence<I...>) {
        ELEMENT_HEADER* headers[] = {&std::get<I>(records).header...};
        for (std::size_t i = 0; i < SIZE; ++i) {
            headers[i]->gauge_header = &gauge;
            if (i + 1 < SIZE) {
                next_lists[i][0] = headers[i + 1];
                headers[i]->next_element = next_lists[i];
            }
        }
        elements[0] = headers[0];
    }
};

template <typename... Records>
Chain(GAUGEHDR&, Records...) -> Chain<Records...>;

// ---- mouse rectangles ----

constexpr PIXBOX WHOLE_GAUGE{0, 0, 0, 0};

// A text tooltip's argument callbacks, from their array.
struct TooltipArguments {
    const PTOOLTIP_ARGUMENT_CALLBACK* callbacks = nullptr;
    UINT32 count = 0;
    constexpr TooltipArguments() = default;
    template <std::size_t N>
    constexpr TooltipArguments(const PTOOLTIP_ARGUMENT_CALLBACK (&list)[N]) : callbacks(list), count(N) {}
};

// Kind 1: a (help) region; its box is relative to the enclosing region.
struct Region {
    Required<PIXBOX> box;
    UINT32 help_id = 0;
};

// Kind 2: a click area that either makes the host send `event` or calls `handler`.
struct ClickArea {
    Required<PIXBOX> box;
    Required<SINT32> cursor;
    Required<UINT32> mouse_flags;
    UINT32 event = 0;
    PMOUSE_CALLBACK handler = nullptr;
    UINT32 help_id = 0;
};

// Kind 4: the enclosing region's tooltip, a host help id or a text with its arguments.
struct Tooltip {
    UINT32 help_id = 0;
    const char* text = nullptr;
    TooltipArguments arguments = {};
    SINT32 cursor = CURSOR_NONE;
};

constexpr MOUSERECT region(const Region& r) {
    MOUSERECT m{};
    m.rect_type = MOUSE_RECT_PARENT;
    m.relative_box = r.box.value;
    m.cursor = CURSOR_NONE;
    m.help_id = r.help_id;
    return m;
}

constexpr MOUSERECT click_area(const ClickArea& a) {
    MOUSERECT m{};
    m.rect_type = MOUSE_RECT_CHILD;
    m.relative_box = a.box.value;
    m.cursor = a.cursor.value;
    m.help_id = a.help_id;
    m.mouse_flags = a.mouse_flags.value;
    m.event_id = a.event;
    m.mouse_function = a.handler;
    return m;
}

constexpr MOUSERECT tooltip(const Tooltip& t) {
    MOUSERECT m{};
    m.rect_type = MOUSE_RECT_USER;
    m.cursor = t.cursor;
    m.help_id = t.help_id;
    m.event_id = t.arguments.count;
    m.tooltip_text = t.text;
    m.tooltip_arguments = t.arguments.callbacks;
    return m;
}

constexpr MOUSERECT end_region() {
    MOUSERECT m{};
    m.rect_type = MOUSE_RECT_END_PARENT;
    m.cursor = CURSOR_NONE;
    return m;
}

constexpr MOUSERECT end_list() {
    MOUSERECT m{};
    m.rect_type = MOUSE_RECT_EOL;
    m.cursor = CURSOR_NONE;
    return m;
}

// ---- gauge header (version 0x320, the panel system walks the element list itself) ----
constexpr GAUGEHDR gauge_header(const char* name, UINT32 width_mm, ELEMENT_HEADER** elements, MOUSERECT* mouse,
                                PGAUGE_CALLBACK callback) {
    GAUGEHDR h{};
    h.gauge_header_version = GAUGE_HEADER_VERSION;
    h.gauge_name = name;
    h.elements_list = elements;
    h.size_x_mm = width_mm;
    h.mouse_rect = mouse;
    h.gauge_callback = callback;
    return h;
}

}  // namespace records
