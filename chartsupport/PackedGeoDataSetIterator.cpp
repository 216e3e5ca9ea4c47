/*
 * Stores the ids a source still had to deliver and walks them with position_, which nextIds, Next
 * and Skip advance and reset returns to zero. The position never exceeds the number of ids, which
 * keeps the unsigned subtraction of what is left from wrapping. Data sets are not stored: Next
 * opens them from the database by id.
 */
#include "chartsupport/PackedGeoDataSetIterator.h"

#include <algorithm>

namespace korvan::chartsupport {

using win::E_POINTER;
using win::S_FALSE;
using win::S_OK;

HRESULT PackedGeoDataSetIterator::FillFrom(ce::DataSetIdSource& source)
{
    database_ = source.database();
    ce::GeoId id;
    for (;;) {
        uint32_t got = 0;
        const HRESULT hr = source.nextIds(1, &id, &got);
        if (hr != S_OK || got != 1) return hr;
        // Ids are appended, so a second fill adds to the list and leaves the position alone.
        ids_.push_back(id);
    }
}

HRESULT PackedGeoDataSetIterator::nextIds(uint32_t n, ce::GeoId* out, uint32_t* got)
{
    if (got) *got = 0;
    if (!out && n > 0) return E_POINTER;
    // With 5 ids, position 3 and n = 4, two are given and the result is S_FALSE.
    const uint32_t given = std::min<uint32_t>(n, uint32_t(ids_.size()) - position_);
    std::copy_n(ids_.begin() + position_, given, out);
    position_ += given;
    if (got) *got = given;
    return given == n ? S_OK : S_FALSE;
}

HRESULT PackedGeoDataSetIterator::Next(uint32_t n, std::shared_ptr<ce::DataSet>* out, uint32_t* got)
{
    if (got) *got = 0;
    if (!out && n > 0) return E_POINTER;
    uint32_t given = 0;
    while (given < n && position_ < ids_.size()) {
        const ce::GeoId& id = ids_[position_++];
        // A failed id uses up a position but no output slot: if the second of three cannot be
        // opened, a request for two yields the first and third.
        if (database_ && database_->dataSet(id, out[given]) >= 0 && out[given]) ++given;
        else out[given].reset();  // not opened: passed over, nothing handed out
    }
    if (got) *got = given;
    return given == n ? S_OK : S_FALSE;
}

HRESULT PackedGeoDataSetIterator::Skip(uint32_t n)
{
    const uint32_t left = uint32_t(ids_.size()) - position_;
    position_ += std::min(n, left);
    return n <= left ? S_OK : S_FALSE;
}

HRESULT PackedGeoDataSetIterator::reset()
{
    position_ = 0;
    return S_OK;
}

std::shared_ptr<PackedGeoDataSetIterator> PackedGeoDataSetIterator::Clone() const
{
    return std::make_shared<PackedGeoDataSetIterator>(*this);
}

std::shared_ptr<PackedGeoDataSetIterator> PackGeoDataSetIterator(ce::DataSetIdSource& source)
{
    auto packed = std::make_shared<PackedGeoDataSetIterator>();
    packed->FillFrom(source);
    return packed;
}

}  // namespace korvan::chartsupport
