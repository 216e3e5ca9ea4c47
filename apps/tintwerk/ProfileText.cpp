/*
 * Stateless text helpers that compare letters and judge blanks byte by byte. The containment test
 * and the removal both rest on one linear search. Number conversion does no trimming of its own,
 * so a blank before or after the digits gives the default.
 */
#include "apps/tintwerk/ProfileText.h"

#include <cctype>
#include <charconv>

namespace korvan::tintwerk {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The position of `part` in `text` from `from` on, without regard to case; npos when absent.
std::size_t FindNoCase(std::string_view text, std::string_view part, std::size_t from = 0) {
    // An empty part would match everywhere without moving on, and RemoveAllNoCase would never end.
    if (part.empty() || part.size() > text.size()) return std::string_view::npos;
    for (std::size_t i = from; i + part.size() <= text.size(); ++i) {
        std::size_t j = 0;
        while (j < part.size() && Upper(text[i + j]) == Upper(part[j])) ++j;
        if (j == part.size()) return i;
    }
    return std::string_view::npos;
}

}  // namespace

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

bool ContainsNoCase(std::string_view text, std::string_view part) {
    return FindNoCase(text, part) != std::string_view::npos;
}

std::string RemoveAllNoCase(std::string_view text, std::string_view part) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t hit = FindNoCase(text, part); hit != std::string_view::npos;
         hit = FindNoCase(text, part, at)) {
        // Removing "x" from "abXcx": the hit at 2 keeps "ab", the hit at 4 keeps "c", and the rest
        // from 5 is empty.
        out.append(text.substr(at, hit - at));
        at = hit + part.size();
    }
    out.append(text.substr(at));
    return out;
}

int ToIntDef(std::string_view text, int def) {
    if (text.empty()) return def;
    std::string_view digits = text;
    if (digits.front() == '+') digits.remove_prefix(1);  // "+5" reads as 5, "+-5" does not
    if (digits.empty() || digits.front() == '+') return def;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Half-read text counts as no number: "12a" stops at the letter and gives def, as does a value
    // too large for int.
    if (error != std::errc() || end != digits.data() + digits.size()) return def;
    return value;
}

}  // namespace korvan::tintwerk
