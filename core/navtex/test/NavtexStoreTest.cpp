/*
 * Checks the message file, the position search and the letter masks against exact expected values.
 * The file tests share the global ring, so their fixture empties it before and after each test,
 * and they compare either the bytes on disk or the records after loading. The position and mask
 * tests need no fixture, as they work on local values only.
 */
#include "core/navtex/NavtexStore.h"

#include <gtest/gtest.h>

#include "outside/chartengine/geo/Units.h"
#include "tests/TestSupport.h"

namespace korvan::core {
namespace {

using ce::geo::nrm2deg;

class NavtexStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        // Covers the assembly record at index 300 as well as the ring.
        for (navtexmsgtyp& m : NavtexRing) m = navtexmsgtyp{};
        NavtexNewestIndex = kNavtexRingSize - 1;
    }
    // Fills a record with fixed values, so that tests differ only in index, code, text and the
    // kept mark. The mark and vector fields are left as Clear set them.
    static void Put(int index, const char* code, const std::string& text, bool kept = false) {
        navtexmsgtyp& m = NavtexRing[index];
        m.sequenceId = index % 100;
        m.progress = 3;
        std::snprintf(m.code, sizeof m.code, "%s", code);
        // A half is exact in binary, so the six decimals written to the file give the same value
        // back.
        m.received = 45000.5;
        m.kept = kept;
        m.channel = 2;
        m.position = {ce::geo::deg2nrm(10.25), ce::geo::deg2nrm(58.5)};
        m.text = text;
    }

    test::TempProgramFolder folder_;
};

TEST_F(NavtexStoreTest, FileLayoutNewestFirstInTextMode) {
    Put(4, "ZA01", "FIRST\nLINE");
    Put(5, "ZB02", "");  // empty: not written
    Put(6, "ZC03", "NEWEST", true);
    NavtexNewestIndex = 6;
    ASSERT_TRUE(SaveNavtexFile());
    const std::string bytes = test::readFile(folder_ / "Navtex.txt");
    const std::string lat = std::to_string(ce::geo::deg2nrm(58.5)), lon = std::to_string(ce::geo::deg2nrm(10.25));
    // The header's own CR LF gains another CR on the way to disk, hence CR CR LF. The length 10
    // counts the line end in "FIRST\nLINE" once, although it takes two bytes on disk. No line end
    // follows a text; the next header starts right after it.
    EXPECT_EQ(bytes, "##  6 3 ZC03 45000.500000 1 0 2 " + lat + " " + lon + " 6\r\r\nNEWEST" +
                         "##  4 3 ZA01 45000.500000 0 0 2 " + lat + " " + lon + " 10\r\r\nFIRST\r\nLINE");
}

TEST_F(NavtexStoreTest, RoundTripFillsFromTheTopOfTheRing) {
    // The Å shortens by one byte when converted. A length taken from the UTF-8 text would make
    // loading swallow the first "#" of the next header.
    Put(0, "ZA01", "NAVAREA I\nWRECK 58-30.5N 010-20.3E AND 59-00.0N 011-00.0E\n\u00C5NDALSNES");
    Put(299, "ZB02", "GALE WARNING", true);
    // With the newest at 0, saving writes record 0 and then wraps to 299; loading puts them at 299
    // and 298.
    NavtexNewestIndex = 0;
    ASSERT_TRUE(SaveNavtexFile());
    Clear();
    // An arbitrary value, neither the saved index nor the start value, so a change made by loading
    // would show.
    NavtexNewestIndex = 17;
    LoadNavtexFile();
    EXPECT_EQ(NavtexNewestIndex, 17);  // left alone
    const navtexmsgtyp& first = NavtexRing[299];
    EXPECT_STREQ(first.code, "ZA01");
    EXPECT_EQ(first.progress, 3);
    EXPECT_DOUBLE_EQ(first.received, 45000.5);
    EXPECT_EQ(first.channel, 2);
    EXPECT_EQ(first.text, "NAVAREA I\nWRECK 58-30.5N 010-20.3E AND 59-00.0N 011-00.0E\n\u00C5NDALSNES");
    // The text's positions replace the stored one; two or more are listed.
    EXPECT_NEAR(nrm2deg(first.position.lat), 58 + 30.5 / 60, 1e-6);
    ASSERT_EQ(first.positions.size(), 2u);
    EXPECT_NEAR(nrm2deg(first.positions[1].lon), 11.0, 1e-6);
    const navtexmsgtyp& second = NavtexRing[298];
    EXPECT_STREQ(second.code, "ZB02");
    EXPECT_TRUE(second.kept);
    EXPECT_NEAR(nrm2deg(second.position.lon), 10.25, 1e-6);  // no position in the text
    EXPECT_TRUE(second.positions.empty());
    EXPECT_TRUE(NavtexRing[297].text.empty());
}

TEST_F(NavtexStoreTest, LoadingStopsAtAForeignHeader) {
    folder_.write("Navtex.txt", "## 1 1 ZA01 45000.0 0 0 1 0 0 0\r\r\n"  // count 0: ignored
                                "## 2 1 ZB02 45000.0 0 0 1 0 0 2\r\r\nOK"
                                "XX 3 1 ZC03 45000.0 0 0 1 0 0 4\r\r\nLOST");
    LoadNavtexFile();
    // The message with count 0 used no record, so "OK" is still the first to be stored, at 299.
    // The "XX" line has a count of 4 and therefore ends the loading instead of being passed over.
    EXPECT_EQ(NavtexRing[299].text, "OK");
    EXPECT_TRUE(NavtexRing[298].text.empty());

    Clear();
    folder_.write("Navtex.txt", "XX 3 1 ZC03 45000.0 0 0 1 0 0 4\r\r\nLOST");
    LoadNavtexFile();
    EXPECT_TRUE(NavtexRing[299].text.empty());
    // Lines without a count between two messages (an empty line, a stray line) are passed over.
    Clear();
    // After "OK" the rest of its line reads as an empty header. In "stray line" the number after
    // the first two characters fails to read, so the count stays 0.
    folder_.write("Navtex.txt", "## 2 1 ZB02 45000.0 0 0 1 0 0 2\r\r\nOK\r\nstray line\r\n"
                                "## 3 1 ZC03 45000.0 0 0 1 0 0 4\r\r\nNEXT");
    LoadNavtexFile();
    EXPECT_EQ(NavtexRing[299].text, "OK");
    EXPECT_EQ(NavtexRing[298].text, "NEXT");
    EXPECT_EQ(std::string(NavtexRing[298].code), "ZC03");
    // A short file keeps what it had.
    folder_.write("Navtex.txt", "## 2 1 ZB02 45000.0 0 0 1 0 0 200\r\r\nSHORT");
    // The header promises 200 characters and only five follow, so the text is not replaced.
    NavtexRing[299].text = "before";
    LoadNavtexFile();
    EXPECT_EQ(NavtexRing[299].text, "before");
}

TEST(NavtexPositions, Formats) {
    struct Row {
        const char* legend;
        const char* text;
        size_t count;
        double lat, lon;
    } rows[] = {
        {"separated", "WRECK 58-30.5N 010-20.3E", 1, 58 + 30.5 / 60, 10 + 20.3 / 60},
        {"separated, whole minutes", "IN 58-30N 010-20W.", 1, 58.5, -(10 + 20 / 60.0)},
        {"comma as decimal point", "58-30,5S 010-20,3E", 1, -(58 + 30.5 / 60), 10 + 20.3 / 60},
        {"blank and dash", "AREA 58 30N - 010 20W BUOY", 1, 58.5, -(10 + 20 / 60.0)},
        {"blank and dash, decimals", "58 30.5N - 010 20.3E", 1, 58 + 30.5 / 60, 10 + 20.3 / 60},
        {"decimal degrees", "POS 58.50N - 010.34E", 1, 58.5, 10.34},
        {"zero latitude", "00-00.0N 010-20.3E", 0, 0, 0},
        {"no position", "GALE WARNING SKAGERRAK", 0, 0, 0},
        // Blank and dash without the east/west letter: no longitude, so no position (not one
        // of whole degrees east); a position after it is still found.
        {"blank and dash, no letter", "AREA 58 30N - 010 20 BUOY", 0, 0, 0},
        {"blank and dash, after one without a letter", "58 30N - 010 20 AND 57 15N - 011 45E", 1, 57.25, 11.75},
    };
    // The rows use the default separator, a point; the row with commas works because the search
    // first turns commas into points. The zero latitude row finds nothing because the search uses
    // 0 to mean not yet found.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.legend);
        std::vector<ce::GeoPoint> found;
        EXPECT_EQ(ParsePositionsInText(r.text, found), r.count > 0);
        // Must stop the test on a mismatch, since found[0] is read below.
        ASSERT_EQ(found.size(), r.count);
        if (r.count == 0) continue;
        EXPECT_NEAR(nrm2deg(found[0].lat), r.lat, 1e-6);
        EXPECT_NEAR(nrm2deg(found[0].lon), r.lon, 1e-6);
    }
    std::vector<ce::GeoPoint> found;
    EXPECT_TRUE(ParsePositionsInText("A 58-30.5N 010-20.3E B 59-10.0N 005-01.5W C", found));
    EXPECT_EQ(found.size(), 2u);
    // The vector still holds two positions from the call before, so the result must not depend on
    // what it contained.
    EXPECT_FALSE(ParsePositionsInText("", found));
}

TEST(NavtexMasks, Conversions) {
    NavtexMaskFlags flags{};
    for (int k = 0; k < 26; ++k) flags[k] = 1;
    // 26 flags are six full digits and two flags over, which give the 3.
    EXPECT_EQ(NavtexMaskToHex(flags), "03FFFFFF");
    EXPECT_EQ(NavtexMaskToText("0000000B"), "A, B, D");
    EXPECT_EQ(NavtexMaskToText("00000007"), "A-C");
    EXPECT_EQ(NavtexMaskToText("00000000"), "<empty>");
    // This mask also sets flags 26 and 27, but the list ends at Z.
    EXPECT_EQ(NavtexMaskToText("0FFFFFFF"), "A-Z");
    // The 2 is the seventh digit from the end and covers flags 24 to 27; its second bit is flag
    // 25, Z.
    EXPECT_EQ(NavtexMaskToText("02000003"), "A, B, Z");

    NavtexMaskFromHex("0000000b", flags, 1);  // lower case: that group keeps the default
    EXPECT_EQ(flags[0] + flags[1] + flags[2] + flags[3], 4);
    EXPECT_EQ(flags[4], 0);
    NavtexMaskFromHex("F", flags, 0);
    // One digit sets flags 0 to 3 and the default clears the others up to 25. Flags 26 to 31 are
    // zero already, from the eight-digit text before.
    EXPECT_EQ(NavtexMaskToHex(flags), "0000000F");
    EXPECT_EQ(NavtexMaskToBits(NavtexMaskFromBits(0x0FFFFFFF)), 0x0FFFFFFFu);
    NavtexMaskFromHex("0FFFFFFF", flags, 0);
    // Compares all 32 flags, so bits 26 and 27 beyond the letters must agree too.
    EXPECT_EQ(flags, NavtexMaskFromBits(0x0FFFFFFF));
}

}  // namespace
}  // namespace korvan::core
