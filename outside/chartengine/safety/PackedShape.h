#pragma once
// Reads the packed metrics of a chart object (format 0, as the store writes them) into the
// positions the safety checks test: a point, line edges, area faces or a 3-D point set.

#include <cstdint>
#include <span>
#include <vector>

#include "outside/chartengine/store/PackedMetrics.h"

namespace ce::safety {

struct PackedShape {
    uint32_t kind = 0;                 // GeometryKind
    GeoPoint point{};                  // kind 1
    std::vector<GeoChain> edges;       // kind 2
    std::vector<GeoFace> faces;        // kind 3: rings of each face, outer ring first
    std::vector<GeoPoint3D> points3D;  // kind 6
};

// False for a damaged array or another format.
bool readPackedShape(std::span<const uint8_t> metrics, PackedShape& out);

}  // namespace ce::safety
