#pragma once
// The toolkit's geometries and 2D geometry paths.
//
// A geometry is a feature's or a data set's shape in geographic units (GeoIntPoint). Type codes
// (GetGeometryType): 0 none, 1 a point ("IPoint"), 2 a point collection, 3 a line (one point
// collection, or "IGeometryCollection" of runs), 4 an area ("IGeometryCollection" of its rings,
// the outer ring first, each a point collection), 12 several areas ("IGeometryCollection" of
// areas). Coordinates are read in kind 8, the chart engine's signed 32-bit units.
//
// A 2D geometry path is a set of figures in render-target pixels (float points), edited through
// its editor and finished with EndEdit; after that it does not change and may be read from any
// thread. The infinite path covers the whole plane. Paths combine in mode 0 (union) and 1
// (intersection); areas inside follow the non-zero winding rule.

#include <cstdint>

#include "outside/charttoolkit/SdkComponent.h"
#include "outside/charttoolkit/SdkTypes.h"

namespace sdk::geometry {

inline constexpr int32_t kGeometryNone = 0;
inline constexpr int32_t kGeometryPoint = 1;
inline constexpr int32_t kGeometryPointCollection = 2;
inline constexpr int32_t kGeometryLine = 3;
inline constexpr int32_t kGeometryArea = 4;
inline constexpr int32_t kGeometryMultiArea = 12;
inline constexpr int32_t kCoordinatesGeoInt = 8;  // the only coordinate kind offered
inline constexpr int32_t kPointFormGeoInt = 0;    // GetPoints into GeoIntPoint records
inline constexpr int32_t kPointFormGeoInt3D = 1;  // GetPoints into GeoIntPoint3D records
inline constexpr int32_t kCombineUnion = 0;
inline constexpr int32_t kCombineIntersection = 1;

class IEnvelope : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IEnvelope";
    // The bounding rectangle; west > east when it crosses the 180-degree meridian.
    // SDK_E_ARGUMENT for a kind other than kCoordinatesGeoInt.
    virtual SDKResult GetCoordinates(int32_t kind, int32_t* west, int32_t* south, int32_t* east, int32_t* north) = 0;
};

class IPointCollection : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IPointCollection";
    virtual SDKResult GetPointCount(uint32_t* out) = 0;
    // `count` points from `start` into `out` (an array of `count` records of the form);
    // SDK_E_ARGUMENT for a range past the end or an unknown form.
    virtual SDKResult GetPoints(uint32_t start, uint32_t count, int32_t form, void* out) = 0;
};

class IGeometry : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IGeometry";
    virtual SDKResult GetGeometryType(int32_t* out) = 0;
    virtual SDKResult GetEnvelope(IEnvelope** out) = 0;
    // The points of a point, point collection or single-run line (`reserved` 0);
    // SDK_E_NOT_IMPLEMENTED for a geometry made of parts.
    virtual SDKResult GetPointCollection(int32_t reserved, IPointCollection** out) = 0;
};

class IPoint : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IPoint";
    virtual SDKResult GetCoordinates(int32_t kind, int32_t* lon, int32_t* lat) = 0;
};

class IGeometryCollection : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IGeometryCollection";
    virtual SDKResult GetGeometryCount(uint32_t* out) = 0;
    virtual SDKResult GetGeometry(uint32_t index, IGeometry** out) = 0;
};

class I2DGeometryPathEditor : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "I2DGeometryPathEditor";
    virtual SDKResult BeginFigure(const PointF2D& start) = 0;
    // Straight lines through `count` points; SDK_E_CANNOT_PERFORM outside a figure.
    virtual SDKResult AddLines(const PointF2D* points, uint32_t count) = 0;
    virtual SDKResult EndFigure(bool closed) = 0;
};

class I2DGeometryPath : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "I2DGeometryPath";
    // The editor of a path that is not finished; SDK_E_CANNOT_PERFORM after EndEdit.
    virtual SDKResult GetEditor(I2DGeometryPathEditor** out) = 0;
    virtual SDKResult EndEdit() = 0;
};

class I2DGeometryPathTransform : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "I2DGeometryPathTransform";
    // This path combined with `other` transformed by `matrix`, as a new finished path.
    virtual SDKResult Combine(I2DGeometryPath* other, const Matrix2DF& matrix, int32_t mode, I2DGeometryPath** out) = 0;
};

class I2DGeometryPathUtils : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "I2DGeometryPathUtils";
    // Whether the path encloses no area and has no line (the infinite path is never empty).
    virtual SDKResult IsEmpty(bool* out) = 0;
    // Whether the point lies inside the path transformed by `matrix` (points on its outline
    // count as inside).
    virtual SDKResult ContainsPoint(const PointF2D& point, const Matrix2DF& matrix, bool* out) = 0;
    // The bounds of the path transformed by `matrix`; all 0 for an empty path.
    virtual SDKResult GetBounds(const Matrix2DF& matrix, RectF* out) = 0;
};

class I2DGeometryPathFactory : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "I2DGeometryPathFactory";
    virtual SDKResult CreatePath(I2DGeometryPath** out) = 0;
    virtual SDKResult CreateInfinitePath(I2DGeometryPath** out) = 0;
};

// A rectangle region: this header, then `count` rectangles of four int32 (left, top, right,
// bottom, right and bottom excluded).
struct RegionDataHeader {
    uint32_t headerSize = 32;
    uint32_t type = 1;  // rectangles
    uint32_t count = 0;
    uint32_t regionSize = 0;  // bytes of the rectangles
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // their bounds
};
static_assert(sizeof(RegionDataHeader) == 32);

class I2DGeometryPathFactoryWin : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "I2DGeometryPathFactoryWin";
    // A finished path of the union of a region's rectangles. `byteSize` is the block's size;
    // SDK_E_ARGUMENT when it is shorter than the header and its rectangles say.
    virtual SDKResult CreatePathFromRegionData(const void* data, uint32_t byteSize, I2DGeometryPath** out) = 0;
};

using IGeometrySP = SDKRefPtr<IGeometry>;
using IEnvelopeSP = SDKRefPtr<IEnvelope>;
using GeometryPathSP = SDKRefPtr<I2DGeometryPath>;
using GeometryPathFactorySP = SDKRefPtr<I2DGeometryPathFactory>;
using GeometryPathUtilsSP = SDKRefPtr<I2DGeometryPathUtils>;

}  // namespace sdk::geometry
