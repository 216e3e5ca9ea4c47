#pragma once
// Rebuilding a file set's index file from its data file (and compacting the data file first).
// Internal to the engine; RecordEngine::RebuildIFile and CompactIFile are the entries.

#include "outside/recordengine/FileDef.h"
#include "outside/recordengine/FileSet.h"
#include "outside/recordengine/RecordEngine.h"

#include <string>
#include <vector>

namespace korvan::rec {

struct RebuildOutcome {
    OpenFailure failure;                 // status kNoError or kDuplicatesPurged on success
    std::vector<std::string> statusLog;  // remarks for the engine's status log
};

// The files must not be open in this process. The index file is made anew in one transaction
// with the removal of bad and duplicate records, so a crash leaves either the old state or the
// rebuilt one (an index file left half made is refused on open and rebuilt again).
RebuildOutcome RebuildFileSet(const FileDef& def, bool compact, const RebuildCallback& callback, long step);

}  // namespace korvan::rec
