// The report viewer through the program's start-up, with the real generators: the route bar's
// "Print" shows the route report of the route in hand, paged; it prints on the printer the test
// gives (Qt's PDF output) and is saved as PDF from the text window; its "ENC Update Status"
// button turns it to the chart update status report of the route, which is paged and saved too.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QToolButton>

#include <cstring>

#include "core/colours/ColourScheme.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/reports/ForReportWindow.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StoredObjectAt.h"
#include "objects/windows/TDlgFileEdit.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "platform/win/Paths.h"

namespace korvan::mainwindow {
namespace {

class ReportViewerStartupTest : public test::NoaaChartStartupTest {
protected:
    ~ReportViewerStartupTest() override { test::SetWindowScheme(core::kSchemeDay); }

    // The one-second ticks until the viewer's job is done and taken.
    static bool TickUntilTaken(reports::TFormReport& viewer, reports::ReportJobManager& manager)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!manager.IsIdle()) continue;
            viewer.TimerTick();
            if (manager.IsIdle() && manager.TakeEvent() == reports::kEventNone) return true;
        }
        return false;
    }

    static int PdfPages(const std::filesystem::path& pdf)
    {
        QProcess info;
        info.start("pdfinfo", {QString::fromStdString(pdf.string())});
        if (!info.waitForFinished(30000)) return -1;
        for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
            if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
        return -1;
    }

    // By day and at night: the scheme's colours make the page again.
    void Pictures(reports::TFormReport& viewer, reports::ReportJobManager& manager, const std::string& name)
    {
        test::KeepGrab(viewer, (name + "-day.png").c_str());
        const int pages = viewer.PageCount;
        test::SetWindowScheme(core::kSchemeNight);
        EXPECT_TRUE(TickUntilTaken(viewer, manager));
        EXPECT_TRUE(viewer.IsShowingPages()) << viewer.LabelWait->text().toStdString();
        EXPECT_EQ(viewer.PageCount, pages);
        EXPECT_EQ(manager.GetColours().back & 0xFF, QApplication::palette().color(QPalette::Base).red()) << "night colours";
        test::KeepGrab(viewer, (name + "-night.png").c_str());
        test::SetWindowScheme(core::kSchemeDay);
        EXPECT_TRUE(TickUntilTaken(viewer, manager));
    }

    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> useDialogs{dialogs};
};

TEST_F(ReportViewerStartupTest, TheRouteReportAndTheChartReportArePagedPrintedAndSaved)
{
#ifndef KORVAN_REPORT_PROGRAMS
    GTEST_SKIP() << "the report generators are not built";
#else
    home().write("Platform.ini", "[Printer]\nDevice=printed.pdf\n");
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ReportWindow* report = ReportWindowOf(*form);
    ASSERT_NE(report, nullptr) << "the start-up made the report viewer";
    report->PlaceGenerators(KORVAN_REPORT_PROGRAMS);
    reports::TFormReport& viewer = *report->dialog;
    auto* text = form->findChild<objects::TDlgFileEdit*>("DlgFileEdit");
    auto* print = form->RouteBar->findChild<QToolButton*>("btnPrintRt");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(print, nullptr);

    // A stored route of 40 waypoints in hand, its name in Windows-1252 with a separator.
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners != nullptr && mariners->open);
    std::vector<QPoint> points;
    for (int i = 0; i < 40; ++i) points.push_back({200 + 15 * i, 300 + (i % 2) * 40});
    core::R_typ& route = core::PrimaryRoute;
    const core::R_typ saved = route;
    ASSERT_TRUE(test::StoredRouteInHand(*form, 8201, points, "Fj\xF8rd | approach"));
    for (int i = 0; i + 1 < route.count; ++i) route.waypoints[i].legStraight = 0.5 + i;

    // The route report, paged.
    print->click();
    ASSERT_TRUE(viewer.isVisible());
    ASSERT_TRUE(TickUntilTaken(viewer, viewer.RouteReport)) << viewer.LabelWait->text().toStdString();
    ASSERT_TRUE(viewer.IsShowingPages()) << viewer.LabelWait->text().toStdString();
    EXPECT_EQ(viewer.windowTitle(), QString::fromUtf8("Fj\u00F8rd | approach"));
    ASSERT_GE(viewer.PageCount, 2);
    EXPECT_EQ(viewer.LabelPageRoute->text(), QString("Page 1 of %1").arg(viewer.PageCount));
    EXPECT_FALSE(viewer.ButtonPrevRoute->isEnabled());
    EXPECT_TRUE(viewer.ButtonNextRoute->isEnabled());
    EXPECT_FALSE(viewer.PageBitmap().isNull());
    EXPECT_EQ(viewer.PaintBoxPage->width(), viewer.PageBitmap().width() - 2 * viewer.PageMargin);
    Pictures(viewer, viewer.RouteReport, "route-report");
    viewer.ButtonNextRoute->click();
    EXPECT_EQ(viewer.CurrentPage, 2);
    viewer.PageKey(Qt::Key_Home);
    EXPECT_EQ(viewer.CurrentPage, 1);
    viewer.PageKey(Qt::Key_End);
    EXPECT_EQ(viewer.CurrentPage, viewer.PageCount);
    const int pages = viewer.PageCount;

    // Printed from the text window (the graphical report, after the viewer's question).
    recorder.Clear();
    recorder.Answer(vcl::IDYES);
    text->PrintBtnClick();
    ASSERT_FALSE(recorder.Calls().empty());
    EXPECT_EQ(recorder.Calls()[0].text, "Print this report?");
    ASSERT_TRUE(TickUntilTaken(viewer, viewer.RouteReport)) << viewer.LabelWait->text().toStdString();
    EXPECT_EQ(PdfPages(home() / "printed.pdf"), pages);
    EXPECT_TRUE(viewer.IsShowingPages());

    // Saved as PDF from the text window's Save.
    const std::filesystem::path pdf = home() / "Data" / "route report.pdf";
    std::filesystem::create_directories(pdf.parent_path());
    dialogs.Answer(pdf.string());
    viewer.ButtonSaveRoute->click();
    ASSERT_TRUE(TickUntilTaken(viewer, viewer.RouteReport)) << viewer.LabelWait->text().toStdString();
    EXPECT_EQ(PdfPages(pdf), pages);

    // The chart update status report of the route.
    viewer.ButtonChartReport->click();
    EXPECT_EQ(viewer.ReportKind, reports::kChartsReport);
    EXPECT_TRUE(viewer.RouteFiltered);
    EXPECT_FALSE(print->isChecked()) << "leaving the route report releases the route's Print";
    ASSERT_TRUE(TickUntilTaken(viewer, viewer.ChartsReport)) << viewer.LabelWait->text().toStdString();
    ASSERT_TRUE(viewer.IsShowingPages()) << viewer.LabelWait->text().toStdString();
    EXPECT_GE(viewer.PageCount, 1);
    EXPECT_TRUE(viewer.cbChartsAllScales->isVisible());
    Pictures(viewer, viewer.ChartsReport, "chart-report");
    const std::filesystem::path chartsPdf = home() / "Data" / "charts.pdf";
    std::string error;
    ASSERT_TRUE(viewer.SaveToPDF(chartsPdf.string(), error)) << error;
    ASSERT_TRUE(TickUntilTaken(viewer, viewer.ChartsReport)) << viewer.LabelWait->text().toStdString();
    EXPECT_EQ(PdfPages(chartsPdf), viewer.PageCount);

    viewer.ButtonCloseClick();
    EXPECT_FALSE(viewer.isVisible());
    route = saved;
#endif
}

}  // namespace
}  // namespace korvan::mainwindow
