#pragma once
// The subfield values of one ISO 8211 field of an S-57 record, repeat by repeat, read in place:
// each value is a view of the field's bytes, bounded by the field. A value the field is too
// short for is empty (a number 0); a repeat cut short by the end of the field is not a repeat.
// A field of more than kMaxSubfields subfields (S-57 fields have at most 16) has no values.

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

#include "chartimport/iso8211/Iso8211Reader.h"

namespace ce::import::s57 {

class FieldValues {
public:
    static constexpr size_t kMaxSubfields = 32;

    // `repeating`: read the field as repeating whatever its description says.
    explicit FieldValues(const korvan::chartimport::iso8211::Field& field, bool repeating = false);

    // Moves to the next repeat (the first at the first call); false when there is none.
    bool next();
    // The index of a subfield by its name; -1 when the field has none.
    int indexOf(std::string_view name) const;
    // The value of subfield `index` in the current repeat: its bytes (a text without its
    // terminator), and as an integer (binary numbers little-endian; texts as their leading
    // decimal number).
    std::string_view bytes(int index) const;
    int64_t integer(int index) const;
    int64_t integer(std::string_view name) const { return integer(indexOf(name)); }
    std::string_view bytes(std::string_view name) const { return bytes(indexOf(name)); }
    // Whether the current repeat holds subfield `index` in full.
    bool whole(int index) const;

private:
    const korvan::chartimport::iso8211::FieldDefinition* definition_;
    std::string_view rest_;
    bool started_ = false;
    bool repeating_ = false;
    size_t count_ = 0;
    std::array<std::string_view, kMaxSubfields> values_{};
    std::bitset<kMaxSubfields> whole_;
};

// The repeat count of a field as its reader counts it: whole repeats only.
int repeatCount(const korvan::chartimport::iso8211::Field& field);

}  // namespace ce::import::s57
