#pragma once
// The nodes, edges, rings and faces of an edited object's geometry, with their records in the
// metrics byte format (all little-endian, no padding):
//   node:  16 identifier | i32 lon | i32 lat | attribute list
//   edge:  16 identifier | i32 flags | 16 bounds (W, S, E, N) | u32 n | n x (i32 lon, i32 lat) | attribute list
//   ring:  16 identifier | i32 flags | 16 bounds | u32 edge count | edges
//   face:  16 identifier | u32 ring count | rings
// An edge without points and a ring without edges write nothing. Readers never read past the
// end of their input; malformed content throws MetricsError.

#include <cstdint>
#include <span>
#include <vector>

#include "manualupdates/model/AttributeEntry.h"
#include "manualupdates/model/GeoLists.h"
#include "manualupdates/model/MetricsInterfaces.h"

namespace korvan::manualupdates {

// The whole world: the bounds of an edge or ring until they are computed.
inline constexpr GeoRect kWholeWorld{int32_t(0x80000001), int32_t(0xC0000000), 0x7FFFFFFF, 0x40000000};
// The allocation step of every edge the program makes.
inline constexpr int32_t kEdgeAllocationStep = 512;

class CNodeEntry : public CNode {
public:
    CNodeEntry() = default;
    CNodeEntry(const CNodeEntry&) = delete;
    CNodeEntry& operator=(const CNodeEntry&) = delete;
    virtual ~CNodeEntry() = default;

    HRESULT GetPosition(GeoPoint* out) override;
    HRESULT GetId(uint8_t* out16) override;
    HRESULT GetExtraData(void* buffer, uint32_t size) override;

    GeoPoint position{};
    CAttributeEntry::CList attributes;
    uint8_t identifier[16]{};
};

class CEdgeEntry : public TGDLink<CEdgeEntry>, public CEdge {
public:
    using CList = TGDList<CEdgeEntry>;

    // An empty edge: flags 0, the whole world as its bounds.
    CEdgeEntry();
    // `identifier` null: zero. `count` 0: no array; otherwise room for count points, with
    // `points` copied in (and the bounds computed from them unless `bounds` is given).
    CEdgeEntry(int32_t flags, uint32_t count, const GeoPoint* points, const uint8_t* identifier,
               const GeoRect* bounds, int32_t allocationStep);
    CEdgeEntry(const CEdgeEntry&) = delete;
    CEdgeEntry& operator=(const CEdgeEntry&) = delete;
    virtual ~CEdgeEntry() = default;

    HRESULT GetType(int32_t* out) override;
    HRESULT GetSubType(int32_t* out) override;
    HRESULT IsReversed() override;
    HRESULT TestFlag8() override;
    HRESULT TestFlag4() override;
    HRESULT GetBounds(GeoRect* out) override;
    HRESULT GetInnerPointCount(int32_t* out) override;
    HRESULT GetFirstPoint(GeoPoint* out) override;
    HRESULT GetLastPoint(GeoPoint* out) override;
    HRESULT GetInnerPoints(const GeoPoint** out) override;
    HRESULT Reserved() override;
    HRESULT GetId(uint8_t* out16) override;
    HRESULT GetExtraData(void* buffer, uint32_t size) override;

    uint32_t PointCount() const { return uint32_t(points.size()); }
    uint32_t Capacity() const { return uint32_t(points.capacity()); }
    // Frees the points: count and capacity 0.
    void FreePoints();
    uint32_t Save(uint8_t* out) const;
    uint32_t Load(std::span<const uint8_t> in);

    int32_t flags = 0;
    GeoRect bounds = kWholeWorld;
    std::vector<GeoPoint> points;
    CAttributeEntry::CList attributes;
    uint8_t identifier[16]{};
    int32_t allocationStep = kEdgeAllocationStep;
};

class CRingEntry : public TGDLink<CRingEntry>, public CRing {
public:
    using CList = TGDList<CRingEntry>;

    CRingEntry() = default;
    CRingEntry(const CRingEntry&) = delete;
    CRingEntry& operator=(const CRingEntry&) = delete;
    virtual ~CRingEntry() = default;

    HRESULT GetBounds(GeoRect* out) override;
    HRESULT TestFlag2() override;
    HRESULT GetFirstEdge(CEdge** out) override;
    HRESULT GetNextEdge(CEdge** out) override;
    HRESULT GetId(uint8_t* out16) override;

    // Recomputes the bounds from the edges (nothing without edges or points at either end).
    void CalcBounds();
    uint32_t Save(uint8_t* out) const;
    uint32_t Load(std::span<const uint8_t> in);

    int32_t flags = 0;
    GeoRect bounds = kWholeWorld;
    CEdgeEntry::CList edges;
    uint8_t identifier[16]{};
    CEdgeEntry* edgeCursor = nullptr;
};

class CFaceEntry : public TGDLink<CFaceEntry>, public CFace {
public:
    using CList = TGDList<CFaceEntry>;

    CFaceEntry() = default;
    CFaceEntry(const CFaceEntry&) = delete;
    CFaceEntry& operator=(const CFaceEntry&) = delete;
    virtual ~CFaceEntry() = default;

    HRESULT GetBounds(GeoRect* out) override;
    HRESULT GetFirstRing(CRing** out) override;
    HRESULT GetNextRing(CRing** out) override;
    HRESULT GetId(uint8_t* out16) override;

    uint32_t Save(uint8_t* out) const;
    uint32_t Load(std::span<const uint8_t> in);

    uint8_t identifier[16]{};
    CRingEntry::CList rings;  // the outer boundary first
    CRingEntry* ringCursor = nullptr;
};

// The bounds of a polyline, each step taking the shorter way round: E_INVALIDARG without
// points; S_FALSE when the steps go round the whole circle (west = east = 0x80000000).
HRESULT CalcPolylineBounds(const GeoPoint* points, uint32_t count, GeoRect* out);

uint32_t SaveNode(const CNodeEntry& node, uint8_t* out);
uint32_t LoadNode(CNodeEntry& node, std::span<const uint8_t> in);
uint32_t SaveEdgeList(const CEdgeEntry::CList& list, uint8_t* out);
uint32_t LoadEdgeList(CEdgeEntry::CList& list, std::span<const uint8_t> in);
uint32_t SaveRingList(const CRingEntry::CList& list, uint8_t* out);
uint32_t LoadRingList(CRingEntry::CList& list, std::span<const uint8_t> in);
uint32_t SaveFaceList(const CFaceEntry::CList& list, uint8_t* out);
uint32_t LoadFaceList(CFaceEntry::CList& list, std::span<const uint8_t> in);
void ClearEdgeList(CEdgeEntry::CList& list);
void ClearRingList(CRingEntry::CList& list);
void ClearFaceList(CFaceEntry::CList& list);

}  // namespace korvan::manualupdates
