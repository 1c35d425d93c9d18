// The gauges' texts are Windows code-page 1252 bytes; the host prints and writes UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// Each byte as its code-page 1252 character in UTF-8 (the five bytes 1252 leaves undefined
// as the C1 controls of the same number, as Windows maps them).
std::string utf8_from_cp1252(std::string_view bytes);
// The same into out, NUL-terminated and cut at a whole character to fit `capacity` bytes
// (at least 1), without allocating.
void utf8_from_cp1252(std::string_view bytes, char* out, std::size_t capacity);

// Each character of UTF-8 text as its code-page 1252 byte; a character the code page lacks,
// or a byte that is not well-formed UTF-8, becomes '?'.
std::string cp1252_from_utf8(std::string_view utf8);

// True when the bytes are well-formed UTF-8.
bool is_utf8(std::string_view bytes);

}  // namespace host
