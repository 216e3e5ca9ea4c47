// The past tracks window through the program's start-up: the Track button opens it over the
// program's object store, the chart draws the tracks of its time window and the window shows
// their number and length; the open window deletes no stored track.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <optional>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "core/colours/ColourScheme.h"
#include "core/frame/FrameDecorator.h"
#include "core/frame/WinXPLook.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/links/overlay/ForChartLayer.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/overlay/ForOverlay.h"
#include "mainwindow/links/overlay/ForTargetPainting.h"
#include "mainwindow/loop/ViewScale.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/OverlayPainter.h"
#include "overlay/objects/ObjectStoreWrites.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/SidePagesRadioGroup.h"
#include "mainwindow/ftp/DataCopyOptions.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "objects/windows/TTrackDlg.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "core/startup/StartupState.h"

namespace korvan::mainwindow {
namespace {

class PastTracksStartupTest : public test::StartedWindowTest {
protected:
    ~PastTracksStartupTest() override
    {
        if (form) form->MapBoxView = nullptr;
    }
    // A track of `points` points `nm` apart going east from `from`, its header and points at `time`.
    void StoreTrack(objects::TDbObj& store, int32_t id, int points, double nm, uint32_t time)
    {
        ce::GeoPoint from{};  // each track from a place of its own
        ce::geo::DirPosComputation(kCentre, from, 0.0, (id % 100) * 0.05);
        for (int n = 1; n <= points; ++n) {
            objects::PointRecord p;
            p.id = id;
            p.number = uint16_t(n);
            p.lat = overlay::StoreLatitude(from);
            p.lon = overlay::StoreLongitude(from);
            p.time = time;
            ASSERT_EQ(store.Engine().InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
            if (n == 1) {
                objects::IdRecord t;
                t.kind = objects::kKindTrack;
                t.id = id;
                t.lat1 = p.lat;
                t.lon1 = p.lon;
                t.time = time;
                t.type = 1;
                ASSERT_EQ(store.Engine().InsertRecord(objects::kIdFile, rec::Bytes(t)), 0);
            }
            ce::GeoPoint next{};
            ce::geo::DirPosComputation(from, next, M_PI / 2, nm);
            from = next;
        }
    }

    // The started window whose chart box shows a view of its own at 1:200000 around kCentre.
    void StartOverTheTrackView()
    {
        form = std::make_unique<TForm1>();
        StartShown(*form, false);
        harness = std::make_unique<chartview::test::ViewHarness>(form->MapBox->size());
        harness->start(nullptr, kCentre, 200000);
        form->MapBoxView = &harness->view;
        form->ScaleIndex = loop::ScaleIndexOf(200000);
    }

    static constexpr ce::GeoPoint kCentre{-910000000, 457000000};
    std::unique_ptr<chartview::test::ViewHarness> harness;
    std::unique_ptr<TForm1> form;
};

// With [Options] win95_look_enabled the window paints its own frame around its client area (499
// pixels high, 225 wide or as wide as the captions need); every control stays inside it.
TEST_F(PastTracksStartupTest, WithTheProgramsOwnFrameTheControlsStayInsideIt)
{
    core::SetWin95LookEnabled(true);
    StartOverTheTrackView();
    core::SetWin95LookEnabled(false);
    ASSERT_NE(form->TrackDlg, nullptr);
    objects::TTrackDlg& dlg = *form->TrackDlg;
    EXPECT_NE(dlg.findChild<core::FrameDecorator*>(), nullptr);
    form->TrackBtn->click();
    ASSERT_TRUE(dlg.isVisible());
    QCoreApplication::processEvents();
    const QRect client = dlg.contentsRect();
    EXPECT_EQ(client.height(), 499);
    EXPECT_GE(client.width(), 225) << "wider only where the captions need it";
    for (QWidget* c : dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible()) EXPECT_TRUE(client.contains(c->geometry())) << c->objectName().toStdString();
    test::KeepDayAndNight(dlg, "past-tracks-framed");
    dlg.btnHide->click();
}

TEST_F(PastTracksStartupTest, TrackButtonOpensTheWindowOverTheTracksTheChartShows)
{
    StartOverTheTrackView();
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_NE(objects, nullptr);
    ASSERT_NE(form->TrackDlg, nullptr) << "the settings stage makes the window over the store";

    // Two tracks of the last hours, one of 2020 and a sparse one of 2020 (five points over 12 NM).
    objects::TDbObj& store = objects->store;
    const uint32_t recent = uint32_t(std::time(nullptr)) - 600, old = 1'600'000'000u;
    StoreTrack(store, 1001, 3, 2.0, recent);
    StoreTrack(store, 1002, 2, 0.5, recent);
    StoreTrack(store, 1003, 3, 1.0, old);
    StoreTrack(store, 1004, 5, 3.0, old);
    form->TrackBtn->click();
    objects::TTrackDlg& dlg = *form->TrackDlg;
    ASSERT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.windowTitle(), "Past Tracks");
    dlg.rbLast->click();
    dlg.cbTimeLast->setCurrentIndex(4);  // 2 days
    dlg.cbTimeLastChange();
    EXPECT_EQ(core::IniGlobals.track_select_last_num_days, 2.0) << "the program's value, saved at exit";
    form->OverlayPainter_->RepaintChart();
    EXPECT_EQ(dlg.pnTotal->Caption(), "2 tracks 4.5 NM") << "the chart's drawing counted the tracks of the period";

    dlg.cbTimeLast->setCurrentIndex(10);  // all
    dlg.cbTimeLastChange();
    form->OverlayPainter_->RepaintChart();
    EXPECT_EQ(dlg.pnTotal->Caption(), "4 tracks 18.5 NM");
    objects::IdRecord sparse;
    EXPECT_EQ(store.ReadHeader(objects::kKindTrack, 1004, sparse), 0) << "the open window deletes no sparse track";
    test::KeepGrab(dlg, "past-tracks-day.png");
    test::SetWindowScheme(core::kSchemeNight);
    test::KeepGrab(dlg, "past-tracks-night.png");
    test::SetWindowScheme(core::kSchemeDay);
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG"))
        form->OverlayPainter_->OverlayImage().save(QString(keep) + "/past-tracks-chart.png");
    dlg.btnHide->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(form->TrackBtn->isChecked()) << "Hide releases the Track buttons";
}

// The track being recorded is stored point by point as own ship sails, and the window counts it
// with the distance run along it (its header keeps no length while it is recorded). As in the
// running program, own ship moves a little with every own-ship update and a point is stored
// when the clock's minute changes; the query window reads the same distance.
TEST_F(PastTracksStartupTest, TheTrackBeingRecordedIsStoredAndCountedWithTheDistanceItHasRun)
{
    core::SettingsBlock_typ block{};
    core::SetSettingsBlockDefaults(block);
    test::PositionFromRmcOnChannelOne(block);
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
    StartOverTheTrackView();
    objects::TDbObj& store = form->MarinerObjectStore()->store;
    form->TrackBtn->click();
    objects::TTrackDlg& dlg = *form->TrackDlg;
    ASSERT_TRUE(dlg.isVisible());
    form->TrackRecordingDelay = 0;

    // Own ship runs east from the view's centre.
    const auto sailTo = [&](double nmEast) {
        ce::GeoPoint at{};
        ce::geo::DirPosComputation(kCentre, at, M_PI / 2, nmEast);
        const std::string rmc = test::Rmc(ce::geo::nrm2deg(at.lat), ce::geo::nrm2deg(at.lon), 90.0);
        for (int pass = 0; pass < 3; ++pass) {
            core::NetworkChannelTexts[0].text = rmc;
            form->iTimers1Timer1(nullptr);
        }
    };
    sailTo(0.0);
    store.StartTrack();  // as a new day does
    const int32_t id = store.track.currentTrackId;
    ASSERT_NE(id, 0);
    const int16_t firstPoints = store.track.pointCounter;
    // Four minutes of half a mile each in steps of 50 m, and the fifth minute's first update.
    const int startMinute = core::PcDateRecord.tm_min;
    constexpr int kStepsAMinute = 18;
    for (int minute = 1; minute <= 5; ++minute) {
        core::PcDateRecord.tm_min = (startMinute + minute) % 60;
        for (int step = 0; step < (minute < 5 ? kStepsAMinute : 1); ++step)
            sailTo(0.5 * (minute - 1) + 0.5 * step / kStepsAMinute);
    }
    EXPECT_GE(store.track.pointCounter, firstPoints + 4) << "a point a minute in the store";
    EXPECT_NEAR(core::SettingsBlock.current_track_distance, 2.0, 0.1) << "the distance run, kept for the settings";
    EXPECT_NEAR(store.track.distanceNm, 2.0, 0.1) << "the track's counters, which the query window shows";
    form->OverlayPainter_->RepaintChart();
    const QString total = dlg.pnTotal->Caption();
    ASSERT_TRUE(total.startsWith("1 tracks ")) << total.toStdString();
    EXPECT_NEAR(total.section(' ', 2, 2).toDouble(), 2.0, 0.1) << total.toStdString();
}

// The window's mark and second-track boxes are what the own track's recording draws by.
TEST_F(PastTracksStartupTest, TheWindowsTrackChoicesReachTheOwnTrackRecording)
{
    StartOverTheTrackView();
    form->TrackBtn->click();
    objects::TTrackDlg& dlg = *form->TrackDlg;
    const MainWindowForOverlay link(*form);
    const struct {
        QCheckBox* box;
        bool overlay::TrackChoices::*choice;
    } rows[] = {{dlg.ckShowMark, &overlay::TrackChoices::showMark},
                {dlg.ckVisible2, &overlay::TrackChoices::secondTrack},
                {dlg.ckMark2, &overlay::TrackChoices::secondMarks}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.box->objectName().toStdString());
        const bool before = row.box->isChecked();
        EXPECT_EQ(link.TrackSettings().*row.choice, before);
        row.box->click();
        EXPECT_EQ(link.TrackSettings().*row.choice, !before);
        row.box->click();
        EXPECT_EQ(link.TrackSettings().*row.choice, before);
    }
    EXPECT_TRUE(link.TrackSettings().trackButtonDown);
}

// The Secondary group's "1 hr" and "12 hr" choose how far back the chart draws the second
// position's track.
TEST_F(PastTracksStartupTest, TheSecondTracksHoursReachTheChartLayer)
{
    StartOverTheTrackView();
    form->TrackBtn->click();
    objects::TTrackDlg& dlg = *form->TrackDlg;
    const MainWindowForOverlay forOverlay(*form);
    MainWindowForTargetPainting forTargets(*form, forOverlay);
    const overlay::TargetsLayer targets(forTargets);
    const MainWindowForChartLayer layer(*form, targets);
    dlg.rb12h->click();
    EXPECT_TRUE(layer.LayerChoices().secondTrackTwelveHours);
    dlg.rb1h->click();
    EXPECT_FALSE(layer.LayerChoices().secondTrackTwelveHours);
}

// With the secondary position shown, switching the secondary track empties the own-ship track
// ring: every point and the place of the next one, which the settings file keeps.
TEST_F(PastTracksStartupTest, SwitchingTheSecondaryTrackEmptiesTheOwnTrackRing)
{
    StartOverTheTrackView();
    form->TrackBtn->click();
    objects::TTrackDlg& dlg = *form->TrackDlg;
    core::SettingsBlock_typ& block = core::SettingsBlock;
    for (const uint8_t shown : {0, 1}) {
        SCOPED_TRACE(shown ? "secondary position shown" : "secondary position not shown");
        block.ship_pos2_show = shown;
        block.track_ring_index = 37;
        block.OwnTrackRing[36] = {kCentre.lon, kCentre.lat, 900, 120, 1700000000};
        dlg.ckVisible2->click();
        EXPECT_EQ(block.track_ring_index, shown ? 0 : 37);
        EXPECT_EQ(block.OwnTrackRing[36].lat, shown ? 0 : kCentre.lat);
    }
}

// The data copy of what the display shows offers the past tracks while the Track buttons are
// down: "Hide" releases them and the copy's choices follow at once.
TEST_F(PastTracksStartupTest, HidingThePastTracksTakesThemOutOfTheDataCopyOfWhatIsShown)
{
    StartOverTheTrackView();
    form->rgDataData->SetItemIndex(0);
    form->rgDataDataClick(form->rgDataData);
    form->rbDataShown->click();
    ASSERT_EQ(form->DataTransferFunction(), kDataToFile);
    const auto tracksOffered = [&] { return (form->cklDataCopy->item(kDataTracks)->flags() & Qt::ItemIsEnabled) != 0; };
    ASSERT_FALSE(tracksOffered());
    form->TrackBtn->click();
    objects::TTrackDlg& dlg = *form->TrackDlg;
    ASSERT_TRUE(dlg.isVisible());
    EXPECT_TRUE(tracksOffered());
    dlg.btnHide->click();
    ASSERT_FALSE(form->TrackBtn->isChecked());
    EXPECT_FALSE(tracksOffered()) << "the hidden tracks are not offered for copying";
}

TEST_F(PastTracksStartupTest, TypingTheDeviationHoldsTheMainWindowsEditsOffUntilItIsWrittenAgain)
{
    StartOverTheTrackView();
    const core::SettingsBlock_typ saved = core::SettingsBlock;
    form->TrackBtn->click();
    objects::TTrackDlg& dlg = *form->TrackDlg;
    dlg.edTrackConv->clear();
    QTest::keyClicks(dlg.edTrackConv, "0,3");
    EXPECT_EQ(core::SettingsBlock.t2r_ud, 30);
    EXPECT_EQ(form->TypingHoldOff(), 2) << "each key release holds the typed edits for two seconds";
    form->RefreshEditFields();
    EXPECT_EQ(dlg.edTrackConv->text(), "0,3") << "a second later the text is as typed";
    form->RefreshEditFields();
    EXPECT_EQ(dlg.edTrackConv->text(), "0.30 NM") << "the hold-off ran out: written as the window writes it";
    EXPECT_EQ(form->TypingHoldOff(), 0);
    dlg.btnHide->click();
    core::SettingsBlock = saved;
}

TEST_F(PastTracksStartupTest, TheWindowsColourAndDeleteToolsActOnTheNextChartClick)
{
    StartOverTheTrackView();
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && form->TrackDlg != nullptr && form->ChartClicks != nullptr);
    // An old track of three points 1 NM apart, shown with all tracks.
    StoreTrack(objects->store, 1003, 3, 1.0, 1'600'000'000u);
    form->TrackBtn->click();
    objects::TTrackDlg& dlg = *form->TrackDlg;
    dlg.rbLast->click();
    dlg.cbTimeLast->setCurrentIndex(10);
    dlg.cbTimeLastChange();
    form->OverlayPainter_->RepaintChart();
    ce::GeoPoint first{}, middle{};
    ce::geo::DirPosComputation(kCentre, first, 0.0, 3 * 0.05);
    ce::geo::DirPosComputation(first, middle, M_PI / 2, 1.5);
    QPoint onTrack;
    ASSERT_TRUE(harness->view.GeoToScreen(middle, onTrack));
    chartmanager::clicks::ChartClickState& tools = form->ChartClicks->State;
    const auto header = [&] {
        objects::IdRecord h;
        return objects->store.ReadHeader(objects::kKindTrack, 1003, h) == 0 ? std::optional(h) : std::nullopt;
    };

    // Colour: the clicked track takes the window's colour; a right click ends the tool.
    dlg.ColourPanelClick(objects::kTrackRed);
    dlg.btnColor->click();
    EXPECT_FALSE(dlg.isVisible());
    ASSERT_TRUE(tools.TrackColourMode);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, onTrack);
    ASSERT_TRUE(header());
    EXPECT_EQ(header()->type, objects::kTrackRed);
    // The tool stays on through the window shown again: the colour chosen then is the one given.
    form->TrackBtn->click();
    ASSERT_TRUE(tools.TrackColourMode);
    dlg.ColourPanelClick(objects::kTrackBlue);
    dlg.btnShow->click();
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, onTrack);
    ASSERT_TRUE(header());
    EXPECT_EQ(header()->type, objects::kTrackBlue);
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, onTrack);
    EXPECT_FALSE(tools.TrackColourMode);

    // Delete: pressing the Track buttons again ends the tool; armed again, a click deletes.
    form->TrackBtn->click();
    dlg.btnDel->click();
    EXPECT_EQ(tools.ObjectDeleteMode, chartmanager::clicks::kDeleteTracks);
    form->TrackBtn->click();
    EXPECT_EQ(tools.ObjectDeleteMode, chartmanager::clicks::kDeleteNone);
    EXPECT_FALSE(objects->store.links.TrackDeleteNotice);
    // A right click on the chart ends it too, its notice disarmed with it.
    form->TrackBtn->click();
    dlg.btnDel->click();
    ASSERT_TRUE(objects->store.links.TrackDeleteNotice);
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, onTrack);
    EXPECT_EQ(tools.ObjectDeleteMode, chartmanager::clicks::kDeleteNone);
    EXPECT_FALSE(objects->store.links.TrackDeleteNotice);
    form->TrackBtn->click();
    dlg.btnDel->click();
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, onTrack);
    EXPECT_FALSE(header()) << "the clicked track is deleted";

    // A track of yesterday in its place stays: the operator is told so, once, in a box under
    // the pointer, which was put at the message anchor first.
    StoreTrack(objects->store, 1103, 3, 1.0, uint32_t(core::PcClockTime) - 86400u);
    form->OverlayPainter_->RepaintChart();
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> use(boxes);
    if (tools.ObjectDeleteMode != chartmanager::clicks::kDeleteTracks) dlg.btnDel->click();
    QCursor::setPos(0, 0);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, onTrack);
    objects::IdRecord kept{};
    EXPECT_EQ(objects->store.ReadHeader(objects::kKindTrack, 1103, kept), 0) << "younger than 93 days";
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Info !");
    EXPECT_EQ(QCursor::pos(), form->mapToGlobal(form->CentrePoint()) + QPoint(-25, 60));
}

}  // namespace
}  // namespace korvan::mainwindow
