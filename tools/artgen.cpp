// artgen: paints a module's bitmaps from its art file and its records.
//
//   artgen [--preview DIR] MODULE.art RECORDS.so|- OUT_DIR
//   artgen --kinds
//   artgen --uses RECORDS.so
//
// Writes OUT_DIR/<id>.bmp for every bitmap, OUT_DIR/<id>.strip for each strip that needs its
// own window, OUT_DIR/resources.rc (the Windows build's resource script) and
// OUT_DIR/resources.bin (the Linux build's resource table). RECORDS.so is the module built
// without resources; "-" paints from the art file alone. --preview also writes each picture
// as a PNG, with the colour key shown in slate blue, and all of them on sheet.png. --kinds
// lists what the art files can say; --uses lists every bitmap the records draw, and where. assets/README.md describes the art files.
#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "tools/artwork/art_file.h"
#include "tools/artwork/encode.h"
#include "tools/artwork/painter.h"
#include "tools/artwork/records.h"
#include "tools/click_sound.h"
#include "tools/speech.h"

namespace fs = std::filesystem;
using namespace artwork;

namespace {

// Writes the bytes whole, in binary. The stream is checked only after the write, so a file that
// will not open and a short write both end in an ArtError naming the path. An empty vector leaves
// an empty file.
void write_file(const fs::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw ArtError("cannot write " + path.string());
}

// A picture as a cairo surface, the key shown in slate blue.
cairo_surface_t* preview_surface(const Picture& picture) {
    // RGB24 keeps each pixel in a 32-bit word: red in bits 16–23, green in 8–15, blue in 0–7, and
    // the top byte unused. The caller owns the returned surface and must destroy it.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
    // Cairo wants a flush before its pixel memory is written directly, and the mark_dirty below
    // after it, so that later drawing sees these pixels.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const Rgb p = picture.at(x, y) == KEY ? Rgb{70, 90, 120} : picture.at(x, y);
            // Rows start stride bytes apart, and stride may be more than width × 4. The slate blue
            // {70, 90, 120} packs as 70<<16 | 90<<8 | 120.
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = std::uint32_t(p.r) << 16 | p.g << 8 | p.b;
        }
    cairo_surface_mark_dirty(s);
    return s;
}

void write_png(cairo_surface_t* s, const fs::path& path) {
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) throw ArtError("cannot write " + path.string());
}

// Every picture of the art file on one sheet, in rows, each under its id.
void write_sheet(const fs::path& path, const std::vector<std::pair<std::uint32_t, Picture>>& pictures) {
    // Pictures go left to right on a sheet 1400 wide. Each row is as tall as its tallest picture,
    // plus a LABEL strip above each picture for its id.
    constexpr int WIDTH = 1400, GAP = 8, LABEL = 14;
    int x = GAP, y = GAP, row = 0, height = GAP;
    std::vector<Point> places;
    for (const auto& [id, pic] : pictures) {
        // A row wraps when the next picture would pass the right edge. The exception is a picture
        // that would be first in its row (x == GAP), so one wider than the sheet still takes its
        // own row and is cut off at the edge.
        if (x + pic.width > WIDTH && x > GAP) x = GAP, y += row + LABEL + GAP, row = 0;
        places.push_back({double(x), double(y)});
        // Each slot is at least 40 wide, so the id of a narrow picture has room. For example, a
        // picture 100 wide placed at x = 8 moves x on to 116.
        x += std::max(pic.width, 40) + GAP;
        row = std::max(row, pic.height);
        // Height follows the bottom of the current row. With no pictures it stays GAP, giving a
        // blank sheet 1400 × 8.
        height = y + row + LABEL + GAP;
    }
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, WIDTH, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
    cairo_set_font_size(cr, 11);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        cairo_surface_t* s = preview_surface(pictures[i].second);
        // The picture sits LABEL below its place, and the id's baseline is 3 above the picture,
        // inside the label strip.
        cairo_set_source_surface(cr, s, places[i].x, places[i].y + LABEL);
        cairo_paint(cr);
        cairo_surface_destroy(s);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, places[i].x, places[i].y + LABEL - 3);
        cairo_show_text(cr, std::to_string(pictures[i].first).c_str());
    }
    cairo_destroy(cr);
    write_png(sheet, path);
    cairo_surface_destroy(sheet);
}

// Bitmaps the records draw that the art file does not paint.
void report_missing(const ArtFile& art, const Records& records, const std::set<std::uint32_t>& drawn) {
    // Only the first gauge among the bitmap's uses is named in the note.
    for (std::uint32_t id : drawn)
        if (!art.find(id))
            std::cout << art.name << ": note: bitmap " << id << " is drawn by "
                      << records.uses(id).front().gauge << " but the art file does not paint it\n";
}

const char* kind_name(UINT32 kind) {
    static const char* names[] = {"static", "needle", "string", "slider", "icon", "moving", "sprite"};
    // Kinds past the table print "?" instead of reading beyond the array.
    return kind < std::size(names) ? names[kind] : "?";
}

// What the records say about every bitmap, one use a line: the art file's author's view.
void print_uses(const Records& records) {
    // Prints one line per use, ordered by id. The icon, moving-image and table parts are added
    // only for the uses they apply to.
    for (std::uint32_t id : records.ids())
        for (const ElementUse& u : records.uses(id)) {
            std::cout << id << " " << u.gauge << " #" << u.order << " " << kind_name(u.kind) << " at " << u.position.x
                      << "," << u.position.y << " ofs " << u.ofs.x << "," << u.ofs.y << " flags 0x" << std::hex
                      << u.image_flags << std::dec;
            if (u.kind == ELEMENT_TYPE_ICON) std::cout << " picture " << u.picture << "/" << u.picture_count;
            if (u.kind == ELEMENT_TYPE_MOVING_IMAGE)
                std::cout << " x " << u.min_x << ".." << u.max_x << (u.moves_x ? " moving" : "") << " y " << u.min_y
                          << ".." << u.max_y << (u.moves_y ? " moving" : "");
            if (!u.table.empty()) {
                std::cout << " table radius " << NeedleGeometry::of(u).radius();
            }
            std::cout << "\n";
        }
}

int run(const std::vector<std::string>& args) {
    // --uses is honoured only as the whole command line, with exactly one records path after it.
    if (args.size() == 2 && args[0] == "--uses") {
        print_uses(Records::load(args[1]));
        return 0;
    }
    fs::path preview;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // --preview may stand anywhere and takes the next argument. A trailing --preview with
        // nothing after it stays in rest, so the count check below prints the usage.
        if (args[i] == "--preview" && i + 1 < args.size()) preview = args[++i];
        else rest.push_back(args[i]);
    }
    if (rest.size() != 3) {
        std::cerr << "usage: artgen [--preview DIR] MODULE.art RECORDS.so|- OUT_DIR\n"
                     "       artgen --kinds\n       artgen --uses RECORDS.so\n";
        return 2;
    }
    const fs::path art_path = rest[0], out_dir = rest[2];
    std::ifstream in(art_path);
    if (!in) throw ArtError("cannot read " + art_path.string());
    const ArtFile art = parse_art_file(in, art_path.filename().string());
    // With "-", the records are empty: bitmaps are painted with no uses, and report_missing has
    // nothing to report.
    const Records records = rest[1] == "-" ? Records{} : Records::load(rest[1]);
    fs::create_directories(out_dir);
    if (!preview.empty()) fs::create_directories(preview);

    std::vector<Resource> resources;
    std::vector<std::pair<std::uint32_t, Picture>> previews;
    for (const BitmapSpec& spec : art.bitmaps) {
        const Job job{spec, art, records, records.uses(spec.id)};
        const Painted painted = paint(job);
        // Copying the notes into a std::set prints each distinct note once, in sorted order.
        for (const std::string& note : std::set<std::string>(job.notes.begin(), job.notes.end()))
            std::cout << where(art.name, spec.line) << "note: bitmap " << spec.id << ": " << note << "\n";
        auto dib = encode_dib(painted.picture, spec.bpp);
        const fs::path file = out_dir / (std::to_string(spec.id) + ".bmp");
        // bmp_file reads dib before the next line moves it into the resource list, so these two
        // lines must stay in this order.
        write_file(file, bmp_file(dib));
        resources.push_back({"BITMAP", spec.id, std::move(dib), file});
        if (painted.strip_window) {
            const fs::path strip = out_dir / (std::to_string(spec.id) + ".strip");
            resources.push_back({"STRIP", spec.id, strip_resource(*painted.strip_window), strip});
            // The strip's bytes were moved into the resource list, so they are written from
            // resources.back().
            write_file(strip, resources.back().bytes);
        }
        if (!preview.empty()) {
            cairo_surface_t* s = preview_surface(painted.picture);
            write_png(s, preview / (std::to_string(spec.id) + ".png"));
            cairo_surface_destroy(s);
            // Each picture is kept for the sheet, which is drawn only after every bitmap is
            // painted.
            previews.emplace_back(spec.id, painted.picture);
        }
    }
    if (!preview.empty()) write_sheet(preview / "sheet.png", previews);
    bool told_stand_ins = false;
    for (const WaveLine& wave : art.waves) {
        const fs::path file = out_dir / (std::to_string(wave.id) + ".wav");
        std::vector<unsigned char> bytes;
        if (wave.kind == "speech") {
            speech::SpokenWave spoken = speech::wave_resource(wave, art.name);
            if (!spoken.stand_in_reason.empty() && !told_stand_ins) {
                std::cout << where(art.name, wave.line) << "note: " << spoken.stand_in_reason
                          << ": the spoken sounds are tones standing in for them\n";
                told_stand_ins = true;
            }
            bytes = std::move(spoken.file);
        } else {
            bytes = clicks::wave_resource(wave, art.name);
        }
        resources.push_back({"WAVE", wave.id, std::move(bytes), file});
        write_file(file, resources.back().bytes);
    }
    // Runs after all painting, so its notes follow the per-bitmap notes.
    report_missing(art, records, records.ids());
    // Both the table and the script come from the same list, ordered as the art file lists its
    // bitmaps (each followed by its strip) and then its waves.
    write_file(out_dir / "resources.bin", resource_table_blob(resources));
    const std::string script = resource_script(resources, art.name);
    write_file(out_dir / "resources.rc", {script.begin(), script.end()});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Status starts at 1, so an exception derived from std::exception prints its message and exits
    // 1. release_fonts runs whichever way the try ends, because the catch does not rethrow.
    int status = 1;
    try {
        // --kinds counts only when it is the sole argument; anything else goes to run.
        if (args.size() == 1 && args[0] == "--kinds") {
            std::cout << kinds_help();
            status = 0;
        } else {
            status = run(args);
        }
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << "\n";
    }
    release_fonts();
    return status;
}
