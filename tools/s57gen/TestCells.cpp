/*
 * Writes small S-57 cells with known content through S57Cell and S57Update: a pair of neighbouring
 * cells with one update, a cell of tide data, a grid for benchmarks and a cut-off copy of an
 * existing file. Each cell is filled by add calls and then written, and the paths of the files are
 * returned. The update is built from references that the harbour cell's add calls returned, so it
 * has to follow them. Positions and values of the fixed cells are described in the header, and the
 * two must be changed together.
 */
#include "tools/s57gen/TestCells.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace korvan::s57gen {
namespace {

// Object classes and attributes used here.
enum Class : int { DEPARE = 42, DEPCNT = 43, WRECKS = 159, OBSTRN = 86, RESARE = 112, LIGHTS = 75, BOYLAT = 17,
                   LNDARE = 71, CBLOHD = 21, M_COVR = 302, M_CSCL = 301 };
enum Attribute : int { CATCOV = 18, CATLAM = 36, CATWRK = 71, COLOUR = 75, CSCALE = 80, DATEND = 85, DRVAL1 = 87,
                       DRVAL2 = 88, LITCHR = 107, OBJNAM = 116, RESTRN = 131, SECTR1 = 136, SECTR2 = 137,
                       SIGPER = 142, VALDCO = 174, VALNMR = 178, VALSOU = 179, VERCLR = 181, WATLEV = 187 };

// A closed ring, clockwise from the south-west corner. As its ends are equal, addArea() adds no
// point, and the ring becomes one edge that begins and ends at that corner.
std::vector<Position> box(double west, double south, double east, double north)
{
    return {{west, south}, {west, north}, {east, north}, {east, south}, {west, south}};
}

// The %g format drops trailing zeros, giving "5" and not "5.000000".
Attributes depthRange(double from, double to)
{
    char a[16], b[16];
    std::snprintf(a, sizeof a, "%g", from);
    std::snprintf(b, sizeof b, "%g", to);
    return {{DRVAL1, a}, {DRVAL2, b}};
}

}  // namespace

std::filesystem::path writeTideCell(const std::filesystem::path& folder, Position centre)
{
    constexpr int TS_PRH = 136, T_HMON = 140, T_VAHC = 167;
    constexpr double kApart = 0.01;
    S57Cell tides({kTideCell, 5, 1, 550, 22000, "20260101", "synthetic tide data cell"});
    // The coverage reaches twice as far as the points do: around 10 E it runs from 9.98 to 10.02,
    // with the outer points at 9.99 and 10.01, well inside it.
    const double w = centre.lonDeg - 2 * kApart, e = centre.lonDeg + 2 * kApart;
    const double s = centre.latDeg - 2 * kApart, n = centre.latDeg + 2 * kApart;
    tides.addArea(M_COVR, {{CATCOV, "1"}}, {box(w, s, e, n)});
    tides.addPoint(T_HMON, {{OBJNAM, "Fixture Tide Port"}, {T_VAHC, kTidePortHarmonics}}, centre);
    tides.addPoint(TS_PRH, {{OBJNAM, "Fixture Stream"}, {T_VAHC, kStreamHarmonics}}, {centre.lonDeg + kApart, centre.latDeg});
    tides.addPoint(T_HMON, {{OBJNAM, "Fixture No Data"}}, {centre.lonDeg, centre.latDeg + kApart});
    // The value has the same form as the other harmonics and only its size is absurd, so it gets
    // past a check of the syntax alone.
    tides.addPoint(T_HMON, {{OBJNAM, "Fixture Absurd"}, {T_VAHC, "M2=1e9/0"}}, {centre.lonDeg - kApart, centre.latDeg});
    return tides.write(folder);
}

std::vector<std::filesystem::path> writeTestCells(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;

    // Kept in a variable because the update must carry the same cell name, edition and agency as
    // the base cell.
    CellHeader harbourHeader{kHarbourCell, 5, 1, 550, 22000, "20260101", "synthetic harbour cell"};
    S57Cell harbour(harbourHeader);
    harbour.addArea(M_COVR, {{CATCOV, "1"}}, {box(10.00, 54.00, 10.20, 54.10)});
    harbour.addArea(M_CSCL, {{CSCALE, "22000"}}, {box(10.00, 54.00, 10.20, 54.10)});
    harbour.addArea(DEPARE, depthRange(0, 5), {box(10.00, 54.00, 10.05, 54.10)});
    harbour.addArea(DEPARE, depthRange(5, 10), {box(10.05, 54.00, 10.10, 54.10)});
    harbour.addArea(DEPARE, depthRange(10, 20), {box(10.10, 54.00, 10.20, 54.10)});
    // Runs along the border of the second and third depth areas but has an edge of its own; only
    // the end node at 10.10, 54.00 is shared with the third area's ring.
    harbour.addLine(DEPCNT, {{VALDCO, "10"}}, {{10.10, 54.00}, {10.10, 54.05}, {10.10, 54.10}});
    harbour.addPoint(WRECKS, {{CATWRK, "2"}, {VALSOU, "3.5"}, {WATLEV, "3"}}, kWreck);
    // This reference and the light's are kept for the update below; the other features are never
    // changed.
    FeatureRef obstruction = harbour.addPoint(OBSTRN, {{VALSOU, "4"}, {WATLEV, "3"}}, kObstruction);
    harbour.addArea(RESARE, {{RESTRN, "14"}, {OBJNAM, "Harbour anchoring ban"}}, {box(10.12, 54.06, 10.16, 54.09)});
    harbour.addSoundings({}, {kSoundings.begin(), kSoundings.end()});
    FeatureRef light = harbour.addPoint(LIGHTS, {{COLOUR, "1"}, {LITCHR, "2"}, {SECTR1, "45"}, {SECTR2, "135"},
                                                 {SIGPER, "5"}, {VALNMR, "10"}}, kLight);
    harbour.addPoint(BOYLAT, {{CATLAM, "1"}, {DATEND, "20200101"}}, kBuoy);
    files.push_back(harbour.write(folder));

    S57Update update(harbourHeader, 1, "20260301");
    // Only the changed attribute is given. The light was added with version 1, so this record
    // carries version 2.
    update.modify(light, {{VALNMR, "12"}});
    update.remove(obstruction);
    files.push_back(update.write(folder));

    S57Cell island({kIslandCell, 5, 1, 550, 22000, "20260101", "synthetic island cell"});
    // The coverage begins at 10.20, where the harbour cell's ends, so the two cells meet without
    // overlapping.
    island.addArea(M_COVR, {{CATCOV, "1"}}, {box(10.20, 54.00, 10.40, 54.10)});
    // The second ring is a hole with the same corners as the land area below, so depth and land
    // fill the cell with no gap or overlap.
    island.addArea(DEPARE, depthRange(10, 20), {box(10.20, 54.00, 10.40, 54.10), box(10.30, 54.04, 10.34, 54.07)});
    island.addArea(LNDARE, {{OBJNAM, "Kvarn"}}, {box(10.30, 54.04, 10.34, 54.07)});
    island.addLine(CBLOHD, {{VERCLR, "25"}}, {{10.22, 54.08}, {10.28, 54.08}});
    files.push_back(island.write(folder));
    return files;
}

std::vector<std::filesystem::path> writeGridCells(const std::filesystem::path& folder, const GridOptions& o)
{
    std::vector<std::filesystem::path> files;
    for (int c = 0; c < o.columns; ++c) {
        for (int r = 0; r < o.rows; ++r) {
            char name[16];
            // Gives the 8 characters a cell name needs: column 3, row 12 is "KV603120". The
            // remainders hold both numbers to two digits, so names are distinct for grids of up to
            // 100 by 100.
            std::snprintf(name, sizeof name, "KV6%02d%02d0", c % 100, r % 100);
            const double w = o.southWest.lonDeg + c * o.sizeDeg, s = o.southWest.latDeg + r * o.sizeDeg;
            const double e = w + o.sizeDeg, n = s + o.sizeDeg, third = o.sizeDeg / 3;
            S57Cell cell({name, 5, 1, 550, 22000, "20260101", "synthetic grid cell"});
            cell.addArea(M_COVR, {{CATCOV, "1"}}, {box(w, s, e, n)});
            cell.addArea(DEPARE, depthRange(0, 5), {box(w, s, w + third, n)});
            cell.addArea(DEPARE, depthRange(5, 10), {box(w + third, s, w + 2 * third, n)});
            // The island lies inside the deepest band, near the north-east corner. In a cell of
            // 0.1 degrees it runs from about 0.0167 to 0.0083 degrees short of the east and north
            // borders. The same box serves as hole and as land.
            const auto islandBox = box(e - third / 2, n - third / 2, e - third / 4, n - third / 4);
            cell.addArea(DEPARE, depthRange(10, 20), {box(w + 2 * third, s, e, n), islandBox});
            cell.addArea(LNDARE, {}, {islandBox});
            cell.addLine(DEPCNT, {{VALDCO, "10"}}, {{w + 2 * third, s}, {w + 2 * third, n}});
            std::vector<Sounding> soundings;
            // The smallest square that holds all the soundings: 400 give a side of 20, 401 a side
            // of 21 with the last rows not filled.
            const int side = std::max(1, int(std::ceil(std::sqrt(double(o.soundings)))));
            // The half step puts each sounding in the middle of its square, off the cell's border.
            // With a side of 20 in 0.1 degrees, sounding 21 is in column 1, row 1, 0.0075 degrees
            // from the corner each way, at 15.7 m. Depths run from 1.0 to 19.9 m and repeat after
            // 190 soundings, without regard to the depth bands.
            for (int i = 0; i < o.soundings; ++i)
                soundings.push_back({w + (i % side + 0.5) * o.sizeDeg / side, s + (i / side + 0.5) * o.sizeDeg / side,
                                     1.0 + (i * 7 % 190) / 10.0});
            cell.addSoundings({}, soundings);
            // A cell of 0.1 degrees gets five of each, at 0.01, 0.03, 0.05, 0.07 and 0.09. Wrecks
            // follow the diagonal from the south-west, obstructions the one from the north-west,
            // so the middle pair falls on the same spot.
            for (double d = 0.01; d < o.sizeDeg; d += 0.02) {
                cell.addPoint(WRECKS, {{VALSOU, "3.5"}}, {w + d, s + d});
                cell.addPoint(OBSTRN, {{VALSOU, "12"}}, {w + d, n - d});
            }
            files.push_back(cell.write(folder));
        }
    }
    return files;
}

std::filesystem::path writeDamagedCell(const std::filesystem::path& cell, const std::filesystem::path& copy)
{
    std::ifstream in(cell, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The descriptive record's length is its first five digits; ten bytes of the next one stay.
    const size_t cut = bytes.size() >= 5 ? std::stoul(bytes.substr(0, 5)) + 10 : 0;
    std::filesystem::create_directories(copy.parent_path());
    // Ten bytes are fewer than the 24 of a record leader, so the cut falls inside the leader. A
    // source shorter than five bytes gives an empty copy. The stream is a temporary, closed at the
    // end of this statement, before the path is returned.
    std::ofstream(copy, std::ios::binary) << bytes.substr(0, std::min(cut, bytes.size()));
    return copy;
}

}  // namespace korvan::s57gen
