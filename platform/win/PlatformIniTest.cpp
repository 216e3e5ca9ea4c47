#include "platform/win/PlatformIni.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace korvan::win;
using korvan::test::TempProgramFolder;

TEST(PlatformIni, MissingFileGivesLinuxDefaults) {
    TempProgramFolder home;
    const PlatformSettings s = LoadPlatformSettings();
    EXPECT_EQ(s.SerialDevice(1), "/dev/ttyS0");
    EXPECT_EQ(s.SerialDevice(24), "/dev/ttyS23");
    EXPECT_EQ(s.SerialDevice(0), "");
    EXPECT_EQ(s.SerialDevice(25), "");
    EXPECT_EQ(s.drives.at('C'), fs::path("/"));
    EXPECT_EQ(s.soundPcm, "default");
    EXPECT_EQ(s.clockMode, ClockMode::Offset);
    EXPECT_TRUE(s.internetCache.empty());
    EXPECT_EQ(s.registryLocalMachine, home / "registry-hklm.reg");
    EXPECT_EQ(s.registryCurrentUser, home / "registry-hkcu.reg");
    EXPECT_FALSE(s.busFolder.empty());
    EXPECT_EQ(s.Outside("TideServer", "on"), "on");
}

TEST(PlatformIni, ReadsEverySection) {
    TempProgramFolder home;
    home.write("platform.INI",
               "[Serial]\nCOM3=/dev/ttyUSB0\n"
               "[Drives]\nd=/media/chart\nE=media/e\n"
               "[Folders]\nProgramFiles=/usr/local\nInternetCache=cache\nServiceDriveRoots=/srv/a;b;\n"
               "[Bus]\nFolder=/run/user/1/bus\n"
               "[Sound]\nPcm=hw:0\nMixer=hw:1\n"
               "[Clock]\nMode=System\n"
               "[Registry]\nHKLM=/etc/korvan/hklm.reg\n"
               "[Outside]\nTideServer=off\nRadar=fixtures/radar.bin\n");
    const PlatformSettings s = LoadPlatformSettings();
    EXPECT_EQ(s.SerialDevice(3), "/dev/ttyUSB0");
    EXPECT_EQ(s.SerialDevice(4), "/dev/ttyS3");
    EXPECT_EQ(s.drives.at('D'), fs::path("/media/chart"));
    EXPECT_EQ(s.drives.at('E'), home / "media/e");
    EXPECT_EQ(s.programFiles, fs::path("/usr/local"));
    EXPECT_EQ(s.commonAppData, fs::path("/var/lib"));
    EXPECT_EQ(s.internetCache, home / "cache");
    EXPECT_EQ(s.serviceDriveRoots, (std::vector<fs::path>{"/srv/a", home / "b"}));
    EXPECT_EQ(s.busFolder, fs::path("/run/user/1/bus"));
    EXPECT_EQ(s.soundPcm, "hw:0");
    EXPECT_EQ(s.soundMixer, "hw:1");
    EXPECT_EQ(s.clockMode, ClockMode::System);
    EXPECT_EQ(s.registryLocalMachine, fs::path("/etc/korvan/hklm.reg"));
    EXPECT_EQ(s.registryCurrentUser, home / "registry-hkcu.reg");
    EXPECT_EQ(s.Outside("tideserver", "on"), "off");
    EXPECT_EQ(s.Outside("RADAR", ""), "fixtures/radar.bin");
}
