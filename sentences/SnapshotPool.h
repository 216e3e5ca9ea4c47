#pragma once
// Reused snapshots for what the main thread publishes to the output threads on every tick: a
// snapshot that no reader holds any more is filled again in place (its texts and lists keep
// their capacity), so publishing allocates only while the pool grows to the number of
// snapshots readers hold at once. Main thread only; readers only ever get the current one.

#include <memory>
#include <vector>

namespace korvan::sentences {

template <class T>
class SnapshotPool {
public:
    // A snapshot to fill: one only the pool holds that is not `current`, else a new one.
    std::shared_ptr<T> Take(const T* current)
    {
        for (const std::shared_ptr<T>& snapshot : pool_)
            if (snapshot.get() != current && snapshot.use_count() == 1) return snapshot;
        return pool_.emplace_back(std::make_shared<T>());
    }

private:
    std::vector<std::shared_ptr<T>> pool_;
};

}  // namespace korvan::sentences
