// The main window's writes into the mariner object store: marks, object and route points,
// waypoint inserts and deletes with their texts, extra entries and route index lines, the
// recolouring of an object, a failing store that keeps nothing half-written, and stored objects
// drawn again after the store is restarted.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <QPainter>

#include "chartview/test/ViewFixture.h"
#include "core/settings/SettingsBlock.h"
#include "objects/test/StoreFixture.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/objects/ObjectStoreWrites.h"
#include "overlay/objects/StoredObjectsPainter.h"

namespace korvan::overlay::test {
namespace {

using objects::IdRecord;
using objects::PointRecord;
using objects::StoreKey;

class FakeWindow : public WindowForStoreWrites {
public:
    uint32_t Now() const override { return now; }
    uint32_t DateTimeToTimeValue(double dateTime) const override { return uint32_t((dateTime - 25569.0) * 86400.0); }
    StoreDrawingState DrawingState() const override { return drawing; }
    void SetCurrentObjectId(int32_t id) override { drawing.currentObjectId = id; }
    NewRouteDefaults RouteDefaults() const override { return defaults; }
    ObjectColourFilter ColourFilter() const override { return filter; }
    void SetColourFilter(const ObjectColourFilter& f) override { filter = f; }
    bool ChartRepaintRequested() const override { return repaint; }
    void RequestChartRepaint() override { repaint = true; }
    bool AutomaticDeadReckoningFix() const override { return autoFix; }
    bool WaypointDialogVisible() const override { return false; }
    bool InformationWindowVisible() const override { return informationShown; }
    void ShowInformationWindow() override { informationShown = true, ++informationOpened; }
    void HideInformationWindow() override { informationShown = false; }
    void RememberStoredPoint(const ce::GeoPoint& position, QPoint) override { lastStored = position; }
    QPoint ClickPoint() const override { return {100, 120}; }
    int TrackWindowColour() const override { return trackColour; }
    void StoreWriteFailed(const std::string& text) override { failures.push_back(text); }

    uint32_t now = 1'800'000'000u;
    StoreDrawingState drawing;
    NewRouteDefaults defaults{12.5, 10, 0.3, 15, false};
    ObjectColourFilter filter;
    bool repaint = false, autoFix = false, informationShown = false;
    int informationOpened = 0, trackColour = 3;
    ce::GeoPoint lastStored{};
    std::vector<std::string> failures;
};

class StoreWrites : public objects::test::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Open();
        writes = std::make_unique<ObjectStoreWrites>(*db, window);
        core::PrimaryRoute = {};
        core::ActiveRoute = &core::PrimaryRoute;
    }
    void Reopen()
    {
        db->CloseDatabase();
        Reset();
        Open();
        writes = std::make_unique<ObjectStoreWrites>(*db, window);
    }
    IdRecord Read(int16_t kind, int32_t id)
    {
        IdRecord h;
        EXPECT_EQ(db->ReadHeader(kind, id, h), 0) << kind << "/" << id;
        return h;
    }
    // The index lines of `routeId`: leg numbers in id order.
    std::vector<int> IndexLegs(int32_t routeId)
    {
        std::vector<int> legs;
        auto& e = db->Engine();
        IdRecord h;
        for (auto s = e.ReadAtLeast(objects::KindIdIndex, StoreKey::KindId(e, objects::kKindIndexLine, 0), rec::Bytes(h));
             s == 0 && h.kind == objects::kKindIndexLine; s = e.ReadNext(objects::KindIdIndex, rec::Bytes(h)))
            if (int32_t(h.time) == routeId) legs.push_back(h.type);
        return legs;
    }
    void AddIndexLine(int32_t id, int32_t routeId, int leg)
    {
        IdRecord h = Header(objects::kKindIndexLine, id, 1000 + id, 2000);
        h.time = uint32_t(routeId);
        h.type = int16_t(leg);
        ASSERT_EQ(Add(h), 0);
    }
    PointRecord Point(int32_t id, uint16_t n)
    {
        PointRecord p;
        auto& e = db->Engine();
        EXPECT_EQ(e.ReadEqual(objects::PointIndex, StoreKey::Point(e, id, n), rec::Bytes(p)), 0) << id << "/" << n;
        return p;
    }
    // A stored route of `count` points, point i at latitude i (store units x 1000).
    void StoredRoute(int32_t id, int count)
    {
        core::PrimaryRoute.routeId = id;
        core::PrimaryRoute.count = count;
        ASSERT_EQ(Add(Header(objects::kKindRoute, id, 1, 1)), 0);
        for (int i = 1; i <= count; ++i) {
            PointRecord p;
            p.id = id;
            p.number = uint16_t(i);
            p.lat = i * 1000;
            ASSERT_EQ(db->Engine().InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
        }
    }

    FakeWindow window;
    std::unique_ptr<ObjectStoreWrites> writes;
    const ce::GeoPoint here = ce::geo::toGeoPoint(10.5, 59.25);
};

TEST_F(StoreWrites, MarksKeepTheirSymbolColourAndTime)
{
    writes->StoreMarkerPoint(here, 50, 1, 0);
    IdRecord mob = db->HeaderBuffer;
    EXPECT_EQ(mob.kind, objects::kKindSymbol);
    EXPECT_STREQ(mob.text, "MOB");
    EXPECT_EQ(mob.count, 50);
    EXPECT_EQ(mob.type, 1);
    EXPECT_EQ(mob.time, window.now);
    EXPECT_EQ(mob.lat1, objects::StoreUnits(59.25));
    EXPECT_EQ(window.informationOpened, 0) << "a man-overboard mark opens no information window";

    writes->StoreMarkerPoint(here, 20, 3, 25569.0 + 2.0);  // 3 January 1970
    EXPECT_EQ(db->HeaderBuffer.time, 2u * 86400u);
    EXPECT_EQ(window.informationOpened, 1);
    EXPECT_EQ(db->PickedHeader.id, db->HeaderBuffer.id);
    EXPECT_NE(db->HeaderBuffer.id, mob.id);
    EXPECT_EQ(db->HeaderBuffer.lon1, mob.lon1 + 1) << "a second mark at one place goes one unit east";

    // The colour filter shows the new colour and asks for a repaint instead of the window.
    window.filter.on = true;
    writes->StoreMarkerPoint(here, 20, 4, 0);
    EXPECT_EQ(window.filter.shownColours, 1u << 3);
    EXPECT_TRUE(window.filter.marksShown);
    EXPECT_TRUE(window.repaint);
    EXPECT_EQ(window.informationOpened, 1);
}

TEST_F(StoreWrites, ObjectsAtOnePlaceAreMovedOneUnitEastOrRefused)
{
    window.drawing.drawingColour = 2;
    ASSERT_TRUE(writes->StoreObjectPoint(here, objects::kKindCircle, false));
    const IdRecord first = db->HeaderBuffer;
    EXPECT_EQ(first.type, 2);
    ASSERT_TRUE(writes->StoreObjectPoint(here, objects::kKindCircle, false));
    EXPECT_EQ(db->HeaderBuffer.lon1, first.lon1 + 1);
    EXPECT_FALSE(writes->StoreObjectPoint(here, objects::kKindCircle, true)) << "fail-on-duplicate";
    EXPECT_TRUE(window.failures.empty()) << "a refused duplicate is no store failure";
}

TEST_F(StoreWrites, RouteFirstPointCarriesTheDefaultsAndLaterPointsFollow)
{
    strcpy(core::PrimaryRoute.name, "Harbour");
    ASSERT_TRUE(writes->StoreObjectPoint(here, objects::kKindRoute, false));
    const int32_t id = core::PrimaryRoute.routeId;
    ASSERT_NE(id, 0);
    EXPECT_EQ(Read(objects::kKindRoute, id).type, 2);
    PointRecord p = Point(id, 1);
    EXPECT_EQ(p.alarmValue, 125) << "default speed x 10";
    EXPECT_EQ(p.mark, 10);
    EXPECT_EQ(p.depth, 3);
    EXPECT_EQ(p.course, 115) << "safety contour + 100 without the world check";
    EXPECT_EQ(window.informationOpened, 1);

    window.drawing.pointNumber = 2;
    const ce::GeoPoint next = ce::geo::toGeoPoint(10.6, 59.3);
    ASSERT_TRUE(writes->StoreObjectPoint(next, objects::kKindRoute, false));
    EXPECT_FALSE(window.informationShown) << "later points hide the information window";
    EXPECT_EQ(core::PrimaryRoute.count, 2);
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].lat, next.lat);
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].screenX, 100);
    EXPECT_EQ(Point(id, 2).lon, objects::StoreUnits(10.6));
}

TEST_F(StoreWrites, InsertingMovesPointsTextsAndIndexLinesUp)
{
    StoredRoute(500000, 5);
    ASSERT_EQ(AddText(500000, 4, "fourth"), 0);
    for (const auto& [line, leg] : {std::pair{1, 1}, {2, 2}, {3, 4}}) AddIndexLine(line, 500000, leg);
    window.drawing.insertPosition = here;
    writes->InsertDeleteWaypoint(3, true);
    EXPECT_EQ(IndexLegs(500000), (std::vector<int>{1, 5})) << "leg 2 removed, leg 4 moved to 5";
    EXPECT_EQ(CountPoints(500000), 6);
    EXPECT_EQ(Point(500000, 5).lat, 4000) << "point 4 is now 5";
    EXPECT_EQ(Point(500000, 4).lat, objects::StoreUnits(59.25)) << "the inserted point";
    EXPECT_TRUE(HasText(500000, 5));
    EXPECT_FALSE(HasText(500000, 4));
    EXPECT_TRUE(window.failures.empty());
}

TEST_F(StoreWrites, DeletingMovesPointsTextsAndIndexLinesDown)
{
    StoredRoute(500000, 5);
    ASSERT_EQ(AddText(500000, 3, "third"), 0);
    ASSERT_EQ(AddText(500000, 5, "fifth"), 0);
    for (const auto& [line, leg] : {std::pair{1, 1}, {2, 2}, {3, 4}}) AddIndexLine(line, 500000, leg);
    window.drawing.routeOrder = true;
    writes->InsertDeleteWaypoint(3, false);
    EXPECT_EQ(IndexLegs(500000), (std::vector<int>{3})) << "legs 1 and 2 removed, leg 4 moved to 3";
    EXPECT_EQ(CountPoints(500000), 4);
    EXPECT_EQ(Point(500000, 3).lat, 4000);
    EXPECT_EQ(Point(500000, 4).lat, 5000);
    EXPECT_FALSE(HasText(500000, 5));
    EXPECT_TRUE(HasText(500000, 4));
    std::string text;
    ASSERT_TRUE(db->ReadText(500000, 4, text));
    EXPECT_EQ(text, "fifth");
    EXPECT_FALSE(HasText(500000, 3)) << "the deleted point's text went with it";

    // Without the route order the number counts from the end: 1 of 4 is point 4.
    window.drawing.routeOrder = false;
    core::PrimaryRoute.count = 4;
    writes->InsertDeleteWaypoint(1, false);
    EXPECT_EQ(CountPoints(500000), 3);
    EXPECT_FALSE(HasText(500000, 4));
}

TEST_F(StoreWrites, DeletingOnARoutePickedReversedTakesTheIndexLinesOfTheStoredPointsLegs)
{
    StoredRoute(500000, 5);
    for (const auto& [line, leg] : {std::pair{1, 0}, {2, 3}}) AddIndexLine(line, 500000, leg);
    // Shown first of a reversed route of 5 is stored point 5: only its leg (3, from point 4) goes.
    window.drawing.routeOrder = false;
    core::PrimaryRoute.count = 5;
    writes->InsertDeleteWaypoint(1, false);
    EXPECT_EQ(CountPoints(500000), 4);
    EXPECT_EQ(IndexLegs(500000), (std::vector<int>{0}));
}

TEST_F(StoreWrites, AMovedWaypointTakesItsPositionGeometryAndLosesTheIndexLinesOfItsLegs)
{
    StoredRoute(500000, 4);
    for (const auto& [line, leg] : {std::pair{1, 0}, {2, 1}, {3, 2}, {4, 3}}) AddIndexLine(line, 500000, leg);
    // Stored point 3 moves; the point before it had a great-circle leg in the route. The legs
    // that lose their index lines follow from the stored number alone: a route picked reversed
    // holds this point at another index.
    const ObjectStoreWrites::RoutePointMove move{.legGeometry = 1, .previousLegGeometry = uint8_t(1)};
    EXPECT_TRUE(writes->MoveStoredPoint(500000, 3, here, &move));
    EXPECT_EQ(Point(500000, 3).lat, objects::StoreUnits(59.25));
    EXPECT_EQ(Point(500000, 3).lon, objects::StoreUnits(10.5));
    EXPECT_EQ(Point(500000, 3).windDirection, 1);
    EXPECT_EQ(Point(500000, 2).windDirection, 1) << "the leg before follows the route";
    EXPECT_EQ(Point(500000, 2).lat, 2000);
    EXPECT_EQ(IndexLegs(500000), (std::vector<int>{0, 3})) << "the legs ending and starting at it";
    EXPECT_TRUE(writes->MoveStoredPoint(500000, 4, here, &move));
    EXPECT_EQ(IndexLegs(500000), (std::vector<int>{0})) << "the last point: the leg ending at it";

    EXPECT_FALSE(writes->MoveStoredPoint(500000, 9, here, &move)) << "a point not stored";
    EXPECT_FALSE(writes->MoveStoredPoint(500000, 0, here, nullptr));
    EXPECT_EQ(CountPoints(500000), 4);
    EXPECT_TRUE(window.failures.empty());
}

TEST_F(StoreWrites, TurnAndLaneAreRewrittenOnTheStoredPoint)
{
    StoredRoute(500000, 3);
    EXPECT_TRUE(writes->RewriteLegValues(500000, 2, 35, 120));
    EXPECT_EQ(Point(500000, 2).depth, 35);
    EXPECT_EQ(Point(500000, 2).speed, 120);
    EXPECT_EQ(Point(500000, 2).lat, 2000);
    EXPECT_EQ(Point(500000, 1).depth, 0);
    EXPECT_FALSE(writes->RewriteLegValues(500000, 4, 35, 120));
    EXPECT_TRUE(window.failures.empty());
}

TEST_F(StoreWrites, ExtraEntriesFollowTheirWaypoint)
{
    StoredRoute(500000, 4);
    core::PrimaryRoute.extraCount = 2;
    core::PrimaryRoute.state = 3;
    for (const auto& [number, attached] : {std::pair{501, 2}, {502, 3}}) {
        PointRecord p;
        p.id = 500000;
        p.number = uint16_t(number);
        p.course = int16_t(attached);
        ASSERT_EQ(db->Engine().InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
    }
    ASSERT_TRUE(writes->RenumberExtraEntries(500000, 3, true));
    EXPECT_EQ(Point(500000, 501).course, 2);
    EXPECT_EQ(Point(500000, 502).course, 4);
    ASSERT_TRUE(writes->RenumberExtraEntries(500000, 2, false));
    EXPECT_EQ(db->Engine().KeyExists(objects::PointIndex, StoreKey::Point(db->Engine(), 500000, 501)), 0);
    EXPECT_EQ(Point(500000, 502).course, 3);
}

// A point deleted from a line being edited renumbers the line only: the active route's extra
// entries attached to a waypoint of the same number keep their alarms.
TEST_F(StoreWrites, DeletingALinePointLeavesTheRoutesExtraEntriesAlone)
{
    StoredRoute(500000, 4);
    core::PrimaryRoute.state = 3;
    core::PrimaryRoute.extraCount = 1;
    core::PrimaryRoute.waypoints[core::kRouteExtraFirstSlot].number = 2;
    core::PrimaryRoute.waypoints[core::kRouteExtraFirstSlot].alarmType = 5;
    constexpr int32_t kLine = 300000;
    ASSERT_EQ(Add(Header(objects::kKindLine, kLine, 5, 5)), 0);
    for (int i = 1; i <= 3; ++i) {
        PointRecord p;
        p.id = kLine;
        p.number = uint16_t(i);
        p.lat = i * 1000;
        ASSERT_EQ(db->Engine().InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
    }
    window.drawing.drawingMode = 3;
    window.drawing.currentObjectId = kLine;
    writes->InsertDeleteWaypoint(2, false);
    EXPECT_EQ(CountPoints(kLine), 2);
    EXPECT_EQ(Point(kLine, 2).lat, 3000) << "point 3 is now 2";
    EXPECT_EQ(core::PrimaryRoute.waypoints[core::kRouteExtraFirstSlot].alarmType, 5);
    EXPECT_EQ(core::PrimaryRoute.count, 4);
    EXPECT_TRUE(window.failures.empty());
}

TEST_F(StoreWrites, AGapInARoutesNumberingIsClosedWithItsTexts)
{
    // Points 1, 2, 4, 5 and the extra entries 502, 503 (501 was deleted).
    const int32_t id = 500000;
    ASSERT_EQ(Add(Header(objects::kKindRoute, id, 1, 1)), 0);
    for (int number : {1, 2, 4, 5, 502, 503}) {
        PointRecord p;
        p.id = id;
        p.number = uint16_t(number);
        p.lat = number * 1000;
        ASSERT_EQ(db->Engine().InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
    }
    ASSERT_EQ(AddText(id, 4, "fourth"), 0);
    EXPECT_EQ(writes->RepairPointNumbers(id), 3);
    EXPECT_EQ(CountPoints(id), 6);
    EXPECT_EQ(Point(id, 3).lat, 4000);
    EXPECT_EQ(Point(id, 4).lat, 5000);
    EXPECT_EQ(Point(id, 501).lat, 502000) << "the extra entries count from 501";
    EXPECT_EQ(Point(id, 502).lat, 503000);
    std::string text;
    ASSERT_TRUE(db->ReadText(id, 3, text));
    EXPECT_EQ(text, "fourth");
    EXPECT_EQ(writes->RepairPointNumbers(id), 0) << "a whole numbering is left alone";
}

TEST_F(StoreWrites, LongTextsMoveWithTheirFirst4800BytesStillTerminated)
{
    ASSERT_EQ(AddText(77, 2, std::string(6000, 'x')), 0);
    ASSERT_TRUE(writes->MoveWaypointText(77, 2, 3));
    std::string text;
    ASSERT_TRUE(db->ReadText(77, 3, text));
    EXPECT_EQ(text.size(), objects::kInfoRecordMax - sizeof(objects::InfoHead) - 1);
    EXPECT_TRUE(writes->MoveWaypointText(77, 9, 10)) << "no text: nothing to do";
}

TEST_F(StoreWrites, RecolouringTakesTheTrackWindowsColour)
{
    writes->StoreMarkerPoint(here, 20, 3, 0);
    window.trackColour = 5;
    writes->SetStoredPointType();
    EXPECT_EQ(Read(objects::kKindSymbol, db->PickedHeader.id).type, 5);
}

TEST_F(StoreWrites, AFailingWriteKeepsNothingHalfStoredAndSaysSo)
{
    StoredRoute(500000, 3);
    AddIndexLine(1, 500000, 2);
    ASSERT_EQ(AddText(500000, 3, "third"), 0);
    ASSERT_EQ(AddText(500000, 4, "left over"), 0);  // moving text 3 up to 4 collides with it
    window.drawing.insertPosition = here;
    writes->InsertDeleteWaypoint(1, true);
    ASSERT_EQ(window.failures.size(), 1u);
    EXPECT_NE(window.failures[0].find("Insert waypoint"), std::string::npos);
    Reopen();
    EXPECT_EQ(IndexLegs(500000), (std::vector<int>{2})) << "the index line was moved back";
    EXPECT_EQ(CountPoints(500000), 3);
    EXPECT_EQ(Point(500000, 3).lat, 3000);
    std::string text;
    ASSERT_TRUE(db->ReadText(500000, 3, text));
    EXPECT_EQ(text, "third");

    // A store that is not open: the mark is refused, no information window opens.
    db->CloseDatabase();
    writes->StoreMarkerPoint(here, 20, 3, 0);
    EXPECT_EQ(window.failures.size(), 2u);
    EXPECT_EQ(window.informationOpened, 0);
}

// Objects stored, the store restarted, and the objects drawn from what it read back.
class StoredObjectsAfterRestart : public StoreWrites, public ProgramForMarinerObjects, public RoutesForChartLayer {
protected:
    const OverlayFrame& Frame() const override { return frame; }
    const chartview::MapView* MainView() const override { return &harness.view; }
    MarinerObjectChoices ObjectChoices() const override { return choices; }
    bool LocalHourMinute(int32_t, int& hour, int& minute) const override { return hour = minute = 0, true; }
    void DrawTrackTimeLabel(QPainter&, QPoint at, int, int32_t, int) override { timeLabels.push_back(at); }
    void TracksDrawn(const objects::TrackTotals& totals) override { ++tracksDrawn, lastTotals = totals; }
    void StartRouteReplication(int ticks) override { replicationTicks = ticks; }
    void PaintRoutes(QPainter&) override { ++routesPainted; }

    // An object of points `nm` apart going east from near the centre (each id on a place of its
    // own); `time` on every point.
    void StoreAlong(int16_t kind, int32_t id, int points, double nm, uint32_t time = 1'800'000'000u)
    {
        ce::GeoPoint at{};
        ce::geo::DirPosComputation(kCentre, at, 0.0, (id % 100) * 0.05);
        for (int n = 1; n <= points; ++n) {
            PointRecord p;
            p.id = id;
            p.number = uint16_t(n);
            p.lat = StoreLatitude(at);
            p.lon = StoreLongitude(at);
            p.time = time;
            ASSERT_EQ(db->Engine().InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
            if (n == 1) {
                IdRecord h = Header(kind, id, p.lat, p.lon);
                h.type = 2;  // count and length unset, as a new object's header
                ASSERT_EQ(Add(h), 0);
            }
            ce::GeoPoint next{};
            ce::geo::DirPosComputation(at, next, M_PI / 2, nm);
            at = next;
        }
    }
    // A line stored along (as StoreAlong) with its type set.
    void StoreLineAlong(int32_t id, int points, double nm, int16_t type)
    {
        StoreAlong(objects::kKindLine, id, points, nm);
        IdRecord h;
        ASSERT_EQ(db->ReadHeader(objects::kKindLine, id, h), 0);
        h.type = type;
        ASSERT_EQ(db->Engine().UpdateRecord(objects::kIdFile, rec::Bytes(h)), 0);
    }
    // The screen points of an object stored along (its first and second point) and a 13-pixel
    // box across the middle of its first leg.
    struct FirstLeg {
        QPoint first, second;
        QRect across;
    };
    FirstLeg FirstLegOf(int32_t id, double nm) const
    {
        ce::GeoPoint p1{}, p2{};
        ce::geo::DirPosComputation(kCentre, p1, 0.0, (id % 100) * 0.05);
        ce::geo::DirPosComputation(p1, p2, M_PI / 2, nm);
        FirstLeg leg;
        EXPECT_TRUE(harness.view.GeoToScreen(p1, leg.first));
        EXPECT_TRUE(harness.view.GeoToScreen(p2, leg.second));
        leg.across = QRect(QPoint((leg.first.x() + leg.second.x()) / 2, leg.first.y() - 6), QSize(1, 13));
        return leg;
    }
    int DrawStored()
    {
        MarinerObjectPainter painter(*this);
        StoredObjectsPainter stored(*db, painter, *this, *this);
        QImage image(400, 400, QImage::Format_RGB32);
        QPainter canvas(&image);
        stored.PaintStoredObjects(canvas);
        return stored.DrawnCount();
    }
    // The stored objects painted on a white chart image.
    // What one of the painter's steps draws on a white picture.
    QImage Painted(void (StoredObjectsPainter::*step)(QPainter&))
    {
        MarinerObjectPainter painter(*this);
        StoredObjectsPainter stored(*db, painter, *this, *this);
        QImage picture(400, 400, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter canvas(&picture);
        (stored.*step)(canvas);
        return picture;
    }
    QImage PaintedStoredObjects() { return Painted(&StoredObjectsPainter::PaintStoredObjects); }
    static int PixelsOf(const QImage& picture, QRect box, Colour c)
    {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) n += picture.pixelColor(x, y) == ToQColor(c);
        return n;
    }

    static constexpr ce::GeoPoint kCentre{-910000000, 457000000};
    chartview::test::ViewHarness harness{QSize(400, 400)};
    OverlayFrame frame;
    MarinerObjectChoices choices = [] {
        MarinerObjectChoices c{QRect(0, 0, 400, 400)};
        c.symbolButtonDown = true;  // the mariner objects are shown
        return c;
    }();
    int routesPainted = 0;
    int tracksDrawn = 0;
    int replicationTicks = 0;
    std::vector<QPoint> timeLabels;  // where the time labels were drawn
    objects::TrackTotals lastTotals;
};

TEST_F(StoredObjectsAfterRestart, TracksAreDrawnWithTheTrackToolAndKeepTheirLength)
{
    harness.start(nullptr, kCentre, 30000);
    StoreAlong(objects::kKindTrack, 1001, 1, 0);     // one point
    StoreAlong(objects::kKindTrack, 1002, 3, 0.04);  // 0.08 NM
    StoreAlong(objects::kKindTrack, 1003, 3, 0.25);  // 0.5 NM
    StoreAlong(objects::kKindTrack, 1004, 1, 0);     // the track being recorded
    choices.currentTrackId = 1004;
    EXPECT_EQ(DrawStored(), 0) << "the track tool is up";
    EXPECT_TRUE(HasHeader(objects::kKindTrack, 1001)) << "nothing is measured while tracks are not drawn";

    choices.trackButtonDown = true;
    choices.lineBeingDrawn = true;
    DrawStored();
    EXPECT_TRUE(HasHeader(objects::kKindTrack, 1001)) << "left alone while a line is drawn";
    IdRecord unmeasured;
    ASSERT_EQ(db->ReadHeader(objects::kKindTrack, 1003, unmeasured), 0);
    EXPECT_EQ(unmeasured.length, 0) << "nor written while a line is drawn";
    choices.lineBeingDrawn = false;
    EXPECT_EQ(DrawStored(), 2);
    EXPECT_FALSE(HasHeader(objects::kKindTrack, 1001)) << "a track of one point goes";
    EXPECT_FALSE(HasHeader(objects::kKindTrack, 1002)) << "a track of 0.1 NM or less goes";
    EXPECT_EQ(CountPoints(1002), 0);
    IdRecord h;
    ASSERT_EQ(db->ReadHeader(objects::kKindTrack, 1003, h), 0);
    EXPECT_EQ(h.count, 3);
    EXPECT_EQ(h.length, 5) << "0.5 NM in tenths";
    EXPECT_TRUE(HasHeader(objects::kKindTrack, 1004)) << "the track being recorded stays";

    // Points newer than the own-ship ring shows are left to the ring.
    choices.trackRingLimit = 1'700'000'000u;
    EXPECT_EQ(DrawStored(), 0);
}

// A past track of types 2 to 6 takes the mariner colour of its type in the user presentation,
// the own-track colour in the S-52 presentation, and the query colour while the object
// information window shows one of its points.
TEST_F(StoredObjectsAfterRestart, PastTracksTakeTheirTypesColourInTheUserPresentationAndTheQueryColour)
{
    harness.start(nullptr, kCentre, 30000);
    frame.palette = PaletteOfScheme(0);
    choices.trackButtonDown = true;
    StoreAlong(objects::kKindTrack, 1003, 3, 0.25);  // type 2
    const QRect across = FirstLegOf(1003, 0.25).across;
    ASSERT_NE(ToQColor(frame.palette.PSTRK), ToQColor(ObjectColour(frame, 2)));
    for (const bool user : {false, true}) {
        SCOPED_TRACE(user ? "user presentation" : "S-52 presentation");
        choices.userPresentation = user;
        const QImage picture = PaintedStoredObjects();
        EXPECT_EQ(PixelsOf(picture, across, user ? ObjectColour(frame, 2) : frame.palette.PSTRK), 2);
    }
    choices.queriedTrackId = 1003;
    ASSERT_NE(ToQColor(frame.palette.NINFO), ToQColor(ObjectColour(frame, 2)));
    EXPECT_EQ(PixelsOf(PaintedStoredObjects(), across, frame.palette.NINFO), 2);
}

// With the track time labels on, the point the object information window shows is labelled
// with its time, also on a track whose points are not labelled otherwise.
TEST_F(StoredObjectsAfterRestart, TheQueriedTrackPointIsLabelledWithItsTime)
{
    harness.start(nullptr, kCentre, 30000);
    frame.palette = PaletteOfScheme(0);
    choices.trackButtonDown = true;
    StoreAlong(objects::kKindTrack, 1003, 3, 0.25);
    QPoint second;
    ASSERT_TRUE(harness.view.GeoToScreen(ChartPositionOf(Point(1003, 2).lat, Point(1003, 2).lon), second));
    choices.queriedTrackId = 1003;
    choices.queriedTrackPoint = 2;
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "time labels on" : "time labels off");
        choices.trackTimeLabels = on;
        timeLabels.clear();
        PaintedStoredObjects();
        EXPECT_EQ(timeLabels, on ? std::vector<QPoint>{second} : std::vector<QPoint>{});
    }
}

// A line point far off the chart image is left out of the drawn line: more than 2000 pixels
// at zoom step 19, else 60 000 000 000 over the scale (2 000 000 pixels at 1:30 000).
TEST_F(StoredObjectsAfterRestart, LinePointsFarOffTheChartImageAreLeftOut)
{
    harness.start(nullptr, kCentre, 30000);
    frame.palette = PaletteOfScheme(0);
    StoreLineAlong(2301, 2, 0.3, 3);
    const FirstLeg leg = FirstLegOf(2301, 0.3);
    ce::GeoPoint second{}, far{};
    ASSERT_TRUE(harness.view.ScreenToGeo(leg.second, second));
    ce::geo::DirPosComputation(second, far, M_PI / 2, 20.0);  // some 4000 pixels on to the east
    PointRecord p;
    p.id = 2301;
    p.number = 3;
    p.lat = StoreLatitude(far);
    p.lon = StoreLongitude(far);
    ASSERT_EQ(db->Engine().InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
    QPoint farAt;
    ASSERT_TRUE(harness.view.GeoToScreen(far, farAt));
    ASSERT_GT(farAt.x(), 2000);
    // Across the line on to the far point, between the second point and the picture's edge.
    const QRect beyond(QPoint((leg.second.x() + 400) / 2, leg.second.y() - 6), QSize(1, 13));
    ASSERT_LT(leg.second.x(), 380);
    const Colour three = ObjectColour(frame, 3);
    frame.zoomStep = 10;
    EXPECT_EQ(PixelsOf(PaintedStoredObjects(), beyond, three), 2) << "within 2 000 000 pixels at 1:30 000";
    frame.zoomStep = 19;
    EXPECT_EQ(PixelsOf(PaintedStoredObjects(), beyond, three), 0) << "beyond 2000 pixels at zoom step 19";
    EXPECT_EQ(PixelsOf(PaintedStoredObjects(), leg.across, three), 2) << "the first leg stays";
}

// A past track and a mark without names are labelled (the track with its date, the mark with
// its date) only while their label switches are on.
TEST_F(StoredObjectsAfterRestart, NamelessTracksAndMarksAreLabelledByTheirSwitches)
{
    harness.start(nullptr, kCentre, 30000);
    StoreAlong(objects::kKindTrack, 1003, 3, 0.25);
    StoreAlong(objects::kKindSymbol, 1105, 1, 0);
    choices.trackButtonDown = true;
    const struct Case {
        bool trackLabels, symbolDates;
        int labels;
    } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 2}};
    for (const Case& c : cases) {
        choices.labels = {.trackLabels = c.trackLabels, .symbolDateLabels = c.symbolDates};
        MarinerObjectPainter painter(*this);
        StoredObjectsPainter stored(*db, painter, *this, *this);
        QImage image(400, 400, QImage::Format_RGB32);
        QPainter canvas(&image);
        stored.PaintStoredObjects(canvas);
        EXPECT_EQ(stored.LabelsDrawn(), c.labels) << "track labels " << c.trackLabels << ", mark dates " << c.symbolDates;
    }
}

// An object's label stands with its top left at the label point's 5 pixels up: a mark's date
// begins level with the mark's top right and runs on to the east.
TEST_F(StoredObjectsAfterRestart, AnObjectsLabelHangsFromItsLabelPoint)
{
    harness.start(nullptr, kCentre, 30000);
    StoreAlong(objects::kKindSymbol, 1105, 1, 0);
    choices.labels = {.symbolDateLabels = true};
    frame.palette.SNDG2 = 0x000000FF;
    const QImage picture = PaintedStoredObjects();
    ce::GeoPoint mark{};
    ce::geo::DirPosComputation(kCentre, mark, 0.0, 0.25);
    QPoint at;
    ASSERT_TRUE(harness.view.GeoToScreen(mark, at));
    const QPoint label = at + QPoint(10, -7) + QPoint(0, -5);  // the label point, then 5 up
    auto inked = [&](int top, int bottom) {
        int n = 0;
        for (int y = std::max(top, 0); y <= bottom; ++y)
            for (int x = label.x() + 4; x < label.x() + 80 && x < picture.width(); ++x) n += picture.pixelColor(x, y) != Qt::white;
        return n;
    };
    EXPECT_GT(inked(label.y(), label.y() + 20), 20) << "the date below the label point";
    EXPECT_EQ(inked(label.y() - 25, label.y() - 1), 0) << "nothing of it above";
}

// The past tracks window's time window chooses the tracks drawn without the track tools, and
// counts them; with the track tools up every track is drawn, uncounted.
TEST_F(StoredObjectsAfterRestart, TheTimeWindowChoosesAndCountsTheDrawnTracks)
{
    harness.start(nullptr, kCentre, 30000);
    auto store = [&](int32_t id, uint32_t time, uint32_t pointTime) {
        StoreAlong(objects::kKindTrack, id, 3, 0.25, pointTime);  // 0.5 NM
        IdRecord h;
        ASSERT_EQ(db->ReadHeader(objects::kKindTrack, id, h), 0);
        h.time = time;
        ASSERT_EQ(db->Engine().UpdateRecord(objects::kIdFile, rec::Bytes(h)), 0);
    };
    store(1001, 1'600'000'000u, 1'600'000'000u);  // 2020
    store(1002, now, now);
    store(1003, 1'600'000'000u, 1'600'000'000u);  // 2020, picked
    db->AddToShownList(1003);
    choices.trackButtonDown = true;
    const uint32_t dayStart = now - 3600;
    choices.trackBounds = {objects::kAllTracksTime, objects::kAllTracksTime, dayStart, dayStart};
    EXPECT_EQ(DrawStored(), 2) << "the one of today and the picked one";
    EXPECT_EQ(tracksDrawn, 1);
    EXPECT_EQ(lastTotals.count, 2);
    EXPECT_DOUBLE_EQ(lastTotals.lengthNm, 1.0) << "the lengths the drawing wrote";
    EXPECT_EQ(db->DrawnTracks.count, 2);

    // A period shorter than a day: only picked tracks, from the period's start on.
    choices.trackBounds.afterTime = now - 1800;
    EXPECT_EQ(DrawStored(), 0) << "the picked track's points are all older";
    EXPECT_EQ(lastTotals.count, 1) << "it is still counted";

    choices.trackToolsActive = true;
    EXPECT_EQ(DrawStored(), 3) << "the track tools show every track";
    EXPECT_EQ(tracksDrawn, 2) << "and do not count them";
}

// While the past tracks window is open stored lengths are checked against the points: a stale
// one is rewritten, and a sparse track over a long way is reported but never deleted for it.
TEST_F(StoredObjectsAfterRestart, TheWindowsLengthChecksRewriteButNeverDelete)
{
    harness.start(nullptr, kCentre, 5'000'000);
    const uint32_t old = now - 200 * 86400;  // beyond the age that protects young tracks
    auto store = [&](int32_t id, int points, double nm, int16_t count, uint16_t length) {
        StoreAlong(objects::kKindTrack, id, points, nm, old);
        IdRecord h;
        ASSERT_EQ(db->ReadHeader(objects::kKindTrack, id, h), 0);
        h.time = old;
        h.count = count;
        h.length = length;
        ASSERT_EQ(db->Engine().UpdateRecord(objects::kIdFile, rec::Bytes(h)), 0);
    };
    store(1001, 5, 3.0, 5, 120);  // 12 NM over five points
    store(1002, 3, 0.25, 3, 999); // 0.5 NM stored as 99.9
    choices.trackButtonDown = true;
    DrawStored();
    IdRecord h;
    ASSERT_EQ(db->ReadHeader(objects::kKindTrack, 1002, h), 0);
    EXPECT_EQ(h.length, 999) << "the window is closed: nothing checked";

    choices.pastTracksWindowOpen = true;
    DrawStored();
    ASSERT_EQ(db->ReadHeader(objects::kKindTrack, 1002, h), 0);
    EXPECT_EQ(h.length, 5) << "rewritten from its points";
    ASSERT_TRUE(HasHeader(objects::kKindTrack, 1001)) << "a sparse track stays in the store";
    EXPECT_EQ(CountPoints(1001), 5);
    EXPECT_EQ(lastTotals.count, 2);
    EXPECT_NEAR(lastTotals.lengthNm, 12.5, 0.01) << "12.0 and 0.5 NM";
}

// Stored routes other than those in the route records: drawn when the route display settings
// show them, measured whether drawn or not.
TEST_F(StoredObjectsAfterRestart, OtherStoredRoutesAreDrawnWhenShownAndAlwaysMeasured)
{
    harness.start(nullptr, kCentre, 30000);
    frame.palette = PaletteOfScheme(0);
    core::PrimaryRoute = {};
    core::SecondaryRoute = {};
    StoreAlong(objects::kKindRoute, 3001, 3, 0.2);
    StoreAlong(objects::kKindRoute, 3002, 3, 0.2);
    StoreAlong(objects::kKindRoute, 3003, 2, 3600);  // one leg of 3600 NM: drawn in steps
    EXPECT_EQ(DrawStored(), 0) << "hidden by the route display settings";
    IdRecord h;
    ASSERT_EQ(db->ReadHeader(objects::kKindRoute, 3001, h), 0);
    EXPECT_EQ(h.count, 3);
    EXPECT_EQ(h.length, 4) << "0.4 NM in tenths";
    ASSERT_EQ(db->ReadHeader(objects::kKindRoute, 3003, h), 0);
    EXPECT_EQ(h.type, 2) << "3600 NM keeps its tenths";

    choices.storedRoutesShown = true;
    core::PrimaryRoute.routeId = 3002;  // the route painter's
    MarinerObjectPainter painter(*this);
    StoredObjectsPainter stored(*db, painter, *this, *this);
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter canvas(&image);
        stored.PaintStoredObjects(canvas);
    }
    EXPECT_EQ(stored.DrawnCount(), 2) << "3001 and the long one, not the route in route 1";
    ce::GeoPoint first{};
    ce::geo::DirPosComputation(kCentre, first, 0.0, 1 * 0.05);
    QPoint at;
    ASSERT_TRUE(harness.view.GeoToScreen(first, at));
    EXPECT_EQ(image.pixelColor(at + QPoint(3, 0)), ToQColor(frame.palette.APLRT)) << "the waypoint's square";
    // While the route in hand is drawn or changed, the others step back into the colour given.
    choices.storedRoutesStepBack = 0x00808080;
    {
        QPainter canvas(&image);
        stored.PaintStoredObjects(canvas);
    }
    EXPECT_EQ(image.pixelColor(at + QPoint(3, 0)), ToQColor(0x00808080)) << "the waypoint's square, stepped back";
    choices.storedRoutesStepBack.reset();
    core::PrimaryRoute = {};
}

// The object tools' kind drawn once more over the overlay: as the chart image shows it, with the
// store only read - nothing measured, rewritten or deleted, no track totals reported.
TEST_F(StoredObjectsAfterRestart, TheToolsKindIsDrawnOverTheOverlayWithTheStoreOnlyRead)
{
    harness.start(nullptr, kCentre, 30000);
    frame.palette = PaletteOfScheme(0);
    core::PrimaryRoute = {};
    core::SecondaryRoute = {};
    StoreLineAlong(2001, 2, 0.005, 2);  // too short to keep
    StoreLineAlong(2003, 3, 0.2, 2);
    StoreAlong(objects::kKindTrack, 1005, 3, 0.04);  // 0.08 NM: too short to keep
    StoreAlong(objects::kKindTrack, 1007, 3, 0.25);
    StoreAlong(objects::kKindRoute, 3009, 3, 0.2);
    choices.trackButtonDown = true;
    choices.storedRoutesShown = true;
    const auto over = [this](int16_t kind) {
        MarinerObjectPainter painter(*this);
        StoredObjectsPainter stored(*db, painter, *this, *this);
        QImage picture(400, 400, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter canvas(&picture);
        stored.PaintKindOver(canvas, kind);
        return picture;
    };
    const QImage lines = over(objects::kKindLine);
    EXPECT_GT(PixelsOf(lines, FirstLegOf(2003, 0.2).across, ObjectColour(frame, 2)), 0) << "the stored line";
    EXPECT_EQ(PixelsOf(lines, FirstLegOf(1007, 0.25).across, frame.palette.PSTRK), 0) << "lines only";
    EXPECT_GT(PixelsOf(over(objects::kKindTrack), FirstLegOf(1007, 0.25).across, frame.palette.PSTRK), 0) << "the track";
    EXPECT_GT(PixelsOf(over(objects::kKindRoute), FirstLegOf(3009, 0.2).across, frame.palette.APLRT), 0) << "the route";

    EXPECT_TRUE(HasHeader(objects::kKindLine, 2001)) << "a short line is not deleted";
    EXPECT_TRUE(HasHeader(objects::kKindTrack, 1005)) << "a short track is not deleted";
    for (const auto& [kind, id] : {std::pair{objects::kKindLine, 2003}, std::pair{objects::kKindTrack, 1007},
                                   std::pair{objects::kKindRoute, 3009}}) {
        IdRecord h;
        ASSERT_EQ(db->ReadHeader(kind, id, h), 0);
        EXPECT_EQ(h.length, 0) << id << " is not measured";
        EXPECT_EQ(h.type, 2) << id;
    }
    EXPECT_EQ(tracksDrawn, 0) << "the past tracks window's totals are the chart image's";
}

TEST_F(StoredObjectsAfterRestart, ARouteOfMoreThan6500MilesKeepsItsLengthInWholeMiles)
{
    harness.start(nullptr, kCentre, 30000);
    StoreAlong(objects::kKindRoute, 3001, 3, 3500);
    DrawStored();
    IdRecord h;
    ASSERT_EQ(db->ReadHeader(objects::kKindRoute, 3001, h), 0);
    EXPECT_EQ(h.type, 30);
    EXPECT_GT(h.length, 6500);
    EXPECT_LT(h.length, 7500);
}

TEST_F(StoredObjectsAfterRestart, ARouteMeasuredWhileRoutesAreReplicatedGoesToThePartnerStationAMinuteLater)
{
    harness.start(nullptr, kCentre, 30000);
    StoreAlong(objects::kKindRoute, 3001, 3, 2);
    DrawStored();
    IdRecord h;
    ASSERT_EQ(db->ReadHeader(objects::kKindRoute, 3001, h), 0);
    EXPECT_EQ(h.type, 2) << "no replication: the route keeps its type";
    EXPECT_NEAR(h.length, 40, 1);
    EXPECT_EQ(replicationTicks, 0);

    choices.routeReplicationActive = true;
    StoreAlong(objects::kKindRoute, 3002, 3, 2);
    StoreAlong(objects::kKindRoute, 3003, 3, 3500);
    DrawStored();
    ASSERT_EQ(db->ReadHeader(objects::kKindRoute, 3002, h), 0);
    EXPECT_EQ(h.type, 27) << "marked for the partner station";
    EXPECT_EQ(h.count, 3);
    EXPECT_NEAR(h.length, 40, 1);
    EXPECT_EQ(replicationTicks, 6) << "six runs of the ten-second tick";
    ASSERT_EQ(db->ReadHeader(objects::kKindRoute, 3003, h), 0);
    EXPECT_EQ(h.type, 30) << "a length in whole miles keeps its unit";

    replicationTicks = 0;
    DrawStored();
    EXPECT_EQ(replicationTicks, 0) << "a route measured before is not marked again";
}

TEST_F(StoredObjectsAfterRestart, LinesOfOneHundredthOfAMileOrLessAreDeletedWhenDrawn)
{
    harness.start(nullptr, kCentre, 30000);
    StoreAlong(objects::kKindLine, 2001, 2, 0.01);
    StoreAlong(objects::kKindLine, 2002, 2, 0.012);
    choices.lineBeingDrawn = true;
    DrawStored();
    EXPECT_TRUE(HasHeader(objects::kKindLine, 2001)) << "left alone while a line is drawn";
    choices.lineBeingDrawn = false;
    DrawStored();
    EXPECT_FALSE(HasHeader(objects::kKindLine, 2001));
    IdRecord h;
    ASSERT_EQ(db->ReadHeader(objects::kKindLine, 2002, h), 0);
    EXPECT_EQ(h.count, 2);
    EXPECT_EQ(h.length, 0) << "0.012 NM is 0 tenths";
}

// A track or line of more points than the chart image has pixels across is drawn to its last
// point and keeps its whole point count and length.
TEST_F(StoredObjectsAfterRestart, LongTracksAndLinesAreDrawnAndMeasuredToTheirLastPoint)
{
    harness.start(nullptr, kCentre, 30000);
    frame.palette = PaletteOfScheme(0);
    constexpr int kPoints = 5100;
    constexpr double kStepNm = 0.01;
    // Points kStepNm apart from far to the west up to `last`, placed from there westwards step by
    // step; one transaction for them all.
    auto storeIntoView = [&](int16_t kind, int32_t id, int16_t type, ce::GeoPoint last) {
        ASSERT_EQ(db->Engine().Begin(), 0);
        ce::GeoPoint at = last;
        PointRecord p;
        for (int n = kPoints; n >= 1; --n) {
            p.id = id;
            p.number = uint16_t(n);
            p.lat = StoreLatitude(at);
            p.lon = StoreLongitude(at);
            p.time = 1'800'000'000u;
            ASSERT_EQ(db->Engine().InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
            ce::GeoPoint next{};
            ce::geo::DirPosComputation(at, next, -M_PI / 2, kStepNm);
            at = next;
        }
        ASSERT_EQ(db->Engine().Commit(), 0);
        IdRecord h = Header(kind, id, p.lat, p.lon);
        h.type = type;
        ASSERT_EQ(Add(h), 0);
        db->AddToShownList(id);  // a track whose start lies off the view is drawn when shown
    };
    struct Case {
        int16_t kind;
        int32_t id;
        int16_t type;
        Colour colour;
        double northNm;  // of the view's centre, where the object ends
    };
    const Case cases[] = {{objects::kKindLine, 2401, 3, ObjectColour(frame, 3), 0.0},
                          {objects::kKindTrack, 1401, 2, frame.palette.PSTRK, 0.2}};
    std::vector<QRect> lastLegs;
    for (const Case& c : cases) {
        ce::GeoPoint last{};
        ce::geo::DirPosComputation(kCentre, last, 0.0, c.northNm);
        storeIntoView(c.kind, c.id, c.type, last);
        QPoint at;
        ASSERT_TRUE(harness.view.GeoToScreen(last, at));
        lastLegs.push_back(QRect(QPoint(at.x() - 8, at.y() - 6), QSize(1, 13)));  // across the last points
    }
    choices.trackButtonDown = true;
    const QImage picture = PaintedStoredObjects();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.kind);
        EXPECT_GT(PixelsOf(picture, lastLegs[i], c.colour), 0) << "the last leg is drawn";
        IdRecord h;
        ASSERT_EQ(db->ReadHeader(c.kind, c.id, h), 0);
        EXPECT_EQ(h.count, kPoints);
        EXPECT_EQ(h.length, uint16_t(std::lround((kPoints - 1) * kStepNm * 10)));
    }
}

// A header stored without its first position (an older store, a partner station) takes it from
// its first point when drawn, and is drawn.
TEST_F(StoredObjectsAfterRestart, AHeaderWithoutItsFirstPositionTakesItFromItsFirstPoint)
{
    harness.start(nullptr, kCentre, 30000);
    StoreAlong(objects::kKindLine, 2003, 3, 0.5);
    IdRecord h;
    ASSERT_EQ(db->ReadHeader(objects::kKindLine, 2003, h), 0);
    const int32_t lat = h.lat1, lon = h.lon1;
    h.lat1 = h.lon1 = 0;
    ASSERT_EQ(db->Engine().UpdateRecord(objects::kIdFile, rec::Bytes(h)), 0);
    EXPECT_EQ(DrawStored(), 1);
    ASSERT_EQ(db->ReadHeader(objects::kKindLine, 2003, h), 0);
    EXPECT_EQ(h.lat1, lat);
    EXPECT_EQ(h.lon1, lon);
}

// How a stored line looks by its type: types 1, 11 and 21 show their points as handles (not
// 31, of the same colour), a hatched area is outlined with a thin pen, and while the query tool
// is down every point shows as a small square.
TEST_F(StoredObjectsAfterRestart, LinesShowHandlesThinHatchOutlinesAndQuerySquaresByTheirType)
{
    harness.start(nullptr, kCentre, 30000);
    frame.palette = PaletteOfScheme(0);
    auto draw = [&](int16_t type, bool area) {
        auto& e = db->Engine();
        IdRecord old;
        if (db->ReadHeader(objects::kKindLine, 2101, old) == 0) db->DeleteObject(objects::kKindLine, 2101);
        StoreAlong(objects::kKindLine, 2101, 3, 0.3);
        IdRecord h;
        ASSERT_EQ(db->ReadHeader(objects::kKindLine, 2101, h), 0);
        h.type = type;
        ASSERT_EQ(e.UpdateRecord(objects::kIdFile, rec::Bytes(h)), 0);
        PointRecord first;
        ASSERT_EQ(e.ReadEqual(objects::PointIndex, StoreKey::Point(e, 2101, 1), rec::Bytes(first)), 0);
        first.alarmValue = area ? 9999 : 0;
        ASSERT_EQ(e.UpdateRecord(objects::kPointFile, rec::Bytes(first)), 0);
    };
    auto image = [&] { return PaintedStoredObjects(); };
    const FirstLeg leg = FirstLegOf(2101, 0.3);
    const auto count = PixelsOf;
    const QRect aroundPoint(leg.second - QPoint(8, 8), QSize(17, 17));
    const Colour one = ObjectColour(frame, 1), three = ObjectColour(frame, 3);
    draw(21, false);
    const int withHandles = count(image(), aroundPoint, one);
    draw(31, false);
    const int withoutHandles = count(image(), aroundPoint, one);
    EXPECT_GT(withHandles, withoutHandles + 4) << "type 21 shows handles, type 31 none";
    EXPECT_GT(withoutHandles, 0) << "the line of type 31 is drawn in colour 1";
    // With the mariner objects button up only the danger line of type 31 stays.
    choices.symbolButtonDown = false;
    EXPECT_EQ(count(image(), aroundPoint, one), withoutHandles) << "type 31";
    draw(21, false);
    EXPECT_EQ(count(image(), aroundPoint, one), 0) << "type 21";
    choices.symbolButtonDown = true;

    // Across the middle of the first leg: the outline's thickness.
    const QRect across = leg.across;
    draw(23, true);
    EXPECT_EQ(count(image(), across, three), 2) << "an outlined area";
    draw(13, true);
    EXPECT_EQ(count(image(), across, three), 1) << "a hatched area's thin outline";

    draw(23, false);
    const QRect aboveLine(leg.second + QPoint(-1, -3), QSize(3, 2));
    EXPECT_EQ(count(image(), aboveLine, three), 0);
    choices.queryButtonDown = true;
    EXPECT_GT(count(image(), aboveLine, three), 0) << "the point's query square";
    choices.queryButtonDown = false;
}

// The line picked for editing stands out: drawn in the line tool's colour with a 3-pixel pen,
// and with its points as handles while that colour is 1; the other lines keep their own look.
TEST_F(StoredObjectsAfterRestart, TheSelectedLineIsDrawnInTheLineToolsColourAndThicker)
{
    harness.start(nullptr, kCentre, 30000);
    frame.palette = PaletteOfScheme(0);
    StoreLineAlong(2201, 3, 0.3, 23);  // an outline in colour 3
    const FirstLeg leg = FirstLegOf(2201, 0.3);
    const QRect across = leg.across;
    const QRect aroundPoint(leg.second - QPoint(8, 8), QSize(17, 17));
    struct Case {
        bool selected;
        int lineToolColour;
        int drawnColour;
        int penPixels;
    };
    const Case cases[] = {{false, 2, 3, 2}, {true, 2, 2, 3}, {true, 1, 1, 3}};
    int handlesOfColourOne = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", line tool colour " << c.lineToolColour);
        db->SelectedObjectId = c.selected ? 2201 : 0;
        choices.currentLineColour = c.lineToolColour;
        const QImage picture = PaintedStoredObjects();
        EXPECT_EQ(PixelsOf(picture, across, ObjectColour(frame, c.drawnColour)), c.penPixels);
        if (c.drawnColour != 3) {
            EXPECT_EQ(PixelsOf(picture, across, ObjectColour(frame, 3)), 0) << "not in its own colour";
        }
        if (c.lineToolColour == 1) handlesOfColourOne = PixelsOf(picture, aroundPoint, ObjectColour(frame, 1));
    }
    // The 3-pixel line alone crosses the 17-pixel box round the point in 3 x 17 pixels.
    EXPECT_GT(handlesOfColourOne, 3 * 17 + 4) << "the points show as handles";
}

// The chart layer draws the selected line once more over the own track: only the selected line,
// in its selected look, and not while a line is being drawn.
TEST_F(StoredObjectsAfterRestart, TheSelectedLineAloneIsDrawnAgainOverTheTrack)
{
    harness.start(nullptr, kCentre, 30000);
    frame.palette = PaletteOfScheme(0);
    StoreAlong(objects::kKindLine, 2201, 3, 0.3);
    StoreAlong(objects::kKindLine, 2202, 3, 0.3);
    choices.symbolButtonDown = false;  // of these lines the selected one alone is shown
    choices.currentLineColour = 2;
    const auto selectedPixels = [&] {
        const QImage picture = Painted(&StoredObjectsPainter::PaintSelectedObject);
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) n += picture.pixelColor(x, y) == ToQColor(ObjectColour(frame, 2));
        return n;
    };
    struct Case { int32_t selected; bool lineBeingDrawn; bool drawn; };
    for (const Case c : {Case{0, false, false}, Case{2201, false, true}, Case{2201, true, false}, Case{777, false, false}}) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", drawing " << c.lineBeingDrawn);
        db->SelectedObjectId = c.selected;
        choices.lineBeingDrawn = c.lineBeingDrawn;
        EXPECT_EQ(selectedPixels() > 100, c.drawn);
    }
    choices.lineBeingDrawn = false;
    db->SelectedObjectId = 0;
}

TEST_F(StoredObjectsAfterRestart, MarksCirclesAndLinesAreDrawnFromTheStore)
{
    harness.start(nullptr, kCentre, 30000);
    auto at = [&](double bearing, double nm) {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(kCentre, p, bearing * M_PI / 180.0, nm);
        return p;
    };
    writes->StoreMarkerPoint(at(0, 0.3), 53, 2, 0);
    window.drawing.drawingColour = 23;  // outline in colour 3
    ASSERT_TRUE(writes->StoreObjectPoint(kCentre, objects::kKindCircle, false));
    // The circle's second position is written when the drag ends.
    IdRecord circle = db->HeaderBuffer;
    const ce::GeoPoint edge = at(90, 0.25);
    circle.lat2 = StoreLatitude(edge);
    circle.lon2 = StoreLongitude(edge);
    auto& e = db->Engine();
    IdRecord current;
    ASSERT_EQ(e.ReadEqual(objects::IdIndex, StoreKey::Id(e, circle.id), rec::Bytes(current)), 0);
    ASSERT_EQ(e.UpdateRecord(objects::kIdFile, rec::Bytes(circle)), 0);
    // A degenerate circle (both positions one point) and an empty rectangle draw nothing.
    IdRecord degenerate = Header(objects::kKindCircle, 4242, circle.lat1 + 5, circle.lon1);
    degenerate.lat2 = degenerate.lat1;
    degenerate.lon2 = degenerate.lon1;
    degenerate.type = 21;
    ASSERT_EQ(Add(degenerate), 0);
    ASSERT_EQ(Add(Header(objects::kKindRectangle, 4343)), 0);

    Reopen();
    frame.palette = PaletteOfScheme(0);
    MarinerObjectPainter painter(*this);
    StoredObjectsPainter stored(*db, painter, *this, *this);
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter canvas(&image);
        stored.PaintRoutes(canvas);
    }
    EXPECT_EQ(stored.DrawnCount(), 3) << "mark, circle and the degenerate circle's walk; nothing else";
    choices.symbolButtonDown = false;
    {
        QImage hidden(400, 400, QImage::Format_RGB32);
        QPainter canvas(&hidden);
        stored.PaintStoredObjects(canvas);
    }
    EXPECT_EQ(stored.DrawnCount(), 0) << "with the mariner objects button up: no mark or shape of an ordinary type";
    choices.symbolButtonDown = true;
    EXPECT_EQ(routesPainted, 1);
    QPoint centre, rim, mark;
    ASSERT_TRUE(harness.view.GeoToScreen(kCentre, centre));
    ASSERT_TRUE(harness.view.GeoToScreen(edge, rim));
    ASSERT_TRUE(harness.view.GeoToScreen(at(0, 0.3), mark));
    auto near = [&](QPoint p, Colour c) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.valid(p + QPoint(dx, dy)) && image.pixelColor(p + QPoint(dx, dy)) == ToQColor(c)) return true;
        return false;
    };
    const int r = rim.x() - centre.x();
    EXPECT_TRUE(near({centre.x(), centre.y() + r}, ObjectColour(frame, 3))) << "the circle's ring";
    EXPECT_TRUE(near({mark.x() - 9, mark.y()}, ObjectColour(frame, 2))) << "the info mark's box";

    // The display selection on, green objects only and no symbols: the circle alone is drawn.
    const core::SettingsBlock_typ saved = core::SettingsBlock;
    core::SettingsBlock.obj_sel_fixed = 1;
    core::SettingsBlock.symb_show = 0;
    core::SettingsBlock.line_show = 1;
    core::SettingsBlock.obj_sel_color = 0b000100;
    core::SettingsBlock.obj_sel_from = core::SettingsBlock.obj_sel_to = 40000;  // one day of 2009
    core::SettingsBlock.obj_sel_after = 40000;  // every object made today is after it
    {
        QPainter canvas(&image);
        stored.PaintRoutes(canvas);
    }
    EXPECT_EQ(stored.DrawnCount(), 1) << "the red degenerate circle and the blue mark are not selected";
    core::SettingsBlock.obj_sel_after = 100000;  // far ahead: nothing made today is selected
    {
        QPainter canvas(&image);
        stored.PaintRoutes(canvas);
    }
    EXPECT_EQ(stored.DrawnCount(), 0);
    core::SettingsBlock = saved;
}

}  // namespace
}  // namespace korvan::overlay::test
