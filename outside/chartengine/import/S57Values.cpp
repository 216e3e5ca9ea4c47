/*
 * Attribute text becomes a typed value in two steps: the type letter picks a parser, then a single
 * number is compared with the empty mark before it is wrapped. Both number parsers use
 * std::from_chars behind numberStart, which drops the blanks and plus sign that from_chars
 * rejects. Text without a number gives 0.
 */
#include "outside/chartengine/import/S57Values.h"

#include <charconv>
#include <climits>
#include <string>

namespace ce::import {

namespace {

using korvan::win::Variant;

// Leading blanks and a plus sign, as C's number reading skips them.
std::string_view numberStart(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
    // "+5" reads as 5, but "+-5" keeps its plus, fails to parse and gives 0.
    if (at < text.size() && text[at] == '+' && at + 1 < text.size() && text[at + 1] != '-') ++at;
    return text.substr(at);
}

int32_t integerOf(std::string_view text)
{
    const std::string_view s = numberStart(text);
    long long v = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves v unchanged on overflow, so the sign in the text picks the limit.
        v = !s.empty() && s.front() == '-' ? LLONG_MIN : LLONG_MAX;
    } else if (error != std::errc()) {
        return 0;
    }
    return int32_t(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v);
}

double realOf(std::string_view text)
{
    const std::string_view s = numberStart(text);
    double v = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    return error == std::errc() ? v : 0.0;
}

}  // namespace

std::vector<int32_t> listOfText(std::string_view text)
{
    std::vector<int32_t> list;
    if (text.empty()) return list;
    // ",3" gives {0, 3} and "17," gives {17, 0}: a last comma still adds an element.
    for (size_t from = 0;;) {
        const size_t comma = text.find(',', from);
        list.push_back(integerOf(text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from)));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    return list;
}

Variant attributeValueOf(std::string_view text, char type)
{
    switch (type) {
    case 'L': return Variant(listOfText(text));
    case 'A':
    case 'S': return Variant(std::string(text));
    case 'F': {
        const double v = realOf(text);
        // The mark is exact as a double, so equality is enough.
        return v == double(kEmptyNumberMarker) ? Variant() : Variant(v);
    }
    default: {
        const int32_t v = integerOf(text);
        return v == kEmptyNumberMarker ? Variant() : Variant(v);
    }
    }
}

}  // namespace ce::import
