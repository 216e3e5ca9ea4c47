// The chart loading window and the windows around it, through the program's start-up: showing
// it hides the query and report windows; while it shows, the report's chart report button is
// disabled and the Chart page's "More" does not open the viewing groups; the chart windows are
// hidden with it when asked; a loaded user settings file hides it, or on its processing page
// presses its Stop button.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <memory>

#include "chartloading/window/TCIMainWin.h"
#include "chartmanager/Dlgviewgroups.h"
#include "mainwindow/links/navtools/ForSupplementary.h"
#include "mainwindow/links/reports/ForReportWindow.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/OwnImportWorkFolder.h"
#include "mainwindow/toolbars/TDefaultsWin.h"
#include "mainwindow/TForm1.h"
#include "navtools/layers/TSupplementaryDlg.h"
#include "objects/windows/TQueryDlg.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/Service.h"
#include "reports/windows/TFormReport.h"

namespace korvan::mainwindow {
namespace {

// The program's own start-up makes the chart loading window.
class ChartLoadingWindowNeighboursTest : public test::NoaaChartStartupTest {
protected:
    ChartLoadingWindowNeighboursTest()
    {
        programsOwnStartup = true;
        test::UseOwnImportWorkFolder(home().path());
    }
    // False (the test skips) without the shared data.
    bool Start()
    {
        if (!StartOnTheNoaaCell()) return false;
        loading = CompositionRoot::ChartLoadingWindowOf(*form);
        EXPECT_NE(loading, nullptr) << "the start-up makes the chart loading window";
        report = ReportWindowOf(*form);
        EXPECT_NE(report, nullptr);
        query = form->findChild<objects::TQueryDlg*>("QueryDlg");
        EXPECT_NE(query, nullptr);
        return loading != nullptr && report != nullptr && query != nullptr;
    }
    // Shown past the start-up's message, on its main page.
    void ShowLoading()
    {
        loading->show();
        if (loading->PageControlMain->currentWidget() == loading->TabMessage) loading->ButtonMessageOk->click();
        ASSERT_TRUE(loading->isVisible());
    }
    // The route report's pages shown: the chart report button takes its state.
    bool ChartReportButtonEnabled()
    {
        reports::TFormReport& viewer = *report->dialog;
        viewer.SetReportKind(reports::kRouteReport);
        viewer.ShowPages(true);
        return viewer.ButtonChartReport->isEnabled();
    }

    chartloading::TCIMainWin* loading = nullptr;
    ReportWindow* report = nullptr;
    objects::TQueryDlg* query = nullptr;
};

TEST_F(ChartLoadingWindowNeighboursTest, ShowingItHidesTheQueryAndReportWindowsAndTheyAskForIt)
{
    if (!Start()) GTEST_SKIP() << "no shared data";
    query->show();
    report->dialog->show();
    ASSERT_TRUE(ChartReportButtonEnabled()) << "no chart loading window: the chart report may be asked for";

    ShowLoading();
    EXPECT_FALSE(query->isVisible()) << "its content would go stale while charts are installed";
    EXPECT_FALSE(report->dialog->isVisible());
    report->dialog->show();
    EXPECT_FALSE(ChartReportButtonEnabled()) << "the chart report waits for the chart loading window";
    test::KeepDayAndNight(*report->dialog, "ReportBesideTheChartLoadingWindow");

    // "More" does not open the viewing groups over the loading window.
    auto* more = form->findChild<QToolButton*>("btnChartMore");
    auto* viewGroups = form->findChild<chartmanager::TViewGroupsDlg*>();
    ASSERT_NE(more, nullptr);
    ASSERT_NE(viewGroups, nullptr);
    more->click();
    EXPECT_FALSE(viewGroups->isVisible());
    EXPECT_FALSE(more->isChecked());
    // Nor does it close them: it stays up.
    viewGroups->show();
    more->click();
    EXPECT_TRUE(viewGroups->isVisible());
    EXPECT_FALSE(more->isChecked());
    viewGroups->hide();

    // The chart windows hidden together with the loading window.
    SupplementaryWindow* layers = SupplementaryWindowOf(*form);
    ASSERT_NE(layers, nullptr);
    layers->Dialog()->show();
    form->HideChartWindows(0);
    EXPECT_TRUE(loading->isVisible()) << "left as it is unless asked";
    EXPECT_FALSE(report->dialog->isVisible());
    EXPECT_FALSE(layers->Dialog()->isVisible()) << "the supplementary data window goes too";
    report->dialog->show();
    form->HideChartWindows(1);
    EXPECT_FALSE(loading->isVisible());
    EXPECT_FALSE(report->dialog->isVisible());

    report->dialog->show();
    EXPECT_TRUE(ChartReportButtonEnabled());
    report->dialog->hide();
    more->click();
    EXPECT_TRUE(viewGroups->isVisible()) << "without the loading window, \"More\" opens them";
    more->click();
    EXPECT_FALSE(viewGroups->isVisible());
}

TEST_F(ChartLoadingWindowNeighboursTest, LoadingUserSettingsHidesItOrPressesStopOnItsProcessingPage)
{
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> useDialogs{dialogs};
    if (!Start()) GTEST_SKIP() << "no shared data";
    auto* defaults = form->findChild<TDefaultsWin*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(defaults, nullptr);
    const std::filesystem::path file = home().path() / "watch.srncfg";
    QTest::mousePress(form->DefBtn, Qt::RightButton);
    dialogs.Answer(file.string());
    defaults->ButtonUserSave->click();
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto loadUserSettings = [&] {
        QTest::mousePress(form->DefBtn, Qt::RightButton);
        dialogs.Answer(file.string());
        defaults->ButtonUserLoad->click();
        ASSERT_FALSE(defaults->isVisible()) << "loaded";
    };

    // On a source page: hidden.
    ShowLoading();
    loadUserSettings();
    EXPECT_FALSE(loading->isVisible());

    // On the processing page with the Stop button disabled: left alone.
    ShowLoading();
    loading->PageControlMain->setCurrentWidget(loading->TabProcessing);
    loading->ButtonProcessingStop->setEnabled(false);
    loadUserSettings();
    EXPECT_TRUE(loading->isVisible());
    EXPECT_EQ(loading->PageControlMain->currentWidget(), loading->TabProcessing);

    // With the button enabled it is pressed: after a finished job it leads back to the sources.
    loading->ButtonProcessingStop->setEnabled(true);
    loading->ButtonProcessingStop->setText("Return");
    loadUserSettings();
    EXPECT_TRUE(loading->isVisible());
    EXPECT_EQ(loading->PageControlMain->currentWidget(), loading->TabMain);
    loading->hide();
}

}  // namespace
}  // namespace korvan::mainwindow
