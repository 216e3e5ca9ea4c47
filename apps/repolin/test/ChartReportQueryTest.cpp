/*
 * Checks which calls RunChartReportQuery makes on the chart report component, in what order, and
 * which text it returns when one fails. A temporary program folder directs the query to a fixture
 * component that answers with a file and records its calls in another. Each test changes the query
 * data or that folder, runs the query and compares the returned text, the answer or the record.
 */
#include "apps/repolin/ChartReportQuery.h"

#include <gtest/gtest.h>

#include "outside/chartreport/FixtureChartReport.h"
#include "tests/TestSupport.h"

namespace korvan::repolin {
namespace {

using korvan::test::TempProgramFolder;

class ChartReportQueryTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The ini entry selects the fixture and names its answer file; a test makes the component
        // fail by changing one of these two files.
        home.write("Platform.ini", "[Outside]\nchartreport=answer.xml\n");
        home.write("answer.xml", "<ChartReport/>");
        data.DatabaseName = "(S63-GB)";
    }
    // The record covers the latest query: after a second run the tests find that run's calls
    // alone.
    std::string Calls() const { return korvan::test::readFile(chartreport::FixtureChartReport::CallsFile(home / "answer.xml")); }

    TempProgramFolder home;
    TReportChartsData data;
    std::string xml;
};

TEST_F(ChartReportQueryTest, ThePropertiesGoInTheirOrder)
{
    data.RouteLoaded = true;
    data.Pyramid = true;
    // The second member of a point is sent first, so {-34, 12} becomes "12 -34", and three points
    // make an array of 6 values.
    data.RoutePoints = {{-34, 12}, {78, 56}, {-1, -2}};
    data.BufferSizeNm = 1.5;
    EXPECT_EQ(RunChartReportQuery(data, xml), "");
    EXPECT_EQ(xml, "<ChartReport/>");
    EXPECT_EQ(Calls(), "SetReportProperty 3 VT_I4 1\n"
                       "SetReportProperty 0 VT_ARRAY|VT_I4 6 12 -34 56 78 -2 -1\n"
                       "SetReportProperty 2 VT_I4 1\n"
                       "SetReportProperty 1 VT_R8 1.5\n"
                       "GenerateReport (S63-GB)\n");

    // Without Pyramid, property 3 is left out instead of being sent as 0. AllCharts turns property
    // 2 from 1 to 0.
    data.Pyramid = false;
    data.AllCharts = true;
    EXPECT_EQ(RunChartReportQuery(data, xml), "");
    EXPECT_EQ(Calls(), "SetReportProperty 0 VT_ARRAY|VT_I4 6 12 -34 56 78 -2 -1\n"
                       "SetReportProperty 2 VT_I4 0\n"
                       "SetReportProperty 1 VT_R8 1.5\n"
                       "GenerateReport (S63-GB)\n");
}

TEST_F(ChartReportQueryTest, WithoutARouteNeitherRouteNorPyramid)
{
    // Pyramid depends on a loaded route too: although it is set, property 3 is missing from the
    // record.
    data.Pyramid = true;
    data.RoutePoints = {{1, 2}};  // read before a failure, but not loaded
    EXPECT_EQ(RunChartReportQuery(data, xml), "");
    EXPECT_EQ(Calls(), "SetReportProperty 2 VT_I4 1\n"
                       "SetReportProperty 1 VT_R8 1\n"
                       "GenerateReport (S63-GB)\n");
}

TEST_F(ChartReportQueryTest, TheEncRootIsCheckedAndThenSent)
{
    data.EncRootPath = (home / "Exchange/ENC_ROOT").string();
    EXPECT_EQ(RunChartReportQuery(data, xml), "Invalid path to ENC product information.\nDetails: Folder '" + data.EncRootPath + "' does not exist.");
    // The folder is checked after properties 2 and 1 are set, so these are on record while
    // property 4 and GenerateReport are not.
    EXPECT_EQ(Calls(), "SetReportProperty 2 VT_I4 1\nSetReportProperty 1 VT_R8 1\n");

    home.write("Exchange/SERIAL.ENC", std::string(40, 'S') + "\r\n");
    home.write("Exchange/INFO/PRODUCTS.TXT", "");
    std::filesystem::create_directories(home / "Exchange/ENC_ROOT");
    EXPECT_EQ(RunChartReportQuery(data, xml), "");
    EXPECT_EQ(Calls(), "SetReportProperty 2 VT_I4 1\nSetReportProperty 1 VT_R8 1\nSetReportProperty 4 VT_BSTR " + data.EncRootPath +
                           "\nGenerateReport (S63-GB)\n");
}

TEST_F(ChartReportQueryTest, EachFailingCallHasItsText)
{
    // Each step repairs the fault of the one before, since the query stops at its first failure
    // and would otherwise return the earlier text again.
    data.DatabaseName.clear();
    EXPECT_EQ(RunChartReportQuery(data, xml), "No database name was specified for chart report.");

    data.DatabaseName = "NOAA";
    data.BufferSizeNm = -1;
    EXPECT_EQ(RunChartReportQuery(data, xml), "Failed to set chart report REPORT_PROPERTY_BUFFER_SIZE_NM. (hr=0x80070057)");

    data.BufferSizeNm = 1;
    data.RouteLoaded = true;
    data.RoutePoints = {{0, 0x40000001}};  // beyond the pole
    EXPECT_EQ(RunChartReportQuery(data, xml), "Failed to set chart report route. (hr=0x80070057)");

    // The bad route would fail before GenerateReport is reached, so it is switched off first.
    data.RouteLoaded = false;
    std::filesystem::remove(home / "answer.xml");
    EXPECT_EQ(RunChartReportQuery(data, xml), "Failed to generate chart report for base 'NOAA' (hr=0x80004005)");
    // No query in this test has succeeded, so an empty text here shows that a failed one puts
    // nothing into it.
    EXPECT_EQ(xml, "");

    home.write("Platform.ini", "[Outside]\nchartreport=off\n");
    EXPECT_EQ(RunChartReportQuery(data, xml), "Failed to initialize IChartReport (hr=0x80040154)");
}

}  // namespace
}  // namespace korvan::repolin
