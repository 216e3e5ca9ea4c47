/*
 * Draws numbered page files into a temporary program folder, runs the conversion on them in the
 * test's own process and judges it by return code, finished PDF and error file. The error file is
 * looked for in the folder of the destination PDF, so each test puts the PDF into "out" and reads
 * the reason there.
 */
#include "apps/repolin/srnemf2pdf/PdfConversion.h"

#include <gtest/gtest.h>

#include "platform/print/PageFiles.h"
#include "tests/PdfFacts.h"
#include "tests/TestSupport.h"

namespace korvan::repolin {
namespace {

namespace fs = std::filesystem;
using korvan::test::TempProgramFolder;

// An empty string from WriteSvgPage means success. A failed ASSERT leaves only this helper, not
// the test that called it.
void WritePage(const fs::path& file, const QString& text)
{
    fs::create_directories(file.parent_path());
    ASSERT_EQ(print::WriteSvgPage(file, {210, 297}, [&](QPainter& p, const QRectF& sheet) { p.drawText(sheet.center(), text); }), "");
}

TEST(PdfConversionTest, ConvertsTheNumberedPages)
{
    TempProgramFolder home;
    WritePage(home / "pdf_gen/temp0001.emf", "first page");
    WritePage(home / "pdf_gen/temp0002.emf", "second page");
    home.write("out/srnemf2pdf_error.txt", "an earlier failure\r\n");
    const fs::path pdf = home / "out/report.pdf";
    ASSERT_EQ(RunPdfConversion({(home / "pdf_gen/temp0001.emf").string(), "2", pdf.string()}), 0);
    const korvan::test::PdfFacts facts = korvan::test::ReadPdfFacts(pdf);
    EXPECT_EQ(facts.pages, 2);
    EXPECT_NE(facts.text.find("second page"), std::string::npos);
    EXPECT_FALSE(fs::exists(home / "out/srnemf2pdf_error.txt")) << "an earlier error file goes";
}

TEST(PdfConversionTest, AFailureIsTheFirstLineOfTheErrorFile)
{
    TempProgramFolder home;
    WritePage(home / "pdf_gen/temp0001.emf", "first page");
    const fs::path pdf = home / "out/report.pdf";
    fs::create_directories(home / "out");
    // Only temp0001.emf exists, so a count of "2" gets as far as temp0002.emf and names it as
    // missing. "temp.emf" has no digits to count up from.
    const struct {
        std::vector<std::string> arguments;
        std::string reason;
    } cases[] = {
        {{(home / "pdf_gen/temp0001.emf").string(), "2", pdf.string()}, "missing page: " + (home / "pdf_gen/temp0002.emf").string()},
        {{(home / "pdf_gen/temp0001.emf").string(), "two", pdf.string()}, "Invalid page count: two"},
        {{(home / "pdf_gen/temp0001.emf").string(), "0", pdf.string()}, "Invalid page count: 0"},
        {{(home / "pdf_gen/temp.emf").string(), "1", pdf.string()}, "The page files cannot be numbered from " + (home / "pdf_gen/temp.emf").string()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunPdfConversion(c.arguments), kConversionFailed) << c.reason;
        // The file is compared whole, so a reason left over from the case before would show.
        EXPECT_EQ(korvan::test::readFile(home / "out/srnemf2pdf_error.txt"), c.reason + "\r\n");
        EXPECT_FALSE(fs::exists(pdf));
    }
    // With two arguments there is no destination, hence no folder to look for an error file in,
    // and only the code is checked.
    EXPECT_EQ(RunPdfConversion({"only", "two"}), kConversionFailed);
}

}  // namespace
}  // namespace korvan::repolin
