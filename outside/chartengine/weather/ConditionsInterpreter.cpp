/*
 * Keeps an alarm expression and the values fed to it, and works out the state again after each
 * value. A caller sets the expression, then gives one quantity at a time; each call judges all
 * sets with what is known so far. A reset or a new expression forgets the values, and lock_ guards
 * all of it.
 */
#include "outside/chartengine/weather/ConditionsInterpreter.h"

namespace ce::weather {

using korvan::win::E_INVALIDARG;
using korvan::win::S_OK;

HRESULT ConditionsInterpreter::SetExpression(const std::string& text)
{
    // Parsed before the lock is taken, so a long text does not hold up other threads.
    const std::optional<AlarmExpression> parsed = parseAlarmExpression(text);
    std::lock_guard g(lock_);
    expression_ = parsed.value_or(AlarmExpression{});
    given_.clear();
    cyclone_ = false;
    return parsed ? S_OK : E_INVALIDARG;
}

HRESULT ConditionsInterpreter::ResetEvaluation()
{
    std::lock_guard g(lock_);
    given_.clear();
    cyclone_ = false;
    return S_OK;
}

HRESULT ConditionsInterpreter::Evaluate(int32_t weatherClass, int32_t attribute, double value, int32_t& state)
{
    std::lock_guard g(lock_);
    if (weatherClass == kCyclone || weatherClass == kCycloneTrack)
        cyclone_ = true;
    else
        given_[{weatherClass, attribute}] = value;
    state = verdict();
    return S_OK;
}

AlarmExpression ConditionsInterpreter::expression() const
{
    std::lock_guard g(lock_);
    return expression_;
}

// Takes no lock: Evaluate calls it with lock_ held, and one thread may not lock a std::mutex
// twice.
int32_t ConditionsInterpreter::verdict() const
{
    if (cyclone_) return kAlarmCyclone;
    bool allFail = true;
    for (const std::vector<AlarmTerm>& set : expression_.sets) {
        if (set.empty()) continue;  // holds nowhere
        bool known = true, holds = true;
        for (const AlarmTerm& t : set) {
            const auto it = given_.find({t.weatherClass, t.attribute});
            if (it == given_.end()) {
                // The loop goes on after a missing value, because a later term that is known to
                // fail still rules the set out.
                known = false;
                continue;
            }
            if (!t.holdsFor(it->second)) holds = false;
        }
        if (holds && known) return kAlarmRaised;
        if (holds) allFail = false;  // a set that may still hold
    }
    return allFail ? kAlarmNone : kAlarmUnknown;
}

}  // namespace ce::weather
