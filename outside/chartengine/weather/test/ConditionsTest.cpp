// The alarm expression, the interpreter's verdict and the route analyser.
#include <gtest/gtest.h>

#include <cstring>

#include "outside/chartengine/weather/AlarmExpression.h"
#include "outside/chartengine/weather/ConditionsInterpreter.h"

namespace ce::weather {
namespace {

using korvan::win::E_INVALIDARG;
using korvan::win::S_OK;

TEST(AlarmExpressionText, TermsSetsAndTextsThatAreNone)
{
    // An ampersand joins terms into one set and a bar starts the next set, so this text gives two
    // sets: wind with swell, then pressure alone. A term is class, attribute, operator and
    // threshold, in that order.
    const auto e = parseAlarmExpression("4,15,>,12.869748&8,25,>=,3.000000|1,5,<=,99000.000000");
    ASSERT_TRUE(e);
    ASSERT_EQ(e->sets.size(), 2u);
    ASSERT_EQ(e->sets[0].size(), 2u);
    EXPECT_EQ(e->sets[0][1], (AlarmTerm{8, 25, AlarmOperator::AboveOrEqual, 3.0}));
    EXPECT_EQ(e->sets[1][0], (AlarmTerm{1, 5, AlarmOperator::BelowOrEqual, 99000.0}));
    EXPECT_EQ(e->quantities(), (std::vector<std::pair<int32_t, int32_t>>{{4, 15}, {8, 25}, {1, 5}}));
    EXPECT_TRUE(parseAlarmExpression("")->sets.empty());
    // A term without its threshold, a doubled operator, characters left after a number, a class
    // that is no number, a joiner with nothing behind it, a threshold of nan and a blank inside a
    // field: one such fault refuses the whole text.
    for (const char* bad : {"4,15,>", "4,15,>>,1", "4,15,>,1.5x", "x,15,>,1", "4,15,>,1&", "4,15,>,nan", "4 ,15,>,1"})
        EXPECT_FALSE(parseAlarmExpression(bad)) << bad;
}

TEST(AlarmExpressionText, OperatorsCompareAtTheThresholdsPrecision)
{
    struct Row {
        AlarmOperator op;
        double value;
        bool holds;
    };
    // Differences of about 1e-7 count as equal, differences of 0.01 do not. So 25.0000001 is not
    // above 25, while 24.9999998 still satisfies "at or above 25".
    for (const Row& r : std::vector<Row>{{AlarmOperator::Above, 25.0000001, false},
                                         {AlarmOperator::Above, 25.01, true},
                                         {AlarmOperator::AboveOrEqual, 24.9999998, true},
                                         {AlarmOperator::Below, 24.99, true},
                                         {AlarmOperator::BelowOrEqual, 25, true},
                                         {AlarmOperator::Equal, 25.0000002, true},
                                         {AlarmOperator::Equal, 25.01, false},
                                         {AlarmOperator::NotEqual, 25, false},
                                         {AlarmOperator::NotEqual, 26, true}})
        EXPECT_EQ((AlarmTerm{4, 15, r.op, 25}.holdsFor(r.value)), r.holds) << int(r.op) << " " << r.value;
}

// Wind above 12.87 m/s with swell of 3 m or more, or pressure at or below 990 hPa.
TEST(ConditionsInterpreterVerdict, AndWithinASetOrAcrossSets)
{
    ConditionsInterpreter i;
    ASSERT_EQ(i.SetExpression("4,15,>,12.869748&8,25,>=,3.000000|1,5,<=,99000.000000"), S_OK);
    struct Step {
        int32_t cls, attribute;
        double value;
        int32_t state;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // A set that lacks a value stays open unless a known term already fails it. Wind 5 fails the
    // first set without any swell, yet the verdict is unknown until pressure 101000 fails the
    // second set too.
    const std::vector<Case> cases{
        {"nothing known yet", {{4, 15, 20, kAlarmUnknown}}},
        {"wind and swell hold", {{4, 15, 20, kAlarmUnknown}, {8, 25, 3, kAlarmRaised}}},
        {"swell fails, pressure unknown", {{4, 15, 20, kAlarmUnknown}, {8, 25, 2, kAlarmUnknown}}},
        {"both sets fail", {{4, 15, 5, kAlarmUnknown}, {1, 5, 101000, kAlarmNone}}},
        {"the low alone raises it", {{1, 5, 98000, kAlarmRaised}}},
        {"a cyclone outranks", {{1, 5, 98000, kAlarmRaised}, {17, 4, 0, kAlarmCyclone}}},
        {"a later value replaces", {{1, 5, 98000, kAlarmRaised}, {1, 5, 101000, kAlarmUnknown}}},
    };
    for (const Case& c : cases) {
        // The interpreter keeps the values it was given from call to call, so without the reset a
        // case would start with those of the case before.
        ASSERT_EQ(i.ResetEvaluation(), S_OK);
        int32_t state = -1;
        for (const Step& s : c.steps) {
            ASSERT_EQ(i.Evaluate(s.cls, s.attribute, s.value, state), S_OK);
            EXPECT_EQ(state, s.state) << c.name;
        }
    }
    // A refused text does not leave the earlier expression in force: wind of 50 would meet its
    // first term, but the verdict that follows is no alarm instead of unknown.
    EXPECT_EQ(i.SetExpression("4,15,>"), E_INVALIDARG);
    int32_t state = -1;
    i.Evaluate(4, 15, 50, state);
    EXPECT_EQ(state, kAlarmNone) << "no expression: no alarm";
}

}  // namespace
}  // namespace ce::weather
