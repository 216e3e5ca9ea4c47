/*
 * Checks the layout and the painted look of the charts report form without a printer or a window.
 * Report fills in the data by hand in its prepared state, a Prepare call lays it out into pages,
 * and the pages are painted either into an SVG file whose text is searched or into an image whose
 * pixels are read. Painting and PageCount work on the last layout, so changed data shows only
 * after a new one.
 */
#include "apps/repolin/TReportCharts.h"

#include <QImage>
#include <QPainter>

#include <cmath>

#include <gtest/gtest.h>

#include "platform/print/PageFiles.h"
#include "tests/TestSupport.h"

namespace korvan::repolin {
namespace {

// The data set of a report of `rows` cells, `upToDate` of them up to date.
TReportChartsData Report(int rows, int upToDate = 0, bool route = false)
{
    TReportChartsData data;
    data.VesselName = "Ocean Star";
    data.Identifier = "MMSI 211234560";
    data.UpdateReferenceText = "None";
    data.ReportDateText = "20 May 2013";
    data.ContentText = route ? "Filtered for Route Plan \"Dover - Calais\"" : "Full";
    data.DataServerText = "Data Server: GB";
    data.RouteLoaded = route;
    data.StartWaypointText = "Dover [51\xC2\xB0" "07.00'N, 001\xC2\xB0" "19.00'E]";
    data.EndWaypointText = "Calais [50\xC2\xB0" "58.00'N, 001\xC2\xB0" "51.00'E]";
    // Names count up from GB100000, so a name tells the row's place: GB100038 is row 39. The rows
    // that are up to date come first.
    for (int n = 0; n < rows; ++n) {
        const bool fresh = n < upToDate;
        data.Rows.push_back({"GB" + std::to_string(100000 + n), 3, 2, "05 Mar 2013", fresh ? kStatusUpToDate : kStatusNotUpToDate,
                             fresh ? kActionNoAction : kActionUpdate});
    }
    // The withdrawn and unknown counts keep their defaults, which print as 0 / 50 for 50 cells.
    data.TotalCount = rows;
    data.UpToDateCount = upToDate;
    data.NotUpToDateCount = rows - upToDate;
    return data;
}

// The form must have been prepared before. The empty string expected here means that the page was
// written without an error.
std::string PageText(const TReportCharts& form, int number)
{
    korvan::test::TempProgramFolder home;
    EXPECT_EQ(print::WriteSvgPage(home / "page.svg", form.Page().SizeMm(), [&](QPainter& p, const QRectF& sheet) { form.PaintPage(number, p, sheet); }),
              "");
    return korvan::test::readFile(home / "page.svg");
}

// The angle brackets tie the match to a whole text element, so "2" is not found in "12 / 50", nor
// "0" in "0 / 0".
bool Shows(const std::string& page, const std::string& text) { return page.find(">" + text + "<") != std::string::npos; }

TEST(TReportChartsTest, TheTitleBlockAndSummary)
{
    TReportCharts form;
    // With 38 rows up to date, GB100038 is the first that is not, and it is also the last row that
    // fits on page 1 of a route report. One page thus shows both statuses and both actions.
    form.Data = Report(50, 38, true);
    form.PrepareForOutput(false);
    EXPECT_EQ(form.ChartsTitleBand.height, 360);
    EXPECT_EQ(form.QRTILabelChartStatusSum.rect.top(), 200);
    EXPECT_EQ(form.qrTIUnknown.rect.top(), 320);
    const std::string page = PageText(form, 1);
    for (const char* text : {"ENC Update Status Report", "Vessel Name:", "Ocean Star", "MMSI 211234560", "ENC Update Reference Date:", "None",
                             "Date of Report:", "20 May 2013", "Start WP:", "Dover [51\xC2\xB0" "07.00'N, 001\xC2\xB0" "19.00'E]", "End WP:",
                             "Chart Status Summary", "Count", "50", "38 / 50", "12 / 50", "0 / 50", "Data Server: GB", "Cell Name",
                             "Issue Date", "GB100000", "Up to date", "No action", "GB100038", "Not Up to date", "To be Updated"})
        EXPECT_TRUE(Shows(page, text)) << text;

    // Report replaces the whole data set, so AllCharts has to be set after it. The form is already
    // prepared for output, so the new data needs a forced layout.
    form.Data = Report(0);
    form.Data.AllCharts = true;
    form.PrepareForOutput(true);
    EXPECT_EQ(form.ChartsTitleBand.height, 320) << "no route: the summary 40 pixels higher";
    EXPECT_EQ(form.QRTILabelChartStatusSum.rect.top(), 160);
    ASSERT_EQ(form.PageCount(), 1) << "a report without rows still has its page";
    const std::string empty = PageText(form, 1);
    EXPECT_TRUE(Shows(empty, "Chart Update Status Report") && Shows(empty, "Update Reference Date:"));
    EXPECT_FALSE(Shows(empty, "Start WP:") || Shows(empty, "End WP:"));
    EXPECT_TRUE(Shows(empty, "0") && Shows(empty, "0 / 0"));
    EXPECT_FALSE(Shows(empty, "GB100000"));
}

// The report viewer draws a screen page 9 % wider than its page area and cuts the extra band,
// (floor(W x 1.09) - W) / 2 pixels, from every edge: nothing of the page may stand in it.
TEST(TReportChartsTest, NothingOfAPageStandsInTheBandTheViewerCutsAway)
{
    TReportCharts form;
    form.Data = Report(80, 10, true);
    // A screen page's margin takes the band colour, so a white band leaves it blank, while black
    // text or a black header in the margin would be counted.
    form.ScreenTextColor = 0x000000;
    form.ScreenBandColor = 0xFFFFFF;
    form.ScreenHeaderColor = 0x000000;
    form.PrepareForScreen(true);
    ASSERT_GE(form.PageCount(), 2);
    constexpr int kArea = 1000;
    // For 1000 pixels this is (1090 - 1000) / 2 = 45 on each edge, which makes the image 1090
    // wide.
    const int band = (int(std::floor(kArea * 1.09)) - kArea) / 2;
    const int width = kArea + 2 * band;
    const QSizeF sheet = form.Page().SizeMm();
    const int height = int(std::ceil(width * sheet.height() / sheet.width()));
    // Page 1 has the title block and page 2 starts with the column header, so both kinds of page
    // are measured.
    for (int number = 1; number <= 2; ++number) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        ASSERT_TRUE(form.PaintPage(number, painter, QRectF(0, 0, width, height)));
        painter.end();
        // Any pixel that is not pure white counts, so the faint edge of a smoothed letter is
        // caught as well.
        int marked = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((x < band || x >= width - band || y < band || y >= height - band) && image.pixel(x, y) != qRgb(255, 255, 255))
                    ++marked;
        EXPECT_EQ(marked, 0) << "page " << number;
    }
}

TEST(TReportChartsTest, RowsRunOnOverThePages)
{
    TReportCharts form;
    // The title block of a route report leaves room for 39 rows on page 1. The other 11, GB100039
    // to GB100049, go to page 2 under a repeated column header.
    form.Data = Report(50, 0, true);
    form.PrepareForOutput(false);
    ASSERT_EQ(form.PageCount(), 2);
    EXPECT_TRUE(Shows(PageText(form, 1), "GB100038"));
    const std::string second = PageText(form, 2);
    EXPECT_TRUE(Shows(second, "GB100039") && Shows(second, "GB100049") && Shows(second, "Cell Name") && Shows(second, "2"));
    EXPECT_FALSE(Shows(second, "Vessel Name:"));
}

TEST(TReportChartsTest, PreparedPagesAreKeptUntilForcedOrReleased)
{
    TReportCharts form;
    // The empty report gives one page, and the unforced call keeps that page in spite of 100 new
    // rows. A change of target lays out anew without force, so code that changes Data for the same
    // target has to force the layout or release the pages first.
    form.PrepareForScreen(false);
    EXPECT_EQ(form.PreparedFor, kPreparedForScreen);
    form.Data = Report(100);
    form.PrepareForScreen(false);
    EXPECT_EQ(form.PageCount(), 1) << "prepared for the screen already";
    form.PrepareForOutput(false);
    EXPECT_EQ(form.PreparedFor, kPreparedForOutput);
    EXPECT_EQ(form.PageCount(), 2);
    form.Data = Report(0);
    form.PrepareForOutput(true);
    EXPECT_EQ(form.PageCount(), 1);
    form.ReleasePages();
    EXPECT_EQ(form.PreparedFor, kNotPrepared);
    EXPECT_FALSE(form.HasPages());
}

TEST(TReportChartsTest, ScreenPagesTakeTheScreenColoursAndOutputStaysBlackOnWhite)
{
    TReportCharts form;
    form.Data = Report(3);
    form.ScreenTextColor = kWhite;
    form.ScreenBandColor = kBlack;
    form.ScreenHeaderColor = 0x808080;
    // 2 pixels a millimetre: the title band from 10 to 94.7 mm, the column header to 105.8 mm (a rule at 100.2 mm).
    const auto sample = [&](int xMm, double yMm) {
        // 420 by 594 pixels are a sheet of 210 by 297 mm. Red is none of the colours expected
        // below, so a spot left unpainted fails the check.
        QImage image(420, 594, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter painter(&image);
        form.PaintPage(1, painter, QRectF(0, 0, 420, 594));
        painter.end();
        return image.pixelColor(xMm * 2, int(yMm * 2));
    };
    form.PrepareForScreen(false);
    EXPECT_EQ(sample(150, 50), QColor(Qt::black)) << "title band";
    EXPECT_EQ(sample(150, 96), QColor(128, 128, 128)) << "column header";
    EXPECT_EQ(sample(5, 50), QColor(Qt::black)) << "a screen page's margin takes the background colour";
    EXPECT_EQ(sample(150, 250), QColor(Qt::black)) << "so does the sheet below the last row";
    EXPECT_EQ(form.qrCLCellName.colour, QColor(Qt::white));
    // The screen colours are still set at this point, and the layout for output has to ignore
    // them.
    form.PrepareForOutput(false);
    EXPECT_EQ(sample(150, 50), QColor(Qt::white));
    EXPECT_EQ(sample(5, 50), QColor(Qt::white)) << "paper";
    EXPECT_EQ(sample(150, 96), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(form.qrCLCellName.colour, QColor(Qt::black));
    // 0x808080 reads the same in either byte order, so the order needs a check with another
    // colour.
    EXPECT_EQ(ToQColor(0x0000FF), QColor(Qt::red)) << "red in the low byte";
}

TEST(TReportChartsTest, RowCodesHaveTheirTexts)
{
    EXPECT_STREQ(StatusText(kStatusWithdrawn), "Withdrawn");
    EXPECT_STREQ(StatusText(kStatusNotUpToDate), "Not Up to date");
    EXPECT_STREQ(StatusText(kStatusUnknown), "Unknown");
    EXPECT_STREQ(StatusText(kStatusUpToDate), "Up to date");
    // A code outside the known ones must give an empty text; EXPECT_STREQ would not accept a null
    // pointer for it.
    EXPECT_STREQ(StatusText(4), "");
    EXPECT_STREQ(ActionText(kActionInstall), "To be Installed");
    EXPECT_STREQ(ActionText(kActionUpdate), "To be Updated");
    EXPECT_STREQ(ActionText(kActionRemove), "To be Removed");
    EXPECT_STREQ(ActionText(kActionNoAction), "No action");
    EXPECT_STREQ(ActionText(kActionNone), "");
}

}  // namespace
}  // namespace korvan::repolin
