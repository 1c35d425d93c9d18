#include "host/code_page.h"

#include <cstring>
#include <optional>

namespace host {

namespace {

// Code points of bytes 0x80-0x9F; the rest of the page is Latin-1.
constexpr char16_t HIGH_CONTROLS[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// A code-page byte's character as UTF-8 (at most three bytes); returns its length.
std::size_t utf8_of_cp1252(unsigned char b, char (&bytes)[3]) {
    const char32_t c = b >= 0x80 && b < 0xA0 ? HIGH_CONTROLS[b - 0x80] : b;
    if (c < 0x80) {
        bytes[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | (c >> 6));
        bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
}

// The code point that starts at bytes[i], i moved past it; none when the bytes there are not
// well-formed UTF-8.
std::optional<char32_t> next_code_point(std::string_view bytes, std::size_t& i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    std::size_t extra;
    char32_t c;
    if (b < 0x80) { ++i; return b; }
    if ((b & 0xE0) == 0xC0) { extra = 1; c = b & 0x1F; }
    else if ((b & 0xF0) == 0xE0) { extra = 2; c = b & 0x0F; }
    else if ((b & 0xF8) == 0xF0) { extra = 3; c = b & 0x07; }
    else return std::nullopt;
    if (i + extra >= bytes.size()) return std::nullopt;
    for (std::size_t k = 1; k <= extra; ++k) {
        const unsigned char cont = static_cast<unsigned char>(bytes[i + k]);
        if ((cont & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (cont & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
    static constexpr char32_t SMALLEST[4] = {0, 0x80, 0x800, 0x10000};
    if (c < SMALLEST[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
    i += extra + 1;
    return c;
}

// The code-page byte of a character; '?' for one the code page lacks.
char cp1252_byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (unsigned k = 0; k < 32; ++k)
        if (HIGH_CONTROLS[k] == c) return static_cast<char>(0x80 + k);
    return '?';
}

}  // namespace

std::string utf8_from_cp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    char utf8[3];
    for (unsigned char b : bytes) out.append(utf8, utf8_of_cp1252(b, utf8));
    return out;
}

void utf8_from_cp1252(std::string_view bytes, char* out, std::size_t capacity) {
    std::size_t n = 0;
    char utf8[3];
    for (unsigned char b : bytes) {
        const std::size_t length = utf8_of_cp1252(b, utf8);
        if (n + length + 1 > capacity) break;
        std::memcpy(out + n, utf8, length);
        n += length;
    }
    out[n] = '\0';
}

std::string cp1252_from_utf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = next_code_point(utf8, i);
        out += c ? cp1252_byte(*c) : (++i, '?');
    }
    return out;
}

bool is_utf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();)
        if (!next_code_point(bytes, i)) return false;
    return true;
}

}  // namespace host
