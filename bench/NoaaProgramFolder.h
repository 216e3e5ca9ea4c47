#pragma once
// A program folder for the main program's benchmarks: the real NOAA cell (KORVAN_SHARED_DATA,
// default ../shared/data, + enc-noaa/US4MD81M) imported and selected as a chart database, and
// the own ship's last position inside the cell, so that the main view opens on the cell at its
// largest scale, optionally with manual updates of the cell around that position. Also the
// start-up flags put back before the main window is made again.

#include <QTemporaryDir>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "bench/BenchmarkMain.h"
#include "bench/ManualUpdatesInView.h"
#include "bench/NoaaChartView.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/StartupState.h"
#include "platform/win/IniFile.h"

namespace korvan::bench {

struct NoaaProgramFolder {
    static constexpr int32_t kConfiguredMmsi = 257000000;
    QTemporaryDir home;
    bool ready = false;
    ce::GeoRect bounds{};

    // `manualUpdates` updates written in the frame round the own ship, 100 of them new objects.
    explicit NoaaProgramFolder(int manualUpdates = 0)
    {
        const std::optional<ImportedNoaaCell> cell = ImportNoaaCell(home);
        if (!cell) return;
        bounds = cell->bounds;
        const ce::GeoPoint ship{int32_t((int64_t(cell->bounds.west) + cell->bounds.east) / 2),
                                int32_t((int64_t(cell->bounds.south) + cell->bounds.north) / 2)};
        if (manualUpdates > 0) {
            const std::shared_ptr<ce::IManualUpdate> layer = ce::makeManualUpdateLayer();
            if (layer->attach(cell->db) != win::S_OK ||
                WriteManualUpdatesInView(*layer, *cell->db, "US4MD81M", ship, manualUpdates, 100).empty())
                return;
        }
        const std::filesystem::path folder = home.path().toStdString();
        win::IniFile(folder / "Brisline.ini").WriteBool("SelectedChartDBs", "(S57-bench)", true);
        // The route to the radar stays on this machine (a new installation broadcasts it).
        win::IniFile(folder / "Brisline.ini").WriteString("Setup", "route_to_radar_local_ip", "127.0.0.1");
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        block.mmsi = kConfiguredMmsi;
        block.track_ring_index = 1;
        block.OwnTrackRing[0].lon = ship.lon;
        block.OwnTrackRing[0].lat = ship.lat;
        ready = bool(core::SaveSettingsBlock(folder, block));
    }
};

inline void ResetStartupState()
{
    using namespace korvan::core;
    WindowsCreated = InitialisationDone = StartupComplete = StartupAborted = false;
    MainViewImageReady = false;
    IniGlobals = MainIniGlobals{};
}

}  // namespace korvan::bench
