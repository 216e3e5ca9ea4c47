// Mutated controller sentences: whatever arrives, nothing crashes, the receive buffers stay
// consistent with their count, and a published route holds as many records as it announced.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "navtools/acr/BrunvollData.h"
#include "tests/TestSupport.h"

namespace korvan::navtools {
namespace {

const char* const kSeeds[] = {
    "$PBRVST,A,3,153000.5",
    "$PBRVRT,A,route,12AF",
    "$PBRVDP,03,01,04,A,2,A",
    "$PBRVDW,03,01,04,6000.000,N,00500.000,E,,,",
    "$PBRVDW,03,02,04,6006.000,N,00500.000,E,1852,90.0,R",
    "$PBRVPW,03,03,04,6006.000,S,17959.999,W,0.5,,L",
    "$PBRVPP,01,01,99,V,0,V",
};

std::string Mutated(std::mt19937& random, std::string s)
{
    static const std::string kAlphabet = "0123456789ABCDEFLRNSEWVAP,.-^*!$ \x7f\x01";
    const int edits = 1 + int(random() % 4);
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = s.empty() ? 0 : random() % s.size();
        switch (random() % 4) {
        case 0: if (!s.empty()) s[at] = kAlphabet[random() % kAlphabet.size()]; break;
        case 1: s.insert(at, 1, kAlphabet[random() % kAlphabet.size()]); break;
        case 2: if (!s.empty()) s.erase(at, 1 + random() % 3); break;
        default: s += s.substr(at); break;
        }
    }
    return s;
}

TEST(BrunvollFuzz, MutatedSentencesKeepTheBuffersConsistent)
{
    std::mt19937 random(90);
    BrunvollData d;
    const int rounds = test::fuzzRounds(20000);
    for (int n = 0; n < rounds; ++n) {
        const std::string seed = kSeeds[random() % std::size(kSeeds)];
        d.ParseSentence(random() % 8 == 0 ? seed : Mutated(random, seed));
        if (n % 50 == 0) d.Tick();
        for (bool p : {false, true}) {
            const BrunvollRoute& r = d.Route(p);
            if (r.routeId >= 0) {
                ASSERT_EQ(int(r.records.size()), r.waypointCount);
            }
            if (r.shown) {
                ASSERT_GE(r.shownRecords.size(), 1u);
            }
            ASSERT_LE(r.shownRecords.size(), 99u);
        }
        ASSERT_GE(d.modeNumber, kModeLostInput);
        ASSERT_LE(d.modeNumber, 9);
    }
}

}  // namespace
}  // namespace korvan::navtools
