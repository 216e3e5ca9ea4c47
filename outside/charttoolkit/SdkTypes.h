#pragma once
// The toolkit's small value records: integer geographic points, float points, sizes,
// rectangles, colours and 2D matrices.

#include <cstddef>
#include <cstdint>

namespace sdk {

// A geographic position in the chart engine's units: 2^32 units are 360 degrees; longitude
// -180..180 degrees, latitude -90..90 degrees (-2^30..2^30).
struct GeoIntPoint {
    int32_t lon = 0;
    int32_t lat = 0;
    friend bool operator==(const GeoIntPoint&, const GeoIntPoint&) = default;
};
static_assert(sizeof(GeoIntPoint) == 8);

// The same with a height (metres; 0 when the source has none).
struct GeoIntPoint3D {
    int32_t lon = 0;
    int32_t lat = 0;
    double height = 0;
};
static_assert(sizeof(GeoIntPoint3D) == 16 && offsetof(GeoIntPoint3D, lat) == 4);

// A point of a render target or a geometry path, in pixels: x to the right, y down.
struct PointF2D {
    float x = 0;
    float y = 0;
    friend bool operator==(const PointF2D&, const PointF2D&) = default;
};

struct SizeU {
    uint32_t width = 0;   // pixels
    uint32_t height = 0;  // pixels
};

// A pixel rectangle: left and top included, right and bottom excluded.
struct RectU {
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t right = 0;
    uint32_t bottom = 0;
};

// A rectangle of path coordinates: its corner at (x, y) and its width and height.
struct RectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// A colour: red, green, blue and alpha, each 0..1, not premultiplied.
struct ColorF {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// A 2D affine transform: (x, y) becomes (x m11 + y m21 + dx, x m12 + y m22 + dy).
struct Matrix2DF {
    float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};
static_assert(sizeof(Matrix2DF) == 24);
inline constexpr Matrix2DF kIdentityMatrix{};

}  // namespace sdk
