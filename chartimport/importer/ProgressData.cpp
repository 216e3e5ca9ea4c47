#include "chartimport/importer/ProgressData.h"

#include <utility>

namespace korvan::chartimport {

S63_ProgressData* TheProgressData = nullptr;

void S63_ProgressData::Update(int32_t done, int32_t total, const std::string& status, const std::string& detail)
{
    std::lock_guard guard(lock_);
    state_.done = done;
    state_.total = total;
    state_.status = status;
    state_.detail = detail;
    state_.changed = true;
}

void S63_ProgressData::AddMessage(S63_LogMessage message)
{
    std::lock_guard guard(lock_);
    messages_.push_back(std::move(message));
    state_.changed = true;
}

S63_ProgressData::Snapshot S63_ProgressData::Take(bool clearChanged)
{
    std::lock_guard guard(lock_);
    Snapshot out = state_;
    if (clearChanged) state_.changed = false;
    return out;
}

std::deque<S63_LogMessage> S63_ProgressData::TakeMessages()
{
    std::lock_guard guard(lock_);
    return std::exchange(messages_, {});
}

}  // namespace korvan::chartimport
