#pragma once
// The toolkit's 2D geometry paths on QPainterPath, and their factory.

#include <QPainterPath>
#include <QTransform>

#include <optional>

#include "outside/charttoolkit/Geometry.h"

namespace sdk::vis {

// A toolkit matrix as Qt's.
inline QTransform TransformOf(const Matrix2DF& m) { return QTransform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy); }

SDKResult CreateGeometryPathFactory(geometry::I2DGeometryPathFactory** out);
// A finished path of ours as a QPainterPath (none for the infinite path or a path of another
// toolkit); `infinite` tells which.
std::optional<QPainterPath> PainterPathOf(ISDKComponent* path, bool* infinite = nullptr);

}  // namespace sdk::vis
