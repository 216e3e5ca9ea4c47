#pragma once
// Test helper: the generated cells imported into the installed chart database "(S57-KV)".

#include <filesystem>
#include <string>

#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tools/s57gen/TestCells.h"

namespace korvan::test {

inline bool installTestCells(const std::filesystem::path& home)
{
    if (ce::EngineInstall::ensureInstalled() < 0) return false;
    s57gen::writeTestCells(home / "cells");
    ce::import::CatalogueManager catalogue;
    return catalogue.selectDatabase("(S57-KV)") == 0 && catalogue.importFolder((home / "cells").string()) >= 0 &&
           catalogue.finalize("") >= 0;
}

}  // namespace korvan::test
