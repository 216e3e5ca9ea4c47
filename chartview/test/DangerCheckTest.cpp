// The own-ship danger check and the route check on their threads, over the generated cells.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <numbers>

#include "chartview/DangerCheckWorker.h"
#include "chartview/DangerRecords.h"
#include "chartview/RouteCheck.h"
#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/ManualUpdate.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/TestCells.h"

namespace korvan::chartview::test {
namespace {

using ce::geo::toGeoPoint;

// S-57 classes the cases expect.
enum : int32_t { kDepthArea = 42, kLand = 71, kWreck = 159, kRestricted = 112, kCableOverhead = 21 };

std::shared_ptr<ce::Database> generatedCells()
{
    static korvan::test::TempProgramFolder home;
    static const bool written = [] {
        korvan::s57gen::writeTestCells(home / "cells");
        return true;
    }();
    (void)written;
    return importedDatabase(home / "cells", "(S57-gen)");
}

// Waits for the view's owner notifications of one code.
class Notifications {
public:
    void attach(MapView& view)
    {
        view.SetLogCallback([this](int32_t code, int32_t a, MapView*, int32_t b, const std::string&) {
            if (code != kNotifyDangerResults && code != kNotifyRouteCheckResults) return;
            std::lock_guard g(lock_);
            seen_.push_back({code, a, b});
            cv_.notify_all();
        });
    }
    // The counts of the next notification of that code after `after` earlier ones.
    std::optional<std::pair<int32_t, int32_t>> wait(int32_t code, size_t after, int timeoutMs = 20000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::unique_lock g(lock_);
            size_t n = 0;
            for (const Seen& s : seen_)
                if (s.code == code && n++ == after) return std::pair{s.a, s.b};
            cv_.wait_for(g, std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }
    size_t count(int32_t code) const
    {
        std::lock_guard g(lock_);
        return size_t(std::count_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.code == code; }));
    }

private:
    struct Seen {
        int32_t code, a, b;
    };
    mutable std::mutex lock_;
    std::condition_variable cv_;
    std::vector<Seen> seen_;
};

std::vector<int32_t> classes(const DangerList& list)
{
    std::vector<int32_t> out;
    for (const TDangerObject& r : list) out.push_back(r.classCode);
    std::sort(out.begin(), out.end());
    return out;
}

class DangerCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program's one collection of the own-ship check starts empty, whatever an earlier
        // case's check left in it.
        {
            MapAGNDData& shared = zoneDangerObjects();
            std::lock_guard g(shared.danger_cs);
            shared.set.Clear();
        }
        db = generatedCells();
        ASSERT_TRUE(db);
        h.start(db, toGeoPoint(10.2, 54.05), 50000);
        notes.attach(h.view);
    }
    void TearDown() override { h.view.UnInit(); }
    std::shared_ptr<ce::Database> db;
    ViewHarness h;
    Notifications notes;
};

// Own ship at 20 kn unless a case says otherwise, with a six-minute look-ahead (2 NM) and
// 0.1 NM either side, safety contour and depth 10 m.
struct OwnShipCase {
    const char* name;
    double lon, lat, course;
    int32_t shipHeight;
    std::vector<int32_t> listA, listB;  // classes, sorted
    double speedKn = 20;
};

TEST_F(DangerCheck, FindsTheDangersAheadOfOwnShip)
{
    const OwnShipCase cases[] = {
        {"west into a depth area shallower than the safety contour", 10.13, 54.03, 270, 20, {kDepthArea}, {}},
        {"east over deep water", 10.11, 54.095, 90, 20, {}, {}},
        {"north onto the wreck and the restricted area", 10.15, 54.03, 0, 20, {}, {kRestricted, kWreck}},
        {"east towards the island", 10.28, 54.055, 90, 20, {kLand}, {}},
        {"under the overhead cable, ship lower than the clearance", 10.21, 54.08, 90, 20, {}, {}},
        {"under the overhead cable, ship higher than the clearance", 10.212, 54.08, 90, 30, {}, {kCableOverhead}},
        // At 5 kn the zone (0.5 NM) lies wholly inside the restricted area: the ship sails in it.
        {"inside the restricted area, its edge out of reach", 10.14, 54.07, 0, 20, {}, {}, 5},
    };
    MapView& v = h.view;
    ASSERT_EQ(v.StartDangerCheck(20), 0);
    for (const OwnShipCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(v.SetDangerCheckParameters(c.shipHeight, 360, 0.1, 0, 0.2, false), 0);
        const size_t before = notes.count(kNotifyDangerResults);
        ASSERT_EQ(v.SetOwnShip(toGeoPoint(c.lon, c.lat), c.course, c.speedKn, false, 0), 0);
        auto counts = notes.wait(kNotifyDangerResults, before);
        ASSERT_TRUE(counts);
        DangerList a, b;
        v.GetDangerObjects(a, b);
        EXPECT_EQ(classes(a), c.listA);
        EXPECT_EQ(classes(b), c.listB);
        EXPECT_EQ(size_t(counts->first), a.size());
        for (const TDangerObject& r : b) EXPECT_EQ(r.databaseName, "(S57-test)");
    }
}

TEST_F(DangerCheck, RecordsCarryTheValuesAndTheZoneIsPublished)
{
    MapView& v = h.view;
    ASSERT_EQ(v.StartDangerCheck(20), 0);
    ASSERT_EQ(v.SetDangerCheckParameters(20, 360, 0.1, 0, 0.2, false), 0);
    ASSERT_EQ(v.SetOwnShip(toGeoPoint(10.15, 54.03), 0, 20, false, 0), 0);
    ASSERT_TRUE(notes.wait(kNotifyDangerResults, 0));
    DangerList a, b;
    v.GetDangerObjects(a, b);
    auto wreck = std::find_if(b.begin(), b.end(), [](const TDangerObject& r) { return r.classCode == kWreck; });
    ASSERT_NE(wreck, b.end());
    EXPECT_EQ(wreck->valueText, "3.5");
    EXPECT_EQ(wreck->pointDanger, 1);
    EXPECT_EQ(wreck->isS57, 1);
    EXPECT_EQ(wreck->safetyContourObject, 0);
    // The set is published after the owner is told.
    MapAGNDData& shared = zoneDangerObjects();
    QElapsedTimer t;
    t.start();
    for (bool published = false; !published && t.elapsed() < 5000; QThread::msleep(5)) {
        std::lock_guard g(shared.danger_cs);
        published = shared.set.second.size() == 2;  // the wreck and the restricted area
    }
    // The zone runs 2 NM north from abeam of own ship.
    const std::vector<GeoPoint> zone = v.GetDangerZonePoints();
    ASSERT_EQ(zone.size(), 5u);
    EXPECT_NEAR(ce::geo::nrm2deg(zone[2].lat), 54.03 + 2.0 / 60.0, 0.001);
    std::lock_guard g(shared.danger_cs);
    ASSERT_EQ(shared.set.second.size(), 2u);
    // Points stand before areas.
    EXPECT_EQ(shared.set.second.front().id, wreck->objectId);
}

TEST_F(DangerCheck, LosingOwnShipWithdrawsTheResultsOnce)
{
    MapView& v = h.view;
    ASSERT_EQ(v.StartDangerCheck(20), 0);
    ASSERT_EQ(v.SetDangerCheckParameters(20, 360, 0.1, 0, 0.2, false), 0);
    ASSERT_EQ(v.SetOwnShip(toGeoPoint(10.15, 54.03), 0, 20, false, 0), 0);
    ASSERT_TRUE(notes.wait(kNotifyDangerResults, 0));
    v.ClearOwnShip();
    auto counts = notes.wait(kNotifyDangerResults, 1);
    ASSERT_TRUE(counts);
    EXPECT_EQ(*counts, std::pair(0, 0));
    EXPECT_FALSE(notes.wait(kNotifyDangerResults, 2, 300));  // then silence
    v.SetOption(kOptionDangerWorker, 0);
    EXPECT_FALSE(v.dangerCheckRunning());
}

// A danger-check period of 0 changes nothing; another period empties the shown results and
// redraws.
TEST_F(DangerCheck, APeriodOfZeroChangesNothing)
{
    MapView& v = h.view;
    ASSERT_TRUE(h.waitForScene());
    MapAGNDData& shared = zoneDangerObjects();
    {
        std::lock_guard g(shared.danger_cs);
        shared.set.second.push_back(goGUID{});
    }
    const uint64_t scenes = v.committedScenes();
    EXPECT_EQ(v.SetOption(kOptionDangerPeriod, 0), 0);
    EXPECT_TRUE(v.IsSceneCurrent(1));
    {
        std::lock_guard g(shared.danger_cs);
        EXPECT_EQ(shared.set.objectCount(), 1u);
    }
    // The redraw is asked for at once and may be done at once too: it shows as a new scene.
    EXPECT_EQ(v.SetOption(kOptionDangerPeriod, 2000), 0);
    {
        std::lock_guard g(shared.danger_cs);
        EXPECT_EQ(shared.set.objectCount(), 0u);
    }
    ASSERT_TRUE(h.waitForScene());
    EXPECT_GT(v.committedScenes(), scenes);
}

// ---- Route check ----

// The check pieces of a route as the main window cuts them: a turn area round each inner
// waypoint and one corridor piece per leg, `xtdNm` either side.
std::vector<TRouteCheckLeg> routePieces(const std::vector<std::pair<double, double>>& waypoints, double xtdNm)
{
    std::vector<TRouteCheckLeg> out;
    for (size_t i = 0; i + 1 < waypoints.size(); ++i) {
        const GeoPoint a = toGeoPoint(waypoints[i].first, waypoints[i].second);
        const GeoPoint b = toGeoPoint(waypoints[i + 1].first, waypoints[i + 1].second);
        double bearing = 0;
        ce::geo::InvPosComputation(a, b, nullptr, &bearing);
        auto offset = [&](const GeoPoint& p, double turn, double nm) {
            GeoPoint q;
            ce::geo::DirPosComputation(p, q, bearing + turn, nm);
            return q;
        };
        const double right = std::numbers::pi / 2;
        if (i > 0) {
            const GeoPoint n = offset(a, 0, xtdNm), s = offset(a, std::numbers::pi, xtdNm);
            const GeoPoint corners[] = {offset(n, right, xtdNm), offset(n, -right, xtdNm), offset(s, -right, xtdNm),
                                        offset(s, right, xtdNm)};
            out.push_back({int32_t(i), 0, 1, xtdNm, {corners[0], corners[1], corners[2], corners[3], corners[0]}, 5});
        }
        const GeoPoint p1 = offset(a, right, xtdNm), p2 = offset(b, right, xtdNm), p3 = offset(b, -right, xtdNm),
                       p4 = offset(a, -right, xtdNm);
        out.push_back({int32_t(i), 1, 0, xtdNm, {p1, p2, p3, p4, p1}, 5});
    }
    return out;
}

struct Finding {
    int32_t leg, part, classCode;
    friend bool operator==(const Finding&, const Finding&) = default;
};
void PrintTo(const Finding& f, std::ostream* os) { *os << "{" << f.leg << "," << f.part << "," << f.classCode << "}"; }

std::vector<Finding> findings(const DangerList& list)
{
    std::vector<Finding> out;
    for (const TDangerObject& r : list) out.push_back({r.legIndex, r.partIndex, r.classCode});
    return out;
}

class RouteCheckTest : public DangerCheck {
protected:
    // Queues the pieces, checks route 1 and takes the results.
    void check(const std::vector<TRouteCheckLeg>& pieces, DangerList& a, DangerList& b)
    {
        MapView& v = h.view;
        const size_t before = notes.count(kNotifyRouteCheckResults);
        v.ClearRouteCheckLegs();
        for (const TRouteCheckLeg& p : pieces) ASSERT_EQ(v.AddRouteCheckLeg(&p), 0);
        v.StartRouteCheck(true);
        ASSERT_TRUE(notes.wait(kNotifyRouteCheckResults, before));
        ASSERT_EQ(v.TakeRouteCheckResults(&a, &b), 0);
    }
};

TEST_F(RouteCheckTest, ListsTheFindingsOfARouteAcrossTheWreckInOrder)
{
    ASSERT_EQ(h.view.SetDangerCheckParameters(20, 360, 0.1, 0, 0.2, false), 0);
    DangerList a, b;
    check(routePieces({{10.02, 54.05}, {10.15, 54.05}, {10.15, 54.075}}, 0.05), a, b);
    EXPECT_EQ(findings(a), (std::vector<Finding>{{0, 1, kDepthArea}, {0, 1, kDepthArea}}));
    EXPECT_EQ(findings(b), (std::vector<Finding>{{0, 1, kWreck}, {1, 0, kWreck}, {1, 1, kRestricted}, {1, 1, kWreck}}));
    for (const TDangerObject& r : b) EXPECT_EQ(r.isTurn, r.partIndex == 0);
    // The finding map of route 1 holds the three pieces.
    const auto shown = h.view.routeCheck().ShownFindings();
    ASSERT_TRUE(shown[0] != nullptr);
    EXPECT_EQ(shown[1], nullptr);
    EXPECT_EQ(shown[0]->size(), 2u);
    // Taking again gives nothing.
    DangerList a2, b2;
    EXPECT_EQ(h.view.TakeRouteCheckResults(&a2, &b2), 0);
    EXPECT_TRUE(a2.empty() && b2.empty());

    // An alert's "show" centres the view where the leg meets the wreck: the wreck's position.
    const auto wreck = std::find_if(b.begin(), b.end(), [](const TDangerObject& r) {
        return r.classCode == kWreck && r.legIndex == 0 && r.partIndex == 1;
    });
    ASSERT_NE(wreck, b.end());
    const GeoPoint before = h.view.center();
    EXPECT_FALSE(h.view.IntersectLegWithDanger(wreck->objectId, true, 2, 0, 1));  // route 2 found nothing
    EXPECT_FALSE(h.view.IntersectLegWithDanger(wreck->objectId, true, 1, 7, 1));  // no such leg
    EXPECT_EQ(h.view.center(), before);
    const bool centred = h.view.IntersectLegWithDanger(wreck->objectId, true, 1, 0, 1) ||
                         h.view.IntersectLegWithDanger(wreck->objectId, false, 1, 0, 1);
    ASSERT_TRUE(centred);
    std::shared_ptr<ce::ChartObject> object;
    ASSERT_EQ(h.view.FindObjectByGuid(wreck->objectId, &object), 0);
    std::vector<uint8_t> metrics;
    ce::ObjectGeometry g;
    ASSERT_EQ(object->metrics(metrics), 0);
    ASSERT_TRUE(ce::readGeometry(metrics, g));
    ASSERT_EQ(g.kind, ce::kGeomPoint);
    EXPECT_EQ(h.view.center(), g.point);
}

// A caution area is a finding of the pieces its edge crosses, not of those it holds whole.
TEST_F(RouteCheckTest, ACautionAreaIsAFindingOfThePiecesItsEdgeCrossesOnly)
{
    ASSERT_EQ(h.view.SetDangerCheckParameters(20, 360, 0.1, 0, 0.2, false), 0);
    DangerList a, b;
    // Leg 0 and the turn after it wholly inside the anchoring ban, leg 1 out across its eastern
    // edge.
    check(routePieces({{10.13, 54.07}, {10.14, 54.08}, {10.18, 54.08}}, 0.05), a, b);
    std::vector<Finding> restricted;
    for (const Finding& f : findings(b))
        if (f.classCode == kRestricted) restricted.push_back(f);
    EXPECT_EQ(restricted, (std::vector<Finding>{{1, 1, kRestricted}}));
}

TEST_F(RouteCheckTest, FindingsOfTheShownRouteAreHighlightedOnTheChart)
{
    MapView& v = h.view;
    ASSERT_TRUE(h.waitForScene());
    auto painted = [&] {
        QImage image(h.window.size(), QImage::Format_ARGB32);
        QPainter p(&image);
        v.Paint(&p);
        return image;
    };
    const QImage plainAt50000 = painted();
    DangerList a, b;
    check(routePieces({{10.02, 54.05}, {10.15, 54.05}, {10.15, 54.075}}, 0.05), a, b);
    ASSERT_TRUE(h.waitForScene());
    // At 1:50 000 the pieces' doubled highlight distance (0.1 nm) spans some 15 pixels: too
    // narrow to highlight; at 1:20 000 some 37.
    EXPECT_EQ(painted(), plainAt50000);
    ASSERT_TRUE(v.SetScale(20000, 0));
    ASSERT_TRUE(h.waitForScene());
    const QImage highlighted = painted();
    const int32_t flags = v.routeHighlightFlags();
    v.SetRouteHighlightFlags(0);
    const QImage plain = painted();
    EXPECT_NE(plain, highlighted);
    v.SetRouteHighlightFlags(flags);
    EXPECT_EQ(painted(), highlighted);
    if (const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR")) {
        std::filesystem::create_directories(std::filesystem::path(dir) / "review");
        highlighted.save(QString::fromStdString((std::filesystem::path(dir) / "review" / "route-check-highlight.png").string()));
    }
    v.SetRouteHighlightFlags(0);  // what the check does above 5000 records
    EXPECT_EQ(painted(), plain);
}

TEST_F(RouteCheckTest, WholeRouteMatchesTheLegByLegCheck)
{
    const std::vector<TRouteCheckLeg> pieces = routePieces({{10.02, 54.05}, {10.15, 54.05}, {10.15, 54.075}, {10.25, 54.055}}, 0.05);
    DangerList wholeA, wholeB;
    check(pieces, wholeA, wholeB);
    DangerList legA, legB;
    for (const TRouteCheckLeg& piece : pieces) {
        DangerList a, b;
        check({piece}, a, b);
        legA.insert(legA.end(), a.begin(), a.end());
        legB.insert(legB.end(), b.begin(), b.end());
    }
    OrderRouteCheckResults(legA, legB);
    EXPECT_EQ(findings(wholeA), findings(legA));
    EXPECT_EQ(findings(wholeB), findings(legB));
    EXPECT_FALSE(wholeB.empty());
}

TEST_F(RouteCheckTest, ZeroLengthLegsAndLegsAcrossTheDateLineAreCheckedQuietly)
{
    DangerList a, b;
    check(routePieces({{10.15, 54.05}, {10.15, 54.05}, {179.9, 10}, {-179.9, 10}}, 0.05), a, b);
    // The wreck lies inside the zero-length leg's corridor only when the corridor has width;
    // the legs across 180 degrees find no chart there.
    for (const TDangerObject& r : b) EXPECT_NE(r.classCode, kClassCheckFailure);
    EXPECT_TRUE(a.empty());
}

TEST_F(RouteCheckTest, AnEmptyQueueEmptiesTheResultsAndRoutesSwapAndClear)
{
    MapView& v = h.view;
    DangerList a, b;
    check(routePieces({{10.02, 54.05}, {10.15, 54.05}}, 0.05), a, b);
    EXPECT_FALSE(b.empty());
    EXPECT_EQ(v.routeCheck().ShownFindings()[0]->size(), 1u);
    v.SwapRouteCheckResults();
    EXPECT_TRUE(v.routeCheck().ShownFindings()[0]->empty());
    v.SetCheckedRoute(2);
    EXPECT_EQ(v.routeCheck().ShownFindings()[0]->size(), 1u);
    v.ClearRouteCheckResults(5);  // the shown route: route 2
    EXPECT_TRUE(v.routeCheck().ShownFindings()[0]->empty());
    v.SetCheckedRoute(0);
    check({}, a, b);
    EXPECT_TRUE(a.empty() && b.empty());
}

// A pass that cannot be configured (the view's safety contour is no number) is told as any pass:
// one "Check failure" of the route's first piece, nothing highlighted. The worker stays for the
// next request, which, the contour mended, finds the route's dangers again.
TEST_F(RouteCheckTest, APassThatCannotRunIsAFailureOfTheRouteAndTheNextRequestChecksAgain)
{
    MapView& v = h.view;
    const std::vector<TRouteCheckLeg> pieces = routePieces({{10.02, 54.05}, {10.15, 54.05}, {10.15, 54.075}}, 0.05);
    DangerList a, b;
    check(pieces, a, b);
    const std::vector<Finding> found = findings(b);
    ASSERT_FALSE(found.empty());
    using korvan::win::Variant;
    Variant contour;
    ASSERT_EQ(v.GetProperty(1, &contour), 0);
    for (const Variant& unusable : {Variant(std::string("deep")), Variant()}) {
        v.SetProperty(1, unusable);
        check(pieces, a, b);
        EXPECT_TRUE(a.empty());
        EXPECT_EQ(findings(b), (std::vector<Finding>{{0, 1, kClassCheckFailure}}));
        EXPECT_TRUE(v.routeCheck().ShownFindings()[0]->empty());
        EXPECT_TRUE(v.routeCheck().running());
    }
    v.SetProperty(1, contour);
    check(pieces, a, b);
    EXPECT_EQ(findings(b), found);
}

// A stop while a long pass runs: the worker and the helpers that search with it end (the stop
// joins them), and the pass is told at most once, whether the stop met it or came after it.
TEST_F(RouteCheckTest, AStopDuringAPassEndsTheWorkerAndItsHelpers)
{
    std::vector<std::pair<double, double>> zigzag;
    for (int i = 0; i <= 150; ++i) zigzag.emplace_back(i % 2 ? 10.3 : 10.02, 54.01 + 0.07 * i / 150);
    const std::vector<TRouteCheckLeg> pieces = routePieces(zigzag, 0.05);
    MapView& v = h.view;
    const size_t before = notes.count(kNotifyRouteCheckResults);
    v.ClearRouteCheckLegs();
    for (const TRouteCheckLeg& p : pieces) ASSERT_EQ(v.AddRouteCheckLeg(&p), 0);
    v.StartRouteCheck(true);
    v.routeCheck().Stop();
    EXPECT_FALSE(v.routeCheck().running());
    EXPECT_LE(notes.count(kNotifyRouteCheckResults), before + 1);
}

// ---- Rules of the records ----

TEST(DangerRules, ClearanceRuleReadsWholeNumbersOnly)
{
    struct {
        const char* text;
        int32_t height;
        bool dropped;
    } cases[] = {{"-25", 20, true}, {"-25", 30, false}, {"-12.5", 0, false}, {"", 0, false}, {"7.5", 0, false}, {"-7", 7, false}};
    for (const auto& c : cases) EXPECT_EQ(DroppedByClearance(c.text, c.height), c.dropped) << c.text << " " << c.height;
}

TEST(DangerRules, OrderingRemovesRepeatedFindingsAndSortsForDisplay)
{
    auto rec = [](int32_t leg, int32_t part, uint8_t contour, uint8_t area, uint8_t idByte, int32_t cls = 1) {
        TDangerObject r;
        r.legIndex = leg;
        r.partIndex = part;
        r.isTurn = part == 0;
        r.safetyContourObject = contour;
        r.isArea = area;
        r.objectId.bytes.fill(idByte);
        r.classCode = cls;
        return r;
    };
    DangerList a{rec(3, 1, 1, 0, 5), rec(1, 1, 1, 0, 7), rec(1, 1, 1, 1, 9), rec(1, 1, 1, 0, 7)};
    DangerList b{rec(2, 1, 0, 0, 9, kClassCheckFailure), rec(2, 1, 0, 0, 9, kClassTooManyObjects)};
    OrderRouteCheckResults(a, b);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].isArea, 1);            // leg 1: the isArea first
    EXPECT_EQ(a[1].objectId.bytes[0], 7);
    EXPECT_EQ(a[2].legIndex, 3);
    EXPECT_EQ(b.size(), 1u);            // the two markers of one piece are one finding
}

TEST(DangerRules, KeepTimeRefreshesListAAndKeepsListB)
{
    TDangerObject r;
    r.objectId.bytes.fill(1);
    r.foundTime = 1.0;
    DangerList a{r}, b{r};
    TDangerObject again = r;
    again.foundTime = 2.0;
    AddDangerRecord(a, again, 30, true, 2.0);
    AddDangerRecord(b, again, 30, false, 2.0);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].foundTime, 2.0);
    EXPECT_EQ(b[0].foundTime, 1.0);
    AddDangerRecord(b, again, 0, false, 2.0);  // keep time 0: appended
    EXPECT_EQ(b.size(), 2u);
    TDangerObject expired = again;
    expired.expired = 1;
    AddDangerRecord(b, expired, 0, false, 2.0);
    EXPECT_EQ(b.size(), 2u);
}

}  // namespace
}  // namespace korvan::chartview::test

namespace korvan::chartview::test {
namespace {

// Two bands over the same water. A coastal cell (1:90 000) charts a wreck in the west, one in the
// east, one as an area across the line where two harbour cells (1:12 000) meet, and one as an area
// in the gap between the eastern harbour cells, and one as an area in a hole of the easternmost
// harbour cell's coverage; the harbour cells cover 11.05-11.07, 11.07-11.09 and 11.092-11.1, and
// the middle one charts the eastern wreck again. Each hazard is one
// finding: from the harbour cell where one covers the place the route meets it, else from the
// coastal cell, whether a piece lies in one harbour cell, across two side by side, or across the
// gap between them.
TEST(RouteCheckBands, AHazardChartedInTwoBandsIsOneFindingFromTheLargerScale)
{
    using namespace korvan::s57gen;
    constexpr int kCoverage = 302, kCatcov = 18, kDepthAreaClass = 42, kDrval1 = 87, kDrval2 = 88, kValsou = 179;
    const auto box = [](double w, double s, double e, double n) {
        return std::vector<Position>{{w, s}, {w, n}, {e, n}, {e, s}, {w, s}};
    };
    korvan::test::TempProgramFolder home;
    S57Cell coastal({"KV311001", 3, 1, 550, 90000, "20260101", "coastal band"});
    coastal.addArea(kCoverage, {{kCatcov, "1"}}, {box(11.0, 55.0, 11.1, 55.1)});
    coastal.addArea(kDepthAreaClass, {{kDrval1, "20"}, {kDrval2, "50"}}, {box(11.0, 55.0, 11.1, 55.1)});
    coastal.addPoint(kWreck, {{kValsou, "3.5"}}, {11.03, 55.05});
    coastal.addPoint(kWreck, {{kValsou, "3.5"}}, {11.08, 55.05});
    coastal.addArea(kWreck, {{kValsou, "3.7"}}, {box(11.0695, 55.0497, 11.0705, 55.0503)});
    coastal.addArea(kWreck, {{kValsou, "3.6"}}, {box(11.0905, 55.0497, 11.0915, 55.0503)});
    coastal.addArea(kWreck, {{kValsou, "3.8"}}, {box(11.0948, 55.0499, 11.0952, 55.0501)});
    coastal.write(home / "cells");
    const auto harbour = [&](const char* name, double west, double east, std::vector<std::vector<Position>> holes) {
        S57Cell cell({name, 5, 1, 550, 12000, "20260101", "harbour band"});
        holes.insert(holes.begin(), box(west, 55.0, east, 55.1));
        cell.addArea(kCoverage, {{kCatcov, "1"}}, holes);
        cell.addArea(kDepthAreaClass, {{kDrval1, "20"}, {kDrval2, "50"}}, {box(west, 55.0, east, 55.1)});
        if (west < 11.08 && 11.08 < east) cell.addPoint(kWreck, {{kValsou, "3.4"}}, {11.08, 55.05});
        cell.write(home / "cells");
    };
    harbour("KV511001", 11.05, 11.07, {});
    harbour("KV511002", 11.07, 11.09, {});
    harbour("KV511003", 11.092, 11.1, {box(11.094, 55.0498, 11.096, 55.0502)});
    const auto db = importedDatabase(home / "cells", "(S57-bands)");
    ASSERT_TRUE(db);

    ViewHarness h;
    h.start(db, toGeoPoint(11.05, 55.05), 50000);
    Notifications notes;
    notes.attach(h.view);
    MapView& v = h.view;
    ASSERT_EQ(v.SetDangerCheckParameters(20, 360, 0.1, 0, 0.2, false), 0);
    struct Case {
        const char* what;
        double fromLon, toLon;
        std::vector<std::string> wrecks;  // their depths, sorted
    };
    const Case cases[] = {
        {"across both bands", 11.01, 11.085, {"3.4", "3.5"}},
        {"within one harbour cell", 11.074, 11.086, {"3.4"}},
        {"across two harbour cells side by side", 11.06, 11.085, {"3.4"}},
        {"across the gap between harbour cells", 11.086, 11.0935, {"3.6"}},
        {"over a hole in a harbour cell's coverage", 11.093, 11.099, {"3.8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        v.ClearRouteCheckLegs();
        for (const TRouteCheckLeg& p : routePieces({{c.fromLon, 55.05}, {c.toLon, 55.05}}, 0.05)) ASSERT_EQ(v.AddRouteCheckLeg(&p), 0);
        const size_t before = notes.count(kNotifyRouteCheckResults);
        v.StartRouteCheck(true);
        ASSERT_TRUE(notes.wait(kNotifyRouteCheckResults, before));
        DangerList a, b;
        ASSERT_EQ(v.TakeRouteCheckResults(&a, &b), 0);
        std::vector<std::string> wrecks;
        for (const TDangerObject& r : b)
            if (r.classCode == kWreck) wrecks.push_back(r.valueText);
        std::sort(wrecks.begin(), wrecks.end());
        EXPECT_EQ(wrecks, c.wrecks);
    }
    v.UnInit();
}

// The world overview's coarse data sets (of "World" and "Professional+") are no findings of a
// route: a wreck the route crosses in one is left out, the same wreck in an ordinary data set of
// the database is listed.
TEST(RouteCheckOverview, ObjectsOfTheCoarseOverviewDataSetsAreNoFindings)
{
    using namespace korvan::s57gen;
    constexpr int kCoverage = 302, kCatcov = 18, kValsou = 179;
    const std::vector<Position> box{{11.0, 55.0}, {11.0, 55.1}, {11.1, 55.1}, {11.1, 55.0}, {11.0, 55.0}};
    const struct {
        const char* what;
        bool overviewMarks;
        size_t wrecks;
    } cases[] = {{"an ordinary data set", false, 1}, {"an overview data set", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        korvan::test::TempProgramFolder home;
        S57Cell cell({"KV111001", 1, 1, 550, 3000000, "20260101", "overview"});
        cell.addArea(kCoverage, {{kCatcov, "1"}}, {box});
        cell.addPoint(kWreck, {{kValsou, "3.5"}}, {11.05, 55.05});
        cell.write(home / "cells");
        const auto db = importedDatabase(home / "cells", "World");
        ASSERT_TRUE(db);
        if (c.overviewMarks)
            for (ce::DataSetRecord set : db->loadDataSets()) {
                set.info.marker = 1;
                set.info.field48 = 3000;
                set.info.kind = 189;
                ASSERT_EQ(db->addDataSet(set), korvan::win::S_OK);
            }
        ViewHarness h;
        h.start(db, toGeoPoint(11.05, 55.05), 50000);
        Notifications notes;
        notes.attach(h.view);
        MapView& v = h.view;
        ASSERT_EQ(v.SetDangerCheckParameters(20, 360, 0.1, 0, 0.2, false), 0);  // non-ENC data checked
        for (const TRouteCheckLeg& p : routePieces({{11.02, 55.05}, {11.08, 55.05}}, 0.05)) ASSERT_EQ(v.AddRouteCheckLeg(&p), 0);
        v.StartRouteCheck(true);
        ASSERT_TRUE(notes.wait(kNotifyRouteCheckResults, 0));
        DangerList a, b;
        ASSERT_EQ(v.TakeRouteCheckResults(&a, &b), 0);
        EXPECT_EQ(size_t(std::count_if(b.begin(), b.end(), [](const TDangerObject& r) { return r.classCode == kWreck; })), c.wrecks);
        for (const DangerList* list : {&a, &b})
            for (const TDangerObject& r : *list) EXPECT_NE(r.classCode, -1) << "a record without a class";
        v.UnInit();
    }
}

// The checks read the chart with its manual updates: an obstruction added on a leg and ahead of
// own ship is found by the route check and by the own-ship check; deleted, it no longer is.
class ManualUpdateDangerTest : public RouteCheckTest {
protected:
    void SetUp() override
    {
        {
            MapAGNDData& shared = zoneDangerObjects();
            std::lock_guard g(shared.danger_cs);
            shared.set.Clear();
        }
        korvan::s57gen::writeTestCells(home / "cells");
        db = importedDatabase(home / "cells", "(S57-manual)");  // its own copy: the updates stay in it
        ASSERT_TRUE(db);
        ASSERT_EQ(layer->attach(db), 0);
        h.start(db, toGeoPoint(10.2, 54.05), 50000);
        notes.attach(h.view);
    }
    // Classes the route check lists in its second list for a leg east over deep water.
    std::vector<int32_t> onTheLeg()
    {
        DangerList a, b;
        check(routePieces({{10.11, 54.095}, {10.14, 54.095}}, 0.05), a, b);
        return classes(b);
    }
    // Classes the own-ship check lists heading east from the leg's start, a little further west
    // each time (the check runs again for a new position).
    std::vector<int32_t> aheadOfOwnShip()
    {
        MapView& v = h.view;
        const size_t before = notes.count(kNotifyDangerResults);
        EXPECT_EQ(v.SetOwnShip(toGeoPoint(10.11 - 0.001 * double(passes++), 54.095), 90, 20, false, 0), 0);
        EXPECT_TRUE(notes.wait(kNotifyDangerResults, before));
        DangerList a, b;
        v.GetDangerObjects(a, b);
        a.insert(a.end(), b.begin(), b.end());
        return classes(a);
    }
    size_t passes = 0;
    korvan::test::TempProgramFolder home;
    std::shared_ptr<ce::IManualUpdate> layer = ce::makeManualUpdateLayer();
};

TEST_F(ManualUpdateDangerTest, AnObstructionAddedOnTheLegIsADangerUntilItIsDeleted)
{
    constexpr int32_t kObstruction = 86;
    ASSERT_EQ(h.view.StartDangerCheck(20), 0);
    ASSERT_EQ(h.view.SetDangerCheckParameters(20, 360, 0.1, 0, 0.2, false), 0);
    const std::vector<int32_t> plain = onTheLeg(), plainAhead = aheadOfOwnShip();
    ASSERT_EQ(std::count(plain.begin(), plain.end(), kObstruction), 0);
    ASSERT_EQ(std::count(plainAhead.begin(), plainAhead.end(), kObstruction), 0);

    // Added 2 m deep on the leg, a mile ahead.
    ce::AttributeArrays attributes;
    attributes.codes = {179};
    attributes.values = {korvan::win::Variant(2.0)};
    const std::vector<uint8_t> at = ce::packPointMetrics(toGeoPoint(10.125, 54.095));
    ce::GeoId added;
    ASSERT_EQ(layer->apply(nullptr, ce::GeoId{}, ce::UpdateOperation::Add, kObstruction, &attributes, ce::kGeomPoint, at, &added), 0);
    ASSERT_EQ(layer->finish(ce::makeDatasetKey(ce::cellNameOf(added))), 0);
    const std::vector<int32_t> withIt = onTheLeg(), ahead = aheadOfOwnShip();
    EXPECT_EQ(std::count(withIt.begin(), withIt.end(), kObstruction), 1);
    EXPECT_EQ(std::count(ahead.begin(), ahead.end(), kObstruction), 1);

    ASSERT_EQ(layer->apply(nullptr, added, ce::UpdateOperation::Delete, 0, nullptr, 0, {}, nullptr), 0);
    ASSERT_EQ(layer->finish(ce::makeDatasetKey(ce::cellNameOf(added))), 0);
    const std::vector<int32_t> deleted = onTheLeg(), gone = aheadOfOwnShip();
    EXPECT_EQ(std::count(deleted.begin(), deleted.end(), kObstruction), 0);
    EXPECT_EQ(std::count(gone.begin(), gone.end(), kObstruction), 0);
}

// A ship lying still: the check searches again when the chart changes, so that an obstruction
// added ahead is found, and one deleted leaves the results, without the ship moving.
TEST_F(ManualUpdateDangerTest, AShipLyingStillIsCheckedAgainWhenItsChartChanges)
{
    constexpr int32_t kObstruction = 86;
    MapView& v = h.view;
    ASSERT_EQ(v.StartDangerCheck(20), 0);
    ASSERT_EQ(v.SetDangerCheckParameters(20, 360, 0.1, 0, 0.2, false), 0);
    // Whether a search after the `from`th brings results with `expected` obstructions (the
    // update is written in two steps, so a search may fall between them).
    const auto resultsBecome = [&](size_t from, long expected) {
        for (size_t n = from; notes.wait(kNotifyDangerResults, n); ++n) {
            DangerList a, b;
            v.GetDangerObjects(a, b);
            a.insert(a.end(), b.begin(), b.end());
            const std::vector<int32_t> found = classes(a);
            if (std::count(found.begin(), found.end(), kObstruction) == expected) return true;
        }
        return false;
    };
    ASSERT_EQ(v.SetOwnShip(toGeoPoint(10.11, 54.095), 90, 20, false, 0), 0);
    ASSERT_TRUE(resultsBecome(0, 0));

    ce::AttributeArrays attributes;
    attributes.codes = {179};
    attributes.values = {korvan::win::Variant(2.0)};
    const std::vector<uint8_t> at = ce::packPointMetrics(toGeoPoint(10.125, 54.095));
    ce::GeoId added;
    size_t before = notes.count(kNotifyDangerResults);
    ASSERT_EQ(layer->apply(nullptr, ce::GeoId{}, ce::UpdateOperation::Add, kObstruction, &attributes, ce::kGeomPoint, at, &added), 0);
    ASSERT_EQ(layer->finish(ce::makeDatasetKey(ce::cellNameOf(added))), 0);
    EXPECT_TRUE(resultsBecome(before, 1)) << "found without the ship moving";

    before = notes.count(kNotifyDangerResults);
    ASSERT_EQ(layer->apply(nullptr, added, ce::UpdateOperation::Delete, 0, nullptr, 0, {}, nullptr), 0);
    ASSERT_EQ(layer->finish(ce::makeDatasetKey(ce::cellNameOf(added))), 0);
    EXPECT_TRUE(resultsBecome(before, 0)) << "the deleted obstruction leaves the results";
    // The chart unchanged and the ship still: no further search.
    EXPECT_FALSE(notes.wait(kNotifyDangerResults, notes.count(kNotifyDangerResults), 300));
}

}  // namespace
}  // namespace korvan::chartview::test
