// Format controls of ISO 8211 field descriptions.
#include "chartimport/iso8211/Iso8211Format.h"

namespace korvan::chartimport::iso8211 {

namespace {

// A field has a few dozen subfields; a description that expands further is not one we read.
constexpr size_t kMaxFormats = 1000;

// Tests only '0' to '9', so the result does not depend on the locale and is defined for bytes with
// the high bit set.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the digits at `at`, leaving `at` on the first character not taken; without digits the
// result is 0. It stops once the value has six digits, so at most 999,999 comes back. Further
// digits stay unread and make the callers' checks fail: in "A(1234567)" the '7' stands where the
// closing parenthesis must be.
size_t Number(std::string_view text, size_t& at)
{
    size_t value = 0;
    while (at < text.size() && IsDigit(text[at]) && value < 100000) value = value * 10 + size_t(text[at++] - '0');
    return value;
}

// The items of a list between the separators at depth 0.
bool Items(std::string_view list, std::vector<std::string_view>& items)
{
    int depth = 0;
    size_t from = 0;
    // Only commas outside parentheses separate items: "A,2(I,R)" gives "A" and "2(I,R)", and the
    // inner list is split when its group is expanded.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == '(') ++depth;
        else if (list[i] == ')' && --depth < 0) return false;
        else if (list[i] == ',' && depth == 0) {
            items.push_back(list.substr(from, i - from));
            from = i + 1;
        }
    }
    if (depth != 0) return false;
    // The last item has no comma after it. An empty list therefore gives one empty item, which
    // ExpandItem refuses, so "()" is no valid description.
    items.push_back(list.substr(from));
    return true;
}

// Calls ExpandItem and is called by it for groups. On failure `out` may already hold some formats;
// ParseFormatControls drops them all.
bool ExpandList(std::string_view list, std::vector<SubfieldFormat>& out, int nesting);

// One item: an optional repeat count, then a group in parentheses or one format.
bool ExpandItem(std::string_view item, std::vector<SubfieldFormat>& out, int nesting)
{
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (item.empty()) return false;
    size_t at = 0;
    size_t repeat = 1;
    if (IsDigit(item[0])) repeat = Number(item, at);
    // Refuses a count of 0 and a count with nothing after it, such as "3".
    if (repeat == 0 || at >= item.size()) return false;
    if (item[at] == '(') {
        if (item.back() != ')') return false;
        const std::string_view group = item.substr(at + 1, item.size() - at - 2);
        // Each successful round adds at least one format, as empty items fail, so the limit on
        // formats also ends a group with a huge repeat count.
        for (size_t r = 0; r < repeat; ++r) {
            if (!ExpandList(group, out, nesting + 1)) return false;
            if (out.size() > kMaxFormats) return false;
        }
        return true;
    }
    SubfieldFormat format;
    format.code = item[at++];
    switch (format.code) {
    case 'A': case 'C': case 'I': case 'R': case 'S': case 'B':
        if (at < item.size()) {
            if (item[at] != '(' || item.back() != ')') return false;
            ++at;
            const size_t width = Number(item, at);
            // The closing parenthesis must follow the digits directly and end the item; "A(0)"
            // fails because width 0 means variable length.
            if (at != item.size() - 1 || width == 0) return false;
            format.width = width;
        }
        if (format.code == 'B') {
            // The width of B is written in bits and kept in bytes: "B(40)" becomes 5, while
            // "B(12)" is refused.
            if (format.width == 0 || format.width % 8 != 0) return false;
            format.width /= 8;  // bits
        }
        break;
    case 'b':
        // Needs a form digit and at least one width digit: "b14" is form 1 with 4 bytes.
        if (at + 2 > item.size() || !IsDigit(item[at])) return false;
        format.binaryForm = item[at++] - '0';
        format.width = Number(item, at);
        if (at != item.size()) return false;
        if (format.binaryForm == 1 || format.binaryForm == 2) {
            if (format.width != 1 && format.width != 2 && format.width != 4 && format.width != 8) return false;
        } else if (format.binaryForm == 4) {
            if (format.width != 4 && format.width != 8) return false;
        } else {
            return false;
        }
        break;
    default:
        return false;
    }
    if (out.size() + repeat > kMaxFormats) return false;
    out.insert(out.end(), repeat, format);
    return true;
}

bool ExpandList(std::string_view list, std::vector<SubfieldFormat>& out, int nesting)
{
    // Bounds the recursion, so a text of many opening parentheses cannot use up the stack.
    if (nesting > 8) return false;
    std::vector<std::string_view> items;
    if (!Items(list, items)) return false;
    for (const std::string_view item : items)
        if (!ExpandItem(item, out, nesting)) return false;
    return true;
}

}  // namespace

SubfieldType SubfieldFormat::Type() const
{
    switch (code) {
    case 'I': return SubfieldType::Integer;
    case 'R': case 'S': return SubfieldType::Float;
    case 'B': return SubfieldType::Binary;
    case 'b': return binaryForm == 4 ? SubfieldType::Float : SubfieldType::Integer;
    default: return SubfieldType::String;
    }
}

// For "(b11,2(A,I(5)))" the result has five formats: b11 with 1 byte, then A, I(5), A, I(5).
std::optional<std::vector<SubfieldFormat>> ParseFormatControls(std::string_view controls)
{
    while (!controls.empty() && controls.back() == ' ') controls.remove_suffix(1);
    if (controls.size() < 2 || controls.front() != '(' || controls.back() != ')') return std::nullopt;
    std::vector<SubfieldFormat> formats;
    if (!ExpandList(controls.substr(1, controls.size() - 2), formats, 0)) return std::nullopt;
    return formats;
}

}  // namespace korvan::chartimport::iso8211
