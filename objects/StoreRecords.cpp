/*
 * Describes the store's files to the record engine: record size, fixed or variable length, and for
 * each index its segments as offset, length and type. Offsets are those of the packed structs, so
 * moving a field means changing them here too.
 */
#include "objects/StoreRecords.h"

namespace korvan::objects {

using rec::FileDef;
using rec::kFixedRecords;
using rec::kSegSigned;
using rec::kSegText;
using rec::kVariableRecords;

// The entries stand in the order of index numbers 1 to 3. The second joins kind, lat1 and lon1: 2
// + 4 + 4 = 10 key bytes.
FileDef IdFileDef(const std::filesystem::path& name, int16_t dataFileNumber) {
    return {name.string(), dataFileNumber, sizeof(IdRecord), kFixedRecords,
            {{{{2, 2, kSegSigned}, {4, 4, kSegSigned}}, false, 6},
             {{{2, 2, kSegSigned}, {8, 4, kSegSigned}, {12, 4, kSegSigned}}, false, 10},
             {{{4, 4, kSegSigned}}, false, 4}}};
}

FileDef PointFileDef(const std::filesystem::path& name, int16_t dataFileNumber) {
    return {name.string(), dataFileNumber, sizeof(PointRecord), kFixedRecords,
            {{{{2, 4, kSegSigned}, {6, 2, kSegSigned}}, false, 6}}};
}

FileDef InfoFileDef(const std::filesystem::path& name, int16_t dataFileNumber) {
    return {name.string(), dataFileNumber, sizeof(InfoHead), kVariableRecords,
            {{{{2, 4, kSegSigned}, {6, 2, kSegSigned}}, false, 6}}};
}

FileDef SeaDepthFileDef(const std::filesystem::path& name, int16_t dataFileNumber) {
    return {name.string(), dataFileNumber, 6, kVariableRecords, {{{{2, 2, kSegSigned}, {4, 2, kSegSigned}}, false, 4}}};
}

// Just the first 12 of the 56 name bytes enter the name index.
FileDef AisFileDef(const std::filesystem::path& name, int16_t dataFileNumber) {
    return {name.string(), dataFileNumber, sizeof(AisInfoRecord), kFixedRecords,
            {{{{18, 12, kSegText}}, true, 16},
             {{{2, 4, kSegSigned}}, false, 4},
             {{{6, 4, kSegSigned}}, true, 8},
             {{{10, 8, kSegText}}, true, 12}}};
}

}  // namespace korvan::objects
