#pragma once
// The geometry of an S-57 feature record assembled from the vector records it points to, in
// degrees: a point from its node; a sounding group's soundings with their depths (metres, as
// SOMF gives them); a line from its edges in order and orientation, joined where an edge ends
// where the next begins and broken where it does not; an area's rings chained from its edges
// (each edge added where its start or end meets the ring's loose end, the first such edge of
// the record's order taken), the ring with the largest rectangle first, the others after it in
// the order they were found.

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/chartengine/import/S57Records.h"

namespace ce::import::s57 {

// A position in degrees, with the store's position it makes. Positions compare by their degrees.
struct Vertex {
    double x = 0;  // longitude, degrees
    double y = 0;  // latitude, degrees
    GeoPoint at{};
    friend bool operator==(const Vertex& a, const Vertex& b) { return a.x == b.x && a.y == b.y; }
};

struct FeatureGeometry {
    enum class Kind { None, Point, Soundings, Lines, Area };
    Kind kind = Kind::None;
    // Point: one part of one vertex; soundings: one part; lines: each line; area: its rings.
    std::vector<std::vector<Vertex>> parts;
    std::vector<double> depths;  // soundings, one per vertex
};

// What assembling a feature's geometry needs to name it in a warning.
struct FeatureNaming {
    std::string layer;  // the acronym of its class, or "Generic" for a class the dictionary lacks
};

// The vertices of edges as an area's rings take them (the start node, the edge's coordinates,
// the end node), made once for each edge of the records; the records do not change meanwhile.
class EdgeVertices {
public:
    explicit EdgeVertices(const CellRecords& records) : records_(records) {}
    // The vertices of an edge of the records; they stay while the EdgeVertices do.
    const std::vector<Vertex>& of(const VectorRecord& edge);

private:
    static constexpr int32_t kDense = 1 << 20;  // edges of lower record ids are found by place
    const CellRecords& records_;
    std::deque<std::vector<Vertex>> dense_;
    std::vector<int32_t> placeOf_;
    std::unordered_map<int32_t, std::vector<Vertex>> sparse_;
};

// Warnings (an edge or node the record points to that is not there, a ring that does not
// close) are added to `warnings`; what could be assembled is kept. `edges` are of `records`.
FeatureGeometry assembleGeometry(const FeatureRecord& feature, const CellRecords& records, EdgeVertices& edges,
                                 const FeatureNaming& naming, std::vector<std::string>& warnings);

}  // namespace ce::import::s57
