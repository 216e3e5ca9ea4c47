/*
 * Turns a feature record's spatial pointers into a geometry of vertex lists, choosing the assembly
 * by the feature's primitive. Points and soundings take their positions from one node, lines
 * follow their edges in pointer order, and areas chain edges into rings by matching end positions.
 * Stored coordinates are divided by the cell's factors on the way. Areas draw their edge vertices
 * from a cache the caller passes in, so an edge shared by neighbouring areas is built once. A
 * feature that cannot be assembled keeps the geometry's initial state, in some cases with a
 * warning.
 */
#include "outside/chartengine/import/S57Geometry.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <optional>

#include "outside/chartengine/geo/Units.h"

namespace ce::import::s57 {

namespace {

// The object class of sounding groups (SOUNDG).
constexpr int kClassSoundings = 129;
// How far apart (degrees) the end of one edge and the start of the next may be for a line to
// run on through them.
constexpr double kLineJoinDegrees = 0.00000001;

// Divisors that turn stored coordinates into degrees and depths. They are doubles so that the
// division keeps its fraction: with a position factor of 10000000, a stored 123456789 becomes
// 12.3456789.
struct Scale {
    double position;  // COMF
    double depth;     // SOMF
};

Vertex vertexAt(double x, double y) { return {x, y, geo::toGeoPoint(x, y)}; }
Vertex vertexOf(const Coordinate& c, const Scale& s) { return vertexAt(c.x / s.position, c.y / s.position); }

// The position of a node (an isolated node for kIsolatedNode, else a connected one); nothing
// when there is none or it has no coordinates.
std::optional<Vertex> nodeAt(const CellRecords& records, int rcnm, int32_t rcid, const Scale& s)
{
    // Any record name other than the isolated node's is looked up as a connected node.
    const VectorRecord* node = records.vector(rcnm == kIsolatedNode ? kIsolatedNode : kConnectedNode, rcid);
    if (!node || !(node->hasFlat || node->hasDeep)) return std::nullopt;
    return node->coordinates.empty() ? vertexAt(0, 0) : vertexOf(node->coordinates.front(), s);
}

std::string rcidText(int32_t rcid) { return std::to_string(rcid); }

void assemblePoint(const FeatureRecord& f, const CellRecords& records, const Scale& s, FeatureGeometry& g,
                   std::vector<std::string>& warnings)
{
    if (f.spatial.empty()) return;
    const SpatialPointer p = f.spatial.front().empty() ? SpatialPointer{} : f.spatial.front().front();
    const std::optional<Vertex> at = p.rcid == -1 ? std::nullopt : nodeAt(records, p.rcnm, p.rcid, s);
    if (!at) {
        warnings.push_back("Failed to fetch " + std::to_string(p.rcnm) + "/" + rcidText(p.rcid) +
                           " point geometry for point feature.\nFeature will have empty geometry.");
        return;
    }
    // The kind is set only once the node is found, so a failed lookup leaves the geometry as it
    // was constructed.
    g.kind = FeatureGeometry::Kind::Point;
    g.parts = {{*at}};
}

void assembleSoundings(const FeatureRecord& f, const CellRecords& records, const Scale& s, FeatureGeometry& g)
{
    // A sounding group hangs on exactly one node that holds all its positions; with another number
    // of pointers in the first field the geometry stays empty, without a warning.
    if (f.spatial.empty() || f.spatial.front().size() != 1) return;
    const SpatialPointer& p = f.spatial.front().front();
    const VectorRecord* node = records.vector(p.rcnm == kIsolatedNode ? kIsolatedNode : kConnectedNode, p.rcid);
    if (!node || !(node->hasFlat || node->hasDeep) || node->coordinates.empty()) return;
    g.kind = FeatureGeometry::Kind::Soundings;
    g.parts.emplace_back();
    for (const Coordinate& c : node->coordinates) {
        g.parts.back().push_back(vertexOf(c, s));
        // Depths run parallel to the vertices of the single part, so exactly one is pushed per
        // coordinate. A stored z of 125 with a sounding factor of 10 gives 12.5; a node with flat
        // coordinates has no z and gets 0.
        g.depths.push_back(node->hasFlat ? 0.0 : c.z / s.depth);
    }
}

// The first and last node of an edge: of its first pointer field's two pointers, or of its two
// pointer fields' first pointers.
struct EdgeNodes {
    int32_t first = -1;
    int32_t last = -1;
    bool second = true;  // false when the edge has one pointer and no second field
};

// Needs at least one pointer field, which the caller checks first. A missing node comes back as
// -1; `second` is cleared only where there is no place at all for an end node, as the caller words
// its warning differently then.
EdgeNodes nodesOf(const VectorRecord& edge)
{
    EdgeNodes n;
    const std::vector<SpatialPointer>& a = edge.pointers.front();
    if (a.size() == 1) {
        n.first = a[0].rcid;
        if (edge.pointers.size() < 2) {
            n.second = false;
            return n;
        }
        n.last = edge.pointers[1].empty() ? -1 : edge.pointers[1][0].rcid;
        return n;
    }
    n.first = a.empty() ? -1 : a[0].rcid;
    n.last = a.size() > 1 ? a[1].rcid : -1;
    return n;
}

std::string corruptNote(const FeatureNaming& naming, int32_t rcid, bool spaced)
{
    return "Feature OBJL=" + naming.layer + ", RCID=" + rcidText(rcid) + " may have corrupt or" + (spaced ? " " : "") +
           "missing geometry.";
}

void assembleLines(const FeatureRecord& f, const CellRecords& records, const Scale& s, const FeatureNaming& naming,
                   FeatureGeometry& g, std::vector<std::string>& warnings)
{
    // Starts with one empty part so that lines.back() is valid from the first edge on.
    std::vector<std::vector<Vertex>> lines(1);
    for (const std::vector<SpatialPointer>& field : f.spatial) {
        Vertex last{};
        for (const SpatialPointer& p : field) {
            const bool reverse = p.orientation == kOrientationReverse;
            // The pointer field has no record id of its own: its warnings name record 0.
            const VectorRecord* edge = records.vector(kEdge, p.rcid);
            if (!edge) {
                warnings.push_back("Couldn't find spatial record " + rcidText(p.rcid) + ".\n" + corruptNote(naming, 0, false));
                continue;
            }
            if (edge->pointers.empty()) {
                warnings.push_back("Unable to fetch start node for RCID " + rcidText(p.rcid) + ".\n" +
                                   corruptNote(naming, 0, false));
                continue;
            }
            EdgeNodes nodes = nodesOf(*edge);
            if (!nodes.second) {
                warnings.push_back("Unable to fetch end node for RCID " + rcidText(p.rcid) + ".\n" +
                                   corruptNote(naming, 0, false));
                continue;
            }
            // An edge used in reverse swaps its nodes here and has its coordinates read from the
            // back below; both are needed for the line to run on in one direction.
            if (reverse) std::swap(nodes.first, nodes.last);
            const std::optional<Vertex> start =
                nodes.first == -1 ? std::nullopt : nodeAt(records, kConnectedNode, nodes.first, s);
            // Without its start node the whole edge is skipped, and `last` still holds the end of
            // the edge before it.
            if (!start) {
                warnings.push_back("Unable to fetch start node RCID=" + rcidText(nodes.first) + ".\n" +
                                   corruptNote(naming, f.rcid, true));
                continue;
            }
            Vertex at = *start;
            // The first edge puts its start node into the empty part. A later one that starts
            // where the line ended adds no start vertex, which would repeat the last one; one that
            // starts elsewhere opens a new part. After an end at x 10, a start at 10.000000005
            // runs on, while one at 10.00000002 does not.
            if (lines.back().empty()) {
                lines.back().push_back(at);
            } else if (std::abs(last.x - at.x) > kLineJoinDegrees || std::abs(last.y - at.y) > kLineJoinDegrees) {
                lines.emplace_back(1, at);
            }
            const std::vector<Coordinate>& c = edge->hasFlat ? edge->coordinates : std::vector<Coordinate>{};
            for (size_t i = 0; i < c.size(); ++i) {
                at = vertexOf(c[reverse ? c.size() - 1 - i : i], s);
                lines.back().push_back(at);
            }
            // Set before the end node is looked up: if that node is missing, the vertices added so
            // far stay and the next edge is compared with the last of them.
            last = at;
            const std::optional<Vertex> end = nodes.last == -1 ? std::nullopt : nodeAt(records, kConnectedNode, nodes.last, s);
            if (!end) {
                warnings.push_back("Unable to fetch end node RCID=" + rcidText(nodes.last) + ".\n" +
                                   corruptNote(naming, f.rcid, true));
                continue;
            }
            lines.back().push_back(*end);
            last = *end;
        }
    }
    // A lone part of fewer than two vertices is no line and leaves the geometry empty; once there
    // are several parts, their lengths are not tested.
    if (lines.size() > 1 || lines.back().size() >= 2) {
        g.kind = FeatureGeometry::Kind::Lines;
        g.parts = std::move(lines);
    }
}

// Adds an edge to a ring, forwards or backwards, leaving out its first vertex where it repeats
// the ring's last.
void addToRing(std::vector<Vertex>& ring, const std::vector<Vertex>& edge, bool reverse)
{
    // Edges must have at least two vertices, as the callers ensure. For a ring A B and an edge C B
    // added backwards, the edge reads B C, its B is skipped and the ring becomes A B C.
    const size_t n = edge.size();
    size_t skip = !ring.empty() && ring.back() == edge[reverse ? n - 1 : 0] ? 1 : 0;
    for (size_t i = skip; i < n; ++i) ring.push_back(edge[reverse ? n - 1 - i : i]);
}

// The edges that start or end at each vertex, in the order of the edges, for the chaining of
// rings from many edges.
class EdgeEnds {
public:
    explicit EdgeEnds(const std::vector<const std::vector<Vertex>*>& edges)
    {
        ends_.reserve(edges.size() * 2);
        for (uint32_t e = 0; e < edges.size(); ++e) {
            const std::vector<Vertex>& edge = *edges[e];
            if (edge.size() < 2) continue;
            ends_.push_back({keyOf(edge.front()), e});
            // A closed edge has both ends at one position and is entered once.
            if (!(edge.back() == edge.front())) ends_.push_back({keyOf(edge.back()), e});
        }
        // Entries sort by position, then by edge number, so the entries of one position lie
        // together with the lowest edge first. firstUnused depends on this to pick the same edge
        // as the plain scan in ringsOf.
        std::sort(ends_.begin(), ends_.end());
    }
    // The first edge not yet used that starts or ends at `v`; -1 when there is none.
    long firstUnused(const Vertex& v, const std::vector<bool>& used) const
    {
        const Key key = keyOf(v);
        for (auto it = std::lower_bound(ends_.begin(), ends_.end(), End{key, 0}); it != ends_.end() && it->key == key; ++it)
            if (!used[it->edge]) return long(it->edge);
        return -1;
    }

private:
    // Positions compare exactly: the key is their bits (they are quotients of integers, never
    // -0 or NaN).
    struct Key {
        uint64_t x, y;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    // The member order matters: the defaulted comparison looks at `key` before `edge`, and a
    // search for edge 0 therefore lands on the first entry of a position.
    struct End {
        Key key;
        uint32_t edge;
        friend auto operator<=>(const End&, const End&) = default;
    };
    // The order of the bit patterns need not follow the numeric order, since the index is only
    // searched for equal positions.
    static Key keyOf(const Vertex& v) { return {std::bit_cast<uint64_t>(v.x), std::bit_cast<uint64_t>(v.y)}; }
    std::vector<End> ends_;
};

// Above this many edges, an area's rings are chained through an index of the edges' ends.
constexpr size_t kIndexedEdges = 12;

// Rings chained from the edges; false when a ring does not close. Each ring starts with the
// first edge not yet used and goes on with the first edge not yet used that starts (added
// forwards) or ends (added backwards) where the ring ends.
bool ringsOf(const std::vector<const std::vector<Vertex>*>& edges, std::vector<std::vector<Vertex>>& rings)
{
    bool closedAll = true;
    std::vector<bool> used(edges.size(), false);
    std::optional<EdgeEnds> ends;
    if (edges.size() > kIndexedEdges) ends.emplace(edges);
    // Both ways yield the lowest-numbered unused edge that touches `end`, so kIndexedEdges affects
    // the cost and not the rings.
    auto next = [&](const Vertex& end) -> long {
        if (ends) return ends->firstUnused(end, used);
        for (size_t e = 0; e < edges.size(); ++e)
            if (!used[e] && edges[e]->size() >= 2 && (edges[e]->front() == end || edges[e]->back() == end)) return long(e);
        return -1;
    };
    size_t remaining = edges.size(), first = 0;
    // `remaining` must drop with each edge marked used: while it is above 0 an unused edge exists,
    // and that alone keeps the search for `first` inside the vector.
    while (remaining > 0) {
        while (used[first]) ++first;
        used[first] = true;
        --remaining;
        // An edge too short to have two ends is used up without making a ring and does not count
        // as a failure to close.
        if (edges[first]->size() < 2) continue;
        std::vector<Vertex> ring;
        if (rings.empty()) {
            size_t all = 0;
            for (const std::vector<Vertex>* e : edges) all += e->size();
            ring.reserve(all);
        }
        addToRing(ring, *edges[first], false);
        // Edges A-B, C-B and C-A chain as A B, then A B C with the second edge backwards, then A B
        // C A, which is closed. An edge that is closed by itself skips the loop and is a ring of
        // its own.
        while (!(ring.front() == ring.back()) && remaining > 0) {
            const long e = next(ring.back());
            if (e < 0) break;
            const std::vector<Vertex>& edge = *edges[size_t(e)];
            addToRing(ring, edge, edge.back() == ring.back());
            used[size_t(e)] = true;
            --remaining;
        }
        // An open ring is still handed back; the result only tells the caller that at least one
        // did not close.
        if (!(ring.front() == ring.back())) closedAll = false;
        rings.push_back(std::move(ring));
    }
    return closedAll;
}

// The area of the ring's bounding rectangle in square degrees, good enough to rank rings: a hole
// lies inside its outer ring, so its rectangle cannot be the larger one. The ring must not be
// empty.
double rectangleArea(const std::vector<Vertex>& ring)
{
    double minX = ring.front().x, maxX = minX, minY = ring.front().y, maxY = minY;
    for (const Vertex& v : ring) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    return (maxX - minX) * (maxY - minY);
}

void assembleArea(const FeatureRecord& f, const CellRecords& records, EdgeVertices& vertices, const FeatureNaming& naming,
                  FeatureGeometry& g, std::vector<std::string>& warnings)
{
    std::vector<const std::vector<Vertex>*> edges;
    for (const std::vector<SpatialPointer>& field : f.spatial) {
        for (const SpatialPointer& p : field) {
            const VectorRecord* edge = records.vector(kEdge, p.rcid);
            if (!edge) {
                warnings.push_back("Couldn't find spatial record " + rcidText(p.rcid) + ".\n" + corruptNote(naming, 0, false));
                continue;
            }
            // The pointer's orientation is not used here, because ringsOf finds each edge's
            // direction from its ends. The pointers kept must stay valid while further edges are
            // asked for, so the cache may not move vertex lists it has already made.
            edges.push_back(&vertices.of(*edge));
        }
    }
    std::vector<std::vector<Vertex>> rings;
    const bool closed = ringsOf(edges, rings);
    // The ring with the largest rectangle is the outer one; without one of some size, none.
    double largest = 0;
    // rings.size() stands for no outer ring. The strict comparison below keeps the first of equal
    // rings and passes over those of zero area.
    size_t outer = rings.size();
    for (size_t r = 0; r < rings.size(); ++r)
        if (const double a = rectangleArea(rings[r]); a > largest) largest = a, outer = r;
    if (outer < rings.size()) {
        g.kind = FeatureGeometry::Kind::Area;
        // The outer ring goes first and the others follow in the order they were chained; users of
        // the parts can tell them apart only by that position.
        g.parts.push_back(std::move(rings[outer]));
        for (size_t r = 0; r < rings.size(); ++r)
            if (r != outer) g.parts.push_back(std::move(rings[r]));
        for (const std::vector<Vertex>& ring : g.parts)
            if (!(ring.front() == ring.back())) warnings.push_back("Non closed ring detected.");
    }
    if (!closed)
        warnings.push_back("Polygon assembly has failed for feature FIDN=" + std::to_string(f.number) +
                           ",FIDS=" + std::to_string(f.subdivision) + ".\nGeometry may be missing or incomplete.");
}

}  // namespace

// Builds an edge's vertices on first request, as start node, own coordinates, end node, and
// returns the stored list afterwards. An empty result is stored as well, so it is not built again.
const std::vector<Vertex>& EdgeVertices::of(const VectorRecord& edge)
{
    std::vector<Vertex>* made = nullptr;
    if (edge.rcid >= 0 && edge.rcid < kDense) {
        // placeOf_ maps a record id to an index in dense_, with -1 for an edge not made yet. It at
        // least doubles when it grows: at size 100, id 100 takes it to 200 entries, so rising ids
        // do not resize it each time.
        if (size_t(edge.rcid) >= placeOf_.size()) placeOf_.resize(std::max(size_t(edge.rcid) + 1, placeOf_.size() * 2), -1);
        int32_t& at = placeOf_[size_t(edge.rcid)];
        if (at >= 0) return dense_[size_t(at)];
        at = int32_t(dense_.size());
        made = &dense_.emplace_back();
    } else {
        const auto [it, added] = sparse_.try_emplace(edge.rcid);
        if (!added) return it->second;
        made = &it->second;
    }
    const Scale s{double(records_.coordinateFactor()), double(records_.soundingFactor())};
    std::vector<Vertex>& line = *made;
    line.reserve(edge.coordinates.size() + 2);
    const std::vector<SpatialPointer>* nodes = edge.pointers.empty() ? nullptr : &edge.pointers.front();
    // A node that is not found is left out without a warning; the edge then ends at its nearest
    // own coordinate, and a ring through it may fail to close.
    if (nodes && !nodes->empty() && (*nodes)[0].rcid != -1)
        if (auto v = nodeAt(records_, kConnectedNode, (*nodes)[0].rcid, s)) line.push_back(*v);
    if (edge.hasFlat)
        for (const Coordinate& c : edge.coordinates) line.push_back(vertexOf(c, s));
    int32_t end = -1;
    // The end node is the second pointer of the first field or, failing that, the first pointer of
    // the second field, the same two layouts that nodesOf reads.
    if (nodes && nodes->size() > 1) end = (*nodes)[1].rcid;
    else if (nodes && edge.pointers.size() > 1 && !edge.pointers[1].empty()) end = edge.pointers[1][0].rcid;
    if (end != -1)
        if (auto v = nodeAt(records_, kConnectedNode, end, s)) line.push_back(*v);
    return line;
}

// `edges` must be built over the same `records`, since it takes its factors and nodes from the
// records it holds itself. A primitive other than point, line or area gives an empty geometry
// without a warning.
FeatureGeometry assembleGeometry(const FeatureRecord& feature, const CellRecords& records, EdgeVertices& edges,
                                 const FeatureNaming& naming, std::vector<std::string>& warnings)
{
    const Scale s{double(records.coordinateFactor()), double(records.soundingFactor())};
    FeatureGeometry g;
    switch (feature.primitive) {
    case kPrimitivePoint:
        if (feature.objectClass == kClassSoundings) assembleSoundings(feature, records, s, g);
        else assemblePoint(feature, records, s, g, warnings);
        break;
    case kPrimitiveLine: assembleLines(feature, records, s, naming, g, warnings); break;
    case kPrimitiveArea: assembleArea(feature, records, edges, naming, g, warnings); break;
    default: break;
    }
    return g;
}

}  // namespace ce::import::s57
