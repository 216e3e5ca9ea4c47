#pragma once
// The geographic information of a drawing: the databases and data sets a scene shows, as the
// overlays that draw into the scene walk them while the engine plays it. It answers from the
// scene's display list, which the play fills before it paints, and from the databases' own data
// set records.
//
// A data set header is a list of values, by position:
//   0 kind (int32: 0 chart cells, 183, 189, 229 ... other kinds), 1 producing agency (int32),
//   2 name (text: the cell file name, else the name the record holds), 3 edition (int32),
//   4 update number (int32), 5 compilation scale (int32), 6 intended usage 1..6 (int32, 0
//   unknown), 7..10 bounds west, south, east, north (int32, engine units), 11 flags (int32),
//   12 level 0..7 (int32).

#include <cstdint>
#include <memory>
#include <vector>

#include "outside/chartengine/draw/DisplayList.h"
#include "outside/chartengine/store/Database.h"
#include "platform/win/Com.h"

namespace ce {

inline constexpr size_t kHeaderKind = 0;
inline constexpr size_t kHeaderName = 2;
inline constexpr size_t kHeaderLevel = 12;
inline constexpr size_t kHeaderSize = 13;

// The header of a data set record (positions above).
std::vector<korvan::win::Variant> dataSetHeader(const DataSetRecord& record);

class GeoInfo {
public:
    explicit GeoInfo(const DisplayList& shown) : shown_(shown) {}

    // The databases the scene shows, in drawing order; each once.
    HRESULT databaseCount(int32_t& out) const;
    HRESULT databases(std::vector<std::shared_ptr<Database>>& out) const;
    // The data sets of `db` the scene shows, in drawing order.
    HRESULT dataSetCount(const Database& db, int32_t& out) const;
    HRESULT dataSetIds(const Database& db, std::vector<GeoId>& out) const;
    // Where the scene shows one of its data sets: device pixels of the scene (the painter's
    // device before its transformation). E_INVALIDARG for a data set the scene does not show.
    HRESULT region(const Database& db, const GeoId& id, QRegion& out) const { return shown_.region(db, id, out); }
    // The header of one of the database's data sets; E_INVALIDARG when it has none by that id.
    static HRESULT header(Database& db, const GeoId& id, std::vector<korvan::win::Variant>& out);

private:
    const DisplayList& shown_;
};

}  // namespace ce
