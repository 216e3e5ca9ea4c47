#pragma once
// What the walks of a store's data sets over one area share: a drawing or a check walks its data
// sets one after the other over the same rectangle, and each walk needs the rows of one data
// set's objects there. The rows the R-tree gives for the rectangle are kept (the last few
// rectangles), and each data set's rows (from its index), as long as the store's contents stand
// where they stood when they were read; a walk takes the rows both hold. Safe from several
// threads.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/chartengine/store/GeoId.h"

namespace ce::store {

class SetPlaces {
public:
    using Rows = std::shared_ptr<const std::vector<int64_t>>;  // object rows, sorted, each once
    // Where the store's contents stand (ContentRevision's two counts).
    using Revision = std::pair<int64_t, int64_t>;

    // The rows kept for the rectangle, or for the data set, at the revision; null when none.
    Rows search(const Revision& revision, const GeoRect& window);
    Rows ofDataSet(const Revision& revision, const GeoId& dataSet);
    // Keeps rows read at the revision; what was kept at another revision goes.
    void keepSearch(const Revision& revision, const GeoRect& window, Rows rows);
    void keepDataSet(const Revision& revision, const GeoId& dataSet, Rows rows);

    // The rows in both (sorted, each once): the shorter list looked up in the longer.
    static std::vector<int64_t> common(std::span<const int64_t> a, std::span<const int64_t> b);

    static constexpr size_t kKeptSearches = 2;

private:
    void moveTo(const Revision& revision);  // under lock_

    std::mutex lock_;
    Revision revision_{-1, -1};
    std::vector<std::pair<GeoRect, Rows>> searches_;  // the latest last
    std::map<GeoId, Rows> dataSets_;
};

}  // namespace ce::store
