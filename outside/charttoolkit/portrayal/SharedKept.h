#pragma once
// A map of what was made once, shared by the drawing threads: a value is made outside the lock
// on its first asking (two threads asking at once may both make it; the first kept stays), and
// the map is emptied when it is full, in count or in bytes.

#include <cstddef>
#include <map>
#include <mutex>
#include <utility>

namespace sdk::vis::sdl {

template <class Key, class Value>
class SharedKept {
public:
    using BytesOf = size_t (*)(const Value&);
    SharedKept(size_t mostValues, size_t mostBytes, BytesOf bytesOf) : mostValues_(mostValues), mostBytes_(mostBytes), bytesOf_(bytesOf) {}
    SharedKept(const SharedKept&) = delete;
    SharedKept& operator=(const SharedKept&) = delete;

    // The value kept for `key`, or `make()` kept and handed out.
    template <class Make>
    Value of(const Key& key, const Make& make)
    {
        {
            const std::lock_guard hold(lock_);
            if (const auto found = kept_.find(key); found != kept_.end()) return found->second;
        }
        Value made = make();
        const size_t bytes = bytesOf_(made);
        const std::lock_guard hold(lock_);
        if (kept_.size() >= mostValues_ || bytes_ + bytes > mostBytes_) {
            kept_.clear();
            bytes_ = 0;
        }
        if (kept_.emplace(key, made).second) bytes_ += bytes;
        return made;
    }

    void clear()
    {
        const std::lock_guard hold(lock_);
        kept_.clear();
        bytes_ = 0;
    }

private:
    std::mutex lock_;
    std::map<Key, Value> kept_;
    const size_t mostValues_;
    const size_t mostBytes_;
    const BytesOf bytesOf_;
    size_t bytes_ = 0;  // of what kept_ holds
};

}  // namespace sdk::vis::sdl
