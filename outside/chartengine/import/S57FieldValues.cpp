/*
 * Cuts the bytes of one ISO 8211 field into subfield values, guided by the field's definition.
 * Each call of next() slices one repeat off the front of the remaining bytes and keeps views and
 * completeness flags, which the accessors read until the following call replaces them. The values
 * are not copied, so the field's definition and bytes must outlive the FieldValues object.
 */
#include "outside/chartengine/import/S57FieldValues.h"

#include <charconv>

namespace ce::import::s57 {

namespace iso = korvan::chartimport::iso8211;

namespace {

// One value at the start of `data`: its bytes and the bytes it takes (with its terminator);
// `whole` false when the data ends before a fixed-width value does.
std::string_view valueAt(const iso::SubfieldDefinition& s, std::string_view data, size_t& consumed, bool& whole)
{
    whole = true;
    if (s.format.width > 0) {
        whole = data.size() >= s.format.width;
        consumed = whole ? s.format.width : data.size();
        return data.substr(0, consumed);
    }
    if (s.twoByteText && s.format.code != 'b' && s.format.code != 'B') {
        // Steps by whole two-byte units, so a terminator byte in the second half of a character is
        // not taken for the end. The bytes 41 00 1F 00 stop at end 2: the value is two bytes and
        // four are consumed.
        size_t end = 0;
        while (end + 1 < data.size() && !(data[end] == iso::kUnitTerminator && data[end + 1] == 0)) end += 2;
        if (end + 1 >= data.size()) {
            whole = false;
            consumed = data.size();
            return data;
        }
        consumed = end + 2;
        return data.substr(0, end);
    }
    const size_t end = data.find(iso::kUnitTerminator);
    if (end == std::string_view::npos) {
        consumed = data.size();
        return data;  // the last value of a field ends with the field
    }
    consumed = end + 1;
    return data.substr(0, end);
}

}  // namespace

FieldValues::FieldValues(const iso::Field& field, bool repeating)
    : definition_(field.definition()), rest_(field.data())
{
    repeating_ = definition_ && (repeating || definition_->repeating);
    // Leaving count_ at 0 for an oversized definition makes next() refuse the field, which keeps
    // the fixed-size arrays from being overrun.
    if (definition_ && definition_->subfields.size() <= kMaxSubfields) count_ = definition_->subfields.size();
}

bool FieldValues::next()
{
    if (!definition_ || !definition_->complete || count_ == 0) return false;
    if (started_ && !repeating_) return false;
    if (started_ && rest_.empty()) return false;
    started_ = true;
    const size_t before = rest_.size();
    bool all = true;
    for (size_t i = 0; i < count_; ++i) {
        size_t consumed = 0;
        bool whole = true;
        values_[i] = valueAt(definition_->subfields[i], rest_, consumed, whole);
        whole_[i] = whole && (consumed > 0 || definition_->subfields[i].format.width == 0);
        all = all && whole_[i];
        rest_.remove_prefix(consumed);
    }
    // With 5-byte repeats in 12 bytes, the third call finds only 2 bytes and ends the reading, so
    // two repeats count. An empty repeating field consumes nothing and has no repeat. A field read
    // once still returns true when a value is short; whole() tells which.
    if (repeating_ && (!all || rest_.size() == before)) {
        rest_ = {};
        return false;
    }
    return true;
}

int FieldValues::indexOf(std::string_view name) const
{
    // Compared in place, character by character: the names are a few characters (S-57's are
    // four), and a record's reading looks up each of its subfields.
    const auto same = [&](std::string_view n) {
        if (n.size() != name.size()) return false;
        for (size_t c = 0; c < n.size(); ++c)
            if (n[c] != name[c]) return false;
        return true;
    };
    for (size_t i = 0; i < count_; ++i)
        if (same(definition_->subfields[i].name)) return int(i);
    return -1;
}

bool FieldValues::whole(int index) const { return index >= 0 && size_t(index) < count_ && whole_[size_t(index)]; }

std::string_view FieldValues::bytes(int index) const
{
    return index >= 0 && size_t(index) < count_ ? values_[size_t(index)] : std::string_view();
}

int64_t FieldValues::integer(int index) const
{
    if (!whole(index)) return 0;
    const iso::SubfieldFormat& f = definition_->subfields[size_t(index)].format;
    const std::string_view v = values_[size_t(index)];
    if (f.code == 'b') {
        if (f.binaryForm != 1 && f.binaryForm != 2) return 0;
        uint64_t raw = 0;
        for (size_t i = v.size(); i-- > 0;) raw = (raw << 8) | uint8_t(v[i]);
        if (f.binaryForm == 1) return int64_t(raw);
        const unsigned bits = unsigned(v.size() * 8);
        // Moves the sign bit up to bit 63 and shifts back arithmetically: the bytes FE FF read as
        // 0xFFFE and give -2.
        return bits >= 64 ? int64_t(raw) : int64_t(raw << (64 - bits)) >> (64 - bits);
    }
    if (f.code == 'B') return 0;
    size_t at = 0;
    while (at < v.size() && (v[at] == ' ' || v[at] == '\t')) ++at;
    if (at < v.size() && v[at] == '+') ++at;
    int64_t value = 0;
    // from_chars takes neither leading blanks nor a plus sign, hence the skipping above; without
    // digits, or on overflow, it leaves value at 0.
    std::from_chars(v.data() + at, v.data() + v.size(), value);
    return value;
}

int repeatCount(const iso::Field& field)
{
    FieldValues values(field);
    int count = 0;
    while (values.next()) ++count;
    return count;
}

}  // namespace ce::import::s57
