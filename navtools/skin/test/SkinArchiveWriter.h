/*
 * Helpers that build test input in memory and put it on disk. ArchiveBytes makes a well-formed
 * archive from plain names and data, SetU32 with TableSlot then patches single fields to damage
 * it, and BmpBytes with Filled supplies pictures to store as entries.
 */
#pragma once
// Writes small skin archives for tests: the header, the entry table and the records one after
// another, names scrambled with the system's key.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "navtools/skin/SkinArchive.h"

namespace korvan::navtools::skin::test {

struct ArchiveEntry {
    std::string name;  // plain
    QByteArray data;
};

inline void PutU32(QByteArray& out, std::uint32_t v)
{
    // Least significant byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF));
}

inline void SetU32(QByteArray& out, qsizetype at, std::uint32_t v)
{
    // Overwrites in place and does not grow the array, so at + 4 must not exceed its size.
    for (int i = 0; i < 4; ++i) out[at + i] = char((v >> (8 * i)) & 0xFF);
}

// The file offset of entry `index`'s record is at TableSlot(index) (64-bit, low half first).
inline qsizetype TableSlot(int index) { return 8 + 8 * qsizetype(index); }

inline QByteArray ArchiveBytes(const std::vector<ArchiveEntry>& entries)
{
    QByteArray out;
    PutU32(out, kArchiveMagic);
    PutU32(out, std::uint32_t(entries.size()));
    // The table is reserved as zeros because an offset is known only when its record is appended.
    // With two entries the first record lands at 8 + 16 = 24.
    out.append(QByteArray(qsizetype(8 * entries.size()), '\0'));
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto at = std::uint64_t(out.size());
        SetU32(out, TableSlot(int(i)), std::uint32_t(at));
        SetU32(out, TableSlot(int(i)) + 4, std::uint32_t(at >> 32));
        PutU32(out, std::uint32_t(entries[i].data.size()));
        PutU32(out, std::uint32_t(entries[i].name.size()));
        for (char c : entries[i].name) out.append(char(static_cast<unsigned char>(c) ^ kArchiveNameKey));
        out.append(entries[i].data);
    }
    return out;
}

inline QByteArray BmpBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

inline QImage Filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

inline void WriteFile(const std::filesystem::path& file, const QByteArray& bytes)
{
    // The stream closes when it goes out of scope, so the bytes are written out before the caller
    // opens the file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
}

}  // namespace korvan::navtools::skin::test
