/*
 * Reads the chart engine's folder and system identifier from the machine's registry once, at
 * construction, and answers later questions from those copies. The program folder is instead asked
 * of the platform layer at each call.
 */
#include "apps/setup/window/ChartDatabaseService.h"

#include "platform/win/Paths.h"
#include "platform/win/RegistryStore.h"
#include "platform/win/WinError.h"

namespace korvan::setup {

namespace {

constexpr const char* kChartEngineKey = "SOFTWARE\\C-Map\\CM93v3\\Enum";

// A missing key and a missing value both give an empty text, so callers cannot tell them apart. A
// number value is returned as its decimal digits.
std::string ReadMachineText(const char* value)
{
    win::HKEY key{};
    if (win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, kChartEngineKey, win::KEY_READ, &key) != win::ERROR_SUCCESS) return {};
    win::RegValue v;
    const bool read = win::RegQueryValueEx(key, value, &v) == win::ERROR_SUCCESS;
    win::RegCloseKey(key);
    if (!read) return {};
    return v.type == win::REG_DWORD ? std::to_string(v.number) : v.text;
}

}  // namespace

std::string BackupIdOf(const std::string& systemId)
{
    // Only the text before the first digit is dropped; later letters stay, so "AB-12C3" gives
    // "12C3".
    const std::size_t first = systemId.find_first_of("0123456789");
    return first == std::string::npos ? std::string() : systemId.substr(first);
}

ProgramFolderOnly::ProgramFolderOnly()
    : chartEngineFolder_(ReadMachineText("KeyPath")), backupId_(BackupIdOf(ReadMachineText("SystemID")))
{
}

std::filesystem::path ProgramFolderOnly::ProgramFolder() const { return win::ProgramFolder(); }

}  // namespace korvan::setup
