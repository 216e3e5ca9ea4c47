// The chart engine's tide window in the started main window without the tide prediction server:
// a generated tide data cell in the "CAES" database beside the NOAA chart; the Chart page's Tide
// button opens the window on the tide port nearest the view's centre with its next high and low
// water and closes it again; a click on the stream object shows its page; the window follows the
// clock, the language file and the mouse over the chart; each page by day, dusk and night into
// the review folder.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <string>

#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/links/tides/ForTideWindow.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "tides/TTManager.h"
#include "tides/windows/TTideWin.h"
#include "tools/s57gen/TestCells.h"

namespace korvan::mainwindow {
namespace {

using tides::windows::TTideWin;

// Inside the NOAA chart's area.
constexpr s57gen::Position kPort{-76.47, 38.98};

class EngineTideWindowStartupTest : public test::NoaaImportedChartTest {
protected:
    bool Start()
    {
        home().write("Platform.ini", "[Outside]\ntideserver=off\n");
        s57gen::writeTideCell(home().path() / "tidecells", kPort);
        {
            ce::import::CatalogueManager catalogue;
            EXPECT_EQ(catalogue.selectDatabase("CAES"), 0);
            EXPECT_EQ(catalogue.beginRun(), 0);
            EXPECT_GE(catalogue.importFolder((home().path() / "tidecells").string()), 0);
            EXPECT_GE(catalogue.finalize("CAES"), 0);
        }
        moreSelectedDatabases = "CAES=1\n";
        return StartOnTheNoaaChart();
    }

    QToolButton* TideButton() const { return form->findChild<QToolButton*>("btnTide"); }
    TideWindowOfWindow* Link() const { return CompositionRoot::TideWindowOf(*form); }

    static void ReviewPage(TTideWin& window, const std::string& name)
    {
        const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
        const std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "review";
        std::filesystem::create_directories(folder);
        for (const auto& [scheme, suffix] : {std::pair{core::kSchemeDay, "day"}, std::pair{core::kSchemeDusk, "dusk"},
                                             std::pair{core::kSchemeNight, "night"}}) {
            test::SetWindowScheme(scheme);
            const std::string file = name + "-" + suffix + ".png";
            EXPECT_TRUE(window.grab().save(QString::fromStdString((folder / file).string()))) << file;
        }
        test::SetWindowScheme(core::kSchemeDay);
    }

    TTideWin tideWindow;  // made with the program's windows
};

TEST_F(EngineTideWindowStartupTest, TheTideButtonOpensTheNearestTidePortOfTheCharts)
{
    if (!Start()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_FALSE(form->TideManager && form->TideManager->ServerPresent);
    ASSERT_TRUE(form->ChartManager->tidePortsLoaded());
    QToolButton* btnTide = TideButton();
    ASSERT_NE(btnTide, nullptr);
    ASSERT_TRUE(btnTide->isEnabled()) << "the charts have tide data";
    ASSERT_TRUE(form->MainView->SetCenter(ce::geo::toGeoPoint(kPort.lonDeg + 0.002, kPort.latDeg)));

    btnTide->click();
    ASSERT_TRUE(tideWindow.isVisible());
    EXPECT_TRUE(btnTide->isChecked());
    EXPECT_TRUE(tideWindow.TidePageShown());
    EXPECT_EQ(tideWindow.windowTitle().toStdString(), " Fixture Tide Port  (GMT)");
    EXPECT_EQ(tideWindow.ZoneOffset(), -1.0);
    EXPECT_TRUE(tideWindow.m_rbTimeLocal->isEnabled());
    const QRegularExpression turn(R"(^\d\d:\d\d -?\d+\.\d\d m\.$)");
    EXPECT_TRUE(turn.match(tideWindow.m_pnlMaxTide->text()).hasMatch()) << tideWindow.m_pnlMaxTide->text().toStdString();
    EXPECT_TRUE(turn.match(tideWindow.m_pnlMinTide->text()).hasMatch()) << tideWindow.m_pnlMinTide->text().toStdString();
    EXPECT_NE(tideWindow.m_pnlCurTide->text(), "---");
    EXPECT_FALSE(tideWindow.m_axTide->Samples().empty());

    // The one-second pass refreshes it; the local time of the port is an hour ahead.
    form->OnceASecond();
    const QString gmtTime = tideWindow.m_pnlCurTime->text();
    tideWindow.m_rbTimeLocal->click();
    EXPECT_FALSE(tideWindow.GmtMode());
    const int gmtHour = gmtTime.left(2).toInt();
    EXPECT_EQ(tideWindow.m_pnlCurTime->text().left(2).toInt(), (gmtHour + 1) % 24);
    ReviewPage(tideWindow, "enginetide-tide");
    tideWindow.m_rbTimeGMT->click();

    // The panel layout stands it on the bottom line at the left edge of the bottom windows; the
    // five-second timer brings it back into the chart area; hiding the floating windows hides it.
    const QWidget* mapPanel = form->findChild<QWidget*>(QStringLiteral("MapPanel"));
    ASSERT_NE(mapPanel, nullptr);
    const QRect map(mapPanel->mapToGlobal(QPoint(0, 0)), mapPanel->size());
    form->LayoutPanels();
    const QRect laidOut = tideWindow.frameGeometry();
    EXPECT_EQ(laidOut.bottom(), form->mapToGlobal(QPoint(0, form->height())).y() - 1) << "on the bottom line";
    tideWindow.move(map.right() + 400, map.top() - 300);
    form->iTimers1Timer5(nullptr);
    EXPECT_TRUE(map.contains(tideWindow.frameGeometry())) << "kept inside the chart area";
    form->HideChartWindows(0);
    EXPECT_FALSE(tideWindow.isVisible());
    btnTide->click();  // the button went up with the window
    ASSERT_TRUE(tideWindow.isVisible());

    // The Tide button again: the window hides and the button goes up.
    btnTide->click();
    EXPECT_FALSE(tideWindow.isVisible());
    EXPECT_FALSE(btnTide->isChecked());
}

// The Tide button follows the chart databases in use: closing the one with the tide ports
// disables it, opening it again enables it; the layers window closes with its button.
TEST_F(EngineTideWindowStartupTest, TheTideButtonFollowsTheChartDatabaseWithTidePorts)
{
    if (!Start()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    QToolButton* btnTide = TideButton();
    ASSERT_NE(btnTide, nullptr);
    ASSERT_TRUE(btnTide->isEnabled());
    QListWidgetItem* caes = nullptr;
    for (int row = 0; row < form->cklDataSet->count(); ++row)
        if (form->cklDataSet->item(row)->text().startsWith("CAES")) caes = form->cklDataSet->item(row);
    ASSERT_NE(caes, nullptr);
    auto* layers = form->findChild<QToolButton*>("btnSupData");
    ASSERT_NE(layers, nullptr);
    layers->click();  // the layers window goes with a change of the databases
    ASSERT_TRUE(layers->isChecked());
    caes->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(btnTide->isEnabled()) << "no tide data open";
    EXPECT_FALSE(layers->isChecked());
    caes->setCheckState(Qt::Checked);
    EXPECT_TRUE(btnTide->isEnabled());
}

TEST_F(EngineTideWindowStartupTest, AChartClickOnTheStreamShowsItsPage)
{
    if (!Start()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    const ce::GeoPoint stream = ce::geo::toGeoPoint(kPort.lonDeg + 0.01, kPort.latDeg);
    // Clicks on the chart box with the stream in the middle of the drawn chart; an alert still
    // waiting from the start-up takes the first click as its acknowledgement.
    chartview::MapView& view = *form->MainView;
    while (form->ViewReleaseCountdown > 0) form->OnceASecond();
    const auto clickBeside = [&](QPoint offset) {
        const uint64_t before = view.committedScenes();
        ASSERT_TRUE(view.SetCenter(stream));
        ASSERT_TRUE(view.SetScale(15000, 0));  // the objects lie far more than 10 pixels apart
        view.Refresh();
        QElapsedTimer waited;
        waited.start();
        while (!(view.committedScenes() > before && view.IsSceneCurrent(1)) && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QPoint pixel;
        ASSERT_TRUE(view.GeoToScreen(stream, pixel));
        QTest::mouseMove(form->MapBox, pixel + offset);
        QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, pixel + offset);
    };
    for (int click = 0; click < 2; ++click) clickBeside(QPoint(30, 30));
    EXPECT_FALSE(tideWindow.isVisible()) << "nothing within 10 pixels";
    clickBeside(QPoint(3, -2));
    ASSERT_TRUE(tideWindow.isVisible());
    EXPECT_FALSE(tideWindow.TidePageShown());
    EXPECT_EQ(tideWindow.windowTitle().toStdString(), " Fixture Stream  (GMT)");
    EXPECT_TRUE(tideWindow.m_btnFloodEbb->text() == "Flood" || tideWindow.m_btnFloodEbb->text() == "Ebb");
    EXPECT_TRUE(tideWindow.m_pnlStreamSpeed->text().endsWith(" kn"));
    const QString direction = tideWindow.m_pnlStreamDirection->text();
    EXPECT_TRUE(direction.startsWith("35 ") || direction.startsWith("215 ")) << direction.toStdString();

    // A mouse read-out over the diagram, and the current values back when the mouse moves over
    // the chart.
    const QPoint inPlot(tideWindow.m_axStream->width() / 3, tideWindow.m_axStream->height() / 2);
    QMouseEvent overDiagram(QEvent::MouseMove, QPointF(inPlot), tideWindow.m_axStream->mapToGlobal(QPointF(inPlot)),
                            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tideWindow.m_axStream, &overDiagram);
    EXPECT_FALSE(tideWindow.CurrentShown());
    const QPoint onChart(100, 100);
    QMouseEvent overChart(QEvent::MouseMove, QPointF(onChart), form->MapBox->mapToGlobal(QPointF(onChart)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->MapBox, &overChart);
    EXPECT_TRUE(tideWindow.CurrentShown());
    ReviewPage(tideWindow, "enginetide-stream");

}

TEST_F(EngineTideWindowStartupTest, TheLanguageFileNamesItsLabelsAndTheLocalTime)
{
    if (!Start()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    const std::filesystem::path file = home().write(
        "test.lng", "[AuxText]\r\n10=(port time)\r\n[TideDlg]\r\n2=Next high\r\n4=Clock\r\n6=Start date\r\n7=Close\r\n"
                    "10=Rate\r\n[TideWin]\r\n3=Not this section\r\n");
    form->ApplyLanguageTexts(file);
    EXPECT_EQ(tideWindow.m_lblMaxTide->text(), "Next high");
    // Keys 4, 6 and 7 on both pages.
    for (const QLabel* label : {tideWindow.m_lblTime, tideWindow.m_lblTime2}) EXPECT_EQ(label->text(), "Clock");
    for (const QLabel* label : {tideWindow.m_lblDate, tideWindow.m_lblDate2}) EXPECT_EQ(label->text(), "Start date");
    EXPECT_EQ(tideWindow.m_btnClose->text(), "Close");
    EXPECT_EQ(tideWindow.m_btnClose2->text(), "Close");
    EXPECT_EQ(tideWindow.m_lblStreamSpeed->text(), "Rate");
    EXPECT_EQ(tideWindow.m_lblMinTide->text(), "Next Low") << "a key the file lacks keeps its caption";
    ASSERT_TRUE(form->MainView->SetCenter(ce::geo::toGeoPoint(kPort.lonDeg, kPort.latDeg)));
    TideButton()->click();
    ASSERT_TRUE(tideWindow.isVisible());
    tideWindow.m_rbTimeLocal->click();
    EXPECT_EQ(tideWindow.windowTitle().toStdString(), " Fixture Tide Port  (port time)");
    tideWindow.m_rbTimeGMT->click();
}

}  // namespace
}  // namespace korvan::mainwindow
