#pragma once
// The consistency check of a data folder's objects after its files were rebuilt: tracks,
// routes and lines without a usable chain or with a wrong point count or numbering, replica
// routes that lost their points, circles and rectangles too small to be seen, index lines
// without their route, and point and info records without their object. It logs what it finds
// and tells whether the rebuild program should run.

#include <filesystem>
#include <string>

#include "apps/repair/common/RepairLog.h"
#include "outside/recordengine/RecordEngine.h"

namespace korvan::repair {

struct CheckResult {
    bool ok = false;        // no error text was set
    bool problems = false;  // something the rebuild program removes
    std::string error;
};

// Opens the folder's id, point and info files (left open on a failure, until the engine stops)
// and closes them at the end. Per-object lines only when `detailed`.
CheckResult CheckUserObjects(rec::RecordEngine& engine, int folderIndex, const std::filesystem::path& programFolder,
                             RepairLog& log, bool detailed);

// Point (info) records whose owner has no id record; -1 when the file has no first record.
long CountPointOrphans(rec::RecordEngine& engine);
long CountInfoOrphans(rec::RecordEngine& engine);

}  // namespace korvan::repair
