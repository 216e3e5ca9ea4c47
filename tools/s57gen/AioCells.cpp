/*
 * Generates synthetic chart overlay cells with the text and picture files their notices refer to.
 * A writer starts an S57Cell from the common header, adds an M_COVR area, then the notices with
 * their attributes, and finally has the cell written into its own directory under ENC_ROOT.
 * Notices and side files are tied by name alone: the string in TXTDSC or PICREP has to be the name
 * of a file written to that directory. The output follows from the arguments and the fixed tables,
 * with no randomness or clock.
 */
#include "tools/s57gen/AioCells.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace korvan::s57gen {
namespace {

constexpr int M_COVR = 302, CATCOV = 18, OBJNAM = 116, PICREP = 120, TXTDSC = 158;

// A closed ring of five positions, longitude first, with the south-west corner repeated at the
// end. It runs clockwise as long as west < east and south < north.
std::vector<Position> box(double west, double south, double east, double north)
{
    return {{west, south}, {west, north}, {east, north}, {east, south}, {west, south}};
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    // Binary mode keeps the picture bytes and the "\r\n" of the texts from being translated on
    // platforms that do so.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // A stream that failed to open stays failed through the write, so this one test covers both
    // cases.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A small uncompressed RGB TIFF of one colour, as notices carry pictures.
std::string tinyTiff(uint8_t r, uint8_t g, uint8_t b)
{
    // kEntries has to equal the number of entry() calls below, since the offsets are computed from
    // it.
    constexpr uint32_t kSide = 8, kEntries = 10;
    std::string out;
    const auto u16 = [&out](uint32_t v) { out.push_back(char(v & 0xFF)), out.push_back(char((v >> 8) & 0xFF)); };
    const auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    // The directory starts right after the 8-byte header, so bits = 8 + 2 + 120 + 4 = 134 and
    // pixels = 140. The bytes must be appended in just this order to land there.
    const uint32_t ifd = 8, bits = ifd + 2 + kEntries * 12 + 4, pixels = bits + 6;
    out += "II";
    u16(42);
    u32(ifd);
    u16(kEntries);
    // A 16-bit value may be written as 32 bits here: in little-endian order it fills the first two
    // bytes of the value slot, where TIFF expects it. Entries go in ascending tag order.
    const auto entry = [&](uint32_t tag, uint32_t type, uint32_t count, uint32_t value) { u16(tag), u16(type), u32(count), u32(value); };
    entry(256, 3, 1, kSide);                      // width
    entry(257, 3, 1, kSide);                      // height
    // Three 16-bit values take 6 bytes and do not fit the 4-byte slot, so the entry holds their
    // offset.
    entry(258, 3, 3, bits);                       // bits per sample
    entry(259, 3, 1, 1);                          // no compression
    entry(262, 3, 1, 2);                          // RGB
    entry(273, 4, 1, pixels);                     // strip offset
    entry(277, 3, 1, 3);                          // samples per pixel
    entry(278, 3, 1, kSide);                      // rows per strip
    entry(279, 4, 1, kSide * kSide * 3);          // strip bytes
    entry(284, 3, 1, 1);                          // chunky
    u32(0);
    u16(8), u16(8), u16(8);
    for (uint32_t i = 0; i < kSide * kSide; ++i) out.push_back(char(r)), out.push_back(char(g)), out.push_back(char(b));
    return out;
}

CellHeader aioHeader(const std::string& name)
{
    return {name, 6, 1, 540, 10000, "20260101", "synthetic Admiralty Information Overlay cell"};
}

}  // namespace

std::vector<std::filesystem::path> writeAioExchangeSet(const std::filesystem::path& folder)
{
    const struct {
        const char* name;
        double west, south, east, north;
    } cells[] = {{kAioCellGenerated, 9.90, 53.90, 10.50, 54.20}, {kAioCellNoaa, -76.70, 38.30, -75.90, 39.10}};
    std::vector<std::filesystem::path> files;
    for (const auto& c : cells) {
        const auto into = folder / "ENC_ROOT" / c.name;
        std::filesystem::create_directories(into);
        S57Cell cell(aioHeader(c.name));
        cell.addArea(M_COVR, {{CATCOV, "1"}}, {box(c.west, c.south, c.east, c.north)});
        int number = 0;
        for (const AioNotice& n : kAioNotices) {
            // Compared as strings, because comparing two const char* would compare addresses. The
            // number counts this cell's notices alone, so file numbers start at 1 in both cells.
            if (std::string(n.cell) != c.name) continue;
            ++number;
            const std::string text = std::string(c.name) + "_" + std::to_string(number) + ".TXT";
            const std::string picture = std::string(c.name) + "_" + std::to_string(number) + ".TIF";
            writeFile(into / text, std::string(n.name) + "\r\nNotice text of a synthetic overlay notice.\r\n");
            // The red value tells the pictures of a cell apart: 40 for the first up to 240 for the
            // sixth. A seventh would wrap to 24.
            writeFile(into / picture, tinyTiff(uint8_t(40 * number), 90, 160));
            Attributes attributes{{OBJNAM, n.name}, {TXTDSC, text}, {PICREP, picture}};
            // A notice with empty encaff, such as "T 05/26", gets no ENCAFF attribute at all
            // rather than an empty one.
            if (*n.encaff) attributes.push_back({kAttributeEncaff, n.encaff});
            cell.addArea(n.objectClass, attributes, {box(n.west, n.south, n.east, n.north)});
        }
        files.push_back(cell.write(into));
    }
    return files;
}

std::filesystem::path writeAioBulkCell(const std::filesystem::path& folder, int count, bool badNotices)
{
    S57Cell cell(aioHeader("GB8BULK1"));
    cell.addArea(M_COVR, {{CATCOV, "1"}}, {box(9.90, 53.90, 10.50, 54.20)});
    // Four times as many columns as rows: 100 notices give 20 columns of step 0.02 and 5 rows,
    // 0.40 by 0.10 degrees. The lower limit of 1 keeps a count of 0 from dividing by zero below.
    const int perRow = std::max(1, int(std::ceil(std::sqrt(count * 4.0))));
    const double step = 0.40 / perRow;
    for (int i = 0; i < count; ++i) {
        const double west = 10.00 + (i % perRow) * step, south = 54.00 + (i / perRow) * step;
        const bool temporary = i % 2 == 0;
        cell.addArea(temporary ? kAioTemporary : kAioPreliminary,
                     {{OBJNAM, (temporary ? "T " : "P ") + std::to_string(i)}, {kAttributeEncaff, west < 10.20 ? "KV500001" : "KV500002"}},
                     {box(west, south, west + step * 0.8, south + step * 0.8)});
    }
    if (badNotices) {
        cell.addWithoutGeometry(kAioTemporary, {{OBJNAM, "T no geometry"}, {kAttributeEncaff, "KV500001"}});
        cell.addArea(kAioTemporary, {{OBJNAM, "T degenerate"}, {kAttributeEncaff, "KV500001"}}, {{{10.01, 54.01}, {10.02, 54.02}}});
        // The first and third sides cross at 10.04 E, 54.04 N.
        cell.addArea(kAioPreliminary, {{OBJNAM, "P self-crossing"}, {kAttributeEncaff, "KV500001"}},
                     {{{10.03, 54.03}, {10.05, 54.05}, {10.05, 54.03}, {10.03, 54.05}}});
        std::vector<Position> many;
        constexpr int kVertices = 100000;
        for (int k = 0; k < kVertices; ++k) {
            const double a = 2 * M_PI * k / kVertices;
            many.push_back({10.10 + 0.02 * std::cos(a), 54.05 + 0.01 * std::sin(a)});
        }
        cell.addArea(kAioNoInformation, {{OBJNAM, "N.I. many vertices"}, {kAttributeEncaff, "KV500001"}}, {many});
    }
    const auto into = folder / "ENC_ROOT" / "GB8BULK1";
    std::filesystem::create_directories(into);
    return cell.write(into);
}

std::filesystem::path writeAioNoaaBulkCell(const std::filesystem::path& folder, const std::string& name, int count, bool stacked,
                                           int files)
{
    const auto into = folder / "ENC_ROOT" / name;
    std::filesystem::create_directories(into);
    S57Cell cell(aioHeader(name));
    cell.addArea(M_COVR, {{CATCOV, "1"}}, {box(-76.70, 38.30, -75.90, 39.10)});
    for (int f = 0; f < files; ++f) {
        const std::string stem = name + "_" + std::to_string(f);
        writeFile(into / (stem + ".TXT"), "Notice text " + std::to_string(f) + " of a synthetic overlay notice.\r\n");
        writeFile(into / (stem + ".TIF"), tinyTiff(uint8_t(f * 7), uint8_t(f * 13), 160));
    }
    // Twice as many columns as rows: 10,000 notices give ceil(141.4) = 142 columns and 71 rows.
    const int perRow = std::max(1, int(std::ceil(std::sqrt(count * 2.0))));
    const double step = 0.40 / perRow;
    for (int i = 0; i < count; ++i) {
        const bool temporary = i % 2 == 0;
        Attributes attributes{{OBJNAM, (temporary ? "T " : "P ") + std::to_string(i) + " " + name}, {kAttributeEncaff, "US4MD81M"}};
        if (files > 0) {
            // Uses the same 0-based stems as the loop that wrote the files; i % files needs the
            // test for files > 0.
            const std::string stem = name + "_" + std::to_string(i % files);
            attributes.push_back({TXTDSC, stem + ".TXT"});
            attributes.push_back({PICREP, stem + ".TIF"});
        }
        if (stacked) {
            // Half the side grows by 0.0001 degrees per notice, so a square encloses those before
            // it and no two outlines coincide.
            const double half = 0.005 + 0.0001 * i;
            cell.addArea(temporary ? kAioTemporary : kAioPreliminary, attributes,
                         {box(kAioStackedAt[0] - half, kAioStackedAt[1] - half, kAioStackedAt[0] + half, kAioStackedAt[1] + half)});
        } else {
            const double west = -76.60 + (i % perRow) * step, south = 38.40 + (i / perRow) * step;
            cell.addArea(temporary ? kAioTemporary : kAioPreliminary, attributes, {box(west, south, west + step * 0.8, south + step * 0.8)});
        }
    }
    return cell.write(into);
}

}  // namespace korvan::s57gen
