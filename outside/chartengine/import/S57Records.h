#pragma once
// The records of an S-57 cell file, read from its ISO 8211 records: the data set's
// identification (DSID, DSSI) and parameters (DSPM), the feature records (FRID, FOID, ATTF,
// NATF, FFPT, FSPT) and the vector records (VRID, VRPT, SG2D, SG3D) indexed by record id, and
// the update files applied to them in their order: records inserted, deleted or changed (RUIN),
// with their pointer and coordinate instructions (FSPC, FFPC, VRPC, SGCC) and attribute changes.
//
// Every length and count of the file is checked against the bytes that hold it: a damaged base
// file is refused (std::runtime_error), a damaged update stops the updates with an error.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ce::import::s57 {

// Record names (RCNM) of the vector records.
inline constexpr int kIsolatedNode = 110;
inline constexpr int kConnectedNode = 120;
inline constexpr int kEdge = 130;
inline constexpr int kFace = 140;

// Geometric primitives of feature records (PRIM).
inline constexpr int kPrimitivePoint = 1;
inline constexpr int kPrimitiveLine = 2;
inline constexpr int kPrimitiveArea = 3;

// An orientation (ORNT) of an edge used backwards.
inline constexpr int kOrientationReverse = 2;

// A pointer to a vector record (FSPT, VRPT); -1 for a record id the pointer does not hold.
struct SpatialPointer {
    int rcnm = 0;
    int32_t rcid = -1;
    int orientation = 0;
};

// A pointer to another feature (FFPT): its long name (agency, number, subdivision, each
// little-endian) and relationship indicator.
struct FeaturePointer {
    std::array<uint8_t, 8> longName{};
    int relation = 0;
    std::string raw;  // the pointer as stored, for the pointer instructions of updates
};

// An attribute as stored: its code and its value's bytes (text of the cell's lexical level).
struct AttributeField {
    int code = 0;
    std::string value;
    bool valueRead = true;  // false when the value could not be taken from the field
};

struct FeatureRecord {
    int32_t rcid = 0;
    int primitive = 0;
    int group = 0;
    int objectClass = 0;
    int version = 0;
    int agency = 0;
    int32_t number = 0;
    int subdivision = 0;
    bool hasAttributes = false;  // an ATTF field, even an empty one
    std::vector<AttributeField> attributes;
    bool hasNational = false;
    std::vector<AttributeField> national;  // NATF
    bool hasFeaturePointers = false;
    bool featurePointersWhole = true;  // false when a pointer lacks its long name or indicator
    std::vector<FeaturePointer> featurePointers;
    std::vector<std::vector<SpatialPointer>> spatial;  // per FSPT field, in field order
};

// Coordinates as stored: multiply by 1 / COMF (positions) and 1 / SOMF (depths).
struct Coordinate {
    int32_t y = 0;
    int32_t x = 0;
    int32_t z = 0;
};

struct VectorRecord {
    int rcnm = 0;
    int32_t rcid = 0;
    int version = 0;
    std::vector<std::vector<SpatialPointer>> pointers;  // per VRPT field
    bool hasFlat = false;  // an SG2D field
    bool hasDeep = false;  // an SG3D field
    std::vector<Coordinate> coordinates;  // of the SG2D fields in order, else of the SG3D field
};

struct DataSetFields {
    bool present = false;
    int intendedUsage = 0;
    std::string name, edition, updateNumber, updateDate, issueDate, comment;
    int agency = 0;
    int nationalLexicalLevel = 0;  // DSSI NALL: 2 for UCS-2 national texts
    bool parametersPresent = false;
    int horizontalDatum = 0, verticalDatum = 0, soundingDatum = 0, compilationScale = 0;
    int depthUnits = 0, heightUnits = 0, positionUnits = 0, coordinateFactor = 0, soundingFactor = 0;
};

// An update instruction for the pointers or coordinates of a record (FSPC, FFPC, VRPC, SGCC):
// insert, delete or modify `count` of them from the 1-based `index`.
struct PointerInstruction {
    bool present = false;
    int instruction = 0;
    int index = 0;
    int count = 0;
};

// One record of an update file, with its update instruction (RUIN).
struct UpdateRecord {
    bool isFeature = false;
    int instruction = 0;
    FeatureRecord feature;  // a feature record's fields
    VectorRecord vector;    // a vector record's fields
    PointerInstruction spatialPointers, featurePointers, vectorPointers, coordinates;
};

// The records of an update file in its order.
struct UpdateFileRecords {
    bool identified = false;      // it has a DSID field
    std::string edition;          // its DSID EDTN ("0": the cell is cancelled)
    std::string updateNumber;     // UPDN
    std::string applicationDate;  // UADT
    std::string issueDate;        // ISDT
    std::vector<UpdateRecord> records;
    std::string damage;  // why the file's records end early; empty when it was read to its end
};

// What applying an update file did to the feature records, in its order; records it names
// that it could not delete or change are left out.
struct AppliedUpdate {
    struct Change {
        int32_t rcid;
        int instruction;  // kInstructionInsert, kInstructionDelete, kInstructionModify
    };
    std::vector<Change> features;
};

// Reads an update file; nothing when it cannot be opened as an ISO 8211 file.
std::optional<UpdateFileRecords> readUpdateRecords(const std::filesystem::path& updateFile);

class CellRecords {
public:
    // Reads the base file; throws std::runtime_error when it is not an S-57 cell file or is
    // damaged.
    explicit CellRecords(const std::filesystem::path& baseFile);

    // Applies the records of an update file in their order. False when the sequence of
    // updates ends with it: it is of another edition or not the next update (nothing of it is
    // applied), its records were damaged (errors() says so) or it named a vector record of no
    // kind.
    bool applyUpdate(const UpdateFileRecords& update, AppliedUpdate& applied);

    // The data set's identification as it stands: the edition, update number and issue date
    // those of the last update applied.
    const DataSetFields& dataSet() const { return dataSet_; }
    int coordinateFactor() const { return coordinateFactor_; }
    int soundingFactor() const { return soundingFactor_; }

    // The feature records in record id order (a record id held twice: in the order inserted).
    const std::multimap<int32_t, FeatureRecord>& features() const { return features_; }
    const FeatureRecord* feature(int32_t rcid) const;
    // The vector record of a kind (kIsolatedNode .. kFace) and id; null when there is none.
    const VectorRecord* vector(int rcnm, int32_t rcid) const;

    const std::vector<std::string>& warnings() const { return warnings_; }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    // Vector records of one kind by record id; a record id held twice keeps its first record.
    // Record ids below kDense are found by their place, others through a map.
    class VectorIndex {
    public:
        VectorRecord* find(int32_t rcid);
        void insert(VectorRecord record);
        void erase(int32_t rcid);

    private:
        static constexpr int32_t kDense = 1 << 20;
        std::vector<VectorRecord> records_;
        std::vector<int32_t> placeOf_;  // by record id below kDense; -1 for none
        std::unordered_map<int32_t, int32_t> sparse_;
    };
    VectorIndex* vectorsOf(int rcnm);
    bool changeRecord(FeatureRecord& target, const UpdateRecord& update);
    bool changeRecord(VectorRecord& target, const UpdateRecord& update);

    DataSetFields dataSet_;
    int coordinateFactor_ = 1000000;
    int soundingFactor_ = 10;
    std::multimap<int32_t, FeatureRecord> features_;
    VectorIndex isolated_, connected_, edges_, faces_;
    std::vector<std::string> warnings_, errors_;
};

}  // namespace ce::import::s57
