#pragma once
// Text at the boundaries: stored files and fixed-width record fields hold Windows-1252
// single-byte text (some files UTF-16), memory holds UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace korvan::win {

std::string Cp1252ToUtf8(std::string_view cp1252);

// Characters Windows-1252 cannot hold become '?'. Malformed UTF-8 bytes become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// Copies `utf8` into a fixed-width, NUL-terminated Windows-1252 field of `width` bytes
// (at most width-1 characters, the rest zero-filled). Returns false when the text was cut,
// so the caller can warn.
bool StoreFixedText(char* field, std::size_t width, std::string_view utf8);

// Reads a fixed-width Windows-1252 field (up to the first NUL or the width) as UTF-8.
std::string LoadFixedText(const char* field, std::size_t width);

// UTF-16 little-endian bytes (without a byte-order mark) to UTF-8 and back: unpaired surrogates
// become U+FFFD, an odd last byte is dropped.
std::string Utf16LEToUtf8(std::string_view bytes);
std::string Utf8ToUtf16LE(std::string_view utf8);

// Case-insensitive (ASCII) comparison, as the Windows profile and file functions compare.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace korvan::win
