// Route generation in the started program on the NOAA chart: the route bar's button is enabled
// once the engine is attached to the chart database, the window builds a stop list, previews it
// on the chart and creates the route, which the object store then holds; with the engine
// switched off in Platform.ini the button stays disabled.

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMargins>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chartmanager/MapManager.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "core/colours/ColourScheme.h"
#include "core/frame/FrameDecorator.h"
#include "core/frame/WinXPLook.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "chartview/MapView.h"
#include "platform/vcl/KeyBoard.h"
#include "objects/StoreRecords.h"
#include "objects/routes/RouteTable.h"
#include "objects/routes/test/RouteFixture.h"
#include "objects/windows/TWpDlg.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/TextCodec.h"
#include "routeexchange/CRoutesManager.h"
#include "routeexchange/routegen/window/TCRoutesDlg.h"
#include "routemonitor/RouteMonitor.h"

namespace korvan::mainwindow::test {
namespace {

// The scale step at which the preview is looked at: the whole leg across the bay.
constexpr int32_t kPreviewScaleStep = 10;

class RouteGenerationStartupTest : public NoaaImportedChartTest {
protected:
    ~RouteGenerationStartupTest() override
    {
        core::PrimaryRoute = core::R_typ{};
        core::SecondaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
    }
    void WriteEngineFiles()
    {
        home().write("CRoutes.ini", "[Config]\nuse_database=NOAA\n");
        home().write("CRoutes/ports.txt", "ANNAPOLIS;UNITED STATES;38.9700;-76.4750;6.0;2;33;;\n"
                                          "ANNAPOLIS ROADS;UNITED STATES;38.9500;-76.4400;9.0;1;1;;\n");
    }
    QToolButton* RouteGenerationButton()
    {
        QTest::mouseClick(form->RouteBtn, Qt::LeftButton);
        form->iTimers1Timer3(nullptr);  // the one-second pass sets the route bar's buttons
        return form->RouteBar->findChild<QToolButton*>("btnCRoutes");
    }
};

TEST_F(RouteGenerationStartupTest, TheWindowCreatesARouteThatTheStoreHolds)
{
    WriteEngineFiles();
    // The ship's draught range as the Setup program leaves it, decimetres: the ship goes 7 m deep.
    auto draughts = [](core::SettingsBlock_typ& b) {
        b.draught_min = 10;
        b.draught_max = 70;
    };
    if (!StartOnTheNoaaChart(draughts)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_TRUE(form->ChartManager->RoutesManager().Initialized());
    EXPECT_EQ(form->ChartManager->RoutesManager().DatabaseName(), "NOAA");
    QToolButton* button = RouteGenerationButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    auto* dialog = ProgramWindow<routeexchange::TCRoutesDlg>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(dialog->ComboBoxToCountry->itemText(1), "UNITED STATES");

    // Three letters typed with "ALL" chosen find the ports by name.
    QTest::keyClicks(dialog->ComboBoxToPort->lineEdit(), "an");
    EXPECT_EQ(dialog->ComboBoxToPort->count(), 0) << "two letters: no search";
    QTest::keyClicks(dialog->ComboBoxToPort->lineEdit(), "n");
    EXPECT_EQ(dialog->ComboBoxToPort->count(), 2) << "the third letter searches";
    EXPECT_EQ(dialog->ComboBoxToPort->itemText(0), "ANNAPOLIS");
    // The port's details, and "Chart" centres the chart on the port, taking it from own ship.
    dialog->ComboBoxToPort->setCurrentIndex(0);
    dialog->ComboBoxToPortSelect();
    dialog->SpeedButtonToPortInfo->click();
    form->AutoBtn->setChecked(true);
    core::ChartRedrawWatch = 7;
    dialog->ButtonPortChart->click();
    EXPECT_FALSE(form->AutoBtn->isChecked()) << "the chart no longer follows own ship";
    EXPECT_EQ(core::ChartRedrawWatch, 0) << "the seconds since the chart was moved count again";
    dialog->SpeedButtonToPortInfo->click();

    // "More Options...", "Keyboard", "Add", the stop "Info" and "Del" are one group: one of
    // them down at a time, and "Add" released by another ends the line drawing.
    dialog->SpeedButtonMore->click();
    dialog->SpeedButtonKey->click();
    EXPECT_FALSE(dialog->SpeedButtonMore->isChecked());
    dialog->SpdBtnNewRestrict->click();
    EXPECT_FALSE(dialog->SpeedButtonKey->isChecked());
    EXPECT_EQ(form->ChartClicks->State.RestrictionPointState, 1);
    dialog->SpeedButtonMore->click();
    EXPECT_FALSE(dialog->SpdBtnNewRestrict->isChecked());
    EXPECT_EQ(form->ChartClicks->State.RestrictionPointState, -1) << "no line is drawn with the button up";
    dialog->SpeedButtonMore->click();

    // A click in the chart puts the clicked position into the position fields.
    const QString latitudeBefore = dialog->edLat->text();
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, form->MapBox->rect().center() + QPoint(60, 45));
    EXPECT_NE(dialog->edLat->text(), latitudeBefore);
    EXPECT_EQ(dialog->SpecifiedPosition.lat, form->ChartClicks->State.CursorGeo.lat);
    EXPECT_EQ(dialog->SpecifiedPosition.lon, form->ChartClicks->State.CursorGeo.lon);

    // Two positions of the bay, as clicked on the chart.
    dialog->RadioButtonToSpecified->click();
    for (auto [lat, lon] : {std::pair{38.86, -76.4124}, std::pair{38.50, -76.42}}) {
        dialog->SetSpecifiedPosition(ce::geo::toGeoPoint(lon, lat));
        ASSERT_TRUE(dialog->ButtonAddWP->isEnabled());
        QTest::mouseClick(dialog->ButtonAddWP, Qt::LeftButton);
    }
    ASSERT_EQ(dialog->Stops.size(), 2u);
    const auto& legs = form->ChartManager->RoutesManager().Legs();
    ASSERT_EQ(legs.size(), 1u) << "the preview";
    EXPECT_TRUE(legs[0].Computed);
    ASSERT_TRUE(dialog->ButtonGenerate->isEnabled());
    // A draught typed on the safety page reaches the engine as a step of the up-down does, and
    // the preview is computed again for it.
    form->ChartManager->RoutesManager().ClearLegs();
    form->edDraught->setText("4.5");  // the last key of the typing is released
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, "5");
    QApplication::sendEvent(form->edDraught, &release);
    EXPECT_DOUBLE_EQ(form->ChartManager->RoutesManager().Draught(), 4.5);
    ASSERT_EQ(legs.size(), 1u) << "the preview of the new draught";
    // For looking at: the window, the preview on the chart, and the two keyboards.
    const ce::GeoPoint a = ce::geo::toGeoPoint(-76.43, 38.70), b = ce::geo::toGeoPoint(-76.38, 38.70);
    dialog->SpdBtnNewRestrict->click();
    dialog->AddRestrictionLine(a, b);
    EXPECT_EQ(form->ChartManager->RoutesManager().Restrictions().size(), 1u);
    form->Scales.ScaleStep = kPreviewScaleStep;
    form->SetScaleStep(false);
    form->MapBoxView->SetCenter(ce::geo::toGeoPoint(-76.42, 38.68));
    SailUntil(38.86, -76.41, 180.0, [&] { return form->MainView->ShowsGeometry(1); });
    // The chart with the preview by day and at night, as the palette switch paints it.
    for (const auto& [scheme, picture] : {std::pair{core::kSchemeDay, "route-generation-chart-day.png"},
                                          std::pair{core::kSchemeNight, "route-generation-chart-night.png"}}) {
        const uint64_t scenes = form->MapBoxView->committedScenes();
        form->Daylight->setCurrentIndex(scheme);
        emit form->Daylight->activated(scheme);
        if (scheme != core::kSchemeDay)  // the chart drawn again in the night colours
            SailUntil(38.86, -76.41, 180.0, [&] { return form->MapBoxView->committedScenes() > scenes; });
        form->RepaintChart();
        for (int i = 0; i < 50; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        form->PaintOverlay(false);
        QCoreApplication::processEvents();
        KeepGrab(*form->MapBox, picture);
    }
    form->Daylight->setCurrentIndex(core::kSchemeDay);
    emit form->Daylight->activated(core::kSchemeDay);
    KeepDayAndNight(*dialog, "route-generation");
    dialog->SpeedButtonKey->click();
    KeepDayAndNight(*dialog, "route-generation-keyboard-uk");
    dialog->iKeyBoard1->hide();
    dialog->iKeyBoard2->show();
    KeepDayAndNight(*dialog, "route-generation-keyboard-no");
    dialog->SpeedButtonKey->click();
    dialog->SpdBtnNewRestrict->click();

    recorder.Clear();
    QTest::mouseClick(dialog->ButtonGenerate, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(button->isChecked());
    ASSERT_GE(recorder.Calls().size(), 2u);
    EXPECT_EQ(recorder.Calls()[0].caption, "C-Routes");
    EXPECT_EQ(recorder.Calls()[1].caption, "IMPORTANT");

    const core::R_typ& route = *core::ActiveRoute;
    ASSERT_NE(route.routeId, 0);
    ASSERT_GE(route.count, 2);
    EXPECT_STREQ(route.name, "38 51N  76 24W-38 30N  76 25W");
    // The route editor's grid followed the points as they were stored: a row for each
    // waypoint and two more.
    ASSERT_NE(form->WpDlg, nullptr);
    EXPECT_EQ(form->WpDlg->Grid->RowCount(), route.count + 2);
    // Its legs are measured: they run some 21 NM south across the bay, leg by leg as the
    // engine gave them, and the table's ETAs follow them.
    double length = 0;
    for (int i = 0; i + 1 < route.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(route.waypoints[i].legDistance, 0.0);
        EXPECT_GE(route.waypoints[i].legCourse, 0.0);
        length += route.waypoints[i].legDistance;
    }
    EXPECT_GT(length, 20.0);
    EXPECT_LT(length, 40.0);
    form->WpDlg->Table().UpdateRoute(true);
    EXPECT_NEAR(form->WpDlg->Table().totalDist, length, 0.1);
    EXPECT_GT(form->WpDlg->Table().totalTime, 0.0f) << "the last ETA lies after the first";
    objects::IdRecord header{};
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_EQ(objects->store.ReadHeader(objects::kKindRoute, route.routeId, header), 0);
    EXPECT_STREQ(header.text, "38 51N  76 24W-38 30N  76 25W");
    core::R_typ loaded;
    objects::RouteLoadOutcome outcome;
    ASSERT_TRUE(objects->store.LoadStoredRoute(route.routeId, loaded, {}, outcome));
    EXPECT_EQ(loaded.count, int32_t(legs[0].Points.size()));
    EXPECT_TRUE(form->ChartManager->RoutesManager().Legs().empty()) << "the preview goes with the window";
}

// A route created while another one was monitored starts at own ship, now: its first ETA is
// the time of its creation, not the arrival the monitored route was reckoning, and the chart
// shows the new route alone.
TEST_F(RouteGenerationStartupTest, ARouteCreatedAfterAMonitoredRouteStartsNowAtOwnShip)
{
    WriteEngineFiles();
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_TRUE(form->ChartManager->RoutesManager().Initialized());
    objects::test::MakeRoute(core::PrimaryRoute, {{38.80, -76.30}, {38.60, -76.30}, {38.50, -76.35}});
    form->RouteMonitoringWork().RequestActivation();
    RouteMonitoring& monitoring = form->RouteMonitoringWork();
    // Monitored, with its first waypoint miles ahead.
    ASSERT_TRUE(SailUntil(38.86, -76.41, 180.0, [&] {
        return monitoring.Monitor().State().RouteMonitoringOn && monitoring.Monitor().Outputs().DtgNm > 3.0f;
    }));

    QToolButton* button = RouteGenerationButton();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    auto* dialog = ProgramWindow<routeexchange::TCRoutesDlg>();
    ASSERT_NE(dialog, nullptr);
    dialog->RadioButtonToCurrent->click();
    QTest::mouseClick(dialog->ButtonAddWP, Qt::LeftButton);
    dialog->RadioButtonToSpecified->click();
    dialog->SetSpecifiedPosition(ce::geo::toGeoPoint(-76.42, 38.50));
    QTest::mouseClick(dialog->ButtonAddWP, Qt::LeftButton);
    ASSERT_TRUE(dialog->ButtonGenerate->isEnabled());
    // A name typed with the Norwegian keyboard's letters.
    const std::string typed = "\xC3\x86R\xC3\x98 \xC3\x85LESUND";  // ÆRØ ÅLESUND
    dialog->EditRouteName->setText(QString::fromStdString(typed));
    recorder.Clear();  // every question answered with its default button: yes
    QTest::mouseClick(dialog->ButtonGenerate, Qt::LeftButton);
    EXPECT_FALSE(monitoring.Monitor().State().RouteMonitoringOn) << "the officer stopped the monitoring";

    const core::R_typ& route = *core::ActiveRoute;
    ASSERT_NE(route.routeId, 0);
    ASSERT_GE(route.count, 2);
    EXPECT_EQ(win::LoadFixedText(route.name, sizeof route.name), typed);
    objects::IdRecord header{};
    ASSERT_EQ(form->MarinerObjectStore()->store.ReadHeader(objects::kKindRoute, route.routeId, header), 0);
    EXPECT_EQ(win::LoadFixedText(header.text, sizeof header.text), typed) << "the stored route's name";
    ASSERT_TRUE(form->WpDlg->Table().UpdateRoute(true));
    EXPECT_LT(std::abs(route.waypoints[0].eta), 60) << "own ship is at the first waypoint now";
    EXPECT_GT(route.waypoints[1].eta, route.waypoints[0].eta);
    form->Scales.ScaleStep = kPreviewScaleStep;
    form->SetScaleStep(false);
    form->MapBoxView->SetCenter(ce::geo::toGeoPoint(-76.36, 38.68));
    SailUntil(38.86, -76.41, 180.0, [&] { return form->MainView->ShowsGeometry(1); });
    form->RepaintChart();
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    form->PaintOverlay(false);
    QCoreApplication::processEvents();
    KeepGrab(*form->MapBox, "route-generation-after-monitoring.png");
}

TEST_F(RouteGenerationStartupTest, ADeepEnoughPortStopShowsTheSchemesSafeColour)
{
    WriteEngineFiles();
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    // The ship 4.5 m deep: ANNAPOLIS with its 6.0 m is deep enough.
    form->edDraught->setText("4.5");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, "5");
    QApplication::sendEvent(form->edDraught, &release);
    QTest::mouseClick(RouteGenerationButton(), Qt::LeftButton);
    auto* dialog = ProgramWindow<routeexchange::TCRoutesDlg>();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->ComboBoxToPort->lineEdit(), "ann");
    ASSERT_EQ(dialog->ComboBoxToPort->itemText(0), "ANNAPOLIS");
    dialog->ComboBoxToPort->setCurrentIndex(0);
    dialog->ComboBoxToPortSelect();
    QTest::mouseClick(dialog->ButtonAddWP, Qt::LeftButton);
    ASSERT_EQ(dialog->Stops.size(), 1u);
    ASSERT_EQ(dialog->RowStates.at(0), routeexchange::kDepthEnough);

    // The selected row: the safe colour of the scheme in force on its own darkened face, dim at
    // night as every other colour of the scheme.
    auto qt = [](core::ColorRef c) { return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)); };
    for (const auto& [scheme, picture] : {std::pair{core::kSchemeDay, "route-generation-safe-port-day.png"},
                                          std::pair{core::kSchemeNight, "route-generation-safe-port-night.png"}}) {
        SCOPED_TRACE(scheme);
        form->Daylight->setCurrentIndex(scheme);
        emit form->Daylight->activated(scheme);
        // The scheme comes with the chart drawn in its colours.
        ASSERT_TRUE(SailUntil(38.86, -76.41, 180.0, [&] { return core::CurrentColours().scheme == scheme; }));
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const QColor safe = qt(core::CurrentColours().samples.green);
        const QColor face(std::max(0, safe.red() - 128), std::max(0, safe.green() - 128), std::max(0, safe.blue() - 128));
        const QTableWidgetItem* cell = dialog->StringGridStops->item(0, 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->foreground().color(), safe);
        EXPECT_EQ(cell->background().color(), face);
        // As the officer sees it: the row's own face, not the style's selection highlight.
        const QImage shown = dialog->StringGridStops->viewport()->grab().toImage();
        const QRect rowCell = dialog->StringGridStops->visualItemRect(cell);
        EXPECT_EQ(shown.pixelColor(rowCell.right() - 10, rowCell.center().y()), face);
        KeepGrab(*dialog, picture);
    }
    EXPECT_NE(qt(core::CurrentColours().samples.green), QColor(0, 0xC0, 0)) << "the night's green is not the day's";
    form->Daylight->setCurrentIndex(core::kSchemeDay);
    emit form->Daylight->activated(core::kSchemeDay);
}

// With [Options] win95_look_enabled the window paints its own frame around the whole of its
// client area, collapsed and with a bottom page.
TEST_F(RouteGenerationStartupTest, WithTheProgramsOwnFrameNothingOfTheWindowIsCovered)
{
    WriteEngineFiles();
    core::SetWin95LookEnabled(true);
    const bool started = StartOnTheNoaaChart();
    if (!started) {
        core::SetWin95LookEnabled(false);
        GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    }
    QToolButton* button = RouteGenerationButton();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    auto* dialog = ProgramWindow<routeexchange::TCRoutesDlg>();
    core::SetWin95LookEnabled(false);
    ASSERT_TRUE(dialog != nullptr && dialog->isVisible());
    EXPECT_NE(dialog->findChild<core::FrameDecorator*>(), nullptr);
    const QMargins frame = dialog->contentsMargins();
    EXPECT_GT(frame.top(), 20) << "room for the caption";
    for (const auto& [page, height] : {std::pair{false, routeexchange::kCollapsedHeight}, {true, routeexchange::kExpandedHeight}}) {
        SCOPED_TRACE(page);
        dialog->SpeedButtonMore->setChecked(page);
        QApplication::processEvents();
        EXPECT_EQ(dialog->height(), height + frame.top() + frame.bottom());
        for (QWidget* c : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c->isVisible()) EXPECT_TRUE(dialog->contentsRect().contains(c->geometry())) << c->objectName().toStdString();
        EXPECT_LE(dialog->width(), 1280);
        KeepDayAndNight(*dialog, page ? "route-generation-framed-options" : "route-generation-framed");
    }
    dialog->SpeedButtonMore->setChecked(false);
}

TEST_F(RouteGenerationStartupTest, WithTheEngineSwitchedOffTheButtonStaysDisabled)
{
    WriteEngineFiles();
    home().write("Platform.ini", "[Outside]\ncroutes=off\n");
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    EXPECT_FALSE(form->ChartManager->RoutesManager().Initialized());
    QToolButton* button = RouteGenerationButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
}

}  // namespace
}  // namespace korvan::mainwindow::test
