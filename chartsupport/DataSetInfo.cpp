/*
 * Reads the information records of data sets, by identifier through the database or from an opened
 * data set, and draws scale, level and official status from them. The scale and level calls all
 * end in GetDatasetInfoEx, which does the single read; the object forms first find the database
 * and identifier. HasDatasets and GetRectCoverageFlag walk an iterator instead and stop at the
 * first record that suits them.
 */
#include "chartsupport/DataSetInfo.h"

#include <cstring>
#include <exception>
#include <vector>

#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/InfoRecord.h"

namespace korvan::chartsupport {

namespace {

using win::E_INVALIDARG;
using win::S_OK;

constexpr int32_t kChartDataSetKind = 0;
// As 32-bit values 0xFFFF is 65535 and not -1, so the two codes need separate comparisons.
constexpr int32_t kNoDataType16 = 0xFFFF;
constexpr int32_t kNoDataType = -1;

bool recordOf(const std::vector<uint8_t>& bytes, ce::DatasetInfoRecord& out)
{
    // A longer record is accepted and its tail ignored; a shorter one is refused, since the copy
    // would read past its end. Copying also avoids relying on the alignment of the byte buffer.
    if (bytes.size() < sizeof(ce::DatasetInfoRecord)) return false;
    std::memcpy(&out, bytes.data(), sizeof out);
    return true;
}

bool infoOf(ce::Database* db, const ce::GeoId& id, ce::DatasetInfoRecord& out)
{
    // A null database fails here, which is how GetDatasetInfoEx and IsDatasetUsable cope with one.
    std::vector<uint8_t> bytes;
    return db && db->datasetInfo(id, bytes) == S_OK && recordOf(bytes, out);
}

bool infoOf(const ce::DataSet& set, ce::DatasetInfoRecord& out)
{
    std::vector<uint8_t> bytes;
    return set.info(bytes) == S_OK && recordOf(bytes, out);
}

// Official data of any kind, overview data included.
bool official(const ce::DatasetInfoRecord& r)
{
    return r.marker == 0 && r.agency != kNoDataType16 && r.agency != kNoDataType;
}

template <class T>
void put(T* out, T value)
{
    // Null outs are skipped; GetDatasetInfo and GetDatasetScale rely on this to leave out words
    // they do not want.
    if (out) *out = value;
}

// The next data set of the iterator; false at the end or on failure.
bool nextSet(ce::DataSetIterator& it, std::shared_ptr<ce::DataSet>& out)
{
    uint32_t got = 0;
    // The count and the pointer are checked besides the result, because the loops dereference the
    // set without a further test.
    return it.next(1, &out, &got) == S_OK && got == 1 && out;
}

}  // namespace

HRESULT GetDatasetInfoEx(ce::Database* db, const ce::GeoId& dataSet, int32_t* scale, int32_t* level, int32_t* marker,
                         int32_t* dataType)
{
    try {
        ce::DatasetInfoRecord r;
        // No out is written until the whole record has been read, so a failure cannot leave some
        // of them changed.
        if (!infoOf(db, dataSet, r)) return E_INVALIDARG;
        put(scale, r.compilationScale);
        put(level, r.level);
        put(marker, r.marker);
        put(dataType, r.agency);
        return S_OK;
    } catch (const std::exception&) {
        return E_INVALIDARG;
    }
}

HRESULT GetDatasetInfo(ce::Database* db, const ce::GeoId& dataSet, int32_t* scale, int32_t* level, int32_t* marker)
{
    return GetDatasetInfoEx(db, dataSet, scale, level, marker, nullptr);
}

HRESULT GetObjectDatasetInfo(const ce::DataSet* dataSet, int32_t* scale, int32_t* level, int32_t* marker)
{
    if (!dataSet) return E_INVALIDARG;
    const std::shared_ptr<ce::Database> db = dataSet->database();
    if (!db) return E_INVALIDARG;
    return GetDatasetInfo(db.get(), dataSet->id(), scale, level, marker);
}

HRESULT GetDatasetScale(ce::Database* db, const ce::GeoId& dataSet, int32_t* scale, int32_t* level)
{
    return GetDatasetInfo(db, dataSet, scale, level, nullptr);
}

HRESULT GetObjectDatasetScale(const ce::ChartObject* object, int32_t* scale, int32_t* level)
{
    if (!object) return E_INVALIDARG;
    const std::shared_ptr<ce::Database> db = object->database();
    if (!db) return E_INVALIDARG;
    return GetDatasetScale(db.get(), object->record().dataSet, scale, level);
}

bool IsDatasetUsable(ce::Database* db, const ce::GeoId& dataSet)
{
    try {
        ce::DatasetInfoRecord r;
        return infoOf(db, dataSet, r) && official(r);
    } catch (const std::exception&) {
        return false;
    }
}

bool HasDatasets(ce::Database* db)
{
    if (!db) return false;
    try {
        std::shared_ptr<ce::DataSetIterator> it;
        if (db->dataSets(it) != S_OK || !it) return false;
        for (std::shared_ptr<ce::DataSet> set; nextSet(*it, set);) {
            ce::DatasetInfoRecord r;
            // Unreadable sets and sets of other kinds are passed over rather than taken as an
            // answer.
            if (!infoOf(*set, r) || r.kind != kChartDataSetKind) continue;
            // The first chart data set decides for the whole database: if it is not official the
            // result is false, even when a later one is.
            return ce::isOfficialData(r);
        }
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

int32_t GetRectCoverageFlag(ce::Database* db, const ce::GeoRect& area)
{
    if (!db) return 0;
    try {
        std::shared_ptr<ce::DataSetIterator> it;
        if (db->dataSets(it) != S_OK || !it) return 0;
        // The filter must be in place before the first fetch. If setting it or the reset fails,
        // the answer is 0 rather than one drawn from sets outside the area.
        if (it->setFilter(ce::geo::GeoCover(area), 0, UINT32_MAX) != S_OK || it->reset() != S_OK) return 0;
        for (std::shared_ptr<ce::DataSet> set; nextSet(*it, set);) {
            ce::DatasetInfoRecord r;
            // Only the marker counts here: a record with marker 0 and data type 0xFFFF gives
            // kCoverageOfficial, although IsDatasetUsable turns it down.
            if (infoOf(*set, r)) return r.marker == 0 ? kCoverageOfficial : 0;
        }
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
}

std::string CellNameText(const ce::GeoId& id)
{
    std::string text = ce::cellNameOf(id);
    // "AB12.000" becomes "AB12"; a name without a dot stays whole.
    if (const size_t dot = text.find('.'); dot != std::string::npos) text.resize(dot);
    return text;
}

std::string GuidToText(const ce::GeoId& id) { return win::GuidToString(ce::toGuid(id)); }

}  // namespace korvan::chartsupport
