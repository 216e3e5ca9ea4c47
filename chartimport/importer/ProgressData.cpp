/*
 * Passes progress from a running import to a polling reader: Update overwrites the counts and
 * texts, so TakeProgress sees only the latest, while PushMessage queues lines that PopLogMessage
 * hands out one by one, oldest first.
 */
#include "chartimport/importer/ProgressData.h"

#include <utility>

namespace korvan::chartimport {

S63_ProgressData* ChartLoadProgress = nullptr;

void S63_ProgressData::Update(int32_t done, int32_t total, const std::string& status, const std::string& detail)
{
    std::lock_guard guard(lock_);
    state_.done = done;
    state_.total = total;
    state_.status = status;
    state_.detail = detail;
    state_.changed = true;
}

void S63_ProgressData::PushMessage(S63_LogMessage message)
{
    std::lock_guard guard(lock_);
    messages_.push_back(std::move(message));
    state_.changed = true;
}

S63_ProgressData::Snapshot S63_ProgressData::TakeProgress()
{
    std::lock_guard guard(lock_);
    // Copied before the flag is cleared and under one lock, so no change made in between is lost.
    Snapshot out = state_;
    state_.changed = false;
    return out;
}

bool S63_ProgressData::PopLogMessage(S63_LogMessage& out)
{
    std::lock_guard guard(lock_);
    if (messages_.empty()) return false;
    out = std::move(messages_.front());
    messages_.pop_front();
    return true;
}

}  // namespace korvan::chartimport
