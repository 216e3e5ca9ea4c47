#include "platform/win/PlatformIni.h"

#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/UserFolders.h"

#include <algorithm>
#include <cctype>

namespace fs = std::filesystem;

namespace korvan::win {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

fs::path DefaultBusFolder(const fs::path& runUserRoot) { return UserRuntimeFolder(runUserRoot) / "korvan-bus"; }

fs::path DefaultDriveC() { return UserDataFolder() / "korvan" / "drive-c"; }

std::string PlatformSettings::SerialDevice(int comNumber) const {
    if (comNumber < 1 || comNumber > kSerialPorts) return {};
    return serialDevices[static_cast<std::size_t>(comNumber - 1)];
}

std::string PlatformSettings::Outside(std::string_view name, std::string_view def) const {
    const auto it = outside.find(Lower(name));
    return it != outside.end() ? it->second : std::string(def);
}

PlatformSettings LoadPlatformSettings() {
    const fs::path folder = ProgramFolder();
    return LoadPlatformSettings(FindNoCase(folder, "Platform.ini").value_or(folder / "Platform.ini"),
                                folder);
}

PlatformSettings LoadPlatformSettings(const fs::path& iniFile, const fs::path& programFolder) {
    const IniFile ini(iniFile);
    auto path = [&](std::string_view section, std::string_view key, const fs::path& def) -> fs::path {
        const std::string text = ini.ReadString(section, key, "");
        if (text.empty()) return def;
        const fs::path p(text);
        return p.is_absolute() ? p : programFolder / p;
    };

    PlatformSettings s;
    for (int n = 1; n <= PlatformSettings::kSerialPorts; ++n)
        s.serialDevices[static_cast<std::size_t>(n - 1)] =
            ini.ReadString("Serial", "COM" + std::to_string(n), "/dev/ttyS" + std::to_string(n - 1));

    s.drives['C'] = DefaultDriveC();
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        const fs::path root = path("Drives", std::string(1, letter), {});
        if (!root.empty()) s.drives[letter] = root;
    }

    s.programFiles = path("Folders", "ProgramFiles", "/opt");
    s.commonAppData = path("Folders", "CommonAppData", "/var/lib");
    s.internetCache = path("Folders", "InternetCache", {});
    const std::string roots = ini.ReadString("Folders", "ServiceDriveRoots", "");
    for (std::size_t start = 0; start < roots.size();) {
        std::size_t end = roots.find(';', start);
        if (end == std::string::npos) end = roots.size();
        if (end > start) {
            const fs::path p(roots.substr(start, end - start));
            s.serviceDriveRoots.push_back(p.is_absolute() ? p : programFolder / p);
        }
        start = end + 1;
    }

    s.busFolder = path("Bus", "Folder", DefaultBusFolder());
    s.soundPcm = ini.ReadString("Sound", "Pcm", "default");
    s.soundMixer = ini.ReadString("Sound", "Mixer", "default");
    s.clockMode = Lower(ini.ReadString("Clock", "Mode", "offset")) == "system" ? ClockMode::System
                                                                               : ClockMode::Offset;
    s.registryLocalMachine = path("Registry", "HKLM", programFolder / "registry-hklm.reg");
    s.registryCurrentUser = path("Registry", "HKCU", programFolder / "registry-hkcu.reg");
    for (const std::string& key : ini.ReadSection("Outside"))
        s.outside[Lower(key)] = ini.ReadString("Outside", key, "");
    // A port outside 1..65535 is the standard one.
    const auto port = [&](const char* key, uint16_t standard) {
        const int value = ini.ReadInteger("Network", key, standard);
        return value >= 1 && value <= 65535 ? uint16_t(value) : standard;
    };
    s.ftpPort = port("FtpPort", 21);
    s.remoteViewPort = port("RemoteViewPort", 2006);
    if (const std::string device = Lower(ini.ReadString("Printer", "Device", "system")); device == "none") {
        s.printer = PrinterDevice::None;
    } else if (device != "system" && !device.empty()) {
        s.printer = PrinterDevice::File;
        s.printerFile = path("Printer", "Device", {});
    }
    return s;
}

}  // namespace korvan::win
