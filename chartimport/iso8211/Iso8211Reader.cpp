// The ISO 8211 reader: leaders, directories, field descriptions and subfield values.
#include "chartimport/iso8211/Iso8211Reader.h"

#include <cstring>

namespace korvan::chartimport::iso8211 {

namespace {

constexpr size_t kLeaderSize = 24;

// `count` decimal digits at `at`, or -1.
long Digits(std::string_view text, size_t at, size_t count)
{
    // A range past the end or a count of 0 gives -1, as does a character that is not a digit,
    // spaces included. The callers ask for at most nine digits, so a 32-bit long holds the value.
    if (at + count > text.size() || count == 0) return -1;
    long value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The numbers of a record leader. fieldAreaStart counts from the start of the record; the last
// three are the widths in characters, 1 to 9, of the parts of a directory entry.
struct Leader {
    size_t recordLength = 0;
    char leaderId = 0;
    size_t fieldControlLength = 0;
    size_t fieldAreaStart = 0;
    size_t lengthSize = 0, positionSize = 0, tagSize = 0;
};

// The record must hold at least the 24 leader bytes. Both callers pass what ReadRawRecord filled,
// whose size equals the length read here.
bool ParseLeader(std::string_view record, Leader& leader)
{
    const long length = Digits(record, 0, 5);
    const long fieldArea = Digits(record, 12, 5);
    const long lengthSize = Digits(record, 20, 1);
    const long positionSize = Digits(record, 21, 1);
    const long tagSize = Digits(record, 23, 1);
    // With the field area starting between byte 24 and the end of the record, the directory walk
    // can index the record and cut off the area without further checks.
    if (length < long(kLeaderSize) || fieldArea < long(kLeaderSize) || fieldArea > length || lengthSize <= 0 ||
        positionSize <= 0 || tagSize <= 0)
        return false;
    leader.recordLength = size_t(length);
    leader.leaderId = record[6];
    const long controls = Digits(record, 10, 2);
    // A control length that is not two digits counts as 0 instead of failing the leader; only Open
    // uses it, for the field descriptions.
    leader.fieldControlLength = controls < 0 ? 0 : size_t(controls);
    leader.fieldAreaStart = size_t(fieldArea);
    leader.lengthSize = size_t(lengthSize);
    leader.positionSize = size_t(positionSize);
    leader.tagSize = size_t(tagSize);
    return true;
}

// `data` looks into the record's bytes, so an entry must not outlive them.
struct DirectoryEntry {
    std::string tag;
    std::string_view data;  // with its field terminator
};

// Visits the directory entries of a record (tag, field data with its terminator) in order;
// false when an entry does not lie inside the record.
template <typename Visit>
bool ForEachDirectoryEntry(std::string_view record, const Leader& leader, Visit&& visit)
{
    // With a tag of 4, a length of 3 and a position of 4 characters an entry takes 11, so the
    // entries start at 24, 35, 46 and so on.
    const size_t entrySize = leader.tagSize + leader.lengthSize + leader.positionSize;
    const std::string_view area = record.substr(leader.fieldAreaStart);
    for (size_t at = kLeaderSize; at < leader.fieldAreaStart && record[at] != kFieldTerminator; at += entrySize) {
        if (at + entrySize > leader.fieldAreaStart) return false;
        const long length = Digits(record, at + leader.tagSize, leader.lengthSize);
        const long position = Digits(record, at + leader.tagSize + leader.lengthSize, leader.positionSize);
        // The position is checked first, so the subtraction cannot wrap around. Entries visited
        // before a bad one have already reached the visitor.
        if (length < 0 || position < 0 || size_t(position) > area.size() || size_t(length) > area.size() - size_t(position))
            return false;
        visit(record.substr(at, leader.tagSize), area.substr(size_t(position), size_t(length)));
    }
    return true;
}

bool ParseDirectory(std::string_view record, const Leader& leader, std::vector<DirectoryEntry>& entries)
{
    return ForEachDirectoryEntry(record, leader, [&](std::string_view tag, std::string_view data) {
        entries.push_back({std::string(tag), data});
    });
}

std::string_view WithoutTerminator(std::string_view data, bool twoByte)
{
    // Two-byte text ends its field with 0x1e 0x00, which must go as a pair. Data without a
    // terminator stays as it is.
    if (twoByte && data.size() >= 2 && data[data.size() - 2] == kFieldTerminator && data.back() == 0)
        data.remove_suffix(2);
    else if (!data.empty() && data.back() == kFieldTerminator)
        data.remove_suffix(1);
    return data;
}

// The next unit of a description: up to a unit or field terminator, which is stepped over.
std::string_view NextUnit(std::string_view& text)
{
    // Without a terminator the rest of the text is the unit and `text` becomes empty, so later
    // calls give empty units.
    const size_t end = text.find_first_of("\x1f\x1e");
    const std::string_view unit = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return unit;
}

// A description holds the field controls, then the name, the array descriptor and the format
// controls, each ended by a terminator. Parts that are absent come out empty; the definition is
// still kept, but not as complete.
FieldDefinition ParseDefinition(std::string tag, std::string_view data, size_t controlLength)
{
    FieldDefinition definition;
    definition.tag = std::move(tag);
    definition.raw = std::string(WithoutTerminator(data, false));
    std::string_view rest = data;
    definition.controls = std::string(rest.substr(0, std::min(controlLength, rest.size())));
    rest.remove_prefix(std::min(controlLength, rest.size()));
    definition.name = std::string(NextUnit(rest));
    definition.arrayDescriptor = std::string(NextUnit(rest));
    definition.formatControls = std::string(NextUnit(rest));
    // The size test comes first because substr throws when its start lies past the end.
    const bool twoByteText = definition.controls.size() >= 9 && definition.controls.substr(6, 3) == "%/A";

    std::string_view names = definition.arrayDescriptor;
    if (!names.empty() && names.front() == '*') {
        definition.repeating = true;
        names.remove_prefix(1);
    }
    std::vector<std::string> subfieldNames;
    if (!names.empty()) {
        // "*ATTL!ATVL" has lost its star by now and gives the names ATTL and ATVL.
        for (size_t from = 0;;) {
            const size_t at = names.find('!', from);
            subfieldNames.emplace_back(names.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
            if (at == std::string_view::npos) break;
            from = at + 1;
        }
    }
    const std::optional<std::vector<SubfieldFormat>> formats =
        definition.formatControls.empty() ? std::optional<std::vector<SubfieldFormat>>{} : ParseFormatControls(definition.formatControls);
    // An elementary field (one value, such as the record identifier) has formats but no names.
    if (subfieldNames.empty() && formats && formats->size() == 1) subfieldNames.emplace_back();
    // A name without a matching format keeps the default, variable-length text.
    for (size_t i = 0; i < subfieldNames.size(); ++i) {
        SubfieldDefinition subfield;
        subfield.name = subfieldNames[i];
        subfield.twoByteText = twoByteText;
        if (formats && i < formats->size()) subfield.format = (*formats)[i];
        definition.subfields.push_back(std::move(subfield));
    }
    // Names and formats must pair up one to one. Otherwise ForEachSubfield refuses the field,
    // since a wrong width would shift every value after it.
    definition.complete = formats && formats->size() == subfieldNames.size();
    return definition;
}

// Little-endian integers of 1, 2, 4 or 8 bytes.
uint64_t LittleEndian(std::string_view bytes)
{
    uint64_t value = 0;
    // Starts at the last byte, the most significant: 0x01 0x02 gives 0x0201, which is 513.
    for (size_t i = bytes.size(); i-- > 0;) value = (value << 8) | uint8_t(bytes[i]);
    return value;
}

}  // namespace

SubfieldValue SubfieldDefinition::Extract(std::string_view data, size_t& consumed) const
{
    SubfieldValue value;
    value.type = format.Type();
    std::string_view bytes;
    // A fixed width is cut to what the data still holds, so `consumed` never exceeds the data and
    // callers can remove that many bytes.
    if (format.width > 0) {
        consumed = std::min(format.width, data.size());
        bytes = data.substr(0, consumed);
    } else if (twoByteText && format.code != 'b' && format.code != 'B') {
        // Moves by whole two-byte characters, so a 0x1f in the second byte of one is not taken for
        // a terminator. For 41 00 1f 00 it stops at 2: the text has two bytes and four are
        // consumed.
        size_t end = 0;
        while (end + 1 < data.size() && !(data[end] == kUnitTerminator && data[end + 1] == 0)) end += 2;
        if (end + 1 >= data.size()) end = data.size();
        bytes = data.substr(0, end);
        consumed = std::min(end + 2, data.size());
    } else {
        const size_t end = data.find(kUnitTerminator);
        bytes = data.substr(0, end);
        consumed = end == std::string_view::npos ? data.size() : end + 1;
    }
    if (format.code == 'b') {
        // A binary number cut short by the end of the data reads as 0 instead of being built from
        // part of its bytes.
        const uint64_t raw = bytes.size() == format.width ? LittleEndian(bytes) : 0;
        if (format.binaryForm == 4) {
            if (format.width == 4) {
                float f = 0;
                const auto u = uint32_t(raw);
                std::memcpy(&f, &u, sizeof f);
                value.real = f;
            } else {
                std::memcpy(&value.real, &raw, sizeof value.real);
            }
        } else if (format.binaryForm == 2) {
            const unsigned bits = unsigned(format.width * 8);
            // Moves the sign bit to the top and back to extend it: the single byte 0xFE is shifted
            // by 56 both ways and gives -2. The format parser admits no width of 0, so the shift
            // stays below 64.
            value.integer = bits == 64 ? int64_t(raw) : int64_t(raw << (64 - bits)) >> (64 - bits);
        } else {
            value.integer = int64_t(raw);
        }
        value.text = std::string(bytes);
        return value;
    }
    value.text = std::string(bytes);
    // Text without a number gives 0, and spaces before the digits are skipped.
    if (value.type == SubfieldType::Integer) value.integer = std::strtoll(value.text.c_str(), nullptr, 10);
    if (value.type == SubfieldType::Float) value.real = std::strtod(value.text.c_str(), nullptr);
    return value;
}

int Field::RepeatCount() const
{
    if (definition_ == nullptr || !definition_->repeating || definition_->subfields.empty()) return 1;
    size_t fixed = 0;
    for (const SubfieldDefinition& s : definition_->subfields) {
        // One variable-length subfield makes the sum of widths useless, so 0 sends the count to
        // the walk below.
        if (s.format.width == 0) {
            fixed = 0;
            break;
        }
        fixed += s.format.width;
    }
    // Bytes that do not fill a whole repeat are not counted: widths 1 and 4 with 12 bytes of data
    // give 2. Empty data gives 0.
    if (fixed > 0) return int(data_.size() / fixed);
    // Variable-length subfields: count whole repeats; each takes at least its terminator.
    int count = 0;
    std::string_view data = data_;
    while (!data.empty()) {
        const size_t before = data.size();
        for (const SubfieldDefinition& s : definition_->subfields) {
            size_t consumed = 0;
            s.Extract(data, consumed);
            data.remove_prefix(consumed);
        }
        // A round counts once begun, even when the data ends partway through it; the remaining
        // subfields then read as empty.
        ++count;
        if (data.size() == before) break;
    }
    return count;
}

bool Module::Fail(std::string why)
{
    error_ = std::move(why);
    return false;
}

// Reads the leader first, because its first five digits give the length of the whole record. `end`
// becomes true only when no byte could be read, and then no error is set.
bool Module::ReadRawRecord(std::string& bytes, bool& end)
{
    end = false;
    bytes.resize(kLeaderSize);
    in_.read(bytes.data(), kLeaderSize);
    const std::streamsize got = in_.gcount();
    if (got == 0) {
        end = true;
        return false;
    }
    if (got != std::streamsize(kLeaderSize)) return Fail("the file ends inside a record leader");
    const long length = Digits(bytes, 0, 5);
    if (length < long(kLeaderSize)) return Fail("a record length is not a number of at least 24");
    // Five digits limit the length to 99,999, which bounds the allocation. Resizing keeps the
    // leader bytes at the front, and the rest is read behind them.
    bytes.resize(size_t(length));
    in_.read(bytes.data() + kLeaderSize, length - long(kLeaderSize));
    if (in_.gcount() != length - long(kLeaderSize)) return Fail("the file ends inside a record");
    return true;
}

bool Module::Open(const std::filesystem::path& path)
{
    Close();
    in_.open(path, std::ios::binary);
    if (!in_) return Fail("cannot be read");
    std::string bytes;
    bool end = false;
    // At the end of the file ReadRawRecord sets no error, so one is given here; for other failures
    // its own text stays.
    if (!ReadRawRecord(bytes, end)) return end ? Fail("the file is empty") : false;
    Leader leader;
    if (!ParseLeader(bytes, leader) || leader.leaderId != 'L') return Fail("no data descriptive record");
    fieldControlLength_ = leader.fieldControlLength;
    std::vector<DirectoryEntry> entries;
    if (!ParseDirectory(bytes, leader, entries) || entries.empty()) return Fail("the data descriptive record is damaged");
    for (const DirectoryEntry& entry : entries) {
        if (byTag_.contains(entry.tag)) continue;  // a second description of a tag is not taken
        // Keeps an index and not a pointer, because definitions_ moves its elements as it grows.
        byTag_.emplace(entry.tag, definitions_.size());
        definitions_.push_back(ParseDefinition(entry.tag, entry.data, fieldControlLength_));
    }
    return true;
}

// tagsAt_ points into definitions_ and must be emptied with it. The fields of records read earlier
// point there too, so they must not use their definitions after Close or another Open.
void Module::Close()
{
    if (in_.is_open()) in_.close();
    in_.clear();
    definitions_.clear();
    byTag_.clear();
    tagsAt_.clear();
    error_.clear();
}

bool Module::ReadRecord(Record& record)
{
    // The old fields look into bytes that are about to be overwritten, so they go first, even if
    // the read then fails.
    record.fields.clear();
    if (!in_.is_open()) return Fail("not open");
    bool end = false;
    if (!ReadRawRecord(record.bytes, end)) {
        // An empty error tells the caller that the file simply ended, so a text from an earlier
        // call must not remain.
        if (end) error_.clear();
        return false;
    }
    Leader leader;
    if (!ParseLeader(record.bytes, leader)) return Fail("a record leader is damaged");
    if (leader.leaderId != 'D' && leader.leaderId != ' ')
        return Fail(std::string("a record of kind '") + leader.leaderId + "' is not read");
    // Records of one kind repeat their tags in the same places: the definition found for the
    // tag at a place is kept for the next record.
    size_t place = 0;
    const bool whole = ForEachDirectoryEntry(record.bytes, leader, [&](std::string_view tag, std::string_view data) {
        if (place == tagsAt_.size()) tagsAt_.emplace_back();
        auto& [knownTag, definition] = tagsAt_[place++];
        // A new place starts with an empty tag, which matches no real one, so its first lookup
        // takes place. If the next record has another tag at place 1, only that place is looked up
        // again. A tag without a definition is remembered as null.
        if (knownTag != tag) knownTag = tag, definition = FindFieldDefinition(tag);
        // The first subfield speaks for the field, since ParseDefinition gives all of them the
        // same flag.
        const bool twoByte = definition != nullptr && !definition->subfields.empty() && definition->subfields.front().twoByteText;
        record.fields.emplace_back(definition, std::string(tag), WithoutTerminator(data, twoByte));
    });
    // The fields before the damaged entry are still in the record, so the return value decides
    // whether it can be used.
    if (!whole) return Fail("a record directory is damaged");
    return true;
}

// The pointer stays valid until Close or the next Open, as definitions_ changes only there.
const FieldDefinition* Module::FindFieldDefinition(std::string_view tag) const
{
    const auto it = byTag_.find(tag);
    return it == byTag_.end() ? nullptr : &definitions_[it->second];
}

}  // namespace korvan::chartimport::iso8211
