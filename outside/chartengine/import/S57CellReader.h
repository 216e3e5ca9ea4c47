#pragma once
// Reads one S-57 cell (the base file .000, with the update files .001, .002 ... beside it, or in
// the sibling folders 1, 2 ... of its folder as media keep them, applied in order) into the
// store's records: the data set with its information record and coverage, and every feature
// object with its class, attributes and packed metrics.

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/import/S57Records.h"
#include "outside/chartengine/store/Dictionary.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "outside/chartengine/store/Records.h"

namespace ce::import {

struct CellContent {
    DataSetRecord dataSet;
    std::vector<ObjectRecord> objects;
    std::vector<std::string> warnings;  // reported by the reader while reading
    std::vector<std::string> errors;
};

// Hands the objects of a cell on while it is read, in the cell's order, a chunk at a time; the
// reader keeps them, where they are, and calls `settle` before the reading ends (returning the
// content or failing), so that what takes the chunks may read them until then without a copy:
// `settle` returns once nothing reads them any more. Without `take` nothing is handed on.
struct ObjectSink {
    std::function<void(const DataSetRecord& dataSet, std::span<const ObjectRecord> chunk)> take;
    std::function<void()> settle;  // must not throw
    explicit operator bool() const { return bool(take); }
};

// Throws std::runtime_error when the file cannot be opened as an S-57 cell or has no data-set
// identification.
CellContent readS57Cell(const std::filesystem::path& cellFile, const Dictionary& dictionary,
                        const ObjectSink& sink = {});

// A cell read from its files once: the base file, then its update files one by one, with the
// cell's content at hand in each of its states.
class S57CellReading {
public:
    // Reads the base file and the update files that follow it (each read, none applied yet).
    // Throws std::runtime_error like readS57Cell. The dictionary outlives the reading.
    S57CellReading(const std::filesystem::path& baseFile, const Dictionary& dictionary);
    ~S57CellReading();

    // The update files found, in order (up to the first that cannot be read).
    const std::vector<s57::UpdateFileRecords>& updates() const { return updates_; }
    // How many of them are applied.
    size_t applied() const { return applied_; }
    // Applies the next update; false when none is left or the updates end here (a damaged one).
    bool applyNext();

    // The cell as it stands; the sink receives its objects as they are made.
    CellContent content(const ObjectSink& sink = {}) const;
    // The data set record as it stands.
    DataSetRecord dataSet(std::vector<std::string>& warnings) const;
    // The record ids of the feature records as they stand, in order.
    std::vector<uint32_t> recordIds() const;
    // Feature records as they stand, each under the identity of its own (agency, number,
    // subdivision) (featureIdentity without earlier holders), in the order asked; nothing when
    // one of them is not there.
    std::optional<std::vector<ObjectRecord>> recordsAlone(std::span<const uint32_t> recordIds) const;

private:
    std::filesystem::path baseFile_;
    const Dictionary& dictionary_;
    std::unique_ptr<s57::CellRecords> records_;
    std::vector<s57::UpdateFileRecords> updates_;
    size_t applied_ = 0;
    bool ended_ = false;
};

// The record that first holds each identity, by identity.
struct GeoIdHash {
    size_t operator()(const GeoId& id) const
    {
        uint64_t a = 0, b = 0;
        std::memcpy(&a, id.bytes.data(), 8);
        std::memcpy(&b, id.bytes.data() + 8, 8);
        return size_t(a * 0x9e3779b97f4a7c15ull ^ b);
    }
};
using IdentityHolders = std::unordered_map<GeoId, int, GeoIdHash>;

// The identity a feature record is stored under: its own (agency, number, subdivision), named
// in `holders` by the record that first held it. A record without an identity (all three 0, as
// an update may insert one) or with one an earlier record holds is stored under its record id
// instead, and `warnings` gets a line that says so.
GeoId featureIdentity(uint16_t agency, uint32_t number, uint16_t subdivision, int record, const std::string& cellName,
                      IdentityHolders& holders, std::vector<std::string>& warnings);

// The information record's level for an S-57 intended usage (1 overview .. 6 berthing gives
// 2 .. 7); without one, the level whose scale range holds the compilation scale.
int32_t levelOf(int32_t intendedUsage, int32_t compilationScale);

// Property 13 of a data set from its data coverage polygons: 0, polygon count, then per polygon
// its hole count, point count, points, and per hole its point count and points.
std::vector<int32_t> coverageWords(const std::vector<GeoFace>& polygons);

// Completes the data set of a cell from its objects: its rectangle that of the data coverage
// (`covered`), else of the objects' rectangles; its kind; its coverage property.
void finishDataSet(CellContent& cell, geo::GeoCover& covered, std::span<const GeoRect> objectBounds,
                   const std::vector<GeoFace>& coverage);

// The cell's name is its file's name. A header name that disagrees (a header that declares a
// field of the wrong width shifts its texts) is reported in `warnings`, and the file's name is
// kept.
std::string nameOfCell(const std::string& headerName, const std::filesystem::path& file, std::vector<std::string>& warnings);

// "YYYYMMDD" as an OLE date; 0 when it is not a date.
double oleDateOf(const std::string& text);

}  // namespace ce::import
