// The side panel's bearing controls on the started window: the EBL knob, up-down and edit and the
// VRM steps and typed ranges set the bearing tool's values; the bearing button shows the bearing
// panel; the relative switch stays true without a heading; the event-mark button drops a mark at
// own ship with the bearing from it, and a second press within 20 s takes the mark back. The
// compact bearing panel is grabbed day and night.

#include <gtest/gtest.h>

#include <QDial>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/state/GlobalState.h"
#include "mainwindow/navtools/BearingControls.h"
#include "mainwindow/links/navtools/ForBrgList.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "objects/windows/TSymbDlg.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "navtools/brglist/TBrgList.h"
#include "objects/StoreRecords.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"
#include "platform/win/IniFile.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {
namespace {

class BearingControlsStartupTest : public test::StartedWindowTest {
protected:
    ~BearingControlsStartupTest() override
    {
        sentences::PositionSensors = {};
        core::SensorTimeouts.fill(-1);
    }
    static BearingControls& Controls(TForm1& form)
    {
        auto* controls = form.findChild<BearingControls*>("BearingControls");
        EXPECT_NE(controls, nullptr);
        return *controls;
    }
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        QTest::keyRelease(edit, Qt::Key_0);
    }
};

TEST_F(BearingControlsStartupTest, EblAndVrmControlsSetTheBearingToolsValues)
{
    TForm1 form;
    StartShown(form, true);
    ASSERT_NE(form.ChartClicks, nullptr);
    BearingControls& c = Controls(form);
    const chartmanager::clicks::ChartClickState& s = form.ChartClicks->State;

    struct Row {
        const char* legend;
        int position;
        double bearing;
    } rows[] = {{"top of the range", 3600, 359.9}, {"below zero", -5, 0.0}, {"tenths", 1234, 123.4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        c.udEBL->SetPosition(row.position);
        EXPECT_NEAR(s.EblBearing, row.bearing, 1e-9);
        EXPECT_EQ(c.iKnobEBL->value(), int(row.bearing));
    }
    // A typed bearing is rounded to tenths and moves the up-down and the knob.
    Type(c.edEBL, QString::fromUtf8("12.36°"));
    EXPECT_NEAR(s.EblBearing, 12.4, 1e-9);
    EXPECT_EQ(c.udEBL->Position(), 124);
    EXPECT_EQ(c.iKnobEBL->value(), 12);
    // The knob sets the up-down only once the operator took hold of it.
    c.iKnobEBL->setValue(200);
    EXPECT_EQ(c.udEBL->Position(), 124);
    c.iKnobEBLMouseDown(c.iKnobEBL);
    c.iKnobEBL->setValue(45);
    EXPECT_EQ(c.udEBL->Position(), 450);
    EXPECT_NEAR(s.EblBearing, 45.0, 1e-9);

    // VRM steps grow with the range.
    form.ChartClicks->State.VrmDistance = 23.99;
    c.udVRM->Step(vcl::UpDownButton::Next);
    EXPECT_NEAR(s.VrmDistance, 24.0, 1e-9);
    c.udVRM->Step(vcl::UpDownButton::Next);
    EXPECT_NEAR(s.VrmDistance, 24.1, 1e-9);
    c.udVRM->Step(vcl::UpDownButton::Prev);
    EXPECT_NEAR(s.VrmDistance, 24.0, 1e-9);
    EXPECT_EQ(c.udVRM->Position(), 0) << "the VRM up-down only steps";

    // In metres a typed VRM is metres, or kilometres while the unit reads "km".
    auto* unit = form.BrgPanelY->findChild<QToolButton*>("btnEblNmY");
    ASSERT_NE(unit, nullptr);
    unit->click();
    EXPECT_EQ(unit->text(), "m");
    for (const char* name : {"btnEblNm", "btnEblNmX"})
        EXPECT_EQ(form.findChild<QToolButton*>(name)->text(), "m") << name;
    EXPECT_EQ(form.findChild<QLabel*>("txVrm")->text(), "---");
    Type(c.edVRM, "1500");
    EXPECT_NEAR(s.VrmDistance, 0.80994, 1e-5);
    unit->setText("km");
    Type(c.edVRM, "1.5");
    EXPECT_NEAR(s.VrmDistance, 0.80994, 1e-5);
    Type(c.edVRM, "-3");
    EXPECT_EQ(s.VrmDistance, 0.0);
}

TEST_F(BearingControlsStartupTest, BearingButtonShowsTheBearingPanelAndPanelsCycle)
{
    TForm1 form;
    StartShown(form, true);
    BearingControls& c = Controls(form);

    form.ApplicationHints = true;
    form.BearingBtn2->click();
    EXPECT_TRUE(form.BearingBtn->isChecked()) << "the twins keep one state";
    EXPECT_FALSE(form.BrgPanel->isHidden());
    EXPECT_EQ(form.pnBrgHint->findChild<QLabel*>("txBrgHintC")->text(), "Save");
    EXPECT_EQ(form.pnBrgHint->findChild<QLabel*>("txBrgHintR")->text(), "Target");
    EXPECT_FALSE(form.pnBrgHint->isHidden());

    // BrgPanel -> BrgPanelX -> BrgPanelY (EBL 0, VRM 1 NM) -> BrgPanel.
    c.udEBL->SetPosition(900);
    c.BrgPanelXClick(form.BrgPanel);
    EXPECT_FALSE(form.BrgPanelX->isHidden());
    c.BrgPanelXClick(form.BrgPanelX);
    EXPECT_FALSE(form.BrgPanelY->isHidden());
    EXPECT_EQ(form.ChartClicks->State.EblBearing, 0.0);
    EXPECT_EQ(form.ChartClicks->State.VrmDistance, 1.0);
    EXPECT_EQ(c.edEBL->height(), 25);
    form.PaintOverlay(false);
    EXPECT_EQ(c.edVRM->text(), "1.00") << "the overlay pass fills the edit boxes";
    for (auto [scheme, name] : {std::pair{core::kSchemeDay, "day"}, {core::kSchemeNight, "night"}}) {
        test::SetWindowScheme(scheme);
        const std::string file = std::string("compact-bearing-panel-") + name + ".png";
        test::KeepGrab(*form.BrgPanelY, file.c_str());
    }
    test::SetWindowScheme(core::kSchemeDay);
    c.BrgPanelXClick(form.BrgPanelY);
    EXPECT_FALSE(form.BrgPanel->isHidden());

    // The cursor panels cycle through their four layouts.
    c.CursPanelXClick(form.CursPanel);
    EXPECT_FALSE(form.CursPanelB->isHidden());
    EXPECT_TRUE(form.CursPanel->isHidden());

    // The VRM panels' unit buttons switch the ring's range between metres and nautical miles.
    form.BearingRangeMarkers_.vrm[0].rangeNm = 1.0;
    c.btnVRM1->click();
    EXPECT_EQ(c.btnVRM1->text(), "m");
    EXPECT_EQ(c.txVRM1->text().trimmed(), "1852");
    c.btnVRM1->click();
    EXPECT_EQ(c.btnVRM1->text(), "NM");
    EXPECT_TRUE(c.txVRM1->text().startsWith("1.0")) << c.txVRM1->text().toStdString();
    EXPECT_EQ(c.btnVRM2->text(), "NM") << "each ring has its own unit";

    // Without a heading the bearings stay true.
    c.btnBrgTrue->click();
    EXPECT_FALSE(c.btnBrgTrue->isChecked());
    EXPECT_EQ(c.btnBrgTrueX->text(), "T");

    form.BearingBtn->click();
    EXPECT_TRUE(form.BrgPanel->isHidden());
    EXPECT_TRUE(form.pnBrgHint->isHidden());
}

TEST_F(BearingControlsStartupTest, EventMarkDropsAMarkAtOwnShipAndASecondPressTakesItBack)
{
    TForm1 form;
    StartShown(form, true);
    BearingControls& c = Controls(form);
    MarinerObjects* objects = form.MarinerObjectStore();
    ASSERT_NE(objects, nullptr);
    ASSERT_TRUE(objects->open);

    // Before own ship's position is known nothing happens.
    form.EventMarkBtn->click();
    EXPECT_EQ(c.LastMarkId(), 0);
    for (QToolButton* b : {form.EventMarkBtn, form.EventMarkBtn2}) b->setChecked(false);

    const ce::GeoPoint own{ce::geo::deg2nrm(-70.9), ce::geo::deg2nrm(42.3)};
    core::PrimaryPositionSource = 0;
    core::SensorTimeouts[0] = 30;
    sentences::PositionSensors[0].position = own;
    sentences::PositionSensors[0].speedOverGround = 10.0f;
    ASSERT_TRUE(form.OwnShipToDraw());

    form.EventMarkBtn2->click();
    EXPECT_TRUE(form.EventMarkBtn->isChecked());
    ASSERT_GT(c.LastMarkId(), 0);
    objects::IdRecord mark{};
    ASSERT_EQ(objects->store.ReadHeader(objects::kKindSymbol, c.LastMarkId(), mark), 0);
    EXPECT_EQ(mark.count, 50);
    EXPECT_EQ(c.EventMarkCountdown(), 20);
    EXPECT_TRUE(form.BearingBtn->isChecked());
    EXPECT_TRUE(form.ChartClicks->State.EventMarkMode);
    EXPECT_EQ(form.ChartClicks->State.FirstPointGeo, own);
    EXPECT_TRUE(form.SymbolBtn->isChecked());

    // Within 20 s the second press takes the mark back and ends the bearing from it.
    const int32_t id = c.LastMarkId();
    form.EventMarkBtn->click();
    EXPECT_FALSE(form.EventMarkBtn->isChecked());
    EXPECT_FALSE(form.BearingBtn->isChecked());
    EXPECT_FALSE(form.ChartClicks->State.EventMarkMode);
    EXPECT_EQ(c.LastMarkId(), 0);
    EXPECT_NE(objects->store.ReadHeader(objects::kKindSymbol, id, mark), 0);

    // F11 stores an event mark of its own type, and the mariner objects window shows all symbols.
    objects::TSymbDlg* symbols = ProgramWindow<objects::TSymbDlg>();
    ASSERT_NE(symbols, nullptr);
    symbols->ckAllClick(false);
    QTest::keyClick(&form, Qt::Key_F11);
    EXPECT_EQ(objects->store.HeaderBuffer.count, 51);
    EXPECT_TRUE(symbols->ckAll->isChecked());
    EXPECT_EQ(core::SettingsBlock.obj_sel_fixed, 0);
}

// The event mark's button stays down for the 20 seconds in which a second press takes the mark
// back, and is up again after them; the bearing from the mark stays on.
TEST_F(BearingControlsStartupTest, TheEventMarkButtonIsUpAgainAfterTwentySeconds)
{
    TForm1 form;
    StartShown(form, true);
    BearingControls& c = Controls(form);
    core::PrimaryPositionSource = 0;
    core::SensorTimeouts[0] = 100;
    sentences::PositionSensors[0].position = {ce::geo::deg2nrm(-70.9), ce::geo::deg2nrm(42.3)};
    ASSERT_TRUE(form.OwnShipToDraw());
    form.EventMarkBtn->click();
    ASSERT_GT(c.LastMarkId(), 0);
    for (int second = 1; second < 20; ++second) form.OnceASecond();
    EXPECT_TRUE(form.EventMarkBtn->isChecked()) << "the nineteenth second";
    form.OnceASecond();
    EXPECT_FALSE(form.EventMarkBtn->isChecked());
    EXPECT_FALSE(form.EventMarkBtn2->isChecked());
    EXPECT_TRUE(form.ChartClicks->State.EventMarkMode) << "the bearing from the mark goes on";
    EXPECT_TRUE(form.BearingBtn->isChecked());
}

TEST_F(BearingControlsStartupTest, UnitButtonHintsComeFromTheLanguageByTheirUnit)
{
    TForm1 form;
    StartShown(form, true);
    const std::filesystem::path file = home().path() / "deutsch.lng";
    win::IniFile ini(file);
    ini.WriteString("AuxText", "1", "Entfernung in Metern");
    ini.WriteString("AuxText", "2", "Entfernung in Seemeilen");
    form.ApplyLanguageTexts(file);
    auto* cursorUnit = form.findChild<QToolButton*>("btnBrgNm");
    auto* toolUnit = form.findChild<QToolButton*>("btnEblNmX");
    auto* editedUnit = form.findChild<QToolButton*>("btnEblNmY");
    ASSERT_TRUE(cursorUnit && toolUnit && editedUnit);
    EXPECT_EQ(cursorUnit->toolTip(), "Entfernung in Seemeilen");
    EXPECT_EQ(editedUnit->toolTip(), "Entfernung in Seemeilen");

    cursorUnit->click();
    EXPECT_EQ(cursorUnit->text(), "m");
    EXPECT_EQ(form.findChild<QToolButton*>("btnBrgNmY")->toolTip(), "Entfernung in Metern");
    EXPECT_EQ(toolUnit->toolTip(), "Entfernung in Seemeilen") << "the bearing tool keeps its unit";
    toolUnit->click();
    EXPECT_EQ(form.findChild<QToolButton*>("btnEblNm")->toolTip(), "Entfernung in Metern");
    EXPECT_EQ(editedUnit->toolTip(), "Entfernung in Metern");

    // The route leg's unit and the two VRM rings' units take the same hints.
    auto* routeUnit = form.findChild<QToolButton*>("btnRouteNm");
    ASSERT_NE(routeUnit, nullptr);
    BearingControls& c = Controls(form);
    for (QToolButton* unit : {routeUnit, c.btnVRM1, c.btnVRM2})
        EXPECT_EQ(unit->toolTip(), "Entfernung in Seemeilen") << unit->objectName().toStdString();
    routeUnit->click();
    c.btnVRM2->click();
    for (QToolButton* unit : {routeUnit, c.btnVRM2})
        EXPECT_EQ(unit->toolTip(), "Entfernung in Metern") << unit->objectName().toStdString();
    EXPECT_EQ(c.btnVRM1->toolTip(), "Entfernung in Seemeilen");
    form::FillLanguageTexts(nullptr);
}

TEST_F(BearingControlsStartupTest, TheBearingButtonEndsTheBearingListsReanchoring)
{
    TForm1 form;
    StartShown(form, true);
    navtools::brglist::TBrgList* list = BearingListOf(form);
    ASSERT_NE(list, nullptr);
    list->show();
    list->btnReAnchor->setEnabled(true);
    list->btnReAnchor->click();
    ASSERT_TRUE(list->ReanchorDown());

    form.BearingBtn->click();
    EXPECT_TRUE(form.BearingBtn->isChecked());
    EXPECT_FALSE(list->ReanchorDown()) << "pressed on its button, the bearing tool takes over";
    list->hide();
}

}  // namespace
}  // namespace korvan::mainwindow
