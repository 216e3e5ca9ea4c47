#include "platform/win/PlatformIni.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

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
    EXPECT_EQ(s.drives.at('C'), DefaultDriveC());
    EXPECT_EQ(s.soundPcm, "default");
    EXPECT_EQ(s.clockMode, ClockMode::Offset);
    EXPECT_TRUE(s.internetCache.empty());
    EXPECT_EQ(s.registryLocalMachine, home / "registry-hklm.reg");
    EXPECT_EQ(s.registryCurrentUser, home / "registry-hkcu.reg");
    EXPECT_FALSE(s.busFolder.empty());
    EXPECT_EQ(s.Outside("TideServer", "on"), "on");
    EXPECT_EQ(s.ftpPort, 21);
    EXPECT_EQ(s.printer, PrinterDevice::System);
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
               "[Outside]\nTideServer=off\nRadar=fixtures/radar.bin\n"
               "[Network]\nFtpPort=2121\nRemoteViewPort=12006\n"
               "[Printer]\nDevice=printed.pdf\n");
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
    EXPECT_EQ(s.ftpPort, 2121);
    EXPECT_EQ(s.remoteViewPort, 12006);
    EXPECT_EQ(s.printer, PrinterDevice::File);
    EXPECT_EQ(s.printerFile, home / "printed.pdf");
}

TEST(PlatformIni, NoPrinterIsAChoiceOfItsOwn) {
    TempProgramFolder home;
    home.write("Platform.ini", "[Printer]\nDevice=None\n");
    EXPECT_EQ(LoadPlatformSettings().printer, PrinterDevice::None);
}

TEST(PlatformIni, APortOutsideItsRangeIsTheStandardOne) {
    for (const char* value : {"0", "65536", "-21", "ftp"}) {
        TempProgramFolder home;
        home.write("Platform.ini", std::string("[Network]\nFtpPort=") + value + "\nRemoteViewPort=" + value + "\n");
        EXPECT_EQ(LoadPlatformSettings().ftpPort, 21) << value;
        EXPECT_EQ(LoadPlatformSettings().remoteViewPort, 2006) << value;
    }
}

namespace {

// Sets an environment variable for the scope, or removes it with nullptr; restores it after.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnvironment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(PlatformIni, BusFolderIsNeverInASharedFolder) {
    TempProgramFolder home;
    const fs::path runUser = home / "run-user";
    fs::create_directories(runUser);
    const fs::path userHome = home / "home";
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", nullptr), cache("XDG_CACHE_HOME", nullptr),
        homeVariable("HOME", userHome.c_str());

    // No runtime folder at all: the user's own cache folder, not /tmp.
    EXPECT_EQ(DefaultBusFolder(runUser), userHome / ".cache" / "korvan-bus");
    {
        ScopedEnvironment cacheHome("XDG_CACHE_HOME", (home / "cache").c_str());
        EXPECT_EQ(DefaultBusFolder(runUser), home / "cache" / "korvan-bus");
    }
    // The user's runtime folder under /run/user.
    fs::create_directories(runUser / std::to_string(::getuid()));
    EXPECT_EQ(DefaultBusFolder(runUser), runUser / std::to_string(::getuid()) / "korvan-bus");
    {
        ScopedEnvironment set("XDG_RUNTIME_DIR", (home / "xdg").c_str());
        EXPECT_EQ(DefaultBusFolder(runUser), home / "xdg" / "korvan-bus");
    }
    // The settings take that choice when Platform.ini names no folder.
    EXPECT_EQ(LoadPlatformSettings().busFolder, DefaultBusFolder());
}

// C: is the user's own drive unless Platform.ini maps it: never the machine's root, which
// every user shares and an ordinary user cannot write.
TEST(PlatformIni, DriveCIsInTheUsersOwnFolders) {
    TempProgramFolder home;
    const fs::path userHome = home / "home";
    ScopedEnvironment data("XDG_DATA_HOME", nullptr), homeVariable("HOME", userHome.c_str());
    EXPECT_EQ(LoadPlatformSettings().drives.at('C'), userHome / ".local/share/korvan/drive-c");
    {
        ScopedEnvironment dataHome("XDG_DATA_HOME", (home / "data").c_str());
        EXPECT_EQ(LoadPlatformSettings().drives.at('C'), home / "data/korvan/drive-c");
    }
    {
        ScopedEnvironment relative("XDG_DATA_HOME", "data");
        EXPECT_EQ(LoadPlatformSettings().drives.at('C'), userHome / ".local/share/korvan/drive-c") << "a relative one is ignored";
    }
    home.write("Platform.ini", "[Drives]\nC=drive-c\n");
    EXPECT_EQ(LoadPlatformSettings().drives.at('C'), home / "drive-c");
}
