#pragma once
// The chart catalogue: an in-memory list of the data sets (cells) of one chart database, each
// with its bounds, its 8-character data-set name and a title, chosen by one selection rule and
// asked for the entries that meet a rectangle. Longitudes are compared round the 32-bit circle,
// so an entry or a rectangle may cross the 180th meridian.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "platform/win/Com.h"

namespace ce {
class Database;
}

namespace korvan::chartview {

struct CatalogueEntry {
    ce::GeoRect bounds{};           // from the data set's information record
    std::array<char, 8> name{};     // the last 8 bytes of the data set's key, not terminated
    std::string title;              // the record's source identification text
    std::string nameText() const;   // the name up to its first NUL
};

class cChartCatalogue {
public:
    // Entries are added in blocks of this many.
    static constexpr size_t kGrowth = 1024;

    void Clear();
    bool AddEntry(std::string_view name, const ce::GeoRect& bounds, std::string_view title);
    // The data sets whose level (modulo 32) is a bit of the mask and, unless the agency is -1,
    // whose producing agency is the agency. True also when nothing is taken; false when the
    // database cannot list its data sets.
    bool SelectByLevelMask(const std::shared_ptr<ce::Database>& database, uint32_t mask, int32_t agency);
    // The data sets named in a text of ";"-terminated 8-character names (other pieces, and the
    // text after the last ";", are passed over). False without a text or a database.
    bool SelectByNames(const std::shared_ptr<ce::Database>& database, const char* names);
    // The data sets passing the level and agency filters whose rectangle meets the route: a
    // polyline of `values` / 2 (longitude, latitude) points, an area when it has more than two
    // points and its last equals its first. Without a route (null) every data set passing the
    // filters. True only when at least one entry was added and nothing failed; `result` then
    // holds 0, else the failure's code (E_INVALIDARG for fewer than 2 values). Entries added
    // before a failure stay.
    bool SelectAlongRoute(const std::shared_ptr<ce::Database>& database, const uint32_t* route, size_t values,
                          uint32_t mask, int32_t agency, korvan::win::HRESULT* result = nullptr);
    // The information record of an entry, read from the database of the last selection.
    bool GetDatasetInfo(uint32_t index, std::vector<uint8_t>& out) const;
    // The first entry at or after `start` whose bounds meet the rectangle; -1 when none.
    int32_t FindNextInRect(uint32_t start, int32_t west, int32_t north, int32_t east, int32_t south) const;
    int32_t FindNextIntersecting(uint32_t start, const ce::GeoRect& rect) const;

    uint32_t count() const { return uint32_t(entries_.size()); }
    const CatalogueEntry& entry(uint32_t index) const { return entries_.at(index); }
    std::shared_ptr<ce::Database> database() const { return database_; }

private:
    // Reads the record of a key and adds its entry; false only when adding fails.
    bool addFromRecord(ce::Database& db, std::string_view name, bool& added);

    std::vector<CatalogueEntry> entries_;
    std::shared_ptr<ce::Database> database_;
};

// Whether two rectangles meet, the longitudes compared round the circle.
bool catalogueRectsMeet(const ce::GeoRect& entry, const ce::GeoRect& query);

}  // namespace korvan::chartview
