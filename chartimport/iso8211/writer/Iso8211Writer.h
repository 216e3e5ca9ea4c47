#pragma once
// Writes ISO/IEC 8211 files: a data descriptive record naming the fields, then data records
// made of tagged fields. Enough of the standard for S-57 exchange files and their catalogues:
// leader, directory and field area, binary and text subfields, field and unit terminators.
// The S-57 test cells of tools/s57gen and the import's work catalogue are written with it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::chartimport::iso8211::writer {

inline constexpr char kUnitTerminator = 0x1f;
inline constexpr char kFieldTerminator = 0x1e;

struct FieldDefinition {
    std::string tag;          // 4 characters
    std::string controls;     // data structure, data type and truncated escape sequence, e.g. "1600;&   "
    std::string name;
    std::string arrayDescriptor;  // subfield labels joined by '!', a leading '*' when repeating
    std::string formatControls;   // e.g. "(b11,b14,A)"
};

// The bytes of one field, built subfield by subfield (binary values little-endian).
class FieldBuilder {
public:
    FieldBuilder& u8(uint32_t v);
    FieldBuilder& u16(uint32_t v);
    FieldBuilder& u32(uint32_t v);
    FieldBuilder& i32(int32_t v);
    FieldBuilder& text(std::string_view v);        // variable length, ends with a unit terminator
    FieldBuilder& fixed(std::string_view v, size_t width);  // fixed width, padded with spaces
    FieldBuilder& bytes(const std::vector<uint8_t>& v);
    // The field's bytes, ending with the field terminator.
    std::vector<uint8_t> finish() const;

private:
    std::vector<uint8_t> data_;
};

struct Field {
    std::string tag;
    std::vector<uint8_t> data;  // including the field terminator
};
using Record = std::vector<Field>;

// How the records are laid out beyond their fields.
struct WriterLayout {
    // The fields that begin a kind of record: each hangs below the first field (the record
    // identifier) in the field tree of the descriptive record, and the fields after it below
    // it. Empty: no field tree.
    std::vector<std::string> recordLeads;
    // The least number of digits of a directory entry's field length and field position; more
    // are taken when a record needs them.
    size_t lengthDigits = 1;
    size_t positionDigits = 1;
};

class Iso8211Writer {
public:
    explicit Iso8211Writer(std::vector<FieldDefinition> fields, WriterLayout layout = {})
        : fields_(std::move(fields)), layout_(std::move(layout))
    {
    }
    // The whole file: the descriptive record and the data records. Throws std::invalid_argument
    // for a field whose tag the descriptive record does not define.
    std::vector<uint8_t> encode(const std::vector<Record>& records) const;
    // Writes the file, replacing one of that name whole; throws std::runtime_error when it
    // cannot (an old file then stays as it was).
    void write(const std::filesystem::path& file, const std::vector<Record>& records) const;

private:
    std::vector<FieldDefinition> fields_;
    WriterLayout layout_;
};

}  // namespace korvan::chartimport::iso8211::writer
