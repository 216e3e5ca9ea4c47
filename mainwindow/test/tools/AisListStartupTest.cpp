// The AIS target list in the started program: AIS position reports fed to the sentence
// decoder become rows, a right press on an AIS button shows the list and a second one hides it,
// the ten-second tick takes new targets in, a row press opens the target window on its target,
// the keypad's list key and the display reset hide it. The list is grabbed by day and at night.

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include <set>

#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "mainwindow/links/chartmanager/keys/ForKeyCommands.h"
#include "mainwindow/ticks/ForMainTick.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/chartengine/geo/Units.h"
#include "navtools/aislist/TAisListDlg.h"
#include "platform/vcl/StringGrid.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/test/TargetTestSupport.h"
#include "targets/TArpaDlg.h"
#include "targets/TargetSelection.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

class AisListStartup : public test::StartedWindowTest {
protected:
    AisListStartup() { sentences::ResetDecoder(); }
    ~AisListStartup() override
    {
        targetWindow.reset();
        sentences::InitTargetTable();
        targets::ResetTargetSelection();
        core::IniGlobals.ais_multiport_input = false;
    }
    static void Report(uint32_t mmsi, double lon, double lat)
    {
        core::IniGlobals.ais_multiport_input = true;  // after the start-up read the settings
        sentences::DecodeSentences(0, -1,
                                   sentences::WithNmeaChecksum("!AIVDM,1,1,,A," +
                                                               sentences::test::PositionReport(mmsi, lon, lat) + ",0"));
    }
    static int SlotOf(uint32_t mmsi)
    {
        for (int s = 0; s < sentences::kTargetSlots; ++s)
            if (sentences::TargetTable[size_t(s)].Number != -1 && sentences::TargetTable[size_t(s)].Dynamic.Mmsi == mmsi)
                return s;
        return -1;
    }
    static double Distance(const navtools::TAisListDlg& list, int row)
    {
        return list.Grid->Cells(1, row).chopped(3).toDouble();  // "%.2f Nm"
    }
    std::unique_ptr<targets::TArpaDlg> targetWindow = std::make_unique<targets::TArpaDlg>();
};

TEST_F(AisListStartup, RightPressOnTheAisButtonShowsTheFedTargetsAndTheTickTakesNewOnesIn)
{
    TForm1 form;
    StartShown(form, false);
    form.AisBtn->setChecked(true);
    form.AisBtn2->setChecked(true);
    const ce::GeoPoint centre = form.MainView->center();
    const double lon = ce::geo::nrm2deg(centre.lon), lat = ce::geo::nrm2deg(centre.lat);
    Report(211000140, lon + 0.01, lat + 0.01);
    Report(211000150, lon - 0.02, lat);
    form.iTimers1Timer1(nullptr);  // the 100 ms step places the targets on the chart
    ASSERT_GE(SlotOf(211000140), 0);

    sentences::Arpa_typ& dangerous = sentences::TargetTable[size_t(SlotOf(211000140))];
    dangerous.LostState = 1;  // in CPA alarm: its row in the alarm colour
    dangerous.Cpa = 0.4f;
    dangerous.Tcpa = 12.0f;

    auto* list = ProgramWindow<navtools::TAisListDlg>();
    ASSERT_NE(list, nullptr) << "made by the composition root";
    EXPECT_FALSE(list->isVisible());
    QTest::mousePress(form.AisBtn, Qt::RightButton);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), "AIS Target List");
    ASSERT_EQ(list->Grid->RowCount(), 3);
    // Without static data a target is named by its MMSI; the nearer comes first.
    EXPECT_EQ((std::set<QString>{list->Grid->Cells(0, 1), list->Grid->Cells(0, 2)}),
              (std::set<QString>{"211000140", "211000150"}));
    EXPECT_LE(Distance(*list, 1), Distance(*list, 2));
    EXPECT_TRUE(list->Grid->Cells(1, 1).endsWith(" Nm"));
    test::KeepDayAndNight(*list, "AisListDlg");

    // A third target; the ten-second tick rebuilds the unscrolled list.
    Report(211000160, lon, lat + 0.005);
    form.iTimers1Timer1(nullptr);
    form.iTimers1Timer4(nullptr);
    ASSERT_EQ(list->Grid->RowCount(), 4);
    EXPECT_LE(Distance(*list, 2), Distance(*list, 3));

    // A row press opens the target window on the row's target; the chart stays as it is.
    int row = 1;
    while (row < 4 && list->Grid->Cells(0, row) != "211000140") ++row;
    ASSERT_LT(row, 4);
    list->GridMouseDown(Qt::LeftButton, list->Grid->CellRect(1, row).center());
    EXPECT_EQ(targets::SelectedTarget, SlotOf(211000140));
    EXPECT_TRUE(targetWindow->isVisible());
    EXPECT_EQ(form.MainView->center(), centre);

    // The panel layout puts it against the side panel; while it is open the targets move with
    // the 100 ms step even with every target display off.
    form.LayoutPanels();
    EXPECT_EQ(form.mapFromGlobal(list->frameGeometry().topRight()).x() + 1, form.MainPanel->x());
    for (QToolButton* b : {form.AisBtn, form.Arpa1Btn, form.Arpa2Btn}) b->setChecked(false);
    EXPECT_TRUE(WindowControlsForTick(form).TargetsShown());

    QTest::mousePress(form.AisBtn2, Qt::RightButton);
    EXPECT_FALSE(list->isVisible()) << "the vertical bar's twin hides it";
    MainWindowForKeyCommands keys(form);
    keys.Run(keys::KeyCommand::ToggleTargetList);
    EXPECT_TRUE(list->isVisible()) << "the keypad's list key";
    form.HideSecondaryWindows();
    EXPECT_FALSE(list->isVisible()) << "the display reset hides it";
    EXPECT_FALSE(WindowControlsForTick(form).TargetsShown());
}

}  // namespace
}  // namespace korvan::mainwindow
