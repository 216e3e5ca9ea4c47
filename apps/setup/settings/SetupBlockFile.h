#pragma once
// "dta4.res" as the Setup program reads it into core::SettingsBlock: the 20028 bytes of the
// block and their CRC-32. A file that is short, long or fails its check value is never used
// as read: the block starts as zeros, only the first other station's export address is kept
// (as a terminated text), and the file is kept aside as "dta4.res.bad". The save writes the
// whole block with a fresh check value through the atomic write (core::SaveSettingsBlock).

#include <filesystem>
#include <string>

namespace korvan::setup {

enum class BlockRead {
    Loaded,      // read and its check value matched
    Missing,     // no file: the block is zero
    Rejected,    // short, long or a wrong check value: zero block, the file kept aside
    Unreadable,  // the file exists but cannot be read: zero block
};

struct BlockReadResult {
    BlockRead result = BlockRead::Missing;
    std::string reason;  // for Rejected and Unreadable: what was wrong, for the installer
};

BlockReadResult LoadSetupBlock(const std::filesystem::path& folder);

// Whether the block carries the mark the main program leaves when it saves (1234).
bool BlockHasSaveMarker();

}  // namespace korvan::setup
