#include "outside/chartengine/draw/SafetyContourLine.h"

#include <algorithm>

#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Notifier.h"
#include "platform/threads/PartPool.h"
#include "platform/win/Trace.h"

namespace ce {

namespace {

constexpr double kNeverSafe = ContourIndex::kNeverSafe;

// How many contours of one data set the cache keeps the lines of.
constexpr size_t kMaxContoursPerDataSet = 64;

}  // namespace

ContourLines safetyContourLines(const std::vector<ContourArea>& areas)
{
    ContourIndex index;
    for (const ContourArea& area : areas) index.add(area.faces, area.safe ? 0.0 : kNeverSafe);
    index.finish();
    return index.linesAt(0.0);
}

SafetyContourCache& SafetyContourCache::instance()
{
    static SafetyContourCache cache;
    return cache;
}

// The notifier is made first, so that it outlives the cache's subscriptions. The helpers go
// beside the frame's threads and its caller, where the machine has the cores.
SafetyContourCache::SafetyContourCache(size_t budgetBytes)
    : budget_(budgetBytes),
      helpers_(std::make_unique<korvan::threads::PartPool>(
          korvan::threads::PartPool::helpersForThisMachine(Database::kReadThreads, 5), 0))
{
    Notifier::instance();
}

SafetyContourCache::~SafetyContourCache()
{
    {
        std::lock_guard g(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (const auto& [database, token] : subscriptions_) Notifier::instance().unsubscribe(token);
}

void SafetyContourCache::subscribe(Database& db)
{
    // lock_ held by the caller
    const std::string identity = db.identity();
    opened_[identity] = db.weak_from_this();
    if (subscriptions_.count(identity)) return;
    subscriptions_[identity] = Notifier::instance().subscribe(updatingNotificationName(identity),
                                                              [this, identity](int32_t code) { changed(identity, code); });
}

void SafetyContourCache::changed(const std::string& database, int32_t code)
{
    std::lock_guard g(lock_);
    Job job;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.first != database) {
            ++it;
            continue;
        }
        job.first.push_back(it->first.second);
        it = entries_.erase(it);
    }
    // Once a load or a change is stored, what was drawn is built again at once.
    if (code != kNotifyLoaded && !(code & kNotifyChanged)) return;
    const auto opened = opened_.find(database);
    if (opened == opened_.end()) return;
    job.db = opened->second;
    queue(std::move(job));
}

void SafetyContourCache::prepare(const std::shared_ptr<Database>& db)
{
    if (!db) return;
    std::lock_guard g(lock_);
    subscribe(*db);
    Job job{db, {}};
    for (const auto& [key, entry] : entries_)
        if (key.first == db->identity()) job.first.push_back(key.second);
    queue(std::move(job));
}

void SafetyContourCache::queue(Job job)
{
    jobs_.push_back(std::move(job));
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
}

void SafetyContourCache::work()
{
    // The dictionary the frames' first reads and an index read from the areas look class codes up
    // in is read beside this thread (prepareFrames), while a kept index is read here.
    std::unique_lock g(lock_);
    for (;;) {
        wake_.wait(g, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        working_ = true;
        g.unlock();
        if (const std::shared_ptr<Database> db = job.db.lock()) {
            std::vector<GeoId> sets = std::move(job.first);
            std::vector<Database::DataSetSummary> all;
            if (db->dataSetSummaries(all) >= 0)
                for (const Database::DataSetSummary& s : all)
                    if (std::find(sets.begin(), sets.end(), s.id) == sets.end()) sets.push_back(s.id);
            // The data sets not drawn before go only as far as the cache keeps them without
            // dropping the others.
            size_t kept = 0;
            for (const GeoId& set : sets) {
                if (const IndexPtr index = indexOf(*db, set).ready) kept += index->bytes();
                std::lock_guard s(lock_);
                if (stop_ || kept > budget_ / 2) break;
            }
        }
        g.lock();
        working_ = false;
        done_.notify_all();
    }
}

void SafetyContourCache::waitUntilIdle()
{
    std::unique_lock g(lock_);
    done_.wait(g, [this] { return stop_ || (jobs_.empty() && !working_); });
}

SafetyContourCache::IndexPtr SafetyContourCache::build(Database& db, const GeoId& set)
{
    if (IndexPtr kept = keptContourIndex(db, set)) return kept;
    return readContourIndex(db, set, helpers_.get());
}

SafetyContourCache::Found SafetyContourCache::indexOf(Database& db, const GeoId& set)
{
    const Key key{db.identity(), set};
    std::promise<IndexPtr> building;
    Found found;
    bool mine = false;
    {
        std::lock_guard g(lock_);
        subscribe(db);
        const auto [it, made] = entries_.try_emplace(key);
        it->second.used = ++uses_;
        if (made || !it->second.index.valid()) {  // new, or its index gone for the budget
            it->second.index = building.get_future().share();
            it->second.made = uses_;
            mine = true;
        }
        found.made = it->second.made;
        found.index = it->second.index;
    }
    if (!mine) {
        found.ready = found.index.get();  // built by the thread that began it, earlier than this one
        return found;
    }
    const auto settle = [&](bool keep) {
        std::lock_guard g(lock_);
        const auto it = entries_.find(key);
        if (it == entries_.end() || it->second.made != found.made) return;  // forgotten meanwhile
        if (!keep) {
            entries_.erase(it);
            return;
        }
        it->second.indexBytes = found.ready->bytes();
        it->second.bytes += it->second.indexBytes;
        keepWithinBudget();
    };
    try {
        found.ready = build(db, set);
    } catch (...) {
        building.set_exception(std::current_exception());
        settle(false);
        throw;
    }
    building.set_value(found.ready);
    settle(found.ready != nullptr);  // a storage failure is not kept
    return found;
}

void SafetyContourCache::keepWithinBudget()
{
    size_t total = 0;
    for (const auto& [key, entry] : entries_) total += entry.bytes;
    // The oldest of the entries whose `bytes` are above 0 (the newest stays).
    const auto oldestWith = [this](size_t Entry::*bytes) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.*bytes > 0 && it->second.used != uses_ && (oldest == entries_.end() || it->second.used < oldest->second.used))
                oldest = it;
        return oldest;
    };
    while (total > budget_) {
        if (const auto oldest = oldestWith(&Entry::indexBytes); oldest != entries_.end()) {
            total -= oldest->second.indexBytes;
            oldest->second.bytes -= oldest->second.indexBytes;
            oldest->second.indexBytes = 0;
            oldest->second.index = {};
            continue;
        }
        const auto oldest = oldestWith(&Entry::bytes);
        if (oldest == entries_.end()) return;
        total -= oldest->second.bytes;
        entries_.erase(oldest);
    }
}

bool SafetyContourCache::holds(Database& db, const GeoId& set)
{
    std::lock_guard g(lock_);
    const auto it = entries_.find(Key{db.identity(), set});
    return it != entries_.end() && it->second.indexBytes > 0;
}

std::shared_ptr<const ContourLines> SafetyContourCache::lines(Database& db, const DataSetRecord& set, double displayedContour)
{
    const Key key{db.identity(), set.id};
    {
        std::lock_guard g(lock_);
        if (const auto it = entries_.find(key); it != entries_.end()) {
            const auto kept = it->second.lines.find(displayedContour);
            if (kept != it->second.lines.end()) {
                it->second.used = ++uses_;
                return kept->second;
            }
        }
    }
    making_.acquire();
    const struct Turn {
        std::counting_semaphore<kMostMakingAtOnce>& of;
        ~Turn() { of.release(); }
    } turn{making_};
    const Found found = indexOf(db, set.id);  // let go of before the turn ends
    if (!found.ready) return std::make_shared<const ContourLines>();
    auto lines = std::make_shared<const ContourLines>(found.ready->linesAt(displayedContour));
    std::lock_guard g(lock_);
    const auto it = entries_.find(key);
    if (it != entries_.end() && it->second.made == found.made && it->second.bytes > 0 &&
        it->second.lines.size() < kMaxContoursPerDataSet) {
        it->second.lines[displayedContour] = lines;
        for (const GeoChain& line : *lines) it->second.bytes += line.size() * sizeof(GeoPoint);
        keepWithinBudget();
    }
    return lines;
}

}  // namespace ce
