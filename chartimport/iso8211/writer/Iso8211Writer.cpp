/*
 * Turns field definitions and tagged byte fields into the bytes of one ISO 8211 file. Callers fill
 * fields with FieldBuilder, group them into records and hand these to encode, which puts a
 * descriptive record built from the definitions in front and then appends the data records in the
 * order given. Both kinds go through encodeRecord, which derives the widths, offsets and leader
 * from the field sizes. write encodes everything in memory before it goes near the disk. Errors
 * are reported as exceptions.
 */
#include "chartimport/iso8211/writer/Iso8211Writer.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/win/AtomicWrite.h"

namespace korvan::chartimport::iso8211::writer {
namespace {

constexpr size_t kLeaderSize = 24;
constexpr size_t kTagSize = 4;

// Pads with zeros on the left, so digits(42, 5) gives "00042". The width test has to come before
// the padding, because width - s.size() is unsigned and would wrap around.
std::string digits(size_t value, size_t width)
{
    std::string s = std::to_string(value);
    if (s.size() > width) throw std::length_error("ISO 8211 number too wide: " + s);
    return std::string(width - s.size(), '0') + s;
}

size_t widthOf(size_t value)
{
    return std::max<size_t>(1, std::to_string(value).size());
}

// One record: leader, directory and field area. `descriptive` selects the leader of the data
// descriptive record.
std::vector<uint8_t> encodeRecord(const std::vector<Field>& fields, bool descriptive, const WriterLayout& layout)
{
    // Two fields of 11 and 250 bytes under the default layout: the longest is 250 and the area
    // 261, so both widths are 3, the directory takes 2 * (4 + 3 + 3) + 1 = 21 bytes, the field
    // area begins at 24 + 21 = 45 and the record has 306 bytes.
    size_t areaSize = 0, longest = 0;
    for (const Field& f : fields) {
        areaSize += f.data.size();
        longest = std::max(longest, f.data.size());
    }
    const size_t lengthWidth = std::max(layout.lengthDigits, widthOf(longest));
    const size_t positionWidth = std::max(layout.positionDigits, widthOf(areaSize));
    // The leader gives each width one character; a width of 10 would lengthen it beyond
    // kLeaderSize and put every offset out.
    if (lengthWidth > 9 || positionWidth > 9) throw std::length_error("ISO 8211 record too large");
    // The one byte added is the field terminator that closes the directory. The sum counts on each
    // tag having exactly kTagSize characters.
    const size_t directorySize = fields.size() * (kTagSize + lengthWidth + positionWidth) + 1;
    const size_t base = kLeaderSize + directorySize;
    const size_t total = base + areaSize;

    // The pieces add up to kLeaderSize: 5 + 7 + 5 + 3 + 4 = 24. With five digits for the total, a
    // record of more than 99999 bytes throws std::length_error.
    std::string leader = digits(total, 5);
    leader += descriptive ? "3LE1 09" : " D     ";
    leader += digits(base, 5);
    leader += descriptive ? " ! " : "   ";
    leader += std::to_string(lengthWidth) + std::to_string(positionWidth) + "0" + std::to_string(kTagSize);

    std::vector<uint8_t> out(leader.begin(), leader.end());
    out.reserve(total);
    size_t position = 0;
    for (const Field& f : fields) {
        // Positions count from the start of the field area, not of the record: fields of 11 and
        // 250 bytes get the positions 0 and 11. The length includes the field terminator, as it is
        // part of the data.
        const std::string entry = f.tag + digits(f.data.size(), lengthWidth) + digits(position, positionWidth);
        out.insert(out.end(), entry.begin(), entry.end());
        position += f.data.size();
    }
    out.push_back(kFieldTerminator);
    // The data must follow in the order of the directory entries, since the positions were summed
    // up in that order.
    for (const Field& f : fields) out.insert(out.end(), f.data.begin(), f.data.end());
    return out;
}

std::vector<uint8_t> textField(const std::string& s)
{
    std::vector<uint8_t> v(s.begin(), s.end());
    v.push_back(kFieldTerminator);
    return v;
}

}  // namespace

// Keeps the low 8 bits; higher ones are dropped without an error.
FieldBuilder& FieldBuilder::u8(uint32_t v)
{
    data_.push_back(uint8_t(v));
    return *this;
}

// Low byte first: 0x1234 is stored as 34 12. Bits above the sixteenth are dropped.
FieldBuilder& FieldBuilder::u16(uint32_t v)
{
    data_.push_back(uint8_t(v));
    data_.push_back(uint8_t(v >> 8));
    return *this;
}

FieldBuilder& FieldBuilder::u32(uint32_t v)
{
    for (int i = 0; i < 4; ++i) data_.push_back(uint8_t(v >> (8 * i)));
    return *this;
}

// The conversion to unsigned keeps the two's complement bits, so -1 is stored as FF FF FF FF.
FieldBuilder& FieldBuilder::i32(int32_t v)
{
    return u32(uint32_t(v));
}

FieldBuilder& FieldBuilder::text(std::string_view v)
{
    data_.insert(data_.end(), v.begin(), v.end());
    data_.push_back(kUnitTerminator);
    return *this;
}

// Cuts what is too long and pads what is too short: with width 4, "ABCDE" becomes "ABCD" and "AB"
// becomes "AB" and two spaces. No unit terminator follows, as the width itself marks the end.
FieldBuilder& FieldBuilder::fixed(std::string_view v, size_t width)
{
    std::string s(v.substr(0, width));
    s.resize(width, ' ');
    data_.insert(data_.end(), s.begin(), s.end());
    return *this;
}

FieldBuilder& FieldBuilder::bytes(const std::vector<uint8_t>& v)
{
    data_.insert(data_.end(), v.begin(), v.end());
    return *this;
}

// Works on a copy, so the builder can be extended and finished again without a terminator left in
// the middle.
std::vector<uint8_t> FieldBuilder::finish() const
{
    std::vector<uint8_t> out = data_;
    out.push_back(kFieldTerminator);
    return out;
}

std::vector<uint8_t> Iso8211Writer::encode(const std::vector<Record>& records) const
{
    // The descriptive record: the file control field "0000" (with the field tree as pairs of
    // parent and child tags), then one description per field.
    std::vector<Field> ddr;
    // The field tree as pairs of parent and child tags: the first field of each kind of record
    // hangs below the record identifier, the others below that field.
    std::string tree;
    std::string lead;
    // Starts at 1 because the first definition is the root. With the tags 0001, AAAA, BBBB, CCCC
    // and the leads AAAA and CCCC the tree reads 0001AAAA AAAABBBB 0001CCCC, without the blanks. A
    // field that comes before the first lead gets no pair, so the order of the definitions
    // matters.
    for (size_t i = 1; i < fields_.size(); ++i) {
        const std::string& tag = fields_[i].tag;
        if (std::find(layout_.recordLeads.begin(), layout_.recordLeads.end(), tag) != layout_.recordLeads.end()) {
            tree += fields_[0].tag + tag;
            lead = tag;
        } else if (!lead.empty()) {
            tree += lead + tag;
        }
    }
    ddr.push_back({"0000", textField(std::string("0000;&   ") + kUnitTerminator + tree)});
    for (const FieldDefinition& d : fields_)
        ddr.push_back({d.tag, textField(d.controls + d.name + kUnitTerminator + d.arrayDescriptor +
                                        kUnitTerminator + d.formatControls)});
    std::vector<uint8_t> out = encodeRecord(ddr, true, layout_);

    for (const Record& r : records) {
        for (const Field& f : r) {
            const bool known = std::any_of(fields_.begin(), fields_.end(), [&](const FieldDefinition& d) { return d.tag == f.tag; });
            // One undescribed tag gives up the whole encoding, not just its record.
            if (!known) throw std::invalid_argument("ISO 8211 field not described: " + f.tag);
        }
        std::vector<uint8_t> bytes = encodeRecord(r, false, layout_);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

void Iso8211Writer::write(const std::filesystem::path& file, const std::vector<Record>& records) const
{
    // An exception from encode leaves here before AtomicWriteFile is called, so an existing file
    // is not touched by it.
    const std::vector<uint8_t> bytes = encode(records);
    const win::WriteResult written =
        win::AtomicWriteFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!written) throw std::runtime_error(written.error);
}

}  // namespace korvan::chartimport::iso8211::writer
