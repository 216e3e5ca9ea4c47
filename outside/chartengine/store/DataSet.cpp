/*
 * Hands out the data sets of a chart database, and the objects of each, through iterators that
 * callers pull from. A DataSetIterator reads its matching records on the first pull and then
 * serves ids or DataSet objects from that list. A DataSet holds a copy of its record and opens
 * ObjectIterators, which page through the database by row number. Changing a filter or calling
 * reset makes the next pull read the records again.
 */
#include "outside/chartengine/store/DataSet.h"

#include <algorithm>

#include "outside/chartengine/geo/GeoCross.h"
#include "outside/chartengine/store/Guarded.h"

namespace ce {

using namespace korvan::win;
using store::guarded;

HRESULT ObjectIterator::next(std::shared_ptr<ChartObject>& out)
{
    constexpr int kChunk = 256;
    out.reset();
    return guarded("ObjectIterator::next", [&] {
        // Refills only once the buffer is used up. With 600 objects the reads give 256, 256 and
        // 88, and the short one sets ended_; with exactly 512, a third, empty read does.
        if (pos_ == buffer_.size() && !ended_) {
            // lastRow_ goes in as the row to read after and comes back as the last row read, so
            // successive pages neither overlap nor repeat.
            buffer_ = db_->objectsAfter(dataSet_, coverageOnly_, lastRow_, kChunk, lastRow_);
            pos_ = 0;
            ended_ = buffer_.size() < size_t(kChunk);
        }
        if (pos_ == buffer_.size()) return S_FALSE;
        out = buffer_[pos_++];
        return S_OK;
    });
}

HRESULT ObjectIterator::reset()
{
    lastRow_ = 0;
    buffer_.clear();
    pos_ = 0;
    ended_ = false;
    return S_OK;
}

HRESULT DataSet::info(std::vector<uint8_t>& out) const
{
    out = toBytes(record_.info);
    return S_OK;
}

HRESULT DataSet::objects(std::shared_ptr<ObjectIterator>& out) const
{
    out = std::make_shared<ObjectIterator>(db_, record_, false);
    return S_OK;
}

HRESULT DataSet::coverageObjects(std::shared_ptr<ObjectIterator>& out) const
{
    out = std::make_shared<ObjectIterator>(db_, record_, true);
    return S_OK;
}

HRESULT ChartObject::metrics(std::vector<uint8_t>& out) const
{
    out = record().metrics;
    return out.empty() ? S_FALSE : S_OK;
}

HRESULT ChartObject::attribute(int32_t code, Variant& out) const
{
    // If a code occurs twice, the first value wins.
    for (const AttributeValue& a : record().attributes) {
        if (a.code == code) {
            out = a.value;
            return S_OK;
        }
    }
    out = Variant();
    return S_FALSE;
}

std::vector<int32_t> ChartObject::attributeCodes() const
{
    std::vector<int32_t> codes;
    for (const AttributeValue& a : record().attributes) codes.push_back(a.code);
    return codes;
}

HRESULT ChartObject::property(int32_t index, Variant& out) const
{
    switch (index) {
    // Flags with bit 31 set come out as a negative number.
    case 0: out = Variant(int32_t(record().flags)); return S_OK;
    case 2: out = Variant(record().key); return S_OK;
    case 5: out = Variant(int32_t(record().laterUpdate)); return S_OK;
    default: return E_INVALIDARG;
    }
}

HRESULT ChartObject::bounds(GeoRect& out) const
{
    out = record().bounds;
    return S_OK;
}

HRESULT DataSetIterator::setFilter(const geo::GeoCover& cover, uint32_t minScale, uint32_t maxScale)
{
    filtered_ = true;
    cover_ = cover;
    minScale_ = minScale;
    maxScale_ = maxScale;
    return reset();
}

HRESULT DataSetIterator::setKindFilter(int32_t kind)
{
    kind_ = kind;
    return reset();
}

void DataSetIterator::load()
{
    matches_.clear();
    const auto matches = [&](const DataSetRecord& r) {
        const DatasetInfoRecord& info = r.info;
        // The kind is tested even when no cover and scale filter is set.
        if (kind_ != -1 && info.kind != kind_) return false;
        if (!filtered_) return true;
        const auto scale = uint32_t(info.compilationScale);
        return scale >= minScale_ && scale <= maxScale_ && geo::cross(cover_, info.bounds);
    };
    // Update records carry the bounds and scale of their cell's current data set, so the filter
    // tests those. They are moved out of a list made for this call, while the current ones are
    // copied because that list is shared.
    if (layer_ == DataSetLayer::Update) {
        for (DataSetRecord& r : db_->loadUpdateDataSets())
            if (matches(r)) matches_.push_back(std::move(r));
    } else {
        const std::shared_ptr<const std::vector<DataSetRecord>> all = db_->currentDataSets();  // held while read
        for (const DataSetRecord& r : *all)
            if (matches(r)) matches_.push_back(r);
    }
    // Set last, so that a read that throws is tried again by the next call.
    loaded_ = true;
}

template <class T, class Make>
HRESULT DataSetIterator::give(const char* where, uint32_t n, T* out, uint32_t* got, Make make)
{
    // Cleared first, so that a failing call reports none given.
    if (got) *got = 0;
    if (!out && n > 0) return E_POINTER;
    return guarded(where, [&] {
        if (!loaded_) load();
        uint32_t given = 0;
        while (given < n && pos_ < matches_.size()) out[given++] = make(matches_[pos_++]);
        if (got) *got = given;
        // With 5 matches and n = 3, the first call gives 3 and S_OK, the second 2 and S_FALSE.
        return given == n ? S_OK : S_FALSE;
    });
}

HRESULT DataSetIterator::nextIds(uint32_t n, GeoId* out, uint32_t* got)
{
    return give("DataSetIterator::nextIds", n, out, got, [](const DataSetRecord& r) { return r.id; });
}

HRESULT DataSetIterator::next(uint32_t n, std::shared_ptr<DataSet>* out, uint32_t* got)
{
    return give("DataSetIterator::next", n, out, got,
                [this](const DataSetRecord& r) { return std::make_shared<DataSet>(db_, r); });
}

HRESULT DataSetIterator::skip(uint32_t n)
{
    return guarded("DataSetIterator::skip", [&] {
        if (!loaded_) load();
        const size_t left = matches_.size() - pos_;
        // Clamped, so pos_ never passes the end and the subtraction above cannot wrap.
        pos_ += std::min<size_t>(n, left);
        return n <= left ? S_OK : S_FALSE;
    });
}

HRESULT DataSetIterator::reset()
{
    loaded_ = false;
    // load() leaves pos_ alone, so it must go back to 0 here.
    pos_ = 0;
    return S_OK;
}

// The copy keeps the filters, matches and position, then advances on its own; the database is
// shared.
std::shared_ptr<DataSetIterator> DataSetIterator::clone() const { return std::make_shared<DataSetIterator>(*this); }

}  // namespace ce
