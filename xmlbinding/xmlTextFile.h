#pragma once
// Reading and writing the text files the XML documents live in. Text in memory is UTF-8.
//
// Reading detects a byte-order mark: UTF-8 (EF BB BF, dropped), UTF-16 little-endian (FF FE)
// and big-endian (FE FF), converted to UTF-8. Without a mark the bytes are taken as UTF-8 when
// they are valid UTF-8, else as Windows-1252 (files written by older versions of the program
// hold single-byte text) and converted.
// Writing: the XML files the programs write are UTF-16 little-endian with a byte-order mark,
// replaced atomically (a failed write leaves the old file as it was).

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/win/AtomicWrite.h"

namespace korvan::xmlb {

enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Cp1252 };

// Decodes file bytes as above into UTF-8; `found` (optional) says what was seen. An odd last
// byte of UTF-16 is not part of the text; unpaired surrogates become U+FFFD.
std::string DecodeTextBytes(std::string_view bytes, TextEncoding* found = nullptr);

// The whole file, decoded. False when the file cannot be opened or read completely.
bool ReadTextFile(const std::filesystem::path& file, std::string& text);

// As ReadTextFile, and false for a file of 0 bytes and for a UTF-16 mark followed by a single
// byte. A file of only a mark is the empty text (what saving the empty text writes).
bool LoadTextFile(const std::filesystem::path& file, std::string& text);

// FF FE and the UTF-8 text as UTF-16 little-endian, without a terminating NUL.
std::string EncodeUtf16LEWithBom(std::string_view utf8);

// Writes EncodeUtf16LEWithBom(utf8) through AtomicWriteFile.
win::WriteResult SaveUnicodeTextFile(const std::filesystem::path& file, std::string_view utf8);

}  // namespace korvan::xmlb
