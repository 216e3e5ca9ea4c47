#pragma once
// The main window's side of the user settings and the defaults reset, recorded.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "chartmanager/UserSettingsFile.h"

namespace korvan::chartmanager::test {

// The main window's settings as a plain map; records what the load did.
template <typename Base = UserSettingsWindow>
class FakeWindowOf : public Base {
public:
    // Gives each named row a zero value of its own form, because SettingValue uses at(), which
    // throws for a name not in the map. Rows with an empty key are skipped. These first values are
    // not entered in applied.
    FakeWindowOf()
    {
        for (const auto& row : UserSettingsRows()) {
            if (!*row.key) continue;
            values[Name(row.section, row.key)] = row.form == UserValueForm::Bool    ? UserValue(false)
                                                 : row.form == UserValueForm::Float ? UserValue(0.0)
                                                                                    : UserValue(int32_t{0});
        }
    }
    static std::string Name(const std::string& s, const std::string& k) { return s + "/" + k; }
    UserValue SettingValue(const std::string& s, const std::string& k) const override { return values.at(Name(s, k)); }
    void ApplySetting(const std::string& s, const std::string& k, const UserValue& v) override
    {
        // Throws before anything is stored, so the failing setting keeps its old value and does
        // not appear in applied.
        if (Name(s, k) == failAt) throw std::runtime_error("handler failed");
        values[Name(s, k)] = v;
        applied.push_back(Name(s, k));
    }
    void RunStep(UserLoadStep step) override { steps.push_back(step); }
    void EndInteractiveState() override { ++interactiveEnded; }
    int32_t Presentation() const override { return presentation; }
    void SwitchPresentation(int32_t mode) override
    {
        // A mode other than 1 becomes 0. The switch is counted even when the mode stays the same.
        presentation = mode == 1 ? 1 : 0;
        ++switches;
    }
    void SetInt1Magnification(int32_t tenths) override { int1Magnification = tenths; }
    void SendMonitorBrightness() override { ++monitorCommands; }
    void SetDisplayApplyCountdown(int32_t s) override { countdown = s; }

    std::map<std::string, UserValue> values;
    // In the order applied; a setting applied twice appears twice.
    std::vector<std::string> applied;
    std::vector<UserLoadStep> steps;
    std::string failAt;
    int interactiveEnded = 0, switches = 0, monitorCommands = 0, countdown = 0;
    int32_t presentation = 0, int1Magnification = 0;
};

using FakeWindow = FakeWindowOf<>;

}  // namespace korvan::chartmanager::test
