// Own ship driven over generated cells: the chart view's danger check finds the safety contour,
// a restricted area and a wreck ahead, and the alert manager raises and rectifies the chart
// danger alerts from what the check reports.
// The test support names a member "signals": it comes before any Qt header.
#include "alerts/test/AlertTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>

#include "alerts/windows/OwnShipDangerCheck.h"
#include "chartview/DangerCheckWorker.h"
#include "chartview/test/ViewFixture.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/TestCells.h"

namespace korvan::alerts::test {
namespace {

using ce::geo::toGeoPoint;

// The generated test cells, written and imported once per run (as the chart view's tests do).
std::shared_ptr<ce::Database> generatedCells()
{
    static korvan::test::TempProgramFolder home;
    static const bool written = [] {
        korvan::s57gen::writeTestCells(home / "cells");
        return true;
    }();
    (void)written;
    return chartview::test::importedDatabase(home / "cells", "(S57-gen)");
}

struct OwnShipDangerAlerts : AlertFixture {
    void SetUp() override
    {
        Make(2);
        db = generatedCells();
        ASSERT_TRUE(db);
        h.start(db, toGeoPoint(10.2, 54.05), 50000);
        h.view.SetLogCallback([this](int32_t code, int32_t, chartview::MapView*, int32_t, const std::string&) {
            if (code == chartview::kNotifyDangerResults) ++checks;
        });
    }
    void TearDown() override { h.view.UnInit(); }

    // Own ship at a position; after the next finished check the handler runs.
    bool Step(double lon, double lat, double course)
    {
        const int before = checks;
        if (h.view.SetOwnShip(toGeoPoint(lon, lat), course, 20, false, 0) != 0) return false;
        QElapsedTimer t;
        t.start();
        while (checks == before && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (checks == before) return false;
        clock.Advance(1);
        links.ownShip = OwnShipOfView(h.view);
        OwnShipDangerCheckHandler(h.view, *manager, false, contour, dangers);
        return true;
    }
    bool Active(tagALARM_TYPES type) const
    {
        const TAlarm* a = FindType(type);
        return a && a->Active;
    }

    std::shared_ptr<ce::Database> db;
    chartview::test::ViewHarness h;
    std::atomic<int> checks{0};
    chartview::DangerList contour, dangers;
};

TEST_F(OwnShipDangerAlerts, RaisedAndRectifiedAsOwnShipRunsTowardsTheContourAndTheHazards)
{
    struct Leg {
        const char* name;
        double lon, lat, course;
        bool contourAlarm, areaWarning, hazardCaution;
        size_t listed;  // records in the alert list
    };
    const Leg legs[] = {
        {"over deep water", 10.11, 54.095, 90, false, false, false, 0},
        {"towards water shallower than the safety contour", 10.13, 54.03, 270, true, false, false, 1},
        {"onto the wreck and the restricted area", 10.15, 54.03, 0, false, true, true, 3},
        {"back over deep water", 10.11, 54.095, 90, false, false, false, 2},
    };
    ASSERT_EQ(h.view.StartDangerCheck(20), 0);
    ASSERT_EQ(h.view.SetDangerCheckParameters(20, 360, 0.1, 0, 0.2, false), 0);
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.name);
        ASSERT_TRUE(Step(leg.lon, leg.lat, leg.course));
        EXPECT_EQ(Active(AT_SAFETY_CONTOUR), leg.contourAlarm);
        EXPECT_EQ(Active(AT_SPECIAL_AREA_WARNING), leg.areaWarning);
        EXPECT_EQ(Active(AT_NAV_HAZARD_CAUTION), leg.hazardCaution);
        EXPECT_EQ(manager->Alerts().size(), leg.listed);
        if (leg.areaWarning) {
            const TAlarm* area = FindType(AT_SPECIAL_AREA_WARNING);
            EXPECT_EQ(area->Description, "Chart area: Restricted area");
            EXPECT_EQ(area->ExtraText, "(S57-test)");
            EXPECT_EQ(area->Key, 1524);
        }
    }
    // What stays after the last leg: the contour alarm and the area warning, rectified and
    // waiting for the operator's acknowledge.
    EXPECT_NE(FindType(AT_SAFETY_CONTOUR), nullptr);
    EXPECT_NE(FindType(AT_SPECIAL_AREA_WARNING), nullptr);
    h.view.SetOption(chartview::kOptionDangerWorker, 0);
}

}  // namespace
}  // namespace korvan::alerts::test
