/*
 * Loads small generated subscription documents into WeatherSub and checks which products it keeps,
 * in what order and with which fields. Product builds the XML of one product, Document wraps any
 * number of them in the two outer elements, and each test writes the result to a temporary folder
 * before loading it. ProductIds holds the order and Products the records by id, so the two must
 * always name the same products. An EngineVersion must be in scope, since it decides which fields
 * are read.
 */
#include <gtest/gtest.h>

#include "weatherdownload/WeatherSub.h"
#include "weatherdownload/test/DownloadTestSupport.h"

namespace korvan::weatherdownload::test {
namespace {

// A product with the given id, coverage bounds and children.
std::string Product(int id, const std::string& coverage = R"(North="60.0" South="50.0" West="0.0" East="10.0")",
                    const std::string& objects = R"(<Object Description="d" HeaderWeight="1.0" Name="Wind" Weight="2.0" id="1"/>)",
                    const std::string& valid = "45000.5", const std::string& name = "M")
{
    // Time step 6 appears twice because the reader is expected to keep repeats. Width, height and
    // history_days are written for every engine, though only some read them.
    return "<Product Description=\"p" + std::to_string(id) + "\" Name=\"" + name + "\" Scheduled=\"1\" Valid=\"" + valid +
           "\" id=\"" + std::to_string(id) + "\" history_days=\"3\"><Coverage Area=\"100.0\" Name=\"Area\" " + coverage +
           " width=\"10.0\" height=\"5.0\"/>" + objects + "<TimeStep Value=\"6\"/><TimeStep Value=\"3\"/><TimeStep Value=\"6\"/>"
           "<Period Value=\"3\"/></Product>";
}

// The root name matters: a well-formed document under another root is refused in the last test.
std::string Document(const std::string& products)
{
    return "<?xml version=\"1.0\"?><Saved_Weather_Download_Subscription><Weather_Subscription>" + products +
           "</Weather_Subscription></Saved_Weather_Download_Subscription>";
}

TEST(WeatherSub, ProductsAreListedInTheFixedOrderThenByIdEachOnce)
{
    TempProgramFolder home;
    EngineVersion engine(510);
    struct Case {
        std::vector<int> ids;
        std::vector<int> listed;
    };
    // Neither document order nor plain id order gives these lists: 5 and 7 come before 3, and 9
    // and 10 before 2. The last case repeats id 4 and expects it once.
    const Case cases[] = {
        {{7, 3, 5, 20}, {5, 7, 3, 20}},
        {{10, 9, 2}, {9, 10, 2}},
        {{4, 4}, {4}},
    };
    for (const Case& c : cases) {
        std::string products;
        for (int id : c.ids) products += Product(id);
        WeatherSub sub;
        ASSERT_TRUE(sub.LoadFromFile(home.write("s.xml", Document(products))));
        EXPECT_TRUE(sub.Loaded);
        EXPECT_EQ(sub.ProductIds, c.listed);
        // The map must have as many entries as the list, so a repeated id adds to neither.
        EXPECT_EQ(sub.Products.size(), c.listed.size());
    }
}

TEST(WeatherSub, ProductsTakeTheirFieldsAsTheDocumentAndTheEngineSay)
{
    TempProgramFolder home;
    // Four different ids, 1, 16, 2 and 17, of which two are expected to be kept. Id 2 comes twice,
    // to show which of the two wins.
    const std::string objects = R"(<Object Description="a" HeaderWeight="1.0" Name="A" Weight="1.0" id="1"/>)"
                                R"(<Object Description="b" HeaderWeight="1.0" Name="B" Weight="1.0" id="16"/>)"
                                R"(<Object Description="c" HeaderWeight="1.0" Name="C" Weight="1.0" id="2"/>)"
                                R"(<Object Description="d" HeaderWeight="1.0" Name="D" Weight="1.0" id="17"/>)"
                                R"(<Object Description="e" HeaderWeight="1.0" Name="E" Weight="3.0" id="2"/>)";
    // Product 1 has no South, so its North of 0 is dropped too and the pair becomes 80 and -80,
    // while East and West stay. Product 2 has both latitudes and keeps 0 and -30. Product 3 comes
    // twice and the second replaces the first.
    const std::string products = Product(1, R"(North="0.0" East="20.0" West="10.0")", objects) +
                                 Product(2, R"(North="0.0" South="-30.0")") + Product(3, "", objects, "45000.25", "first") +
                                 Product(3, "", objects, "45000.75", "second") + Product(4, "", objects, "3000000.0");
    // The two versions differ only in the last three checks: width, height and history_days stay 0
    // at 402 and are read from 405 on.
    for (int32_t version : {402, 405}) {
        EngineVersion engine(version);
        WeatherSub sub;
        ASSERT_TRUE(sub.LoadFromFile(home.write("s.xml", Document(products))));
        // An ASSERT, because the calls of at() below throw for a product that isn't there.
        ASSERT_EQ(sub.ProductIds, (std::vector<int>{1, 2, 3}));  // 4: Valid after the year 9999
        const WeatherSub_Product& p1 = sub.Products.at(1);
        EXPECT_EQ(p1.North, 80);
        EXPECT_EQ(p1.South, -80);
        EXPECT_EQ(p1.East, 20);
        EXPECT_EQ(p1.West, 10);
        ASSERT_EQ(p1.Objects.size(), 2u);
        EXPECT_EQ(p1.Objects.at(2).Name, "E");  // the later object of one id
        EXPECT_EQ(p1.TimeSteps, (std::vector<int>{6, 3, 6}));
        EXPECT_EQ(sub.Products.at(2).North, 0);
        EXPECT_EQ(sub.Products.at(2).South, -30);
        EXPECT_EQ(sub.Products.at(3).Name, "second");
        EXPECT_DOUBLE_EQ(sub.Products.at(3).Valid, 45000.75);
        EXPECT_EQ(p1.width, version >= 405 ? 10.0 : 0.0);
        EXPECT_EQ(p1.height, version >= 405 ? 5.0 : 0.0);
        EXPECT_EQ(p1.history_days, version >= 405 ? 3 : 0);
    }
}

TEST(WeatherSub, FailedReadsLeaveTheRecordAsThePartSays)
{
    TempProgramFolder home;
    EngineVersion engine(510);
    // One record goes through all the failures in turn, so each check depends on what the step
    // before left.
    WeatherSub sub;
    ASSERT_TRUE(sub.LoadFromFile(home.write("s.xml", Document(Product(1)))));
    // A missing file changes nothing: the record stays loaded with its product.
    EXPECT_FALSE(sub.LoadFromFile(home / "missing.xml"));
    EXPECT_TRUE(sub.Loaded);
    EXPECT_EQ(sub.ProductIds.size(), 1u);
    // An empty file clears Loaded but keeps the products of the earlier read.
    EXPECT_FALSE(sub.LoadFromFile(home.write("empty.xml", "")));
    EXPECT_FALSE(sub.Loaded);
    EXPECT_EQ(sub.ProductIds.size(), 1u);
    // Well-formed XML of another kind goes further and empties the products as well.
    EXPECT_FALSE(sub.LoadFromFile(home.write("other.xml", "<Saved_Configuration><field ID=\"a\" caption=\"b\"/></Saved_Configuration>")));
    EXPECT_FALSE(sub.Loaded);
    EXPECT_TRUE(sub.Products.empty());
    EXPECT_TRUE(sub.ProductIds.empty());

    // The stored subscription in UTF-16 of either byte order.
    const QString text = QString::fromStdString(Document(Product(1)));
    // Each text starts with its byte order mark, the only sign of the encoding, as the XML
    // declaration names none.
    std::string little = "\xFF\xFE", big = "\xFE\xFF";
    // Splits each 16-bit unit into two bytes: '<' is 0x003C, so it becomes 3C 00 in the
    // little-endian text and 00 3C in the big-endian one.
    for (QChar c : text) {
        little += static_cast<char>(c.unicode() & 0xFF), little += static_cast<char>(c.unicode() >> 8);
        big += static_cast<char>(c.unicode() >> 8), big += static_cast<char>(c.unicode() & 0xFF);
    }
    for (const std::string& bytes : {little, big}) {
        // A new record for each byte order, so the second read can't pass on the result of the
        // first.
        WeatherSub read;
        EXPECT_TRUE(read.LoadFromFile(home.write("u.xml", bytes)));
        EXPECT_EQ(read.ProductIds, std::vector<int>{1});
    }
}

}  // namespace
}  // namespace korvan::weatherdownload::test
