#pragma once
// The engine's notification service: listeners subscribe to a name and are called with a code
// when something announces that name (for example "CM93V3 UPDATING " + a database's identity
// while an import changes that database). Listeners run on the announcing thread, outside the
// service's lock.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace ce {

class Notifier {
public:
    using Listener = std::function<void(int32_t code)>;

    static Notifier& instance();

    // A token for unsubscribe (never 0).
    int subscribe(const std::string& name, Listener listener);
    void unsubscribe(int token);
    void notify(const std::string& name, int32_t code);

private:
    struct Entry {
        std::string name;
        Listener listener;
    };
    std::mutex mutex_;
    std::map<int, Entry> entries_;
    int next_ = 1;
};

// Codes of the announcements: a database is being changed (an import begins a cell), its
// contents changed (bit 1: a manual update was written or taken back), or a chart load into it
// is finished and stored (its finalizing).
inline constexpr int32_t kNotifyUpdating = 0;
inline constexpr int32_t kNotifyChanged = 2;
inline constexpr int32_t kNotifyLoaded = 4;

// The name under which a database announces that it is being updated.
std::string updatingNotificationName(const std::string& databaseIdentity);

}  // namespace ce
