/*
 * Computes sea routes over a grid built from chart shapes and hands them out as packed point
 * records. ComputePath turns the options, restriction outlines and closed passages into grid
 * rules, moves both ends to open cells, searches a path and writes one record for each corner. A
 * database must be attached first; its shapes are read at the first computation and kept until the
 * next AttachDatabase. Options and table rows are read anew at every call, so changes to them take
 * effect with the next route.
 */
#include "outside/croutes/ChartRouteEngine.h"

#include <algorithm>
#include <cmath>

#include "outside/chartengine/geo/Units.h"
#include "outside/croutes/EngineData.h"
#include "outside/croutes/GridPath.h"
#include "outside/croutes/PointRecord.h"
#include "outside/croutes/RouteGrid.h"
#include "platform/win/Paths.h"

namespace korvan::croutes {
namespace {

using korvan::win::E_FAIL;
using korvan::win::E_INVALIDARG;
using korvan::win::OLE_E_BLANK;
using korvan::win::S_OK;

// Takes the flat list two by two as the fields of a point. A last value without a partner is
// dropped: five values give two points. Writing i + 1 < size keeps an empty list from wrapping
// around.
std::vector<ce::GeoPoint> Ring(const std::vector<int32_t>& pairs)
{
    std::vector<ce::GeoPoint> ring;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) ring.push_back({pairs[i], pairs[i + 1]});
    return ring;
}

bool ValidPosition(double lat, double lon)
{
    return std::isfinite(lat) && std::isfinite(lon) && lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180;
}

// The least clearance along the line between two cells, metres; at least one cell, since the
// line runs over open cells only.
float LineClearance(const RouteGrid& grid, GridCell a, GridCell b)
{
    // One step for each cell along the longer axis. From (0, 0) to (4, 2) these are 4 steps over
    // (1, 1), (2, 1), (3, 2) and (4, 2), as lround rounds halves away from zero. The 1 avoids a
    // division by zero when both cells are the same.
    const int steps = std::max({std::abs(b.x - a.x), std::abs(b.y - a.y), 1});
    float least = grid.ClearanceM(a);
    for (int s = 1; s <= steps; ++s) {
        const GridCell c{a.x + int(std::lround(double(b.x - a.x) * s / steps)), a.y + int(std::lround(double(b.y - a.y) * s / steps))};
        least = std::min(least, grid.ClearanceM(c));
    }
    return std::max(least, float(grid.CellMetres()));
}

}  // namespace

// Ports and passages come from the data folder. Restrictions have no file here and only get their
// number of fields.
ChartRouteEngine::ChartRouteEngine(const std::filesystem::path& dataFolder)
    : ports_(ReadPorts(dataFolder / "ports.txt")), passages_(ReadPassages(dataFolder / "passages.txt"))
{
    restrictions_.fieldCount = kRestrictionFields;
}

HRESULT ChartRouteEngine::AttachDatabase(const std::shared_ptr<ce::Database>& database)
{
    if (!database) return korvan::win::E_POINTER;
    database_ = database;
    // The shapes belong to the database attached before; ComputePath reads them anew when it finds
    // none.
    shapes_.reset();
    return S_OK;
}

HRESULT ChartRouteEngine::ComputePath(double startLat, double startLon, double endLat, double endLon,
                                      std::optional<std::vector<uint8_t>>& answer)
{
    // Cleared first, so every failure below leaves no answer behind.
    answer.reset();
    if (!database_) return OLE_E_BLANK;
    if (!ValidPosition(startLat, startLon) || !ValidPosition(endLat, endLon)) return E_INVALIDARG;
    if (startLat == endLat && startLon == endLon) return E_INVALIDARG;

    GridRules rules;
    rules.draughtM = draughtM_;
    rules.riversAllowed = rivers_;
    for (const auto& row : restrictions_.rows)
        if (const auto* outline = row[kRestrictionOutline].Get<std::vector<int32_t>>()) rules.restrictionRings.push_back(Ring(*outline));
    for (const auto& row : passages_.rows) {
        int32_t closed = 0;
        const auto* outline = row[kPassageOutline].Get<std::vector<int32_t>>();
        // A passage is barred only if it has an outline and its flag converts (result 0) to
        // something other than 0; otherwise it stays open.
        if (outline && row[kPassageClosed].ToInt32(closed) == 0 && closed != 0) rules.closedPassages.push_back(Ring(*outline));
    }
    const PathCosts costs{inshore_, deepwater_};

    const double span = std::max(std::abs(endLat - startLat), std::abs(endLon - startLon));
    // A degree counts as 111120 m, that of longitude shrunk by the cosine of the mean latitude: at
    // 60 degrees it is 55560 m.
    const double legM = std::hypot((endLat - startLat) * 111120.0,
                                   (endLon - startLon) * 111120.0 * std::cos(ce::geo::deg2rad((startLat + endLat) / 2)));
    // Long legs get larger cells, which bounds the size of the grid; short ones never go below the
    // finest cell.
    const double cellM = std::max(kFinestCellM, legM / kCellsPerLeg);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The second attempt doubles the margin, so that a way round an obstacle may lie outside
        // the first box.
        const double margin = std::max(kMinMarginDeg, kMarginShare * span) * (attempt + 1);
        const DegreeBox box{std::max(-180.0, std::min(startLon, endLon) - margin), std::max(-89.0, std::min(startLat, endLat) - margin),
                            std::min(180.0, std::max(startLon, endLon) + margin), std::min(89.0, std::max(startLat, endLat) + margin)};
        if (!shapes_) shapes_ = std::make_unique<ChartShapes>(ChartShapes::Read(*database_));
        const RouteGrid grid = RouteGrid::Build(*shapes_, box, cellM, rules);
        // The allowed shift of an end in whole cells, rounded up: 2.5 cells give 3. At least the
        // neighbouring cells are searched.
        const int reach = std::max(1, int(std::ceil(kMaxEndShiftM / grid.CellMetres())));
        const auto from = NearestOpen(grid, grid.CellOf(startLon, startLat), reach);
        const auto to = NearestOpen(grid, grid.CellOf(endLon, endLat), reach);
        if (!from || !to) {
            if (attempt == 0) continue;  // a coarser grid may find water the finer one blocked
            return E_INVALIDARG;
        }
        // Both ends may fall into one cell. No search is needed then, but the answer still gets a
        // start and an end record.
        const auto corners = *from == *to ? std::optional<std::vector<GridCell>>({*from, *to}) : FindPath(grid, *from, *to, costs);
        if (!corners) continue;
        std::vector<uint8_t> bytes;
        for (std::size_t i = 0; i < corners->size(); ++i) {
            const GridCell c = (*corners)[i];
            PointRecord r;
            double lon = 0, lat = 0;
            grid.CentreOf(c, lon, lat);
            // An end on open water keeps its own position.
            if (i == 0 && c == grid.CellOf(startLon, startLat)) lon = startLon, lat = startLat;
            if (i + 1 == corners->size() && c == grid.CellOf(endLon, endLat)) lon = endLon, lat = endLat;
            r.position = ce::geo::toGeoPoint(lon, lat);
            // The lane width describes the leg that begins at this point. The last point begins
            // none and takes the clearance of its own cell.
            const float clearance = i + 1 < corners->size() ? LineClearance(grid, c, (*corners)[i + 1]) : grid.ClearanceM(c);
            r.laneWidthM = std::clamp(int32_t(clearance), int32_t(0), kMaxLaneWidthM);
            // Only the two ends are stops; the corners between them are mere turning points.
            if (i == 0 || i + 1 == corners->size()) r.flags |= kPointStop;
            AppendPointRecord(bytes, r);
        }
        answer = std::move(bytes);
        return S_OK;
    }
    // Open cells were found for the ends, but no path joined them even in the wider box.
    return E_FAIL;
}

HRESULT ChartRouteEngine::GetOption(int32_t option, Variant& out)
{
    switch (EngineOption(option)) {
    case EngineOption::Draught: out = draughtM_; return S_OK;
    case EngineOption::Inshore: out = int32_t(inshore_); return S_OK;
    case EngineOption::Reserved: out = reserved_; return S_OK;
    case EngineOption::Rivers: out = int32_t(rivers_); return S_OK;
    case EngineOption::Deepwater: out = int32_t(deepwater_); return S_OK;
    }
    return E_INVALIDARG;
}

// The draught must come as a double and the others as an int32_t; no conversion is tried, so an
// integer draught is refused. A refused value leaves the old setting in place.
HRESULT ChartRouteEngine::SetOption(int32_t option, const Variant& value)
{
    if (EngineOption(option) == EngineOption::Draught) {
        const auto* metres = value.Get<double>();
        // The finite check is needed because a NaN would pass both range comparisons.
        if (!metres || !std::isfinite(*metres) || *metres < 0.0 || *metres > kMaxDraughtM) return E_INVALIDARG;
        draughtM_ = *metres;
        return S_OK;
    }
    const auto* on = value.Get<int32_t>();
    if (!on) return E_INVALIDARG;
    switch (EngineOption(option)) {
    case EngineOption::Inshore: inshore_ = *on != 0; return S_OK;
    case EngineOption::Reserved: reserved_ = *on; return S_OK;
    case EngineOption::Rivers: rivers_ = *on != 0; return S_OK;
    case EngineOption::Deepwater: deepwater_ = *on != 0; return S_OK;
    default: return E_INVALIDARG;
    }
}

HRESULT ChartRouteEngine::OpenPassages(std::unique_ptr<RouteTable>& out)
{
    out = std::make_unique<EngineTable>(passages_, true, nullptr);
    return S_OK;
}

HRESULT ChartRouteEngine::OpenPorts(std::unique_ptr<RouteTable>& out)
{
    out = std::make_unique<EngineTable>(ports_, false, nullptr);
    return S_OK;
}

HRESULT ChartRouteEngine::OpenRestrictions(std::unique_ptr<RouteTable>& out)
{
    out = std::make_unique<EngineTable>(restrictions_, true, nullptr);
    return S_OK;
}

HRESULT ChartRouteEngineInstall::CreateEngine(std::unique_ptr<RouteEngine>& out)
{
    // Without a folder of its own the installation uses "CRoutes" under the program folder.
    out = std::make_unique<ChartRouteEngine>(folder_.empty() ? korvan::win::ProgramPath("CRoutes") : folder_);
    return S_OK;
}

}  // namespace korvan::croutes
