// The route bar's undo on the started window: without a snapshot it only says so; a route drawn,
// finished and deleted comes back from its snapshot into the store and the editor, and a second
// undo restores the same route again.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/routes/RouteUndo.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/NoaaChartBox.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/StoreRecords.h"
#include "objects/lst/ActiveRouteFiles.h"
#include "platform/vcl/MessageBoxes.h"
#include "sentences/autopilotinput/AutopilotInput.h"

namespace korvan::mainwindow::test {
namespace {

// The snapshot keeps positions to a thousandth of a minute, as route files do (2^32 units = 360°).
constexpr double kLstPositionUnits = 4294967296.0 / 360.0 / 60000.0 * 2;

class RouteUndoStartupTest : public StartedWindowTest {
protected:
    ~RouteUndoStartupTest() override
    {
        if (form) form->MapBoxView = nullptr;
        form.reset();
        core::PrimaryRoute = core::R_typ{};
        core::SecondaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
    }
    // The window started with the NOAA cell in its chart box; false (skipped) without it.
    bool StartOnTheChart()
    {
        core::PrimaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
        form = std::make_unique<TForm1>();
        StartShown(*form, false);
        return chartBox.Show(*form);
    }

    std::unique_ptr<TForm1> form;
    NoaaChartBox chartBox;
};

TEST_F(RouteUndoStartupTest, ADeletedRouteComesBackFromItsSnapshot)
{
    if (!StartOnTheChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    auto* undo = form->findChild<RouteUndo*>("RouteUndo");
    ASSERT_NE(undo, nullptr);
    PressShown(form->RouteBtn);
    ASSERT_TRUE(undo->btnRtUndo->isVisible());

    // Nothing to undo yet.
    recorder.Clear();
    PressShown(undo->btnRtUndo);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].text, "No route snapshots have been made yet, there is nothing to undo.");

    PressShown(form->btnDrawRt);
    for (QPoint at : {QPoint(400, 300), QPoint(600, 420), QPoint(820, 360)})
        QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, at);
    PressShown(form->btnRtOk);
    const core::R_typ drawn = core::PrimaryRoute;
    ASSERT_EQ(drawn.count, 3);
    ASSERT_NE(drawn.routeId, 0);

    // The route had a weather-routing request: its request and response files go with it, and
    // nothing is sent to track control for it any more.
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects->store.WriteText(drawn.routeId, 1, "{SW}REQ-7\r\n"));
    const std::filesystem::path routing = home() / "Routing";
    std::filesystem::create_directories(routing);
    for (const char* file : {"REQ-7.req", "REQ-7.rsp", "REQ-8.rsp"}) home().write("Routing/" + std::string(file), "x");
    sentences::TrackModeCountdown = 10;
    recorder.Clear();
    recorder.Answer(vcl::IDYES);
    PressShown(form->btnDelRt);
    ASSERT_EQ(core::PrimaryRoute.routeId, 0);
    objects::IdRecord header{};
    ASSERT_NE(objects->store.ReadHeader(objects::kKindRoute, drawn.routeId, header), 0) << "deleted from the store";
    EXPECT_FALSE(std::filesystem::exists(routing / "REQ-7.req"));
    EXPECT_FALSE(std::filesystem::exists(routing / "REQ-7.rsp"));
    EXPECT_TRUE(std::filesystem::exists(routing / "REQ-8.rsp"));
    EXPECT_EQ(sentences::TrackModeCountdown, 0);

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        recorder.Clear();
        recorder.Answer(vcl::IDYES);
        PressShown(undo->btnRtUndo);
        ASSERT_EQ(recorder.Calls().size(), 1u);
        EXPECT_EQ(recorder.Calls()[0].caption, "Undo route operation?");
        EXPECT_EQ(recorder.Calls()[0].flags & (vcl::MB_TASKMODAL | vcl::MB_TOPMOST), vcl::MB_TASKMODAL | vcl::MB_TOPMOST);
        EXPECT_NE(recorder.Calls()[0].text.find("Undo delete operation on the route"), std::string::npos);
        ASSERT_NE(core::PrimaryRoute.routeId, 0);
        EXPECT_EQ(objects->store.ReadHeader(objects::kKindRoute, core::PrimaryRoute.routeId, header), 0);
        ASSERT_EQ(core::PrimaryRoute.count, 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(core::PrimaryRoute.waypoints[i].lat, drawn.waypoints[i].lat, kLstPositionUnits) << i;
            EXPECT_NEAR(core::PrimaryRoute.waypoints[i].lon, drawn.waypoints[i].lon, kLstPositionUnits) << i;
        }
    }

    // A snapshot that holds no route any more: the operator is told, and the route stays.
    const int32_t restored = core::PrimaryRoute.routeId;
    const std::filesystem::path snapshot = objects::ActiveRouteFiles::SnapshotLst(home().path());
    home().write(std::filesystem::relative(snapshot, home().path()).string(), "$PZRVR,0,0,Gone\r\n");
    recorder.Clear();
    recorder.Answer(vcl::IDYES);
    PressShown(undo->btnRtUndo);
    ASSERT_EQ(recorder.Calls().size(), 2u);
    EXPECT_EQ(recorder.Calls()[1].caption, "Import");
    EXPECT_EQ(recorder.Calls()[1].text, "No valid routes were found to import in  '" + snapshot.string() + "'");
    EXPECT_EQ(objects->store.ReadHeader(objects::kKindRoute, restored, header), 0) << "the route is kept";

    for (auto [scheme, name] : {std::pair{core::kSchemeDay, "route-bar-day.png"}, {core::kSchemeNight, "route-bar-night.png"}}) {
        SetWindowScheme(scheme);
        KeepGrab(*form->RouteBar, name);
    }
    SetWindowScheme(core::kSchemeDay);
}

TEST_F(RouteUndoStartupTest, AnEditAndAContinuedDrawingAreUndone)
{
    if (!StartOnTheChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    auto* undo = form->findChild<RouteUndo*>("RouteUndo");
    ASSERT_NE(undo, nullptr);
    PressShown(form->RouteBtn);
    PressShown(form->btnDrawRt);
    const QPoint clicks[] = {{400, 300}, {600, 420}, {820, 360}};
    for (QPoint at : clicks) QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, at);
    PressShown(form->btnRtOk);
    const core::R_typ drawn = core::PrimaryRoute;
    ASSERT_EQ(drawn.count, 3);

    const auto undoLast = [&](const char* operation) {
        recorder.Clear();
        recorder.Answer(vcl::IDYES);
        // The route bar's buttons follow the end of the edit with its next once-a-second refresh.
        ASSERT_TRUE(WaitFor([&] { return undo->btnRtUndo->isEnabled(); }, 5000));
        PressShown(undo->btnRtUndo);
        ASSERT_EQ(recorder.Calls().size(), 1u);
        EXPECT_NE(recorder.Calls()[0].text.find(std::string("Undo ") + operation + " operation"), std::string::npos)
            << recorder.Calls()[0].text;
    };
    const auto expectDrawn = [&] {
        ASSERT_EQ(core::PrimaryRoute.count, 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(core::PrimaryRoute.waypoints[i].lat, drawn.waypoints[i].lat, kLstPositionUnits) << i;
            EXPECT_NEAR(core::PrimaryRoute.waypoints[i].lon, drawn.waypoints[i].lon, kLstPositionUnits) << i;
        }
    };

    // The second waypoint moved in an edit, and the edit undone.
    PressShown(form->btnChangeRt);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, clicks[1]);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, {640, 600});
    QCoreApplication::processEvents();  // the store takes the move after the chart shows it
    PressShown(form->btnRtOk);
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    ASSERT_NE(core::PrimaryRoute.waypoints[1].lat, drawn.waypoints[1].lat) << "the waypoint moved";
    undoLast("edit");
    expectDrawn();

    // A waypoint added by continued drawing, and that undone.
    PressShown(form->btnDrawPlusRt);
    const QPoint added(300, 700);
    QMouseEvent move(QEvent::MouseMove, QPointF(added), form->MapBox->mapToGlobal(QPointF(added)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(form->MapBox, &move);
    form->UpdateChartCursor();  // the bar's opening left the pointer at its edge
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, added);
    PressShown(form->btnRtOk);
    ASSERT_EQ(core::PrimaryRoute.count, 4);
    undoLast("continue draw");
    expectDrawn();
}

}  // namespace
}  // namespace korvan::mainwindow::test
