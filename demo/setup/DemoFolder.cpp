#include "demo/setup/DemoFolder.h"

#include <cstdio>
#include <stdexcept>

#include "core/settings/SettingsBlockFile.h"
#include "core/startup/ProgramFiles.h"
#include "demo/setup/ChartWaterMask.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/DataSet.h"
#include "platform/win/IniFile.h"
#include "tools/sensorsim/DemoRoute.h"

namespace korvan::demo {
namespace {

namespace fs = std::filesystem;

constexpr int kMaskCellsPerDegree = 1200;  // about 90 m

bool HoldsCharts(const std::shared_ptr<ce::Database>& db)
{
    std::shared_ptr<ce::DataSetIterator> it;
    std::shared_ptr<ce::DataSet> set;
    uint32_t got = 0;
    return db && db->dataSets(it) == 0 && it->next(1, &set, &got) == 0 && got == 1;
}

void CopyMissing(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::create_directories(to, ec);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
    if (ec) throw std::runtime_error("cannot copy " + from.string() + " into " + to.string() + ": " + ec.message());
}

void MapSimulatorPort(const fs::path& home)
{
    win::IniFile platform(home / "Platform.ini");
    const std::string key = "COM" + std::to_string(kSimulatorCom);
    if (!platform.ReadString("Serial", key, "").empty()) return;
    if (auto written = platform.WriteString("Serial", key, (home / kSerialLink).string()); !written)
        throw std::runtime_error(written.error);
}

void ImportCharts(const fs::path& cells, ce::import::CatalogueManager& manager)
{
    if (manager.selectDatabase(kChartDatabase) != 0) throw std::runtime_error(std::string("cannot make the chart database ") + kChartDatabase);
    if (HoldsCharts(manager.database())) return;
    std::printf("Importing the chart %s\n", cells.c_str());
    if (manager.beginRun() != 0 || manager.importFolder(cells.string()) < 0 || manager.finalize(kChartDatabase) < 0 ||
        !HoldsCharts(manager.database()))
        throw std::runtime_error("the import of " + cells.string() + " failed");
}

void PlaceOwnShip(const fs::path& home, const sensorsim::LonLat& start)
{
    core::SettingsBlock_typ block{};
    core::LoadSettingsBlock(home, block);
    if (block.track_ring_index != 0) return;  // the program has been running here
    block.OwnTrackRing[0].lon = ce::geo::deg2nrm(start.lonDeg);
    block.OwnTrackRing[0].lat = ce::geo::latDeg2nrm(start.latDeg);
    block.track_ring_index = 1;
    // The tool bar's own-track, AIS and radar target buttons down: the demo shows its traffic.
    block.track_btn_down = 1;
    block.ais_btn_down = 1;
    block.arpa1_btn_down = 1;
    if (auto written = core::SaveSettingsBlock(home, block); !written) throw std::runtime_error(written.error);
}

}  // namespace

void MakeDemoFolder(const fs::path& home, const DemoSources& sources)
{
    CopyMissing(sources.demo / "home", home);
    core::InstallProgramFiles(sources.programs, home);
    MapSimulatorPort(home);

    ce::import::CatalogueManager manager;
    ImportCharts(sources.demo / "charts", manager);
    if (!fs::exists(home / kWaterMaskFile)) {
        std::printf("Writing the chart's water mask\n");
        if (!ChartWaterMask(manager.database(), kMaskCellsPerDegree).Save(home / kWaterMaskFile))
            throw std::runtime_error("cannot write " + (home / kWaterMaskFile).string());
    }
    PlaceOwnShip(home, sensorsim::LoadRouteWaypoints(home / kRouteFile).front());
}

}  // namespace korvan::demo
