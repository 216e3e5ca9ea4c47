#pragma once
// The generated test cells (tools/s57gen: KV500001 with its update, KV500002) imported straight
// into a chart database of the test's program folder by the chart engine's catalogue manager.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "outside/chartengine/import/CatalogueManager.h"
#include "tools/s57gen/TestCells.h"

namespace korvan::chartimport::test {

// Writes the cells into `folder` and imports them into `database`; a failure fails the test.
inline void ImportGeneratedCells(const std::filesystem::path& folder, const std::string& database)
{
    s57gen::writeTestCells(folder);
    std::unique_ptr<ce::import::CatalogueManager> engine;
    ASSERT_EQ(ce::import::CatalogueManager::create(engine), win::S_OK);
    ASSERT_EQ(engine->selectDatabase(database), win::S_OK);
    ASSERT_EQ(engine->importFolder(folder.string()), win::S_OK);
}

}  // namespace korvan::chartimport::test
