#pragma once
// A cell with the history of its updates: the cell is read once per update (the base edition,
// then with update 1, with updates 1-2, ...) and each update is the difference between two
// neighbouring states: the objects it inserted, changed (another record version) or deleted,
// and the states it replaced.

#include <filesystem>
#include <vector>

#include "outside/chartengine/import/S57CellReader.h"

namespace ce::import {

struct CellWithHistory {
    CellContent cell;                // with every update applied
    std::vector<UpdateStep> updates; // one per update file, in order; empty for a base edition alone
};

// The number of update files beside the base file (.001, .002 ... without a gap).
int countUpdateFiles(const std::filesystem::path& baseFile);

// Throws std::runtime_error like readS57Cell.
CellWithHistory readS57CellWithHistory(const std::filesystem::path& baseFile, const Dictionary& dictionary);

// The history between successive states of a cell (states[0] the base edition); also sets the
// cell's updated objects in the last state.
std::vector<UpdateStep> diffUpdates(std::vector<CellContent>& states);

}  // namespace ce::import
