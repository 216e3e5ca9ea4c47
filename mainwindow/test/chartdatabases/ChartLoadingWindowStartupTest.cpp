// The chart loading window through the program's start-up on the NOAA cell: opened from the
// set-up list, a folder chosen in its folder tree shows the page of what it holds, LOAD CHARTS
// runs the load on the processing page to its summary, RETURN leads back to the source pages,
// and the day's import log is shown on the logs tab.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QTextBlock>
#include <QTreeView>
#include <QWheelEvent>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "chartimport/S63Manager.h"
#include "chartimport/importer/ProgressData.h"
#include "chartimport/loading/JobFlags.h"
#include "chartloading/pages/SourcePages.h"
#include "chartloading/window/TCIMainWin.h"
#include "chartloading/window/TFormReadme.h"
#include "chartview/MapView.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/OwnImportWorkFolder.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/TrustedAdministrator.h"
#include "platform/net/test/NetTestSupport.h"
#include "platform/iocomp/LedSpiral.h"
#include "platform/vcl/DirectoryTree.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/ModalRunner.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/Service.h"
#include "chartimport/ImportResults.h"
#include "tools/s57gen/TestCells.h"
#include "tools/s63gen/ExchangeSet.h"
#include "tools/s63gen/MediaListing.h"

namespace korvan::mainwindow {
namespace {

// The fixture these tests share. A test first writes its media and the S63SYS folder under home(),
// then calls StartOnTheNoaaCell(), then drives the window that CompositionRoot hands out.
// OpenFromTheSetupList() brings that window to its Load Charts tab, the folder tree's
// SetDirectory() picks the source page, and LoadTo() runs a job to its end. Message boxes go to
// `boxes` for the whole test, so an answer has to be given there before the click that asks.
class ChartLoadingWindowStartupTest : public test::NoaaChartStartupTest {
protected:
    ChartLoadingWindowStartupTest()
    {
        // Set in the constructor, since StartOnTheNoaaCell() is called later, from the test's
        // body, and it is the program's own start-up that makes the chart loading window.
        programsOwnStartup = true;
        test::UseOwnImportWorkFolder(home().path());
    }

    // Made at the first call and kept, so that the installed administrator certificate and the
    // signatures of several media in one test come from the same keys. The reference stays good
    // for the rest of the test, as authority_ is not reset.
    const s63gen::TestAuthority& Authority()
    {
        if (!authority_) authority_ = s63gen::WriteTestAuthority(home().path() / "authority");
        return *authority_;
    }

    // An exchange set signed by the test authority's data server. `trusted`: the scheme
    // administrator's certificate installed, trusted and on the medium; otherwise the medium
    // carries only the data server's certificate, which nothing trusted vouches for.
    std::filesystem::path WriteSignedMedium(bool trusted = true, const std::string& folder = "medium")
    {
        // Installed once per home: the second of two calls, as in the multi-volume test, finds
        // IHO.CRT in place and leaves it.
        if (trusted && !std::filesystem::exists(home().path() / "S63SYS/CERT/IHO.CRT"))
            test::InstallTrustedAdministrator(home().path(), Authority());
        // Needed when `trusted` is false too: without S63SYS the start-up ends in "System files
        // not found!", and no medium could be looked at.
        std::filesystem::create_directories(home().path() / "S63SYS/CERT");
        s63gen::ExchangeSetPlan plan;
        plan.folder = home().path() / folder;
        // Repeated calls write the plain cells to the same folder, so the media of one test hold
        // the same cells; their own folders differ by `folder` alone.
        plan.cells = s57gen::writeTestCells(home().path() / "plain-cells");
        plan.dataServer = &Authority().dataServer;
        // The administrator signs the data server's key in both cases. What an untrusted medium
        // lacks is the certificate to check that signature with, not the signature.
        plan.keySigner = &Authority().administrator;
        if (trusted) plan.ihoCertificate = Authority().administratorCertificate;
        plan.dataServerCertificate = Authority().dataServerCertificate;
        s63gen::WriteExchangeSet(plan);
        return plan.folder;
    }

    // Goes the user's way: picks the entry in the set-up list, passes the start-up's message if
    // there is one, and ends on the Load Charts tab. It needs a finished start-up, and S63SYS must
    // have been there before it, or the message page has no OK button to leave by.
    chartloading::TCIMainWin& OpenFromTheSetupList()
    {
        const int entry = form->cmbSetup->findText("Load Charts");
        // findText() answers -1 for a missing entry, so this catches a renamed one as well as one
        // at the very top of the list.
        EXPECT_GT(entry, 0);
        form->cmbSetup->setCurrentIndex(entry);
        // Emitted by hand because QComboBox sends activated() for a user's choice, not for
        // setCurrentIndex().
        emit form->cmbSetup->activated(entry);
        chartloading::TCIMainWin* window = CompositionRoot::ChartLoadingWindowOf(*form);
        // EXPECT and not ASSERT in this method: GoogleTest's ASSERT macros return without a value
        // and so do not compile in a function that returns one.
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        if (window->PageControlMain->currentWidget() == window->TabMessage) {
            EXPECT_TRUE(window->ButtonMessageOk->isVisible()) << window->LabelMessage->text().toStdString();
            window->ButtonMessageOk->click();
        }
        // Chosen explicitly, because OK on a message about certificates leaves the Certificates
        // tab in front.
        window->PageControlMainSub->setCurrentWidget(window->TabLoadCharts);
        return *window;
    }

    // Presses a load button and follows the processing page to the job's end.
    void LoadTo(chartloading::TCIMainWin& window, QPushButton* load)
    {
        // A failed ASSERT here ends LoadTo() alone; the test that called it goes on with its next
        // line.
        ASSERT_TRUE(load->isVisible());
        ASSERT_TRUE(load->isEnabled());
        bool processingShown = false;
        // Notes whether the processing page came up at some moment, even if another page followed.
        // The lambda holds the local flag by reference and has no context object, so the
        // connection must be cut before this method returns, or a later page change would write to
        // a dead variable.
        const QMetaObject::Connection noted = QObject::connect(window.PageControlMain, &QStackedWidget::currentChanged, [&] {
            processingShown |= window.PageControlMain->currentWidget() == window.TabProcessing;
        });
        load->click();
        EXPECT_EQ(window.PageControlMain->currentWidget(), window.TabProcessing) << "the processing page comes with the click";
        // The end comes in two steps: first the job clears its busy flag, then the window changes
        // the button to "Return". Checks on the window made after the first step alone could still
        // see the running state.
        EXPECT_TRUE(net::test::WaitUntil([&] { return !chartimport::ChartLoadingBusy; }, 120000));
        // The window learns of the job's end on its own thread, in a step that also reattaches the
        // chart database: on a busy machine that may take seconds.
        EXPECT_TRUE(net::test::WaitUntil([&] { return window.ButtonProcessingStop->text() == "Return"; }, 120000))
            << window.ButtonProcessingStop->text().toStdString() << " / " << window.LabelProcessing->text().toStdString();
        QObject::disconnect(noted);
        EXPECT_TRUE(processingShown);
        // A finished job stays on its page with its summary; the caller presses Return to leave
        // it.
        EXPECT_EQ(window.PageControlMain->currentWidget(), window.TabProcessing);
        EXPECT_FALSE(window.LedSpiralProcessing->isVisible()) << "the finished job's spinner goes";
    }

    // The chart loading window, by day and at night.
    void Keep(const char* name)
    {
        chartloading::TCIMainWin* window = CompositionRoot::ChartLoadingWindowOf(*form);
        // Without a loading window the picture is taken of the main window. The cast gives both
        // branches of the conditional the common type QWidget.
        test::KeepDayAndNight(window != nullptr ? static_cast<QWidget&>(*window) : *form, name);
    }

    // A window of its own over the main window, which owns it, with its caption and close
    // button: the bottom of its frame at the main window's, its left edge at the chart's.
    void ExpectDocked(const chartloading::TCIMainWin& window)
    {
        EXPECT_TRUE(window.isWindow());
        EXPECT_EQ(window.parentWidget(), form.get());
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The point just below the main window's client area, at the chart panel's left edge, in
        // screen coordinates like frameGeometry(). MapPanel->x() counts from its parent, so this
        // holds while the panel lies directly in the main window.
        const QPoint mainBottomLeft = form->mapToGlobal(QPoint(form->MapPanel->x(), form->height()));
        EXPECT_EQ(window.frameGeometry().left(), mainBottomLeft.x());
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height: a
        // frame from 100 with a height of 400 has bottom() 499, and its edge is at 500.
        EXPECT_EQ(window.frameGeometry().bottom() + 1, mainBottomLeft.y());
    }

    std::optional<s63gen::TestAuthority> authority_;
    // Declared before useBoxes, which is given a reference to it: members are built in this order
    // and destroyed in reverse, so the recorder outlives its registration.
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
};

// The longest path through the window: detection, readme, load, return and log, each step starting
// from the state the last one left. The checks after Return and those on the logs need the
// finished load before them.
TEST_F(ChartLoadingWindowStartupTest, AnS63MediumIsShownLoadedAndLogged)
{
    // Written before the start-up because it also sets up S63SYS and the administrator's
    // certificate, which the start-up looks for.
    const std::filesystem::path medium = WriteSignedMedium();
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = OpenFromTheSetupList();
    ExpectDocked(window);
    // Held at its size on the Load Charts tab: its frame offers no resize handle; the logs may
    // make it taller.
    EXPECT_EQ(window.minimumSize(), QSize(1015, 399));
    // Equal to the minimum size, which is what makes the window fixed. On the logs tab the width
    // stays held at 1015 and the height limit alone is lifted.
    EXPECT_EQ(window.maximumSize(), QSize(1015, 399));
    window.PageControlMainSub->setCurrentWidget(window.TabLogs);
    EXPECT_EQ(window.maximumWidth(), 1015);
    EXPECT_GT(window.maximumHeight(), 399);
    window.PageControlMainSub->setCurrentWidget(window.TabLoadCharts);
    // The folder list in the import manager's text font.
    EXPECT_EQ(window.DirListCD->font().family(), "Arial Narrow");
    EXPECT_EQ(window.DirListCD->font().pointSize(), 12);
    // The detection is done when SetDirectory() returns: the checks below read the page without
    // waiting.
    ASSERT_TRUE(window.DirListCD->SetDirectory(medium.string()));
    EXPECT_EQ(window.PageControlChartRight->currentWidget(), window.ChartS63);
    EXPECT_EQ(window.ChartS63->LabelNumCells->text(), "2 base cells,   1 updates");
    EXPECT_TRUE(window.ChartS63->LabelS63Name->text().contains("Issue: WEEK12-09")) << window.ChartS63->LabelS63Name->text().toStdString();
    EXPECT_TRUE(window.ChartS63->LabelConfidence->text().startsWith("Confidence of authenticity is "));
    Keep("ChartLoadingS63Page");

    vcl::RecordingModalRunner modals;
    vcl::ScopedService<vcl::ModalRunner> useModals(modals);
    QString readme;
    // Given before the click, since the readme is a modal dialog that runs inside it. The answer
    // works on the dialog in place of the user, and what it returns is the dialog's result. The
    // text is copied out to `readme` to be checked once the dialog has ended.
    modals.Answer([&](QDialog& dialog) {
        readme = static_cast<chartloading::TFormReadme&>(dialog).MemoReadme->toPlainText();
        test::KeepDayAndNight(dialog, "ChartLoadingReadme");
        // QDialog's own Escape rejects with 0. Starting from 0 and expecting 1 therefore shows
        // that the dialog handles the key itself and that the 1 was not there before.
        dialog.setResult(0);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), 1) << "Esc ends it as Close does";
        return dialog.result();
    });
    ASSERT_TRUE(window.ChartS63->ButtonReadme->isEnabled());
    window.ChartS63->ButtonReadme->click();
    // Also confirms the cast made in the answer above: the one dialog that ran was the readme.
    ASSERT_EQ(modals.Runs(), std::vector<std::string>{"FormReadme"});
    EXPECT_FALSE(readme.isEmpty()) << "the medium's README.TXT";

    LoadTo(window, window.ChartS63->ButtonLoadChartsS63);
    const QString lines = window.MemoProcessing->toPlainText();
    EXPECT_TRUE(lines.contains("Cell files successfully loaded from this exchange set:")) << lines.toStdString();
    EXPECT_EQ(window.LabelProcessing->text(), "Finished");
    Keep("ChartLoadingProcessing");

    EXPECT_EQ(window.FixedHeight, 0) << "the processing page's height is free";
    // Return does three things that the next lines check: it goes back to the source pages, looks
    // at the chosen folder again and puts the fixed height back, which was 0 while the processing
    // page showed.
    window.ButtonProcessingStop->click();
    EXPECT_EQ(window.PageControlMain->currentWidget(), window.TabMain);
    EXPECT_EQ(window.PageControlChartRight->currentWidget(), window.ChartS63) << "the source detected again";
    EXPECT_EQ(window.FixedHeight, chartloading::TCIMainWin::kSourceHeight) << "Load Charts at its fixed height again";
    EXPECT_EQ(window.maximumSize(), QSize(1015, 399)) << "no resize handle on Load Charts";

    window.PageControlMainSub->setCurrentWidget(window.TabLogs);
    ASSERT_EQ(window.ListBoxLogDates->count(), 1);
    window.ListBoxLogDates->setCurrentRow(0);
    // QListWidget sends itemClicked() for a mouse click and not for setCurrentRow(), so the
    // click's signal is sent by hand.
    emit window.ListBoxLogDates->itemClicked(window.ListBoxLogDates->item(0));
    EXPECT_TRUE(window.MemoLog->isVisible());
    EXPECT_TRUE(window.MemoLog->toPlainText().contains("Cell files successfully loaded")) << "the day's import log";
    Keep("ChartLoadingLogs");
}

// The keys and the wheel go straight to the tree while the chart's view is compared before and
// after, so an event that slips through to the main window shows up as a changed scale or
// position.
TEST_F(ChartLoadingWindowStartupTest, ItsFolderTreeTakesItsKeysAndWheelAndEscapeClosesIt)
{
    // Enough folders for the tree to scroll.
    for (int i = 0; i < 40; ++i) std::filesystem::create_directories(home().path() / "sets" / QString::asprintf("set%02d", i).toStdString());
    // An S63SYS folder is enough here: the start-up then gets past its missing-files error, and
    // the window can be brought to its source pages.
    std::filesystem::create_directories(home().path() / "S63SYS");
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = OpenFromTheSetupList();
    ExpectDocked(window);
    auto* tree = window.DirListCD->findChild<QTreeView*>();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(window.DirListCD->SetDirectory((home().path() / "sets/set05").string()));
    // The arrow and letter keys move among the rows the model holds, so the test waits until set05
    // and its siblings, set00 to set39, are listed. The two-digit names sort by number, which
    // makes set06 the next one down.
    ASSERT_TRUE(net::test::WaitUntil([&] { return tree->model()->rowCount(tree->currentIndex().parent()) == 40; }));
    const auto view = [&] {
        double scale = 0, rotation = 0;
        int32_t lon = 0, lat = 0;
        uint32_t limit = 0;
        form->MainView->GetViewParameters(&scale, &lon, &lat, &rotation, &limit);
        // GetViewParameters() fills five values, but the rotation and the limit are left out of
        // the comparison.
        return std::tuple(scale, lon, lat);
    };
    const auto before = view();

    // The arrows and the first letters of a name choose a folder, and do nothing to the chart.
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(window.DirListCD->Directory(), (home().path() / "sets/set06").string());
    // An item view joins letters typed in quick succession into one search text, so the five keys
    // look for "set12" and not for five separate first letters.
    QTest::keyClicks(tree, "set12");
    EXPECT_EQ(window.DirListCD->Directory(), (home().path() / "sets/set12").string());
    // Left may close or leave the folder, so this comes after the checks on the chosen one. What
    // counts here is the chart alone.
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_W, Qt::Key_PageDown}) QTest::keyClick(tree, key);
    EXPECT_EQ(view(), before) << "the chart stays as it was";
    // The wheel scrolls the tree, not the chart's scale.
    const int top = tree->verticalScrollBar()->value();
    const QPointF at(tree->viewport()->width() / 2.0, tree->viewport()->height() / 2.0);
    // A turn of -360 is three notches of 120 towards the user, which raises the scroll bar's
    // value. The event is sent to the viewport, where a scroll area receives its wheel events.
    QWheelEvent wheel(at, tree->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(tree->viewport(), &wheel);
    EXPECT_GT(tree->verticalScrollBar()->value(), top);
    EXPECT_EQ(view(), before);
    Keep("ChartLoadingFolderTree");

    // Escape closes it, but not while a job runs.
    window.PageControlMain->setCurrentWidget(window.TabProcessing);
    // No job is started: the page and the button's caption are set by hand to look like a running
    // one. Both are put back before the second Escape, which then closes the window.
    window.ButtonProcessingStop->setText("ABORT");
    QTest::keyClick(tree, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    window.ButtonProcessingStop->setText("Return");
    window.PageControlMain->setCurrentWidget(window.TabMain);
    QTest::keyClick(tree, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// Five files lie in the folder: KV500001.000 with its update .001, KV500002.000, the damaged
// KV500008.000 and the scrambled KV500009.000. The page reports the last two before the load, and
// the summary counts only the other three as loaded.
TEST_F(ChartLoadingWindowStartupTest, PlainS57CellsLoadIntoTheChosenDatabase)
{
    const std::filesystem::path cells = home().path() / "cells";
    const std::vector<std::filesystem::path> written = s57gen::writeTestCells(cells);
    // Written before the start-up and before the folder is chosen, since the page judges the files
    // when it detects the source.
    std::ofstream(cells / "KV500009.000", std::ios::binary) << std::string(600, '\x5a');  // scrambled, as encrypted
    s57gen::writeDamagedCell(written.front(), cells / "KV500008.000");
    std::filesystem::create_directories(home().path() / "S63SYS");
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = OpenFromTheSetupList();
    ASSERT_TRUE(window.DirListCD->SetDirectory(cells.string()));
    ASSERT_EQ(window.PageControlChartRight->currentWidget(), window.ChartS57);
    EXPECT_EQ(window.ChartS57->CheckListBoxS57Cells->count(), 3);
    EXPECT_TRUE(window.ChartS57->LabelEncrypted->isVisible()) << "the scrambled cell is named before the load";
    EXPECT_TRUE(window.ChartS57->LabelEncrypted->text().startsWith("1 encrypted cell file(s)"));
    EXPECT_TRUE(window.ChartS57->LabelEncrypted->text().contains("1 damaged cell file(s)")) << "the damaged one too";
    EXPECT_TRUE(window.ChartS57->LabelEncrypted->text().endsWith(": KV500008.000."));
    Keep("ChartLoadingS57Page");

    window.ChartS57->CheckBoxS57SelDB->click();
    window.ChartS57->ComboBoxS57SelDB->setEditText("Harbour/2");
    // The slash becomes a space as the name is entered, and the target then wraps the cleaned
    // name: "Harbour/2" gives "Harbour 2" and "(S57 Harbour 2)". The removal at the end of the
    // test must use this last form.
    EXPECT_EQ(window.ChartS57->ComboBoxS57SelDB->currentText(), "Harbour 2");
    EXPECT_EQ(chartimport::TheS63Manager->targetDatabase, "(S57 Harbour 2)");
    window.ChartS57->CheckBoxS57LoadAll->click();
    EXPECT_TRUE(window.ChartS57->CheckListBoxS57Cells->isVisible());
    // Clearing the ticks disables the load button and one tick enables it again, both at once,
    // without another detection.
    window.ChartS57->ButtonS57SelNone->click();
    EXPECT_FALSE(window.ChartS57->ButtonLoadChartsS57->isEnabled()) << "nothing to load";
    window.ChartS57->CheckListBoxS57Cells->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(window.ChartS57->ButtonLoadChartsS57->isEnabled());
    // Ticks the damaged cell as well, so that the load tries it and the summary has a failure to
    // report.
    window.ChartS57->ButtonS57SelAll->click();

    LoadTo(window, window.ChartS57->ButtonLoadChartsS57);
    const QString summary = window.MemoProcessing->toPlainText();
    EXPECT_TRUE(summary.contains("Cell files successfully loaded from this exchange set:     3")) << summary.toStdString();
    // The one file not loaded is KV500008.000. The scrambled KV500009.000 is in neither count: 3
    // loaded and 1 not make four of the folder's five files.
    EXPECT_TRUE(summary.contains("Cell files not loaded from this exchange set:     1")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("Cell: KV500008 (Not present in SENC) Cell files NOT LOADED: 000")) << summary.toStdString();
    // KV500001 and its update load together: each file's line is finished, the last with the
    // cell's result.
    const QStringList lines = summary.split('\n');
    // The result is appended to a file's "Preparing..." line, so a line that still ends in that
    // word belongs to a file whose result did not arrive.
    for (const QString& line : lines) EXPECT_FALSE(line.trimmed().endsWith("Preparing...")) << line.toStdString();
    // value(0) gives an empty string when no line matches, so a missing line fails the check
    // instead of reading past the list.
    EXPECT_TRUE(lines.filter("KV500001.000 Preparing...").value(0).endsWith("done")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter("KV500001.001 Preparing...").value(0).endsWith("loaded successfully"))
        << lines.join('\n').toStdString();
    Keep("ChartLoadingProcessing");
    window.ButtonProcessingStop->click();

    // The chart library's removal of a cell runs on the processing page too.
    window.DeleteCellFromDatabase("(S57 Harbour 2)", "KV500002");
    EXPECT_TRUE(net::test::WaitUntil([&] { return window.LabelProcessing->text() == "Cell deleted"; }, 60000))
        << window.MemoProcessing->toPlainText().toStdString();
    EXPECT_EQ(window.ButtonProcessingStop->text(), "Return");
}

// The listing names two sets, B1 and B2 on M1, and their exchange sets lie in folders of those
// names under the medium's own. The ticks, the select button's caption, the load button and the
// manager's listing are checked against one another at each change.
TEST_F(ChartLoadingWindowStartupTest, AMultiVolumeMediumShowsItsSetsToChooseFrom)
{
    s63gen::MediumPlan plan;
    plan.folder = home().path() / "dvd";
    plan.entries = {{"M1", "B1", "20240301", "Set one", "First"},
                    {"M1", "B2", "20240301", "Set two", "Second with its long description of the waters it covers"}};
    s63gen::WriteMediaListing(plan);
    // The folder name carries the medium's, so each set lands inside plan.folder. Both calls use
    // one authority, and the second finds its certificate installed.
    for (const char* set : {"dvd/B1", "dvd/B2"}) WriteSignedMedium(true, set);
    // The last field ties a cell to its set by the same two names as in the listing: KV500001 to
    // M1;B1 and KV500002 to M1;B2.
    s63gen::WriteProductList(plan.folder, {{"KV500001.000", "20260101", 1, "", 0, "M1;B1"},
                                           {"KV500002.000", "20260101", 1, "", 0, "M1;B2"}});
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = OpenFromTheSetupList();
    ASSERT_TRUE(window.DirListCD->SetDirectory(plan.folder.string()));
    ASSERT_EQ(window.PageControlChartRight->currentWidget(), window.ChartS63Media);
    QListWidget& sets = *window.ChartS63Media->CheckListBoxMedia;
    ASSERT_EQ(sets.count(), 2);
    EXPECT_EQ(sets.item(0)->text(), "Set one (First)");
    // An entry wider than the list shows its whole text as the list's hint.
    sets.setFixedWidth(sets.fontMetrics().horizontalAdvance(sets.item(0)->text()) + 60);
    // Sends the tool tip event itself instead of waiting for the mouse to rest, then reads the
    // application's one tool tip. Since a tip left from an earlier row could be taken for this
    // row's, the row without a hint is asked first.
    const auto hintOver = [&](int row) {
        const QPoint at = sets.visualItemRect(sets.item(row)).center();
        QHelpEvent hint(QEvent::ToolTip, at, sets.viewport()->mapToGlobal(at));
        QApplication::sendEvent(sets.viewport(), &hint);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hintOver(0), QString()) << "a text the list shows whole has no hint";
    EXPECT_EQ(hintOver(1), sets.item(1)->text());
    QToolTip::hideText();
    // setFixedWidth() set the minimum and the maximum, so both are released; otherwise the list
    // would stay narrow for the picture and the rest of the test.
    sets.setMinimumWidth(0);
    sets.setMaximumWidth(QWIDGETSIZE_MAX);
    // The button toggles: with both sets ticked it reads "SELECT NONE" and would clear them, so it
    // is pressed only if a tick is missing.
    if (sets.item(0)->checkState() != Qt::Checked || sets.item(1)->checkState() != Qt::Checked)
        window.ChartS63Media->ButtonMediaSelect->click();
    EXPECT_EQ(window.ChartS63Media->ButtonMediaSelect->text(), "SELECT NONE") << "both ticked";
    EXPECT_TRUE(window.ChartS63Media->ButtonLoadChartsS63Media->isEnabled());
    Keep("ChartLoadingMediaPage");

    window.ChartS63Media->ButtonMediaSelect->click();
    EXPECT_EQ(sets.item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(window.ChartS63Media->ButtonLoadChartsS63Media->isEnabled());
    // The tick is carried over to the manager's listing at once, in both directions.
    EXPECT_FALSE(chartimport::TheS63Manager->mediaListing.entries[0].selected);
    sets.item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(chartimport::TheS63Manager->mediaListing.entries[0].selected);
    EXPECT_TRUE(window.ChartS63Media->ButtonLoadChartsS63Media->isEnabled());
    EXPECT_EQ(window.ChartS63Media->ButtonMediaSelect->text(), "SELECT ALL") << "one of two";

    // Details go by the current row and not by the ticks: the second set is opened here although
    // only the first is ticked.
    sets.setCurrentRow(1);
    ASSERT_TRUE(window.ChartS63Media->ButtonMediaDetails->isEnabled());
    window.ChartS63Media->ButtonMediaDetails->click();
    EXPECT_EQ(window.PageControlChartRight->currentWidget(), window.ChartS63);
    EXPECT_TRUE(window.ChartS63->ButtonReturn->isVisible());
    EXPECT_FALSE(window.ChartS63->ButtonLoadChartsS63->isVisible()) << "details only";
    window.ChartS63->ButtonReturn->click();
    EXPECT_EQ(window.PageControlChartRight->currentWidget(), window.ChartS63Media);

    // One set is ticked at this point, so the load covers "Set one" alone. Looking at the other's
    // details has not changed the choice.
    LoadTo(window, window.ChartS63Media->ButtonLoadChartsS63Media);
    EXPECT_TRUE(window.MemoProcessing->toPlainText().contains("SUMMARY")) << window.MemoProcessing->toPlainText().toStdString();
}

// Checks that a No to the question leaves the window on its source pages with no job running.
TEST_F(ChartLoadingWindowStartupTest, AWeaklyAuthenticatedMediumAsksBeforeItLoads)
{
    const std::filesystem::path medium = WriteSignedMedium(false);
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = OpenFromTheSetupList();
    ASSERT_TRUE(window.DirListCD->SetDirectory(medium.string()));
    ASSERT_EQ(window.PageControlChartRight->currentWidget(), window.ChartS63);
    // Drops what was recorded so far, so that the count below is of the boxes this click brings
    // up.
    boxes.Clear();
    boxes.Answer(vcl::IDNO);
    window.ChartS63->ButtonLoadChartsS63->click();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    const vcl::RecordingMessageBoxes::Call& asked = boxes.Calls().front();
    EXPECT_EQ(asked.caption, "KORVAN Chart Loading");
    const bool lowConfidence = asked.text.starts_with("Warning: Confidence of authenticity is low");
    const bool refused = asked.text.starts_with("SSE 05");
    // Either wording passes: the question about low confidence, or the refusal for want of the
    // administrator's certificate. In both cases one box is shown and nothing loads.
    EXPECT_TRUE(lowConfidence || refused) << asked.text;
    EXPECT_FALSE(chartimport::ChartLoadingBusy) << "nothing started";
    EXPECT_EQ(window.PageControlMain->currentWidget(), window.TabMain);
}

// A set of another scheme administrator's while one is trusted: the refusal says that the
// administrator's certificate does not verify it (SSE 06), and the set's own administrator
// certificate is offered on the Certificates page.
TEST_F(ChartLoadingWindowStartupTest, ASetOfAnotherAdministratorIsRefusedWithSse06AndItsCertificateOffered)
{
    // Installed from the fixture's own authority, while the set below is made entirely with
    // `other`: its signatures fit the certificate it carries, but not the installed one.
    test::InstallTrustedAdministrator(home().path(), Authority());
    const s63gen::TestAuthority other = s63gen::WriteTestAuthority(home().path() / "other-authority");
    s63gen::ExchangeSetPlan plan = s63gen::SignedSetPlan(home().path() / "other-medium", s57gen::writeTestCells(home().path() / "other-cells"), other);
    // Key signer and certificate are from the same authority, so the set is consistent in itself
    // and the refusal comes from the installed administrator alone.
    plan.keySigner = &other.administrator;
    plan.ihoCertificate = other.administratorCertificate;
    s63gen::WriteExchangeSet(plan);
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = OpenFromTheSetupList();
    ASSERT_TRUE(window.DirListCD->SetDirectory(plan.folder.string()));
    ASSERT_EQ(window.PageControlChartRight->currentWidget(), window.ChartS63);
    boxes.Clear();
    boxes.Answer(vcl::IDOK);
    // The answers are used up in the order given: OK for the refusal, then Yes for the offer of
    // the set's certificate, which leads to the Certificates tab.
    boxes.Answer(vcl::IDYES);
    window.ChartS63->ButtonLoadChartsS63->click();
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[0].text, chartimport::GetS63ResultText(chartimport::kSaCertificateInvalid));
    EXPECT_TRUE(boxes.Calls()[1].text.find("IHO.CRT") != std::string::npos) << boxes.Calls()[1].text;
    EXPECT_FALSE(chartimport::ChartLoadingBusy) << "nothing started";
    EXPECT_EQ(window.PageControlMainSub->currentWidget(), window.TabCertificates);
}

// The verification boxes start hidden and come up with Ctrl+S on the folder list. The box for
// ignoring errors then drives the full-verification boxes on both pages and the manager's
// verifier.
TEST_F(ChartLoadingWindowStartupTest, CtrlSRevealsTheFullVerificationBoxes)
{
    const std::filesystem::path medium = WriteSignedMedium();
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = OpenFromTheSetupList();
    ASSERT_TRUE(window.DirListCD->SetDirectory(medium.string()));
    EXPECT_FALSE(window.ChartS63->CheckBoxFullVerify->isVisible());
    QTest::keyClick(window.DirListCD, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(window.ChartS63->CheckBoxFullVerify->isVisible());
    EXPECT_FALSE(window.ChartS63->cbUpdateMonitorDisable->isVisible());
    // setChecked() does not send clicked(), while click() does. Unticking first makes the click
    // end in the ticked state whatever the box held before.
    window.ChartS63->CheckBoxIgnoreErrors->setChecked(false);
    window.ChartS63->CheckBoxIgnoreErrors->click();  // checked again: the simple verifier
    EXPECT_FALSE(window.ChartS63->CheckBoxFullVerify->isChecked());
    EXPECT_FALSE(window.ChartS57->CheckBoxFullVerify2->isChecked()) << "the boxes of all pages follow";
    EXPECT_TRUE(chartimport::TheS63Manager->IsSimpleVerifierActive());
}

// S63SYS must be there, so that the page speaks of the chosen folder and not the window of its own
// failed start-up.
TEST_F(ChartLoadingWindowStartupTest, AFolderWithoutChartsShowsTheNoSourcePage)
{
    std::filesystem::create_directories(home().path() / "empty");
    std::filesystem::create_directories(home().path() / "S63SYS");
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = OpenFromTheSetupList();
    ASSERT_TRUE(window.DirListCD->SetDirectory((home().path() / "empty").string()));
    EXPECT_EQ(window.PageControlChartRight->currentWidget(), window.ChartNoSource);
    EXPECT_EQ(window.ChartNoSource->LabelNoSource->text(), "No valid chart data found in selected location");
    Keep("ChartLoadingNoSource");
    window.ButtonProcessingStop->setText("Return");
    window.PageControlMainSub->setCurrentWidget(window.TabCertificates);
    Keep("ChartLoadingCertificatesSlot");
}

// A set whose catalogue is missing and whose cell was cut short: the page says why it cannot be
// read, not only that nothing valid was found.
TEST_F(ChartLoadingWindowStartupTest, ASetWithoutItsCatalogueAndACutCellSaysWhy)
{
    const std::filesystem::path medium = WriteSignedMedium();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(medium)) {
        const std::string name = entry.path().filename().string();
        if (name == "CATALOG.031") std::filesystem::remove(entry.path());
        // Halves the base cells and leaves the update file whole. The reason shown on the page is
        // nevertheless the catalogue's, which is the first thing needed to read the set.
        if (name.ends_with(".000")) std::filesystem::resize_file(entry.path(), std::filesystem::file_size(entry.path()) / 2);
    }
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = OpenFromTheSetupList();
    ASSERT_TRUE(window.DirListCD->SetDirectory(medium.string()));
    ASSERT_EQ(window.PageControlChartRight->currentWidget(), window.ChartNoSource);
    EXPECT_EQ(window.ChartNoSource->LabelNoSource->text(), "No valid chart data found in selected location\n"
                                                          "The exchange set's catalogue CATALOG.031 is missing: its cells cannot be read.");
    Keep("ChartLoadingNoCatalogue");
}

// Start-up messages that can be acknowledged: OK leads to the Certificates tab, and showing the
// window again no longer brings the message.
TEST_F(ChartLoadingWindowStartupTest, AStartupMessageIsShownOnceWithTheCertificatesFirst)
{
    // No scheme administrator's certificate, and another marked as loaded whose file is gone.
    std::filesystem::create_directories(home().path() / "S63SYS/CERT");
    std::ofstream(home().path() / "S63SYS/CERT/XX.LOADED", std::ios::binary) << "12345678\r\n";
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    // Taken directly and not through OpenFromTheSetupList(), which would press the message away
    // before it could be checked.
    chartloading::TCIMainWin& window = *CompositionRoot::ChartLoadingWindowOf(*form);
    window.show();
    ASSERT_EQ(window.PageControlMain->currentWidget(), window.TabMessage);
    EXPECT_TRUE(window.LabelMessage->text().startsWith("SSE 05 - SA Digital Certificate (X509) file is not available."))
        << window.LabelMessage->text().toStdString();
    ASSERT_TRUE(window.ButtonMessageOk->isVisible());
    window.ButtonMessageOk->click();
    EXPECT_EQ(window.PageControlMain->currentWidget(), window.TabMain);
    EXPECT_EQ(window.PageControlMainSub->currentWidget(), window.TabCertificates) << "the certificate problem first";
    window.hide();
    window.show();
    EXPECT_EQ(window.PageControlMain->currentWidget(), window.TabMain) << "shown once";
}

// The counterpart of the message shown once: with no S63SYS folder there is no OK button, and the
// message is there again at the second showing.
TEST_F(ChartLoadingWindowStartupTest, AFailedStartupOffersOnlyItsMessage)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";  // no system folder
    chartloading::TCIMainWin& window = *CompositionRoot::ChartLoadingWindowOf(*form);
    for (int show = 0; show < 2; ++show) {
        window.show();
        ASSERT_EQ(window.PageControlMain->currentWidget(), window.TabMessage);
        EXPECT_EQ(window.LabelMessage->text(), "Chart Loader Error: System files not found!\n");
        EXPECT_FALSE(window.ButtonMessageOk->isVisible());
        if (show == 0) Keep("ChartLoadingMessage");
        window.hide();
    }
}

// An offered load differs from one started by hand: it asks nothing, ends with "Close" on the
// button instead of "Return", and that button closes the window instead of leading back to the
// source pages. LoadTo() waits for "Return" and so cannot be used here.
TEST_F(ChartLoadingWindowStartupTest, TheLoadOfferLoadsUnattendedAndClosesTheWindowWhenConfirmed)
{
    const std::filesystem::path medium = WriteSignedMedium();
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = *CompositionRoot::ChartLoadingWindowOf(*form);
    window.show();
    // The start-up's message is dealt with beforehand, so that the offer meets the window in its
    // ordinary state.
    window.ButtonMessageOk->click();
    window.hide();
    // The message panel's chart load offer, answered "Load Charts".
    form->MessagePanelChartFolders = {medium.string(), medium.string()};
    form->ShowMessagePanel("Chart medium found", "Load charts to Data now?", "Load Charts", "Later", 0, false, -1, 3);
    form->PanelMessageButton1->click();
    EXPECT_TRUE(window.isVisible());
    // The panel was given the same folder twice. An alternative equal to the first is dropped, or
    // the medium would be loaded a second time.
    EXPECT_TRUE(window.AlternativeFolder.empty()) << "the same folder is loaded once";
    EXPECT_TRUE(net::test::WaitUntil([&] { return !chartimport::ChartLoadingBusy; }, 120000));
    EXPECT_TRUE(net::test::WaitUntil([&] { return window.ButtonProcessingStop->text() == "Close"; }, 120000))
        << window.ButtonProcessingStop->text().toStdString() << " / " << window.LabelProcessing->text().toStdString();
    EXPECT_TRUE(boxes.Calls().empty()) << "no question while unattended";
    window.ButtonProcessingStop->click();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ChartLoadingWindowStartupTest, TheLoadOfferClearsTheMarkOfAnEarlierManualLoad)
{
    const std::filesystem::path medium = home().path() / "empty medium";
    std::filesystem::create_directories(medium);
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = *CompositionRoot::ChartLoadingWindowOf(*form);
    // Set by hand to stand for a load started from the window. The offer must clear it, or the
    // mark would make the offered load count as a manual one.
    window.AIOLoadPending = true;  // left by the window's own load button
    // The medium has no charts in it and there is no second folder, so the test looks at the
    // panel, the window and the mark and waits for no job.
    form->MessagePanelChartFolders = {medium.string(), ""};
    form->ShowMessagePanel("Chart medium found", "Load charts to Data now?", "Load Charts", "Later", 0, false, -1, 3);
    form->PanelMessageButton1->click();
    EXPECT_FALSE(form->IsMessagePanelShown());
    EXPECT_TRUE(window.isVisible()) << "opened on the medium";
    EXPECT_FALSE(window.AIOLoadPending) << "the offered load runs as an automatic one";
}

// Lines are trimmed in batches and not one at a time: the list may grow to 201, and the next
// ordinary line then cuts it back. The second half pushes far more messages than that through one
// progress tick.
TEST_F(ChartLoadingWindowStartupTest, TheProcessingListKeepsItsLastLines)
{
    std::filesystem::create_directories(home().path() / "S63SYS");
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = *CompositionRoot::ChartLoadingWindowOf(*form);
    ASSERT_EQ(window.ProcessingList().Count(), 0u);
    window.AppendToLastProcessingLine("first");
    EXPECT_EQ(window.MemoProcessing->toPlainText(), "first") << "an empty list takes the appended text as a line";
    for (int i = 1; i < 201; ++i) window.AddProcessingLine("line " + std::to_string(i), false, false);
    // "first" and the 200 lines of the loop make 201, and nothing has been cut yet.
    EXPECT_EQ(window.MemoProcessing->document()->blockCount(), 201);
    window.AddProcessingLine("kept", false, true);
    EXPECT_EQ(window.MemoProcessing->document()->blockCount(), 202) << "a kept line trims nothing";
    window.AddProcessingLine("next", false, false);
    // With "next" there would be 203 lines; 52 have gone and 151 are left, the new one last.
    EXPECT_EQ(window.MemoProcessing->document()->blockCount(), 151);
    EXPECT_EQ(window.MemoProcessing->document()->lastBlock().text(), "next");

    // One progress tick takes a whole queue; the list stays short.
    chartimport::S63_ProgressData& progress = *chartimport::ChartLoadProgress;
    for (int i = 0; i < 10000; ++i) progress.PushMessage({"queued " + std::to_string(i), false, false, false});
    // The last flag appends the text to the line before it, so this one ends up behind "queued
    // 9999" and adds no line of its own.
    progress.PushMessage({" and more", false, false, true});
    // Position 7 of a total of 5, while the bar stands at 50 of 100: both the new total and the
    // new position are out of step with the bar.
    progress.Update(7, 5, "Loading", "ETA");
    window.ProgressBarLoad->setMaximum(100);
    window.ProgressBarLoad->setValue(50);
    window.LedSpiralProcessing->SetPosition(9);
    // Called directly in place of waiting for the timer. This one tick empties the queue, moves
    // the bar, turns the spiral and sets the label, and the checks below look at each.
    window.TimerProgressTimer();
    EXPECT_EQ(window.LedSpiralProcessing->Position(), 0) << "the spiral goes round";
    EXPECT_LE(window.ProcessingList().Count(), 201u);
    EXPECT_EQ(window.MemoProcessing->document()->lastBlock().text(), "queued 9999 and more");
    chartimport::S63_LogMessage left;
    // False means that nothing was left in the queue: the tick took the 10001 messages in one go.
    EXPECT_FALSE(progress.PopLogMessage(left));
    EXPECT_EQ(window.ProgressBarLoad->maximum(), 5) << "a total below the bar's position resets it first";
    // The 7 was cut to the total of 5. QProgressBar ignores a value outside its range, so passing
    // 7 on would not have moved the bar to its end.
    EXPECT_EQ(window.ProgressBarLoad->value(), 5);
    EXPECT_EQ(window.LabelProcessing->text(), "Loading");
}

}  // namespace
}  // namespace korvan::mainwindow
