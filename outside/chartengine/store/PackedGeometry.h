#pragma once
// Reads the packed metrics of a chart object (format 0, the layout PackedMetrics.h writes) back
// into positions: a point, line edges, area faces (outer ring first, then holes) or a 3-D point set.

#include <cstdint>
#include <span>
#include <vector>

#include "outside/chartengine/store/PackedMetrics.h"

namespace ce {

struct ObjectGeometry {
    uint32_t kind = 0;                 // GeometryKind; 0 when there is none
    GeoPoint point{};                  // kind 1
    std::vector<GeoChain> edges;       // kind 2
    std::vector<GeoFace> faces;        // kind 3: consecutive edges of a ring share their joining point
    std::vector<GeoPoint3D> points3D;  // kind 6
};

// False for a damaged or short array, another format or an unknown geometry kind, and `out` then
// holds no geometry (kind 0). Attribute lists are skipped (i32 code, u16 value type, value); a
// value type of unknown size is damage. `out` may hold an earlier object's geometry: it is
// replaced whole (the vectors of the other kinds emptied), the room of its vectors kept, so that
// a reader of many objects that keeps one geometry allocates only where an object outgrows it.
bool readGeometry(std::span<const uint8_t> metrics, ObjectGeometry& out);

}  // namespace ce
