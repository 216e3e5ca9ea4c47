/*
 * Checks the store's record formats byte by byte: the 576-byte data set record, the ids, the
 * packed attributes and the dictionary read from GDAL's S-57 tables. Records and ids are built
 * through the store's own functions, then compared with literal offsets and numbers, so a changed
 * layout fails here even if writer and reader still agree. Attributes are tested by packing and
 * unpacking instead. The tests share no state; only the dictionary lookups need files from
 * outside.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "outside/chartengine/store/Attributes.h"
#include "outside/chartengine/store/Dictionary.h"
#include "outside/chartengine/store/GeoId.h"
#include "outside/chartengine/store/InfoRecord.h"

namespace ce {
namespace {

using korvan::win::OleDate;
using korvan::win::Variant;

// Copies rather than casts, because a field may lie unaligned, as the 64-bit date at offset 28
// does. Nothing checks the range, so assert the size of the bytes first.
template <class T>
T at(const std::vector<uint8_t>& bytes, size_t offset)
{
    T v{};
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

TEST(InfoRecord, FieldsAtTheirOffsets)
{
    DatasetInfoRecord r{};
    r.bounds = {-10, -20, 30, 40};
    r.compilationScale = 22000;
    r.level = 5;
    r.edition = 3;
    r.updateNumber = 7;
    r.updateDate = fileTimeFromOleDate(25569.5);  // 1970-01-01 12:00
    r.agency = 550;
    r.kind = 189;
    setRecordName(r, "GB5X01NE");
    r.word572 = 0x1234;
    const auto bytes = toBytes(r);
    ASSERT_EQ(bytes.size(), 576u);
    EXPECT_EQ(at<int32_t>(bytes, 0), -10);
    EXPECT_EQ(at<int32_t>(bytes, 12), 40);
    EXPECT_EQ(at<int32_t>(bytes, 16), 22000);
    EXPECT_EQ(at<int32_t>(bytes, 20), 5);
    EXPECT_EQ(at<uint16_t>(bytes, 24), 3);
    EXPECT_EQ(at<uint16_t>(bytes, 26), 7);
    // The first number is 1970-01-01 counted in 100 ns steps from 1601; the second is the half
    // day, 43,200 s times 10,000,000.
    EXPECT_EQ(at<uint64_t>(bytes, 28), 116444736000000000ull + 432000000000ull);
    EXPECT_EQ(at<int32_t>(bytes, 52), 550);
    EXPECT_EQ(at<int32_t>(bytes, 56), 189);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 60), "GB5X01NE");
    EXPECT_EQ(at<int32_t>(bytes, 572), 0x1234);
    EXPECT_DOUBLE_EQ(oleDateFromFileTime(r.updateDate), 25569.5);
    // Day -109205 is 1601-01-01, so this is one day too early; the unsigned count stops at zero
    // instead of wrapping.
    EXPECT_EQ(fileTimeFromOleDate(-109206.0), 0u);  // before 1601

    // The name has the 512 bytes from 60 up to 572: 511 characters and the closing zero.
    setRecordName(r, std::string(600, 'x'));
    EXPECT_EQ(std::strlen(r.name), 511u);
}

TEST(InfoRecord, OfficialData)
{
    DatasetInfoRecord r{};
    r.agency = 550;
    EXPECT_TRUE(isOfficialData(r));
    for (int32_t agency : {0xFFFF, -1, 3000, 3001, 3005, 3008, 3011}) {
        r.agency = agency;
        EXPECT_FALSE(isOfficialData(r)) << agency;
    }
    // A good agency again, so that only the marker can cause the refusal.
    r.agency = 550;
    r.marker = 1;
    EXPECT_FALSE(isOfficialData(r));
}

TEST(GeoId, Layouts)
{
    const GeoId set = makeDataSetId(3, "US5MA1SK");
    EXPECT_EQ(leadingWord(set), 3u);
    EXPECT_EQ(cellNameOf(set), "US5MA1SK");
    const GeoId object = makeObjectId(550, 0x01020304, 0x0506, "AB12");
    // Numbers lie low byte first: 550 is 0x0226, so byte 0 holds 0x26.
    EXPECT_EQ(object.bytes[0], 550 & 0xFF);
    EXPECT_EQ(object.bytes[2], 0x04);
    EXPECT_EQ(object.bytes[6], 0x06);
    EXPECT_EQ(cellNameOf(object), "AB12");
    EXPECT_EQ(fromGuid(toGuid(object)), object);
    EXPECT_EQ(korvan::win::GuidToString(toGuid(makeDataSetId(1, ""))), "{00000001-0000-0000-0000-000000000000}");
}

TEST(Attributes, RoundTripEveryValueType)
{
    const std::vector<AttributeValue> values{
        {87, Variant(3.5)},
        {75, Variant(std::vector<int32_t>{1, 3})},
        {116, Variant("Harbour \xC3\xA9")},
        {131, Variant(int32_t(14))},
        {1, Variant(true)},
        {2, Variant(OleDate{45000.25})},
        {3, Variant()},
    };
    EXPECT_EQ(unpackAttributes(packAttributes(values)), values);
    EXPECT_TRUE(unpackAttributes({}).empty());
    auto damaged = packAttributes(values);
    // Cut short, the bytes must throw, not yield the values that are still whole.
    damaged.resize(damaged.size() - 3);
    EXPECT_THROW(unpackAttributes(damaged), std::out_of_range);
}

TEST(Dictionary, ReadsGdalTables)
{
    const auto dictionary = Dictionary::standard();
    ASSERT_TRUE(dictionary) << "GDAL's S-57 tables are missing (package gdal-data)";
    const ObjectClassInfo* depare = dictionary->objectClassByAcronym("DEPARE");
    ASSERT_TRUE(depare);
    EXPECT_EQ(depare->code, 42);
    EXPECT_EQ(depare->name, "Depth area");
    EXPECT_EQ(dictionary->objectClass(5)->name, "Beacon, cardinal");  // quoted field with a comma
    const AttributeInfo* drval1 = dictionary->attributeByAcronym("DRVAL1");
    ASSERT_TRUE(drval1);
    EXPECT_EQ(drval1->code, 87);
    EXPECT_EQ(drval1->type, 'F');
    EXPECT_EQ(dictionary->attribute(75)->acronym, "COLOUR");
    EXPECT_EQ(dictionary->enumText(75, 1), "white");
    EXPECT_EQ(dictionary->enumText(75, 999), "");
    // An unknown class gives null, unknown texts an empty string, so callers test the pointer
    // before use.
    EXPECT_EQ(dictionary->objectClass(-5), nullptr);
    EXPECT_EQ(dictionary->agencyName(550), "Office of Coast Survey, USA");
    EXPECT_EQ(dictionary->agencyName(-7), "");
    EXPECT_EQ(dictionary->agencyToken(550), "US");
    EXPECT_EQ(dictionary->agencyToken(-7), "");
}

TEST(Dictionary, SplitsQuotedFields)
{
    EXPECT_EQ(splitCsvLine(R"(1,"a, b",c)"), (std::vector<std::string>{"1", "a, b", "c"}));
    // A doubled quote inside quotes stands for one, and a comma at the end opens a last, empty
    // field.
    EXPECT_EQ(splitCsvLine(R"("say ""hi""",)"), (std::vector<std::string>{"say \"hi\"", ""}));
}

}  // namespace
}  // namespace ce
