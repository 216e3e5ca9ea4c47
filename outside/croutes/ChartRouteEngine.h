#pragma once
// Our route generation engine: routes over the attached chart database on a route grid
// (RouteGrid.h, GridPath.h) kept clear of land, water shallower than the draught, dangers, the
// restriction boxes and the closed passages; its ports and passages come from the data files
// of its folder (EngineData.h).

#include <filesystem>
#include <memory>

#include "outside/croutes/EngineTable.h"
#include "outside/croutes/RouteEngine.h"
#include "outside/croutes/RouteGrid.h"

namespace korvan::croutes {

// The margin round the two ends of a path within which it is searched: a share of the distance
// between them, at least kMinMarginDeg; a second search uses twice as much.
inline constexpr double kMarginShare = 0.3;
inline constexpr double kMinMarginDeg = 0.02;
// The finest grid cell, the number of cells a leg's length is cut into at most, and how far an
// end on a blocked cell is moved to open water.
inline constexpr double kFinestCellM = 15.0;
inline constexpr double kCellsPerLeg = 1500.0;
inline constexpr double kMaxEndShiftM = 500.0;
// Lane widths are capped here.
inline constexpr int32_t kMaxLaneWidthM = 1852;

class ChartRouteEngine final : public RouteEngine {
public:
    explicit ChartRouteEngine(const std::filesystem::path& dataFolder);

    HRESULT AttachDatabase(const std::shared_ptr<ce::Database>& database) override;
    // E_INVALIDARG for positions out of range, equal ends, or an end that has no open water
    // within kMaxEndShiftM; E_FAIL when no path joins them; OLE_E_BLANK without a database.
    HRESULT ComputePath(double startLatDeg, double startLonDeg, double endLatDeg, double endLonDeg,
                        std::optional<std::vector<uint8_t>>& answer) override;
    HRESULT GetOption(int32_t option, Variant& out) override;
    HRESULT SetOption(int32_t option, const Variant& value) override;
    HRESULT OpenPassages(std::unique_ptr<RouteTable>& out) override;
    HRESULT OpenPorts(std::unique_ptr<RouteTable>& out) override;
    HRESULT OpenRestrictions(std::unique_ptr<RouteTable>& out) override;

private:
    std::shared_ptr<ce::Database> database_;
    // The database's shapes, read at the first path.
    std::unique_ptr<ChartShapes> shapes_;
    double draughtM_ = 0.0;
    bool inshore_ = true, rivers_ = false, deepwater_ = false;
    int32_t reserved_ = 0;
    TableRecords ports_, passages_, restrictions_;
};

// The installation of our engine, with its data in `dataFolder`, by default the program folder's
// "CRoutes" as it is when the engine is made.
class ChartRouteEngineInstall final : public RouteEngineInstall {
public:
    ChartRouteEngineInstall() = default;
    explicit ChartRouteEngineInstall(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}
    HRESULT CreateEngine(std::unique_ptr<RouteEngine>& out) override;

private:
    std::filesystem::path folder_;
};

}  // namespace korvan::croutes
