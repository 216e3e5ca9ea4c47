/*
 * Holds the nested geometry of an edited object, answers getters on it and turns it into metrics
 * bytes and back. Saving descends from face to rings to edges to attributes, each level writing at
 * the position its parent passes on; a null output makes the whole descent only count. Loading
 * takes the same path: each level reads from the remainder of its parent's input and returns what
 * it consumed, so the parent can step over it. Ring and face walks keep their position in the
 * entry itself, so one entry supports one walk at a time.
 */
#include "manualupdates/model/GeometryEntries.h"

#include <cstring>
#include <memory>

#include "manualupdates/model/MetricsBytes.h"

namespace korvan::manualupdates {

using namespace korvan::win;

namespace {

HRESULT copyId(const uint8_t* identifier, uint8_t* out16)
{
    if (!out16) return E_POINTER;
    std::memcpy(out16, identifier, 16);
    return S_OK;
}

void writeRect(MetricsOutput& w, const GeoRect& r)
{
    w.i32(r.west);
    w.i32(r.south);
    w.i32(r.east);
    w.i32(r.north);
}

GeoRect readRect(MetricsInput& in)
{
    GeoRect r;
    r.west = in.i32();
    r.south = in.i32();
    r.east = in.i32();
    r.north = in.i32();
    return r;
}

// Reads a list: u32 count, then the entries, each read whole before it is appended (one whose
// reading throws is not); an entry that would write nothing (an edge without points, a ring
// without edges) empties the list and is malformed content.
template <class Entry>
uint32_t loadList(TGDList<Entry>& list, std::span<const uint8_t> bytes)
{
    list.Clear();
    MetricsInput in(bytes);
    const uint32_t n = in.u32();
    for (uint32_t i = 0; i < n; ++i) {
        auto entry = std::make_unique<Entry>();
        // The entry gets the whole remainder because its length is unknown until it has been read.
        // The unique_ptr destroys it if Load throws, while entries appended earlier stay in the
        // list.
        const uint32_t read = entry->Load(in.rest());
        // Measuring doubles as the emptiness test. An edge without points has already thrown in
        // its own Load, so this catches a ring with edge count 0.
        if (entry->Save(nullptr) == 0) {
            list.Clear();
            throw MetricsError(E_FAIL, "an empty edge or ring in the metrics array");
        }
        in.skip(read);
        list.Append(entry.release());
    }
    return uint32_t(in.consumed());
}

template <class Entry>
uint32_t saveList(const TGDList<Entry>& list, uint8_t* out)
{
    MetricsOutput w(out);
    w.u32(list.Count());
    // The entry writes through at() itself and advance only moves the count past it; while
    // measuring, at() is null, so the entry measures too.
    for (const Entry* e = list.First(); e; e = e->next) w.advance(e->Save(w.at()));
    return w.written();
}

// Stores the new position before handing it out. At the end the cursor becomes null, so another
// step gives S_FALSE and null again instead of starting over; a null out returns before the cursor
// moves.
template <class Entry, class Interface>
HRESULT walk(Entry* next, Entry*& cursor, Interface** out)
{
    if (!out) return E_POINTER;
    cursor = next;
    *out = next;
    return next ? S_OK : S_FALSE;
}

}  // namespace

// ---- nodes ----

HRESULT CNodeEntry::GetPosition(GeoPoint* out)
{
    if (!out) return E_POINTER;
    *out = position;
    return S_OK;
}

HRESULT CNodeEntry::GetId(uint8_t* out16) { return copyId(identifier, out16); }
HRESULT CNodeEntry::GetExtraData(void*, uint32_t) { return S_OK; }

uint32_t SaveNode(const CNodeEntry& node, uint8_t* out)
{
    MetricsOutput w(out);
    w.bytes(node.identifier, 16);
    w.i32(node.position.lon);
    w.i32(node.position.lat);
    w.advance(SaveAttributeList(node.attributes, w.at()));
    return w.written();
}

uint32_t LoadNode(CNodeEntry& node, std::span<const uint8_t> bytes)
{
    MetricsInput in(bytes);
    std::memcpy(node.identifier, in.bytes(16).data(), 16);
    node.position.lon = in.i32();
    node.position.lat = in.i32();
    in.skip(LoadAttributeList(node.attributes, in.rest()));
    return uint32_t(in.consumed());
}

// ---- edges ----

CEdgeEntry::CEdgeEntry(int32_t flags, uint32_t count, const GeoPoint* points, const uint8_t* identifier,
                       const GeoRect* bounds, int32_t allocationStep)
    : flags(flags), allocationStep(allocationStep)
{
    if (identifier) std::memcpy(this->identifier, identifier, 16);
    // A count without points only reserves: count 10 with null points gives PointCount 0 and room
    // for at least 10.
    if (count > 0) {
        this->points.reserve(count);
        if (points) this->points.assign(points, points + count);
    }
    if (bounds) this->bounds = *bounds;
    else if (points && count > 0) CalcPolylineBounds(points, count, &this->bounds);
}

CEdgeEntry::CEdgeEntry() = default;

HRESULT CEdgeEntry::GetType(int32_t* out)
{
    if (!out) return E_POINTER;
    *out = 2;
    return S_OK;
}

HRESULT CEdgeEntry::GetSubType(int32_t* out)
{
    if (!out) return E_POINTER;
    *out = 0;
    return S_OK;
}

// S_FALSE is a success code, so a caller must compare with S_OK; SUCCEEDED would be true for
// either answer. The same holds for the two flag tests below.
HRESULT CEdgeEntry::IsReversed() { return (flags & kEdgeReversed) ? S_OK : S_FALSE; }
HRESULT CEdgeEntry::TestFlag8() { return (flags & kEdgeFlag8) ? S_OK : S_FALSE; }
HRESULT CEdgeEntry::TestFlag4() { return (flags & kEdgeFlag4) ? S_OK : S_FALSE; }

HRESULT CEdgeEntry::GetBounds(GeoRect* out)
{
    if (!out) return E_POINTER;
    *out = bounds;
    return S_OK;
}

// The two ends don't count: 5 points give 3, and 0, 1 or 2 points give 0.
HRESULT CEdgeEntry::GetInnerPointCount(int32_t* out)
{
    if (!out) return E_POINTER;
    *out = points.size() < 3 ? 0 : int32_t(points.size() - 2);
    return S_OK;
}

HRESULT CEdgeEntry::GetFirstPoint(GeoPoint* out)
{
    if (!out) return E_POINTER;
    if (points.empty()) return E_FAIL;
    *out = points.front();
    return S_OK;
}

HRESULT CEdgeEntry::GetLastPoint(GeoPoint* out)
{
    if (!out) return E_POINTER;
    if (points.empty()) return E_FAIL;
    *out = points.back();
    return S_OK;
}

// Hands out a pointer into the edge's own vector, valid until the points are resized, freed or
// loaded again. With 5 points it addresses the 3 from index 1 on; the length comes from
// GetInnerPointCount.
HRESULT CEdgeEntry::GetInnerPoints(const GeoPoint** out)
{
    if (!out) return E_POINTER;
    *out = points.size() < 3 ? nullptr : points.data() + 1;
    return *out ? S_OK : S_FALSE;
}

HRESULT CEdgeEntry::Reserved() { return E_NOTIMPL; }
HRESULT CEdgeEntry::GetId(uint8_t* out16) { return copyId(identifier, out16); }
HRESULT CEdgeEntry::GetExtraData(void*, uint32_t) { return E_NOTIMPL; }

// Swapping with a temporary releases the memory, where clear() would keep the capacity.
void CEdgeEntry::FreePoints() { std::vector<GeoPoint>().swap(points); }

uint32_t CEdgeEntry::Save(uint8_t* out) const
{
    if (points.empty()) return 0;
    MetricsOutput w(out);
    w.bytes(identifier, 16);
    w.i32(flags);
    writeRect(w, bounds);
    w.u32(uint32_t(points.size()));
    for (const GeoPoint& p : points) {
        w.i32(p.lon);
        w.i32(p.lat);
    }
    w.advance(SaveAttributeList(attributes, w.at()));
    return w.written();
}

uint32_t CEdgeEntry::Load(std::span<const uint8_t> bytes)
{
    MetricsInput in(bytes);
    std::memcpy(identifier, in.bytes(16).data(), 16);
    flags = in.i32();
    bounds = readRect(in);
    const uint32_t n = in.u32();
    if (n == 0) throw MetricsError(E_FAIL, "an edge without points in the metrics array");
    // Checked by division before the resize, so a huge count neither overflows a product nor
    // causes a large allocation: with 20 bytes left, 20 / 8 = 2 points fit and n = 3 throws.
    if (n > in.left() / 8) throw MetricsError(E_FAIL, "an edge's points run past the metrics array");
    FreePoints();
    points.resize(n);
    for (GeoPoint& p : points) {
        p.lon = in.i32();
        p.lat = in.i32();
    }
    in.skip(LoadAttributeList(attributes, in.rest()));
    return uint32_t(in.consumed());
}

uint32_t SaveEdgeList(const CEdgeEntry::CList& list, uint8_t* out) { return saveList(list, out); }
uint32_t LoadEdgeList(CEdgeEntry::CList& list, std::span<const uint8_t> in) { return loadList(list, in); }
void ClearEdgeList(CEdgeEntry::CList& list) { list.Clear(); }

// ---- rings ----

HRESULT CRingEntry::GetBounds(GeoRect* out)
{
    if (!out) return E_POINTER;
    *out = bounds;
    return S_OK;
}

// Reads the flag from the first edge, not from the ring's own flags; a ring without edges answers
// S_FALSE.
HRESULT CRingEntry::TestFlag2() { return edges.First() && (edges.First()->flags & kEdgeFlag2) ? S_OK : S_FALSE; }
HRESULT CRingEntry::GetFirstEdge(CEdge** out) { return walk(edges.First(), edgeCursor, out); }
HRESULT CRingEntry::GetNextEdge(CEdge** out) { return walk(edgeCursor ? edgeCursor->next : nullptr, edgeCursor, out); }
HRESULT CRingEntry::GetId(uint8_t* out16) { return copyId(identifier, out16); }

uint32_t CRingEntry::Save(uint8_t* out) const
{
    if (edges.Empty()) return 0;
    MetricsOutput w(out);
    w.bytes(identifier, 16);
    w.i32(flags);
    writeRect(w, bounds);
    w.advance(SaveEdgeList(edges, w.at()));
    return w.written();
}

uint32_t CRingEntry::Load(std::span<const uint8_t> bytes)
{
    MetricsInput in(bytes);
    std::memcpy(identifier, in.bytes(16).data(), 16);
    flags = in.i32();
    bounds = readRect(in);
    // LoadEdgeList destroys the old edges, so a cursor left from an earlier walk would point to a
    // freed one.
    edgeCursor = nullptr;
    in.skip(LoadEdgeList(edges, in.rest()));
    return uint32_t(in.consumed());
}

uint32_t SaveRingList(const CRingEntry::CList& list, uint8_t* out) { return saveList(list, out); }
uint32_t LoadRingList(CRingEntry::CList& list, std::span<const uint8_t> in) { return loadList(list, in); }
void ClearRingList(CRingEntry::CList& list) { list.Clear(); }

// ---- faces ----

HRESULT CFaceEntry::GetBounds(GeoRect* out)
{
    if (!out) return E_POINTER;
    // Without rings the output is left untouched, so the caller must check for S_OK before using
    // it.
    if (!rings.First()) return S_FALSE;
    *out = rings.First()->bounds;
    return S_OK;
}

HRESULT CFaceEntry::GetFirstRing(CRing** out) { return walk(rings.First(), ringCursor, out); }
HRESULT CFaceEntry::GetNextRing(CRing** out) { return walk(ringCursor ? ringCursor->next : nullptr, ringCursor, out); }
HRESULT CFaceEntry::GetId(uint8_t* out16) { return copyId(identifier, out16); }

// Unlike an edge or a ring, a face never measures 0: without rings it is 16 identifier bytes and a
// ring count of 0, 20 in all, so loadList accepts it.
uint32_t CFaceEntry::Save(uint8_t* out) const
{
    MetricsOutput w(out);
    w.bytes(identifier, 16);
    w.advance(SaveRingList(rings, w.at()));
    return w.written();
}

uint32_t CFaceEntry::Load(std::span<const uint8_t> bytes)
{
    MetricsInput in(bytes);
    std::memcpy(identifier, in.bytes(16).data(), 16);
    ringCursor = nullptr;
    in.skip(LoadRingList(rings, in.rest()));
    return uint32_t(in.consumed());
}

uint32_t SaveFaceList(const CFaceEntry::CList& list, uint8_t* out) { return saveList(list, out); }
uint32_t LoadFaceList(CFaceEntry::CList& list, std::span<const uint8_t> in) { return loadList(list, in); }
void ClearFaceList(CFaceEntry::CList& list) { list.Clear(); }

}  // namespace korvan::manualupdates
