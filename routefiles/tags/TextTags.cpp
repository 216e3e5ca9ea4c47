/*
 * Splits tag texts at commas, edits the resulting tags and compares them letter by letter.
 * Matching goes through Folded, which turns both sides into upper-case code points, so UTF-8 text
 * and single Windows-1252 bytes can be compared in one form. Adding and removing tags compares
 * bytes instead and so tells "b" from "B".
 */
#include "routefiles/tags/TextTags.h"

#include <algorithm>

namespace korvan::routefiles {
namespace {

// Bytes above 0x7F do not count as space, so trimming cannot cut into a UTF-8 letter.
bool IsTagSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsTagSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsTagSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The text as code points folded to upper case; a byte that is not valid UTF-8 stands for
// itself (as a Windows-1252 letter would).
std::u32string Folded(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        char32_t c = b;
        std::size_t len = 1;
        // C3 B8 gives (0x03 << 6) | 0x38 = 0xF8, the code of ø, which folds to 0xD8. A lone byte
        // F8 ends at the same value. Four-byte sequences go through byte by byte.
        if (b >= 0xC2 && b <= 0xDF && i + 1 < text.size() && IsContinuation(text[i + 1])) {
            c = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF && i + 2 < text.size() && IsContinuation(text[i + 1]) &&
                   IsContinuation(text[i + 2])) {
            c = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            len = 3;
        }
        if (c >= U'a' && c <= U'z') c -= 0x20;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 0x20;  // à..þ except ÷
        out.push_back(c);
        i += len;
    }
    return out;
}

}  // namespace

bool TagMatches(std::string_view haystack, std::string_view needle, bool partial)
{
    const std::u32string p = Folded(haystack);
    const std::u32string t = Folded(needle);
    if (!partial) return p == t;
    // Without this an empty haystack would match an empty needle, since find returns 0 for it.
    if (p.empty()) return false;
    return p.find(t) != std::u32string::npos;
}

void TextTags::SetText(std::string_view text)
{
    Tags.clear();
    Text = std::string(text);
    std::size_t start = 0;
    // The <= lets a text that ends in a comma give one last empty piece, which is dropped; substr
    // at exactly size() is valid.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        const std::string_view piece = Trim(text.substr(start, end - start));
        if (!piece.empty()) Tags.emplace_back(piece);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}

bool TextTags::MatchesAll(const TextTags& other, bool partial) const
{
    try {
        // One tag here may match several of the other's tags.
        for (const std::string& t : other.Tags) {
            const bool found = std::any_of(Tags.begin(), Tags.end(),
                                           [&](const std::string& p) { return TagMatches(p, t, partial); });
            if (!found) return false;
        }
        return true;
    } catch (...) {
        // An exception while folding, such as failed allocation, counts as no match.
        return false;
    }
}

void TextTags::AddTag(std::string_view tag)
{
    if (std::find(Tags.begin(), Tags.end(), tag) != Tags.end()) return;
    // The tag goes in as given, neither trimmed nor split at commas.
    Tags.emplace_back(tag);
    RebuildText();
}

void TextTags::RemoveTag(std::string_view tag)
{
    if (Tags.empty()) return;
    if (auto it = std::find(Tags.begin(), Tags.end(), tag); it != Tags.end()) Tags.erase(it);
    RebuildText();
}

void TextTags::RebuildText()
{
    Text.clear();
    for (std::size_t i = 0; i < Tags.size(); ++i) {
        if (i) Text += ", ";
        Text += Tags[i];
    }
}

}  // namespace korvan::routefiles
