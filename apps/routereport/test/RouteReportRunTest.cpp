// SrnReportRoute as the chart program runs it: a process with its command line, its exit code
// and its error file; the pages of the screen command read back as page documents.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "platform/print/PageFiles.h"
#include "platform/win/Process.h"
#include "reports/route/TReportRouteData.h"
#include "tests/TestSupport.h"
#include "tests/UsageRun.h"

namespace korvan::routereport {
namespace {

namespace fs = std::filesystem;

class RouteReportRunTest : public ::testing::Test {
protected:
    // The exit code of a run with `arguments`.
    int Run(const std::vector<std::string>& arguments)
    {
        std::optional<win::Process> process = win::Process::Start(SRNREPORTROUTE_PROGRAM, arguments);
        if (!process) return -1000;
        EXPECT_TRUE(process->Wait(std::chrono::minutes(2)));
        return process->ExitCode();
    }
    std::string ErrorText() const { return test::readFile(home / "SrnReportRoute_error.txt"); }

    test::TempProgramFolder home;
};

TEST_F(RouteReportRunTest, FailuresEndWithTheirReasonInTheErrorFile)
{
    const struct {
        std::vector<std::string> arguments;
        const char* dataFile;  // route.rpd, or none
        std::string reason;
    } cases[] = {
        {{"screen"}, nullptr, "Could not find route report data file."},
        {{"fax"}, "\r\n\r\n\r\n\r\n", "Unrecognized command."},
        {{}, "\r\n\r\n\r\n\r\n", "No command specified."},
        {{"screen", "1", "x", "3"}, "\r\n\r\n\r\n\r\n", "Invalid colour 'x' specified."},
        {{"pdf"}, "\r\n\r\n\r\n\r\n", "No pdf filename specified."},
        {{"screen"}, "title\r\nonly two lines\r\n", "Could not load route report data file."},
        {{"screen"}, "t\r\nc\r\n1.0\r\n1 hr\r\n1|2|3|\r\n", "Could not load route report data file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        std::error_code ec;
        fs::remove(home / "Temp/Route/route.rpd", ec);
        if (c.dataFile != nullptr) home.write("Temp/Route/route.rpd", c.dataFile);
        EXPECT_EQ(Run(c.arguments), -1);
        EXPECT_EQ(ErrorText(), "SrnReportRoute: " + c.reason + "\r\n");
    }
}

TEST_F(RouteReportRunTest, AnEmptyRouteGivesOnePageAndASuccessRemovesAnOldErrorFile)
{
    home.write("SrnReportRoute_error.txt", "SrnReportRoute: earlier\r\n");
    home.write("Temp/Route/route.rpd", reports::TReportRouteData{}.FileText());
    home.write("Temp/Route/Screen/stale.txt", "x");
    EXPECT_EQ(Run({"SCREEN", "0", "16777215", "-2147483643"}), 0);
    EXPECT_FALSE(fs::exists(home / "SrnReportRoute_error.txt"));
    EXPECT_FALSE(fs::exists(home / "Temp/Route/Screen/stale.txt")) << "the screen folder is emptied first";
    EXPECT_TRUE(fs::exists(home / "Temp/Route/Screen/page0001.emf"));
    EXPECT_FALSE(fs::exists(home / "Temp/Route/Screen/page0002.emf"));
    EXPECT_FALSE(print::SvgPageSizeMm(home / "Temp/Route/Screen/page0001.emf").isEmpty());
    const QSizeF sheet = print::SvgPageSizeMm(home / "Temp/Route/Screen/page0001.emf");
    EXPECT_GT(sheet.width(), sheet.height()) << "landscape";
}

// The report viewer draws a page 9 % wider than its page area and cuts the extra band,
// (floor(W x 1.09) - W) / 2 pixels, from every edge: nothing of the page may stand in it.
TEST_F(RouteReportRunTest, NothingOfAPageStandsInTheBandTheViewerCutsAway)
{
    home.write("Temp/Route/route.rpd", reports::TReportRouteData{}.FileText());
    ASSERT_EQ(Run({"screen", "0", "16777215", "0"}), 0);
    QFile in(QString::fromStdString((home / "Temp/Route/Screen/page0001.emf").string()));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    print::SvgPage page;
    ASSERT_TRUE(page.Load(in.readAll()));
    constexpr int kArea = 1000;
    const int band = (int(std::floor(kArea * 1.09)) - kArea) / 2;
    const int width = kArea + 2 * band;
    const int height = int(std::ceil(width * page.ViewBox().height() / page.ViewBox().width()));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    page.Paint(painter, QRectF(0, 0, width, height));
    painter.end();
    int marked = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x < band || x >= width - band || y < band || y >= height - band) && image.pixel(x, y) != qRgb(255, 255, 255))
                ++marked;
    EXPECT_EQ(marked, 0) << "pixels of the page in the cut band (" << band << " of " << width << " pixels)";
}

// "--help" prints the usage and ends, without a window and without a file.
TEST(ProgramUsage, SrnReportRoutePrintsItsUsageAndEnds) { korvan::test::ExpectUsageAndEnd(SRNREPORTROUTE_PROGRAM, "SrnReportRoute"); }

}  // namespace
}  // namespace korvan::routereport
