#pragma once
// The machine's own mappings for the Windows names the programs use, read from "Platform.ini"
// in the program folder:
//
//   [Serial]   COM1..COM24 = device path           (default /dev/ttyS<n-1>)
//   [Drives]   C..Z = mount point                  (default C = DefaultDriveC(), the
//              user's own folder; never the machine's root)
//   [Folders]  ProgramFiles, CommonAppData, InternetCache,
//              ServiceDriveRoots (paths separated by ';')
//   [Bus]      Folder = runtime folder of the window-message bus
//   [Sound]    Pcm, Mixer = ALSA device names      (default "default")
//   [Clock]    Mode = system | offset              (default offset)
//   [Registry] HKLM, HKCU = registry files          (default registry-hklm.reg, registry-hkcu.reg)
//   [Network]  FtpPort = the station transfer's FTP port, this station's server and the other
//              station's (default 21, which needs the right to bind ports below 1024);
//              RemoteViewPort = the remote view and route acknowledgement port, likewise
//              (default 2006)
//   [Outside]  <stand-in> = on | off | fixture path
//   [Printer]  Device = system | none | PDF file path: the system's printers (default); no
//              printer at all; or the one printer, whose pages go into that file through Qt's
//              PDF output
//
// Relative paths are below the program folder. A missing file or key gives the default.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::win {

enum class ClockMode { System, Offset };
enum class PrinterDevice { System, None, File };

struct PlatformSettings {
    static constexpr int kSerialPorts = 24;
    std::array<std::string, kSerialPorts> serialDevices;  // [0] is COM1
    std::map<char, std::filesystem::path> drives;         // 'C'..'Z', upper case
    std::filesystem::path programFiles;
    std::filesystem::path commonAppData;
    std::filesystem::path internetCache;                  // empty: there is none
    std::vector<std::filesystem::path> serviceDriveRoots;
    std::filesystem::path busFolder;
    std::string soundPcm;
    std::string soundMixer;
    ClockMode clockMode = ClockMode::Offset;
    std::filesystem::path registryLocalMachine;
    std::filesystem::path registryCurrentUser;
    std::map<std::string, std::string> outside;  // stand-in name in lower case -> setting
    uint16_t ftpPort = 21;                       // 1..65535
    uint16_t remoteViewPort = 2006;              // 1..65535
    PrinterDevice printer = PrinterDevice::System;
    std::filesystem::path printerFile;           // with PrinterDevice::File

    // The device of COM`comNumber` (1..24), or "" outside that range.
    std::string SerialDevice(int comNumber) const;
    // The [Outside] setting of a stand-in (name without regard to case), or `def`.
    std::string Outside(std::string_view name, std::string_view def) const;
};

// The bus folder when Platform.ini names none: korvan-bus in the user's runtime folder
// (UserRuntimeFolder), never in a shared folder such as /tmp, where another user could make the
// folder first and keep the bus from starting.
std::filesystem::path DefaultBusFolder(const std::filesystem::path& runUserRoot = "/run/user");

// The C: drive when Platform.ini maps none: korvan/drive-c in the user's data folder
// (UserDataFolder). It need not exist: what the programs look for there is then not found.
std::filesystem::path DefaultDriveC();

// Reads "Platform.ini" of the program folder (found without regard to case).
PlatformSettings LoadPlatformSettings();
// Reads the given file; relative paths in it are below `programFolder`.
PlatformSettings LoadPlatformSettings(const std::filesystem::path& iniFile,
                                      const std::filesystem::path& programFolder);

}  // namespace korvan::win
