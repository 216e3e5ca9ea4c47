/*
 * Implements the start-up interface by forwarding to members that a test assigns. Overrides that
 * return a value fall back to a default, so a fresh object works without any set-up. A test
 * observes the start-up through what its functions capture, and steers it through what they
 * return.
 */
#pragma once
// The program's start-up side as the tests play it: each step a settable function, skipped when
// unset; the screen, the host addresses and the driver loader are the system's unless set.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/startup/DriverLibraries.h"
#include "core/startup/InitApplication.h"
#include "core/startup/StartupNeeds.h"

namespace korvan::core::test {

// Calling an empty std::function throws std::bad_function_call, hence the check in front of each
// call below.
struct TestStartup : ProgramForStartup {
    std::function<void()> initializeChartLoading;
    std::function<void()> clearTrackSelection;
    std::function<ScreenSize()> screenSize;
    std::function<std::optional<QPoint>()> mainWindowCentre;
    // Pairs of a name and an action. Nothing in this struct runs the actions; StartValues hands
    // out a copy of the list, which is empty by default.
    std::vector<std::pair<std::string, std::function<void()>>> startValues;
    std::function<void()> openObjectStore;
    std::function<void()> loadBearings;
    std::function<void(int configuration)> loadDisplayConfiguration;
    std::function<void(const SafetyEditTexts&)> showSafetyTexts;
    std::function<std::vector<std::string>()> hostAddresses;
    std::function<void(const std::string&)> setOwnAddress;
    std::function<void()> applyDockingColours;
    // Not owned. The loader set here must outlive every use of the reference that DriverLoader
    // returns.
    DriverLibraryLoader* driverLoader = nullptr;

    void InitializeChartLoading() override { if (initializeChartLoading) initializeChartLoading(); }
    void ClearTrackSelection() override { if (clearTrackSelection) clearTrackSelection(); }
    ScreenSize Screen() const override { return screenSize ? screenSize() : PrimaryScreenSize(); }
    // Unset means that no centre is known, unlike Screen, which then asks the system.
    std::optional<QPoint> MainWindowCentre() const override { return mainWindowCentre ? mainWindowCentre() : std::nullopt; }
    std::vector<std::pair<std::string, std::function<void()>>> StartValues() override { return startValues; }
    void OpenObjectStore() override { if (openObjectStore) openObjectStore(); }
    void LoadBearings() override { if (loadBearings) loadBearings(); }
    void LoadDisplayConfiguration(int configuration) override {
        if (loadDisplayConfiguration) loadDisplayConfiguration(configuration);
    }
    void ShowSafetyTexts(const SafetyEditTexts& texts) override { if (showSafetyTexts) showSafetyTexts(texts); }
    std::vector<std::string> HostAddresses() const override {
        // The qualifier is needed: inside this member the plain name finds the member itself, and
        // the call would recurse without end instead of reaching the free function.
        return hostAddresses ? hostAddresses() : core::HostAddresses();
    }
    void SetOwnAddress(const std::string& address) override { if (setOwnAddress) setOwnAddress(address); }
    void ApplyDockingColours() override { if (applyDockingColours) applyDockingColours(); }
    DriverLibraryLoader& DriverLoader() override { return driverLoader ? *driverLoader : SystemDriverLoader(); }
};

}  // namespace korvan::core::test
