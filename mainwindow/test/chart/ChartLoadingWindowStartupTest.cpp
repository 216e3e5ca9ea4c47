// The chart loading window through the program's start-up on the NOAA cell: opened from the
// set-up list, a folder chosen in its folder tree shows the page of what it holds, LOAD CHARTS
// runs the load on the processing page to its summary, RETURN leads back to the source pages,
// and the day's import log is shown on the logs tab.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBlock>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "chartimport/loading/JobFlags.h"
#include "chartloading/pages/SourcePages.h"
#include "chartloading/window/TCIMainWin.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/TrustedAdministrator.h"
#include "platform/net/test/NetTestSupport.h"
#include "platform/vcl/DirectoryTree.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "tools/s57gen/TestCells.h"
#include "tools/s63gen/ExchangeSet.h"

namespace korvan::mainwindow {
namespace {

// Drives the main window and its chart loading window through their own widgets, then checks the
// page in front, the labels and the texts. A test that needs chart data writes it under `home()`
// before `StartOnTheNoaaCell()`, and skips when that call returns false. `OpenFromTheSetupList()`
// then brings the window up, setting a directory picks the source page, and `LoadTo()` follows a
// job to its end through the shared flag `ChartLoadingBusy` and the window's button. The last test
// takes the window directly and exercises only its processing list.
class ChartLoadingWindowStartupTest : public test::NoaaChartStartupTest {
protected:
    // Set in the constructor so that it already holds when a test body starts the program.
    ChartLoadingWindowStartupTest() { programsOwnStartup = true; }

    // The scheme administrator's certificate installed and trusted, and a medium signed by its
    // data server.
    std::filesystem::path WriteSignedMedium()
    {
        const s63gen::TestAuthority authority = s63gen::WriteTestAuthority(home().path() / "authority");
        test::InstallTrustedAdministrator(home().path(), authority);
        s63gen::ExchangeSetPlan plan;
        plan.folder = home().path() / "medium";
        plan.cells = s57gen::writeTestCells(home().path() / "plain-cells");
        // The plan keeps addresses into `authority`, so `authority` must live until
        // `WriteExchangeSet()` has run; only the folder path leaves this method.
        plan.dataServer = &authority.dataServer;
        plan.keySigner = &authority.administrator;
        plan.ihoCertificate = authority.administratorCertificate;
        plan.dataServerCertificate = authority.dataServerCertificate;
        s63gen::WriteExchangeSet(plan);
        return plan.folder;
    }

    chartloading::TCIMainWin& OpenFromTheSetupList()
    {
        const int entry = form->cmbSetup->findText("Load Charts");
        // `findText()` gives -1 for a missing entry, so this catches that and also refuses row 0.
        EXPECT_GT(entry, 0);
        form->cmbSetup->setCurrentIndex(entry);
        // `setCurrentIndex()` does not emit `activated`, which Qt keeps for a user's choice, so
        // the signal is emitted by hand.
        emit form->cmbSetup->activated(entry);
        chartloading::TCIMainWin* window = CompositionRoot::ChartLoadingWindowOf(*form);
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        // The window may open on its message page; OK is pressed there so that the callers can go
        // on to the source pages.
        if (window->PageControlMain->currentWidget() == window->TabMessage) window->ButtonMessageOk->click();
        return *window;
    }

    // Presses a load button and follows the processing page to the job's end.
    void LoadTo(chartloading::TCIMainWin& window, QPushButton* load)
    {
        ASSERT_TRUE(load->isVisible());
        ASSERT_TRUE(load->isEnabled());
        bool processingShown = false;
        // Connected before the click, so a page switch made inside `click()` is noted too. `|=`
        // keeps the note once the page has been seen. The lambda holds references to locals, hence
        // the disconnect before the method returns.
        const QMetaObject::Connection noted = QObject::connect(window.PageControlMain, &QStackedWidget::currentChanged, [&] {
            processingShown |= window.PageControlMain->currentWidget() == window.TabProcessing;
        });
        load->click();
        EXPECT_TRUE(net::test::WaitUntil([&] { return !chartimport::ChartLoadingBusy; }, 120000));
        // The busy flag falling and the button's new caption are awaited separately, the second
        // with a much shorter limit, because the job is over by then and only the window has to
        // catch up.
        EXPECT_TRUE(net::test::WaitUntil([&] { return window.ButtonProcessingStop->text() == "Return"; }, 10000));
        QObject::disconnect(noted);
        EXPECT_TRUE(processingShown);
        // The end of a job leaves the processing page in front; only pressing Return moves on.
        EXPECT_EQ(window.PageControlMain->currentWidget(), window.TabProcessing);
    }

    void Keep(QWidget& widget, const char* name)
    {
        // Pictures are saved only when KORVAN_KEEP_PNG names a folder. The whole form is grabbed,
        // so the docked window appears in its surroundings.
        if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) form->grab().save(QString(keep) + "/" + name + ".png");
        (void)widget;
    }

    vcl::RecordingMessageBoxes boxes;
    // Declared after `boxes` so that it is destroyed first: the registration ends while the object
    // it refers to still exists.
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
};

TEST_F(ChartLoadingWindowStartupTest, AnS63MediumIsShownLoadedAndLogged)
{
    const std::filesystem::path medium = WriteSignedMedium();
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = OpenFromTheSetupList();
    EXPECT_EQ(window.parentWidget(), form.get()) << "docked in the main window";
    // `y()` is relative to the parent, which is the form, so the sum is the window's lower edge in
    // form coordinates.
    EXPECT_EQ(window.y() + window.height(), form->height()) << "at the bottom of the chart area";
    ASSERT_TRUE(window.DirListCD->SetDirectory(medium.string()));
    EXPECT_EQ(window.PageControlChartRight->currentWidget(), window.ChartS63);
    EXPECT_EQ(window.ChartS63->LabelNumCells->text(), "2 base cells,   1 updates");
    EXPECT_TRUE(window.ChartS63->LabelS63Name->text().contains("Issue: WEEK12-09")) << window.ChartS63->LabelS63Name->text().toStdString();
    EXPECT_TRUE(window.ChartS63->LabelConfidence->text().startsWith("Confidence of authenticity is "));
    Keep(window, "ChartLoadingS63Page");

    LoadTo(window, window.ChartS63->ButtonLoadChartsS63);
    const QString lines = window.MemoProcessing->toPlainText();
    EXPECT_TRUE(lines.contains("Cell files successfully loaded from this exchange set:")) << lines.toStdString();
    EXPECT_EQ(window.LabelProcessing->text(), "Finished");
    Keep(window, "ChartLoadingProcessing");

    // The stop button doubles as the way back once its caption is "Return", which `LoadTo()` has
    // awaited.
    window.ButtonProcessingStop->click();
    EXPECT_EQ(window.PageControlMain->currentWidget(), window.TabMain);
    EXPECT_EQ(window.PageControlChartRight->currentWidget(), window.ChartS63) << "the source detected again";

    window.PageControlMainSub->setCurrentWidget(window.TabLogs);
    ASSERT_EQ(window.ListBoxLogDates->count(), 1);
    window.ListBoxLogDates->setCurrentRow(0);
    // Selecting a row does not emit `itemClicked`, so the click is signalled separately.
    emit window.ListBoxLogDates->itemClicked(window.ListBoxLogDates->item(0));
    EXPECT_TRUE(window.MemoLog->isVisible());
    EXPECT_TRUE(window.MemoLog->toPlainText().contains("Cell files successfully loaded")) << "the day's import log";
    Keep(window, "ChartLoadingLogs");
}

TEST_F(ChartLoadingWindowStartupTest, PlainS57CellsLoadIntoTheChosenDatabase)
{
    const std::filesystem::path cells = home().path() / "cells";
    s57gen::writeTestCells(cells);
    std::filesystem::create_directories(home().path() / "S63SYS");
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = OpenFromTheSetupList();
    ASSERT_TRUE(window.DirListCD->SetDirectory(cells.string()));
    ASSERT_EQ(window.PageControlChartRight->currentWidget(), window.ChartS57);
    // The signed medium built from the same generator is reported as 2 base cells and 1 update;
    // here the list has 2 + 1 = 3 entries.
    EXPECT_EQ(window.ChartS57->CheckListBoxS57Cells->count(), 3);
    // A child of a hidden page is never visible, so this check means something only because the
    // S57 page was asserted to be in front.
    EXPECT_FALSE(window.ChartS57->LabelS57Encrypted->isVisible());
    Keep(window, "ChartLoadingS57Page");
    LoadTo(window, window.ChartS57->ButtonLoadChartsS57);
    EXPECT_TRUE(window.MemoProcessing->toPlainText().contains("successfully loaded"));
}

TEST_F(ChartLoadingWindowStartupTest, AFolderWithoutChartsShowsTheNoSourcePage)
{
    std::filesystem::create_directories(home().path() / "empty");
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = OpenFromTheSetupList();
    // True here means the folder was taken, not that it holds charts.
    ASSERT_TRUE(window.DirListCD->SetDirectory((home().path() / "empty").string()));
    EXPECT_EQ(window.PageControlChartRight->currentWidget(), window.ChartNoSource);
    EXPECT_EQ(window.ChartNoSource->LabelNoSource->text(), "No valid chart data found in selected location");
    Keep(window, "ChartLoadingNoSource");
}

TEST_F(ChartLoadingWindowStartupTest, TheProcessingListKeepsItsLastLines)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = *CompositionRoot::ChartLoadingWindowOf(*form);
    window.MemoProcessing->clear();
    window.AppendToLastProcessingLine("first");
    EXPECT_EQ(window.MemoProcessing->toPlainText(), "first") << "an empty list takes the appended text as a line";
    // With "first" already there, 200 more lines make 201, and none is trimmed yet.
    for (int i = 1; i < 201; ++i) window.AddProcessingLine("line " + std::to_string(i), false, false);
    EXPECT_EQ(window.MemoProcessing->document()->blockCount(), 201);
    window.AddProcessingLine("kept", false, true);
    EXPECT_EQ(window.MemoProcessing->document()->blockCount(), 202) << "a kept line trims nothing";
    window.AddProcessingLine("next", false, false);
    // The list held 202 lines; adding one without the keep flag cuts it to 151, the new line
    // included.
    EXPECT_EQ(window.MemoProcessing->document()->blockCount(), 151);
    EXPECT_EQ(window.MemoProcessing->document()->lastBlock().text(), "next");
}

}  // namespace
}  // namespace korvan::mainwindow
