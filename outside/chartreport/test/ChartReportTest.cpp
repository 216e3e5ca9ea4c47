/*
 * Checks that CreateChartReport chooses its component by the ChartReport entry under [Outside] in
 * Platform.ini: Off yields none, an empty file or "on" yields the store's component, and a path
 * yields the fixture. The ini file must be in the program folder before the component is created.
 * The fixture's test then follows its calls into the log that they leave.
 */
#include "outside/chartreport/ChartReport.h"

#include <gtest/gtest.h>

#include "outside/chartreport/FixtureChartReport.h"
#include "tests/TestSupport.h"

namespace korvan::chartreport {
namespace {

using korvan::test::TempProgramFolder;
using win::Variant;

TEST(ChartReportTest, OffMeansNoComponentIsRegistered)
{
    TempProgramFolder home;
    home.write("Platform.ini", "[Outside]\nChartReport=Off\n");
    std::unique_ptr<IChartReport> component;
    EXPECT_EQ(CreateChartReport(component), win::REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(component);
}

TEST(ChartReportTest, TheStoresComponentIsTheDefault)
{
    TempProgramFolder home;
    for (const char* ini : {"", "[Outside]\nchartreport=on\n"}) {
        home.write("Platform.ini", ini);
        std::unique_ptr<IChartReport> component;
        ASSERT_EQ(CreateChartReport(component), win::S_OK);
        std::string report;
        // E_INVALIDARG marks the store's component here, since a fixture that cannot read its text
        // answers E_FAIL.
        EXPECT_EQ(component->GenerateReport("NOAA", report), win::E_INVALIDARG) << "no chart database here";
    }
}

TEST(ChartReportTest, AFixtureAnswersItsTextAndRecordsTheCalls)
{
    TempProgramFolder home;
    home.write("Platform.ini", "[Outside]\nchartreport=answers/report.xml\n");
    home.write("answers/report.xml", "<ChartReport/>");
    std::unique_ptr<IChartReport> component;
    ASSERT_EQ(CreateChartReport(component), win::S_OK);
    EXPECT_EQ(component->SetReportProperty(REPORT_PROPERTY_PYRAMID, Variant(int32_t(1))), win::S_OK);
    EXPECT_EQ(component->SetReportProperty(REPORT_PROPERTY_ROUTE, Variant(std::vector<int32_t>{1, -2, 3, 4})), win::S_OK);
    EXPECT_EQ(component->SetReportProperty(REPORT_PROPERTY_BUFFER_SIZE_NM, Variant(1.5)), win::S_OK);
    EXPECT_EQ(component->SetReportProperty(REPORT_PROPERTY_PATH_ENC_ROOT, Variant("/x/ENC_ROOT")), win::S_OK);
    EXPECT_EQ(component->SetReportProperty(REPORT_PROPERTY_BUFFER_SIZE_NM, Variant(int32_t(1))), win::DISP_E_TYPEMISMATCH)
        << "checked as the store's component checks";
    std::string report;
    ASSERT_EQ(component->GenerateReport("(S63-GB)", report), win::S_OK);
    EXPECT_EQ(report, "<ChartReport/>");
    // The refused integer buffer size is logged too, so the log holds what the caller sent and not
    // what was accepted. The route's line gives the count 4 ahead of its numbers.
    EXPECT_EQ(korvan::test::readFile(FixtureChartReport::CallsFile(home / "answers/report.xml")),
              "SetReportProperty 3 VT_I4 1\n"
              "SetReportProperty 0 VT_ARRAY|VT_I4 4 1 -2 3 4\n"
              "SetReportProperty 1 VT_R8 1.5\n"
              "SetReportProperty 4 VT_BSTR /x/ENC_ROOT\n"
              "SetReportProperty 1 VT_I4 1\n"
              "GenerateReport (S63-GB)\n");

    // The text is read when the report is generated, so removing the file after creation still
    // makes the call fail.
    std::filesystem::remove(home / "answers/report.xml");
    EXPECT_EQ(component->GenerateReport("(S63-GB)", report), win::E_FAIL) << "a fixture that cannot be read";
}

}  // namespace
}  // namespace korvan::chartreport
