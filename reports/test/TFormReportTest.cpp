// The report viewer over the stand-in generator: the pages it is given, pages that are no page
// documents, the keys and the wheel, the option countdown and the print questions.

#include "reports/windows/TFormReport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

#include <chrono>
#include <thread>

#include "chartmanager/test/GrabAtDayAndNight.h"
#include "core/frame/FrameDecorator.h"
#include "core/frame/WinXPLook.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "reports/test/StubGenerators.h"

namespace korvan::reports {
namespace {

namespace fs = std::filesystem;

// HasDatabase denies just "ENC", and one of the four names is empty. The viewer's list ends up
// with three entries, so index 2 of its combo box is "(S63-GB)", which the countdown test relies
// on. routeClosed counts the calls the print test checks at its end.
struct FakeMainWindow final : MainWindowForReports {
    QPoint ChartAreaBottomRight() const override { return {1100, 900}; }
    void RouteReportClosed() override { ++routeClosed; }
    void HideTextWindow() override {}
    bool TextWindowInRouteMode() const override { return false; }
    bool SaveRouteFromTextWindow() override { return false; }
    bool ChartLoadingVisible() const override { return loading; }
    bool HasChartManager() const override { return true; }
    std::vector<std::string> DatabaseNames() const override { return {"ENC", "Professional+", "", "(S63-GB)"}; }
    bool HasDatabase(const std::string& name) const override { return name != "ENC"; }
    int routeClosed = 0;
    bool loading = false;
};

class TFormReportTest : public ::testing::Test, protected test::StubGenerators {
protected:
    // Destroying the viewer here, before any member goes, keeps side and the boxes alive for
    // whatever it still calls while closing.
    ~TFormReportTest() override { viewer.reset(); }

    // The ticks until the job under way is done and taken.
    void Settle()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The kind is read once, so SetReportKind has to come before Settle. The cast gives both
        // arms of the choice the base type, since the two managers are different classes.
        ReportJobManager& manager = viewer->ReportKind == kChartsReport ? static_cast<ReportJobManager&>(viewer->ChartsReport)
                                                                         : viewer->RouteReport;
        while (std::chrono::steady_clock::now() < deadline) {
            QApplication::processEvents();
            if (!manager.IsIdle()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            // The tick lets the viewer take the event of the finished job. An event is handed out
            // once, so kEventNone afterwards means the viewer has had it; an event the tick left
            // behind is taken here and the loop goes round again.
            viewer->TimerTick();
            if (manager.TakeEvent() == kEventNone) return;
        }
        // ADD_FAILURE does not end the test, so after a timeout the caller's own checks still run.
        ADD_FAILURE() << "the job did not end";
    }

    FakeMainWindow side;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    // Declared last because its constructor takes side and places, which must exist by then.
    std::unique_ptr<TFormReport> viewer = std::make_unique<TFormReport>(side, nullptr, places);
};

TEST_F(TFormReportTest, PagesThatAreNoPageDocumentsAreToldAndTheOthersShown)
{
    Mode("badpages");
    viewer->show();
    Settle();
    ASSERT_EQ(viewer->PageCount, 3);
    ASSERT_TRUE(viewer->IsShowingPages());
    EXPECT_EQ(viewer->LabelPageRoute->text(), "Page 1 of 3");
    // The bitmap is wider than the paint box by PageMargin on each side, so PageMargin + 5 lies
    // five pixels inside the page itself.
    EXPECT_EQ(viewer->PageBitmap().pixelColor(viewer->PageMargin + 5, viewer->PageMargin + 5), QColor(0, 255, 0));
    EXPECT_EQ(viewer->PaintBoxPage->width(), viewer->PageBitmap().width() - 2 * viewer->PageMargin);
    for (const int page : {2, 3}) {
        // The failure of the page before leaves the wait panel up. Going back to the pages first
        // makes the check below prove that this page failed by itself.
        viewer->ShowPages(true);
        viewer->ShowPage(page);
        EXPECT_FALSE(viewer->IsShowingPages());
        EXPECT_EQ(viewer->LabelWait->text().toStdString(),
                  "Failed to load route report page " + std::to_string(page) + ".\nReason: The page is no page document.");
        // The viewer moves to the page asked for even when it cannot be loaded.
        EXPECT_EQ(viewer->CurrentPage, page);
    }
    // Page 1 was shown at the start of the test. That it fails now shows that the file is read
    // again each time the page is asked for; the manager's own error text becomes the reason.
    fs::remove(home / "Temp/Route/Screen/page0001.emf");
    viewer->ShowPage(1);
    EXPECT_EQ(viewer->LabelWait->text(), "Failed to load route report page 1.\nReason: Page number 1 has not been created.");

    // A run that succeeds with no pages is not an error of the generator and gets a text of its
    // own, unlike the exit code below.
    Mode("pages 0");
    viewer->UpdateScreenRoute();
    Settle();
    EXPECT_FALSE(viewer->IsShowingPages());
    EXPECT_EQ(viewer->LabelWait->text(), "No pages generated.");
    Mode("exit 4");
    viewer->UpdateScreenRoute();
    Settle();
    EXPECT_EQ(viewer->LabelWait->text(), "Route reporter error: Route report generator failed with exit code 4");
    EXPECT_TRUE(boxes.Calls().empty()) << "a shown viewer tells it on its wait panel";
}

// The viewer with a page as the operator sees it, by day and at night (review pictures).
TEST_F(TFormReportTest, TheViewerIsGrabbedByDayAndAtNight)
{
    Mode("pages 3");
    viewer->show();
    Settle();
    ASSERT_TRUE(viewer->IsShowingPages());
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(*viewer, "report-viewer"));
}

// With [Options] win95_look_enabled the viewer paints its own frame around the report's client
// area. Made here beside the stub generators: the program's report generators are not built.
TEST_F(TFormReportTest, WithTheProgramsOwnFrameThePageAndItsButtonsKeepTheirArea)
{
    Mode("pages 3");
    // Assigning over the old viewer would build the new one first and destroy the old one after
    // it, and a manager that goes removes its files from the Temp folder both would share.
    viewer.reset();
    core::SetWin95LookEnabled(true);
    viewer = std::make_unique<TFormReport>(side, nullptr, places);
    // The setting matters while the viewer is built, and it outlives the test. It is put back at
    // once so that windows made by later tests do not get the frame.
    core::SetWin95LookEnabled(false);
    EXPECT_NE(viewer->findChild<core::FrameDecorator*>(), nullptr);
    viewer->show();
    Settle();
    ASSERT_TRUE(viewer->IsShowingPages());
    // contentsRect leaves out the margins where the frame is painted, so the client area keeps its
    // 755 by 400 and the window around it grows instead.
    const QRect client = viewer->contentsRect();
    EXPECT_EQ(client.size(), QSize(755, 400));
    EXPECT_EQ(viewer->ScrollBoxPage->geometry().topLeft(), client.topLeft());
    EXPECT_EQ(viewer->PanelBottomRoute->geometry().bottomRight(), client.bottomRight());
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(*viewer, "report-viewer-framed"));
}

TEST_F(TFormReportTest, KeysAndWheelPageOnlyWithoutModifiers)
{
    Mode("pages 3");
    // The small window makes the page overflow its area; without a scroll range the checks of the
    // bar below would prove nothing.
    viewer->resize(755, 400);
    viewer->show();
    Settle();
    ASSERT_EQ(viewer->PageCount, 3);
    QScrollBar* bar = viewer->ScrollBoxPage->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "an A4 page is higher than the page area";
    QTest::keyClick(viewer.get(), Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(viewer.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(viewer->CurrentPage, 1);
    QTest::keyClick(viewer.get(), Qt::Key_End);
    EXPECT_EQ(viewer->CurrentPage, 3);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(viewer.get(), Qt::Key_PageDown);
    EXPECT_EQ(viewer->CurrentPage, 3) << "Page Down at the bottom of the last page does nothing";
    // From the top of page 2, Page Up goes to the end of page 1, so that reading backwards goes on
    // where the text above stopped.
    viewer->ShowPage(2);
    bar->setValue(0);
    QTest::keyClick(viewer.get(), Qt::Key_PageUp);
    EXPECT_EQ(viewer->CurrentPage, 1);
    EXPECT_EQ(bar->value(), bar->maximum()) << "page 1 at its bottom";
    EXPECT_TRUE(viewer->ButtonNextRoute->isEnabled());
    EXPECT_FALSE(viewer->ButtonPrevRoute->isEnabled());

    bar->setValue(100);
    // An angle of 120 is one notch of a common wheel, turned away from the user. It scrolls up by
    // 20, from 100 to 80. sendEvent does not take ownership, so the same event can be sent again
    // to the panel.
    QWheelEvent forward(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewer->ScrollBoxPage->viewport(), &forward);
    EXPECT_EQ(bar->value(), 80);
    QApplication::sendEvent(viewer->PanelBottomRoute, &forward);
    EXPECT_EQ(bar->value(), 80) << "the wheel over the bottom panel does nothing";
}

TEST_F(TFormReportTest, TheChartReportOptionsRegenerateOnTheThirdTickAfterTheLastChange)
{
    Mode("pages 1");
    viewer->SetReportKind(kChartsReport);
    viewer->show();
    Settle();
    ASSERT_TRUE(viewer->IsShowingPages());
    // The list of the chart manager: "ENC" is not open, so the first open one is taken.
    EXPECT_EQ(viewer->cmbChartsDB->count(), 3);
    EXPECT_EQ(viewer->ChartDatabase, "Professional+");
    EXPECT_TRUE(viewer->cbChartsNonOfficial->isVisible());
    EXPECT_FALSE(viewer->cbChartsAllScales->isVisible()) << "a full report";
    EXPECT_EQ(viewer->windowTitle(), "Full ENC update status report for database Professional+");

    viewer->cbChartsNonOfficial->click();
    EXPECT_FALSE(viewer->OfficialOnly);
    // Each change starts the count anew. Counted from the first change, the ticks would reach
    // three at the first tick after the database change; counted from the second, at the second
    // tick. Both would fail the "not yet regenerated" check, so just a count from the last change
    // passes.
    viewer->TimerTick();
    viewer->cbChartsNonOfficial->click();
    viewer->TimerTick();
    viewer->cmbChartsDB->setCurrentIndex(2);
    // The handler is called by hand, so the change counts without relying on a signal of the combo
    // box.
    viewer->cmbChartsDBChange();
    EXPECT_EQ(viewer->ChartDatabase, "(S63-GB)");
    EXPECT_TRUE(viewer->OfficialOnly) << "a database without non-official cells";
    viewer->TimerTick();
    viewer->TimerTick();
    EXPECT_TRUE(viewer->IsShowingPages()) << "not yet regenerated";
    viewer->TimerTick();
    EXPECT_FALSE(viewer->IsShowingPages()) << "regenerated on the third tick";
    EXPECT_EQ(viewer->LabelWait->text(), "Generating ENC update status report, please wait...");
    Settle();
    EXPECT_TRUE(viewer->IsShowingPages());
    // The chosen database reaches the generator through this file, as a line ended by CR and LF.
    EXPECT_NE(korvan::test::readFile(home / "Temp/Charts/config.chd").find("(S63-GB)\r\n"), std::string::npos);
}

TEST_F(TFormReportTest, PrintAsksOnceAndWarnsAboveFiftyPages)
{
    home.write("Platform.ini", "[Printer]\nDevice=printed.pdf\n");
    // The limit lies between 50 and 51 pages. A hidden viewer leaves out the first question but
    // still warns about the length.
    const struct {
        int pages;
        bool visible;
        std::vector<std::string> questions;
    } cases[] = {
        {50, true, {"Print this report?"}},
        {51, true, {"Print this report?", "Warning: This report is 51 pages long.\nAre you sure you want to send it to the printer?"}},
        {51, false, {"Warning: This report is 51 pages long.\nAre you sure you want to send it to the printer?"}},
    };
    for (const auto& c : cases) {
        Mode("pages " + std::to_string(c.pages));
        viewer->show();
        Settle();
        ASSERT_EQ(viewer->PageCount, c.pages);
        if (!c.visible) viewer->hide();
        boxes.Clear();
        for (std::size_t i = 0; i < c.questions.size(); ++i) boxes.Answer(vcl::IDYES);
        // One mode file steers every run of the stub, so it may change to the print job's mode
        // only after Settle has seen the screen job end.
        Mode("exit 0");
        viewer->ButtonPrintClick();
        ASSERT_EQ(boxes.Calls().size(), c.questions.size());
        for (std::size_t i = 0; i < c.questions.size(); ++i) EXPECT_EQ(boxes.Calls()[i].text, c.questions[i]);
        // The print job may already be over at this point. Idle with an event waiting therefore
        // proves a start just as a running job does; idle with no event means nothing was started.
        EXPECT_FALSE(viewer->RouteReport.IsIdle() && viewer->RouteReport.TakeEvent() == kEventNone) << "the print job was started";
        Settle();
        viewer->hide();
    }
    boxes.Clear();
    boxes.Answer(vcl::IDNO);
    viewer->show();
    Settle();
    Mode("exit 0");
    viewer->ButtonPrintClick();
    EXPECT_TRUE(viewer->RouteReport.IsIdle()) << "No prints nothing";
    // The first two cases are hidden at the end of the loop. The third is hidden before printing,
    // and hiding it again changes nothing, which makes 3; the viewer is still shown here.
    EXPECT_EQ(side.routeClosed, 3) << "hiding the route report releases the route's Print";
}

}  // namespace
}  // namespace korvan::reports
