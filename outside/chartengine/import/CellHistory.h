#pragma once
// A cell with the history of its updates: the cell is read once, its updates applied one by
// one, and each update is the difference between two neighbouring states (the base edition,
// then with update 1, with updates 1-2, ...): the objects it inserted, changed (another record
// version) or deleted, and the states it replaced.

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "outside/chartengine/import/S57CellReader.h"
#include "outside/chartengine/import/UpdateFile.h"

namespace ce::import {

struct CellWithHistory {
    CellContent cell;                // with every update applied
    std::vector<UpdateStep> updates; // one per update file, in order; empty for a base edition alone
};

// The update file `n` (1..999) beside the base file: its extension ".%03d".
std::filesystem::path updateFile(const std::filesystem::path& base, int n);

// The number of update files beside the base file (.001, .002 ... without a gap).
int countUpdateFiles(const std::filesystem::path& baseFile);

// The reading of a cell with its history. Where the update files touch each feature record
// once, the history follows from the base edition's state of the records the updates replaced,
// the cell as it stands and the update files' record instructions; otherwise every earlier
// state of the cell is kept on the way and compared.
class CellHistoryReading {
public:
    // Throws std::runtime_error like readS57Cell. The dictionary outlives the reading. The sink
    // receives the objects of the cell as it stands while they are made.
    CellHistoryReading(const std::filesystem::path& baseFile, const Dictionary& dictionary, const ObjectSink& sink = {});
    ~CellHistoryReading();

    CellContent& cell() { return cell_; }
    // The history of the updates (empty for a base edition alone); also sets the cell's updated
    // objects. Throws std::runtime_error like readS57Cell when an earlier state cannot be read.
    // Called once.
    std::vector<UpdateStep> history();

private:
    // The history from the base edition's replaced records; nothing where those cannot tell it
    // as the states compared would (then the states are compared).
    std::optional<std::vector<UpdateStep>> stepsFromBaseEdition();
    // Reads the cell again keeping every earlier state.
    void keepEarlierStates(S57CellReading& reading);

    std::filesystem::path baseFile_;
    const Dictionary& dictionary_;
    std::optional<std::vector<UpdateFileContent>> updateFiles_;  // when they can be read
    bool oneTouch_ = false;  // each record touched by one update: they tell the history
    // Where each record is touched once: the base edition's data set, its feature record ids
    // in order, and its state of the records the updates delete or change (nothing when one of
    // them is not there).
    DataSetRecord baseDataSet_;
    std::vector<uint32_t> baseRecordIds_;
    std::optional<std::vector<ObjectRecord>> baseReplaced_;
    std::vector<CellContent> earlier_;  // otherwise: the earlier states in order
    CellContent cell_;
};

// Throws std::runtime_error like readS57Cell.
CellWithHistory readS57CellWithHistory(const std::filesystem::path& baseFile, const Dictionary& dictionary);

// The history between successive states of a cell (states[0] the base edition); also sets the
// cell's updated objects in the last state.
std::vector<UpdateStep> diffUpdates(std::vector<CellContent>& states);

}  // namespace ce::import
