// Lines of position through the program's start-up, with the NOAA cell in the chart box: on the
// calculations window's LOP page "Auto 2xLOP" with "Auto DR" places two bearing LOPs by four
// chart clicks with the bearing tool, the overlay draws them, and the second gives the estimated
// position that dead reckoning starts from; an observed bearing from the sentences becomes a LOP,
// a refused one does not.

#include <QPushButton>
#include <QSignalBlocker>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/helpers/Geometry.h"
#include "core/state/GlobalState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/navtools/ForMarCalc.h"
#include "mainwindow/links/overlay/ForOverlay.h"
#include "mainwindow/links/overlay/ForRadarMarks.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/ChartCursor.h"
#include "mainwindow/navtools/BearingControls.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StoredObjectAt.h"
#include "mainwindow/test/TodaysDrLog.h"
#include "navtools/marcalc/DrLog.h"
#include "navtools/marcalc/LopTable.h"
#include "navtools/marcalc/TMarCalc.h"
#include "overlay/OverlayPainter.h"
#include "overlay/objects/ObjectStoreWrites.h"
#include "platform/vcl/Panel.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"

namespace korvan::mainwindow {
namespace {

constexpr overlay::Colour kLopProbe = 0x00FF00FF;  // NINFO: lines of position

class LopStartupTest : public test::NoaaChartStartupTest {
protected:
    LopStartupTest()
    {
        navtools::LopTable.Clear();
        navtools::LopPickMode = 0;
    }
    ~LopStartupTest() override
    {
        navtools::LopTable.Clear();
        navtools::LopPickMode = 0;
    }

    navtools::TMarCalc* Calc() const { return form->findChild<navtools::TMarCalc*>("MarCalc"); }

    void Click(QPoint at)
    {
        MoveTo(at);
        QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, at);
    }

    std::string TodaysDrLog() { return test::TodaysDrLog(home().path()); }
};

TEST_F(LopStartupTest, ClicksPlaceLopsOnTheOverlayAndTheSecondGivesTheEstimatedPosition)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    navtools::TMarCalc* calc = Calc();
    ASSERT_NE(calc, nullptr);
    form->CalcBtn->click();
    calc->PageControl1->setCurrentWidget(calc->TabLop);
    calc->btnAutoLop->click();
    calc->ckAutoDr->setChecked(true);
    ASSERT_EQ(navtools::LopPickMode, 1);

    // LOP 1: the landmark, where the bearing tool starts, then the point on own ship's side. A
    // relative EBL turns true with the first click.
    auto* bearingControls = form->findChild<BearingControls*>("BearingControls");
    ASSERT_NE(bearingControls, nullptr);
    {
        const QSignalBlocker quiet(bearingControls->btnEblTrue);
        bearingControls->btnEblTrue->setChecked(true);
    }
    const QPoint landmark1(300, 250), ownSide1(600, 550);
    Click(landmark1);
    EXPECT_FALSE(bearingControls->btnEblTrue->isChecked());
    EXPECT_EQ(bearingControls->btnEblTrue->text(), "T");
    EXPECT_EQ(navtools::LopPickMode, 7);
    EXPECT_TRUE(form->BearingBtn->isChecked());
    EXPECT_FALSE(form->BearingBtn->isEnabled()) << "the bearing tool is the placement's until the second click";
    const overlay::RadarMarksForOverlay radar = MainWindowForRadarMarks(MainWindowForOverlay(*form)).RadarMarks();
    EXPECT_EQ(radar.calculatorMode, 7);
    EXPECT_LE((radar.pickedPoint - landmark1).manhattanLength(), 2) << "a radar bearing runs back from the landmark";
    HoverTo(ownSide1 - QPoint(50, 50));
    EXPECT_TRUE(calc->pnVal[0]->Caption().endsWith(QString::fromUtf8(" °"))) << "the value follows the pointer";
    Click(ownSide1);
    EXPECT_FALSE(form->BearingBtn->isChecked());
    EXPECT_TRUE(form->BearingBtn->isEnabled());
    EXPECT_TRUE(calc->ckLop[0]->isChecked());
    EXPECT_EQ(calc->pnAge[0]->Caption(), "0");
    EXPECT_EQ(navtools::LopPickMode, 2) << "\"Auto 2xLOP\" goes on with LOP 2";

    // The overlay draws the LOP carried forward to now, and keeps its screen points.
    overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
    frame.palette.NINFO = kLopProbe;
    form->PaintOverlay(false);
    const QImage& overlay = form->OverlayPainter_->OverlayImage();
    const QPoint a(navtools::LopTable.ScreenAnchor[6].x, navtools::LopTable.ScreenAnchor[6].y);
    const QPoint f(navtools::LopTable.ScreenFarPoint[6].x, navtools::LopTable.ScreenFarPoint[6].y);
    EXPECT_LE((a - landmark1).manhattanLength(), 4);
    EXPECT_LE((f - ownSide1).manhattanLength(), 4);
    int hits = 0;
    for (int i = 20; i <= 80; i += 10) hits += test::ProbeNear(overlay, a + (f - a) * i / 100, 1, kLopProbe);
    EXPECT_GE(hits, 6) << "LOP 1 on the overlay";

    // LOP 2 crosses it: the estimated position is marked and dead reckoning starts from it.
    const size_t marksBefore = test::StoredMarks(*form).size();
    Click(QPoint(300, 550));
    Click(QPoint(600, 250));
    EXPECT_EQ(navtools::LopPickMode, 0);
    EXPECT_FALSE(calc->btnAutoLop->isChecked());
    const std::vector<objects::IdRecord> marks = test::StoredMarks(*form);
    ASSERT_EQ(marks.size(), marksBefore + 1);
    EXPECT_EQ(marks.back().count, kEstimatedPositionSymbol);
    QPoint ep;
    ASSERT_TRUE(form->MapBoxView->GeoToScreen(overlay::ChartPositionOf(marks.back().lat1, marks.back().lon1), ep));
    EXPECT_LE((ep - QPoint(450, 400)).manhattanLength(), 4);
    EXPECT_EQ(core::PrimaryPositionSource, 2);
    auto* info = form->findChild<QWidget*>("QueryDlg");
    EXPECT_TRUE(info == nullptr || !info->isVisible()) << "the automatic fix opens no information window";
    const std::string log = TodaysDrLog();
    EXPECT_NE(log.find("Auto DR start from LOP's"), std::string::npos);
    EXPECT_NE(log.find("EBL 2"), std::string::npos);

    frame.palette = overlay::PaletteOfScheme(0);
    test::KeepDayAndNight(*calc, "MarCalcLopSlots");
    SaveReview("chart-box-lops.png");
    calc->btnDrOff->click();
}

TEST_F(LopStartupTest, ReAnchorPicksALopByItsAnchorAndTheNextClickMovesIt)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    navtools::TMarCalc* calc = Calc();
    ASSERT_NE(calc, nullptr);
    form->CalcBtn->click();
    calc->PageControl1->setCurrentWidget(calc->TabLop);
    calc->btnLop[0]->click();
    Click(QPoint(300, 300));
    Click(QPoint(500, 500));
    ASSERT_TRUE(calc->ckLop[0]->isChecked());

    // "ReAnchor": waiting for the pick the arrow, which the chart shows as the drag cursor, over
    // the anchor as anywhere else; the click picks, and the drag cursor stays with the line.
    calc->btnReAnchor2->click();
    MarCalcOfWindow& window = *CompositionRoot::MarCalcOf(*form);
    EXPECT_EQ(window.LopCursor(), loop::kCursorArrow) << "not the cross-hair";
    MoveTo(QPoint(305, 296));
    EXPECT_EQ(form->ChartCursorShown, loop::kCursorDrag) << "over the anchor: no cursor of its own";
    Click(QPoint(305, 296));
    EXPECT_EQ(calc->SelectedLop, 0);
    EXPECT_EQ(window.LopCursor(), loop::kCursorDrag);
    EXPECT_FALSE(form->BearingBtn->isChecked()) << "the click went to the LOP page, not the bearing tool";

    // The next click carries the LOP parallel so that its anchor lies there.
    Click(QPoint(350, 320));
    EXPECT_EQ(calc->SelectedLop, -1);
    QPoint anchor, far;
    ASSERT_TRUE(form->MapBoxView->GeoToScreen(navtools::LopTable.Anchor[0], anchor));
    ASSERT_TRUE(form->MapBoxView->GeoToScreen(navtools::LopTable.FarPoint[0], far));
    EXPECT_LE((anchor - QPoint(350, 320)).manhattanLength(), 2);
    EXPECT_LE((far - QPoint(550, 520)).manhattanLength(), 3);
    EXPECT_TRUE(calc->btnReAnchor->isChecked());

    // A right click ends re-anchoring and does nothing else.
    const int step = form->Scales.ScaleStep;
    MoveTo(QPoint(600, 600));
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, QPoint(600, 600));
    EXPECT_FALSE(calc->btnReAnchor->isChecked());
    EXPECT_FALSE(calc->btnReAnchor2->isChecked());
    EXPECT_EQ(form->Scales.ScaleStep, step) << "no zoom";
}

TEST_F(LopStartupTest, AnObservedBearingBecomesALopOnlyOnTheLopPage)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    navtools::TMarCalc* calc = Calc();
    ASSERT_NE(calc, nullptr);
    sentences::ResetDecoder();
    const auto polop = [](const char* bearing, const char* status) {
        return sentences::WithNmeaChecksum(std::string("$POLOP,7,x,A,BUOY,1,2,3,x,") + bearing + ",T,0,000000," + status);
    };
    // The window hidden: nothing for the LOPs.
    sentences::DecodeSentences(3, -1, polop("45.0", "L"));
    EXPECT_FALSE(calc->ckLop[0]->isChecked());

    form->CalcBtn->click();
    calc->PageControl1->setCurrentWidget(calc->TabLop);
    sentences::DecodeSentences(3, -1, polop("45.0", "L"));
    EXPECT_TRUE(calc->ckLop[0]->isChecked());
    EXPECT_EQ(calc->edText[0]->text(), "OBD 07");
    EXPECT_EQ(calc->pnVal[0]->Caption(), QString::fromUtf8(" 045.0 °"));
    EXPECT_FALSE(navtools::LopTable.Empty(0));

    // Refused: a void status, a bearing out of range.
    sentences::DecodeSentences(3, -1, polop("45.0", "V"));
    sentences::DecodeSentences(3, -1, polop("361.0", "L"));
    EXPECT_FALSE(calc->ckLop[1]->isChecked());
}

TEST_F(LopStartupTest, ARangeTypedForADistanceLopPutsTheToolEndAtThatRangeAndShowsIt)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    navtools::TMarCalc* calc = Calc();
    ASSERT_NE(calc, nullptr);
    form->CalcBtn->click();
    calc->PageControl1->setCurrentWidget(calc->TabLop);
    calc->btnLop[3]->click();
    ASSERT_EQ(navtools::LopPickMode, 4);
    Click(QPoint(400, 400));
    ASSERT_EQ(navtools::LopPickMode, 10);

    // A number typed in the cross panel is the range of the distance LOP, not a bearing.
    auto* edCross = form->findChild<QLineEdit*>("edCross");
    ASSERT_NE(edCross, nullptr);
    ASSERT_TRUE(edCross->isVisible());
    edCross->setText("2.0");
    HoverTo(QPoint(650, 420));
    EXPECT_EQ(calc->pnVal[3]->Caption(), " 2.0 NM");
    double rangeNm = 0, bearingDeg = 0, cursorBearingDeg = 0;
    core::RhumbLineDistBrg(rangeNm, bearingDeg, navtools::LopTable.Anchor[3], form->ChartClicks->State.SecondPointGeo);
    EXPECT_NEAR(rangeNm, 2.0, 0.01) << "the tool's end lies at the typed range";
    core::RhumbLineDistBrg(rangeNm, cursorBearingDeg, navtools::LopTable.Anchor[3], form->ChartClicks->State.CursorGeo);
    EXPECT_NEAR(bearingDeg, cursorBearingDeg, 0.5) << "towards the pointer";

    // The second click ends the line at the typed range, not at the click.
    const ce::GeoPoint typedEnd = form->ChartClicks->State.SecondPointGeo;
    Click(QPoint(650, 420));
    EXPECT_EQ(navtools::LopPickMode, 0);
    EXPECT_EQ(navtools::LopTable.FarPoint[3], typedEnd);
}

}  // namespace
}  // namespace korvan::mainwindow
