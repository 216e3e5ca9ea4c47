/*
 * Stores depths as grey pixels, with the first row at the north edge and the first column at the
 * west, and carries the area along as text in the PNG. Save and Load use the same keys, so what
 * one writes the other reads. NavigableAt goes through DepthAt, so both agree on what counts as
 * water.
 */
#include "tools/sensorsim/WaterMask.h"

#include <cmath>

namespace korvan::sensorsim {
namespace {

// In the order of GeoBounds' members; Load and Save both match keys to bounds by index.
constexpr const char* kKeys[] = {"west", "south", "east", "north"};

}  // namespace

WaterMask::WaterMask(const GeoBounds& bounds, int width, int height)
    : bounds_(bounds), image_(width, height, QImage::Format_Grayscale8)
{
    image_.fill(kNoWater);
}

std::optional<WaterMask> WaterMask::Load(const std::filesystem::path& file)
{
    QImage image(QString::fromStdString(file.string()));
    if (image.isNull() || image.format() != QImage::Format_Grayscale8) return std::nullopt;
    double values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = image.text(kKeys[i]).toDouble(&ok);
        if (!ok) return std::nullopt;
    }
    WaterMask mask;
    mask.bounds_ = {values[0], values[1], values[2], values[3]};
    // Written as a negation so that a NaN bound is refused too. It also keeps DepthAt from
    // dividing by zero.
    if (!(mask.bounds_.east > mask.bounds_.west && mask.bounds_.north > mask.bounds_.south)) return std::nullopt;
    mask.image_ = std::move(image);
    return mask;
}

bool WaterMask::Save(const std::filesystem::path& file) const
{
    // The text is set on a copy, so saving leaves image_ unchanged.
    QImage out = image_;
    const double values[4] = {bounds_.west, bounds_.south, bounds_.east, bounds_.north};
    for (int i = 0; i < 4; ++i) out.setText(kKeys[i], QString::number(values[i], 'f', 7));
    return out.save(QString::fromStdString(file.string()), "PNG");
}

std::optional<double> WaterMask::DepthAt(double lonDeg, double latDeg) const
{
    if (image_.isNull() || !bounds_.Contains(lonDeg, latDeg)) return std::nullopt;
    // A point exactly on the east edge would give column 200 of a 200-wide image; min puts it in
    // 199, the last one. The south edge is handled alike below.
    const int x = std::min(image_.width() - 1, int((lonDeg - bounds_.west) / (bounds_.east - bounds_.west) * image_.width()));
    const int y = std::min(image_.height() - 1,
                           int((bounds_.north - latDeg) / (bounds_.north - bounds_.south) * image_.height()));
    const uint8_t v = image_.constScanLine(y)[x];
    if (v == kNoWater) return std::nullopt;
    return double(v);
}

bool WaterMask::NavigableAt(double lonDeg, double latDeg, double minDepthM) const
{
    const auto depth = DepthAt(lonDeg, latDeg);
    // Where there is no depth the answer is false, even for a minimum of 0.
    return depth && *depth >= minDepthM;
}

}  // namespace korvan::sensorsim
