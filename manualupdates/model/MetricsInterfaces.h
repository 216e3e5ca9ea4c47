#pragma once
// The geometry of an object as the metrics clipper walks it, whatever its storage: a point is a
// node, a line a list of edges, an area a list of faces, each a list of rings of edges. Every
// operation answers an HRESULT (S_FALSE when a walk has ended or there is nothing to give).

#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"
#include "platform/win/Com.h"

namespace korvan::manualupdates {

using korvan::win::HRESULT;
using ce::GeoPoint;
using ce::GeoRect;

// Geometry types of CMetrics::GetType.
enum MetricsType : int32_t {
    kMetricsNone = 0,
    kMetricsPoint = 1,
    kMetricsLine = 2,
    kMetricsArea = 3,
    kMetricsPoints3D = 6,  // known to the interface, never held by the object model
};

// Edge flags.
inline constexpr int32_t kEdgeReversed = 1;  // the points run against the ring's or line's direction
inline constexpr int32_t kEdgeFlag2 = 2;
inline constexpr int32_t kEdgeFlag4 = 4;
inline constexpr int32_t kEdgeFlag8 = 8;
inline constexpr int32_t kEdgeFlag16 = 16;
// The flags of the edges the manager makes: of a line, and of an area's ring.
inline constexpr int32_t kLineEdgeFlags = kEdgeFlag8;
inline constexpr int32_t kRingEdgeFlags = kEdgeFlag8 | kEdgeFlag16;

// A 16-byte identifier.
using EntryId = uint8_t[16];

class CNode {
public:
    virtual HRESULT GetPosition(GeoPoint* out) = 0;
    virtual HRESULT GetId(uint8_t* out16) = 0;
    virtual HRESULT GetExtraData(void* buffer, uint32_t size) = 0;

protected:
    ~CNode() = default;
};

class CEdge {
public:
    virtual HRESULT GetType(int32_t* out) = 0;
    virtual HRESULT GetSubType(int32_t* out) = 0;
    virtual HRESULT IsReversed() = 0;
    virtual HRESULT TestFlag8() = 0;
    virtual HRESULT TestFlag4() = 0;
    virtual HRESULT GetBounds(GeoRect* out) = 0;
    virtual HRESULT GetInnerPointCount(int32_t* out) = 0;
    virtual HRESULT GetFirstPoint(GeoPoint* out) = 0;
    virtual HRESULT GetLastPoint(GeoPoint* out) = 0;
    virtual HRESULT GetInnerPoints(const GeoPoint** out) = 0;
    virtual HRESULT Reserved() = 0;
    virtual HRESULT GetId(uint8_t* out16) = 0;
    virtual HRESULT GetExtraData(void* buffer, uint32_t size) = 0;

protected:
    ~CEdge() = default;
};

class CRing {
public:
    virtual HRESULT GetBounds(GeoRect* out) = 0;
    virtual HRESULT TestFlag2() = 0;
    virtual HRESULT GetFirstEdge(CEdge** out) = 0;
    virtual HRESULT GetNextEdge(CEdge** out) = 0;
    virtual HRESULT GetId(uint8_t* out16) = 0;

protected:
    ~CRing() = default;
};

class CFace {
public:
    virtual HRESULT GetBounds(GeoRect* out) = 0;
    virtual HRESULT GetFirstRing(CRing** out) = 0;
    virtual HRESULT GetNextRing(CRing** out) = 0;
    virtual HRESULT GetId(uint8_t* out16) = 0;

protected:
    ~CFace() = default;
};

// Not destroyed through this interface.
class CMetrics {
public:
    virtual HRESULT GetType(int32_t* out) = 0;
    virtual HRESULT GetNode(CNode** out) = 0;
    virtual HRESULT GetFirstFace(CFace** out) = 0;
    virtual HRESULT GetNextFace(CFace** out) = 0;
    virtual HRESULT GetFirstEdge(CEdge** out) = 0;
    virtual HRESULT GetNextEdge(CEdge** out) = 0;
    virtual HRESULT GetPointCount3D(int32_t* out) = 0;
    virtual HRESULT GetFirstPoint3D(void* out) = 0;
    virtual HRESULT GetNextPoint3D(void* out) = 0;

protected:
    ~CMetrics() = default;
};

}  // namespace korvan::manualupdates
