// The route editor through the program's start-up: the window is made with the managers,
// shows the library route that the start-up loaded, and commits an edited cell into it.

#include <QCheckBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/windows/TWpDlg.h"
#include "objects/windows/test/BayApproachRoute.h"

namespace korvan::mainwindow::test {
namespace {

const char* const kRoute = objects::test::kBayApproachRtz;

class RouteEditorStartupTest : public StartedWindowTest {
protected:
    // PrimaryRoute is global and outlives the window. The window goes first, while the route is
    // still filled, and then the route is emptied so that the next test does not begin with this
    // one's waypoints or state.
    ~RouteEditorStartupTest() override
    {
        form.reset();
        core::PrimaryRoute = core::R_typ{};
    }
    // The settings block, the route file and the ini naming it as the active route are all written
    // before the window is made and started, since the start-up loads the route from them. The
    // function returns void because ASSERT_TRUE can be used in no other kind.
    void StartUp()
    {
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        home().write("Routes/bay.rtz", kRoute);
        home().write("Brisline.ini", "[RouteLib]\nroute_lib_enabled=1\nroute_lib_route_folder=" +
                                         (home().path() / "Routes").string() + "/\nroute_lib_active_route=bay.rtz\n");
        form = std::make_unique<TForm1>();
        StartShown(*form, false);
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(RouteEditorStartupTest, EditorShowsTheLoadedRouteAndTakesAnEdit)
{
    StartUp();
    ASSERT_TRUE(form->WpDlg) << "the managers stage makes the route editor";
    EXPECT_FALSE(form->WpDlg->isVisible());
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    // A library route carries no store id; the editor recalculates routes that have one.
    core::PrimaryRoute.routeId = 1;
    // Only a state of 0 is raised to 1; another state set by the start-up is kept.
    if (core::PrimaryRoute.state == 0) core::PrimaryRoute.state = 1;
    objects::TWpDlg& editor = *form->WpDlg;
    editor.show();
    // Three waypoints and the heading row make four, so grid row 1 shows waypoints[0].
    EXPECT_EQ(editor.Grid->RowCount(), 4);
    EXPECT_TRUE(editor.windowTitle().contains("3 wp")) << editor.windowTitle().toStdString();
    EXPECT_EQ(editor.Grid->Cells(objects::kColLat, 1), " 45° 00.000' N");
    EXPECT_TRUE(editor.Grid->Cells(objects::kColSpeed, 1).endsWith(" kn"));

    // Row 2 is waypoints[1]. The text goes in as typing would leave it, and the Enter key then
    // commits it: 6.5 kn is stored as 65, in tenths of a knot, and the cell shows its unit again.
    editor.GridSetEditText(objects::kColSpeed, 2, "6.5");
    editor.GridKeyPress(QChar('\r'));
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].legSpeed, 65);
    EXPECT_EQ(editor.Grid->Cells(objects::kColSpeed, 2), "6.5 kn");
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) editor.grab().save(QString(keep) + "/WpDlgStarted.png");
    editor.hide();
}

TEST_F(RouteEditorStartupTest, TheEditBoxStartsAndFinishesEditingAsTheRouteBarDoes)
{
    StartUp();
    ASSERT_TRUE(form->WpDlg && form->ChartClicks);
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    core::PrimaryRoute.routeId = chartmanager::clicks::kRouteNotStored;  // edited in memory
    // The edit box is expected to switch between this state and kRouteEditing, so the route begins
    // as selected.
    core::PrimaryRoute.state = chartmanager::clicks::kRouteSelected;
    objects::TWpDlg& editor = *form->WpDlg;
    form->RouteBtn->click();
    ASSERT_TRUE(form->RouteBar->isVisible());

    // The table button shows the editor; hidden, the editor releases the button.
    form->btnCalcRt->click();
    ASSERT_TRUE(editor.isVisible());
    EXPECT_FALSE(editor.ckEditWp->isChecked()) << "no route button edits";
    // A click on the box must reach three places: the route's state, the route bar's change button
    // and the chart clicks' edit tool flag.
    QTest::mouseClick(editor.ckEditWp, Qt::LeftButton);
    EXPECT_EQ(core::PrimaryRoute.state, chartmanager::clicks::kRouteEditing);
    EXPECT_TRUE(form->btnChangeRt->isChecked());
    EXPECT_TRUE(form->ChartClicks->State.EditToolActive);
    QTest::mouseClick(editor.ckEditWp, Qt::LeftButton);
    EXPECT_EQ(core::PrimaryRoute.state, chartmanager::clicks::kRouteSelected) << "Finish ends the edit";
    EXPECT_FALSE(form->btnChangeRt->isChecked());
    // Starting and finishing without a click on the chart neither adds nor drops a waypoint.
    EXPECT_EQ(core::PrimaryRoute.count, 3);
    editor.hide();
    EXPECT_FALSE(form->btnCalcRt->isChecked());

    // Shown while the route is being edited, the box is ticked.
    form->btnChangeRt->click();
    // An assertion, because the ticked box below proves something only if the route was already
    // being edited when the editor is shown.
    ASSERT_EQ(core::PrimaryRoute.state, chartmanager::clicks::kRouteEditing);
    editor.show();
    EXPECT_TRUE(editor.ckEditWp->isChecked());
    // Whatever state the route is left in here, the fixture's destructor replaces it.
    editor.hide();
}

}  // namespace
}  // namespace korvan::mainwindow::test
