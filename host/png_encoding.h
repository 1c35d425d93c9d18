// Pictures as PNG bytes, for the live page's tiles, and animated PNG files (APNG) of a panel
// played frame by frame: the first frame whole, each later one only the box that changed.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace host {

// A part of an image in cairo's ARGB32 layout (premultiplied; the panel's pictures are opaque):
// `pixels` points at its top-left pixel, rows `stride` bytes apart.
struct ImagePart {
    const unsigned char* pixels;
    int stride, width, height;
};

// The part as an RGB PNG file. `level` is zlib's compression level, 1 (fast) to 9 (small), or
// 0: stored as it is, which costs little more than a copy.
// Throws std::runtime_error when libpng fails.
std::string encode_png(const ImagePart& image, int level = 6);

// Writes an animated PNG: every frame is shown for its own time; a frame is a box of the
// picture drawn over the frames before it. Browsers and image viewers play it; a viewer that
// knows only PNG shows the first frame.
class ApngWriter {
public:
    // Throws std::runtime_error when the file cannot be made.
    ApngWriter(const std::string& path, int width, int height);
    ~ApngWriter();
    ApngWriter(const ApngWriter&) = delete;
    ApngWriter& operator=(const ApngWriter&) = delete;

    // Adds a frame: the box at (x, y) of the picture as `image` shows it, shown for `seconds`.
    // The first frame must be the whole picture.
    void add_frame(const ImagePart& image, int x, int y, double seconds);
    // Shows the last frame `seconds` longer (a frame in which nothing changed).
    void extend_last(double seconds);
    // Writes the last frame and completes the file; throws std::runtime_error when it cannot.
    void finish();
    int frames() const { return frames_; }

private:
    void write_chunk(const char* type, const std::string& data);
    void flush_pending();

    std::string path_;
    std::ofstream out_;
    int width_, height_;
    int frames_ = 0;
    std::uint32_t sequence_ = 0;
    std::streampos frame_count_at_;  // acTL's frame count, written when the file is complete
    struct Pending {
        std::string png;  // the frame encoded as a PNG of its box
        int x = 0, y = 0, width = 0, height = 0;
        double seconds = 0;
        bool present = false;
    } pending_;
    bool finished_ = false;
};

}  // namespace host
