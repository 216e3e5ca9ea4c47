// The maritime calculations window through the program's start-up, with the NOAA cell in the
// chart box: the calculation button shows and hides it, "Mark EP" places an estimated-position
// mark with the next chart click, "Select EP for DR" picks it with the query tool and starts
// dead reckoning from it, the pick tools' closing lets go of "Select EP for DR", and "DR off"
// stops dead reckoning; every event is in the day's dead-reckoning log.

#include <QPushButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/state/GlobalState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/navtools/ForMarCalc.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StoredObjectAt.h"
#include "mainwindow/test/TodaysDrLog.h"
#include "navtools/marcalc/DrLog.h"
#include "navtools/marcalc/PositionFields.h"
#include "navtools/marcalc/TMarCalc.h"
#include "objects/StoreKeys.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/objects/ObjectStoreWrites.h"
#include "platform/vcl/Panel.h"
#include "platform/win/TextCodec.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {
namespace {

class MarCalcStartupTest : public test::NoaaChartStartupTest {
protected:
    navtools::TMarCalc* Calc() const { return form->findChild<navtools::TMarCalc*>("MarCalc"); }

    std::vector<objects::IdRecord> Marks() { return test::StoredMarks(*form); }

    std::string TodaysDrLog() { return test::TodaysDrLog(home().path()); }

    void HideInformationWindow()
    {
        if (auto* info = form->findChild<QWidget*>("QueryDlg")) info->hide();
    }
};

TEST_F(MarCalcStartupTest, TheCalculationButtonShowsTheWindowWhileItIsDown)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    navtools::TMarCalc* calc = Calc();
    ASSERT_NE(calc, nullptr) << "made at start-up";
    EXPECT_TRUE(calc->isHidden());

    form->CalcBtn->click();
    ASSERT_TRUE(calc->isVisible());
    EXPECT_TRUE(form->CalcBtn2->isChecked()) << "the twin mirrors it";
    EXPECT_TRUE(CompositionRoot::MarCalcOf(*form)->CalcWindowOpen);
    EXPECT_EQ(calc->frameGeometry().bottom(), form->frameGeometry().bottom()) << "along the main window's foot";
    // "Chart center" takes the chart box's centre as it stands; from there to there is no distance.
    calc->btnCenterFrom->click();
    calc->btnCenterTo->click();
    const ce::GeoPoint centre = form->MapBoxView->center();
    calc->btnCalcDist->click();
    EXPECT_EQ(calc->edLoxDst->text(), "0.000");
    EXPECT_NEAR(ce::geo::nrm2deg(calc->From84.lat), ce::geo::nrm2deg(centre.lat), 2e-5);
    EXPECT_NEAR(ce::geo::nrm2deg(calc->To84.lon), ce::geo::nrm2deg(centre.lon), 2e-5);  // a thousandth of a minute
    test::KeepDayAndNight(*calc, "MarCalc");

    form->CalcBtn2->click();
    EXPECT_FALSE(calc->isVisible());
    EXPECT_FALSE(form->CalcBtn->isChecked());
    EXPECT_FALSE(CompositionRoot::MarCalcOf(*form)->CalcWindowOpen);
    // Escape closes it and lets the buttons up.
    form->CalcBtn->click();
    QTest::keyClick(calc->edSpeed, Qt::Key_Escape);
    EXPECT_FALSE(calc->isVisible());
    EXPECT_FALSE(form->CalcBtn->isChecked());
    EXPECT_FALSE(form->CalcBtn2->isChecked());
}

// The clicks come where the pointer was moved first: a click takes the cursor the main loop chose
// for the pointer's last place (a pan cursor at the chart's edge pans) and its chart position.
TEST_F(MarCalcStartupTest, AnEstimatedPositionMarkStartsDeadReckoningAndDrOffStopsIt)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    navtools::TMarCalc* calc = Calc();
    ASSERT_NE(calc, nullptr);
    form->CalcBtn->click();
    calc->PageControl1->setCurrentWidget(calc->TabLop);
    test::KeepDayAndNight(*calc, "MarCalcLop");

    // "Mark EP": the next chart click stores an estimated-position mark and lets the button up.
    const int symbolBefore = form->EditChoices.SymbolNumber;
    form->SymbolBtn->setChecked(true);
    calc->btnMarkEP->click();
    ASSERT_TRUE(form->EditChoices.SymbolDrawMode);
    const QPoint placed(420, 380);
    MoveTo(placed);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, placed);
    std::vector<objects::IdRecord> marks = Marks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].count, kEstimatedPositionSymbol);
    EXPECT_EQ(marks[0].type, kEstimatedPositionOption);
    EXPECT_FALSE(calc->btnMarkEP->isChecked());
    EXPECT_FALSE(form->EditChoices.SymbolDrawMode) << "placing ended";
    EXPECT_EQ(form->EditChoices.SymbolNumber, symbolBefore) << "the symbol tool has its own choice back";
    HideInformationWindow();
    EXPECT_NE(TodaysDrLog().find("Manual positioned EP symbol "), std::string::npos);

    // "Select EP for DR" takes the query tool; the pick tools' closing (a right click) lets both go.
    calc->btnSetDR->click();
    EXPECT_TRUE(form->QueryBtn->isChecked());
    EXPECT_TRUE(form->QueryBtn2->isChecked());
    MoveTo(QPoint(600, 500));
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, QPoint(600, 500));
    EXPECT_FALSE(form->QueryBtn->isChecked());
    EXPECT_FALSE(calc->btnSetDR->isChecked());

    // Picked with "Select EP for DR" down: dead reckoning starts from the mark, no information window.
    calc->btnSetDR->click();
    form->SymbolBtn->setChecked(true);
    const QPoint picked(placed.x() + 2, placed.y() - 2);
    MoveTo(picked);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, picked);
    EXPECT_FALSE(calc->btnSetDR->isChecked());
    EXPECT_FALSE(form->QueryBtn->isChecked());
    EXPECT_FALSE(form->QueryBtn2->isChecked());
    auto* info = form->findChild<QWidget*>("QueryDlg");
    EXPECT_TRUE(info == nullptr || !info->isVisible());
    EXPECT_EQ(core::PrimaryPositionSource, 2);
    EXPECT_TRUE(form->pnDR->isVisible());
    const ce::GeoPoint mark = overlay::ChartPositionOf(marks[0].lat1, marks[0].lon1);
    const overlay::PositionSourceRecord& dr = form->PositionSources[overlay::kDeadReckoningRecord];
    EXPECT_EQ(dr.systemType, overlay::kSystemDeadReckoning);
    EXPECT_EQ(dr.lastReceived, mark);
    const loop::OwnShipState& own = form->MainLoopWork().ownShip.State();
    EXPECT_NEAR(own.latitudeDeg, ce::geo::nrm2deg(mark.lat), 1e-6);
    EXPECT_NEAR(own.longitudeDeg, ce::geo::nrm2deg(mark.lon), 1e-6);
    EXPECT_NE(TodaysDrLog().find("EP symbol selected DR start "), std::string::npos);

    // "DR off": back to position sensor 1, the DR panel hidden, logged.
    calc->btnDrOff->click();
    EXPECT_EQ(core::PrimaryPositionSource, 0);
    EXPECT_FALSE(form->pnDR->isVisible());
    const std::string log = TodaysDrLog();
    EXPECT_NE(log.find("DR cancelled "), std::string::npos);
    EXPECT_NE(log.find("\r\nGPS     "), std::string::npos);
}

// "DR off" logs the last fix of the position sensor that still delivers, as it came.
TEST_F(MarCalcStartupTest, DrOffLogsTheLastFixOfTheDeliveringPositionSensor)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    navtools::TMarCalc* calc = Calc();
    ASSERT_NE(calc, nullptr);
    const ce::GeoPoint fix = ce::geo::toGeoPoint(-76.45, 38.95);
    sentences::PositionSensors[0].previousPosition = fix;
    core::SensorTimeouts[size_t(sentences::kTimeoutPosition1)] = 5;
    form->CalcBtn->click();
    calc->btnDrOff->click();
    const std::string log = TodaysDrLog();
    sentences::PositionSensors = {};
    core::SensorTimeouts[size_t(sentences::kTimeoutPosition1)] = -1;
    // The log is written in the single-byte code page.
    const std::string gps =
        win::Utf8ToCp1252("GPS     " + navtools::marcalc::LatitudeText(fix) + "   " + navtools::marcalc::LongitudeText(fix));
    EXPECT_NE(log.find(gps), std::string::npos) << log;
}

}  // namespace
}  // namespace korvan::mainwindow
