#pragma once
// Writes ISO/IEC 8211 files: a data descriptive record naming the fields, then data records
// made of tagged fields. Enough of the standard for S-57 exchange files: leader, directory
// and field area, binary and text subfields, field and unit terminators.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::s57gen {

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

class Iso8211Writer {
public:
    explicit Iso8211Writer(std::vector<FieldDefinition> fields) : fields_(std::move(fields)) {}
    // The whole file: the descriptive record and the data records. Throws std::invalid_argument
    // for a field whose tag the descriptive record does not define.
    std::vector<uint8_t> encode(const std::vector<Record>& records) const;
    // Writes the file; throws std::runtime_error when it cannot.
    void write(const std::filesystem::path& file, const std::vector<Record>& records) const;

private:
    std::vector<FieldDefinition> fields_;
};

}  // namespace korvan::s57gen
