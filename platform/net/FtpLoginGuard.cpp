/*
 * Keeps one entry per address in a small vector searched front to back; Failed counts and starts
 * pauses, Paused only compares times, and Succeeded forgets the address altogether, its pause
 * included.
 */
#include "platform/net/FtpLoginGuard.h"

#include <algorithm>

namespace korvan::net {

// The pointer holds only until an entry is next added or erased.
FtpLoginGuard::Entry* FtpLoginGuard::Find(const std::string& address)
{
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.address == address; });
    return it == entries_.end() ? nullptr : &*it;
}

const FtpLoginGuard::Entry* FtpLoginGuard::Find(const std::string& address) const
{
    return const_cast<FtpLoginGuard*>(this)->Find(address);
}

bool FtpLoginGuard::Paused(const std::string& address, Clock::time_point now) const
{
    const Entry* entry = Find(address);
    return entry != nullptr && now < entry->pausedUntil;
}

bool FtpLoginGuard::Failed(const std::string& address, Clock::time_point now)
{
    Entry* entry = Find(address);
    if (entry == nullptr) {
        if (entries_.size() >= kAddresses)
            entries_.erase(std::min_element(entries_.begin(), entries_.end(),
                                            [](const Entry& a, const Entry& b) { return a.heard < b.heard; }));
        entry = &entries_.emplace_back(Entry{address});
    }
    entry->heard = now;
    if (now < entry->pausedUntil) return false;  // already paused: the pause does not grow
    // With a limit of 5 the fifth failure starts the pause; the count returns to zero, so after
    // the pause it takes five more.
    if (++entry->failures < failuresBeforePause_) return false;
    entry->failures = 0;
    entry->pausedUntil = now + pause_;
    return true;
}

void FtpLoginGuard::Succeeded(const std::string& address)
{
    std::erase_if(entries_, [&](const Entry& e) { return e.address == address; });
}

}  // namespace korvan::net
