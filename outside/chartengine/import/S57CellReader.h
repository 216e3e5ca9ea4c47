#pragma once
// Reads one S-57 cell (the base file .000, with the update files .001, .002 ... beside it
// applied) through GDAL's S-57 driver into the store's records: the data set with its
// information record and coverage, and every feature object with its class, attributes and
// packed metrics.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "outside/chartengine/store/Dictionary.h"
#include "outside/chartengine/store/Records.h"

namespace ce::import {

struct CellContent {
    DataSetRecord dataSet;
    std::vector<ObjectRecord> objects;
    std::vector<std::string> warnings;  // reported by the reader while reading
    std::vector<std::string> errors;
};

// Hands the objects of a cell on while it is read, in the cell's order, a chunk at a time (the
// chunk lives for the call only); the reader keeps them as well.
using ObjectSink = std::function<void(const DataSetRecord& dataSet, std::span<const ObjectRecord> chunk)>;

// Throws std::runtime_error when the file cannot be opened as an S-57 cell or has no data-set
// identification.
CellContent readS57Cell(const std::filesystem::path& cellFile, const Dictionary& dictionary,
                        const ObjectSink& sink = {});

// An edition of a cell opened without its update files, for a few of its feature records: the
// base edition's state of the records its updates replaced, read without assembling the others.
class S57EditionRecords {
public:
    // Opens and indexes the file; throws std::runtime_error like readS57Cell. The dictionary
    // outlives the object. Made on one thread, it may be used on another (one at a time).
    S57EditionRecords(const std::filesystem::path& cellFile, const Dictionary& dictionary);
    ~S57EditionRecords();

    const DataSetRecord& dataSet() const { return dataSet_; }
    // The feature records `wanted` (record ids) as objects of this edition, each under the
    // identity of its own (agency, number, subdivision) (featureIdentity without earlier
    // holders), given the ascending record ids of every feature record of the edition; nothing
    // when a wanted record is not where `recordIds` places it.
    std::optional<std::vector<ObjectRecord>> records(std::span<const uint32_t> recordIds,
                                                     std::span<const uint32_t> wanted) const;

private:
    struct Open;
    std::unique_ptr<Open> open_;
    const Dictionary& dictionary_;
    DataSetRecord dataSet_;
};

// The identity a feature record is stored under: its own (agency, number, subdivision), named
// in `holders` by the record that first held it. A record without an identity (all three 0, as
// an update may insert one) or with one an earlier record holds is stored under its record id
// instead, and `warnings` gets a line that says so.
GeoId featureIdentity(uint16_t agency, uint32_t number, uint16_t subdivision, int record, const std::string& cellName,
                      std::map<GeoId, int>& holders, std::vector<std::string>& warnings);

// The information record's level for an S-57 intended usage (1 overview .. 6 berthing gives
// 2 .. 7); without one, the level whose scale range holds the compilation scale.
int32_t levelOf(int32_t intendedUsage, int32_t compilationScale);

// "YYYYMMDD" as an OLE date; 0 when it is not a date.
double oleDateOf(const std::string& text);

}  // namespace ce::import
