#pragma once
// A kept copy of a data-set iteration: the database and the ids the source still had to
// deliver, in its order. Unlike the engine's iterator, which reads the database again after a
// reset, the copy delivers the same data sets however often it is reset, cloned or enumerated.

#include <memory>
#include <vector>

#include "outside/chartengine/store/DataSet.h"

namespace korvan::chartsupport {

using win::HRESULT;

class PackedGeoDataSetIterator final : public ce::DataSetIdSource {
public:
    // Copies the source's database and every id it still delivers (the source is left at its
    // end, not reset). Returns the result of the source's last id request: S_FALSE at a normal
    // end, negative when the source failed (the ids delivered before stay).
    HRESULT FillFrom(ce::DataSetIdSource& source);

    // The database (null when none is held).
    std::shared_ptr<ce::Database> database() const override { return database_; }
    // Up to n ids / data sets from the position; S_OK when n were delivered, S_FALSE when the
    // list ran out first. `got` may be null. An id whose data set can no longer be opened is
    // passed over by Next.
    HRESULT nextIds(uint32_t n, ce::GeoId* out, uint32_t* got) override;
    HRESULT Next(uint32_t n, std::shared_ptr<ce::DataSet>* out, uint32_t* got);
    // S_FALSE when fewer than n ids were left (the position is then at the end).
    HRESULT Skip(uint32_t n);
    HRESULT reset() override;
    // An independent copy at the same position.
    std::shared_ptr<PackedGeoDataSetIterator> Clone() const;

private:
    std::shared_ptr<ce::Database> database_;
    uint32_t position_ = 0;
    std::vector<ce::GeoId> ids_;
};

// A packed copy of the ids the source still has to deliver, positioned at the first.
std::shared_ptr<PackedGeoDataSetIterator> PackGeoDataSetIterator(ce::DataSetIdSource& source);

}  // namespace korvan::chartsupport
