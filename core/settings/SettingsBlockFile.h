#pragma once
// "dta4.res": the settings block byte for byte, then its CRC-32 (Crc32Step from 3145, not
// inverted, little-endian). A file whose check value is wrong, or that is short, is never
// used: the block starts from its defaults and the file is kept aside as "dta4.res.bad". A
// longer file whose block checks is used, and a copy of the whole file is kept as
// "dta4.res.bad" (logged), since the next save writes the block alone.

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/settings/SettingsBlock.h"
#include "platform/win/AtomicWrite.h"

namespace korvan::core {

inline constexpr const char* kSettingsBlockFileName = "dta4.res";
inline constexpr const char* kRejectedBlockSuffix = ".bad";
inline constexpr std::size_t kSettingsBlockFileSize = kSettingsBlockSize + 4;

enum class BlockLoadResult {
    Loaded,    // the file was read and its check value matched (a longer one also copied aside)
    Missing,   // no file: defaults
    Rejected,  // wrong check value or short file: defaults, the file kept as dta4.res.bad
    ReadError, // the file could not be read: defaults
};

// The check value of the block's 20028 bytes.
uint32_t SettingsBlockCheckValue(const SettingsBlock_typ& block);

// The defaults of a missing file: all zero, mmsi 27071947 (never configured), boat length 100,
// width 25, transducer 0, nt_all set, nt_sel_type 31, legacy_value 7, and no alarm port
// (port_alarm kNoAlarmPort).
void SetSettingsBlockDefaults(SettingsBlock_typ& block);

// The file's 20032 bytes for a block.
std::string EncodeSettingsBlockFile(const SettingsBlock_typ& block);

// The block file of a program folder (an existing file is matched without regard to case).
std::filesystem::path SettingsBlockPath(const std::filesystem::path& folder);

// Loads `block` from the folder's file. In every case legacy_value is 7 afterwards.
BlockLoadResult LoadSettingsBlock(const std::filesystem::path& folder, SettingsBlock_typ& block);

// Writes the block and its check value through the atomic write: a failure leaves the old
// file as it was.
win::WriteResult SaveSettingsBlock(const std::filesystem::path& folder, const SettingsBlock_typ& block);

// Keeps a suspect block file aside as "dta4.res.bad" (replacing an older one), so that the
// next start uses defaults while the file stays for inspection. The entry point calls it when
// the program fails while the loaded settings are being applied. False when there was nothing
// to move or the move failed (logged).
bool SetAsideSettingsBlock(const std::filesystem::path& folder, std::string_view reason);

}  // namespace korvan::core
