#pragma once
// The rebuild of one object folder: new id, point and info files in "Data_Temp" that hold only
// what the main program can use. Tracks, routes and lines without a usable chain, circles and
// rectangles too small to be seen and index lines whose route is gone are dropped; replica
// routes get their source route's points back; chains are renumbered from 1 without gaps
// (numbers from 500 up stay); each kept object gets its point count and length; points and
// texts of dropped or missing objects are not copied. The folder's own files are only read.

#include <filesystem>
#include <string>

#include "apps/repair/common/RepairLog.h"
#include "outside/recordengine/RecordEngine.h"

namespace korvan::repair {

// Told after every copied object (the rebuild program turns its spinner).
class RebuildProgress {
public:
    virtual ~RebuildProgress() = default;
    virtual void StepSpinner() = 0;
};

inline constexpr const char* kTempFolderName = "Data_Temp";

// True when the new files are complete; otherwise `error` says what failed (an open, create,
// first-record or close failure, or a record the engine refused other than for a key that is
// already taken, which is logged and skipped).
bool RebuildDataFolder(rec::RecordEngine& engine, int folderIndex, const std::filesystem::path& programFolder,
                       RepairLog& log, RebuildProgress& progress, std::string& error);

// The id record's length field for a kept track, route or line of `lengthNm`: tenths of a
// nautical mile; a route over 6500 NM (or one already marked so) in whole nautical miles with
// type 30, as the main program keeps it; never wrapped past the field's range.
void StoreChainLength(int16_t kind, float lengthNm, int16_t& type, uint16_t& length);

}  // namespace korvan::repair
