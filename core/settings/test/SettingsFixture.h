#pragma once
// A fresh program folder and fresh settings for each test: block defaults, start values of
// the globals, and hooks whose message box records what it was asked to show.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/settings/test/TestSettings.h"
#include "core/state/RouteRecord.h"
#include "tests/TestSupport.h"

namespace korvan::core::test {

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { Reset(); }

    // Starts over with a new folder, the block defaults and the start values.
    void Reset()
    {
        home_.reset();
        home_ = std::make_unique<korvan::test::TempProgramFolder>();
        SetSettingsBlockDefaults(SettingsBlock);
        IniGlobals = MainIniGlobals{};
        StartupComplete = false;
        SavingSettings = false;
        DisplayConfigChanged = false;
        PrimaryRoute.routeId = SecondaryRoute.routeId = 0;
        PrimaryRoute.waypoints[0].pendingFlag = SecondaryRoute.waypoints[0].pendingFlag = 0;
        messages.clear();
        hooks = TestSettings{};
        hooks.messageBox = [this](const OperatorMessage& m) { messages.push_back(m); };
    }

    korvan::test::TempProgramFolder& home() { return *home_; }

    TestSettings hooks;
    std::vector<OperatorMessage> messages;

private:
    std::unique_ptr<korvan::test::TempProgramFolder> home_;
};

}  // namespace korvan::core::test
