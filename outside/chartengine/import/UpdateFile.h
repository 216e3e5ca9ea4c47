#pragma once
// What an S-57 update file (.001, .002 ...) does to the feature records of its cell, read from
// its ISO 8211 records directly: its update number and date (DSID), and per feature record it
// names (FRID) the record id and the update instruction. Only these are kept; the
// changes themselves are applied by the cell reader.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace ce::import {

// FRID update instructions.
inline constexpr int kInstructionInsert = 1;
inline constexpr int kInstructionDelete = 2;
inline constexpr int kInstructionModify = 3;

struct FeatureUpdate {
    uint32_t recordId = 0;
    int instruction = 0;
};

struct UpdateFileContent {
    uint32_t updateNumber = 0;
    double updateDate = 0;  // OLE date of its application (UADT), else of its issue (ISDT); 0 when blank
    std::vector<FeatureUpdate> features;  // in file order; a record may appear more than once
};

namespace s57 {
struct UpdateFileRecords;
}

// Throws std::runtime_error when the file cannot be read or its records are malformed.
UpdateFileContent readUpdateFile(const std::filesystem::path& file);
// The same of an update file's records as read.
UpdateFileContent updateFileContentOf(const s57::UpdateFileRecords& records);

}  // namespace ce::import
