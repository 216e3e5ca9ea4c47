#pragma once
// A GEOS context of one thread's checker, and owning handles of geometries made in it.
// Everything here uses the re-entrant (_r) API, so two checkers on two threads never share state.

#include <memory>
#include <span>
#include <vector>

#include <geos_c.h>

namespace ce::safety {

// A position in degrees, the longitude already unwrapped around the check area.
struct XY {
    double x;
    double y;
};

class GeosContext {
public:
    GeosContext();
    ~GeosContext();
    GeosContext(const GeosContext&) = delete;
    GeosContext& operator=(const GeosContext&) = delete;
    GEOSContextHandle_t handle() const { return handle_; }

    struct GeometryDeleter {
        GEOSContextHandle_t context;
        void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(context, g); }
    };
    struct PreparedDeleter {
        GEOSContextHandle_t context;
        void operator()(const GEOSPreparedGeometry* g) const { GEOSPreparedGeom_destroy_r(context, g); }
    };
    using Geometry = std::unique_ptr<GEOSGeometry, GeometryDeleter>;
    using Prepared = std::unique_ptr<const GEOSPreparedGeometry, PreparedDeleter>;

    // Null when GEOS refuses the input (too few points for the kind).
    Geometry point(XY p) const;
    Geometry lineString(std::span<const XY> points) const;
    // Rings are closed here when they are not; the first is the shell, the rest holes.
    Geometry polygon(const std::vector<std::vector<XY>>& rings) const;
    Geometry collection(int type, std::vector<Geometry> parts) const;
    Prepared prepare(const GEOSGeometry& g) const;

private:
    GEOSCoordSequence* sequence(std::span<const XY> points, bool close) const;
    GEOSContextHandle_t handle_;
};

}  // namespace ce::safety
