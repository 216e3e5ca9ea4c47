#pragma once
// The positions of a drawing's screen at regular steps (the nodes of a lattice over the device
// pixels of the drawing context), and the values of a quantity at them. The weather drawing's
// areas, isolines and symbols are made from such lattices.

#include <QPointF>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/weather/LayerData.h"

namespace ce::weather {

class ValueLattice {
public:
    // Nodes every `stepPx` device pixels from the top left corner, covering the context's
    // rectangle (one node beyond its right and bottom edges).
    ValueLattice(const DrawContext& ctx, int stepPx);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int step() const { return step_; }
    QPointF device(int i, int j) const { return {double(i * step_), double(j * step_)}; }
    double latDeg(int i, int j) const { return lat_[size_t(j * columns_ + i)]; }
    double lonDeg(int i, int j) const { return lon_[size_t(j * columns_ + i)]; }
    // A quantity at every node, row by row (NaN where it has no value).
    std::vector<float> values(const LayerData& data, int32_t weatherClass, int32_t attribute, double timeUtc) const;

private:
    int step_ = 8, columns_ = 0, rows_ = 0;
    std::vector<double> lat_, lon_;
};

// The position of a device pixel of the context.
GeoPoint positionOfPixel(const DrawContext& ctx, QPointF device);

}  // namespace ce::weather
