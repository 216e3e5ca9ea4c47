#pragma once
// The skin archive "osv2.dat": the background pictures and window-shape masks of the skinned
// windows (the docking display and the autopilot panel). It is produced outside the program; the
// program only reads it. Stateless: every call opens, scans and closes the file, so a changed
// archive is picked up at the next load.
//
// File layout (all integers unsigned 32-bit, least significant byte first, no padding):
//   0   magic kArchiveMagic
//   4   entry count N (at most kMaxArchiveEntries)
//   8   N x 8 bytes: the absolute file offset of each entry record (low 32 bits, then high 32 bits)
// Entry record, anywhere in the file, in table order = search order:
//   0   data size S (at most kMaxArchiveDataBytes)
//   4   name length L (at most kMaxArchiveNameBytes)
//   8   L name bytes, each the plain byte XOR kArchiveNameKey, no terminator
//   8+L S data bytes: a complete Windows bitmap file
// The stored name counts up to its first zero byte; the plain name is compared byte for byte with
// the requested one (case-sensitive, no path, no trimming). The first matching entry wins.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

class QImage;
class QLabel;

namespace korvan::navtools::skin {

// The archive's name in the program folder.
inline constexpr std::string_view kSkinArchiveName = "osv2.dat";

inline constexpr std::uint32_t kArchiveMagic = 161075;  // 0x00027533
// The one key byte every stored name byte is XORed with, shared with the tool that writes the
// archives. Above 0x7F, so that no plain ASCII name byte scrambles to a zero byte.
inline constexpr std::uint8_t kArchiveNameKey = 0xA7;

// Limits that keep a damaged file from making the reader allocate or scan without bound.
inline constexpr std::uint32_t kMaxArchiveEntries = 65536;
inline constexpr std::uint32_t kMaxArchiveNameBytes = 1024;
inline constexpr std::uint32_t kMaxArchiveDataBytes = 64u * 1024u * 1024u;

// Result codes, numerically the Windows system error codes of the same meaning.
enum class ArchiveResult : int {
    Success = 0,                  // entry found and delivered
    FileNotFound = 2,             // archive path empty, or the file cannot be opened
    InvalidHandle = 6,            // no target given (the two Load operations)
    InvalidData = 13,             // not an archive, a damaged archive, or an entry that is no bitmap
    ResourceNameNotFound = 1814,  // entry name empty, or no entry of that name
};

// Reads the entry `entryName` of the archive at `archive`.
//   Success: `data` holds the entry's bytes and `dataSize` their count.
//   FileNotFound: `archive` is empty (the file system is not touched) or no readable file.
//   InvalidData: the first four bytes are not the magic (a file shorter than four bytes
//     included); the entry count, a name length or the matched entry's data size is beyond its
//     limit; or the matched entry's data is cut short by the end of the file. A damaged match is
//     reported as damaged rather than delivered in part or passed over for a later duplicate.
//   ResourceNameNotFound: `entryName` is empty, or no entry of that name among the records that
//     could be read (the search ends at a table entry pointing past the end of the file, or at a
//     record or table cut short).
// `dataSize` is written with the size field of every record examined, so after a failed search
// it holds that of the last one; `data` is written only on success. Never throws.
ArchiveResult ReadArchiveEntry(const std::filesystem::path& archive, std::string_view entryName,
                               std::uint32_t& dataSize, std::vector<std::uint8_t>& data);

// Loads the entry, a bitmap, as the picture of `image`. Checks in this order: no `image`
// (InvalidHandle), empty `archive` (FileNotFound), empty `entryName` (ResourceNameNotFound), then
// the result of ReadArchiveEntry unchanged; entry data that does not decode as a bitmap gives
// InvalidData. On any failure `image` keeps its previous picture. Never throws.
ArchiveResult LoadArchivePicture(QLabel* image, const std::filesystem::path& archive, std::string_view entryName);

// The same for a picture object: the entry is decoded as a bitmap into `bitmap`, which on any
// failure keeps its previous content. Never throws.
ArchiveResult LoadArchiveComponent(QImage* bitmap, const std::filesystem::path& archive, std::string_view entryName);

// The skin archive in `programFolder` (its name matched without regard to case).
std::filesystem::path SkinArchiveIn(const std::filesystem::path& programFolder);

}  // namespace korvan::navtools::skin
