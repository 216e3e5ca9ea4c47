/*
 * Sends the charts report out as screen page files, to a printer and as a PDF, inside a temporary
 * program folder. The tests put files in place that help or hinder the run, call an output
 * function with its command arguments, and then check the return value, the text of the error file
 * and what is left on disk. One form is shared by the helpers and the test body, so its layout
 * carries over from call to call within a test, and Rows has to come before the output call that
 * should show the rows.
 */
#include "apps/repolin/ReportOutput.h"

#include <gtest/gtest.h>

#include "apps/repolin/ReportPaths.h"
#include "platform/print/PageFiles.h"
#include "tests/PdfFacts.h"
#include "tests/TestSupport.h"

namespace korvan::repolin {
namespace {

namespace fs = std::filesystem;
using korvan::test::TempProgramFolder;

// A form of `rows` rows; with `pagePerRow` every row fills a page of its own.
class ReportOutputTest : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(home / "Temp/Charts"); }
    void Rows(int rows, bool pagePerRow = false)
    {
        form.Data.Rows.assign(size_t(rows), {"GB100001", 3, 2, "05 Mar 2013", kStatusUpToDate, kActionNoAction});
        // The title block's 320 pixels take about 85 mm, so a row 1000 high takes about 265 mm and
        // two cannot share a 297 mm sheet.
        if (pagePerRow) form.ChartsDetailBand.height = 1000;
    }
    std::string ErrorText() const { return korvan::test::readFile(home / "Repolin_error.txt"); }
    std::vector<std::string> Pages() const
    {
        std::vector<std::string> names;
        // The iterator's order is unspecified, hence the sort. Subfolders are listed too, and a
        // missing Screen folder throws.
        for (const auto& entry : fs::directory_iterator(home / "Temp/Charts/Screen")) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempProgramFolder home;
    TReportCharts form;
};

TEST_F(ReportOutputTest, ScreenPagesReplaceTheOldOnesFromPageOne)
{
    // The new report has three pages, so page0007.emf would survive if files were merely
    // overwritten.
    home.write("Temp/Charts/Screen/page0007.emf", "old");
    home.write("Temp/Charts/Screen/notes.txt", "old");
    fs::create_directories(home / "Temp/Charts/Screen/kept");
    Rows(3, true);
    ASSERT_TRUE(RenderScreenPages(form, {"screen"}));
    EXPECT_EQ(Pages(), (std::vector<std::string>{"kept", "page0001.emf", "page0002.emf", "page0003.emf"}));
    EXPECT_EQ(print::SvgPageSizeMm(home / "Temp/Charts/Screen/page0002.emf"), QSizeF(210, 297));
    EXPECT_EQ(form.PreparedFor, kPreparedForScreen) << "the pages stay prepared";
}

TEST_F(ReportOutputTest, ScreenColoursAreAllThreeOrNone)
{
    // Colours count only when all three are given, and a further argument is ignored. 8421504 is
    // 0x808080. In the case with "0x808080" the valid background 0 would be black, yet the band
    // stays white: nothing is taken over until all three have passed.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
        TColor text, band, header;
    } cases[] = {
        {{"screen"}, "", kBlack, kWhite, kHeaderGrey},
        {{"screen", "16777215", "0"}, "", kBlack, kWhite, kHeaderGrey},
        {{"screen", "16777215", "0", "8421504", "more"}, "", kWhite, kBlack, 0x808080},
        {{"screen", "-1", "0", "0"}, "Repolin: Invalid fg_col specified.", kBlack, kWhite, kHeaderGrey},
        {{"screen", "0", "white", "0"}, "Repolin: Invalid bg_col specified.", kBlack, kWhite, kHeaderGrey},
        {{"screen", "0", "0", "0x808080"}, "Repolin: Invalid bg_col_header specified.", kBlack, kWhite, kHeaderGrey},
        {{"screen", "0", "0", "99999999999"}, "Repolin: Invalid bg_col_header specified.", kBlack, kWhite, kHeaderGrey},
    };
    for (const auto& c : cases) {
        // Leftovers of the case before would pass for this one's result, so the form is new and
        // the old error file and pages go first.
        TReportCharts fresh;
        fs::remove(home / "Repolin_error.txt");
        fs::remove_all(home / "Temp/Charts/Screen");
        EXPECT_EQ(RenderScreenPages(fresh, c.arguments), c.error.empty()) << c.arguments.size();
        EXPECT_EQ(ErrorText(), c.error);
        EXPECT_EQ(fresh.ScreenTextColor, c.text);
        EXPECT_EQ(fresh.ScreenBandColor, c.band);
        EXPECT_EQ(fresh.ScreenHeaderColor, c.header);
        EXPECT_EQ(fs::exists(home / "Temp/Charts/Screen/page0001.emf"), c.error.empty()) << c.error;
        if (c.error.empty()) {
            EXPECT_EQ(fresh.TextColor, c.text) << "laid out in them";
        }
    }
}

// Clearing the folder spares subfolders, so page0002.emf is still there when page 2 is due. Page 1
// has been written by then and has to be taken back.
TEST_F(ReportOutputTest, APageThatCannotBeSavedLeavesNoPagesBehind)
{
    fs::create_directories(home / "Temp/Charts/Screen/page0002.emf");  // in the way of page 2
    Rows(3, true);
    EXPECT_FALSE(RenderScreenPages(form, {"screen"}));
    EXPECT_EQ(ErrorText(), "Repolin: Exception occurred while saving page 2 (screen).");
    EXPECT_EQ(Pages(), (std::vector<std::string>{"page0002.emf"})) << "only the folder in the way";
}

TEST_F(ReportOutputTest, MoreThan9999PagesAreTooMany)
{
    home.write("Temp/Charts/Screen/page0001.emf", "old");
    // 10000 is the first count that no longer fits the four digits of the page names.
    Rows(10000, true);
    EXPECT_FALSE(RenderScreenPages(form, {"screen"}));
    EXPECT_EQ(ErrorText(), "Repolin: Charts report contains too many pages.");
    EXPECT_TRUE(Pages().empty()) << "the old pages went before the count was known";
}

TEST_F(ReportOutputTest, AScreenFolderThatCannotBeMade)
{
    // A file of the same name keeps the folder from being created.
    home.write("Temp/Charts/Screen", "a file");
    EXPECT_FALSE(RenderScreenPages(form, {"screen"}));
    EXPECT_EQ(ErrorText(), "Repolin: Could not create directory '" + (home / "Temp/Charts/Screen").string() + "'.");
}

TEST_F(ReportOutputTest, PrintingNeedsAPrinter)
{
    home.write("Platform.ini", "[Printer]\nDevice=none\n");
    EXPECT_FALSE(PrintReport(form));
    EXPECT_EQ(ErrorText(), "Repolin: No printer is installed.");

    // The ini file changes between two calls and the second must see it, so the device may not be
    // remembered from the first.
    home.write("Platform.ini", "[Printer]\nDevice=printed.pdf\n");
    Rows(100);
    form.PrepareForScreen(false);
    ASSERT_TRUE(PrintReport(form));
    const korvan::test::PdfFacts facts = korvan::test::ReadPdfFacts(home / "printed.pdf");
    EXPECT_EQ(facts.pages, 2);
    EXPECT_NE(facts.text.find("ENC Update Status Report"), std::string::npos);
    EXPECT_EQ(form.PreparedFor, kPreparedForScreen) << "printing lays the report out on its own";
}

TEST_F(ReportOutputTest, APdfNeedsItsNameAndTheConverter)
{
    EXPECT_FALSE(SaveReportPdf(form, {"pdf"}));
    EXPECT_EQ(ErrorText(), "Repolin: No pdf filename specified.");

    // This test program has no converter beside it; an older PDF stays as it was.
    const fs::path old = home.write("out/report.pdf", "old pdf");
    EXPECT_FALSE(SaveReportPdf(form, {"pdf", old.string()}));
    EXPECT_EQ(ErrorText(), "Repolin: Save to PDF failed. Reason: srnemf2pdf.exe is missing.");
    EXPECT_EQ(korvan::test::readFile(old), "old pdf");

    // The converter is missing here as well, so the destination has to be tested before it for
    // this reason to come out.
    fs::create_directories(home / "out/folder.pdf");
    EXPECT_FALSE(SaveReportPdf(form, {"pdf", (home / "out/folder.pdf").string()}));
    EXPECT_EQ(ErrorText(), "Repolin: Save to PDF failed. Reason: Destination file already exists and could not be deleted.");

    std::string reason;
    // A screen layout made beforehand has to survive an export that fails.
    form.PrepareForScreen(false);
    EXPECT_FALSE(form.ExportReportPdf("", reason));
    EXPECT_EQ(reason, "No destination filename specified.");
    EXPECT_EQ(form.PreparedFor, kPreparedForScreen) << "prepared as it was";
}

}  // namespace
}  // namespace korvan::repolin
