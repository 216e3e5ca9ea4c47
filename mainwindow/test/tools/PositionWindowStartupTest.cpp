// The position entry window through the program's start-up: made with the store over the main
// chart view, filled with the chart centre, and a typed position moves the chart there.

#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/windows/TPositionDlg.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::mainwindow {
namespace {

// Holds the started main window and a chart view of the test's own. A test that needs the chart
// starts the window first, makes the harness to the size of MapBox, and points MapBoxView at the
// harness's view, so that the position window's OK works on a view the test can read back.
class PositionWindowStartupTest : public test::StartedWindowTest {
protected:
    // Members are destroyed in reverse order, the harness before the form, so the form has to let
    // go of the harness's view first or it would be left pointing at a destroyed one. The form is
    // null when a test ended before making it.
    ~PositionWindowStartupTest() override
    {
        if (form) form->MapBoxView = nullptr;
    }
    std::unique_ptr<TForm1> form;
    std::unique_ptr<chartview::test::ViewHarness> harness;
};

// The chart starts at latitude 59.0 and the typed one is 59°30', that is 59.5. The half degree
// between them is far more than the 0.01 allowed below, so a chart that stayed put fails.
TEST_F(PositionWindowStartupTest, TypedPositionMovesTheMainChart)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    auto* dlg = form->findChild<objects::TPositionDlg*>("PositionDlg");
    ASSERT_NE(dlg, nullptr) << "the settings stage makes the window";
    harness = std::make_unique<chartview::test::ViewHarness>(form->MapBox->size());
    // The point takes longitude first, then latitude: 10.5 comes back below as 010°30.000' E.
    harness->start(nullptr, ce::GeoPoint{ce::geo::deg2nrm(10.5), ce::geo::deg2nrm(59.0)}, 50000);
    form->MapBoxView = &harness->view;

    dlg->show();
    EXPECT_EQ(dlg->windowTitle(), "Enter position");
    EXPECT_EQ(dlg->edLon->displayText(), QString::fromUtf8("010°30.000' E")) << "the chart's centre";
    dlg->edLat->setText(QString::fromUtf8(" 59°30.000' N"));
    dlg->edLatChange();
    ce::GeoPoint typed{};
    ASSERT_TRUE(dlg->TypedPosition(typed)) << dlg->edLat->displayText().toStdString();
    ASSERT_TRUE(harness->view.ready());
    EXPECT_EQ(dlg->OKBtn->text(), "Chart centre") << "the search pattern window's second start choice";
    // A value other than zero, so that the zero expected after OK can only come from the move.
    core::ChartRedrawWatch = 7;
    dlg->OKBtn->click();
    EXPECT_EQ(dlg->Step(), 1) << "nothing is being drawn";
    int32_t lat = 0;
    harness->view.GetViewParameters(nullptr, nullptr, &lat, nullptr, nullptr);
    EXPECT_NEAR(ce::geo::nrm2deg(lat), 59.5, 0.01);
    EXPECT_EQ(core::ChartRedrawWatch, 0) << "the chart was moved just now";
    test::ReviewDayAndNight(*dlg, "PositionDlgStarted");
    dlg->btnKbd->click();  // the keypad folded out
    test::ReviewDayAndNight(*dlg, "PositionDlgKeypad");
    dlg->btnKbd->click();
    dlg->hide();
}

TEST_F(PositionWindowStartupTest, ThePositionPlacesASymbolAndTheThirdOkFinishesTheSymbolBar)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    auto* dlg = form->findChild<objects::TPositionDlg*>("PositionDlg");
    ASSERT_NE(dlg, nullptr);
    harness = std::make_unique<chartview::test::ViewHarness>(form->MapBox->size());
    harness->start(nullptr, ce::GeoPoint{ce::geo::deg2nrm(10.5), ce::geo::deg2nrm(59.0)}, 50000);
    form->MapBoxView = &harness->view;
    ASSERT_TRUE(harness->view.ready());
    // Placing symbols with the symbol bar.
    form->SymbBar->show();
    // setChecked emits no clicked signal, so the button's handler is called by hand afterwards.
    form->btnSyDraw->setChecked(true);
    form->sy_drawExecute(form->btnSyDraw);
    ASSERT_TRUE(form->EditChoices.SymbolDrawMode);

    dlg->show();
    // Half a minute of latitude, 0.5 NM, north of the chart's centre at 59°00'.
    dlg->edLat->setText(QString::fromUtf8(" 59°00.500' N"));
    dlg->edLatChange();
    // Each pair is the step reached by one OK and the caption the button then bears: the first OK
    // gives 2 and "Save", the second 3 and "Close".
    for (const auto& [step, caption] : {std::pair{2, "Save"}, std::pair{3, "Close"}}) {
        dlg->OKBtn->click();
        EXPECT_EQ(dlg->Step(), step);
        EXPECT_EQ(dlg->OKBtn->text(), caption) << "the target window's Save, then the tide window's close button";
    }
    dlg->OKBtn->click();  // the third OK
    EXPECT_EQ(dlg->Step(), 0);
    EXPECT_FALSE(form->EditChoices.SymbolDrawMode) << "the symbol bar's Finish ended the placing";
    EXPECT_TRUE(form->SymbBar->isVisible()) << "one Finish, as the bar's first press";
    dlg->hide();
}

// While a route is edited the typed position becomes the next click only with a waypoint in
// hand; without one the chart just moves there.
TEST_F(PositionWindowStartupTest, AnEditedRouteTakesThePositionOnlyWithAWaypointInHand)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    auto* dlg = form->findChild<objects::TPositionDlg*>("PositionDlg");
    ASSERT_NE(dlg, nullptr);
    ASSERT_NE(form->ChartClicks, nullptr);
    harness = std::make_unique<chartview::test::ViewHarness>(form->MapBox->size());
    harness->start(nullptr, ce::GeoPoint{ce::geo::deg2nrm(10.5), ce::geo::deg2nrm(59.0)}, 50000);
    form->MapBoxView = &harness->view;
    ASSERT_TRUE(harness->view.ready());
    // The active route is program-wide and outlives the test. The guard reads its state before the
    // test changes it and puts it back on leaving, also when an ASSERT returns early.
    struct RouteStateGuard {
        int32_t state = core::ActiveRoute->state;
        ~RouteStateGuard() { core::ActiveRoute->state = state; }
    } guard;
    core::ActiveRoute->state = chartmanager::clicks::kRouteEditing;
    // -1 stands for no waypoint in hand.
    form->ChartClicks->State.MovedWaypoint = -1;

    dlg->show();
    dlg->edLat->setText(QString::fromUtf8(" 59°30.000' N"));
    dlg->edLatChange();
    dlg->OKBtn->click();
    EXPECT_EQ(dlg->Step(), 1) << "no waypoint in hand";
    // Only this changes between the two OKs; the window stays open with the same text, so the step
    // to 2 is due to the waypoint.
    form->ChartClicks->State.MovedWaypoint = 2;
    dlg->OKBtn->click();
    EXPECT_EQ(dlg->Step(), 2) << "the waypoint in hand goes to the typed position on the next OK";
    form->ChartClicks->State.MovedWaypoint = -1;
    dlg->hide();
}

// The window sees the fields' keys first: Esc typed into the latitude closes it, as the "Pos."
// button does.
TEST_F(PositionWindowStartupTest, EscInAFieldClosesTheWindow)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    auto* dlg = form->findChild<objects::TPositionDlg*>("PositionDlg");
    ASSERT_NE(dlg, nullptr);
    auto* button = form->findChild<QToolButton*>("btnPosition");
    ASSERT_NE(button, nullptr);
    // Opened by the button and not by show(), so that the button's release can be checked with the
    // closing.
    button->click();
    // Without this check a window that never opened would pass the one after Esc.
    ASSERT_TRUE(dlg->isVisible());
    QTest::keyClick(dlg->edLat, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(button->isChecked());
}

}  // namespace
}  // namespace korvan::mainwindow
