/*
 * Supplies radar tests with a frame computed from plain numbers instead of a chart view, and with
 * two receivers that record callbacks for the test to read afterwards, even when they arrive on
 * another thread.
 */
#pragma once
// Small fixtures of the radar overlay's tests: a flat chart frame, sweeps, a recording owner.

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/view/Projection.h"
#include "outside/chartengine/view/Viewport.h"
#include "targets/radar/EchoRaster.h"
#include "targets/radar/RadarNeeds.h"

namespace korvan::targets::test {

// A view of `size` at 1:scale centred on `centre`, turned by `rotationDeg`.
inline RadarViewFrame FlatFrame(QSize size, ce::GeoPoint centre, int32_t scale, double rotationDeg = 0)
{
    // Only the geometry is filled in; a test that needs an own-ship position sets it on the
    // returned frame.
    RadarViewFrame f;
    ce::ProjectionInit init;
    init.scale = scale;
    init.center = centre;
    ce::Projection p;
    p.setScreenSize(size);
    p.put(init);
    ce::Viewport v;
    v.setRotation(rotationDeg);
    f.conversion.put(p, &v);
    f.client = size;
    f.centre = centre;
    f.rotationRad = rotationDeg * 3.14159265358979 / 180.0;
    return f;
}

inline ce::GeoPoint Deg(double lon, double lat) { return {ce::geo::deg2nrm(lon), ce::geo::deg2nrm(lat)}; }

// A call that drew nothing still counts as an attempt, and new scenes are counted whether or not
// anything was drawn.
struct RecordingOwner : OwnerForRadar {
    void EchoesRendered(bool drawn, bool newScene) override
    {
        ++attempts;
        if (drawn) ++renders;
        if (newScene) ++newScenes;
    }
    std::atomic<int> attempts{0}, renders{0}, newScenes{0};
};

// The mutex makes this type non-copyable, so a callback has to refer to the test's own object.
struct RecordingStatus {
    void operator()(int32_t code, int32_t stage, int32_t error, int32_t, const std::string&)
    {
        std::lock_guard g(lock);
        codes.push_back({code, stage, error});
    }
    struct Entry {
        int32_t code, stage, error;
    };
    std::vector<Entry> Codes()
    {
        // The copy is made under the lock, so the caller can walk it while further codes are
        // added.
        std::lock_guard g(lock);
        return codes;
    }
    std::mutex lock;
    std::vector<Entry> codes;
};

}  // namespace korvan::targets::test
