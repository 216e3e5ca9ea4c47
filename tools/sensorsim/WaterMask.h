#pragma once
// A depth grid over a chart's area: each cell holds the least depth in whole metres (0..254) of
// the depth area covering it, or kNoWater for land, drying areas and cells no depth area covers.
// Kept as an 8-bit grey PNG whose text keys "west", "south", "east" and "north" give the
// area in degrees.

#include <cstdint>
#include <filesystem>
#include <optional>

#include <QImage>

namespace korvan::sensorsim {

struct GeoBounds {
    double west = 0, south = 0, east = 0, north = 0;  // degrees
    bool Contains(double lonDeg, double latDeg) const
    {
        return lonDeg >= west && lonDeg <= east && latDeg >= south && latDeg <= north;
    }
};

class WaterMask {
public:
    static constexpr uint8_t kNoWater = 255;

    WaterMask() = default;
    // An empty grid (everything kNoWater) of that size over the area.
    WaterMask(const GeoBounds& bounds, int width, int height);

    // Nullopt when the file is missing, not a grey image or has no area keys.
    static std::optional<WaterMask> Load(const std::filesystem::path& file);
    bool Save(const std::filesystem::path& file) const;

    const GeoBounds& Bounds() const { return bounds_; }
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

    // The least depth there in metres; nullopt outside the area or on no water.
    std::optional<double> DepthAt(double lonDeg, double latDeg) const;
    // Water at least `minDepthM` deep there.
    bool NavigableAt(double lonDeg, double latDeg, double minDepthM) const;

private:
    GeoBounds bounds_;
    QImage image_;
};

}  // namespace korvan::sensorsim
