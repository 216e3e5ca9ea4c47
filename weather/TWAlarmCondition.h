#pragma once
// The weather alarm condition: its sets, the quantities an alarm can use and those the loaded
// data offer, the expression of its active and complete sets, and its section [Alarm
// Conditions] of Weather.ini.
//
// Reading Weather.ini, a set that cannot be read (a term whose quantity, numbers or unit are not
// what a term holds) is left out and logged, and the sets after it are read on; a missing Set%d
// is a set without terms. While sets read that way were left out, saving leaves the section as
// it is unless the sets were changed since; a save that then rewrites it keeps the file before
// as Weather.ini.bak.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/Com.h"
#include "weather/AlarmRecords.h"

namespace korvan::weather {

class TWAlarmCondition {
public:
    TWAlarmCondition();
    TWAlarmCondition(const TWAlarmCondition&) = delete;
    TWAlarmCondition& operator=(const TWAlarmCondition&) = delete;

    std::vector<TWAlarmSet> Sets;                // in the operator's order
    std::vector<TWAttribute> AllAttributes;      // fixed
    std::vector<TWAttribute> LoadedAttributes;   // of the classes of the loaded data
    bool SetsDeactivated = false;

    // The expressions of the active and complete sets joined by "|".
    std::string GetExpression() const;
    // Check on every set; true when every set is complete (or there is none).
    bool CheckSets();
    // True when no set was switched off since the last call; clears the mark.
    bool TakeSetsIntact();
    // [Alarm Conditions] of Weather.ini in the program folder.
    win::HRESULT Save();
    win::HRESULT Load();

    // The row of AllAttributes of a quantity; null when none.
    const TWAttribute* FindAttribute(int32_t cls, int32_t attribute) const;

    // The unit helpers, which use no state of the condition.
    static std::string GetUnitName(int32_t unit, bool shortForm);
    static double BeaufortNumber(double metresPerSecond);
    static double BeaufortBound(int32_t number, bool upper);
    static win::HRESULT GetAttributeUnits(const TWAttribute* attribute, std::vector<std::string>* names,
                                          std::vector<int32_t>* codes);
    static win::HRESULT ConvertUnit(int32_t from, double value, int32_t to, double* result, int32_t op);

private:
    std::vector<std::string> IniTexts() const;
    std::vector<std::string> loadedTexts_;  // of the sets as Load read them
    bool setsLeftOut_ = false;              // Load left out a set it could not read
};

}  // namespace korvan::weather
