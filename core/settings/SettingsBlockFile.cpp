/*
 * Keeps the settings block on disk as a fixed-size image of its raw bytes followed by a check
 * value. Saving computes the check value, encodes both into one string and hands that to an atomic
 * write. Loading decodes into a local copy and assigns the caller's block only once the check
 * matches; otherwise it fills in defaults. A rejected file is moved aside, while a longer one
 * whose block checks is only copied.
 */
#include "core/settings/SettingsBlockFile.h"

#include <cstring>
#include <fstream>
#include <span>
#include <system_error>

#include "core/settings/Crc32.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::core {

namespace fs = std::filesystem;

// Value-initialised, which is not the same as the defaults. The functions below work on the block
// passed to them, not on this object.
SettingsBlock_typ SettingsBlock{};

// Runs over the object's raw bytes, so it must be computed after the last change to a field.
uint32_t SettingsBlockCheckValue(const SettingsBlock_typ& block)
{
    return Crc32Run(std::as_bytes(std::span(&block, 1)), kSettingsBlockCrcStart);
}

void SetSettingsBlockDefaults(SettingsBlock_typ& block)
{
    // Must come first: it gives the fields not named below, and any padding, fixed bytes for the
    // check value.
    std::memset(&block, 0, sizeof block);
    block.mmsi = kUnconfiguredMmsi;
    block.boat_length = 100;
    block.boat_width = 25;
    block.boat_transducer = 0;
    block.nt_all = 1;
    block.nt_sel_type = 31;
    block.legacy_value = 7;
    // A new installation has no alarm port: port index 0 would make COM1 the alarm contact.
    block.port_alarm = kNoAlarmPort;
}

std::string EncodeSettingsBlockFile(const SettingsBlock_typ& block)
{
    std::string bytes(kSettingsBlockFileSize, '\0');
    std::memcpy(bytes.data(), &block, kSettingsBlockSize);
    const uint32_t crc = SettingsBlockCheckValue(block);
    // Low byte first whatever the machine's byte order: 0x199B6193 is written as 93 61 9B 19.
    for (int i = 0; i < 4; ++i) bytes[kSettingsBlockSize + i] = static_cast<char>((crc >> (8 * i)) & 0xFFu);
    return bytes;
}

fs::path SettingsBlockPath(const fs::path& folder)
{
    return win::ResolveNoCase(folder, kSettingsBlockFileName);
}

namespace {

fs::path RejectedCopyPath(const fs::path& file)
{
    // Appending to the resolved path keeps the case found on disk: DTA4.RES gives DTA4.RES.bad.
    fs::path bad = file;
    bad += kRejectedBlockSuffix;
    return bad;
}

// A file longer than the block and its check value, whose block checks: it is used, and the
// whole file is copied aside first, since the next save writes the block's bytes alone.
void KeepCopyOfLongerBlockFile(const fs::path& file)
{
    // One error code serves both calls: if the size cannot be read the copy is skipped, and either
    // failure is logged without stopping the load.
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    const fs::path bad = RejectedCopyPath(file);
    if (!ec) fs::copy_file(file, bad, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        win::LogError("LoadSettingsBlock", file.string() + " is longer than the settings block; no copy kept: " + ec.message());
        return;
    }
    win::LogError("LoadSettingsBlock", file.string() + " is " + std::to_string(size) + " bytes, " +
                                           std::to_string(size - kSettingsBlockFileSize) +
                                           " more than the settings block: the block is used and the whole file kept as " +
                                           bad.filename().string());
}

}  // namespace

BlockLoadResult LoadSettingsBlock(const fs::path& folder, SettingsBlock_typ& block)
{
    const fs::path file = SettingsBlockPath(folder);
    BlockLoadResult result = BlockLoadResult::Missing;
    std::ifstream in(file, std::ios::binary);
    if (in) {
        std::string bytes(kSettingsBlockFileSize, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        // Peeks only after a full read: one more byte means a longer file, while a file of exactly
        // 20032 bytes gives end of file.
        const bool longer = got == kSettingsBlockFileSize && in.peek() != std::ifstream::traits_type::eof();
        // Tested before the byte count, since a failed read can also deliver too few bytes.
        // ReadError leaves the file in place; Rejected moves it.
        if (in.bad()) {
            result = BlockLoadResult::ReadError;
        } else if (got < kSettingsBlockFileSize) {
            result = BlockLoadResult::Rejected;
        } else {
            SettingsBlock_typ read;
            std::memcpy(&read, bytes.data(), kSettingsBlockSize);
            uint32_t stored = 0;
            for (int i = 0; i < 4; ++i)
                stored |= uint32_t{static_cast<uint8_t>(bytes[kSettingsBlockSize + i])} << (8 * i);
            if (stored == SettingsBlockCheckValue(read)) {
                block = read;
                // Set only after the check, which covers the value as stored.
                block.legacy_value = 7;
                in.close();
                if (longer) KeepCopyOfLongerBlockFile(file);
                return BlockLoadResult::Loaded;
            }
            result = BlockLoadResult::Rejected;
        }
    }
    // Windows refuses to rename a file that this stream still holds open, so it is closed before
    // the set-aside below.
    in.close();
    SetSettingsBlockDefaults(block);
    if (result == BlockLoadResult::ReadError) {
        win::LogError("LoadSettingsBlock", file.string() + " could not be read; defaults used");
    } else if (result == BlockLoadResult::Rejected) {
        win::LogError("LoadSettingsBlock", file.string() + " failed its check value; defaults used");
        SetAsideSettingsBlock(folder, "check value");
    }
    return result;
}

win::WriteResult SaveSettingsBlock(const fs::path& folder, const SettingsBlock_typ& block)
{
    win::WriteResult r = win::AtomicWriteFile(SettingsBlockPath(folder), EncodeSettingsBlockFile(block));
    if (!r) win::LogError("SaveSettingsBlock", r.error);
    return r;
}

bool SetAsideSettingsBlock(const fs::path& folder, std::string_view reason)
{
    const fs::path file = SettingsBlockPath(folder);
    std::error_code ec;
    if (!fs::exists(file, ec)) return false;
    const fs::path bad = RejectedCopyPath(file);
    fs::rename(file, bad, ec);
    if (ec) {
        win::LogError("SetAsideSettingsBlock", "cannot move " + file.string() + ": " + ec.message());
        return false;
    }
    win::LogError("SetAsideSettingsBlock",
                  file.string() + " kept as " + bad.filename().string() + " (" + std::string(reason) + ")");
    return true;
}

}  // namespace korvan::core
