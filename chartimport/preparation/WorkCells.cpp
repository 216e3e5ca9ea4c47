// The cells of one import in the work folder: a cell prepared from the queue is accepted into
// the folder, and the updates that follow it in the queue join it there, so that the chart
// engine reads the cell with its history once for the base and all its updates.
#include <filesystem>
#include <system_error>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/files/CellFileNames.h"
#include "chartimport/text/TextFields.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;

namespace {

constexpr size_t kCellNameLength = 8;

// The file number of a cell file (0 for a base cell, the update number otherwise); -1 for
// another name.
int32_t FileNumber(const std::string& fileName)
{
    return IsCellOrSignatureFileName(fileName) ? IntOr(std::string_view(fileName).substr(kCellNameLength + 1), -1) : -1;
}

}  // namespace

void S63Manager::AcceptPreparedCell()
{
    workCells.push_back(currentCell);
    // The updates that join it are checked against it as the installed state.
    if (simpleVerifierInUse && NextQueuedFollows()) presentCellInfo = newCellInfo;
}

bool S63Manager::NextQueuedFollows() const
{
    if (workCells.empty() || queueCursor >= loadQueue.size() || loadQueue[queueCursor] == nullptr) return false;
    const std::string& last = workCells.back().fileName;
    const std::string& next = loadQueue[queueCursor]->fileName;
    const int32_t number = FileNumber(last);
    return number >= 0 && FileNumber(next) == number + 1 && next.compare(0, kCellNameLength, last, 0, kCellNameLength) == 0;
}

int32_t S63Manager::ReadyWorkCells()
{
    // The preparation of the last accepted cell wrote the catalogue of workCells.
    if (workCells.empty() || currentCell.fileName.empty() || currentCell.fileName == workCells.back().fileName)
        return kSuccess;
    std::error_code ec;
    fs::remove(fs::path(workFolder) / currentCell.fileName, ec);
    return WriteWorkCatalogue(workCells, supportCopies);
}

}  // namespace korvan::chartimport
