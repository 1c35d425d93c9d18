/*
 * Lays every placed window out on one cairo sheet and keeps that sheet drawn. lay_out measures
 * each title in the title font and places slots left to right, starting a new row when a slot
 * would pass the widest window's scaled width. The constructor paints each title and builds one
 * WindowDrawing per slot, in slot order; update gathers the boxes each window drew again, and its
 * first call reports the whole sheet instead.
 */
#include "host/panel_sheet.h"

#include <algorithm>
#include <cmath>

#include "host/png_encoding.h"

namespace host {

namespace {

constexpr double SHEET_BACK[3] = {0.11, 0.11, 0.12};
constexpr int SHEET_MARGIN = 20, TITLE_BAND = 28;

std::string title_of(const PanelWindow& spec) {
    return spec.section + "  " + spec.title + (spec.ident.empty() ? "" : "  (" + spec.ident + ")") +
           (spec.visible ? "" : "  (hidden at start)");
}

void set_title_font(cairo_t* cr) {
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15);
}

// Each slot is as wide as its window or its title, whichever is wider.
PanelSheet::Layout lay_out(const PlacedPanel& panel, double scale) {
    // Measuring text needs a cairo context with the font set, and the sheet's size is not yet
    // known, so a 1×1 canvas is used only for measuring.
    const Canvas measure(1, 1, SHEET_BACK);
    set_title_font(measure.cr);
    int row_limit = 0;
    for (const PlacedWindow& w : panel.windows) row_limit = std::max(row_limit, static_cast<int>(std::round(w.width * scale)));
    PanelSheet::Layout layout;
    int x = SHEET_MARGIN, y = SHEET_MARGIN, row_height = 0, sheet_w = 0;
    for (const PlacedWindow& w : panel.windows) {
        cairo_text_extents_t title;
        cairo_text_extents(measure.cr, title_of(*w.spec).c_str(), &title);
        const int ww = static_cast<int>(std::round(w.width * scale)), wh = static_cast<int>(std::round(w.height * scale));
        const int slot_w = std::max(ww, static_cast<int>(std::ceil(title.x_advance)));
        // The first slot of a row never wraps, so a title wider than row_limit gets a row to
        // itself. With row_limit 400, slots 300 and 200 wide: the second would start at 340 and
        // end at 540, past 420, so it starts a new row.
        if (x > SHEET_MARGIN && x + slot_w > SHEET_MARGIN + row_limit) {
            x = SHEET_MARGIN;
            y += row_height + SHEET_MARGIN;
            row_height = 0;
        }
        // The slot's y is below the title band; the constructor draws the title's baseline 9 units
        // above it.
        layout.slots.push_back({&w, x, y + TITLE_BAND});
        x += slot_w + SHEET_MARGIN;
        row_height = std::max(row_height, TITLE_BAND + wh);
        sheet_w = std::max(sheet_w, x);
    }
    // An empty panel gives a sheet 40 × 40: a margin on each side.
    layout.width = std::max(sheet_w, 2 * SHEET_MARGIN);
    layout.height = y + row_height + SHEET_MARGIN;
    return layout;
}

}  // namespace

Canvas::Canvas(int width, int height, const double* rgb) : surface(create_picture(width, height)), cr(cairo_create(surface)) {
    cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
    cairo_paint(cr);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

ImagePart image_part(cairo_surface_t* surface, const PixelBox& box) {
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Flushing first makes cairo's pending drawing reach the pixels; each pixel is 4 bytes, hence
    // box.x * 4.
    return {cairo_image_surface_get_data(surface) + static_cast<std::ptrdiff_t>(box.y) * stride + box.x * 4, stride,
            box.width, box.height};
}

PanelSheet::PanelSheet(const PlacedPanel& panel, double scale, DrawOptions options)
    : PanelSheet(lay_out(panel, scale), scale, options) {}

PanelSheet::PanelSheet(const Layout& layout, double scale, DrawOptions options)
    : canvas_(layout.width, layout.height, SHEET_BACK) {
    set_title_font(canvas_.cr);
    for (const Layout::Slot& s : layout.slots) {
        cairo_set_source_rgb(canvas_.cr, 0.85, 0.85, 0.82);
        cairo_move_to(canvas_.cr, s.x, s.y - 9);
        cairo_show_text(canvas_.cr, title_of(*s.window->spec).c_str());
        windows_.emplace_back(*s.window, s.x, s.y, scale, options);
    }
}

const std::vector<PixelBox>& PanelSheet::update(Renderer& renderer) {
    changed_.clear();
    for (WindowDrawing& w : windows_)
        for (const PixelBox& b : w.update(renderer, canvas_.cr)) changed_.push_back(b);
    // The first update still lets every window draw, then reports the whole sheet as one box,
    // since titles and background have never been reported.
    if (!drawn_) {
        changed_ = {{0, 0, canvas_.width(), canvas_.height()}};
        drawn_ = true;
    }
    return changed_;
}

}  // namespace host
