// The route bar's copy on the started window: a cancelled copy stores nothing; a route drawn and
// finished is copied into a new stored route that the editor then works on, and the object
// information window shows it; both routes stay in the store.

#include <QCursor>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForQueryWindow.h"
#include "mainwindow/routes/RouteCopyButton.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/NoaaChartBox.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/StoreRecords.h"
#include "objects/windows/TQueryDlg.h"

namespace korvan::mainwindow::test {
namespace {

// Drives the started main window with synthetic clicks and judges the copy by the global route
// being edited, the records in the object store and the object information window. The route
// globals outlive a test, so they are emptied before the window is made and again in the
// destructor. The drawn route is kept by value, because a confirmed copy puts its own id into the
// same global record.
class RouteCopyStartupTest : public StartedWindowTest {
protected:
    ~RouteCopyStartupTest() override
    {
        // The form is null if a test stopped before making it. Its view pointer is cleared first
        // because the view goes with the chart box, a member that outlives this destructor body.
        if (form) form->MapBoxView = nullptr;
        form.reset();
        core::PrimaryRoute = core::R_typ{};
        core::SecondaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
    }
    void Press(QToolButton* button)
    {
        // A failed ASSERT returns from this helper only: the click is left out and the calling
        // test runs on.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    std::unique_ptr<TForm1> form;
    NoaaChartBox chartBox;
};

TEST_F(RouteCopyStartupTest, TheDrawnRouteIsStoredAgainUnderANewId)
{
    core::PrimaryRoute = core::R_typ{};
    core::ActiveRoute = &core::PrimaryRoute;
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    if (!chartBox.Show(*form)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    auto* copy = form->findChild<RouteCopyButton*>("RouteCopyButton");
    ASSERT_NE(copy, nullptr) << "made by the settings stage";
    Press(form->RouteBtn);

    Press(form->btnDrawRt);
    for (QPoint at : {QPoint(400, 300), QPoint(600, 420), QPoint(820, 360)})
        QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, at);
    Press(form->btnRtOk);
    const core::R_typ drawn = core::PrimaryRoute;
    ASSERT_EQ(drawn.count, 3);
    ASSERT_NE(drawn.routeId, 0);
    MarinerObjects* objects = form->MarinerObjectStore();
    objects::IdRecord header{};

    // Cancelled: nothing new in the store, the editor keeps its route. The question was asked
    // with the pointer moved to where the program's questions are answered.
    recorder.Clear();
    // The answer must be queued before the press, since the question is asked and answered within
    // the click.
    recorder.Answer(vcl::IDCANCEL);
    // Starting from the window's corner makes the move visible: the pointer must end 25 pixels
    // left of and 60 below the centre point.
    QCursor::setPos(form->mapToGlobal(QPoint(5, 5)));
    Press(copy->btnCopyRt);
    EXPECT_EQ(QCursor::pos(), form->mapToGlobal(form->CentrePoint()) + QPoint(-25, 60));
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].caption, "???");
    EXPECT_EQ(core::PrimaryRoute.routeId, drawn.routeId);
    EXPECT_FALSE(copy->btnCopyRt->isChecked());
    // A non-zero status means no such record. Only the next id is probed, so 8 if the drawn route
    // has 7.
    EXPECT_NE(objects->store.ReadHeader(objects::kKindRoute, drawn.routeId + 1, header), 0);

    recorder.Clear();
    recorder.Answer(vcl::IDOK);
    Press(copy->btnCopyRt);
    const int32_t copied = core::PrimaryRoute.routeId;
    ASSERT_NE(copied, 0);
    ASSERT_NE(copied, drawn.routeId);
    EXPECT_FALSE(copy->btnCopyRt->isChecked());
    EXPECT_TRUE(form->RouteLoadState);
    EXPECT_EQ(objects->store.ReadHeader(objects::kKindRoute, drawn.routeId, header), 0) << "the original stays";
    ASSERT_EQ(objects->store.ReadHeader(objects::kKindRoute, copied, header), 0);
    ASSERT_NE(objects->window.queryWindow, nullptr);
    EXPECT_TRUE(objects->window.queryWindow->dialog->isVisible()) << "shows the new route";
    EXPECT_EQ(objects->store.PickedHeader.id, copied);
    objects->window.queryWindow->dialog->hide();

    // Read back into a fresh record, so the comparison tests what the store holds and not the
    // editor's memory.
    core::R_typ loaded;
    objects::RouteLoadOutcome outcome;
    ASSERT_TRUE(objects->store.LoadStoredRoute(copied, loaded, {}, outcome));
    ASSERT_EQ(loaded.count, drawn.count);
    for (int i = 0; i < drawn.count; ++i) {
        // The match is by tolerance, not exact: a difference of 1000 passes, 1001 fails.
        EXPECT_NEAR(loaded.waypoints[i].lat, drawn.waypoints[i].lat, 1000) << i;
        EXPECT_NEAR(loaded.waypoints[i].lon, drawn.waypoints[i].lon, 1000) << i;
    }
    KeepDayAndNight(*form->RouteBar, "route-copy");
}

}  // namespace
}  // namespace korvan::mainwindow::test
