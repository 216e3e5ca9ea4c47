#pragma once
// The demo's NOAA chart US4MD81M (with its three updates) in the chart database "NOAA": imported
// once per test program into a folder of its own, and copied into a test's program folder.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "outside/chartengine/import/CatalogueManager.h"
#include "tests/TestSupport.h"

namespace korvan::chartreport::test {

inline constexpr const char* kDemoDatabase = "NOAA";

// Makes `home` a program folder that holds the demo database (its chart engine folder; the
// registry of `home` stays its own).
inline void InstallDemoCharts(const std::filesystem::path& home)
{
    namespace fs = std::filesystem;
    struct Imported {
        fs::path folder = fs::temp_directory_path() / ("korvan-demo-charts-" + std::to_string(::getpid()));
        Imported()
        {
            fs::remove_all(folder);
            fs::create_directories(folder);
            const char* old = std::getenv("KORVAN_HOME");
            const std::string kept = old ? old : "";
            ::setenv("KORVAN_HOME", folder.c_str(), 1);
            ce::import::CatalogueManager manager;
            const bool ok = manager.selectDatabase(kDemoDatabase) == 0 && manager.beginRun() == 0 &&
                            manager.importFolder(KORVAN_DEMO_CHARTS) >= 0 && manager.finalize(kDemoDatabase) >= 0;
            if (old) ::setenv("KORVAN_HOME", kept.c_str(), 1); else ::unsetenv("KORVAN_HOME");
            if (!ok) throw std::runtime_error("the demo chart could not be imported");
        }
        ~Imported()
        {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
    };
    static const Imported imported;
    for (const auto& entry : fs::directory_iterator(imported.folder))
        if (entry.is_directory()) fs::copy(entry.path(), home / entry.path().filename(), fs::copy_options::recursive);
}

}  // namespace korvan::chartreport::test
