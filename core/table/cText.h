#pragma once
// Text of the table library: an owned NUL-terminated 8-bit buffer (UTF-8 in memory) that
// knows its length and splits itself into tokens.
//
// Tokens come one at a time from a cursor kept in the text. A token is a run of characters
// that are not separators; quote characters protect separators (any quote character opens or
// closes, quotes stay in the token); runs of separators never give empty tokens.
//
// No operation throws: a text whose buffer could not be had reads as empty and its writing
// operations do nothing.

#include "core/table/cObject.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::core {

class cText : public cObject {
public:
    cText() = default;
    // From a NUL-terminated string; null gives an empty text.
    cText(const char* text);  // NOLINT(google-explicit-constructor): texts pass as strings
    // The decimal form of the number.
    explicit cText(std::int32_t number);
    // From a 16-bit (UTF-16) string, converted to the 8-bit form held in memory; null gives an
    // empty text.
    explicit cText(const char16_t* wide);
    // Copies the characters only, not separators, quotes or cursor.
    cText(const cText& other);
    // Takes everything; the other is left as a new text.
    cText(cText&& other) noexcept;
    ~cText() override = default;

    // Assign of the other's characters (this text keeps its separators and quotes).
    cText& operator=(const cText& other);
    cText& operator=(cText&& other) noexcept;
    // Append of the other's characters.
    cText& operator+=(const cText& other);

    // Copies `count` characters (-1: up to the NUL; never past the string's NUL) and resets the
    // token cursor. A null string empties the text.
    void Assign(const char* text, int count = -1);
    // Appends the string; null changes nothing; on an empty text it is an Assign.
    void Append(const char* text);
    // Appends one character; the character 0 changes nothing.
    void AppendChar(char c);
    // Makes sure the buffer holds at least `bytes` bytes; true when a buffer exists.
    bool Reserve(int bytes);
    // Makes the text `n` blanks and gives the buffer (n + 1 bytes) for the caller to fill;
    // call Length afterwards. Null when no buffer could be had or n is negative.
    char* SetBlank(int n);
    // Recounts the characters up to the NUL, stores and gives the length (0 without data).
    int Length();
    // The stored length, without recounting.
    int Len() const { return length_; }
    // Cuts the text at the position when 0 <= position <= length; else nothing changes.
    void Truncate(int position);
    // The character at the position, 0 outside 0..length-1.
    char CharAt(int position) const;
    // First / last position of the character, -1 when absent or the text is empty.
    int Find(char c) const;
    int ReverseFind(char c) const;
    // CompareNoCase of the text and the string is 0; false when the text has no data.
    bool EqualsNoCase(const char* text) const;
    // Not empty and only the digits 0-9 and the point.
    bool IsNumber() const;
    // The value of the leading digits when IsNumber holds, else 0 (saturating at INT32_MAX).
    std::int32_t ToInt() const;
    // Remove the leading / trailing run of that character; 0 changes nothing.
    void TrimLeft(char c);
    void TrimRight(char c);
    // printf-style formatting into the text; a null format leaves it unchanged.
    cText& Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // A null or empty separator set changes nothing. Otherwise the separators are replaced,
    // the quotes only when a non-empty set is given, and the cursor goes to 0.
    void SetSeparators(const char* separators, const char* quotes = nullptr);
    // The number of tokens of the whole text; 0 without data or separators. The cursor is
    // neither used nor moved.
    int CountTokens() const;
    // The n-th token (n >= 1) after the cursor; the cursor moves to its end. An empty text,
    // with the cursor left where it was, when there is no n-th token (or n < 1).
    cText Token(int n);

    // The buffer, null until the first assignment.
    const char* Data() const { return buffer_.empty() ? nullptr : buffer_.data(); }
    char* Data() { return buffer_.empty() ? nullptr : buffer_.data(); }
    // The characters, "" without data.
    const char* c_str() const { return buffer_.empty() ? "" : buffer_.data(); }
    std::string_view View() const { return {c_str(), static_cast<std::size_t>(length_)}; }
    std::string Str() const { return std::string(View()); }
    bool IsEmpty() const { return length_ == 0; }
    int Capacity() const { return static_cast<int>(buffer_.size()); }
    int Cursor() const { return cursor_; }

private:
    bool IsSeparator(char c) const;
    bool IsQuote(char c) const;
    // The next token at or after `from`: start and end (end exclusive); false when none.
    bool NextToken(int from, int& start, int& end) const;
    void AssignView(std::string_view text);
    void AppendView(std::string_view text);

    std::vector<char> buffer_;   // capacity = size; empty = no data
    std::string separators_;     // empty = none
    std::string quotes_;         // empty = none
    int length_ = 0;
    int cursor_ = 0;
};

// The concatenation of the two; the inputs are unchanged.
cText cTextConcat(const cText& a, const cText& b);
cText cTextConcat(const cText& a, const char* b);

// The path up to and including its last "\" or "/", followed by `name` when given; a path
// without either separator, or a null path, gives an empty text.
cText DirectoryOf(const char* path, const char* name = nullptr);

// The folder of the program file (the program folder, with its trailing separator),
// followed by `name` when given.
cText ModuleDirectory(const char* name = nullptr);

}  // namespace korvan::core
