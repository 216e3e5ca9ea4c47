#pragma once
// The description of one file set: a data file and the indexes kept over its records.

#include "outside/recordengine/Status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::rec {

// Data file modes.
inline constexpr uint16_t kFixedRecords = 0x42;
inline constexpr uint16_t kVariableFlag = 0x04;
inline constexpr uint16_t kVariableRecords = 0x46;  // kFixedRecords | kVariableFlag
// Extra mode bit accepted when a data file is opened alone: open a file that was not closed
// properly. The engine's files are always consistent after a crash, so it changes nothing.
inline constexpr uint16_t kOpenUnclean = 0x4000;

// Key segment modes: how the record bytes of a segment sort.
enum SegmentMode : uint16_t {
    kSegBytes = 0,     // bytes as they stand (unsigned byte order)
    kSegUnsigned = 1,  // unsigned little-endian integer of 1, 2, 4 or 8 bytes
    kSegText = 2,      // Windows-1252 text compared in upper case
    kSegSigned = 8,    // signed little-endian integer of 1, 2, 4 or 8 bytes
};

struct KeySegment {
    uint16_t offset = 0;  // in the record
    uint16_t length = 0;
    uint16_t mode = kSegBytes;
};

struct IndexDef {
    std::vector<KeySegment> segments;
    bool duplicates = false;  // the engine appends the 4-byte record position to every key
    uint16_t keyLength = 0;   // sum of the segment lengths, plus 4 with duplicates
};

struct FileDef {
    std::string fileName;         // full path without extension; ".dat" and ".idx" are added
    int16_t dataFileNumber = 0;   // its indexes are numbered dataFileNumber + 1, + 2 ...
    uint16_t recordLength = 0;    // fixed records: the record; variable: the fixed part
    uint16_t fileMode = kFixedRecords;
    std::vector<IndexDef> indexes;
    int16_t tempFileNumber = 0;   // kept for the callers' bookkeeping; not read by the engine

    bool Variable() const { return (fileMode & kVariableFlag) != 0; }
    std::string DataPath() const { return fileName + ".dat"; }
    std::string IndexPath() const { return fileName + ".idx"; }
};

// kNoError when the definition can be used: segments inside the (fixed part of the) record,
// integer segments of 1, 2, 4 or 8 bytes, known modes, key lengths that match the segments,
// and file numbers that leave room for the indexes.
Status ValidateDefinition(const FileDef& def);

// Text form of the record layout and indexes (no file name or number) as kept in the files;
// two definitions with the same layout give the same text.
std::string LayoutText(const FileDef& def);
// The definition back from LayoutText; none when the text is not one.
std::optional<FileDef> ParseLayoutText(std::string_view text);

}  // namespace korvan::rec
