/*
 * Tallies how passes ended and keeps the latest ends in a ring, both under one mutex so that
 * totals and order agree; the outline and label counters are atomics beside it. An end's slot is
 * its running number modulo the ring's size.
 */
#include "aio/AioPassCounts.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>

namespace navtor {

namespace {

constexpr size_t kKeptEnds = 256;

std::mutex lock;
std::array<uint64_t, 4> counts{};
uint64_t ended = 0;
std::array<AioPassEnd, kKeptEnds> latest{};
std::atomic<uint64_t> outlinesCut{0};  // counted on the frame threads: no lock
std::atomic<uint64_t> labelsLaidOut{0};  // the same

}  // namespace

AioPassCounts AioPassCountsNow()
{
    std::lock_guard g(lock);
    return {counts[0], counts[1], counts[2], counts[3], outlinesCut.load(), labelsLaidOut.load()};
}

void CountOutlineCut() { outlinesCut.fetch_add(1, std::memory_order_relaxed); }
void CountLabelLaidOut() { labelsLaidOut.fetch_add(1, std::memory_order_relaxed); }

void CountAioPass(AioPassEnd end)
{
    std::lock_guard g(lock);
    // The enumerator's value is the index, so AioPassEnd has to keep the order of the first four
    // fields of AioPassCounts.
    ++counts[size_t(end)];
    latest[ended % kKeptEnds] = end;
    ++ended;
}

uint64_t AioPassesEnded()
{
    std::lock_guard g(lock);
    return ended;
}

std::vector<AioPassEnd> AioPassEndsAfter(uint64_t after)
{
    std::lock_guard g(lock);
    std::vector<AioPassEnd> ends;
    // After 300 ends the ring holds numbers 44 to 299, so a caller asking from 10 starts at 44,
    // and one asking from 300 gets an empty list.
    for (uint64_t i = std::max(after, ended > kKeptEnds ? ended - kKeptEnds : 0); i < ended; ++i) ends.push_back(latest[i % kKeptEnds]);
    return ends;
}

}  // namespace navtor
