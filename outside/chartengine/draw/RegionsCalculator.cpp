/*
 * Pulls ids one at a time from the source, looks each up in its database and intersects its
 * coverage with the screen rectangle.
 */
#include "outside/chartengine/draw/RegionsCalculator.h"

#include "outside/chartengine/draw/CoverageRegion.h"

namespace ce {

using korvan::win::E_FAIL;
using korvan::win::E_INVALIDARG;
using korvan::win::E_POINTER;
using korvan::win::S_OK;

HRESULT RegionsCalculator::calculate(const DrawContext& ctx, DataSetIdSource& sets,
                                     std::vector<DataSetRegion>& out) const
{
    // Cleared before the checks, so the early error returns leave it empty too.
    out.clear();
    if (!ctx.projection) return E_POINTER;
    const std::shared_ptr<Database> db = sets.database();
    if (!db) return E_FAIL;
    const QRegion screen(0, 0, ctx.rect.width(), ctx.rect.height());
    GeoId id;
    uint32_t got = 0;
    for (;;) {
        const HRESULT next = sets.nextIds(1, &id, &got);
        if (next < 0) break;
        // The only successful exit, reached even when no region was added.
        if (got == 0) return S_OK;
        std::shared_ptr<DataSet> dataSet;
        const HRESULT found = db->dataSet(id, dataSet);
        if (found == E_INVALIDARG) continue;  // no longer in the database: not drawn
        if (found != S_OK) break;
        out.push_back({id, coverageRegion(dataSet->record(), ctx) & screen});
    }
    // Both breaks land here, dropping the regions gathered before the failure.
    out.clear();
    return E_FAIL;
}

}  // namespace ce
