#pragma once
// The displayed safety contour of a data set as lines in geographic space: the edges that a
// safe depth area (its shallowest depth at least the displayed contour) shares with unsafe
// water (a shallower depth area) or with land or unsurveyed area of the same data set. The
// rings of an S-57 cell's areas are built from shared edges, so two areas meet where their rings
// run through the same vertices; the contour shows even where a cell carries no depth contour
// line at that depth.
//
// The lines at any contour come from one index of the data set's areas (store/ContourIndex.h),
// loaded from the store where the import kept one, read from the areas otherwise.
//
// The indexes are kept per data set until the database announces an import or a change, and the
// lines made from them beside them: past the cache's budget the indexes used longest ago go
// first, their lines staying to serve their contours, and then the lines. The indexes are
// built ahead of the first frames on the cache's own thread (prepare(): when a chart store is
// opened for drawing, and again after a chart load or a manual update), and a frame that needs
// one being built there waits for it rather than building it again.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "outside/chartengine/store/ContourIndex.h"
#include "outside/chartengine/store/Database.h"

namespace korvan::threads {
class PartPool;
}

namespace ce {

// An area ring set of one object and whether it is safe water.
struct ContourArea {
    std::vector<GeoFace> faces;
    bool safe = false;
};

// The lines of the areas, each safe or unsafe.
ContourLines safetyContourLines(const std::vector<ContourArea>& areas);

class SafetyContourCache {
public:
    static SafetyContourCache& instance();
    // `budgetBytes`: what the indexes and their lines may hold (the instance's: kMaxIndexBytes).
    explicit SafetyContourCache(size_t budgetBytes = kMaxIndexBytes);
    ~SafetyContourCache();  // stops the building thread

    // The lines of a data set at a displayed contour (metres); empty when the data set has no
    // safe area beside an unsafe one. A storage failure gives no lines (and is not kept).
    std::shared_ptr<const ContourLines> lines(Database& db, const DataSetRecord& set, double displayedContour);
    // Builds the indexes of the database's data sets on the cache's thread, as many as the cache
    // keeps (its budget), those of the data sets drawn before first; returns at once.
    void prepare(const std::shared_ptr<Database>& db);
    // Returns once the cache's thread has nothing left to build.
    void waitUntilIdle();
    // Whether the index of the data set is kept (built).
    bool holds(Database& db, const GeoId& set);

    // The memory the indexes and their lines may hold; the least recently used go beyond it.
    // Once a data set's lines at the displayed contour are made, its index serves only another
    // contour, and one the store keeps is read again from its row: room for the indexes of the
    // cells of a view at the larger scales (some 25 the size of the NOAA cell's 0.6 MB), not for
    // all those of a view far below their scale.
    static constexpr size_t kMaxIndexBytes = size_t(16) << 20;
    // How many frame threads make lines from an index at once. A frame far below its cells'
    // scale asks for the lines of many data sets together, and each making holds the index's
    // stored bytes and the index while it runs; the others wait for a turn.
    static constexpr std::ptrdiff_t kMostMakingAtOnce = 4;

private:
    using IndexPtr = std::shared_ptr<const ContourIndex>;
    using Key = std::pair<std::string, GeoId>;  // database identity, data set
    struct Entry {
        std::shared_future<IndexPtr> index;  // none once it went for the budget (the lines stay)
        size_t bytes = 0;       // once built: the index and its lines
        size_t indexBytes = 0;  // the index's while it is kept
        uint64_t used = 0;
        uint64_t made = 0;  // which building of the data set's index it is
        std::map<double, std::shared_ptr<const ContourLines>> lines;
    };
    struct Job {
        std::weak_ptr<Database> db;
        std::vector<GeoId> first;  // the data sets drawn before
    };

    struct Found {
        std::shared_future<IndexPtr> index;
        IndexPtr ready;  // null on a storage failure
        uint64_t made = 0;
    };
    // The index of a data set: the kept one, the one being built (waited for), or one built now
    // on the calling thread.
    Found indexOf(Database& db, const GeoId& set);
    // Loaded from the store where it keeps one; otherwise read and finished on the helpers
    // beside the calling thread (on the caller alone while another build uses them).
    IndexPtr build(Database& db, const GeoId& set);
    void subscribe(Database& db);  // lock_ held
    void queue(Job job);           // lock_ held
    void changed(const std::string& database, int32_t code);
    void keepWithinBudget();  // lock_ held
    void work();

    const size_t budget_;
    std::mutex lock_;
    std::counting_semaphore<kMostMakingAtOnce> making_{kMostMakingAtOnce};
    std::map<Key, Entry> entries_;
    uint64_t uses_ = 0;
    std::map<std::string, int> subscriptions_;               // database identity -> notifier token
    std::map<std::string, std::weak_ptr<Database>> opened_;  // database identity -> the one drawn
    std::deque<Job> jobs_;
    bool working_ = false, stop_ = false;
    std::condition_variable wake_, done_;
    std::thread worker_;  // started with the first job
    // Ends after the worker (the destructor joins it first), which builds on it.
    std::unique_ptr<korvan::threads::PartPool> helpers_;
};

}  // namespace ce
