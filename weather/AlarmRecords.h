#pragma once
// The operator's weather alarm conditions: a condition is a list of sets joined by OR, a set a
// list of terms joined by AND, a term one quantity compared with a threshold in a unit of the
// operator's choice. The condition becomes an expression in the weather component's base units
// for the drawing of the alarm zone, the weather graphs and the route weather; Weather.ini
// [Alarm Conditions] keeps it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/Com.h"

namespace korvan::weather {

class TWAlarmCondition;

// One quantity an alarm can use.
struct TWAttribute {
    int32_t Class = 0;
    int32_t Attribute = 0;
    std::string Name;
    friend bool operator==(const TWAttribute&, const TWAttribute&) = default;
};

// Operators of a term.
enum AlarmOperatorCode : int32_t {
    kOpAbove = 1,
    kOpBelow = 2,
    kOpAboveOrEqual = 3,
    kOpBelowOrEqual = 4,
    kOpEqual = 5,
    kOpNotEqual = 6,
};

// "above", "below", ... ; empty for another value.
std::string OperatorWord(int32_t op);
// ">", "<", ... ; empty for another value.
std::string OperatorSymbol(int32_t op);

struct TWAlarmTerm {
    TWAlarmCondition* Owner = nullptr;  // not owned; without it every operation gives "" or false
    int32_t Class = 0;
    int32_t Attribute = 0;
    std::string Name;
    int32_t Operator = 0;
    double Value = 0;   // the threshold in Units
    int32_t Units = 0;
    bool Present = false;  // the loaded data has the quantity

    // "Wind Speed above 25 kn", or "Wind Speed (MISSING) above 25 kn" while not present.
    std::string GetText() const;
    // "4,15,>,12.869748": the threshold in the base unit.
    std::string GetExpression() const;
    // "4,15,1,25.000000,32" for Weather.ini.
    std::string GetIniText() const;
    // Reads a term from its Weather.ini text; false when a field is missing or no number.
    bool FromIniText(const std::string& text);
    // Recomputes and returns Present.
    bool CheckPresent();
};

struct TWAlarmSet {
    TWAlarmCondition* Owner = nullptr;  // not owned
    std::vector<TWAlarmTerm> Terms;
    bool Active = false;
    bool Complete = false;  // every term's quantity is in the loaded data (or there is no term)

    // The term texts joined by "  AND  ".
    std::string GetText() const;
    // The term expressions joined by "&".
    std::string GetExpression() const;
    // "1;" or "0;" and each term's text followed by ";"; empty without terms.
    std::string GetIniText() const;
    // Replaces the terms and Active from a Set%d value; false when the value is unreadable
    // (the terms read before the bad one stay).
    bool FromIniText(const std::string& text);
    // Recomputes Complete; an active set that loaded data leave incomplete is switched off
    // (and the owner told). Returns Complete.
    bool Check();
};

}  // namespace korvan::weather
