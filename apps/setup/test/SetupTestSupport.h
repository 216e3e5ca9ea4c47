#pragma once
// Shared fixtures of the Setup program's tests: a fresh program folder with the settings in
// memory reset, the message boxes recorded, settings block files written with their check
// value, and pseudo-terminals as serial lines.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/setup/SetupMessages.h"
#include "apps/setup/settings/SetupSettings.h"
#include "apps/setup/settings/SetupValues.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "platform/vcl/MessageBoxes.h"
#include "tests/OpenFiles.h"
#include "tests/TestSupport.h"

namespace korvan::setup::test {

inline void ResetSetupState()
{
    std::memset(&core::SettingsBlock, 0, sizeof core::SettingsBlock);
    core::IniGlobals.sensor_iec_port.fill(0);
    for (auto& sfi : core::IniGlobals.sensor_iec_sfi) sfi.clear();
    core::SensorIecQueueIndex.fill(-1);
    ResetSetupValues();
}

// A block as the main program leaves it (with its save mark), changed by `edit`.
inline std::string BlockFile(const std::function<void(core::SettingsBlock_typ&)>& edit = {}, bool saveMark = true)
{
    core::SettingsBlock_typ block{};
    if (saveMark) block.save_marker = core::kSaveMarker;
    if (edit) edit(block);
    return core::EncodeSettingsBlockFile(block);
}

class SetupFolder : public ::testing::Test {
protected:
    void SetUp() override { ResetSetupState(); }
    void TearDown() override { ResetSetupState(); }

    void WriteBlock(const std::function<void(core::SettingsBlock_typ&)>& edit = {}, bool saveMark = true)
    {
        home.write("dta4.res", BlockFile(edit, saveMark));
    }
    void WriteIni(const std::string& text) { home.write("Brisline.ini", text); }
    std::string Ini() const { return korvan::test::readFile(home / "Brisline.ini"); }
    SettingsLoadReport Load() { return LoadSetupSettings(home.path(), hooks); }
    SettingsSaveResult Save() { return SaveSetupSettings(home.path(), hooks); }
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> c;
        for (const auto& call : boxes.Calls()) c.push_back(call.caption);
        return c;
    }

    korvan::test::TempProgramFolder home;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    SetupSettingsHooks hooks;
};

// The far end of a serial line: a pseudo-terminal's master side; the program opens `device`.
struct PseudoTerminal {
    int master = -1;
    std::string device;
    PseudoTerminal()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) device = ::ptsname(master);
    }
    ~PseudoTerminal() { Close(); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    void Send(const std::string& bytes) const
    {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    std::string Take() const
    {
        std::string got;
        char b[256];
        ssize_t n;
        while ((n = ::read(master, b, sizeof b)) > 0) got.append(b, static_cast<std::size_t>(n));
        return got;
    }
    void Close()
    {
        if (master >= 0) ::close(master);
        master = -1;
    }
    // The line's input rate as the program that opened it set it (the master shows the
    // slave's settings).
    speed_t Speed() const
    {
        termios t{};
        ::tcgetattr(master, &t);
        return ::cfgetispeed(&t);
    }
};

}  // namespace korvan::setup::test
