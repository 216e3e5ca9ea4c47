/*
 * Feeds ReadProductList small product lists written to a temporary folder and checks what it keeps
 * of them. A bad header or a missing file yields no list at all, while a bad product line costs
 * just that line. ExchangeSetFolder, which finds the folder that the list's path is built on, is
 * checked on plain strings.
 */
#include "outside/chartreport/ProductList.h"

#include <gtest/gtest.h>

#include "outside/chartengine/geo/Units.h"
#include "tests/TestSupport.h"

namespace korvan::chartreport {
namespace {

using korvan::test::TempProgramFolder;

constexpr const char* kHeader = ":DATE 20130515 03:05\r\n:VERSION 2\r\n:CONTENT PARTIAL\r\n:ENC\r\n";
// Name, edition date, edition, update date, update, size, south, west, north, east, then the
// coverage pairs and further fields.
constexpr const char* kLine = "GB100001.000,20130101,3,20130301,5,12345,49.5,-6.5,50.5,-5.0,,,,,,,,,,,,,,,,,,,,,0,1,0,2,M1;B1,";

TEST(ProductListTest, ReadsTheHeaderAndEachProduct)
{
    TempProgramFolder home;
    // The second product stands in an :ECS section after the :ENC one, and both end up in the same
    // map. Its update and update date are empty: the first reads as 0, the second as no date.
    const auto list = ReadProductList(home.write("PRODUCTS.TXT", std::string(kHeader) + kLine + "\r\n:ECS\r\nGB200002.000,20120202,0,,,0,,,,,\r\n"));
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->contentFull);
    EXPECT_EQ(list->listDate, (win::DateTimeParts{2013, 5, 15, 3, 5, 0, 0}));
    ASSERT_EQ(list->products.size(), 2u);
    // The key is the file name without its .000 extension, the form in which the report matches it
    // with installed cells.
    const ProductEntry& gb1 = list->products.at("GB100001");
    EXPECT_EQ(gb1.edition, 3);
    EXPECT_EQ(gb1.update, 5);
    EXPECT_EQ(gb1.editionDate, (win::DateTimeParts{2013, 1, 1}));
    EXPECT_EQ(gb1.updateDate, (win::DateTimeParts{2013, 3, 1}));
    ASSERT_TRUE(gb1.limits);
    // Limits are held in the engine's own units, so they are converted back to degrees and
    // compared with a tolerance.
    EXPECT_NEAR(ce::geo::nrm2deg(gb1.limits->west), -6.5, 1e-6);
    EXPECT_NEAR(ce::geo::nrm2deg(gb1.limits->north), 50.5, 1e-6);
    const ProductEntry& gb2 = list->products.at("GB200002");
    EXPECT_EQ(gb2.edition, 0) << "withdrawn";
    EXPECT_EQ(gb2.update, 0);
    EXPECT_FALSE(gb2.updateDate);
    EXPECT_FALSE(gb2.limits);
}

TEST(ProductListTest, GarbageLinesAreSkippedAndTheRestRead)
{
    TempProgramFolder home;
    // A missing field and an unreadable one differ for the limits. GB300007 ends after nine fields
    // and is dropped whole, whereas GB300009 has all ten and loses just its limits because "north"
    // is no number. With the good line that leaves two products.
    const std::string lines = std::string(kHeader) + "garbage\r\n\r\n" +
                              ".000,20130101,1,,0,0,1,1,2,2\r\n"               // file name of four characters
                              "GB300003.000,2013011,1,,0,0,1,1,2,2\r\n"       // seven-digit date
                              "GB300004.000,20130230,1,,0,0,1,1,2,2\r\n"      // 30 February
                              "GB300005.000,20130101,x,,0,0,1,1,2,2\r\n"      // edition no number
                              "GB300006.000,20130101,1,,-1,0,1,1,2,2\r\n"     // negative update
                              "GB300007.000,20130101,1,,0,0,1,1,2\r\n"        // limits cut short
                              "GB300008.000,20130101,1,2013x101,0,0,1,1,2,2\r\n"  // update date no date
                              "GB300009.000,20130101,2,,1,0,north,1,2,2\r\n"  // limits no number: read without
                              + kLine + "\r\n";
    const auto list = ReadProductList(home.write("PRODUCTS.TXT", lines));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->products.size(), 2u);
    EXPECT_TRUE(list->products.count("GB100001"));
    EXPECT_FALSE(list->products.at("GB300009").limits);
}

TEST(ProductListTest, AnInvalidHeaderIsNoProductList)
{
    TempProgramFolder home;
    // Each header breaks one thing: a seven-digit date, hour 24, version 3, an unknown content
    // word, an unknown section, and no section line.
    const char* headers[] = {
        ":DATE 2013051 03:05\r\n:VERSION 2\r\n:CONTENT FULL\r\n:ENC\r\n",
        ":DATE 20130515 24:05\r\n:VERSION 2\r\n:CONTENT FULL\r\n:ENC\r\n",
        ":DATE 20130515 03:05\r\n:VERSION 3\r\n:CONTENT FULL\r\n:ENC\r\n",
        ":DATE 20130515 03:05\r\n:VERSION 2\r\n:CONTENT SOME\r\n:ENC\r\n",
        ":DATE 20130515 03:05\r\n:VERSION 2\r\n:CONTENT FULL\r\n:XYZ\r\n",
        ":DATE 20130515 03:05\r\n:VERSION 2\r\n:CONTENT FULL\r\n",
    };
    for (const char* header : headers) EXPECT_FALSE(ReadProductList(home.write("PRODUCTS.TXT", header))) << header;
    EXPECT_FALSE(ReadProductList(home / "missing.txt"));
    // Version 1 is accepted, :ECS may be the first section, and a list without products is still a
    // list.
    const auto full = ReadProductList(home.write("PRODUCTS.TXT", ":DATE 20130515 03:05\r\n:VERSION 1\r\n:CONTENT FULL\r\n:ECS\r\n"));
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->contentFull);
    EXPECT_TRUE(full->products.empty());
}

TEST(ProductListTest, TheExchangeSetFolderIsTheEncRootWithoutItsName)
{
    // Either separator may stand before ENC_ROOT, and it is cut off with the name.
    EXPECT_EQ(ExchangeSetFolder("/media/Exchange/ENC_ROOT"), "/media/Exchange");
    EXPECT_EQ(ExchangeSetFolder("D:\\Exchange\\ENC_ROOT"), "D:\\Exchange");
    EXPECT_EQ(ExchangeSetFolder("/media/Exchange"), "/media/Exchange") << "its own exchange set folder";
    EXPECT_EQ(ExchangeSetFolder("/media/Exchange/enc_root"), "/media/Exchange/enc_root") << "letter case exact";
}

}  // namespace
}  // namespace korvan::chartreport
