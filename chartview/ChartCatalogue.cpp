/*
 * Fills a list of chart data sets from a database by one of three rules (level mask, names or
 * route) and answers rectangle searches and record look-ups on it. Each selection first empties
 * the list and lets go of the old database, then copies name, bounds and title out of information
 * records through AddEntry. The database is kept at the end, because GetDatasetInfo rebuilds an
 * entry's key from its name and reads the record again. Nothing here locks, so a caller that
 * shares a catalogue between threads must keep the calls apart.
 */
#include "chartview/ChartCatalogue.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>

#include "chartview/RouteSelection.h"
#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/GeoId.h"
#include "outside/chartengine/store/InfoRecord.h"

namespace korvan::chartview {

namespace {

using korvan::win::E_FAIL;
using korvan::win::E_INVALIDARG;
using korvan::win::HRESULT;
using korvan::win::S_OK;


constexpr size_t kNameLength = 8;
constexpr size_t kNameOffset = 8;  // of the name in a data set's key

// A record shorter than the structure counts as unreadable and a longer one is cut. The bytes are
// copied rather than cast, since the buffer promises no alignment for the structure.
bool readRecord(ce::Database& db, const ce::GeoId& key, ce::DatasetInfoRecord& out)
{
    std::vector<uint8_t> bytes;
    if (db.datasetInfo(key, bytes) != S_OK || bytes.size() < sizeof out) return false;
    std::memcpy(&out, bytes.data(), sizeof out);
    return true;
}

// The data sets come with their information records: one walk, no look-up per data set.
bool nextDataSet(ce::DataSetIterator& sets, std::shared_ptr<ce::DataSet>& out)
{
    uint32_t got = 0;
    return sets.next(1, &out, &got) == S_OK && got == 1 && out;
}

// The result points into the key and must not outlive it; its 8 characters may include NULs.
std::string_view nameOf(const ce::GeoId& key)
{
    return std::string_view(reinterpret_cast<const char*>(key.bytes.data() + kNameOffset), kNameLength);
}

// The length is bounded because a name that fills its field has no closing NUL.
std::string titleOf(const ce::DatasetInfoRecord& r) { return std::string(r.name, strnlen(r.name, sizeof r.name)); }

}  // namespace

std::string CatalogueEntry::nameText() const { return std::string(name.data(), strnlen(name.data(), name.size())); }

// Unsigned subtraction wraps at 2^32, so spans and offsets stay right across the 180th meridian.
// The ends of the narrower interval are tested against the wider one, since testing the wider
// one's ends would miss an interval lying wholly inside it. A query from 2147483000 to -2147483000
// has a span of 1296; an entry whose west is -2147483500 lies 796 from the query's west and so
// meets it.
bool catalogueRectsMeet(const ce::GeoRect& e, const ce::GeoRect& q)
{
    // Latitudes do not wrap, so a plain comparison does; edges that just touch count as meeting.
    if (!(q.north >= e.south && q.south <= e.north)) return false;
    const uint32_t qspan = uint32_t(q.east) - uint32_t(q.west);
    const uint32_t espan = uint32_t(e.east) - uint32_t(e.west);
    if (espan < qspan)
        return uint32_t(e.west) - uint32_t(q.west) <= qspan || uint32_t(e.east) - uint32_t(q.west) <= qspan;
    return uint32_t(q.west) - uint32_t(e.west) <= espan || uint32_t(q.east) - uint32_t(e.west) <= espan;
}

void cChartCatalogue::Clear()
{
    entries_.clear();
    entries_.shrink_to_fit();
    database_.reset();
}

bool cChartCatalogue::AddEntry(std::string_view name, const ce::GeoRect& bounds, std::string_view title)
{
    try {
        if (entries_.size() == entries_.capacity()) entries_.reserve(entries_.capacity() + kGrowth);
        CatalogueEntry e;
        e.bounds = bounds;
        // A shorter name leaves NULs behind it, as the array starts zeroed; a longer one is cut to
        // 8.
        std::copy_n(name.begin(), std::min(name.size(), kNameLength), e.name.begin());
        e.title = title;
        entries_.push_back(std::move(e));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool cChartCatalogue::addFromRecord(ce::Database& db, std::string_view name, bool& added)
{
    added = false;
    ce::DatasetInfoRecord r{};
    if (!readRecord(db, ce::makeDatasetKey(name), r)) return true;  // passed over
    added = AddEntry(name, r.bounds, titleOf(r));
    return added;
}

bool cChartCatalogue::SelectByLevelMask(const std::shared_ptr<ce::Database>& database, uint32_t mask, int32_t agency)
{
    Clear();
    if (!database) return false;
    // The keys and information records alone: one narrow read, no look-up per data set.
    std::vector<ce::Database::DataSetSummary> sets;
    // Negative codes alone are failures here; other success codes go on with the sets delivered.
    if (database->dataSetSummaries(sets) < 0) return false;
    for (const ce::Database::DataSetSummary& set : sets) {
        const ce::DatasetInfoRecord& r = set.info;
        // Levels share bits modulo 32: mask 2 takes level 1 and also level 33.
        if ((mask & (1u << (uint32_t(r.level) % 32))) == 0) continue;
        if (agency != -1 && agency != r.agency) continue;
        if (!AddEntry(nameOf(set.id), r.bounds, titleOf(r))) {
            Clear();
            return false;
        }
    }
    database_ = database;
    return true;
}

bool cChartCatalogue::SelectByNames(const std::shared_ptr<ce::Database>& database, const char* names)
{
    Clear();
    if (!names || !database) return false;
    const std::string_view text(names);
    size_t from = 0;
    // In "AB123456;XY;CD123456" the first name is looked up, "XY" is skipped for its length and
    // the last is not reached, having no ";" after it. A name given twice is entered twice.
    for (size_t end = text.find(';'); end != std::string_view::npos; from = end + 1, end = text.find(';', from)) {
        const std::string_view piece = text.substr(from, end - from);
        if (piece.size() != kNameLength) continue;
        bool added = false;
        if (!addFromRecord(*database, piece, added)) {
            Clear();
            return false;
        }
    }
    database_ = database;
    return true;
}

bool cChartCatalogue::SelectAlongRoute(const std::shared_ptr<ce::Database>& database, const uint32_t* route,
                                       size_t values, uint32_t mask, int32_t agency, HRESULT* result)
{
    Clear();
    // Holds the first failure; the later steps run while it is still S_OK.
    HRESULT code = S_OK;
    size_t added = 0;
    try {
        std::shared_ptr<ce::DataSetIterator> sets;
        if (!database) code = E_FAIL;
        else if (const HRESULT hr = database->dataSets(sets); hr != S_OK || !sets) code = hr != S_OK ? hr : E_FAIL;
        std::vector<ce::GeoPoint> points;
        bool closed = false;
        if (code == S_OK && route != nullptr) {
            if (values < 2) code = E_INVALIDARG;
            // An odd last value is ignored: 5 values make two points.
            for (size_t i = 0; code == S_OK && i + 1 < values; i += 2)
                points.push_back({int32_t(route[i]), int32_t(route[i + 1])});
            closed = points.size() > 2 && points.back() == points.front();
            if (code == S_OK) {
                // The bounding rectangle merely narrows the walk; RectTouchesRoute below decides
                // for each data set.
                const RouteBounds b = BoundsOfRoute(points.data(), points.size());
                code = sets->setFilter(ce::geo::GeoCover(ce::GeoRect{b.west, b.south, b.east, b.north}), 0, 0xFFFFFFFFu);
            }
        }
        std::shared_ptr<ce::DataSet> set;
        while (code == S_OK && nextDataSet(*sets, set)) {
            const ce::DatasetInfoRecord& r = set->record().info;
            if ((mask & (1u << (uint32_t(r.level) % 32))) == 0) continue;
            if (agency != -1 && agency != r.agency) continue;
            if (route != nullptr && !RectTouchesRoute(r.bounds, points.data(), points.size(), closed)) continue;
            if (AddEntry(nameOf(set->record().id), r.bounds, titleOf(r))) ++added;
        }
    } catch (const std::exception&) {
        if (code == S_OK) code = E_FAIL;
    }
    // Kept after a failure too, so that entries added before it can still be read by
    // GetDatasetInfo.
    database_ = database;
    if (result != nullptr) *result = code;
    // False with S_OK in the result means that the selection ran but added nothing.
    return code == S_OK && added > 0;
}

bool cChartCatalogue::GetDatasetInfo(uint32_t index, std::vector<uint8_t>& out) const
{
    if (!database_ || index >= entries_.size()) return false;
    const std::string_view name(entries_[index].name.data(), kNameLength);
    return database_->datasetInfo(ce::makeDatasetKey(name), out) == S_OK;
}

int32_t cChartCatalogue::FindNextInRect(uint32_t start, int32_t west, int32_t north, int32_t east, int32_t south) const
{
    // The corners change order here: GeoRect takes west, south, east, north.
    return FindNextIntersecting(start, ce::GeoRect{west, south, east, north});
}

int32_t cChartCatalogue::FindNextIntersecting(uint32_t start, const ce::GeoRect& rect) const
{
    // To visit every match, call again with the returned index plus one; a start past the end
    // gives -1.
    for (size_t i = start; i < entries_.size(); ++i)
        if (catalogueRectsMeet(entries_[i].bounds, rect)) return int32_t(i);
    return -1;
}

}  // namespace korvan::chartview
