/*
 * Encodes cairo ARGB32 pictures as RGB PNG bytes in memory through libpng, and builds animated PNG
 * files from them. ApngWriter writes the signature, IHDR and a zeroed acTL when it is made. Each
 * add_frame encodes its box with encode_png and holds it pending, so extend_last can still
 * lengthen its delay. The next add_frame or finish writes the pending frame as an fcTL followed by
 * the PNG's compressed data, which image_data lifts out: as IDAT for the first frame and fdAT
 * after that. finish writes IEND, then seeks back to put the frame count and a fresh checksum into
 * acTL.
 */
#include "host/png_encoding.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace host {

namespace {

// libpng's write callback, which appends to the string given as the io pointer.
void append(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void no_flush(png_structp) {}

// PNG stores integers big-endian, so these helpers put the most significant byte first.
std::uint32_t read32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift & 0xFF);
}
void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v >> 8 & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

// The compressed image data of a PNG file: its IDAT chunks' contents, in order.
std::string image_data(const std::string& png) {
    std::string data;
    // Skips the 8-byte signature. Each chunk is a length, a type, its data and a CRC, which is 12
    // bytes plus the data.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = read32(png, at);
        // The zlib stream may be split over several IDAT chunks, so they are joined in order.
        if (png.compare(at + 4, 4, "IDAT") == 0) data.append(png, at + 8, length);
        at += 12 + length;
    }
    return data;
}

// The delay of a frame as APNG gives it: a fraction of a second with a 16-bit numerator.
std::pair<unsigned, unsigned> delay_of(double seconds) {
    // Whole milliseconds: a 1/18 s frame becomes 56/1000, and anything past 65.535 s is capped
    // there.
    const double milliseconds = std::clamp(std::round(seconds * 1000), 0.0, 65535.0);
    return {static_cast<unsigned>(milliseconds), 1000};
}

}  // namespace

std::string encode_png(const ImagePart& image, int level) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Ends here when either struct could not be made, before setjmp is armed.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng: out of memory");
    }
    std::string out;
    // Three bytes per pixel, and at least one pixel, so a zero-width image still has a buffer.
    std::vector<unsigned char> row(static_cast<std::size_t>(std::max(image.width, 1)) * 3);
    // libpng jumps back here on any later error; the structs are freed before throwing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not encode a picture");
    }
    png_set_write_fn(png, &out, append, no_flush);
    png_set_compression_level(png, level);
    // Fast: one filter rather than libpng trying all five on every row (five times quicker).
    if (level <= 1) png_set_filter(png, PNG_FILTER_TYPE_BASE, level == 0 ? PNG_FILTER_NONE : PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        // Each pixel is read as a native 32-bit word, so red is bits 16 to 23 and blue the low
        // byte whatever the byte order. The alpha byte is dropped.
        const auto* pixel = reinterpret_cast<const std::uint32_t*>(image.pixels + static_cast<std::ptrdiff_t>(y) * image.stride);
        for (int x = 0; x < image.width; ++x) {
            row[3 * x] = static_cast<unsigned char>(pixel[x] >> 16);
            row[3 * x + 1] = static_cast<unsigned char>(pixel[x] >> 8);
            row[3 * x + 2] = static_cast<unsigned char>(pixel[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

ApngWriter::ApngWriter(const std::string& path, int width, int height)
    : path_(path), out_(path, std::ios::binary), width_(width), height_(height) {
    if (!out_) throw std::runtime_error("cannot write " + path);
    out_.write("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, not interlaced
    write_chunk("IHDR", header);
    // acTL: the frame count is written when the file is complete; plays for ever.
    frame_count_at_ = out_.tellp() + std::streamoff(8);
    write_chunk("acTL", std::string(8, '\0'));
}

ApngWriter::~ApngWriter() = default;

void ApngWriter::write_chunk(const char* type, const std::string& data) {
    std::string chunk;
    put32(chunk, static_cast<std::uint32_t>(data.size()));
    chunk.append(type, 4);
    chunk += data;
    std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), static_cast<uInt>(chunk.size() - 4)));
    put32(chunk, crc);
    out_.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
}

void ApngWriter::add_frame(const ImagePart& image, int x, int y, double seconds) {
    // Every later frame is drawn over this one, so it must cover the canvas exactly.
    if (frames_ == 0 && (x != 0 || y != 0 || image.width != width_ || image.height != height_))
        throw std::logic_error("an animation's first frame is the whole picture");
    // The frame before this one is written only now, once its delay is final.
    flush_pending();
    pending_ = {encode_png(image), x, y, image.width, image.height, seconds, true};
    ++frames_;
}

void ApngWriter::extend_last(double seconds) {
    if (pending_.present) pending_.seconds += seconds;
}

void ApngWriter::flush_pending() {
    if (!pending_.present) return;
    // fcTL: the frame's box and delay; drawn over what is there (dispose none, blend source).
    std::string control;
    // fcTL and fdAT share one rising sequence: fcTL 0, IDAT; fcTL 1, fdAT 2; fcTL 3, fdAT 4.
    put32(control, sequence_++);
    put32(control, static_cast<std::uint32_t>(pending_.width));
    put32(control, static_cast<std::uint32_t>(pending_.height));
    put32(control, static_cast<std::uint32_t>(pending_.x));
    put32(control, static_cast<std::uint32_t>(pending_.y));
    const auto [numerator, denominator] = delay_of(pending_.seconds);
    put16(control, numerator);
    put16(control, denominator);
    control += std::string("\x00\x00", 2);
    write_chunk("fcTL", control);
    // Drops the frame PNG's own signature, header and end, keeping only its compressed rows.
    const std::string data = image_data(pending_.png);
    // sequence_ is 1 only just after the first frame's fcTL.
    if (sequence_ == 1) {  // the first frame is the default image
        write_chunk("IDAT", data);
    } else {
        std::string frame_data;
        put32(frame_data, sequence_++);
        frame_data += data;
        write_chunk("fdAT", frame_data);
    }
    pending_.present = false;
}

void ApngWriter::finish() {
    // A second call to finish does nothing.
    if (finished_) return;
    if (frames_ == 0) throw std::runtime_error(path_ + ": an animation without frames");
    flush_pending();
    write_chunk("IEND", "");
    // The frame count, now known, into acTL (and its checksum).
    std::string control;
    put32(control, static_cast<std::uint32_t>(frames_));
    put32(control, 0);
    out_.seekp(frame_count_at_);
    // The count and a play count of 0 replace the zeroed placeholder. Its CRC follows at once,
    // since acTL's data is 8 bytes long.
    out_.write(control.data(), 8);
    std::string typed = "acTL" + control;
    std::string crc;
    // The CRC is taken over the 4-byte type and the 8 data bytes.
    put32(crc, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), 12)));
    out_.write(crc.data(), 4);
    out_.flush();
    // An earlier failed write is caught here too, since the stream's failure state stays set.
    if (!out_) throw std::runtime_error("cannot write " + path_);
    finished_ = true;
}

}  // namespace host
