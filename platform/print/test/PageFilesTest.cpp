/*
 * Writes single pages as SVG files, paints them back into images and joins them into PDF files,
 * checking sizes, text and error messages. WriteTestPage supplies the pages; PageFileSeries
 * derives the names of a run of pages from the first one, and WritePdfFromPages takes that list.
 * The writers report failure as a text, so an empty string means success.
 */
#include "platform/print/PageFiles.h"

#include <QImage>

#include <gtest/gtest.h>

#include "platform/print/PdfFromPages.h"
#include "tests/PdfFacts.h"
#include "tests/TestSupport.h"

namespace korvan::print::test {
namespace {

namespace fs = std::filesystem;
using korvan::test::TempProgramFolder;

// A page with a blue square in the middle of its upper half and a text.
std::string WriteTestPage(const fs::path& file, QSizeF mm = {210, 297}, const QString& text = "Cell US4MD81M")
{
    // The drawing is placed in fractions of the sheet, so the same code suits upright and wide
    // pages; the square covers 40 to 60 % of the width and 20 to 30 % of the height.
    return WriteSvgPage(file, mm, [&](QPainter& painter, const QRectF& sheet) {
        painter.fillRect(QRectF(sheet.width() * 0.4, sheet.height() * 0.2, sheet.width() * 0.2, sheet.height() * 0.1), Qt::blue);
        painter.drawText(QRectF(sheet.width() * 0.1, sheet.height() * 0.5, sheet.width() * 0.8, sheet.height() * 0.1), text);
    });
}

TEST(PageFilesTest, APageIsAnSvgDocumentOfTheSheetsSize)
{
    TempProgramFolder home;
    // The name ends in .emf although the content is SVG: the reading functions must go by the
    // content, not by the extension.
    const fs::path file = home / "page0001.emf";
    ASSERT_EQ(WriteTestPage(file), "");
    EXPECT_EQ(SvgPageSizeMm(file), QSizeF(210, 297));
    EXPECT_NE(korvan::test::readFile(file).find(">Cell US4MD81M<"), std::string::npos);

    // Half the sheet's size at 1 pixel a millimetre: the square lands on x 42 to 63 and y 29.6 to
    // 44.4, so (52, 37) is near its centre and (52, 10) lies above it.
    QImage image(105, 148, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ASSERT_TRUE(PaintSvgPage(file, painter, QRectF(0, 0, 105, 148)));
    painter.end();
    EXPECT_EQ(image.pixelColor(52, 37), QColor(Qt::blue)) << "replayed to fill the target";
    EXPECT_EQ(image.pixelColor(52, 10), QColor(Qt::white));
}

TEST(PageFilesTest, AnUnwritablePageSaysWhyAndLeavesNoFile)
{
    TempProgramFolder home;
    // The parent folder does not exist, and the writer must not create it to make the call
    // succeed.
    const std::string error = WriteTestPage(home / "missing" / "page0001.emf");
    EXPECT_NE(error.find((home / "missing" / "page0001.emf").string()), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(home / "missing"));
}

TEST(PageFilesTest, AFileThatIsNoPageIsNotPainted)
{
    TempProgramFolder home;
    const fs::path file = home.write("page0001.emf", "EMF\x01 not svg");
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_FALSE(PaintSvgPage(file, painter, QRectF(0, 0, 10, 10)));
    // isEmpty holds for a zero size as well as for an invalid one, so the check does not depend on
    // which of them marks a failure.
    EXPECT_TRUE(SvgPageSizeMm(file).isEmpty());
    EXPECT_FALSE(PaintSvgPage(home / "none.emf", painter, QRectF(0, 0, 10, 10)));
}

TEST(PdfFromPagesTest, PageSeriesFollowTheFirstPagesNumber)
{
    using Paths = std::vector<fs::path>;
    // Only names are worked out here; none of these files exists. The number keeps its width,
    // zeros included, so 0099 goes on to 0100.
    EXPECT_EQ(PageFileSeries("/t/temp0001.emf", 3), (Paths{"/t/temp0001.emf", "/t/temp0002.emf", "/t/temp0003.emf"}));
    EXPECT_EQ(PageFileSeries("/t/page0099.emf", 2), (Paths{"/t/page0099.emf", "/t/page0100.emf"}));
    EXPECT_EQ(PageFileSeries("/t/p7.svg", 3), (Paths{"/t/p7.svg", "/t/p8.svg", "/t/p9.svg"}));
    EXPECT_FALSE(PageFileSeries("/t/p7.svg", 4)) << "p10 would need a second digit";
    EXPECT_FALSE(PageFileSeries("/t/temp.emf", 1)) << "no number in the name";
    EXPECT_FALSE(PageFileSeries("/t/temp0001.emf", 0));
    EXPECT_FALSE(PageFileSeries("/t/temp0001.emf", -3));
}

TEST(PdfFromPagesTest, EveryPageBecomesAPdfPageOfItsSize)
{
    TempProgramFolder home;
    ASSERT_EQ(WriteTestPage(home / "temp0001.emf", {210, 297}, "first page"), "");
    ASSERT_EQ(WriteTestPage(home / "temp0002.emf", {297, 210}, "wide page"), "");
    ASSERT_EQ(WriteTestPage(home / "temp0003.emf", {210, 297}, "last page"), "");
    const fs::path pdf = home / "out.pdf";
    // Dereferencing the result without a check relies on a name that ends in a number and on a
    // positive count; otherwise there is no list.
    ASSERT_EQ(WritePdfFromPages(*PageFileSeries(home / "temp0001.emf", 3), pdf), "");
    const korvan::test::PdfFacts facts = korvan::test::ReadPdfFacts(pdf);
    EXPECT_EQ(facts.pages, 3);
    // Sizes are in points: 210 / 25.4 * 72 is about 595 and 297 / 25.4 * 72 about 842. The wide
    // second page shows that each page keeps its own size.
    EXPECT_EQ(facts.pageSizes, (std::vector<std::string>{"595 x 842", "842 x 595", "595 x 842"}));
    EXPECT_NE(facts.text.find("first page"), std::string::npos);
    EXPECT_NE(facts.text.find("wide page"), std::string::npos);
    EXPECT_NE(facts.text.find("last page"), std::string::npos);
}

TEST(PdfFromPagesTest, AMissingOrBrokenPageOrAnUnwritablePdfFails)
{
    TempProgramFolder home;
    ASSERT_EQ(WriteTestPage(home / "temp0001.emf"), "");
    home.write("temp0002.emf", "garbage");
    // In this list and the next the first page is good, so the failure comes with the second, and
    // a.pdf must still not be left behind.
    EXPECT_EQ(WritePdfFromPages({home / "temp0001.emf", home / "temp0003.emf"}, home / "a.pdf"),
              "missing page: " + (home / "temp0003.emf").string());
    EXPECT_EQ(WritePdfFromPages({home / "temp0001.emf", home / "temp0002.emf"}, home / "a.pdf"),
              "not a page document: " + (home / "temp0002.emf").string());
    EXPECT_EQ(WritePdfFromPages({home / "temp0001.emf"}, home / "no" / "a.pdf"), "cannot write " + (home / "no" / "a.pdf").string());
    EXPECT_FALSE(fs::exists(home / "a.pdf"));
}

}  // namespace
}  // namespace korvan::print::test
