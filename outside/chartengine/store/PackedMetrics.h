#pragma once
// The packed metrics of a chart object: the byte array the chart programs decode into nodes,
// edges, rings and faces. Written in format 0 (each edge carries its own point list):
//
//   0  u32 format (0)      4  u32 geometry kind (1 point, 2 line, 3 area, 6 3-D point set)
//   8  body:  1: node record   2: u32 edge count + edge records
//             3: u32 face count + face records   6: 3-D point set record
//   node:   16 block | i32 lon | i32 lat | attribute list
//   edge:   16 block | u32 flags | 16 bytes | u32 n | n x (i32 lon, i32 lat) | attribute list
//           (n below 2: the count is followed by 16 bytes, the first point and padding)
//   ring:   16 block | u32 value | 16 block | u32 edge count | edges
//   face:   16 block | u32 ring count | rings
//   3-D:    16 block | 16 block | u32 n | n x (i32 lon, i32 lat, f64 z) | attribute list
//   attribute list: u32 count (0 here)
// Blocks and flags are written as zero. A ring is one edge whose last point repeats its first.

#include <cstdint>
#include <span>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace ce {

enum GeometryKind : uint32_t { kGeomPoint = 1, kGeomLine = 2, kGeomArea = 3, kGeomPoints3D = 6 };

using GeoChain = std::vector<GeoPoint>;
// An area: faces, each a list of rings (the outer ring first, then its holes).
using GeoFace = std::vector<GeoChain>;

std::vector<uint8_t> packPointMetrics(const GeoPoint& p);
std::vector<uint8_t> packLineMetrics(std::span<const GeoChain> edges);
std::vector<uint8_t> packAreaMetrics(std::span<const GeoFace> faces);
std::vector<uint8_t> packPoints3DMetrics(std::span<const GeoPoint3D> points);

// The bounding rectangle of chains (each chain taking the shorter way between consecutive
// points, so a chain over 180 degrees gives a rectangle over 180 degrees); false when there
// are no points.
bool boundsOfChains(std::span<const GeoChain> chains, GeoRect& out);

}  // namespace ce
