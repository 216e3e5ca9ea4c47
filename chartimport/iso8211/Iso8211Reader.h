#pragma once
// A small reader of ISO/IEC 8211 files (S-57 exchange set catalogues and cell files): the data
// descriptive record that defines the fields, then the data records one at a time. It reads
// what is there and checks every length and position against the record, so a damaged or
// hostile file ends the reading with an error and never a read past the data.
//
// Records are streamed: one record is held at a time (at most 99,999 bytes, the most a record
// can say it has).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "chartimport/iso8211/Iso8211Format.h"

namespace korvan::chartimport::iso8211 {

inline constexpr char kUnitTerminator = 0x1f;
inline constexpr char kFieldTerminator = 0x1e;

struct SubfieldValue {
    SubfieldType type = SubfieldType::String;
    int64_t integer = 0;
    double real = 0.0;
    std::string text;  // strings and bit strings as their bytes; numbers as the text they came from
};

struct SubfieldDefinition {
    std::string name;
    SubfieldFormat format;
    bool twoByteText = false;  // lexical level 2: texts end at 0x1f 0x00

    // The value at the start of `data`, and in `consumed` the bytes it takes (a variable-length
    // value with its terminator). Never reads past `data`.
    SubfieldValue Extract(std::string_view data, size_t& consumed) const;
};

struct FieldDefinition {
    std::string tag;
    std::string controls;  // the field controls, e.g. "1600;&   "
    std::string name;
    std::string arrayDescriptor;
    std::string formatControls;
    bool repeating = false;                     // the array descriptor begins with "*"
    std::vector<SubfieldDefinition> subfields;  // in definition order
    bool complete = false;  // every subfield has a format; the walk of a field needs it
    std::string raw;        // the description's bytes as stored, without the field terminator
};

class Field {
public:
    Field(const FieldDefinition* definition, std::string tag, std::string_view data)
        : definition_(definition), tag_(std::move(tag)), data_(data) {}
    // Null when the data descriptive record does not define the tag.
    const FieldDefinition* definition() const { return definition_; }
    const std::string& tag() const { return tag_; }
    // The field's bytes without its field terminator.
    std::string_view data() const { return data_; }
    // How often the subfields repeat in the data (1 for a field that does not repeat).
    int RepeatCount() const;

private:
    const FieldDefinition* definition_;
    std::string tag_;
    std::string_view data_;
};

// One data record; its fields look into its bytes, so a record is not copied.
struct Record {
    Record() = default;
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    std::string bytes;  // the whole record as stored
    std::vector<Field> fields;
};

class Module {
public:
    // Opens the file and reads its data descriptive record. False, with error(), when it is not
    // an ISO 8211 file this reader can read.
    bool Open(const std::filesystem::path& path);
    void Close();
    // The next data record; false at the end of the file (error() empty) or for a record that
    // is damaged (error() says why).
    bool ReadRecord(Record& record);
    const std::string& error() const { return error_; }

    // The definitions in the order of the descriptive record, and one by its tag (null when
    // there is none).
    const std::vector<FieldDefinition>& definitions() const { return definitions_; }
    const FieldDefinition* FindFieldDefinition(std::string_view tag) const;

private:
    bool ReadRawRecord(std::string& bytes, bool& end);
    bool Fail(std::string why);

    std::ifstream in_;
    std::vector<FieldDefinition> definitions_;
    std::map<std::string, size_t, std::less<>> byTag_;
    std::vector<std::pair<std::string, const FieldDefinition*>> tagsAt_;  // by place in the last records
    size_t fieldControlLength_ = 9;
    std::string error_;
};

// Every value of the field, repeat by repeat and subfield by subfield in definition order; the
// data position advances by the bytes each value takes. False when the field has no definition
// or its definition is not complete.
template <typename Visit>
bool ForEachSubfield(const Field& field, Visit&& visit)
{
    const FieldDefinition* definition = field.definition();
    if (definition == nullptr || !definition->complete) return false;
    std::string_view data = field.data();
    const int repeats = field.RepeatCount();
    for (int r = 0; r < repeats; ++r) {
        for (const SubfieldDefinition& subfield : definition->subfields) {
            size_t consumed = 0;
            const SubfieldValue value = subfield.Extract(data, consumed);
            data.remove_prefix(consumed);
            visit(subfield, value);
        }
    }
    return true;
}

}  // namespace korvan::chartimport::iso8211
