/*
 * Moves the settings record between memory and disk as raw bytes, so the packed layout of the
 * struct is the file format, and supplies two derived values: a baud rate and the local socket
 * address.
 */
#include "apps/portavo/SettingsRecord.h"

#include "platform/win/AtomicWrite.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

#include <cstring>
#include <fstream>

namespace korvan::portavo {

namespace {
constexpr const char* kAnyAddress = "0.0.0.0";
}

SettingsRecord LoadSettingsRecord(const std::filesystem::path& file) {
    SettingsRecord record;
    std::memset(&record, 0, sizeof record);
    std::ifstream in(file, std::ios::binary);
    if (in) in.read(reinterpret_cast<char*>(&record), sizeof record);
    // The bytes read may fill all 21 places of a description, so the last one is set to NUL before
    // the text is used as a C string.
    for (auto& text : record.description) text[kDescriptionChars] = '\0';
    return record;
}

bool SaveSettingsRecord(const std::filesystem::path& file, const SettingsRecord& record) {
    const win::WriteResult written =
        win::AtomicWriteFile(file, std::string_view(reinterpret_cast<const char*>(&record), sizeof record));
    if (!written) win::LogError("SaveSettings", written.error);
    return written.ok;
}

int BaudOfSpeedIndex(std::uint8_t index) {
    constexpr int kBauds[] = {4800, 9600, 38400};
    // Index 2 gives 38400; 3 and above give 0 instead of reading past the table.
    return index < std::size(kBauds) ? kBauds[index] : 0;
}

std::string ReadLocalAddress(const std::filesystem::path& programFolder) {
    try {
        const win::IniFile ini(win::ResolveNoCase(programFolder, "Brisline.ini"));
        return ini.ReadString("Setup", "furuno_net_own_ip", kAnyAddress);
    } catch (const std::exception& e) {
        win::LogError("ReadIniSettings", e.what());
        return kAnyAddress;
    }
}

}  // namespace korvan::portavo
