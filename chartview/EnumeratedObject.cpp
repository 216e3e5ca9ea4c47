/*
 * Walks the identifier enumerator forward, comparing the tail of each identifier with the key, and
 * opens the first match through the database.
 */
#include "chartview/EnumeratedObject.h"

#include <algorithm>

#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"

namespace korvan::chartview {

korvan::win::HRESULT FindEnumeratedObject(ce::Database& database, ce::DataSetIterator& ids, const std::array<uint8_t, 8>& key,
                                          std::shared_ptr<ce::DataSet>& out)
{
    out.reset();
    ce::GeoId id;
    uint32_t got = 0;
    // An enumerator error stops the search just as its end does, so both come back as
    // E_NOINTERFACE.
    while (ids.nextIds(1, &id, &got) == korvan::win::S_OK && got == 1) {
        if (std::equal(key.begin(), key.end(), id.bytes.end() - key.size())) return database.dataSet(id, ids.layer(), out);
    }
    return korvan::win::E_NOINTERFACE;
}

}  // namespace korvan::chartview
