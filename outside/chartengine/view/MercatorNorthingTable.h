#pragma once
// The Mercator northing of a latitude near a view, from a table made once per frame instead of a
// tangent and a logarithm per point: cubic Hermite pieces between knots where the northing and its
// slope (R / cos lat) are computed exactly. The knots are spaced so that the interpolation error
// stays below 1e-10 m, an order of magnitude under the rounding of the exact formula itself.
// Latitudes outside the table's band, or a band too wide for a table, use the exact formula.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ce {

class MercatorNorthingTable {
public:
    // Covers latitudes `southRad`..`northRad` (clamped to the Mercator limit); northings are
    // given relative to `originNorthingM`. An empty or too wide band leaves the table empty.
    void build(double southRad, double northRad, double originNorthingM);
    // The table of the band and origin, made once for all who ask for the same (as every reader
    // of a frame does): the kSharedTables asked for last are kept. Safe from several threads.
    static std::shared_ptr<const MercatorNorthingTable> shared(double southRad, double northRad, double originNorthingM);
    static constexpr std::size_t kSharedTables = 8;
    void clear() { pieces_.clear(); }

    // Northing of `latRad` (already within the Mercator limit) minus the origin's, in metres.
    double relativeNorthingM(double latRad) const
    {
        const double at = (latRad - southRad_) * knotsPerRadian_;
        if (at >= 0 && at < double(pieces_.size())) {
            const auto k = std::size_t(at);
            const double t = at - double(k);
            const Piece& p = pieces_[k];
            return p.a0 + t * (p.a1 + t * (p.a2 + t * p.a3));
        }
        return exactRelativeNorthingM(latRad);
    }

    double exactRelativeNorthingM(double latRad) const;
    bool empty() const { return pieces_.empty(); }

private:
    struct Piece {
        double a0, a1, a2, a3;  // cubic in the fraction of the knot step
    };
    static constexpr std::size_t kMaxPieces = 4096;

    std::vector<Piece> pieces_;
    double southRad_ = 0;
    double knotsPerRadian_ = 0;
    double originNorthingM_ = 0;
};

}  // namespace ce
