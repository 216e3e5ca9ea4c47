#pragma once
// A stored object put straight into the started main window's mariner object store: a header of
// the kind and one point record for each position or chart box pixel, numbered from 1.

#include <gtest/gtest.h>

#include <QPoint>

#include <cstdio>
#include <functional>
#include <vector>

#include "chartview/MapView.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"
#include "objects/StoreKeys.h"
#include "overlay/objects/ObjectStoreWrites.h"

namespace korvan::mainwindow::test {

// `fill` completes point n (0 = the first) before it is stored; the header takes the first
// point's position and time. False (with a test failure) when a write failed.
inline bool StoreObjectAtPositions(TForm1& form, int16_t kind, int32_t id, const std::vector<ce::GeoPoint>& points,
                                   const std::function<void(objects::PointRecord&, int)>& fill = {})
{
    rec::RecordEngine& engine = form.MarinerObjectStore()->store.Engine();
    for (int n = 0; n < int(points.size()); ++n) {
        objects::PointRecord p;
        p.id = id;
        p.number = uint16_t(n + 1);
        p.lat = overlay::StoreLatitude(points[size_t(n)]);
        p.lon = overlay::StoreLongitude(points[size_t(n)]);
        if (fill) fill(p, n);
        EXPECT_EQ(engine.InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
        if (n > 0) continue;
        objects::IdRecord h;
        h.kind = kind;
        h.id = id;
        h.lat1 = p.lat;
        h.lon1 = p.lon;
        h.time = p.time;
        h.type = 2;
        EXPECT_EQ(engine.InsertRecord(objects::kIdFile, rec::Bytes(h)), 0);
    }
    return !::testing::Test::HasFailure();
}

// The same at chart box pixels of the main view.
inline bool StoreObjectAt(TForm1& form, int16_t kind, int32_t id, const std::vector<QPoint>& pixels,
                          const std::function<void(objects::PointRecord&, int)>& fill = {})
{
    std::vector<ce::GeoPoint> points;
    for (int n = 0; n < int(pixels.size()); ++n) {
        ce::GeoPoint at{};
        if (!form.MapBoxView->ScreenToGeo(pixels[size_t(n)], at)) {
            ADD_FAILURE() << "pixel " << n << " is off the chart";
            return false;
        }
        points.push_back(at);
    }
    return StoreObjectAtPositions(form, kind, id, points, fill);
}

// The objects of `kind` in the started main window's store, in id order.
inline std::vector<objects::IdRecord> StoredObjectsOfKind(TForm1& form, int16_t kind)
{
    std::vector<objects::IdRecord> found;
    rec::RecordEngine& engine = form.MarinerObjectStore()->store.Engine();
    objects::IdRecord h;
    for (rec::Status s = engine.ReadAtLeast(objects::KindIdIndex, objects::StoreKey::KindId(engine, kind, 0), rec::Bytes(h));
         s == rec::kNoError && h.kind == kind; s = engine.ReadNext(objects::KindIdIndex, rec::Bytes(h)))
        found.push_back(h);
    return found;
}

// The marks (kind 5).
inline std::vector<objects::IdRecord> StoredMarks(TForm1& form) { return StoredObjectsOfKind(form, objects::kKindSymbol); }

// A route stored at chart box pixels and loaded into the primary route as the selected route in
// hand, named `name` (Windows-1252). False (with a test failure) when it could not be.
inline bool StoredRouteInHand(TForm1& form, int32_t id, const std::vector<QPoint>& pixels, const char* name)
{
    if (!StoreObjectAt(form, objects::kKindRoute, id, pixels)) return false;
    core::R_typ& route = core::PrimaryRoute;
    route = {};
    objects::RouteLoadOutcome outcome;
    if (!form.MarinerObjectStore()->store.LoadStoredRoute(id, route, {}, outcome)) {
        ADD_FAILURE() << "route " << id << " was not loaded";
        return false;
    }
    core::ActiveRoute = &route;
    route.state = 1;
    std::snprintf(route.name, sizeof route.name, "%s", name);
    return true;
}

}  // namespace korvan::mainwindow::test
