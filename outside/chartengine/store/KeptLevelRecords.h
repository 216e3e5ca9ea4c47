#pragma once
// What frames read of a data set, kept in memory. Reading a row from the store costs a frame
// about as much as cutting and thinning it to the view: each row is found, copied out of the
// store's pages and decoded (at a detail level with its level's geometry looked up beside it).
// So what a frame reads of a data set at its level (store/DetailLevels.h; level 0, the full
// geometry, for the frames closer than the first level's scale) is kept, and a later frame (the
// same view, a pan, another colour scheme or safety contour) takes from here the rows it covers,
// reads only the others and keeps them beside, as long as the store's contents stand where they
// stood when they were read; any write to the store (by this program or another) makes them be
// read again. A frame takes of them what the store's read would hand it: the rows its rectangle
// holds and its display scale shows (SCAMIN). Only the reading is saved: the frame cuts, thins,
// transforms and paints the objects anew. Only drawing takes them; every other read goes to the
// store's rows.
//
// The records are shared between the frames and never changed. Bounded: past kMostBytes the data
// sets used longest ago go. Safe from several threads.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "outside/chartengine/store/GeoId.h"
#include "outside/chartengine/store/Records.h"

namespace ce::store {

// From this level on (frames of 1:640 000 and smaller, far below any cell's compilation scale)
// the draw keeps besides what it made of each data set wholly on the screen
// (draw/KeptDataSetScenes.h).
inline constexpr uint32_t kKeptFromLevel = 2;

// A shown object of the data set at the level.
struct KeptObject {
    int64_t row = 0;
    int64_t scamin = 0;  // its SCAMIN denominator, 0 for none
    // Null where the level leaves the object out (nothing of it is drawn there).
    std::shared_ptr<const ObjectRecord> record;

    // Whether a read at 1:displayScale (0: none) shows it.
    bool shownAt(uint32_t displayScale) const
    {
        return displayScale == 0 || scamin == 0 || scamin >= int64_t(displayScale);
    }
};

struct KeptDataSet {
    // The rows the reads went through (sorted, each once), and of them the objects shown from
    // 1:shownFrom on (0: every object), by rising row: what a read of some of those rows at that
    // display scale or a smaller one may show.
    std::vector<int64_t> covered;
    std::vector<KeptObject> objects;
    uint32_t shownFrom = 0;
    size_t bytes = 0;  // about what they hold

    // Whether they hold what a read of the sorted rows at 1:displayScale shows.
    bool serves(uint32_t displayScale, std::span<const int64_t> rows) const;
    // Whether they hold what a read at 1:displayScale shows of each row they cover.
    bool servesScale(uint32_t displayScale) const;
    // Whether the reads went through the row.
    bool covers(int64_t row) const;
};

class KeptLevelRecords {
public:
    using Revision = std::pair<int64_t, int64_t>;  // ContentRevision's two counts
    using Kept = std::shared_ptr<const KeptDataSet>;

    static constexpr size_t kMostBytes = size_t(160) << 20;

    // The objects kept of the data set at the level and revision; null when none are.
    Kept find(const Revision& revision, const GeoId& dataSet, uint32_t level);
    // Keeps objects read at the revision (what was kept at another revision goes), joined to
    // those kept of the data set and level from reads at the same display scale, else in their
    // place; the data sets used longest ago go while more than kMostBytes are kept, and one
    // larger than that is not kept.
    void keep(const Revision& revision, const GeoId& dataSet, uint32_t level, KeptDataSet&& read);

    // About the memory a record holds, bytes.
    static size_t bytesOf(const ObjectRecord& record);

private:
    void moveTo(const Revision& revision);  // under lock_

    struct Entry {
        GeoId dataSet;
        uint32_t level = 0;
        Kept kept;
        uint64_t used = 0;  // the use count when it was last found or kept
    };
    mutable std::mutex lock_;
    Revision revision_{-1, -1};
    std::vector<Entry> entries_;
    uint64_t uses_ = 0;
    size_t bytes_ = 0;
};

}  // namespace ce::store
