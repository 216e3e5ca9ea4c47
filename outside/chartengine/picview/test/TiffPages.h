#pragma once
// Small uncompressed RGB TIFF files made byte by byte: one page per entry, each filled with one
// colour; a page may declare a size other than the pixels it holds.

#include <QByteArray>
#include <QColor>

#include <cstdint>
#include <vector>

namespace ce::picview::test {

struct TiffPage {
    QColor colour;
    uint32_t width = 4, height = 4;
    uint32_t declaredWidth = 0, declaredHeight = 0;  // 0: the real size
};

inline QByteArray TiffFile(const std::vector<TiffPage>& pages)
{
    QByteArray out("II*\0", 4);
    auto put16 = [&](uint16_t v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto put32 = [&](uint32_t v) { put16(uint16_t(v & 0xFFFF)), put16(uint16_t(v >> 16)); };
    put32(8);
    constexpr uint16_t kEntries = 9;
    for (size_t i = 0; i < pages.size(); ++i) {
        const TiffPage& page = pages[i];
        const uint32_t ifd = uint32_t(out.size());
        const uint32_t bits = ifd + 2 + 12 * kEntries + 4;  // three 16-bit sample sizes
        const uint32_t pixels = bits + 6;
        const uint32_t bytes = page.width * page.height * 3;
        const uint32_t next = i + 1 < pages.size() ? pixels + bytes : 0;
        auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
            put16(tag), put16(type), put32(count);
            if (type == 3 && count == 1) put16(uint16_t(value)), put16(0);
            else put32(value);
        };
        put16(kEntries);
        entry(256, 4, 1, page.declaredWidth ? page.declaredWidth : page.width);
        entry(257, 4, 1, page.declaredHeight ? page.declaredHeight : page.height);
        entry(258, 3, 3, bits);
        entry(259, 3, 1, 1);  // no compression
        entry(262, 3, 1, 2);  // RGB
        entry(273, 4, 1, pixels);
        entry(277, 3, 1, 3);
        entry(278, 4, 1, page.declaredHeight ? page.declaredHeight : page.height);
        entry(279, 4, 1, bytes);
        put32(next);
        put16(8), put16(8), put16(8);
        for (uint32_t p = 0; p < page.width * page.height; ++p)
            out.append(char(page.colour.red())).append(char(page.colour.green())).append(char(page.colour.blue()));
    }
    return out;
}

}  // namespace ce::picview::test
