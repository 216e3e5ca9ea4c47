#pragma once
// A cell with the history of its updates: the cell is read once per update (the base edition,
// then with update 1, with updates 1-2, ...) and each update is the difference between two
// neighbouring states: the objects it inserted, changed (another record version) or deleted,
// and the states it replaced.

#include <filesystem>
#include <future>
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

// The reading of a cell with its history. The cell as it stands is read on the calling thread
// and is at hand at once; its earlier states are read meanwhile on threads of their own (a few
// at a time), and the history waits for them. Where the update files touch each feature record
// once, the history follows from the base edition, the cell as it stands and the update files'
// record instructions: the base edition is indexed meanwhile on a thread of its own, and only
// the records the updates replaced are read from it.
class CellHistoryReading {
public:
    // Throws std::runtime_error like readS57Cell. The dictionary outlives the reading. The sink
    // receives the objects of the cell as it stands while they are read.
    CellHistoryReading(const std::filesystem::path& baseFile, const Dictionary& dictionary, const ObjectSink& sink = {});
    ~CellHistoryReading();  // waits for the earlier states

    CellContent& cell() { return cell_; }
    // The history of the updates (empty for a base edition alone); also sets the cell's updated
    // objects. Throws std::runtime_error like readS57Cell when an earlier state cannot be read.
    // Called once.
    std::vector<UpdateStep> history();

private:
    class Links;
    void readEarlierStates();
    std::vector<CellContent> earlierStates();  // waits for them
    // The history from the base edition's replaced records; nothing where those cannot tell it
    // as the base edition read in full would (then every state is read).
    std::optional<std::vector<UpdateStep>> stepsFromBaseEdition();

    std::filesystem::path baseFile_;
    const Dictionary& dictionary_;
    std::optional<std::vector<UpdateFileContent>> updateFiles_;  // when they can be read
    bool oneTouch_ = false;  // each record touched by one update: they tell the history
    std::unique_ptr<Links> links_;  // the folders of the earlier states; outlives their reads
    std::vector<std::future<std::vector<CellContent>>> earlier_;  // per reader thread, its states in order
    std::future<std::unique_ptr<S57EditionRecords>> baseEdition_;  // where each record is touched once
    CellContent cell_;
};

// Throws std::runtime_error like readS57Cell.
CellWithHistory readS57CellWithHistory(const std::filesystem::path& baseFile, const Dictionary& dictionary);

// The history between successive states of a cell (states[0] the base edition); also sets the
// cell's updated objects in the last state.
std::vector<UpdateStep> diffUpdates(std::vector<CellContent>& states);

}  // namespace ce::import
