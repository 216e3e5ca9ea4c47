#pragma once
// The update list of one open chart database (a 12-byte record per object that chart updates
// changed), fetched from the chart engine once and kept until the engine announces that the
// database is being updated; the next reader then fetches it again. Readers walk the records
// while they hold Lock(), so that an invalidation cannot free them underneath.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/Com.h"

namespace ce {
class Database;
}

namespace korvan::chartmanager {

inline constexpr size_t kUpdateRecordBytes = 12;

// The database as the cache reads it.
class UpdateListSource {
public:
    virtual ~UpdateListSource() = default;
    virtual korvan::win::HRESULT Identity(std::string& out) = 0;
    virtual korvan::win::HRESULT UpdateList(std::vector<uint8_t>& out) = 0;
};

// Our chart engine's database as a source.
std::unique_ptr<UpdateListSource> EngineUpdateListSource(std::shared_ptr<ce::Database> database);

class TMapUpdateListCache {
public:
    TMapUpdateListCache();
    ~TMapUpdateListCache();
    TMapUpdateListCache(const TMapUpdateListCache&) = delete;
    TMapUpdateListCache& operator=(const TMapUpdateListCache&) = delete;

    // Fetches the list and subscribes to the database's "being updated" notification; does
    // nothing when filled already or without a source. A failure leaves the cache unfilled.
    void Fill(UpdateListSource* source);
    void Invalidate();
    bool Filled() const;

    std::recursive_mutex& Lock() const { return lock_; }
    // The first record and one past the last complete one; null while empty.
    const uint8_t* Begin() const;
    const uint8_t* End() const;

private:
    struct MapUpdateCacheInvalidator;
    mutable std::recursive_mutex lock_;
    std::vector<uint8_t> updateList_;
    std::unique_ptr<MapUpdateCacheInvalidator> invalidator;
    bool filled_ = false;
};

}  // namespace korvan::chartmanager
