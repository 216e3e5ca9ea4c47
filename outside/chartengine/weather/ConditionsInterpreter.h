#pragma once
// The conditions interpreter: the verdict of the alarm expression over the quantities given to
// it since the last reset. States: 0 unknown (some set could still hold), 1 no alarm (every set
// has a term that fails), 2 alarm (a set whose terms all hold), 3 cyclone (a cyclone quantity
// was given). A quantity given twice counts with its last value.

#include <map>
#include <mutex>
#include <string>

#include "outside/chartengine/weather/AlarmExpression.h"
#include "outside/chartengine/weather/ComponentObject.h"
#include "outside/chartengine/weather/WeatherVocabulary.h"

namespace ce::weather {

enum AlarmState : int32_t { kAlarmUnknown = 0, kAlarmNone = 1, kAlarmRaised = 2, kAlarmCyclone = 3 };

class ConditionsInterpreter : public ComponentObject {
public:
    // E_INVALIDARG for a text that is no expression (the expression is then empty). Resets the
    // evaluation.
    HRESULT SetExpression(const std::string& text);
    HRESULT ResetEvaluation();
    // Gives one quantity's value (base unit) and answers the verdict in `state`.
    HRESULT Evaluate(int32_t weatherClass, int32_t attribute, double value, int32_t& state);

    AlarmExpression expression() const;

private:
    int32_t verdict() const;
    mutable std::mutex lock_;
    AlarmExpression expression_;
    std::map<std::pair<int32_t, int32_t>, double> given_;
    bool cyclone_ = false;
};

}  // namespace ce::weather
