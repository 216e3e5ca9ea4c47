#pragma once
// Start-up tests: a fresh program folder and settings (SettingsTest), the start values of the
// start-up globals, no driver library present, a 1280 x 1024 screen, recorded message boxes,
// and the current folder put back afterwards (start-up enters the program folder).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/test/SettingsFixture.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/Splash.h"
#include "core/startup/test/TestStartup.h"
#include "platform/win/IniFile.h"
#include "core/startup/StartupState.h"
#include "platform/vcl/MessageBoxes.h"

namespace korvan::core::test {

// A loader that knows a few libraries with the entries the test gives them.
class FakeDriverLoader : public DriverLibraryLoader {
public:
    std::map<std::string, std::map<std::string, void*>> libraries;

    std::unique_ptr<DriverLibrary> Load(std::string_view fileName) override
    {
        const auto it = libraries.find(std::string(fileName));
        if (it == libraries.end()) return nullptr;
        return std::make_unique<Library>(it->second);
    }

private:
    class Library : public DriverLibrary {
    public:
        explicit Library(std::map<std::string, void*> entries) : entries_(std::move(entries)) {}
        void* Entry(std::string_view name) override
        {
            const auto it = entries_.find(std::string(name));
            return it == entries_.end() ? nullptr : it->second;
        }

    private:
        std::map<std::string, void*> entries_;
    };
};

class StartupTest : public SettingsTest {
protected:
    StartupTest() : previousFolder_(std::filesystem::current_path()), boxes_(recorder)
    {
        WindowsCreated = InitialisationDone = StartupAborted = false;
        KeyDriverLoaded = PositionLinkActive = false;
        KeypadPresent = Keyboard1Present = Keyboard2Present = CameraControlAvailable = true;
        InstallationNumber = 0;
        SettingsStatus = -1;
        DriverEntries.Clear();
        startup.driverLoader = &loader;
        startup.screenSize = [] { return ScreenSize{1280, 1024}; };
        startup.hostAddresses = [] { return std::vector<std::string>{}; };
        WriteMainIni("");
    }
    // Writes the installation's Brisline.ini with the case's text. A test installation keeps the
    // route to the radar on loopback, as the demo does (with a new installation's any address it
    // would be broadcast by the default route), unless the text names its own local address.
    void WriteMainIni(const std::string& text)
    {
        home().write("Brisline.ini", text);
        if (text.find("route_to_radar_local_ip") == std::string::npos)
            win::IniFile(home() / "Brisline.ini").WriteString("Setup", "route_to_radar_local_ip", "127.0.0.1");
    }
    ~StartupTest() override
    {
        DestroySplash();
        DriverEntries.Clear();
        std::filesystem::current_path(previousFolder_);
    }

    TestStartup startup;
    FakeDriverLoader loader;
    vcl::RecordingMessageBoxes recorder;

private:
    std::filesystem::path previousFolder_;
    vcl::ScopedService<vcl::MessageBoxes> boxes_;
};

}  // namespace korvan::core::test
