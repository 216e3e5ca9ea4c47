/*
 * Lays out TestForm reports of chosen row counts and checks where the pages break, what text they
 * show and what is painted. Prepare runs the form's events and stores the pages; PaintPage then
 * replays a stored page into an SVG file, read back as text, or into an image, read back as
 * pixels. The expected numbers follow from TestForm's band heights, so a height changed there
 * moves them.
 */
#include "platform/print/BandReport.h"

#include <QImage>

#include <gtest/gtest.h>

#include "platform/print/PageFiles.h"
#include "platform/print/test/TestForm.h"
#include "tests/TestSupport.h"

namespace korvan::print::test {
namespace {

// The SVG text of a prepared page.
std::string PageText(const TestForm& form, int number)
{
    korvan::test::TempProgramFolder home;
    const std::filesystem::path file = home / "page.svg";
    EXPECT_EQ(WriteSvgPage(file, form.Page().SizeMm(), [&](QPainter& p, const QRectF& sheet) { form.PaintPage(number, p, sheet); }), "");
    return korvan::test::readFile(file);
}

// The brackets on both sides make this match a whole text: "row 3" is not found in "row 39", nor
// the page number "1" in "row 1".
bool Shows(const std::string& page, const std::string& text) { return page.find(">" + text + "<") != std::string::npos; }

// A sheet of 277 mm within its margins holds 39 rows below the title and column header of the
// first page, and 61 below the column header of each further page.
TEST(BandReportTest, FillsThePagesWithRowsBetweenHeaderAndFooter)
{
    // Heights count 1/96 inch: 277 mm is about 1047, and less 360, 42 and 15 that holds 39 rows of
    // 16, or 61 without the title. The cases sit on both sides of each break: 39, 39 + 61 = 100,
    // 100 + 61 = 161.
    const struct {
        int rows;
        int pages;
    } cases[] = {{0, 1}, {1, 1}, {39, 1}, {40, 2}, {100, 2}, {101, 3}, {161, 3}, {162, 4}};
    for (const auto& c : cases) {
        TestForm form(c.rows);
        form.Prepare();
        EXPECT_EQ(form.PageCount(), c.pages) << c.rows << " rows";
    }

    TestForm form(101);
    form.Prepare();
    const std::string first = PageText(form, 1), second = PageText(form, 2), third = PageText(form, 3);
    EXPECT_TRUE(Shows(first, "Test Report"));
    EXPECT_FALSE(Shows(second, "Test Report")) << "the title is on the first page only";
    EXPECT_TRUE(Shows(first, "row 0") && Shows(first, "row 38") && !Shows(first, "row 39"));
    EXPECT_TRUE(Shows(second, "row 39") && Shows(second, "row 99") && !Shows(second, "row 100"));
    EXPECT_TRUE(Shows(third, "row 100"));
    EXPECT_TRUE(Shows(first, "1") && Shows(second, "2") && Shows(third, "3")) << "the page footer on every page, the last included";
}

TEST(BandReportTest, AnEmptyReportIsOnePageWithTitleAndFooter)
{
    TestForm form(0);
    form.Prepare();
    ASSERT_EQ(form.PageCount(), 1);
    const std::string page = PageText(form, 1);
    EXPECT_TRUE(Shows(page, "Test Report") && Shows(page, "1"));
    EXPECT_FALSE(form.PaintPage(2, *std::make_unique<QPainter>(), {})) << "no second page";
}

TEST(BandReportTest, ARowLeftOutTakesNoRoom)
{
    TestForm form(40);
    // TestForm steps to its next row only in DetailAfterPrint, so the layout has to call that for
    // a skipped row too.
    form.leftOut = {3};
    form.Prepare();
    EXPECT_EQ(form.PageCount(), 1) << "39 printed rows fit the first page";
    EXPECT_FALSE(Shows(PageText(form, 1), "row 3"));
}

TEST(BandReportTest, PreparedPagesKeepWhatTheEventsFilledIn)
{
    TestForm form(2);
    form.Prepare();
    // The bands point at these labels, so pages that kept the pointers instead of the text would
    // show the new captions.
    form.cell.caption = "changed later";
    form.heading.caption = "changed title";
    const std::string page = PageText(form, 1);
    EXPECT_TRUE(Shows(page, "row 0") && Shows(page, "row 1") && Shows(page, "Test Report"));
    EXPECT_FALSE(Shows(page, "changed later") || Shows(page, "changed title"));
    form.ReleasePages();
    EXPECT_FALSE(form.HasPages());
}

TEST(BandReportTest, BandsArePaintedInTheirColoursOnWhitePaper)
{
    TestForm form(1);
    form.Prepare();
    // 1 pixel a millimetre: the first detail band runs from 116.4 to 120.6 mm, the paper's
    // margin is the first 10 mm.
    QImage image(210, 297, QImage::Format_RGB32);
    // The grey start tells paper painted white from pixels that nothing touched.
    image.fill(Qt::gray);
    QPainter painter(&image);
    ASSERT_TRUE(form.PaintPage(1, painter, QRectF(0, 0, 210, 297)));
    painter.end();
    // x 100 is right of the label, which ends near 37.5 mm, and y 117 is above the rule near 120
    // mm, so only the band's fill is met.
    EXPECT_EQ(image.pixelColor(100, 117), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(5, 117), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(100, 200), QColor(Qt::white)) << "below the last row the paper shows";
}

}  // namespace
}  // namespace korvan::print::test
