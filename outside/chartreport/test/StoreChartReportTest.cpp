/*
 * Runs StoreChartReport against a real chart database and reads the results back out of the XML.
 * The fixture puts a copy of the demo database into a new program folder for each test; a test
 * then sets properties, generates the report and picks out cell names and parts with DatasetNames
 * and PartOf. Cases cover the installed cell alone, a route, a product list, both together,
 * official data only, and an unknown database.
 */
#include "outside/chartreport/StoreChartReport.h"

#include <gtest/gtest.h>

#include <regex>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/chartreport/test/DemoCharts.h"
#include "tests/TestSupport.h"

namespace korvan::chartreport::test {
namespace {

using korvan::test::TempProgramFolder;
using win::Variant;

// Takes points as longitude and latitude but writes latitude first, the order that the route
// property expects.
std::vector<int32_t> RouteArray(std::initializer_list<std::pair<double, double>> lonLat)
{
    std::vector<int32_t> numbers;
    for (const auto& [lon, lat] : lonLat) {
        const ce::GeoPoint p = ce::geo::toGeoPoint(lon, lat);
        numbers.push_back(p.lat);
        numbers.push_back(p.lon);
    }
    return numbers;
}

// The names of the report's data sets, in document order.
std::vector<std::string> DatasetNames(const std::string& xml)
{
    std::vector<std::string> names;
    static const std::regex kName("<Dataset>\\s*<Name>([^<]*)</Name>");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), kName); it != std::sregex_iterator(); ++it) names.push_back((*it)[1]);
    return names;
}

// The text of a data set's part (SENC or PRODUCTSTXT), empty when it has none.
std::string PartOf(const std::string& xml, const std::string& cell, const std::string& part)
{
    const size_t at = xml.find("<Name>" + cell + "</Name>");
    if (at == std::string::npos) return {};
    const size_t end = xml.find("</Dataset>", at);
    const size_t open = xml.find("<" + part + ">", at);
    // A part found beyond the end of this data set belongs to a later cell. Searching from
    // US3NOLIM for SENC, for instance, would land on that of US4MD81M.
    if (open == std::string::npos || open > end) return {};
    // The text starts with the opening tag and stops before the closing one, so expected values
    // end in the indentation of the closing tag.
    return xml.substr(open, xml.find("</" + part + ">", open) - open);
}

class StoreChartReportTest : public testing::Test {
protected:
    // Every test works on its own copy, so cells added to the database in one do not show up in
    // another.
    void SetUp() override { InstallDemoCharts(home.path()); }
    std::string Report(StoreChartReport& component, const std::string& database = kDemoDatabase)
    {
        std::string xml;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(component.GenerateReport(database, xml), win::S_OK);
        return xml;
    }
    TempProgramFolder home;
};

// A route down the bay inside the cell, with its first leg inside the band 5 cell of the
// product list below.
const std::vector<int32_t> kBayRoute = RouteArray({{-76.4124, 38.86}, {-76.418, 38.83}, {-76.44, 38.72}, {-76.432, 38.62}});

// One line for each situation: the installed cell with a newer update (4 against 3), a cell not
// installed but on the bay route, one far from it, one without limits, and a line to be skipped.
constexpr const char* kProducts =
    ":DATE 20130515 03:05\r\n:VERSION 2\r\n:CONTENT PARTIAL\r\n:ENC\r\n"
    "US4MD81M.000,20250722,31,20251020,4,0,38.3,-76.7,39.1,-76.0,,,,,,,,,,,,,,,,,,,,,0,1,0,2,M1;B1,\r\n"
    "US5MD11M.000,20250101,2,,0,0,38.8,-76.45,38.9,-76.35,,,,,,,,,,,,,,,,,,,,,0,1,0,0,M1;B1,\r\n"
    "US5XX99M.000,20250101,1,,0,0,40.0,-70.1,40.1,-70.0,,,,,,,,,,,,,,,,,,,,,0,1,0,0,M1;B1,\r\n"
    "US3NOLIM.000,20250101,5,,0,0,,,,,\r\n"
    "not a product line\r\n";

TEST_F(StoreChartReportTest, TheDemoCellAsInstalled)
{
    StoreChartReport component;
    const std::string xml = Report(component);
    EXPECT_EQ(DatasetNames(xml), (std::vector<std::string>{"US4MD81M"}));
    EXPECT_EQ(PartOf(xml, "US4MD81M", "SENC"),
              "<SENC>\n        <Edition>31</Edition>\n"
              "        <EditionDate formatted=\"22 July 2025\">2025-07-22</EditionDate>\n"
              "        <Update>3</Update>\n"
              "        <UpdateDate formatted=\"23 September 2025\">2025-09-23</UpdateDate>\n      ");
    EXPECT_EQ(PartOf(xml, "US4MD81M", "PRODUCTSTXT"), "");
    // The issue is the sum of the cells' update numbers, here 3 from the one cell, and the date is
    // the later of its two dates.
    for (const char* line : {"<DatabaseName>NOAA</DatabaseName>", "<DatabaseIssue>3</DatabaseIssue>",
                             "<DatabaseDate formatted=\"23 September 2025\">2025-09-23</DatabaseDate>",
                             "<DatabaseImported>TRUE</DatabaseImported>", "<ProductsTxtSpecified>NO</ProductsTxtSpecified>"})
        EXPECT_NE(xml.find(line), std::string::npos) << line;
    EXPECT_EQ(xml.find("<ReferenceDate"), std::string::npos);
    EXPECT_NE(xml.find("<ReportDate formatted=\""), std::string::npos);

    const std::filesystem::path file = home.write("report.xml", xml);
    // Needs xmllint on the path; without it the command fails and so does this check.
    EXPECT_EQ(std::system(("xmllint --noout " + file.string()).c_str()), 0) << "a well-formed document";
}

TEST_F(StoreChartReportTest, WithARouteOnlyTheCellsWithinItsBuffer)
{
    const struct {
        std::vector<int32_t> route;
        double bufferNm;
        std::vector<std::string> cells;
    } cases[] = {
        {kBayRoute, 1.0, {"US4MD81M"}},
        {RouteArray({{-70.0, 40.0}, {-69.0, 40.5}}), 1.0, {}},
        // 1.8 miles north of the cell's coverage, inside its rectangle.
        {RouteArray({{-76.47, 39.03}, {-76.43, 39.03}}), 1.0, {}},
        {RouteArray({{-76.47, 39.03}, {-76.43, 39.03}}), 2.5, {"US4MD81M"}},
        {{}, 1.0, {}},
    };
    // The route at 39.03 N is tried with buffers on both sides of its 1.8 miles, which shows that
    // the coverage counts and not the rectangle. The empty route is still a route: it reaches
    // nothing, so the demo cell is left out instead of being listed as without a route.
    for (const auto& c : cases) {
        StoreChartReport component;
        ASSERT_EQ(component.SetReportProperty(REPORT_PROPERTY_ROUTE, Variant(c.route)), win::S_OK);
        ASSERT_EQ(component.SetReportProperty(REPORT_PROPERTY_BUFFER_SIZE_NM, Variant(c.bufferNm)), win::S_OK);
        EXPECT_EQ(DatasetNames(Report(component)), c.cells) << c.route.size() << " numbers, buffer " << c.bufferNm;
    }
}

TEST_F(StoreChartReportTest, AProductListGivesWhatTheCellsShouldBe)
{
    // The list lies in INFO beside ENC_ROOT, since the report drops ENC_ROOT from the given path
    // before it looks for INFO/PRODUCTS.TXT.
    home.write("S63SYS/Products/US/INFO/PRODUCTS.TXT", kProducts);
    std::filesystem::create_directories(home / "S63SYS/Products/US/ENC_ROOT");
    const std::string encRoot = (home / "S63SYS/Products/US/ENC_ROOT").string();

    StoreChartReport full;
    ASSERT_EQ(full.SetReportProperty(REPORT_PROPERTY_PATH_ENC_ROOT, Variant(encRoot)), win::S_OK);
    std::string xml = Report(full);
    // Names come in sorted order because the report gathers its cells in a map keyed by name.
    // Without a route, US3NOLIM is listed even though it has no limits.
    EXPECT_EQ(DatasetNames(xml), (std::vector<std::string>{"US3NOLIM", "US4MD81M", "US5MD11M", "US5XX99M"}));
    EXPECT_NE(PartOf(xml, "US4MD81M", "SENC"), "");
    EXPECT_EQ(PartOf(xml, "US4MD81M", "PRODUCTSTXT"),
              "<PRODUCTSTXT>\n        <Edition>31</Edition>\n"
              "        <EditionDate formatted=\"22 July 2025\">2025-07-22</EditionDate>\n"
              "        <Update>4</Update>\n"
              "        <UpdateDate formatted=\"20 October 2025\">2025-10-20</UpdateDate>\n      ");
    EXPECT_EQ(PartOf(xml, "US5MD11M", "SENC"), "") << "not installed";
    EXPECT_EQ(PartOf(xml, "US5MD11M", "PRODUCTSTXT").find("UpdateDate"), std::string::npos) << "no update date listed";
    EXPECT_NE(xml.find("<ProductsTxtSpecified>PARTIAL</ProductsTxtSpecified>"), std::string::npos);
    EXPECT_NE(xml.find("<ReferenceDate formatted=\"15 May 2013\">2013-05-15</ReferenceDate>"), std::string::npos);

    // Along the route: the cells that are not installed only where their limits lie near it.
    for (const bool pyramid : {true, false}) {
        StoreChartReport along;
        ASSERT_EQ(along.SetReportProperty(REPORT_PROPERTY_PATH_ENC_ROOT, Variant(encRoot)), win::S_OK);
        ASSERT_EQ(along.SetReportProperty(REPORT_PROPERTY_ROUTE, Variant(kBayRoute)), win::S_OK);
        ASSERT_EQ(along.SetReportProperty(REPORT_PROPERTY_PYRAMID, Variant(int32_t(pyramid))), win::S_OK);
        // The answer is the same without the pyramid. US5MD11M wins the first pieces, but the
        // route runs on south of its limit at 38.8 N to 38.62 N, where US4MD81M is the largest
        // scale left, and one such piece is enough to keep a cell. US5XX99M is out of reach, and
        // US3NOLIM cannot be placed.
        EXPECT_EQ(DatasetNames(Report(along)), (std::vector<std::string>{"US4MD81M", "US5MD11M"})) << pyramid;
    }
    // A route wholly within the band 5 cell: without the pyramid only the largest scale there.
    for (const bool pyramid : {true, false}) {
        StoreChartReport inner;
        ASSERT_EQ(inner.SetReportProperty(REPORT_PROPERTY_PATH_ENC_ROOT, Variant(encRoot)), win::S_OK);
        // The route stays at least 0.04 degrees, or 2.4 miles, north of the band 5 cell's southern
        // limit, so that cell reaches all its pieces. US4MD81M reaches them too but is nowhere the
        // largest scale, so it stays only with the pyramid.
        ASSERT_EQ(inner.SetReportProperty(REPORT_PROPERTY_ROUTE, Variant(RouteArray({{-76.41, 38.86}, {-76.418, 38.84}}))), win::S_OK);
        ASSERT_EQ(inner.SetReportProperty(REPORT_PROPERTY_BUFFER_SIZE_NM, Variant(0.5)), win::S_OK);
        ASSERT_EQ(inner.SetReportProperty(REPORT_PROPERTY_PYRAMID, Variant(int32_t(pyramid))), win::S_OK);
        const std::vector<std::string> expected =
            pyramid ? std::vector<std::string>{"US4MD81M", "US5MD11M"} : std::vector<std::string>{"US5MD11M"};
        EXPECT_EQ(DatasetNames(Report(inner)), expected) << pyramid;
    }

    // Offset 34 is the length of the :DATE line (22) plus the :VERSION line (12), and 18 is that
    // of the :CONTENT PARTIAL line, line ends included. A change to the header in kProducts must
    // be carried over here.
    home.write("S63SYS/Products/US/INFO/PRODUCTS.TXT", std::string(kProducts).replace(34, 18, ":CONTENT FULL\r\n"));
    // The same component serves again: it keeps its properties, and the list is read anew for each
    // report.
    EXPECT_NE(Report(full).find("<ProductsTxtSpecified>FULL</ProductsTxtSpecified>"), std::string::npos);
    std::filesystem::remove(home / "S63SYS/Products/US/INFO/PRODUCTS.TXT");
    EXPECT_NE(Report(full).find("<ProductsTxtSpecified>NO</ProductsTxtSpecified>"), std::string::npos) << "no list at the ENC root";
}

TEST_F(StoreChartReportTest, OfficialChartsOnlyLeavesOutTheOthersAndOtherDataIsNoCell)
{
    {
        // The block ends this handle on the database before the reports open it by name.
        std::shared_ptr<ce::Database> db;
        ASSERT_EQ(ce::EngineInstall().open(kDemoDatabase, db), win::S_OK);
        const auto add = [&](const std::string& name, int32_t agency, int32_t kind) {
            ce::DataSetRecord r;
            r.cellName = name;
            r.id = ce::makeDataSetId(0, name);
            r.info.bounds = {ce::geo::toGeoPoint(-76.5, 38.5).lon, ce::geo::toGeoPoint(-76.5, 38.5).lat,
                             ce::geo::toGeoPoint(-76.4, 38.6).lon, ce::geo::toGeoPoint(-76.4, 38.6).lat};
            r.info.agency = agency;
            r.info.kind = kind;
            r.info.edition = 1;
            ce::setRecordName(r.info, name);
            // A fatal assertion leaves only the lambda, not the test, so the second cell is still
            // added after a failure.
            ASSERT_EQ(db->addDataSet(r), win::S_OK);
        };
        add("XX5PRIV1", 3000, 0);
        // Kind 183 is not the chart kind 0 that the report filters on, so this record must be
        // missing from both reports, whatever its agency.
        add("XX5OTHR1", 550, 183);
    }
    StoreChartReport all, official;
    ASSERT_EQ(official.SetReportProperty(REPORT_PROPERTY_OFFICIAL_CHARTS_ONLY, Variant(int32_t(1))), win::S_OK);
    // XX5PRIV1 is a chart cell, so it is listed here; its agency 3000 does not count as official,
    // which removes it from the report below.
    EXPECT_EQ(DatasetNames(Report(all)), (std::vector<std::string>{"US4MD81M", "XX5PRIV1"}));
    EXPECT_EQ(DatasetNames(Report(official)), (std::vector<std::string>{"US4MD81M"}));
}

TEST_F(StoreChartReportTest, ADatabaseThatIsNotInstalledHasNoReport)
{
    StoreChartReport component;
    // The old text shows that the report is cleared before the database is opened, so a failed
    // call leaves an empty string.
    std::string xml = "old";
    EXPECT_EQ(component.GenerateReport("Elsewhere", xml), win::E_INVALIDARG);
    EXPECT_EQ(xml, "");
}

}  // namespace
}  // namespace korvan::chartreport::test
