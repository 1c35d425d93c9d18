// Pictures of a whole panel: a canvas, and the sheet of every window under its title, kept
// drawn so that a played flight draws again only what changed from one picture to the next.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "host/panel_config.h"
#include "host/render.h"

namespace host {

// An image surface to draw on, filled with a colour.
struct Canvas {
    cairo_surface_t* surface;
    cairo_t* cr;
    Canvas(int width, int height, const double* rgb);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
};

// The part of an image surface a box covers, for encoding.
struct ImagePart;
ImagePart image_part(cairo_surface_t* surface, const PixelBox& box);

// Every window of the panel on one sheet, each under its title: the first on top, the rest in
// rows no wider than the widest window. The first update draws it all; each later one only
// what the gauges changed since.
class PanelSheet {
public:
    PanelSheet(const PlacedPanel& panel, double scale, DrawOptions options = {});
    // Draws what changed; returns the boxes drawn again (the whole sheet the first time).
    const std::vector<PixelBox>& update(Renderer& renderer);
    const Canvas& canvas() const { return canvas_; }
    cairo_t* cr() const { return canvas_.cr; }

    struct Layout {  // where each window goes on the sheet, under its title
        struct Slot {
            const PlacedWindow* window;
            int x, y;
        };
        std::vector<Slot> slots;
        int width = 0, height = 0;
    };

private:
    PanelSheet(const Layout& layout, double scale, DrawOptions options);

    std::vector<WindowDrawing> windows_;
    Canvas canvas_;
    bool drawn_ = false;
    std::vector<PixelBox> changed_;
};

}  // namespace host
