/*
 * Answers walks over a drawn scene by querying the display list afresh on each call, so a count
 * and the list fetched after it agree only while that display list is unchanged. Headers take
 * another path: they are read from the database itself, whether or not the scene shows the data
 * set.
 */
#include "outside/chartengine/draw/GeoInfo.h"

#include <cstring>

namespace ce {

using korvan::win::Variant;
using korvan::win::S_OK;

std::vector<Variant> dataSetHeader(const DataSetRecord& r)
{
    const DatasetInfoRecord& i = r.info;
    // The length is bounded by the field, as a name that fills it has no terminating zero.
    const std::string name = !r.cellName.empty() ? r.cellName : std::string(i.name, strnlen(i.name, sizeof i.name));
    return {Variant(i.kind),
            Variant(i.agency),
            Variant(name),
            Variant(int32_t(i.edition)),
            Variant(int32_t(i.updateNumber)),
            Variant(i.compilationScale),
            Variant(r.intendedUsage),
            Variant(i.bounds.west),
            Variant(i.bounds.south),
            Variant(i.bounds.east),
            Variant(i.bounds.north),
            Variant(int32_t(r.flags)),
            Variant(i.level)};
}

HRESULT GeoInfo::databaseCount(int32_t& out) const
{
    out = int32_t(shown_.databases().size());
    return S_OK;
}

HRESULT GeoInfo::databases(std::vector<std::shared_ptr<Database>>& out) const
{
    out = shown_.databases();
    return S_OK;
}

HRESULT GeoInfo::dataSetCount(const Database& db, int32_t& out) const
{
    out = int32_t(shown_.dataSets(db).size());
    return S_OK;
}

HRESULT GeoInfo::dataSetIds(const Database& db, std::vector<GeoId>& out) const
{
    out = shown_.dataSets(db);
    return S_OK;
}

HRESULT GeoInfo::header(Database& db, const GeoId& id, std::vector<Variant>& out)
{
    out.clear();
    std::shared_ptr<DataSet> set;
    // A failure code passes through unchanged; success without a set becomes E_INVALIDARG. Either
    // way out stays empty.
    if (const HRESULT hr = db.dataSet(id, set); hr < 0 || !set) return hr < 0 ? hr : korvan::win::E_INVALIDARG;
    out = dataSetHeader(set->record());
    return S_OK;
}

}  // namespace ce
