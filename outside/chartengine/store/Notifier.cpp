/*
 * Keeps listeners by token in a map and calls those whose name matches, in the order they
 * subscribed.
 */
#include "outside/chartengine/store/Notifier.h"

#include <vector>

namespace ce {

Notifier& Notifier::instance()
{
    static Notifier notifier;
    return notifier;
}

int Notifier::subscribe(const std::string& name, Listener listener)
{
    std::lock_guard lock(mutex_);
    const int token = next_++;
    entries_[token] = {name, std::move(listener)};
    return token;
}

void Notifier::unsubscribe(int token)
{
    std::lock_guard lock(mutex_);
    entries_.erase(token);
}

void Notifier::notify(const std::string& name, int32_t code)
{
    // The listeners are copied so that one may subscribe or unsubscribe from inside its call
    // without deadlock. One unsubscribed by another thread after the copy is still called this
    // once.
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [token, entry] : entries_)
            if (entry.name == name) listeners.push_back(entry.listener);
    }
    for (const Listener& l : listeners) l(code);
}

std::string updatingNotificationName(const std::string& databaseIdentity) { return "CM93V3 UPDATING " + databaseIdentity; }

}  // namespace ce
