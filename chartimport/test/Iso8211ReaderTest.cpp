// Our ISO 8211 reader against the text dumps of the S-57 test cells (every field of every
// record), its format controls, and files that are damaged.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "chartimport/iso8211/Iso8211Reader.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/Iso8211Writer.h"

namespace korvan::chartimport::iso8211 {
namespace {

namespace fs = std::filesystem;

uint64_t LittleEndian(std::string_view bytes)
{
    uint64_t v = 0;
    for (size_t i = bytes.size(); i-- > 0;) v = (v << 8) | uint8_t(bytes[i]);
    return v;
}

// A field as the dumps write it, one line per repeat: binary numbers in <>, texts as they stand
// with "!" for their unit terminator, S-57 record names B(40) as <<RCNM><RCID>> and B(64) as
// <<AGEN><FIDN><FIDS>>. The tool that wrote the dumps ends a repeating field where a repeat
// would begin with the byte 0x1e, also when that byte is part of a binary value; the reader
// goes by the field's length in the record directory. `cutByDump` tells such a field, shown as
// the dump shows it.
std::vector<std::string> Render(const Field& field, bool& cutByDump)
{
    std::vector<std::string> lines;
    std::string_view data = field.data();
    cutByDump = false;
    for (int r = 0; r < field.RepeatCount(); ++r) {
        if (r > 0 && !data.empty() && data.front() == kFieldTerminator) {
            cutByDump = true;
            break;
        }
        std::string& out = lines.emplace_back(r == 0 ? field.tag() + ":\t" : "\t");
        for (const SubfieldDefinition& subfield : field.definition()->subfields) {
            size_t consumed = 0;
            const SubfieldValue value = subfield.Extract(data, consumed);
            const std::string_view bytes = data.substr(0, consumed);
            data.remove_prefix(consumed);
            if (subfield.format.code == 'b') {
                out += "<" + std::to_string(value.integer) + ">";
            } else if (subfield.format.code == 'B' && bytes.size() == 5) {
                out += "<<" + std::to_string(uint8_t(bytes[0])) + "><" + std::to_string(LittleEndian(bytes.substr(1))) + ">>";
            } else if (subfield.format.code == 'B' && bytes.size() == 8) {
                out += "<<" + std::to_string(LittleEndian(bytes.substr(0, 2))) + "><" +
                       std::to_string(LittleEndian(bytes.substr(2, 4))) + "><" + std::to_string(LittleEndian(bytes.substr(6))) + ">>";
            } else {
                out += value.text;
                if (consumed > value.text.size()) out += "!";
            }
        }
    }
    return lines;
}

std::string Printable(std::string raw)
{
    for (char& c : raw)
        if (c == kUnitTerminator) c = '!';
    return raw;
}

// The records of a dump: blocks of lines between blank lines.
std::vector<std::vector<std::string>> DumpBlocks(const fs::path& dump)
{
    std::ifstream in(dump, std::ios::binary);
    std::vector<std::vector<std::string>> blocks(1);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) {
            if (!blocks.back().empty()) blocks.emplace_back();
            continue;
        }
        blocks.back().push_back(line);
    }
    if (blocks.back().empty()) blocks.pop_back();
    return blocks;
}

TEST(Iso8211Reader, AgreesFieldByFieldWithTheDumpsOfTheTestCells)
{
    KORVAN_SHARED_DATA_OR_SKIP(s57, "s57");
    int files = 0;
    std::vector<std::string> cutFields;
    for (const auto& folder : fs::directory_iterator(s57)) {
        for (const auto& dump : fs::directory_iterator(folder.path())) {
            const std::string name = dump.path().filename().string();  // AA500006_001.txt
            if (dump.path().extension() != ".txt" || name.size() != 16) continue;
            const fs::path cell = folder.path() / "ENC_ROOT" / (name.substr(0, 8) + "." + name.substr(9, 3));
            SCOPED_TRACE(cell.string());
            const std::vector<std::vector<std::string>> expected = DumpBlocks(dump.path());
            Module module;
            ASSERT_TRUE(module.Open(cell)) << module.error();
            std::vector<std::vector<std::string>> got(1);
            for (const FieldDefinition& definition : module.definitions())
                got.back().push_back(definition.tag + ":\t" + Printable(definition.raw));
            Record record;
            while (module.ReadRecord(record)) {
                got.emplace_back();
                for (const Field& field : record.fields) {
                    ASSERT_NE(field.definition(), nullptr) << field.tag();
                    bool cut = false;
                    for (const std::string& line : Render(field, cut)) got.back().push_back(line);
                    if (cut) {
                        cutFields.push_back(field.tag());
                        EXPECT_EQ(field.RepeatCount() * (field.tag() == "SG2D" ? 8u : 12u), field.data().size());
                    }
                }
            }
            EXPECT_EQ(module.error(), "");
            ASSERT_EQ(got.size(), expected.size());
            for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "record " << i;
            ++files;
        }
    }
    EXPECT_EQ(files, 7);
    // Coordinate fields whose next coordinate begins with the byte 0x1e: the dump shows the
    // coordinates before it, the reader all of them.
    EXPECT_EQ(cutFields.size(), 9u);
    for (const std::string& tag : cutFields) EXPECT_EQ(tag, "SG2D");
}

TEST(Iso8211Format, ExpandsRepeatsAndGroups)
{
    const auto codes = [](std::string_view controls) {
        std::string out;
        const std::optional<std::vector<SubfieldFormat>> formats = ParseFormatControls(controls);
        if (!formats) return std::string("refused");
        for (const SubfieldFormat& f : *formats)
            out += std::string(1, f.code) + (f.binaryForm ? std::to_string(f.binaryForm) : "") + std::to_string(f.width) + " ";
        return out;
    };
    EXPECT_EQ(codes("(b11,b14,2b11,3A,2A(8),R(4),b11,2A,b11,b12,A)"),
              "b11 b14 b11 b11 A0 A0 A0 A8 A8 R4 b11 A0 A0 b11 b12 A0 ");
    EXPECT_EQ(codes("(A(2),I(10),3A,A(3),4R,2A)"), "A2 I10 A0 A0 A0 A3 R0 R0 R0 R0 A0 A0 ");
    EXPECT_EQ(codes("(B(40),4b11)"), "B5 b11 b11 b11 b11 ");
    EXPECT_EQ(codes("(A,2(I(2),b24))"), "A0 I2 b24 I2 b24 ");
    EXPECT_EQ(codes("(b48)"), "b48 ");
    for (const char* bad : {"", "b11", "(b13)", "(B(7))", "(X)", "(A(0))", "(2(A)", "(A))", "(99999(99999(A)))",
                            "(b31)", "(A(8)x)"})
        EXPECT_EQ(codes(bad), "refused") << bad;
}

// A small file of our own: two CATD records.
std::vector<uint8_t> SmallFile()
{
    const s57gen::Iso8211Writer writer({{"0001", "0100;&   ", "Record identifier", "", "(I(5))"},
                                        {"CATD", "1600;&   ", "Catalog", "RCNM!RCID!FILE!SLAT", "(A(2),I(10),A,R)"},
                                        {"ATTF", "2600;&   ", "Attributes", "*ATTL!ATVL", "(b12,A)"}});
    return writer.encode({{{"0001", s57gen::FieldBuilder().fixed("00001", 5).finish()},
                           {"CATD", s57gen::FieldBuilder().fixed("CD", 2).fixed("0000000001", 10).text("A.000").text("-32.5").finish()}},
                          {{"ATTF", s57gen::FieldBuilder().u16(1).text("one").u16(2).text("two").u16(3).text("").finish()}}});
}

TEST(Iso8211Reader, ReadsValuesByTheirTypeAndRepeats)
{
    korvan::test::TempProgramFolder home;
    const std::vector<uint8_t> bytes = SmallFile();
    const fs::path file = home.write("small.031", std::string(bytes.begin(), bytes.end()));
    Module module;
    ASSERT_TRUE(module.Open(file)) << module.error();
    Record record;
    ASSERT_TRUE(module.ReadRecord(record));
    ASSERT_EQ(record.fields.size(), 2u);
    std::vector<std::string> seen;
    ASSERT_TRUE(ForEachSubfield(record.fields[1], [&](const SubfieldDefinition& s, const SubfieldValue& v) {
        if (v.type == SubfieldType::Integer) seen.push_back(s.name + "=" + std::to_string(v.integer));
        else if (v.type == SubfieldType::Float) seen.push_back(s.name + "=" + std::to_string(v.real));
        else seen.push_back(s.name + "=" + v.text);
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"RCNM=CD", "RCID=1", "FILE=A.000", "SLAT=-32.500000"}));
    ASSERT_TRUE(module.ReadRecord(record));
    EXPECT_EQ(record.fields[0].RepeatCount(), 3);
    EXPECT_FALSE(module.ReadRecord(record));
    EXPECT_EQ(module.error(), "") << "the end, not an error";
}

TEST(Iso8211Reader, DamagedFilesEndTheReadingWithAnError)
{
    korvan::test::TempProgramFolder home;
    const std::vector<uint8_t> good = SmallFile();
    const std::string bytes(good.begin(), good.end());
    const auto readAll = [&](const std::string& content) {
        Module module;
        if (!module.Open(home.write("damaged.031", content))) return std::string("open: ") + module.error();
        Record record;
        int records = 0;
        while (module.ReadRecord(record)) {
            ++records;
            for (const Field& field : record.fields)
                if (field.definition() != nullptr) ForEachSubfield(field, [](const auto&, const auto&) {});
        }
        return module.error().empty() ? std::to_string(records) + " records" : module.error();
    };
    EXPECT_EQ(readAll(bytes), "2 records");
    EXPECT_EQ(readAll(""), "open: the file is empty");
    EXPECT_EQ(readAll("not an ISO 8211 file at all, but longer than a leader"), "open: a record length is not a number of at least 24");
    // Cut anywhere: the file ends inside a record, unless the cut falls between two records.
    const size_t first = std::stoul(bytes.substr(0, 5));
    const size_t second = first + std::stoul(bytes.substr(first, 5));
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        const std::string result = readAll(bytes.substr(0, cut));
        if (cut == first) EXPECT_EQ(result, "0 records");
        else if (cut == second) EXPECT_EQ(result, "1 records");
        else EXPECT_TRUE(result.starts_with("open:") || result.find("ends") != std::string::npos) << cut << ": " << result;
    }
    // A directory entry pointing past its record.
    std::string pastEnd = bytes;
    pastEnd[first + 24 + 4] = '9';  // the first directory entry's field length
    EXPECT_EQ(readAll(pastEnd), "a record directory is damaged");
}

}  // namespace
}  // namespace korvan::chartimport::iso8211
