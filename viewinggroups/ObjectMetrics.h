#pragma once
// Readers of a chart object's packed metrics, the engine's byte layout of its geometry:
//
//   0  u32 format (0 or 2)   4  u32 geometry kind (1 point, 2 line, 3 area, 6 3-D point set)
//   8  body: 1 node | 2 bare ring | 3 u32 face count + faces | 6 3-D point set
//
// geo_metrics_t decodes the body into plain records; C3DObjectHelper reads the points of a 3-D
// point set (soundings) in the array without copying them. Every read is bounded by the array:
// a truncated or inconsistent array decodes to nothing.

#include <QPoint>
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "platform/win/Com.h"

namespace ce {
class ChartObject;
class Projection;
class Viewport;
}  // namespace ce

namespace korvan::viewinggroups {

using ce::GeoPoint;
using ce::GeoPoint3D;
using korvan::win::HRESULT;

inline constexpr uint32_t kMetricsFormatEdges = 0;  // each edge carries its points
inline constexpr uint32_t kMetricsFormatNodes = 2;  // edges carry start and end node records
inline constexpr size_t kMetricsBodyOffset = 8;

struct geo_metrics_t {
    using Block = std::array<uint8_t, 16>;
    struct attr_t {
        uint8_t a400 = 0;
        uint16_t a401 = 0;
        uint8_t a402 = 0;
    };
    struct node_t {
        attr_t attributes;
        Block block{};
        GeoPoint position{};
    };
    struct edge_t {
        attr_t attributes;
        Block block{};
        uint32_t flags = 0;  // bit 0: walked from its end to its start
        node_t start, end;
        uint32_t pointCount = 0;
        std::vector<GeoPoint> points;  // start, inner points, end; empty without inner points
    };
    struct ring_t {
        Block blockA{}, blockB{};
        uint32_t value = 0;
        std::vector<edge_t> edges;
    };
    struct face_t {
        Block block{};
        std::vector<ring_t> rings;
    };
    struct pt3d_t {
        attr_t attributes;
        Block blockA{}, blockB{};
        std::vector<GeoPoint3D> points;
    };

    int32_t kind = 0;
    uint32_t count = 0;
    std::vector<node_t> nodes;  // kind 1
    std::vector<ring_t> rings;  // kind 2
    std::vector<face_t> faces;  // kind 3
    std::vector<pt3d_t> sets;   // kind 6

    int Clear();
    // Decodes the body (the array from offset 8) of the given kind and format. A kind it does
    // not know, or a body shorter than its counts say, leaves it empty (count 0).
    int Assign(std::span<const uint8_t> body, int32_t kind, uint32_t format);
};

// The points of one chart object's 3-D point set, read in its packed metrics.
class C3DObjectHelper {
public:
    // Throws HResultError with E_POINTER for no object and E_INVALIDARG for an object that is not
    // a 3-D point set. Any other problem gives a helper without points.
    explicit C3DObjectHelper(std::shared_ptr<const ce::ChartObject> object);
    ~C3DObjectHelper();

    void ReleaseData();
    uint32_t Count() const { return count_; }
    // The depth (z) of a point.
    HRESULT GetPoint(uint32_t index, double& depth) const;
    // The point in the view's window pixels.
    HRESULT ProjectPoint(QPoint& out, uint32_t index, const ce::Projection* projection, const ce::Viewport* viewport) const;

private:
    GeoPoint3D PointAt(uint32_t index) const;

    std::shared_ptr<const ce::ChartObject> object_;
    std::vector<uint8_t> metrics_;
    const uint8_t* points_ = nullptr;
    uint32_t count_ = 0;
};

// The failure of a C3DObjectHelper construction.
struct HResultError : std::exception {
    explicit HResultError(HRESULT hr) : hr(hr) {}
    const char* what() const noexcept override { return "chart object geometry"; }
    HRESULT hr;
};

}  // namespace korvan::viewinggroups
