#include "targets/radar/EchoComposition.h"

namespace korvan::targets {

void ComposeEchoes(const QImage& background, const QImage& chartCopy, const EchoMask& mask, const EchoColourTables& t,
                   float transparency, QImage& echoes)
{
    const int w = mask.width, h = mask.height;
    if (echoes.size() != QSize(w, h) || echoes.format() != QImage::Format_ARGB32) echoes = QImage(w, h, QImage::Format_ARGB32);
    const bool keepLater = !chartCopy.isNull() && chartCopy.size() == background.size();
    const bool opaque = transparency >= 1.0f;
    for (int y = 0; y < h; ++y) {
        const auto* bg = reinterpret_cast<const uint32_t*>(background.constScanLine(y));
        const auto* fin = keepLater ? reinterpret_cast<const uint32_t*>(chartCopy.constScanLine(y)) : bg;
        const uint8_t* levels = mask.levels.data() + size_t(y) * size_t(w);
        auto* out = reinterpret_cast<uint32_t*>(echoes.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const uint32_t b = bg[x] & 0xFFFFFF, f = fin[x] & 0xFFFFFF;
            uint32_t c = f;
            if (f == b) {  // nothing drawn after the mark here
                const uint8_t L = levels[x];
                if (opaque && L >= t.upperThreshold) c = t.opaqueColour;
                else
                    c = uint32_t(t.red[((b >> 16) & 0xFF) * 256 + L]) << 16 | uint32_t(t.green[((b >> 8) & 0xFF) * 256 + L]) << 8 |
                        t.blue[(b & 0xFF) * 256 + L];
            }
            out[x] = c == f ? 0u : (0xFF000000u | c);
        }
    }
}

}  // namespace korvan::targets
