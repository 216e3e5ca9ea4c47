// Mutated datagrams and feed text never crash either translator's sentence path, and what
// outside input can make them hold stays bounded.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "apps/translators/transvik/Nmeamanager.h"
#include "apps/translators/verdalix/Nmeamanager.h"
#include "iec450/test/Iec450TestSupport.h"

namespace korvan::translators {
namespace {

using iec450::test::Datagram;
using iec450::test::Sentence;
using iec450::test::Tag;

// Applies one to six random edits: replace, insert or delete a character, or repeat a slice of up
// to 39 characters elsewhere. The alphabet favours the delimiters of tag blocks and sentences, so
// many edits hit the structure.
std::string Mutate(std::string d, std::mt19937& rng) {
    static const char alphabet[] = "\\$!*,:^-\r\n0123456789ABCDEFsndgtcGPAIUdPbC\x01\x7F\xB0";
    const int edits = 1 + static_cast<int>(rng() % 6);
    // Deleting can empty the string, and the remainder by its size would then divide by zero.
    for (int e = 0; e < edits && !d.empty(); ++e) {
        const size_t at = rng() % d.size();
        switch (rng() % 4) {
        case 0: d[at] = alphabet[rng() % (sizeof alphabet - 1)]; break;
        case 1: d.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]); break;
        case 2: d.erase(at, 1); break;
        default: d.insert(at, d.substr(rng() % d.size(), rng() % 40)); break;
        }
    }
    return d;
}

TEST(TranslatorFuzz, MutatedInputIsHandledWithinBounds) {
    transvik::nmea_manager t;
    transvik::nmea_rule all;
    all.output = 0;
    // Without a rule nothing would be queued, and the limit on queue 0 would be tested on an empty
    // queue.
    t.rules.push_back(all);
    t.StartScan();
    t.StartRejectedLog();
    verdalix::nmea_manager v;
    v.switches.skipNmeaValidation = true;
    v.convert_pfec_to_old = true;
    const std::string seeds[] = {
        Datagram(Tag("s:GP0001,n:1") + iec450::test::kGga + "\r\n"),
        Datagram(Tag("s:AI0001,g:1-2-7") + Sentence("AIVDM,2,1,3,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0", '!') + "\r\n" +
                 Tag("s:AI0001,g:2-2-7") + Sentence("AIVDM,2,2,3,A,88888888880,2", '!') + "\r\n"),
        Datagram(Tag("d:EI9999,s:GP0001,t:text^2Chere") + Sentence("PFEC,GPatt,VR,1") + "\r\n"),
    };
    // The fixed seed lets a failing round be repeated.
    std::mt19937 rng(29);
    for (int round = 0; round < 40000; ++round) {
        std::string d = Mutate(seeds[static_cast<size_t>(round) % std::size(seeds)], rng);
        // Each call gets its own copy, because the managers take a writable buffer.
        std::string a = d;
        // Slots repeat after 8 rounds and ports after 16, so slot 3 sees both 60004 and 60012.
        t.ProcessDatagram(round % 8, 60001 + round % 16, a.data(), static_cast<int>(a.size()), 0, false);
        std::string b = "12345678" + d;
        v.ProcessDatagram(round % 2, round % 2, b.data(), static_cast<int>(b.size()), 0, false);
        std::string c = d;
        v.ProcessText(c.data());
    }
    EXPECT_LE(t.PendingGroupCount(), transvik::kMaxPendingGroups);
    EXPECT_LE(t.QueuedCount(0), kOutputQueueSlots - 1);
    int rejected = 0;
    for (transvik::nmea_rejected r; t.PopRejected(r);) ++rejected;
    EXPECT_LE(rejected, static_cast<int>(transvik::kMaxRejected));
    // Shows that the mutations did reach the rejecting paths; the upper limit alone would also
    // hold for an empty log.
    EXPECT_GT(rejected, 0);
    // One byte more than the size passed on.
    char block[kOutputBlockCapacity + 1];
    int size = kOutputBlockCapacity;
    EXPECT_TRUE(v.DrainQueue(0, block, size));
    EXPECT_LT(size, kOutputBlockCapacity);
}

}  // namespace
}  // namespace korvan::translators
