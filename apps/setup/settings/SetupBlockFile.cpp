#include "apps/setup/settings/SetupBlockFile.h"

#include <cstring>
#include <fstream>
#include <system_error>

#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "platform/win/Trace.h"

namespace korvan::setup {

namespace fs = std::filesystem;
using core::SettingsBlock;

namespace {

// The first other station's export address is the sixth network address field.
constexpr std::size_t kAddressWidth = sizeof(core::SettingsBlock_typ::tcp_adr[0]);
constexpr std::size_t kAddressOffset = offsetof(core::SettingsBlock_typ, tcp_adr) + 5 * kAddressWidth;
static_assert(kAddressOffset == 12438);

// Puts the first other station's address of a refused file into the zero block: only its
// bytes up to the first zero, and never the field's last byte, so it stays a text.
void KeepAddress(const std::string& bytes)
{
    if (bytes.size() < kAddressOffset + kAddressWidth) return;
    const char* field = bytes.data() + kAddressOffset;
    const std::size_t n = strnlen(field, kAddressWidth - 1);
    std::memcpy(reinterpret_cast<char*>(&SettingsBlock) + kAddressOffset, field, n);
}

}  // namespace

BlockReadResult LoadSetupBlock(const fs::path& folder)
{
    std::memset(&SettingsBlock, 0, sizeof SettingsBlock);
    const fs::path file = core::SettingsBlockPath(folder);
    std::error_code ec;
    if (!fs::exists(file, ec)) return {BlockRead::Missing, {}};
    std::ifstream in(file, std::ios::binary);
    // One byte more than the file should hold tells a long file from a right one.
    std::string bytes(core::kSettingsBlockFileSize + 1, '\0');
    if (in) in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in && !in.eof()) {
        win::LogError("LoadSetupBlock", file.string() + " cannot be read");
        return {BlockRead::Unreadable, "it cannot be read"};
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    in.close();

    std::string reason;
    if (bytes.size() != core::kSettingsBlockFileSize) {
        reason = bytes.size() < core::kSettingsBlockFileSize ? "it is too short" : "it is too long";
    } else {
        std::memcpy(&SettingsBlock, bytes.data(), sizeof SettingsBlock);
        uint32_t stored = 0;
        for (int i = 0; i < 4; ++i)
            stored |= uint32_t{static_cast<uint8_t>(bytes[core::kSettingsBlockSize + i])} << (8 * i);
        if (stored == core::SettingsBlockCheckValue(SettingsBlock)) return {BlockRead::Loaded, {}};
        reason = "its check value is wrong";
        std::memset(&SettingsBlock, 0, sizeof SettingsBlock);
    }
    KeepAddress(bytes);
    win::LogError("LoadSetupBlock", file.string() + " not used: " + reason);
    core::SetAsideSettingsBlock(folder, reason);
    return {BlockRead::Rejected, reason};
}

bool BlockHasSaveMarker() { return SettingsBlock.save_marker == core::kSaveMarker; }

}  // namespace korvan::setup
