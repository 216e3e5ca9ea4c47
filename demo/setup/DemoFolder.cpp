/*
 * Builds or completes the demo's home folder: program files, settings, chart and piracy databases,
 * object catalogue, water mask, overlay notices and the ship's start position. MakeDemoFolder runs
 * the steps in a fixed order, because later ones use what earlier ones put in place. Most steps
 * first look for their own result and skip the work when it exists, so a repeated run fills gaps
 * and keeps what the user changed. A failed step throws std::runtime_error and leaves the finished
 * ones in place, ready for another run.
 */
#include "demo/setup/DemoFolder.h"

#include <cstdio>
#include <stdexcept>

#include "core/settings/SettingsBlockFile.h"
#include "core/startup/ProgramFiles.h"
#include "demo/setup/ChartWaterMask.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/charttoolkit/RootCatalogFile.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "outside/charttoolkit/builder/SencCompiler.h"
#include "platform/win/IniFile.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tools/mucatalogue/ObjectCatalogue.h"
#include "tools/piracydata/PiracyDataSet.h"
#include "tools/s57gen/AioCells.h"
#include "tools/sensorsim/DemoRoute.h"

namespace korvan::demo {
namespace {

namespace fs = std::filesystem;

// A degree of latitude is 60 nautical miles, so a cell is 0.05 of a mile, or 92.6 m, high.
constexpr int kMaskCellsPerDegree = 1200;  // about 90 m

// Asking for one data set is enough to tell an empty database from a filled one; a null database
// counts as empty.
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
    // Files already present are kept, so settings changed in the demo folder survive a new run.
    // The error of create_directories is not looked at, as the copy reports into the same ec.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
    if (ec) throw std::runtime_error("cannot copy " + from.string() + " into " + to.string() + ": " + ec.message());
}

void MapSimulatorPort(const fs::path& home)
{
    win::IniFile platform(home / "Platform.ini");
    const std::string key = "COM" + std::to_string(kSimulatorCom);
    // A mapping already entered for this port wins over the demo's own.
    if (!platform.ReadString("Serial", key, "").empty()) return;
    if (auto written = platform.WriteString("Serial", key, (home / kSerialLink).string()); !written)
        throw std::runtime_error(written.error);
}

// Leaves the chart database selected in the manager, which the caller needs later for the water
// mask. A database that already holds a data set is not imported again.
void ImportCharts(const fs::path& cells, ce::import::CatalogueManager& manager)
{
    if (manager.selectDatabase(kChartDatabase) != 0) throw std::runtime_error(std::string("cannot make the chart database ") + kChartDatabase);
    if (HoldsCharts(manager.database())) return;
    std::printf("Importing the chart %s\n", cells.c_str());
    // The calls depend on each other and stop at the first failure. The last test catches an
    // import that reports no error but brought in nothing.
    if (manager.beginRun() != 0 || manager.importFolder(cells.string()) < 0 || manager.finalize(kChartDatabase) < 0 ||
        !HoldsCharts(manager.database()))
        throw std::runtime_error("the import of " + cells.string() + " failed");
}

// A demo folder made before: its chart database "NOAA" goes (its chart and piracy data are made
// anew in their databases), and the settings select the new ones in its place.
void RetireFormerChartDatabase(const fs::path& home)
{
    ce::EngineInstall install;
    int32_t count = 0;
    // If the installed databases cannot be counted, the settings are left alone too.
    if (install.count(count) < 0) return;
    for (int32_t i = 0; i < count; ++i) {
        std::string name;
        if (install.nameAt(i, name) < 0 || name != kFormerChartDatabase) continue;
        std::printf("Moving the demo chart from \"%s\" to \"%s\"\n", kFormerChartDatabase, kChartDatabase);
        if (install.removeAt(i) < 0) throw std::runtime_error(std::string("cannot remove the former chart database ") + kFormerChartDatabase);
        // Removing an entry makes the count and the index stale, so the loop must end here.
        break;
    }
    win::IniFile settings(home / "Brisline.ini");
    // Rewritten only while the former name is still listed; on later runs the user's own selection
    // is not touched.
    if (settings.ReadString("SelectedChartDBs", kFormerChartDatabase, "").empty()) return;
    // All three writes are carried out, in this order, before the loop looks at the first result;
    // a failure is reported but does not hold back the others.
    for (const auto& written : {settings.DeleteKey("SelectedChartDBs", kFormerChartDatabase),
                                settings.WriteString("SelectedChartDBs", kChartDatabase, "1"),
                                settings.WriteString("SelectedChartDBs", kPiracyDatabase, "1")})
        if (!written) throw std::runtime_error(written.error);
    win::IniFile routing(home / "CRoutes.ini");
    if (routing.ReadString("Config", "use_database", "") == kFormerChartDatabase)
        if (auto written = routing.WriteString("Config", "use_database", kChartDatabase); !written) throw std::runtime_error(written.error);
}

// Puts the start position into the first entry of the own-track ring. Setting the index to 1 also
// marks the job as done, so the next run returns early.
void PlaceOwnShip(const fs::path& home, const sensorsim::LonLat& start)
{
    core::SettingsBlock_typ block{};
    core::LoadSettingsBlock(home, block);
    if (block.track_ring_index != 0) return;  // the program has been running here
    // The ring holds the engine's normalised coordinates, and latitude has a conversion of its
    // own.
    block.OwnTrackRing[0].lon = ce::geo::deg2nrm(start.lonDeg);
    block.OwnTrackRing[0].lat = ce::geo::latDeg2nrm(start.latDeg);
    block.track_ring_index = 1;
    // The tool bar's own-track, AIS and radar target buttons down: the demo shows its traffic.
    block.track_btn_down = 1;
    block.ais_btn_down = 1;
    block.arpa1_btn_down = 1;
    if (auto written = core::SaveSettingsBlock(home, block); !written) throw std::runtime_error(written.error);
}

// Three invented piracy incidents in the bay, named as demo data, dated in the latest weeks so
// that the supplementary data and piracy windows have something to show.
void AddDemoPiracyData(const std::shared_ptr<ce::Database>& db)
{
    constexpr const char* kDemoCell = "DEMOPIR1";
    ce::DataSetRecord existing;
    // A data set already stored under this cell name is kept, so its dates do not move with later
    // runs.
    if (!db || db->loadDataSet(ce::makeDataSetId(0, kDemoCell), existing)) return;
    // OLE dates count days, with the time of day as a fraction: today - 5 + 22.0 / 24 is five days
    // ago at 22:00, and 3.25 / 24 stands for 03:15.
    const double today = *win::EncodeOleDate(win::LocalToday());
    piracydata::PiracyData data;
    data.cell = kDemoCell;
    data.name = "Demo piracy data (invented)";
    data.note = "DEMO DATA: these incidents are invented for the demonstration.|They are no reports of real events.";
    data.incidents = {
        {.latDeg = 38.955, .lonDeg = -76.42, .date = today - 5 + 22.0 / 24, .type = 7, .vesselName = "DEMO Vessel A",
         .vesselType = "Yacht", .flagState = "Demo Flag", .reference = "Demo data, no reference",
         .description = "DEMO DATA (invented): two persons tried to board the yacht at anchor and left when seen."},
        {.latDeg = 38.99, .lonDeg = -76.45, .date = today - 20, .type = 5, .vesselName = "DEMO Vessel B",
         .vesselType = "Tug", .description = "DEMO DATA (invented): stores were taken from the deck overnight."},
        {.latDeg = 38.93, .lonDeg = -76.40, .date = today - 40 + 3.25 / 24, .type = 8, .vesselType = "Bulk carrier",
         .description = "DEMO DATA (invented): a fast boat approached and turned away."},
    };
    std::string error;
    std::printf("Writing the demo piracy data\n");
    if (!piracydata::WritePiracyDataSet(*db, data, error)) throw std::runtime_error("cannot write the demo piracy data: " + error);
}

// The chart toolkit switched on, and an invented overlay exchange set over the chart compiled
// into its AIO database (once), so that the officer sees notices on layer 80.
void InstallDemoOverlay(const fs::path& home)
{
    // An existing configuration is kept, with whatever was changed in it.
    if (!fs::exists(home / "charttoolkit" / "default.ini")) sdk::WriteToolkitConfiguration(home);
    const fs::path database = home / "geodatabase" / "AIO";
    // A readable root catalogue means the notices were compiled before. Otherwise the exchange set
    // is written again before compiling.
    if (sdk::gdb::ReadRootCatalog(database)) return;
    std::printf("Compiling the demo overlay notices\n");
    const fs::path source = home / "AIO demo set";
    s57gen::writeAioExchangeSet(source);
    sdk::gdb::senc::SilentReporter reporter;
    if (sdk::gdb::senc::CompileSenc({"AIO", source, database, std::nullopt}, reporter) != sdk::SDK_OK)
        throw std::runtime_error("cannot compile the demo overlay notices into " + database.string());
}

}  // namespace

void MakeDemoFolder(const fs::path& home, const DemoSources& sources)
{
    // Comes first because the steps below read and change files in the home folder.
    CopyMissing(sources.demo / "home", home);
    core::InstallProgramFiles(sources.programs, home);
    MapSimulatorPort(home);

    RetireFormerChartDatabase(home);
    ce::import::CatalogueManager manager;
    ImportCharts(sources.demo / "charts", manager);
    {
        // A manager of its own, so that the outer one keeps the chart database selected for the
        // water mask.
        ce::import::CatalogueManager piracy;
        if (piracy.selectDatabase(kPiracyDatabase) != 0)
            throw std::runtime_error(std::string("cannot make the database ") + kPiracyDatabase);
        AddDemoPiracyData(piracy.database());
    }
    // The object catalogue of the manual update screens, beside the chart engine.
    const fs::path catalogue = mucatalogue::EngineCatalogueFile(ce::EngineInstall::engineFolder());
    const std::shared_ptr<const ce::Dictionary> dictionary = ce::Dictionary::standard();
    std::printf("Writing the object catalogue\n");
    // Written on every run, unlike the water mask, so it follows the current dictionary.
    if (!dictionary || !mucatalogue::WriteObjectCatalogueFile(*dictionary, catalogue))
        throw std::runtime_error("cannot write " + catalogue.string());
    // Made only when the file is absent; after a change of the chart or the cell size the old file
    // must be deleted to get a new mask.
    if (!fs::exists(home / kWaterMaskFile)) {
        std::printf("Writing the chart's water mask\n");
        if (!ChartWaterMask(manager.database(), kMaskCellsPerDegree).Save(home / kWaterMaskFile))
            throw std::runtime_error("cannot write " + (home / kWaterMaskFile).string());
    }
    InstallDemoOverlay(home);
    // Uses the route's first waypoint as the start, so the route file must hold at least one.
    PlaceOwnShip(home, sensorsim::LoadRouteWaypoints(home / kRouteFile).front());
}

}  // namespace korvan::demo
