/*
 * Turns a typed search text or a shown MMSI into an index key, reads one record through the record
 * engine and keeps it for display. SearchTyped and StepFrom build the key and have PrepareKey
 * accept it, then Take does the read; a non-zero status from either call means false. Steps depend
 * on order: an equal read by MMSI finds the shown record before the keyless next or previous read
 * in the chosen index.
 */
#include "targets/AisInfoBrowser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <limits>

#include "platform/win/TextCodec.h"

namespace korvan::targets {

namespace {

// The index of each search field: how many leading text bytes its key takes (0: a number),
// the length of its key segment, and whether it allows duplicates (its keys then end in the
// record position).
struct FieldIndex {
    int16_t index;
    std::size_t textBytes;
    std::size_t segmentBytes;
    bool duplicates;
};
// Rows stand in the order of AisSearchField, since IndexOf uses the enumerator as the position.
constexpr std::array<FieldIndex, kAisSearchFieldCount> kIndexes{{
    {objects::AisNameIndex, 12, 12, true},
    {objects::AisMmsiIndex, 0, 4, false},
    {objects::AisImoIndex, 0, 4, true},
    {objects::AisCallIndex, 8, 8, true},
}};
constexpr std::size_t kShipNameBytes = 21;  // 20 characters and a zero

const FieldIndex& IndexOf(AisSearchField field) { return kIndexes[static_cast<std::size_t>(field)]; }

using KeyBytes = std::array<uint8_t, rec::kMaxKeyLength>;

KeyBytes NumberKey(int32_t value)
{
    KeyBytes key{};
    std::memcpy(key.data(), &value, sizeof value);  // little-endian, as the record holds it
    return key;
}

}  // namespace

AisSearchField NextSearchField(AisSearchField field, bool right)
{
    // Left is a step of 3 and not -1, which keeps the remainder from going negative: from Name (0
    // + 3) % 4 gives CallSign.
    const int step = right ? 1 : kAisSearchFieldCount - 1;
    return static_cast<AisSearchField>((static_cast<int>(field) + step) % kAisSearchFieldCount);
}

int32_t TypedNumber(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        // "4000000000" gives 2147483647, and "12a5" gives 12.
        if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(value);
}

bool AisInfoBrowser::SearchTyped(AisSearchField field, const std::string& typed, bool up)
{
    if (engine_ == nullptr) return false;
    const FieldIndex& f = IndexOf(field);
    KeyBytes key{};
    if (f.textBytes > 0) {
        // Converted before it is cut, so the limit counts stored bytes: an accented letter may
        // take two bytes in UTF-8 but one here. Key bytes beyond the text stay zero.
        const std::string stored = win::Utf8ToCp1252(typed);
        std::memcpy(key.data(), stored.data(), std::min(stored.size(), f.textBytes));
    } else {
        key = NumberKey(TypedNumber(typed));
    }
    if (engine_->PrepareKey(f.index, key) != 0) return false;
    // Past every record of an equal key upwards, before all of them downwards: an index with
    // duplicates ends its keys in the record position.
    if (f.duplicates) std::fill_n(key.begin() + static_cast<std::ptrdiff_t>(f.segmentBytes), 4, up ? 0xFF : 0x00);
    return Take(up ? Read::Greater : Read::Less, f.index, key.data());
}

bool AisInfoBrowser::StepFrom(AisSearchField field, int32_t shownMmsi, bool up)
{
    if (engine_ == nullptr) return false;
    KeyBytes key = NumberKey(shownMmsi);
    if (engine_->PrepareKey(objects::AisMmsiIndex, key) != 0) return false;
    // This read also refills the buffer. At the end of the index the step then returns false, with
    // the shown record freshly read.
    if (Take(Read::Equal, objects::AisMmsiIndex, key.data()))
        return Take(up ? Read::Next : Read::Previous, IndexOf(field).index, nullptr);
    return Take(Read::Greater, objects::AisMmsiIndex, key.data());
}

bool AisInfoBrowser::Take(Read how, int16_t index, const uint8_t* key)
{
    // Read into a local first, so a failed read cannot disturb the record on show.
    objects::AisInfoRecord read{};
    const std::span<uint8_t> into = rec::Bytes(read);
    // Next and Previous come with a null key, which becomes an empty span they do not use.
    const std::span<const uint8_t> k(key, key == nullptr ? 0 : rec::kMaxKeyLength);
    rec::Status status = 0;
    switch (how) {
    case Read::Equal: status = engine_->ReadEqual(index, k, into); break;
    case Read::Greater: status = engine_->ReadGreater(index, k, into); break;
    case Read::Less: status = engine_->ReadLess(index, k, into); break;
    case Read::Next: status = engine_->ReadNext(index, into); break;
    case Read::Previous: status = engine_->ReadPrevious(index, into); break;
    }
    if (status != 0) return false;
    buffer_ = read;
    return true;
}

std::string AisInfoBrowser::ShipName() const { return win::LoadFixedText(buffer_.name, kShipNameBytes); }

std::string AisInfoBrowser::CallSign() const { return win::LoadFixedText(buffer_.callSign, sizeof buffer_.callSign); }

}  // namespace korvan::targets
