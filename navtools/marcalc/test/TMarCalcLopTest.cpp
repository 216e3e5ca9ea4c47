// The "  LOP" page driven through its controls: placing by two clicks, cancelling, "Auto 2xLOP"
// with "Auto DR", observed bearings and their shifting rows, the EBL/VRM LOPs, ageing, moving
// and "Clear".

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <fstream>
#include <sstream>

#include "core/helpers/Geometry.h"
#include "navtools/marcalc/LopTable.h"
#include "navtools/marcalc/TMarCalc.h"
#include "navtools/marcalc/test/FakeMarCalcWindow.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"

using namespace korvan::navtools;
namespace geo = ce::geo;

namespace {

class MarCalcLopTest : public ::testing::Test {
protected:
    MarCalcLopTest()
    {
        qputenv("KORVAN_HOME", home.path().toUtf8());
        LopTable.Clear();
        LopPickMode = 0;
        main.sog = 0;
        dlg.show();
        dlg.PageControl1->setCurrentWidget(dlg.TabLop);
    }
    ~MarCalcLopTest() override
    {
        dlg.hide();
        LopTable.Clear();
        LopPickMode = 0;
    }

    ce::GeoPoint At(int x, int y) const { return *main.ScreenToGeo({x, y}); }

    // The two clicks of a placement with slot `slot`'s "*" (what the chart click does with them).
    void Place(int slot, QPoint landmark, QPoint ownSide)
    {
        dlg.btnLop[size_t(slot)]->click();
        dlg.LopLandmarkClick(At(landmark.x(), landmark.y()));
        dlg.LopSecondClick(At(ownSide.x(), ownSide.y()));
    }

    // What the overlay painter records when it draws the copies.
    void DrawCopies()
    {
        for (int s = 0; s < kLopSlotCount; ++s) {
            const size_t c = size_t(s + kLopCopyOffset);
            const QPoint a = *main.GeoToScreen(LopTable.Anchor[c]), f = *main.GeoToScreen(LopTable.FarPoint[c]);
            LopTable.ScreenAnchor[c] = {a.x(), a.y()};
            LopTable.ScreenFarPoint[c] = {f.x(), f.y()};
        }
    }

    std::string TodaysLog() const
    {
        std::ifstream in(home.filePath("Log/DR260307.txt").toStdString());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    QTemporaryDir home;
    test::FakeMarCalcWindow main;
    TMarCalc dlg{main};
};

TEST_F(MarCalcLopTest, TwoClicksPlaceABearingLop)
{
    dlg.btnLop[0]->click();
    EXPECT_EQ(LopPickMode, 1);
    dlg.LopLandmarkClick(At(400, 300));
    EXPECT_EQ(LopPickMode, 7);
    const int released = main.bearingReleases;
    dlg.LopSecondClick(At(500, 500));

    EXPECT_EQ(LopPickMode, 0);
    EXPECT_EQ(LopTable.Anchor[0], At(400, 300));
    EXPECT_EQ(LopTable.FarPoint[0], At(500, 500));
    EXPECT_EQ(LopTable.Manual[0], 1);
    EXPECT_EQ(LopTable.Anchor[6], LopTable.Anchor[0]) << "the copy exists at once";
    EXPECT_FALSE(dlg.btnLop[0]->isChecked());
    EXPECT_TRUE(dlg.ckLop[0]->isChecked());
    EXPECT_EQ(dlg.pnAge[0]->Caption(), "0");
    EXPECT_EQ(dlg.edTime[0]->text(), " 14:05");
    EXPECT_GT(main.bearingReleases, released);
    EXPECT_GT(main.repaints, 0);
}

TEST_F(MarCalcLopTest, ReleasingTheStarEmptiesOnlyAHalfPlacedSlot)
{
    Place(0, {400, 300}, {500, 500});
    // Released before the landmark click: the slot keeps its LOP.
    dlg.btnLop[0]->click();
    dlg.btnLop[0]->click();
    EXPECT_EQ(LopPickMode, 0);
    EXPECT_FALSE(LopTable.Empty(0));
    EXPECT_TRUE(dlg.ckLop[0]->isChecked());

    // Released after it: the slot is emptied and its row cleared.
    dlg.btnLop[0]->click();
    dlg.LopLandmarkClick(At(450, 300));
    dlg.btnLop[0]->click();
    EXPECT_EQ(LopPickMode, 0);
    EXPECT_TRUE(LopTable.Empty(0));
    EXPECT_FALSE(dlg.ckLop[0]->isChecked());
    EXPECT_TRUE(dlg.edTime[0]->text().trimmed() == ":" || dlg.edTime[0]->text().trimmed().isEmpty());

    // A distance "*" pressed while a bearing waits for its second click ends that placement too.
    dlg.btnLop[1]->click();
    dlg.LopLandmarkClick(At(450, 300));
    dlg.btnLop[3]->click();
    EXPECT_EQ(LopPickMode, 4);
    EXPECT_TRUE(LopTable.Empty(1));
    EXPECT_FALSE(dlg.btnLop[1]->isChecked());
}

TEST_F(MarCalcLopTest, AutoTwoLopsWithAutoDrFixesAndLogs)
{
    dlg.btnAutoLop->click();
    EXPECT_TRUE(dlg.ckAutoDr->isEnabled());
    EXPECT_TRUE(dlg.btnAutoLop2->isChecked());
    EXPECT_EQ(LopPickMode, 1);
    dlg.ckAutoDr->setChecked(true);

    dlg.LopLandmarkClick(At(400, 400));
    dlg.LopSecondClick(At(600, 600));
    EXPECT_EQ(LopPickMode, 2) << "slot 2 is next without touching its star";
    EXPECT_TRUE(dlg.btnLop[1]->isChecked());
    DrawCopies();  // the overlay draws slot 1's copy before the next click
    dlg.LopLandmarkClick(At(400, 600));
    dlg.LopSecondClick(At(600, 400));

    EXPECT_EQ(LopPickMode, 0);
    EXPECT_FALSE(dlg.btnAutoLop->isChecked());
    EXPECT_FALSE(dlg.ckAutoDr->isEnabled());
    ASSERT_EQ(main.fixes.size(), 1u);
    const QPoint fix = *main.GeoToScreen(main.fixes[0]);
    EXPECT_NEAR(fix.x(), 500, 1);
    EXPECT_NEAR(fix.y(), 500, 1);
    const std::string log = TodaysLog();
    EXPECT_NE(log.find("Auto DR start from LOP's"), std::string::npos);
    EXPECT_NE(log.find("EBL 1"), std::string::npos);
    EXPECT_NE(log.find("EBL 2"), std::string::npos);
}

TEST_F(MarCalcLopTest, AutoDrWithoutACrossingDoesNothing)
{
    Place(0, {400, 400}, {600, 400});
    Place(1, {400, 450}, {600, 450});
    DrawCopies();
    dlg.btnAutoDR->click();
    EXPECT_TRUE(main.fixes.empty());
    EXPECT_TRUE(TodaysLog().empty());

    // The store refusing the mark: no dead reckoning, no log.
    Place(2, {450, 300}, {450, 600});
    DrawCopies();
    main.storeRefuses = true;
    dlg.btnAutoDR2->click();
    EXPECT_TRUE(TodaysLog().empty());
    main.storeRefuses = false;
    dlg.btnAutoDR->click();
    EXPECT_EQ(main.fixes.size(), 1u);
}

TEST_F(MarCalcLopTest, ObservedBearingsFillTheBearingRowsAndShiftThem)
{
    main.sog = 0;
    const double now = (14 * 3600 + 5 * 60) / 86400.0;
    for (int n = 1; n <= 3; ++n) dlg.AddRadarLop(n, "BUOY", now, float(40 + n));
    EXPECT_EQ(dlg.edText[2]->text(), "OBD 03");
    EXPECT_EQ(dlg.pnVal[0]->Caption(), QString::fromUtf8(" 041.0 °"));
    EXPECT_EQ(LopTable.Manual[0], 0);
    EXPECT_NEAR(LopTable.Bearing[0], geo::deg2rad(41.0), 1e-6);
    EXPECT_EQ(LopTable.FarPoint[0], main.own) << "observed now: from own ship";
    double nm = 0, brg = 0;
    korvan::core::RhumbLineDistBrg(nm, brg, LopTable.FarPoint[0], LopTable.Anchor[0]);
    EXPECT_NEAR(nm, main.halfScreenNm, 0.01);
    EXPECT_NEAR(brg, 41.0, 0.2);

    for (int s = 0; s < 3; ++s) dlg.pnAge[size_t(s)]->SetCaption(QString::number(s + 10));
    // A fourth, observed 10 minutes ago: row 1 drops, rows 2 and 3 move up with their ages.
    dlg.AddRadarLop(4, "BUOY", now - 600 / 86400.0, 44.0f);
    EXPECT_EQ(dlg.edText[0]->text(), "OBD 02");
    EXPECT_EQ(dlg.edText[1]->text(), "OBD 03");
    EXPECT_EQ(dlg.edText[2]->text(), "OBD 04");
    EXPECT_EQ(dlg.pnAge[0]->Caption(), "11");
    EXPECT_EQ(dlg.pnAge[1]->Caption(), "12");
    EXPECT_EQ(dlg.pnAge[2]->Caption(), "0");
    EXPECT_EQ(dlg.edTime[2]->text(), " 13:55");
    EXPECT_EQ(LopTable.Age[2], 600);

    // Observed in the future: age 0.
    dlg.btnClearLop->click();
    dlg.AddRadarLop(5, "BUOY", now + 0.01, 90.0f);
    EXPECT_EQ(LopTable.Age[0], 0);
    EXPECT_EQ(dlg.edTime[0]->text(), " 14:05");
}

TEST_F(MarCalcLopTest, EblVrmPointGivesABearingAndARange)
{
    // Without a VRM nothing is added.
    dlg.AddLopFromEblVrm();
    EXPECT_FALSE(dlg.ckLop[0]->isChecked());

    main.radar = {.RadarAntennaPosition = main.own, .RadarEblBearing = 90.0, .RadarVrmRange = 300, .name = "X-band"};
    dlg.AddLopFromEblVrm();
    EXPECT_TRUE(dlg.ckLop[0]->isChecked());
    EXPECT_TRUE(dlg.ckLop[3]->isChecked());
    EXPECT_EQ(dlg.edText[0]->text(), "X-band");
    EXPECT_EQ(dlg.edText[3]->text(), "X-band");
    EXPECT_EQ(dlg.pnVal[0]->Caption(), QString::fromUtf8(" 090.0 °"));
    EXPECT_EQ(dlg.pnVal[3]->Caption(), " 3.0 NM");
    EXPECT_EQ(LopTable.Anchor[0], LopTable.Anchor[3]);
    EXPECT_EQ(LopPickMode, 0);
}

TEST_F(MarCalcLopTest, AgeingShowsMinutesAndSecondsAndDropsADayOldLop)
{
    Place(0, {400, 300}, {500, 500});
    Place(3, {300, 500}, {500, 500});
    main.sog = 10;
    main.cog = 90;
    dlg.AgeLops();
    EXPECT_EQ(dlg.pnAge[0]->Caption(), "0:01");
    EXPECT_EQ(LopTable.Age[3], 1);
    EXPECT_NE(LopTable.Anchor[6], LopTable.Anchor[0]) << "carried forward";

    // The slot awaiting its second click does not age.
    dlg.btnLop[1]->click();
    dlg.LopLandmarkClick(At(450, 450));
    dlg.AgeLops();
    EXPECT_EQ(LopTable.Age[1], 0);
    dlg.btnLop[1]->click();

    LopTable.Age[0] = kLopMaxAgeSeconds;
    dlg.AgeLops();
    EXPECT_TRUE(LopTable.Empty(0));
    EXPECT_FALSE(dlg.ckLop[0]->isChecked()) << "a gone LOP leaves no checked row";
    EXPECT_EQ(dlg.edText[0]->text(), "Brg.1");
    EXPECT_TRUE(dlg.ckLop[3]->isChecked());
}

TEST_F(MarCalcLopTest, TypedTimeSetsTheAge)
{
    Place(0, {400, 300}, {500, 500});
    dlg.edTime[0]->setText(" 13:35");
    EXPECT_EQ(LopTable.Age[0], 1800);
}

TEST_F(MarCalcLopTest, MovingLops)
{
    Place(0, {400, 300}, {500, 500});
    Place(1, {300, 400}, {500, 500});
    // "Move" of an unchecked slot does not stay down.
    dlg.btnMove[2]->click();
    EXPECT_FALSE(dlg.btnMove[2]->isChecked());
    EXPECT_FALSE(dlg.IsPlacingLop());

    // "Move" 1: the click carries LOP 1 parallel, then LOP 2 is next.
    dlg.btnMove[0]->click();
    EXPECT_EQ(dlg.SelectedLop, 0);
    EXPECT_TRUE(dlg.IsPlacingLop());
    dlg.PickOrMoveLop({420, 320}, At(420, 320));
    EXPECT_EQ(*main.GeoToScreen(LopTable.Anchor[0]), QPoint(420, 320));
    EXPECT_EQ(*main.GeoToScreen(LopTable.FarPoint[0]), QPoint(520, 520));
    EXPECT_TRUE(dlg.btnMove[1]->isChecked());
    EXPECT_EQ(dlg.SelectedLop, 1);
    dlg.PickOrMoveLop({310, 400}, At(310, 400));
    EXPECT_FALSE(dlg.IsPlacingLop());
    EXPECT_EQ(dlg.SelectedLop, -1);

    // "ReAnchor": a click within 10 px of an anchor picks; elsewhere nothing.
    dlg.btnReAnchor2->click();
    EXPECT_TRUE(dlg.btnReAnchor->isChecked());
    dlg.PickOrMoveLop({460, 460}, At(460, 460));
    EXPECT_EQ(dlg.SelectedLop, -1);
    dlg.PickOrMoveLop({428, 329}, At(428, 329));
    EXPECT_EQ(dlg.SelectedLop, 0);
    dlg.PickOrMoveLop({430, 330}, At(430, 330));
    EXPECT_EQ(dlg.SelectedLop, -1);
    EXPECT_TRUE(dlg.btnReAnchor->isChecked()) << "re-anchoring goes on";

    // With "Extend LOPs" anywhere near the extended line.
    dlg.ckExtendLop->click();
    main.cursor = QPoint(630, 735);  // beyond LOP 1's far point, 5 px off its line
    dlg.PickOrMoveLop(main.cursor, At(630, 735));
    EXPECT_EQ(dlg.SelectedLop, 0);

    // The right click's release: nothing stays down, nothing picked.
    dlg.ReleaseMoveButtons(false);
    EXPECT_FALSE(dlg.btnReAnchor2->isChecked());
    EXPECT_FALSE(dlg.IsPlacingLop());
    EXPECT_EQ(dlg.SelectedLop, -1);
}

TEST_F(MarCalcLopTest, ClearByButtonEmptiesByProgramResetsRows)
{
    Place(0, {400, 300}, {500, 500});
    dlg.edText[0]->setText("Light");
    dlg.hide();  // from program code: the LOP stays
    EXPECT_FALSE(LopTable.Empty(0));
    EXPECT_EQ(dlg.edText[0]->text(), "Light");
    dlg.show();
    dlg.btnClearLop2->click();
    EXPECT_TRUE(LopTable.Empty(0));
    EXPECT_TRUE(LopTable.Empty(6));
    EXPECT_FALSE(dlg.ckLop[0]->isChecked());
    EXPECT_EQ(dlg.edText[0]->text(), "Brg.1");
}

}  // namespace
