/*
 * Tests whether the data sets' clips are disjoint, and moves kept pixels into and out of a frame
 * through each data set's keeper. What holdKeptPixels returns goes into takeKeptPixels, and what
 * that returns into keepPaintedPixels, all indexed by data set for the same scene, clips and
 * looks. A vector whose size differs from the scene's makes a step do nothing.
 */
#include "outside/chartengine/draw/pictures/FramePictures.h"

#include <atomic>
#include <functional>

#include "outside/chartengine/draw/FrameBits.h"
#include "outside/chartengine/store/FrameThreads.h"
#include "platform/threads/PartPool.h"

namespace ce {

namespace {

// Has `work` done for each data set with a keeper and pixels in its clip, on the frame threads.
void forKeptDataSets(const Scene& scene, const std::vector<QRegion>& clip, const std::function<void(size_t set)>& work)
{
    std::vector<size_t> sets;
    for (size_t i = 0; i < scene.dataSets.size() && i < clip.size(); ++i)
        if (scene.dataSets[i].pixelsKept && !clip[i].isEmpty()) sets.push_back(i);
    if (sets.empty()) return;
    korvan::threads::PartPool& pool = store::frameThreads();
    // Both locals are captured by reference, so run must not return before its parts end. Three
    // sets on eight threads ask for three parts.
    std::atomic<size_t> next{0};  // taken by whichever thread is free
    pool.run(std::min(pool.threads(), sets.size()), [&](size_t) {
        for (size_t k = next++; k < sets.size(); k = next++) work(sets[k]);
    });
}

}  // namespace

bool paintedApart(const std::vector<QRegion>& clip, const std::vector<bool>& cut)
{
    size_t withPixels = 0;
    bool unclipped = false;
    for (size_t i = 0; i < clip.size(); ++i) {
        if (clip[i].isEmpty()) continue;
        ++withPixels;
        // A clip with no entry in cut counts as unclipped. One unclipped set with pixels passes,
        // two sets with one unclipped fail, and no pixels at all fails too.
        unclipped = unclipped || !(i < cut.size() && cut[i]);
        for (size_t j = i + 1; j < clip.size(); ++j)
            if (clip[i].intersects(clip[j])) return false;
    }
    return withPixels > 0 && !(unclipped && withPixels > 1);
}

std::vector<char> holdKeptPixels(const Scene& scene, const std::vector<QRegion>& clip, const std::vector<uint64_t>& looks)
{
    // One char per data set, not vector<bool>: threads write neighbouring elements at once, and
    // packed bits would share a word.
    std::vector<char> held(scene.dataSets.size(), 0);
    if (looks.size() != scene.dataSets.size()) return held;
    forKeptDataSets(scene, clip, [&](size_t i) { held[i] = scene.dataSets[i].pixelsKept->hold(looks[i], clip[i]); });
    return held;
}

std::vector<char> takeKeptPixels(const Scene& scene, const std::vector<QRegion>& clip, const std::vector<uint64_t>& looks,
                                 const std::vector<char>& held, QImage& frame)
{
    std::vector<char> copied(scene.dataSets.size(), 0);
    const FrameBits bits(frame);
    if (!bits.usable || looks.size() != scene.dataSets.size() || held.size() != scene.dataSets.size()) return copied;
    forKeptDataSets(scene, clip, [&](size_t i) { copied[i] = held[i] && scene.dataSets[i].pixelsKept->take(looks[i], clip[i], bits); });
    return copied;
}

void keepPaintedPixels(const Scene& scene, const std::vector<QRegion>& clip, const std::vector<uint64_t>& looks,
                       const std::vector<char>& copied, QImage& frame)
{
    const FrameBits bits(frame);
    if (!bits.usable || looks.size() != scene.dataSets.size() || copied.size() != scene.dataSets.size()) return;
    forKeptDataSets(scene, clip, [&](size_t i) {
        // Copied pixels came from a kept picture already, so only painted sets are stored.
        if (!copied[i]) scene.dataSets[i].pixelsKept->keep(looks[i], clip[i], bits);
    });
}

}  // namespace ce
