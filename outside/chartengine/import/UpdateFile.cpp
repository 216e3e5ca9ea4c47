#include "outside/chartengine/import/UpdateFile.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "outside/chartengine/import/S57CellReader.h"

namespace ce::import {

namespace {

constexpr char kFieldTerminator = 0x1e;
constexpr char kUnitTerminator = 0x1f;
constexpr size_t kLeaderSize = 24;

size_t digits(std::string_view text, size_t at, size_t count)
{
    if (at + count > text.size()) throw std::runtime_error("record runs past the end");
    size_t v = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') throw std::runtime_error("a number of the record is not a number");
        v = v * 10 + size_t(c - '0');
    }
    return v;
}

uint32_t littleEndian(std::string_view bytes, size_t at, size_t count)
{
    if (at + count > bytes.size()) throw std::runtime_error("field too short");
    uint32_t v = 0;
    for (size_t i = 0; i < count; ++i) v |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
    return v;
}

// The text subfield starting at `at` (up to its unit terminator); `at` moves past it.
std::string textUnit(std::string_view field, size_t& at)
{
    const size_t end = field.find(kUnitTerminator, at);
    if (end == std::string_view::npos) throw std::runtime_error("text subfield without its end");
    std::string text(field.substr(at, end - at));
    at = end + 1;
    return text;
}

}  // namespace

UpdateFileContent readUpdateFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string_view all(data);
    UpdateFileContent out;
    bool description = true;  // the first record describes the fields
    for (size_t pos = 0; pos < all.size();) {
        const size_t length = digits(all, pos, 5);
        if (length < kLeaderSize || pos + length > all.size()) throw std::runtime_error(file.string() + ": bad record length");
        const std::string_view record = all.substr(pos, length);
        pos += length;
        if (description) {
            description = false;
            continue;
        }
        const size_t fieldArea = digits(record, 12, 5), sizeOfLength = digits(record, 20, 1),
                     sizeOfPosition = digits(record, 21, 1), sizeOfTag = digits(record, 23, 1);
        for (size_t entry = kLeaderSize; entry < record.size() && record[entry] != kFieldTerminator;
             entry += sizeOfTag + sizeOfLength + sizeOfPosition) {
            const std::string_view tag = record.substr(entry, sizeOfTag);
            const size_t fieldLength = digits(record, entry + sizeOfTag, sizeOfLength);
            const size_t fieldPosition = digits(record, entry + sizeOfTag + sizeOfLength, sizeOfPosition);
            if (fieldArea + fieldPosition + fieldLength > record.size()) throw std::runtime_error(file.string() + ": bad field");
            const std::string_view field = record.substr(fieldArea + fieldPosition, fieldLength);
            if (tag == "FRID") {
                // RCNM b11, RCID b14, PRIM b11, GRUP b11, OBJL b12, RVER b12, RUIN b11
                out.features.push_back({littleEndian(field, 1, 4), int(littleEndian(field, 11, 1))});
            } else if (tag == "DSID") {
                // RCNM b11, RCID b14, EXPP b11, INTU b11, then DSNM, EDTN, UPDN and UADT as texts
                size_t at = 7;
                textUnit(field, at);  // DSNM
                textUnit(field, at);  // EDTN
                out.updateNumber = uint32_t(std::strtoul(textUnit(field, at).c_str(), nullptr, 10));
                // UADT, or where an update leaves it blank (as updates do), ISDT: the update's issue.
                if (at + 16 > field.size()) throw std::runtime_error(file.string() + ": short data-set identification");
                out.updateDate = oleDateOf(std::string(field.substr(at, 8)));
                if (out.updateDate == 0) out.updateDate = oleDateOf(std::string(field.substr(at + 8, 8)));
            }
        }
    }
    return out;
}

}  // namespace ce::import
