// The object information window through the program's start-up, with the NOAA cell in the
// chart box: a mark placed with the symbol tool opens it for naming, the name is stored when
// it closes, and the query tool's click on the mark shows it again, at day and at night.

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForQueryWindow.h"
#include "mainwindow/links/objects/ForRouteEditor.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/OneDayTrackPeriod.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StoredObjectAt.h"
#include "mainwindow/toolbars/WindowOpeners.h"
#include "objects/StoreKeys.h"
#include "objects/windows/TQueryDlg.h"
#include "overlay/chartlayer/ChartLayerPainter.h"
#include "core/settings/SettingsBlock.h"
#include "overlay/objects/ObjectStoreWrites.h"

namespace korvan::mainwindow {
namespace {

// Each test first starts the program on the NOAA cell and is skipped when that chart is not there.
// From then on it drives the main window's buttons, handlers and timer ticks, and checks the
// outcome in the query window, the object store or the chart layer.
class ObjectInformationStartupTest : public test::NoaaChartStartupTest {
protected:
    // Reads the headers from the store at the moment of the call. A list taken before an edit
    // keeps the old texts, so call it again after a change.
    std::vector<objects::IdRecord> Marks() { return test::StoredMarks(*form); }
    // A left press on the chart box as its mouse handler passes it on.
    void Press(QPoint at)
    {
        form->ChartClicks->MapBoxMouseDown(chartmanager::clicks::ClickSender::ChartBox,
                                           chartmanager::clicks::MouseButton::Left, at.x(), at.y());
    }
    void Grab(QWidget& window, const char* name)
    {
        // Saving a pixmap does not create missing folders, so the folder is made first. An
        // existing folder is no error here.
        std::filesystem::create_directories(test::ReviewFolder());
        EXPECT_TRUE(window.grab().save(QString::fromStdString((test::ReviewFolder() / name).string())));
    }
};

TEST_F(ObjectInformationStartupTest, APlacedMarkIsNamedAndTheQueryToolShowsItAgain)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners != nullptr && mariners->open);
    auto* dlg = form->findChild<objects::TQueryDlg*>("QueryDlg");
    ASSERT_NE(dlg, nullptr) << "the settings stage makes the window";
    EXPECT_TRUE(dlg->isHidden());

    // A warning mark placed with the symbol tool opens the window for its name.
    form->SymbolBtn->setChecked(true);
    // The symbol number is chosen first, then the tool is started, and the click on the chart
    // places the mark.
    form->EditChoices.SymbolNumber = 52;
    form->sy_drawExecute(nullptr);
    const QPoint placed(420, 380);
    MoveTo(placed);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, placed);
    std::vector<objects::IdRecord> marks = Marks();
    ASSERT_EQ(marks.size(), 1u);
    ASSERT_TRUE(dlg->isVisible()) << "a new mark is named at once";
    // The title must carry the id of the header just stored, which shows that the window was
    // opened on the new mark and not on another object.
    EXPECT_TRUE(dlg->windowTitle().startsWith(QString("Mariner object: SYMBOL  (id: %1)").arg(marks[0].id)))
        << dlg->windowTitle().toStdString();
    // QRect::bottom() is top + height - 1, the last row inside the rectangle, so bottom() + 1 is
    // the real lower edge. Both frames are measured in the same way.
    EXPECT_EQ(dlg->frameGeometry().bottom() + 1, form->frameGeometry().bottom() + 1)
        << "at the bottom of the main window";
    QTest::keyClicks(dlg->Text, "Wreck");
    QTest::keyClicks(dlg->ObjInfo, "Mast visible at low water");
    dlg->OKBtn->click();
    EXPECT_FALSE(dlg->isVisible());
    // The list read after the click still holds the header from before the naming, so it is read
    // again.
    marks = Marks();
    EXPECT_STREQ(marks[0].text, "Wreck");
    std::string text;
    // The name is a field of the header, but the longer information text is read separately, by
    // the mark's id and number 0.
    ASSERT_TRUE(mariners->store.ReadText(marks[0].id, 0, text));
    EXPECT_EQ(text, "Mast visible at low water");
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, placed);  // the symbol tool ends

    // The query tool's click on the mark shows it again with its name and text.
    form->QueryBtn->setChecked(true);
    form->SymbolBtn->setChecked(true);
    // 4 pixels right and 3 up is 5 pixels from the mark's position, so the pick has to work within
    // a hit distance and not just on the exact pixel.
    const QPoint picked(placed.x() + 4, placed.y() - 3);
    MoveTo(picked);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, picked);
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->Pick().header.id, marks[0].id);
    EXPECT_EQ(dlg->Text->text(), "Wreck");
    EXPECT_EQ(dlg->ObjInfo->toPlainText(), "Mast visible at low water");
    EXPECT_EQ(form->ChartClicks->State.LastPickedId, marks[0].id);
    Grab(*dlg, "object-information-day.png");
    // The scheme stays in force after the picture is taken, so day is set again before the steps
    // that follow.
    test::SetWindowScheme(core::kSchemeNight);
    Grab(*dlg, "object-information-night.png");
    test::SetWindowScheme(core::kSchemeDay);

    // Dragged off the chart, the five-second rule brings it back into the chart area.
    dlg->move(-400, dlg->y());
    // The timer's handler is called directly, so the test does not wait for the interval to pass.
    form->iTimers1Timer5(nullptr);
    EXPECT_GE(dlg->geometry().left(), 0) << "kept in the chart area";

    // The query tool released hides it.
    form->QueryBtn->click();
    EXPECT_FALSE(form->QueryBtn->isChecked());
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(ObjectInformationStartupTest, StoredTracksAreDrawnWithTheTrackToolAndKeepTheirLength)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners != nullptr && mariners->open);
    constexpr int32_t kTrack = 9001;
    // Three points are stored, the count that measured() looks for below. The callback gives every
    // point the same old time, which is why the past tracks' period has to be changed before the
    // repaint.
    ASSERT_TRUE(test::StoreObjectAt(*form, objects::kKindTrack, kTrack, {{300, 300}, {500, 350}, {700, 420}},
                                    [](objects::PointRecord& p, int) { p.time = 1'500'000'000u; }));
    // A track of 2017 is in the past tracks' time window when it shows all tracks.
    const double period = core::IniGlobals.track_select_last_num_days;
    core::IniGlobals.track_select_last_num_days = 1000;
    form->TrackBtn->setChecked(true);
    form->RepaintChart();
    objects::IdRecord h;
    // Each call reads the header into the h outside the lambda, so after the wait h holds the
    // latest header and its length can be checked directly.
    const auto measured = [&] {
        return mariners->store.ReadHeader(objects::kKindTrack, kTrack, h) == rec::kNoError && h.count == 3;
    };
    // The events are run until the header can be read with its three points, or for 10 seconds at
    // most, so that a failure ends the test instead of hanging it.
    QElapsedTimer clock;
    clock.start();
    while (!measured() && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The period is a program-wide setting. It is put back before the assertion, because a failing
    // ASSERT_TRUE leaves the test at once and later tests would run with 1000.
    core::IniGlobals.track_select_last_num_days = period;
    ASSERT_TRUE(measured()) << "the chart repaint draws the track";
    EXPECT_GT(h.length, 0);
    form->PaintOverlay(false);
    QCoreApplication::processEvents();
    Grab(*form->MapBox, "stored-track-on-chart.png");
}

TEST_F(ObjectInformationStartupTest, TheQueryToolShowsAPointOfTheRecentOwnTrack)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners != nullptr && mariners->program.chartLayer != nullptr);
    auto* dlg = form->findChild<objects::TQueryDlg*>("QueryDlg");
    ASSERT_NE(dlg, nullptr);

    // Three recent own-track points across the chart, the last one ten minutes ago.
    core::SettingsBlock_typ& block = core::SettingsBlock;
    // The ring is emptied first, so that the three points written below are the only ones in it.
    std::fill(std::begin(block.OwnTrackRing), std::end(block.OwnTrackRing), core::TrackPoint{});
    const std::vector<QPoint> pixels{{300, 300}, {450, 360}, {600, 420}};
    const int32_t now = int32_t(std::time(nullptr));
    for (size_t i = 0; i < pixels.size(); ++i) {
        ce::GeoPoint at{};
        // The positions are worked out from pixels of the current view, so the same pixels can be
        // used later to find and press the points.
        ASSERT_TRUE(form->MapBoxView->ScreenToGeo(pixels[i], at));
        // With three points the ages are 600 * 3, 600 * 2 and 600 * 1 seconds: 30, 20 and 10
        // minutes, oldest first. Course and speed are in tenths, so 455 stands for 45.5.
        block.OwnTrackRing[i] = {.lon = at.lon, .lat = at.lat, .cogX10 = 455, .sogX10 = 123,
                                 .timeSeconds = now - 600 * int32_t(pixels.size() - i)};
    }
    // Slots 0 to 2 are filled, so the index becomes 3, one past the newest point.
    block.track_ring_index = int32_t(pixels.size());
    // The oldest point is 30 minutes old, well inside one day. The object is named so that it
    // lives until the end of the test; an unnamed temporary would be gone before the repaint.
    const test::OneDayTrackPeriod oneDay;
    form->TrackBtn->setChecked(true);
    form->RepaintChart();
    const overlay::ChartLayerPainter& layer = *mariners->program.chartLayer;
    QElapsedTimer clock;
    clock.start();
    // Distance 0 asks for the point at exactly this pixel, so the wait ends when the layer has
    // drawn the middle point where the test placed it.
    while (!layer.OwnTrackSlotAt(pixels[1], 0) && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(layer.OwnTrackSlotAt(pixels[1], 0)) << "the chart repaint draws the own track";

    form->QueryBtn->setChecked(true);
    // The press is 6 pixels right and 8 up, 10 pixels from the middle point, and must still pick
    // it.
    Press(pixels[1] + QPoint(6, -8));
    // A point of the own track has no stored object behind it, so the last pick holds a marker
    // value in place of an object id.
    EXPECT_EQ(form->ChartClicks->State.LastPickedId, chartmanager::clicks::kOwnTrackPointPicked);
    ASSERT_TRUE(dlg->isVisible());
    ASSERT_TRUE(dlg->ShowsOwnTrackPoint());
    EXPECT_EQ(dlg->windowTitle(), "Past Track");
    // The middle point is in slot 1 and the window counts from 1, so it shows as point 2.
    EXPECT_TRUE(dlg->ObjData->toPlainText().startsWith(" Point: 2")) << dlg->ObjData->toPlainText().toStdString();
    EXPECT_TRUE(dlg->ObjData->toPlainText().contains("Course:  045.5")) << dlg->ObjData->toPlainText().toStdString();
    form->RepaintChart();
    QCoreApplication::processEvents();
    Grab(*dlg, "own-track-point-day.png");
    test::SetWindowScheme(core::kSchemeNight);
    Grab(*dlg, "own-track-point-night.png");
    test::SetWindowScheme(core::kSchemeDay);

    // With the track tool up the own track is not drawn, and none of its points is picked.
    form->TrackBtn->setChecked(false);
    form->RepaintChart();
    clock.restart();
    // The wait is the reverse of the one above: it runs until no own-track point is found. The
    // full hit distance is used, so a point merely near the pixel would also count as still drawn.
    while (layer.OwnTrackSlotAt(pixels[1], chartmanager::clicks::kObjectHitPx) && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(layer.OwnTrackSlotAt(pixels[1], chartmanager::clicks::kObjectHitPx));
}

TEST_F(ObjectInformationStartupTest, DrawingOrPickingANewRouteForgetsTheTypedRoutePassword)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    QueryWindow* query = form->MarinerObjectStore()->window.queryWindow;
    ASSERT_NE(query, nullptr);
    auto* openers = form->findChild<WindowOpeners*>("WindowOpeners");
    ASSERT_NE(openers, nullptr);
    const std::pair<const char*, std::function<void()>> tools[] = {
        {"draw", [&] { form->RtDrawExecute(nullptr); }},
        {"pick", [&] { openers->RtSelectExecute(nullptr); }},
    };
    for (const auto& [name, press] : tools) {
        // The password is typed anew for each tool, since the press of the tool before has cleared
        // it. The check that follows proves that the route editor sees it, so the empty result
        // afterwards comes from the press.
        query->window.SetEnteredRoutePassword("pw");
        EXPECT_EQ(ProgramForRouteEditorOfWindow(*form).EnteredRoutePassword(), "pw") << name << ": the route editor takes it";
        press();
        EXPECT_EQ(query->window.EnteredRoutePassword(), "") << name;
    }
}


// A route the route library links (its lock text) opens with its texts open to editing but its
// password field closed.
TEST_F(ObjectInformationStartupTest, ALibraryRouteOpensWithItsTextsButKeepsItsPassword)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    auto* dlg = form->findChild<objects::TQueryDlg*>("QueryDlg");
    ASSERT_NE(dlg, nullptr);
    // The reference reaches the program's active route itself, so the changes below are seen by
    // the window. The copy beside it is what the last line puts back.
    core::R_typ& route = *core::ActiveRoute;
    const core::R_typ before = route;
    route.routeId = 4242;
    route.count = 2;
    route.state = chartmanager::clicks::kRouteSelected;
    objects::ObjectPick pick;
    pick.header.kind = objects::kKindRoute;
    pick.header.id = 4242;
    pick.infoNumber = 1;
    pick.storedPoint = true;

    for (const bool library : {true, false}) {
        // This is the one route field that differs between the two passes, and it is set before
        // ShowObject. The route texts must be open in both passes, and the password field in the
        // second alone.
        route.alternatives = library ? "Coastal/Main" : "";
        dlg->ShowObject(pick);
        ASSERT_TRUE(dlg->RoutePanelShown());
        EXPECT_FALSE(dlg->Locked()) << library;
        EXPECT_TRUE(dlg->edFR->isEnabled()) << library;
        EXPECT_TRUE(dlg->edTG->isEnabled()) << library;
        EXPECT_EQ(dlg->edPW->isEnabled(), !library) << "a library route keeps its password";
        if (library) {
            Grab(*dlg, "object-information-library-route-day.png");
            test::SetWindowScheme(core::kSchemeNight);
            Grab(*dlg, "object-information-library-route-night.png");
            test::SetWindowScheme(core::kSchemeDay);
        }
        // The window is closed so that the second pass opens it afresh for the changed route.
        dlg->hide();
    }
    route = before;
}

}  // namespace
}  // namespace korvan::mainwindow
