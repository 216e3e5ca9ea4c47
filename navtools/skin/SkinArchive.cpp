/*
 * Finds a named entry in a skin archive and decodes it as a bitmap for a label or an image object.
 * Both loading functions go through LoadBitmap, which checks the arguments, has ReadArchiveEntry
 * fetch the raw bytes and decodes them. The caller's picture is replaced only once all of that has
 * succeeded. ReadArchiveEntry reads the offset table first and then visits the records in table
 * order until a name matches.
 */
#include "navtools/skin/SkinArchive.h"

#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::navtools::skin {

namespace {

namespace fs = std::filesystem;

// An unsigned little-endian value of `N` bytes read from the stream; nullopt when fewer arrive.
template <size_t N>
std::optional<std::uint64_t> ReadLittleEndian(std::ifstream& in)
{
    std::array<unsigned char, N> bytes{};
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(N))) return std::nullopt;
    std::uint64_t value = 0;
    // Starts at the last byte, the most significant one: 33 75 02 00 in the file becomes
    // 0x00027533.
    for (size_t i = N; i-- > 0;) value = (value << 8) | bytes[i];
    return value;
}

// The plain name of a stored name: cut at its first zero byte, then unscrambled.
std::string PlainName(const std::string& stored)
{
    // The cut comes before the XOR because the end mark is a zero among the stored bytes;
    // unscrambled it would be 0xA7. Without a zero, find gives npos and the whole name is kept.
    std::string plain = stored.substr(0, stored.find('\0'));
    for (char& c : plain) c = char(static_cast<unsigned char>(c) ^ kArchiveNameKey);
    return plain;
}

// Decodes `data` as a Windows bitmap; a null image when it is none.
QImage DecodeBitmap(const std::vector<std::uint8_t>& data)
{
    QImage image;
    if (!image.loadFromData(data.data(), int(data.size()), "BMP")) return {};
    return image;
}

// The checks the two Load operations share, and the decoded entry.
ArchiveResult LoadBitmap(bool haveTarget, const fs::path& archive, std::string_view entryName, QImage& decoded)
{
    // The target is checked first, so a call without one does not touch the file.
    if (!haveTarget) return ArchiveResult::InvalidHandle;
    if (archive.empty()) return ArchiveResult::FileNotFound;
    if (entryName.empty()) return ArchiveResult::ResourceNameNotFound;
    std::uint32_t size = 0;
    std::vector<std::uint8_t> data;
    if (const ArchiveResult read = ReadArchiveEntry(archive, entryName, size, data); read != ArchiveResult::Success)
        return read;
    decoded = DecodeBitmap(data);
    if (decoded.isNull()) {
        win::Trace("skin::LoadArchive", std::string(entryName) + " in " + archive.string() + " is no bitmap");
        return ArchiveResult::InvalidData;
    }
    return ArchiveResult::Success;
}

}  // namespace

ArchiveResult ReadArchiveEntry(const fs::path& archive, std::string_view entryName, std::uint32_t& dataSize,
                               std::vector<std::uint8_t>& data)
{
    if (archive.empty()) return ArchiveResult::FileNotFound;
    if (entryName.empty()) return ArchiveResult::ResourceNameNotFound;
    std::error_code ec;
    if (!fs::is_regular_file(archive, ec)) return ArchiveResult::FileNotFound;
    const std::uint64_t fileSize = fs::file_size(archive, ec);
    if (ec) return ArchiveResult::FileNotFound;
    std::ifstream in(archive, std::ios::binary);
    if (!in) return ArchiveResult::FileNotFound;

    // An empty optional is unequal to any number, so a file shorter than four bytes ends here too.
    if (ReadLittleEndian<4>(in) != kArchiveMagic) return ArchiveResult::InvalidData;
    const auto count = ReadLittleEndian<4>(in);
    // A file that ends inside the count is treated as an archive without entries, not as a damaged
    // one.
    if (!count) return ArchiveResult::ResourceNameNotFound;
    if (*count > kMaxArchiveEntries) return ArchiveResult::InvalidData;
    // The table as far as the file holds it: a table cut short is searched up to the cut.
    std::vector<std::uint64_t> table;
    // Both reads succeeded, so the file has at least 8 bytes and the subtraction cannot wrap. A
    // 100-byte file that claims 65536 entries reserves room for (100 - 8) / 8 = 11.
    table.reserve(size_t(std::min<std::uint64_t>(*count, (fileSize - 8) / 8)));
    for (std::uint64_t i = 0; i < *count; ++i) {
        const auto offset = ReadLittleEndian<8>(in);
        if (!offset) break;
        table.push_back(*offset);
    }

    for (const std::uint64_t offset : table) {
        if (offset >= fileSize) break;  // past the end of the file
        // A table cut short leaves the stream in a failed state, in which seekg would fail as
        // well.
        in.clear();
        if (!in.seekg(std::streamoff(offset))) break;
        const auto size = ReadLittleEndian<4>(in);
        if (!size) break;
        // Set before the name is compared, so the caller also sees the size of records that do not
        // match.
        dataSize = std::uint32_t(*size);
        const auto nameLength = ReadLittleEndian<4>(in);
        if (!nameLength) break;
        if (*nameLength > kMaxArchiveNameBytes) return ArchiveResult::InvalidData;
        std::string stored(size_t(*nameLength), '\0');
        if (!in.read(stored.data(), std::streamsize(stored.size()))) break;
        if (PlainName(stored) != entryName) continue;

        const std::uint64_t dataStart = offset + 8 + *nameLength;
        // Tested before the buffer is allocated. In a 1000-byte file, a record at 900 with a
        // 10-byte name has its data at 918, so a size of 83 is refused where 82 passes. The min
        // keeps the subtraction from wrapping below zero.
        if (*size > kMaxArchiveDataBytes || *size > fileSize - std::min(fileSize, dataStart)) {
            win::Trace("ReadArchiveEntry", std::string(entryName) + " in " + archive.string() + " is cut short");
            return ArchiveResult::InvalidData;
        }
        std::vector<std::uint8_t> bytes(static_cast<size_t>(*size));
        if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
            return ArchiveResult::InvalidData;
        // Handed over only after a complete read, so a failure leaves the caller's bytes as they
        // were.
        data = std::move(bytes);
        return ArchiveResult::Success;
    }
    return ArchiveResult::ResourceNameNotFound;
}

ArchiveResult LoadArchivePicture(QLabel* image, const fs::path& archive, std::string_view entryName)
{
    QImage decoded;
    const ArchiveResult result = LoadBitmap(image != nullptr, archive, entryName, decoded);
    // Success implies that `image` is not null, since LoadBitmap checked it.
    if (result == ArchiveResult::Success) image->setPixmap(QPixmap::fromImage(decoded));
    return result;
}

ArchiveResult LoadArchiveComponent(QImage* bitmap, const fs::path& archive, std::string_view entryName)
{
    QImage decoded;
    const ArchiveResult result = LoadBitmap(bitmap != nullptr, archive, entryName, decoded);
    if (result == ArchiveResult::Success) *bitmap = std::move(decoded);
    return result;
}

fs::path SkinArchiveIn(const fs::path& programFolder)
{
    // When no such file is found the plain path is returned, and a later load reports FileNotFound
    // for it.
    return win::FindNoCase(programFolder, kSkinArchiveName).value_or(programFolder / kSkinArchiveName);
}

}  // namespace korvan::navtools::skin
