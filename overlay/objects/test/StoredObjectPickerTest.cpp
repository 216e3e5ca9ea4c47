// Stored objects at known screen positions: clicks on marks and shapes by their stored
// positions, on lines and tracks by their points and legs, the buttons that let kinds through,
// the pick, select and delete actions; and the objects' labels on the chart image.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "chartview/test/ViewFixture.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "objects/test/StoreFixture.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/objects/ObjectStoreWrites.h"
#include "overlay/objects/StoredObjectPicker.h"
#include "overlay/objects/StoredObjectsPainter.h"

namespace korvan::overlay::test {
namespace {

using objects::IdRecord;
using objects::PointRecord;

class StoredObjectPicks : public objects::test::StoreTest, public ProgramForMarinerObjects, public RoutesForChartLayer {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Open();
        harness.start(nullptr, kCentre, 30000);
        pickerOwned = std::make_unique<StoredObjectPicker>(*db, *this);
    }
    const OverlayFrame& Frame() const override { return frame; }
    const chartview::MapView* MainView() const override { return &harness.view; }
    MarinerObjectChoices ObjectChoices() const override
    {
        MarinerObjectChoices c{QRect(0, 0, 400, 400)};
        c.symbolButtonDown = true;  // the mariner objects are shown
        c.trackBounds = trackBounds;
        return c;
    }
    bool LocalHourMinute(int32_t, int& hour, int& minute) const override { return hour = minute = 0, true; }
    void DrawTrackTimeLabel(QPainter&, QPoint, int, int32_t, int) override {}
    void TracksDrawn(const objects::TrackTotals&) override {}
    void StartRouteReplication(int) override {}
    void PaintRoutes(QPainter&) override {}

    ce::GeoPoint At(double bearing, double nm) const
    {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(kCentre, p, bearing * M_PI / 180.0, nm);
        return p;
    }
    QPoint Screen(const ce::GeoPoint& p) const
    {
        QPoint s;
        EXPECT_TRUE(harness.view.GeoToScreen(p, s));
        return s;
    }
    // A header at `first` (and `second`); the stored position of a screen point's geo position.
    void AddHeader(int16_t kind, int32_t id, int16_t type, const ce::GeoPoint& first, const ce::GeoPoint& second = {},
                   int16_t count = 0)
    {
        IdRecord h = Header(kind, id, StoreLatitude(first), StoreLongitude(first));
        h.lat2 = StoreLatitude(second);
        h.lon2 = StoreLongitude(second);
        h.type = type;
        h.count = count;
        ASSERT_EQ(Add(h), 0);
    }
    void AddPoints(int32_t id, std::initializer_list<ce::GeoPoint> points)
    {
        uint16_t n = 0;
        for (const ce::GeoPoint& at : points) {
            PointRecord p;
            p.id = id;
            p.number = ++n;
            p.lat = StoreLatitude(at);
            p.lon = StoreLongitude(at);
            ASSERT_EQ(db->Engine().InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
        }
    }

    static constexpr ce::GeoPoint kCentre{-910000000, 457000000};
    chartview::test::ViewHarness harness{QSize(400, 400)};
    OverlayFrame frame;
    std::unique_ptr<StoredObjectPicker> pickerOwned;
    objects::TrackTimeBounds trackBounds;  // the past tracks window's time window (zero: every track)
    StoredObjectPicker& picker() { return *pickerOwned; }
};

TEST_F(StoredObjectPicks, MarksAreHitWithinTenPixelsInXAndY)
{
    const ce::GeoPoint mark = At(0, 0.3);
    AddHeader(objects::kKindSymbol, 20001, 53, mark);
    const QPoint s = Screen(mark);
    const StoredObjectPickChoices symbols{false, true};
    struct Case {
        QPoint offset;
        bool hit;
    } cases[] = {{{10, 10}, true}, {{-10, 0}, true}, {{11, 0}, false}, {{0, -11}, false}};
    for (const Case& c : cases) {
        const StoredObjectHit hit = picker().PickObjects(objects::kKindSymbol, kActionPick, s + c.offset, symbols);
        EXPECT_EQ(hit.hit, c.hit) << c.offset.x() << "," << c.offset.y();
    }
    EXPECT_EQ(db->PickedHeader.id, 20001);
    // With the symbol button up ordinary marks are not walked.
    EXPECT_FALSE(picker().PickObjects(objects::kKindSymbol, kActionPick, s, {}).hit);
}

// With the mariner-object selection on, a mark or line it hides is not deleted by a click, and
// a hidden mark is not picked; a hidden line is still picked while lines are shown at all.
TEST_F(StoredObjectPicks, ObjectsTheSelectionHidesAreNotDeleted)
{
    struct Restore {
        core::SettingsBlock_typ saved = core::SettingsBlock;
        ~Restore() { core::SettingsBlock = saved; }
    } restore;
    core::SettingsBlock_typ& b = core::SettingsBlock;
    b.obj_sel_fixed = 1;
    b.symb_show = b.line_show = 1;
    b.obj_sel_from = b.obj_sel_to = b.obj_sel_after = 0;
    b.obj_sel_color = 0x3F & ~0x04;  // colour 3 hidden
    const ce::GeoPoint mark = At(0, 0.3), a = At(180, 0.3), c = At(180, 0.6);
    AddHeader(objects::kKindSymbol, 20002, 53, mark);
    AddHeader(objects::kKindLine, 2101, 3, a);
    AddPoints(2101, {a, c});
    const StoredObjectPickChoices symbols{false, true};
    EXPECT_FALSE(picker().PickObjects(objects::kKindSymbol, kActionDelete, Screen(mark), symbols).hit);
    EXPECT_FALSE(picker().PickObjects(objects::kKindSymbol, kActionPick, Screen(mark), symbols).hit);
    EXPECT_FALSE(picker().PickObjects(objects::kKindLine, kActionDelete, Screen(a), symbols).hit);
    EXPECT_TRUE(picker().PickObjects(objects::kKindLine, kActionPick, Screen(a), symbols).hit);
    EXPECT_TRUE(HasHeader(objects::kKindSymbol, 20002));
    EXPECT_TRUE(HasHeader(objects::kKindLine, 2101));
    b.obj_sel_color = 0x3F;
    EXPECT_TRUE(picker().PickObjects(objects::kKindSymbol, kActionDelete, Screen(mark), symbols).hit);
    EXPECT_FALSE(HasHeader(objects::kKindSymbol, 20002));
}

TEST_F(StoredObjectPicks, DangerShapesAreAlwaysWalkedOthersWithTheSymbolButton)
{
    AddHeader(objects::kKindCircle, 10001, 22, At(90, 0.5), At(90, 0.6));
    AddHeader(objects::kKindCircle, 10002, 31, At(270, 0.5), At(270, 0.6));
    EXPECT_FALSE(picker().PickObjects(objects::kKindCircle, kActionPick, Screen(At(90, 0.5)), {}).hit);
    const StoredObjectHit danger = picker().PickObjects(objects::kKindCircle, kActionPick, Screen(At(270, 0.5)), {});
    ASSERT_TRUE(danger.hit);
    EXPECT_EQ(+danger.header.id, 10002);  // a copy: the header is packed
    EXPECT_TRUE(picker().PickObjects(objects::kKindCircle, kActionPick, Screen(At(90, 0.5)), {false, true}).hit);
}

TEST_F(StoredObjectPicks, LinesByTheirPointsAndLegs)
{
    const ce::GeoPoint a = At(270, 0.6), b = At(90, 0.6), c = At(0, 0.6);
    AddHeader(objects::kKindLine, 10003, 2, a);
    AddPoints(10003, {a, b, c});
    // The second point.
    StoredObjectHit hit = picker().PickObjects(objects::kKindLine, kActionPick, Screen(b) + QPoint(4, -4), {});
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(hit.pointIndex, 1);
    // The middle of the first leg, 8 pixels off it; 15 pixels off misses.
    const QPoint middle = (Screen(a) + Screen(b)) / 2;
    hit = picker().PickObjects(objects::kKindLine, kActionPick, middle + QPoint(0, 8), {});
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(hit.leg, 0);
    EXPECT_EQ(hit.pointIndex, -1);
    EXPECT_FALSE(picker().PickObjects(objects::kKindLine, kActionPick, middle + QPoint(0, 15), {}).hit);
    // Beyond the end of the leg, on its line.
    EXPECT_FALSE(picker().PickObjects(objects::kKindLine, kActionPick, Screen(b) + QPoint(40, 0), {}).hit);
}

TEST_F(StoredObjectPicks, TracksOnlyWithTheTrackButtonAndSelectAndDelete)
{
    const ce::GeoPoint a = At(180, 0.5), b = At(180, 0.1);
    AddHeader(objects::kKindTrack, 1001, 1, a, b);
    AddPoints(1001, {a, b});
    const QPoint s = Screen(a);
    EXPECT_FALSE(picker().PickObjects(objects::kKindTrack, kActionSelect, s, {}).hit);
    EXPECT_TRUE(picker().PickObjects(objects::kKindTrack, kActionSelect, s, {true, false}).hit);
    EXPECT_TRUE(db->IsShown(1001));

    // A line deleted under the mouse goes with its points.
    const ce::GeoPoint l1 = At(45, 0.5), l2 = At(45, 0.9);
    AddHeader(objects::kKindLine, 10004, 3, l1);
    AddPoints(10004, {l1, l2});
    ASSERT_TRUE(picker().PickObjects(objects::kKindLine, kActionDelete, Screen(l2), {}).hit);
    EXPECT_FALSE(HasHeader(objects::kKindLine, 10004));
    EXPECT_EQ(CountPoints(10004), 0);
    EXPECT_FALSE(picker().PickObjects(objects::kKindLine, kActionPick, Screen(l2), {}).hit);
}

// A track that starts outside the chart area is not drawn at the usual scales unless it is
// shown, so a click on its visible part neither picks nor deletes it.
TEST_F(StoredObjectPicks, ATrackStartingOffTheChartIsClickedOnlyWhenShownOrZoomedIn)
{
    const ce::GeoPoint off = At(0, 6.0), on = At(0, 0.2);
    AddHeader(objects::kKindTrack, 1002, 2, off, on);
    AddPoints(1002, {off, on});
    ASSERT_FALSE(QRect(0, 0, 400, 400).contains(Screen(off)));
    const QPoint s = Screen(on);
    const StoredObjectPickChoices tracks{true, false};
    EXPECT_FALSE(picker().PickObjects(objects::kKindTrack, kActionDelete, s, tracks).hit);
    EXPECT_TRUE(HasHeader(objects::kKindTrack, 1002));
    frame.zoomStep = 19;
    EXPECT_TRUE(picker().PickObjects(objects::kKindTrack, kActionPick, s, tracks).hit);
    frame.zoomStep = 18;
    EXPECT_FALSE(picker().PickObjects(objects::kKindTrack, kActionPick, s, tracks).hit);
    db->AddToShownList(1002);
    EXPECT_TRUE(picker().PickObjects(objects::kKindTrack, kActionPick, s, tracks).hit);
}

// The delete tool takes a track only when the past tracks window's time window lets it through,
// and none while that window shows less than a day; picking is not limited by it.
TEST_F(StoredObjectPicks, TracksOutsideThePastTracksTimeWindowAreNotDeleted)
{
    const ce::GeoPoint a = At(180, 0.5), b = At(180, 0.1);
    AddHeader(objects::kKindTrack, 1003, 2, a, b);
    AddPoints(1003, {a, b});
    const QPoint s = Screen(a);
    const StoredObjectPickChoices tracks{true, false};
    const uint32_t time = uint32_t(now);
    struct Case {
        const char* what;
        objects::TrackTimeBounds bounds;
        bool deleted;
    };
    const Case cases[] = {
        {"older than the window", {.from = 0, .to = 0, .after = time + 60, .afterTime = time + 60}, false},
        {"a recent period shorter than a day", {.from = 0, .to = 0, .after = time - 60, .afterTime = time - 30}, false},
        {"inside the window", {.from = 0, .to = 0, .after = time - 60, .afterTime = time - 60}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trackBounds = c.bounds;
        EXPECT_TRUE(picker().PickObjects(objects::kKindTrack, kActionPick, s, tracks).hit) << "picked all the same";
        EXPECT_EQ(picker().PickObjects(objects::kKindTrack, kActionDelete, s, tracks).hit, c.deleted);
        EXPECT_EQ(HasHeader(objects::kKindTrack, 1003), !c.deleted);
    }
}

TEST_F(StoredObjectPicks, IndexLinesCountOnlyForTheRouteInHand)
{
    // Two index lines over one another (stored from opposite ends): one of route 5, one of
    // route 6; route 6 is in hand.
    const ce::GeoPoint a = At(0, 0.4), b = At(0, 0.5);
    AddHeader(objects::kKindIndexLine, 20010, 0, a, b);
    AddHeader(objects::kKindIndexLine, 20011, 0, b, a);
    for (const auto& [id, route] : {std::pair{20010, 5}, std::pair{20011, 6}}) {
        IdRecord h;
        ASSERT_EQ(db->ReadHeader(objects::kKindIndexLine, id, h), 0);
        h.time = uint32_t(route);
        ASSERT_EQ(db->Engine().UpdateRecord(objects::kIdFile, rec::Bytes(h)), 0);
    }
    struct RouteInHand {
        core::R_typ* before = core::ActiveRoute;
        int32_t id = core::PrimaryRoute.routeId;
        ~RouteInHand() { core::ActiveRoute = before, core::PrimaryRoute.routeId = id; }
    } restore;
    core::ActiveRoute = &core::PrimaryRoute;
    core::PrimaryRoute.routeId = 6;
    // With the query tool down a pick leaves the line where it is.
    StoredObjectHit hit = picker().PickObjects(objects::kKindIndexLine, kActionPick, Screen(b), {.queryButton = true});
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(+hit.header.id, 20011);
    EXPECT_FALSE(hit.removed);
    EXPECT_TRUE(HasHeader(objects::kKindIndexLine, 20011));
    // Either end is hit; a delete takes the line of the route in hand and leaves the other.
    ASSERT_TRUE(picker().PickObjects(objects::kKindIndexLine, kActionDelete, Screen(a), {}).hit);
    EXPECT_FALSE(HasHeader(objects::kKindIndexLine, 20011));
    EXPECT_TRUE(HasHeader(objects::kKindIndexLine, 20010));
    EXPECT_FALSE(picker().PickObjects(objects::kKindIndexLine, kActionDelete, Screen(a), {}).hit);
    EXPECT_TRUE(HasHeader(objects::kKindIndexLine, 20010));
    // With the query tool up a pick moves the line: it leaves the store, its header picked.
    core::PrimaryRoute.routeId = 5;
    hit = picker().PickObjects(objects::kKindIndexLine, kActionPick, Screen(a), {});
    ASSERT_TRUE(hit.hit);
    EXPECT_TRUE(hit.removed);
    EXPECT_EQ(+db->PickedHeader.id, 20010);
    EXPECT_EQ(db->PickedHeader.time, 5u);
    EXPECT_FALSE(HasHeader(objects::kKindIndexLine, 20010));
    // Without a route in hand no index line is taken.
    core::PrimaryRoute.routeId = 0;
    EXPECT_FALSE(picker().PickObjects(objects::kKindIndexLine, kActionPick, Screen(a), {}).hit);
}

TEST_F(StoredObjectPicks, NamedObjectsCarryTheirLabelsUpToTheSmallScales)
{
    frame.palette = PaletteOfScheme(0);
    const ce::GeoPoint mark = At(0, 0.3), plain = At(180, 0.3);
    AddHeader(objects::kKindSymbol, 20001, 53, mark);
    IdRecord named;
    ASSERT_EQ(db->ReadHeader(objects::kKindSymbol, 20001, named), 0);
    std::strcpy(named.text, "Buoy");
    ASSERT_EQ(db->Engine().UpdateRecord(objects::kIdFile, rec::Bytes(named)), 0);
    AddHeader(objects::kKindSymbol, 20002, 53, plain);
    MarinerObjectPainter painter(*this);
    StoredObjectsPainter stored(*db, painter, *this, *this);
    auto labelPixels = [&](const ce::GeoPoint& at) {
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter canvas(&image);
            stored.PaintRoutes(canvas);
        }
        // The label's text starts 10 right of the mark with its top 12 above it.
        const QPoint s = Screen(at);
        int n = 0;
        for (int y = s.y() - 12; y < s.y() + 8; ++y)
            for (int x = s.x() + 10; x < s.x() + 60; ++x) n += image.pixelColor(x, y) == ToQColor(frame.palette.SNDG2);
        return n;
    };
    EXPECT_GT(labelPixels(mark), 10);
    EXPECT_EQ(labelPixels(plain), 0) << "an unnamed mark has no label";
    ASSERT_EQ(AddText(20002, 0, "remark"), 0);
    EXPECT_GT(labelPixels(plain), 3) << "a mark with a text of its own shows (!)";
    frame.zoomStep = 14;
    EXPECT_GT(labelPixels(mark), 10) << "labelled at 1:500 000";
    frame.zoomStep = 15;
    EXPECT_EQ(labelPixels(mark), 0) << "no object labels beyond 1:500 000";
}

}  // namespace
}  // namespace korvan::overlay::test
