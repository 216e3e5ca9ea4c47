#pragma once
// The geometry of one forecast grid, as its GRIB message describes it, and the value of a grid
// field at any position: bilinear between the four grid points around it. Grids of latitude
// and longitude rows (regular, regular Gaussian), reduced Gaussian grids (rows of their own
// length), and polar stereographic and Lambert conformal grids on a sphere or an ellipsoid.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ce::weather {

// The earth of a grid: semi-major and semi-minor axes in metres (equal for a sphere).
struct EarthShape {
    double a = 6371229.0;
    double b = 6371229.0;
};

class Grid {
public:
    virtual ~Grid() = default;
    // The number of points of the grid (the values of a field of it).
    virtual size_t pointCount() const = 0;
    // The value at a position (degrees: latitude -90..90, longitude any), from `values` in the
    // message's storage order. NaN outside the grid and where no point around it has a value
    // (missing points are NaN); where some have, the others are interpolated from them.
    virtual float sample(const float* values, double latDeg, double lonDeg) const = 0;
    // The angle a (radians) of the grid's axes at a position: components u, v along the grid's
    // axes are u cos a + v sin a eastward and -u sin a + v cos a northward. 0 for grids of
    // latitude and longitude.
    virtual double componentRotation(double latDeg, double lonDeg) const = 0;
    // The grid's name for texts ("regular_ll", "lambert", ...).
    virtual std::string kind() const = 0;
};

// How the points of a grid of rows and columns follow each other in storage.
struct ScanOrder {
    int64_t columns = 0;  // points along a row (the i direction)
    int64_t rows = 0;     // points along a column (the j direction)
    bool columnsConsecutive = false;  // j runs fastest
    bool alternateRows = false;       // every second row runs the other way
    size_t index(int64_t i, int64_t j) const;
};

// Rows of one latitude each (in storage order, rising or falling), with `scan.columns` points
// evenly spaced in longitude from `firstLonDeg` by `stepLonDeg` (negative when they run west).
std::unique_ptr<Grid> makeLatLonGrid(std::string kind, ScanOrder scan, std::vector<double> rowLatDeg, double firstLonDeg,
                                     double stepLonDeg);

// Rows of one latitude each (storage order), row r holding `rowPoints[r]` points evenly spaced
// from `firstLonDeg` over `spanLonDeg` degrees (360 for a global row: the last point is followed
// by the first).
std::unique_ptr<Grid> makeReducedGrid(std::vector<double> rowLatDeg, std::vector<int64_t> rowPoints, double firstLonDeg,
                                      double spanLonDeg, bool global);

// A map projection of a projected grid: a position to plane metres, and the cone constant by
// which longitudes turn the grid's axes (1 for a north polar grid, -1 for a south polar one).
struct PlaneProjection {
    virtual ~PlaneProjection() = default;
    virtual void forward(double latDeg, double lonDeg, double& x, double& y) const = 0;
    virtual double coneConstant() const = 0;
    virtual double centralLonDeg() const = 0;
};

// Polar stereographic, true to scale at `trueScaleLatDeg`, the meridian `orientationLonDeg`
// running along the grid's j axis.
std::unique_ptr<PlaneProjection> makePolarStereographic(EarthShape earth, double trueScaleLatDeg, double orientationLonDeg,
                                                        bool southPole);
// Lambert conformal conic with standard parallels `latin1Deg`, `latin2Deg` (equal: tangent),
// the meridian `centralLonDeg` along the j axis.
std::unique_ptr<PlaneProjection> makeLambertConformal(EarthShape earth, double latin1Deg, double latin2Deg,
                                                      double centralLonDeg);

// A projected grid: the first point at the position given, then steps of `dxMetres` along i and
// `dyMetres` along j (signed: negative where the message scans west or south).
std::unique_ptr<Grid> makeProjectedGrid(std::string kind, ScanOrder scan, std::unique_ptr<PlaneProjection> projection,
                                        double firstLatDeg, double firstLonDeg, double dxMetres, double dyMetres);

}  // namespace ce::weather
