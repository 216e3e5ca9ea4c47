#pragma once
// Cells made of a real cell's content moved to other places, for benchmarks on a portfolio of
// many cells at the density of real data: the features of a tile of the source cell (those whose
// bounds have their middle inside it) with the vector records they use, every position shifted
// by the same amount and spread out from (or drawn in towards) the tile's south-west corner,
// under a new cell name, intended usage and compilation scale, with a coverage of the moved tile
// (M_COVR, CATCOV 1) in place of the source's. A cell of another scale is spread by its scale
// over the source's: its distances and its objects' SCAMIN grow by that factor, so that at its
// scale, and at every display scale in proportion, it shows on the screen what the source shows
// at the source's. Collection features are left out, and a feature's pointers to other features
// are kept only when all of them stay.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "chartimport/iso8211/writer/Iso8211Writer.h"
#include "tools/s57gen/S57Cell.h"

namespace korvan::s57gen {

struct Tile {
    double west = 0, south = 0, east = 0, north = 0;  // degrees
};

struct MovedCell {
    std::string name;  // 8 characters
    int intendedUsage = 5;
    int compilationScale = 22000;
    Tile from;    // of the source cell
    Position to;  // where the tile's south-west corner goes
    double spread = 1.0;  // distances from that corner, and the objects' SCAMIN, multiplied by it
};

class CellMover {
public:
    // Reads the source base cell (.000). Throws std::runtime_error when it cannot, or when its
    // fields are not laid out as S-57 binary cells lay them out.
    explicit CellMover(const std::filesystem::path& sourceCell);
    ~CellMover();
    CellMover(const CellMover&) = delete;
    CellMover& operator=(const CellMover&) = delete;

    // The bounds of the source's positions.
    Tile bounds() const;
    // The source's compilation scale (denominator).
    int32_t compilationScale() const;
    // Writes "<folder>/<name>.000"; throws std::runtime_error when it cannot.
    std::filesystem::path write(const MovedCell& cell, const std::filesystem::path& folder) const;

private:
    struct Source;
    std::unique_ptr<Source> source_;
};

}  // namespace korvan::s57gen
