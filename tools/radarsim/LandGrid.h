#pragma once
// Where a chart has land: its land areas (LNDARE) painted into a grid over the area its data
// sets cover, at a given number of cells per degree of latitude.

#include <QImage>

#include <memory>

#include "outside/chartengine/geo/GeoTypes.h"

namespace ce {
class Database;
}

namespace korvan::radarsim {

class LandGrid {
public:
    // Throws std::runtime_error when the database holds no data set or no land area class.
    static LandGrid FromChart(const std::shared_ptr<ce::Database>& db, int cellsPerDegree);

    bool IsLand(double lonDeg, double latDeg) const;
    const QImage& image() const { return image_; }
    double west() const { return west_; }
    double south() const { return south_; }
    double east() const { return east_; }
    double north() const { return north_; }

private:
    QImage image_;  // Format_Grayscale8: 255 land
    double west_ = 0, south_ = 0, east_ = 0, north_ = 0;
};

}  // namespace korvan::radarsim
