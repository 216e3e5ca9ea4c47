/*
 * Feeds small hand-written files to the report's data class and checks which lines it accepts,
 * what it stores and which code or text a refusal gives. Options, route and ENC root are covered
 * separately, each through the public members that the loaders fill. Where a loader has to clear
 * old state, the test first sets a value that must disappear.
 */
#include "apps/repolin/ReportChartsData.h"

#include <gtest/gtest.h>

#include "tests/TestSupport.h"

namespace korvan::repolin {
namespace {

using korvan::test::TempProgramFolder;

std::string Config(const std::string& database, const std::string& charts, const std::string& scales,
                   const std::string& encRoot = "", const std::string& edition = "")
{
    return "Ocean Star\r\nMMSI 211234560\r\n" + database + "\r\n" + encRoot + "\r\n" + edition + "\r\n" + charts + "\r\n" + scales + "\r\n";
}

TEST(ReportChartsDataTest, ConfigOptionsTakeTheirWordsInAnyCase)
{
    TempProgramFolder home;
    // Spaces around a word and its case do not matter. The chart word must be "all" or "official",
    // otherwise the file is refused; the scale word never causes a refusal, and anything but
    // "pyramid", such as "pyramids", just means false.
    const struct {
        std::string charts, scales;
        bool loads, all, pyramid;
    } cases[] = {
        {"  ALL ", "coverage", true, true, false},
        {"Official", "PyRaMiD", true, false, true},
        {"official", "  pyramid  ", true, false, true},
        {"official", "", true, false, false},
        {"official", "pyramids", true, false, false},
        {"every", "pyramid", false, false, false},
        {"", "pyramid", false, false, false},
    };
    for (const auto& c : cases) {
        TReportChartsData data;
        // Both start as true, so a false below was set by the loader, also when it refused the
        // file.
        data.AllCharts = data.Pyramid = true;
        EXPECT_EQ(data.LoadReportConfig(home.write("Temp/Charts/config.chd", Config("NOAA", c.charts, c.scales))), c.loads)
            << c.charts << "/" << c.scales;
        EXPECT_EQ(data.AllCharts, c.all) << c.charts;
        EXPECT_EQ(data.Pyramid, c.pyramid) << c.scales;
    }
}

TEST(ReportChartsDataTest, ConfigLinesGoIntoTheDataSet)
{
    TempProgramFolder home;
    TReportChartsData data;
    // The byte E4 becomes the two bytes C3 A4. The edition keeps its spaces, unlike the option
    // words, and an eighth line does no harm.
    ASSERT_TRUE(data.LoadReportConfig(home.write("config.chd", "Ostsee F\xE4hre\r\nMMSI 211234560\r\n(S63-GB)\r\n/media/ENC_ROOT\r\n"
                                                              " 20-2013   \r\nofficial\r\ncoverage\r\nignored\r\n")));
    EXPECT_EQ(data.VesselName, "Ostsee F\xC3\xA4hre") << "Windows-1252 read as UTF-8";
    EXPECT_EQ(data.Identifier, "MMSI 211234560");
    EXPECT_EQ(data.DatabaseName, "(S63-GB)");
    EXPECT_EQ(data.EncRootPath, "/media/ENC_ROOT");
    EXPECT_EQ(data.EditionText, " 20-2013   ") << "taken as it stands";
    EXPECT_EQ(data.DatabaseKind, kDatabaseS63);
    // The code is what stands between "(S63-" and the closing bracket.
    EXPECT_EQ(data.DataServerCode, "GB");

    // The same object is used again on purpose: one line short of seven, the file is refused and
    // the vessel name of the earlier load must not remain.
    EXPECT_FALSE(data.LoadReportConfig(home.write("six.chd", "a\r\nb\r\nc\r\n\r\n\r\nall\r\n"))) << "six lines";
    EXPECT_EQ(data.VesselName, "") << "cleared";
    EXPECT_FALSE(data.LoadReportConfig(home / "missing.chd"));
}

TEST(ReportChartsDataTest, TheDatabaseNameTellsItsKind)
{
    TempProgramFolder home;
    // The prefix is compared with its case, and the bracket must close the name: "(S63-GB)x" is an
    // ordinary database. Only the S63 kind yields a code, so "(S57-noaa)" leaves it empty.
    const struct {
        std::string name;
        int32_t kind;
        std::string code;
    } cases[] = {
        {"(S63-GB)", kDatabaseS63, "GB"}, {"(S63-GB)x", kDatabaseOther, ""}, {"(S63-GB", kDatabaseOther, ""},
        {"(S57-noaa)", kDatabaseS57, ""}, {"(S57)", kDatabaseS57, ""},      {"(s57-noaa)", kDatabaseOther, ""},
        {"(S57", kDatabaseOther, ""},     {"NOAA", kDatabaseOther, ""},
    };
    for (const auto& c : cases) {
        TReportChartsData data;
        ASSERT_TRUE(data.LoadReportConfig(home.write("config.chd", Config(c.name, "all", "coverage"))));
        EXPECT_EQ(data.DatabaseKind, c.kind) << c.name;
        EXPECT_EQ(data.DataServerCode, c.code) << c.name;
    }
}

TEST(ReportChartsDataTest, RouteFilesAreReadOrRefusedWithTheirCode)
{
    TempProgramFolder home;
    const std::string head = "Chesapeake\r\nBaltimore\r\nNorfolk\r\n";
    // The file has latitude first, the stored point longitude first: "12|-34|" becomes {-34, 12}.
    // The buffer takes a decimal comma, "1,50" being 1.5, while "1.5" is refused and an empty line
    // means 1.0. Blank lines between points are skipped, fields after the second are ignored and
    // the last separator may be absent. A leading space or a letter spoils a number, and
    // 5000000000 is refused because it does not fit 32 bits.
    const struct {
        std::string text;
        int32_t code;
        double buffer;
        std::vector<ce::GeoPoint> points;  // lon, lat
    } cases[] = {
        {head + "1,50\r\n12|-34|\r\n56|78\r\n", kRouteLoaded, 1.5, {{-34, 12}, {78, 56}}},
        {head + "\r\n\r\n\r\n", kRouteLoaded, 1.0, {}},
        {head + "1,5\r\n1|2|3|4|\r\n\r\n-1|-1|\r\n", kRouteLoaded, 1.5, {{2, 1}, {-1, -1}}},
        {head + "1\r\n", kRouteTooFewLines, 1.0, {}},
        {head + "1.5\r\n12|34|\r\n\r\n", kRouteBadBuffer, 1.0, {}},
        {head + "x\r\n12|34|\r\n\r\n", kRouteBadBuffer, 1.0, {}},
        {head + "1,00\r\n12|\r\n\r\n", kRouteBadPoint, 1.0, {}},
        {head + "1,00\r\n12\r\n\r\n", kRouteBadPoint, 1.0, {}},
        {head + "1,00\r\n12|3a|\r\n\r\n", kRouteBadPoint, 1.0, {}},
        {head + "1,00\r\n12|34|\r\n5000000000|1|\r\n", kRouteBadPoint, 1.0, {{34, 12}}},
        {head + "1,00\r\n 12|34|\r\n\r\n", kRouteBadPoint, 1.0, {}},
    };
    for (const auto& c : cases) {
        TReportChartsData data;
        // Set beforehand so that each refusal has to reset it.
        data.RouteLoaded = true;
        EXPECT_EQ(data.LoadReportRoute(home.write("route.chd", c.text)), c.code) << c.text;
        EXPECT_EQ(data.RouteLoaded, c.code == kRouteLoaded);
        EXPECT_EQ(data.BufferSizeNm, c.buffer) << c.text;
        // Points read before a bad line stay, as in the case with {34, 12}. Whoever uses them must
        // go by the code or RouteLoaded, not by whether the list is empty.
        EXPECT_EQ(data.RoutePoints, c.points) << c.text;
        // The names are taken even if the buffer or a point is refused later; for a file with too
        // few lines nothing is asserted about them.
        if (c.code != kRouteTooFewLines) {
            EXPECT_EQ(data.DestinationName, "Norfolk");
        }
    }
    TReportChartsData data;
    EXPECT_EQ(data.LoadReportRoute(home / "missing.chd"), kRouteNotOpened);
}

TEST(ReportChartsDataTest, TheRouteVectorIsLatitudeThenLongitudeOfEachPoint)
{
    TReportChartsData data;
    data.RoutePoints = {{10, 11}, {20, 21}, {30, 31}};
    // The 99 must vanish: the vector is replaced, not added to.
    std::vector<int32_t> numbers{99};
    ASSERT_TRUE(data.GetRouteVector(numbers));
    EXPECT_EQ(numbers, (std::vector<int32_t>{11, 10, 21, 20, 31, 30}));
}

// The checks come in a fixed order, and each step below mends just the fault reported last, so the
// next message shows what is looked at next: the folder, the two files, then the content of the
// serial file.
TEST(ReportChartsDataTest, TheEncRootNeedsItsSerialFileAndProductList)
{
    TempProgramFolder home;
    const std::string base = (home / "Exchange").string();
    std::filesystem::create_directories(home / "Exchange/ENC_ROOT");
    TReportChartsData data;
    std::string details;
    EXPECT_TRUE(data.ValidateEncRoot(details)) << "nothing to check";

    data.EncRootPath = base + "/Elsewhere/ENC_ROOT";
    EXPECT_FALSE(data.ValidateEncRoot(details));
    EXPECT_EQ(details, "Folder '" + data.EncRootPath + "' does not exist.");

    // Both files are looked for beside ENC_ROOT, in its parent folder, not inside it.
    data.EncRootPath = base + "/ENC_ROOT";
    EXPECT_FALSE(data.ValidateEncRoot(details));
    EXPECT_EQ(details, "File '" + base + "/SERIAL.ENC' does not exist.");
    // An empty file is enough for the test of existence, so the complaint moves on to the product
    // list; the content is judged only once both files are there.
    home.write("Exchange/SERIAL.ENC", "");
    EXPECT_FALSE(data.ValidateEncRoot(details));
    EXPECT_EQ(details, "File '" + base + "/INFO/PRODUCTS.TXT' does not exist.");
    // Written in lower case although the message asks for INFO/PRODUCTS.TXT, so the search must
    // ignore case on file systems that tell the two apart.
    home.write("Exchange/info/products.txt", ":DATE 20130515 03:05\r\n");
    EXPECT_FALSE(data.ValidateEncRoot(details)) << "found without regard to case";
    EXPECT_EQ(details, "Serial.enc file has too few lines");
    // 34 characters are refused and 35 accepted, which fixes the shortest valid line on both
    // sides.
    home.write("Exchange/SERIAL.ENC", std::string(34, 'x') + "\r\n");
    EXPECT_FALSE(data.ValidateEncRoot(details));
    EXPECT_EQ(details, "Serial.enc file content is too short");
    home.write("Exchange/SERIAL.ENC", std::string(35, 'x') + "\r\n");
    EXPECT_TRUE(data.ValidateEncRoot(details));

    data.EncRootPath = base;  // a path without ENC_ROOT is its own exchange set folder
    EXPECT_TRUE(data.ValidateEncRoot(details));
}

}  // namespace
}  // namespace korvan::repolin
