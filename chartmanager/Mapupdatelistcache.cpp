/*
 * Holds a copy of a database's update list and drops it when the engine reports a change. Fill
 * reads the identity and the list through the source, then subscribes a listener under a name
 * built from that identity. The listener calls Invalidate, which empties the copy but leaves the
 * subscription in place until the next Fill or the destructor lets go of it. The listener takes
 * the owner's mutex first and the cache's lock second, so a subscription has to be destroyed with
 * the cache's lock released.
 */
#include "chartmanager/Mapupdatelistcache.h"

#include <exception>

#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/Notifier.h"
#include "platform/win/Trace.h"

namespace korvan::chartmanager {

namespace {

constexpr int32_t kNotifyUpdating = 0;
constexpr int32_t kNotifyChangedBit = 0x2;

class EngineSource final : public UpdateListSource {
public:
    explicit EngineSource(std::shared_ptr<ce::Database> db) : db_(std::move(db)) {}
    korvan::win::HRESULT Identity(std::string& out) override
    {
        if (!db_) return korvan::win::E_POINTER;
        out = db_->identity();
        return korvan::win::S_OK;
    }
    korvan::win::HRESULT UpdateList(std::vector<uint8_t>& out) override
    {
        return db_ ? db_->updateList(out) : korvan::win::E_POINTER;
    }

private:
    std::shared_ptr<ce::Database> db_;
};

}  // namespace

std::unique_ptr<UpdateListSource> EngineUpdateListSource(std::shared_ptr<ce::Database> database)
{
    return std::make_unique<EngineSource>(std::move(database));
}

// One filling's subscription. The listener may run on an engine thread after the cache let
// go of it; it then finds no owner and does nothing.
struct TMapUpdateListCache::MapUpdateCacheInvalidator {
    // Shared with the listener's capture, so the mutex outlives the invalidator if a notification
    // is still running.
    struct Owner {
        std::mutex mutex;
        TMapUpdateListCache* cache = nullptr;
    };
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    int token = 0;

    MapUpdateCacheInvalidator(const std::string& databaseName, TMapUpdateListCache* cache)
    {
        // Set before subscribing, so a notification arriving at once already finds the cache.
        owner->cache = cache;
        token = ce::Notifier::instance().subscribe(ce::updatingNotificationName(databaseName), [o = owner](int32_t code) {
            // Code 0 passes, and so does a code with bit 0x2 set, such as 3; codes 1 and 4 are
            // ignored.
            if (code != kNotifyUpdating && !(code & kNotifyChangedBit)) return;
            std::lock_guard g(o->mutex);
            if (o->cache) o->cache->Invalidate();
        });
    }
    ~MapUpdateCacheInvalidator()
    {
        {
            // Waits for a listener that is inside Invalidate; later ones find null and leave the
            // cache alone.
            std::lock_guard g(owner->mutex);
            owner->cache = nullptr;
        }
        ce::Notifier::instance().unsubscribe(token);
    }
};

TMapUpdateListCache::TMapUpdateListCache() = default;

TMapUpdateListCache::~TMapUpdateListCache()
{
    Invalidate();
    std::unique_ptr<MapUpdateCacheInvalidator> old;
    {
        std::lock_guard g(lock_);
        // Moved out under the lock but destroyed after it is released; otherwise this thread could
        // wait for the owner's mutex while the listener waits for lock_.
        old = std::move(invalidator);
    }
}

bool TMapUpdateListCache::Filled() const
{
    std::lock_guard g(lock_);
    return filled_;
}

void TMapUpdateListCache::Fill(UpdateListSource* source)
{
    std::unique_ptr<MapUpdateCacheInvalidator> old;  // let go of outside the lock: its listener takes the lock
    std::lock_guard g(lock_);
    if (filled_ || !source) return;
    try {
        updateList_.clear();
        old = std::move(invalidator);
        std::string name;
        if (source->Identity(name) != korvan::win::S_OK) return;
        std::vector<uint8_t> list;
        if (source->UpdateList(list) != korvan::win::S_OK) return;
        updateList_ = std::move(list);
        invalidator = std::make_unique<MapUpdateCacheInvalidator>(name, this);
        // Set last, so an early return or an exception leaves the cache unfilled and the next Fill
        // tries again.
        filled_ = true;
    } catch (const std::exception& e) {
        updateList_.clear();
        korvan::win::LogError("TMapUpdateListCache::Fill", e.what());
    }
}

void TMapUpdateListCache::Invalidate()
{
    std::lock_guard g(lock_);
    if (!filled_) return;
    updateList_.clear();
    updateList_.shrink_to_fit();
    filled_ = false;
}

const uint8_t* TMapUpdateListCache::Begin() const
{
    // Released on return, so the pointer holds only while the caller keeps Lock(); the mutex is
    // recursive to allow that nesting.
    std::lock_guard g(lock_);
    return updateList_.empty() ? nullptr : updateList_.data();
}

const uint8_t* TMapUpdateListCache::End() const
{
    std::lock_guard g(lock_);
    if (updateList_.empty()) return nullptr;
    // Integer division drops an incomplete tail: 30 bytes give 2 records, so the end is at byte
    // 24.
    return updateList_.data() + updateList_.size() / kUpdateRecordBytes * kUpdateRecordBytes;
}

}  // namespace korvan::chartmanager
