#pragma once
// The weather alarm of the manager's tests: one active set with the one term "wind speed above
// the given knots", made the alarm expression.

#include "weather/WeatherManager2.h"
#include "weather/WeatherVocabulary.h"

namespace korvan::weather::test {

inline void AlarmWhenWindAbove(WeatherManager2& m, double knots)
{
    TWAlarmCondition& c = m.GetAlarmCondition();
    c.Sets.clear();
    TWAlarmSet s;
    s.Owner = &c;
    s.Active = s.Complete = true;
    s.Terms.push_back(TWAlarmTerm{&c, ce::weather::kWind, ce::weather::kAttrSpeed, "Wind Speed", kOpAbove, knots, kUnitKnots, true});
    c.Sets.push_back(s);
    m.UpdateAlarmExpression(false);
}

}  // namespace korvan::weather::test
