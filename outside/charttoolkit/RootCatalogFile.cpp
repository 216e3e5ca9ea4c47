/*
 * Reads and writes a workspace folder's root catalogue as an INI file, with one section for the
 * header values and one whose keys are the cell names. Both directions share the constants below,
 * so a change to them makes existing files unreadable.
 */
#include "outside/charttoolkit/RootCatalogFile.h"

#include <charconv>
#include <system_error>

#include "platform/win/IniFile.h"

namespace sdk::gdb {

namespace {
constexpr const char* kSection = "RootCatalog";
constexpr const char* kCellsSection = "Cells";
constexpr const char* kFormat = "KorvanSENC 1";
}  // namespace

std::optional<RootCatalogContent> ReadRootCatalog(const std::filesystem::path& folder)
{
    const auto file = folder / kRootCatalogFile;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    korvan::win::IniFile ini(file);
    // The format must match exactly; a missing entry reads as empty and is refused too.
    if (ini.ReadString(kSection, "format", "") != kFormat) return std::nullopt;
    RootCatalogContent content;
    content.name = ini.ReadString(kSection, "name", "");
    if (content.name.empty()) return std::nullopt;
    const std::string compiled = ini.ReadString(kSection, "compiled", "");
    SDKTime time = 0;
    // The number must fill the whole text: "120" is taken, while "120x" stops before the end and
    // leaves `compiled` unset without failing the read.
    if (const auto [end, err] = std::from_chars(compiled.data(), compiled.data() + compiled.size(), time);
        err == std::errc() && end == compiled.data() + compiled.size() && !compiled.empty())
        content.compiled = time;
    content.navStick = ini.ReadString(kSection, "navstick", "0") == "1";
    // Only the keys count; the "1" stored beside each is not looked at.
    for (const std::string& key : ini.ReadSection(kCellsSection)) content.cells.push_back(key);
    return content;
}

bool WriteRootCatalog(const std::filesystem::path& folder, const RootCatalogContent& content)
{
    korvan::win::IniFile ini(folder / kRootCatalogFile);
    korvan::win::IniFile::BatchScope batch(ini);
    bool ok = bool(ini.WriteString(kSection, "format", kFormat)) && bool(ini.WriteString(kSection, "name", content.name)) &&
              bool(ini.WriteString(kSection, "navstick", content.navStick ? "1" : "0"));
    if (content.compiled) ok = ok && bool(ini.WriteString(kSection, "compiled", std::to_string(*content.compiled)));
    for (const std::string& cell : content.cells) ok = ok && bool(ini.WriteString(kCellsSection, cell, "1"));
    // Commit is reached only when every write succeeded, and its own failure also makes the result
    // false.
    return ok && bool(batch.Commit());
}

}  // namespace sdk::gdb
