#include "outside/chartengine/draw/pictures/PaintedLook.h"

#include <cstring>
#include <type_traits>

namespace ce {

namespace {

// FNV-1a over 64-bit words, fed value by value (each value of at most eight bytes).
struct Fnv {
    uint64_t h = 14695981039346656037ull;
    template <class T>
    void add(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(uint64_t));
        uint64_t word = 0;
        std::memcpy(&word, &value, sizeof(T));
        h = (h ^ word) * 1099511628211ull;
        h ^= h >> 29;
    }
};

}  // namespace

std::vector<uint64_t> paintedLooks(const Scene& scene, const std::vector<Presentation>& shown, const std::vector<bool>& contours,
                                   const std::vector<QColor>& colours, const DepthSettings& depths, uint32_t cleared,
                                   int endPriority)
{
    Fnv common;
    for (const QColor& c : colours) common.add(c.rgba());
    common.add(cleared);
    common.add(depths.shallowContour);
    common.add(depths.safetyContour);
    common.add(depths.deepContour);
    common.add(depths.safetyDepth);
    common.add(endPriority);
    std::vector<Fnv> looks(scene.dataSets.size(), common);
    for (size_t i = 0; i < scene.dataSets.size(); ++i) {
        looks[i].add(scene.dataSets[i].safetyContour);
        looks[i].add(bool(i < contours.size() && contours[i]));
    }
    for (size_t i = 0; i < scene.items.size() && i < shown.size(); ++i) {
        const Presentation& p = shown[i];
        Fnv& look = looks[scene.items[i].dataSet];
        look.add(uint64_t(uint32_t(p.group)) | uint64_t(uint32_t(p.priority)) << 32);
        look.add(uint64_t(p.style) | uint64_t(uint32_t(p.colour)) << 8 | uint64_t(uint32_t(p.width)) << 40);
    }
    std::vector<uint64_t> out(looks.size());
    for (size_t i = 0; i < looks.size(); ++i) out[i] = looks[i].h;
    return out;
}

}  // namespace ce
