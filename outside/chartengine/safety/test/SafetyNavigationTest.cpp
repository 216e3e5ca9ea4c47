/*
 * Imports small generated chart cells into a database and checks that SafetyNavigation reports the
 * expected dangers for given zones. The SafetyCheck fixture imports the cells once for its tests,
 * and its check helper runs a full pass: filters, area, database, run, then the items and data
 * sets copied into a Found. The table test compares Found with fixed expectations, while the pass
 * and thread tests look for state leaking between areas or between checkers. The meridian test
 * builds its own two cells and drives the steps itself, and the last test covers only the date
 * conversion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/safety/SafetyNavigation.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/TestCells.h"

namespace ce::safety {
namespace {

using namespace korvan::win;

// The ring is closed by repeating the south-west corner, so a box has five points. West may be
// greater than east: the corners are added as given, which is how a zone across the 180th meridian
// is written.
geo::TGeoPolygone box(double west, double south, double east, double north)
{
    geo::TGeoPolygone p;
    for (auto [lon, lat] : {std::pair{west, south}, {west, north}, {east, north}, {east, south}, {west, south}})
        p.add(geo::toGeoPoint(lon, lat));
    return p;
}

// The generated cells, imported once into one database for all the checks.
class SafetyCheck : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        home = new korvan::test::TempProgramFolder;
        korvan::s57gen::writeTestCells(*home / "cells");
        import::CatalogueManager manager;
        ASSERT_EQ(manager.selectDatabase("(S57-KV)"), S_OK);
        ASSERT_EQ(manager.importFolder((*home / "cells").string()), S_OK);
        // The manager is local to this function, so a shared pointer on the heap keeps the
        // database for the tests that follow.
        db = new std::shared_ptr<Database>(manager.database());
    }
    static void TearDownTestSuite()
    {
        // The reverse of the set-up order: the suite lets go of its database before the folder
        // object is destroyed.
        delete db;
        delete home;
    }

    struct Found {
        std::vector<int32_t> classes;            // sorted
        // Positions within the group as stored, not within the zone: a zone holding only the
        // fourth sounding gives {3}.
        std::vector<uint32_t> soundingIndexes;   // of the sounding group, when reported
        uint32_t dataSetsUsed = 0;
    };

    // endPass false: the next check continues the pass (the object shapes are kept).
    static HRESULT check(SafetyNavigation& nav, const std::shared_ptr<SafetyContour>& contour,
                         const geo::TGeoPolygone& zone, Found& found, bool endPass = true)
    {
        // Cleared first, so a run that does not return S_OK leaves empty lists and a zero count
        // rather than the previous check's findings.
        found = {};
        EXPECT_EQ(nav.setQueryFilter(contour), S_OK);
        // Must be the contour object already given as the query filter; a different one is refused
        // with E_INVALIDARG.
        EXPECT_EQ(nav.setNavigationFilter(contour), S_OK);
        // Accepts S_FALSE as well as S_OK, since both are non-negative; an error code is negative
        // and fails here.
        EXPECT_GE(nav.setArea(zone), 0);
        EXPECT_EQ(nav.setDatabase(*db), S_OK);
        std::shared_ptr<SafetyResults> results;
        const HRESULT hr = nav.run(results);
        if (hr == S_OK) {
            for (std::shared_ptr<SafetyResultItem> item; results->next(item) == S_OK;) {
                found.classes.push_back(item->object()->classCode());
                Variant indexes;
                // Objects other than sounding groups answer S_FALSE with no list, so they add a
                // class code but no indexes.
                if (item->value(1, indexes) == S_OK)
                    for (int32_t i : *indexes.Get<std::vector<int32_t>>()) found.soundingIndexes.push_back(uint32_t(i));
            }
            // The run hands items in the store's order; sorting lets the expected classes be
            // written without knowing it.
            std::sort(found.classes.begin(), found.classes.end());
            std::shared_ptr<DataSetIterator> used;
            EXPECT_EQ(nav.dataSetsUsed(used), S_OK);
            GeoId ids[8];
            // The count is what nextIds fetched into the eight slots, so it can never exceed 8.
            used->nextIds(8, ids, &found.dataSetsUsed);
        }
        // Done after a failed run too, so the same object can start a new pass with the next
        // check.
        if (endPass) nav.reset();
        return hr;
    }

    static korvan::test::TempProgramFolder* home;
    static std::shared_ptr<Database>* db;
};

korvan::test::TempProgramFolder* SafetyCheck::home = nullptr;
std::shared_ptr<Database>* SafetyCheck::db = nullptr;

struct Case {
    const char* what;
    geo::TGeoPolygone zone;
    double safetyContour;
    // Empty leaves property 2 unset, and the soundings are then judged by the safety contour.
    std::optional<double> safetyDepth;
    double shipHeight;
    int32_t dateMode;
    // S-57 object class codes, in ascending order to match Found: 17 buoy, 21 overhead cable, 42
    // depth area, 71 land, 112 restricted area, 129 soundings, 159 wreck.
    std::vector<int32_t> classes;
    std::vector<uint32_t> soundingIndexes;
    uint32_t dataSetsUsed;
};

// The three sounding cases build on each other. With a limit of 10 the wide zone reports points 0,
// 1 and 3; moving the west edge from 10.00 to 10.11 leaves only 3; raising the limit to 15 by way
// of the contour adds point 2, and also the depth area (42) that 10 did not select.
TEST_F(SafetyCheck, ReportsTheDangersInsideTheZone)
{
    const double y2025 = *s57DateToOle("20250101"), y2027 = *s57DateToOle("20271231");
    const Case cases[] = {
        {"wreck VALSOU 3.5 in 10-20 m water", box(10.145, 54.045, 10.155, 54.055), 10, 10, 30, 0, {159}, {}, 1},
        {"the wreck lies deeper than a 3 m safety depth", box(10.145, 54.045, 10.155, 54.055), 10, 3, 30, 0, {}, {}, 1},
        {"depth area 0 to 5 m", box(10.01, 54.05, 10.03, 54.06), 10, 10, 30, 0, {42}, {}, 1},
        {"across the 10 m contour only the 5-10 m area counts", box(10.08, 54.03, 10.12, 54.04), 10, 10, 30, 0, {42}, {}, 1},
        {"a restricted area holding the whole zone", box(10.13, 54.07, 10.14, 54.08), 10, 10, 30, 0, {112}, {}, 1},
        {"soundings at or above the safety depth", box(10.00, 54.015, 10.195, 54.025), 10, 10, 30, 0, {42, 42, 129}, {0, 1, 3}, 1},
        {"only the soundings inside the zone", box(10.11, 54.015, 10.195, 54.025), 10, 10, 30, 0, {129}, {3}, 1},
        {"without a safety depth the safety contour counts", box(10.11, 54.015, 10.195, 54.025), 15, std::nullopt, 30, 0, {42, 129}, {2, 3}, 1},
        {"overhead cable VERCLR 25 under a 30 m ship", box(10.24, 54.075, 10.26, 54.085), 10, 10, 30, 0, {21}, {}, 1},
        {"overhead cable VERCLR 25 over a 20 m ship", box(10.24, 54.075, 10.26, 54.085), 10, 10, 20, 0, {}, {}, 1},
        {"buoy with DATEND 2020, no date window", box(10.135, 54.04, 10.145, 54.05), 10, 10, 30, 0, {17}, {}, 1},
        {"buoy with DATEND 2020, window 2025-2027", box(10.135, 54.04, 10.145, 54.05), 10, 10, 30, 1, {}, {}, 1},
        {"land inside the hole of a depth area", box(10.31, 54.05, 10.32, 54.06), 15, 15, 30, 0, {71}, {}, 1},
        {"the obstruction the update deleted", box(10.165, 54.025, 10.175, 54.035), 10, 10, 30, 0, {}, {}, 1},
        {"a zone over two cells", box(10.19, 54.01, 10.21, 54.012), 15, 15, 30, 0, {42, 42}, {}, 2},
    };
    SafetyNavigation nav;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new contour for each case, so a safety depth set by one case cannot carry over into
        // the case that has none.
        auto contour = std::make_shared<SafetyContour>();
        contour->setSafetyContour(c.safetyContour);
        contour->setShipHeight(c.shipHeight);
        if (c.safetyDepth) {
            EXPECT_EQ(contour->setProperty(2, Variant(*c.safetyDepth)), S_OK);
        }
        EXPECT_EQ(contour->setProperty(3, Variant(c.dateMode)), S_OK);
        // The window is set even when the date mode is 0, so in the two buoy cases the mode alone
        // decides whether the buoy is reported.
        EXPECT_EQ(contour->setProperty(4, Variant(y2025)), S_OK);
        EXPECT_EQ(contour->setProperty(5, Variant(y2027)), S_OK);
        Found found;
        // A zone with chart data but no danger still gives S_OK, with empty lists and a data set
        // count of 1.
        ASSERT_EQ(check(nav, contour, c.zone, found), S_OK);
        EXPECT_EQ(found.classes, c.classes);
        EXPECT_EQ(found.soundingIndexes, c.soundingIndexes);
        EXPECT_EQ(found.dataSetsUsed, c.dataSetsUsed);
    }
}

TEST_F(SafetyCheck, EachAreaOfAPassFindsWhatItFindsAlone)
{
    // The areas share objects (the depth areas, the sounding group), and the safety contour
    // changes within the pass: the kept shapes must not keep what the contour selected.
    const std::pair<geo::TGeoPolygone, double> steps[] = {
        {box(10.00, 54.015, 10.195, 54.025), 10}, {box(10.11, 54.015, 10.195, 54.025), 15},
        {box(10.08, 54.03, 10.12, 54.04), 10},    {box(10.11, 54.015, 10.195, 54.025), 10},
        {box(10.31, 54.05, 10.32, 54.06), 15},    {box(10.00, 54.015, 10.195, 54.025), 15},
    };
    // Goes through all the steps without a reset. The second and fourth steps use the same zone
    // with contours 15 and then 10, so point 2, selected at 15, must be gone again at 10.
    SafetyNavigation pass;
    auto contour = std::make_shared<SafetyContour>();
    for (const auto& [zone, safetyContour] : steps) {
        SCOPED_TRACE(safetyContour);
        contour->setSafetyContour(safetyContour);
        Found inPass, alone;
        ASSERT_EQ(check(pass, contour, zone, inPass, false), S_OK);
        // Has no shapes kept from earlier areas, so its findings are the reference for this step.
        SafetyNavigation fresh;
        ASSERT_EQ(check(fresh, contour, zone, alone), S_OK);
        // Without this, two empty results would agree and prove nothing.
        EXPECT_FALSE(alone.classes.empty());
        EXPECT_EQ(inPass.classes, alone.classes);
        EXPECT_EQ(inPass.soundingIndexes, alone.soundingIndexes);
    }
}

TEST_F(SafetyCheck, RefusesWhatItCannotCheck)
{
    SafetyNavigation nav;
    auto contour = std::make_shared<SafetyContour>();
    std::shared_ptr<SafetyResults> results;
    // Has to come before any setter call, as it tests an object with no contour, area or database.
    EXPECT_EQ(nav.run(results), E_UNEXPECTED);  // nothing set up
    EXPECT_EQ(nav.setQueryFilter(nullptr), E_POINTER);
    EXPECT_EQ(nav.setDatabase(nullptr), E_POINTER);
    std::shared_ptr<DataSetIterator> used;
    EXPECT_EQ(nav.dataSetsUsed(used), E_UNEXPECTED);

    geo::TGeoPolygone two;
    two.add(geo::toGeoPoint(10.1, 54.05));
    two.add(geo::toGeoPoint(10.2, 54.05));
    EXPECT_EQ(nav.setArea(two), E_INVALIDARG);

    // An area without extent checks nothing: the run succeeds without items.
    geo::TGeoPolygone flat;
    // Three points along one parallel, at 10.10, 10.11 and 10.12: enough to pass the point count,
    // but they enclose nothing.
    for (int i = 0; i < 3; ++i) flat.add(geo::toGeoPoint(10.1 + 0.01 * i, 54.05));
    ASSERT_EQ(nav.setQueryFilter(contour), S_OK);
    EXPECT_EQ(nav.setArea(flat), S_FALSE);
    ASSERT_EQ(nav.setDatabase(*db), S_OK);
    ASSERT_EQ(nav.run(results), S_OK);
    EXPECT_EQ(results->size(), 0u);

    // A database without data in the area is skipped by the caller.
    Found found;
    // The zone lies about ten degrees east of the zones used on the generated cells.
    EXPECT_EQ(check(nav, contour, box(20.0, 54.0, 20.1, 54.1), found), E_NOINTERFACE);

    EXPECT_EQ(contour->setProperty(2, Variant("deep")), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(contour->setProperty(3, Variant(1.5)), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(contour->setProperty(7, Variant(int32_t(0))), E_INVALIDARG);
    EXPECT_EQ(nav.setNavigationFilter(std::make_shared<SafetyContour>()), E_INVALIDARG);  // not the query filter's
}

TEST_F(SafetyCheck, TwoWorkersCheckAtTheSameTime)
{
    // Each worker makes its own checker and contour, and only the database is shared, because a
    // checker's GEOS context belongs to one thread. Each of the 50 checks ends its pass, so shapes
    // are built anew each time.
    auto worker = [](std::vector<Found>& out) {
        SafetyNavigation nav;
        auto contour = std::make_shared<SafetyContour>();
        contour->setSafetyContour(10);
        for (int i = 0; i < 50; ++i) {
            Found f;
            if (check(nav, contour, box(10.00, 54.015, 10.195, 54.025), f) == S_OK) out.push_back(f);
        }
    };
    std::vector<Found> a, b;
    {
        // The threads join at the end of this block, so both lists are complete before they are
        // read.
        std::jthread first(worker, std::ref(a));
        std::jthread second(worker, std::ref(b));
    }
    // A run that fails adds nothing to the list, so a count below 50 reveals it.
    ASSERT_EQ(a.size(), 50u);
    ASSERT_EQ(b.size(), 50u);
    for (const std::vector<Found>* results : {&a, &b})
        for (const Found& f : *results) {
            EXPECT_EQ(f.classes, (std::vector<int32_t>{42, 42, 129}));
            EXPECT_EQ(f.soundingIndexes, (std::vector<uint32_t>{0, 1, 3}));
        }
}

// Two cells either side of the 180th meridian, a wreck in each, and a zone across it.
TEST(SafetyCheckAcross180, FindsTheWrecksOnBothSides)
{
    using korvan::s57gen::S57Cell;
    korvan::test::TempProgramFolder home;
    S57Cell east({"KV5EAST1", 5, 1, 550, 22000, "20260101", ""});
    east.addArea(302, {{18, "1"}}, {{{179.9, 10.0}, {179.9, 10.1}, {180.0, 10.1}, {180.0, 10.0}}});
    // A depth of 2 m is shallower than the 10 m contour set below, so position alone decides which
    // of the three wrecks is reported.
    east.addPoint(159, {{179, "2"}}, {179.99, 10.05});
    east.write(home / "cells");
    S57Cell west({"KV5WEST1", 5, 1, 550, 22000, "20260101", ""});
    // The shared edge is written as -180.0 here and as 180.0 in the eastern cell, though it is the
    // same meridian.
    west.addArea(302, {{18, "1"}}, {{{-180.0, 10.0}, {-180.0, 10.1}, {-179.9, 10.1}, {-179.9, 10.0}}});
    west.addPoint(159, {{179, "2"}}, {-179.99, 10.05});
    west.addPoint(159, {{179, "2"}}, {-179.95, 10.05});  // outside the zone
    west.write(home / "cells");
    import::CatalogueManager manager;
    ASSERT_EQ(manager.selectDatabase("(S57-180)"), S_OK);
    ASSERT_EQ(manager.importFolder((home / "cells").string()), S_OK);

    SafetyNavigation nav;
    auto contour = std::make_shared<SafetyContour>();
    contour->setSafetyContour(10);
    ASSERT_EQ(nav.setQueryFilter(contour), S_OK);
    // West is greater than east, meaning the 0.04 degree strip across the meridian. Read the long
    // way round, the zone would miss both wrecks at 179.99 and -179.99 and catch the one at
    // -179.95.
    ASSERT_EQ(nav.setArea(box(179.98, 10.04, -179.98, 10.06)), S_OK);
    ASSERT_EQ(nav.setDatabase(manager.database()), S_OK);
    std::shared_ptr<SafetyResults> results;
    ASSERT_EQ(nav.run(results), S_OK);
    std::vector<std::string> cells;
    for (std::shared_ptr<SafetyResultItem> item; results->next(item) == S_OK;) cells.push_back(cellNameOf(item->object()->id()));
    std::sort(cells.begin(), cells.end());
    // Each name must appear once; a second KV5WEST1 would mean the wreck outside the zone was
    // reported.
    EXPECT_EQ(cells, (std::vector<std::string>{"KV5EAST1", "KV5WEST1"}));
}

TEST(SafetyDates, S57DatesBecomeOleDates)
{
    // OLE dates count days from 30 December 1899, so that day is 0 and 1 January 2000 is 36526. An
    // empty result, the answer for text that is not a full valid date, would not compare equal to
    // 0.0.
    EXPECT_EQ(s57DateToOle("18991230"), 0.0);
    EXPECT_EQ(s57DateToOle("20000101"), 36526.0);
    EXPECT_FALSE(s57DateToOle("--0315"));     // periodic date
    EXPECT_FALSE(s57DateToOle("20260231"));   // no such day
    EXPECT_FALSE(s57DateToOle("2026"));
}

}  // namespace
}  // namespace ce::safety
