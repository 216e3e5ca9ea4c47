// Random bytes and mutated requests through the remote view server's request reading (run
// under the sanitizers in CI; KORVAN_FUZZ_SCALE runs longer): nothing crashes or reads outside
// its buffers, only a read that begins with the tag is a request, and what a request carries
// stays within what its message can hold.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "sentences/station/RemoteViewRequest.h"
#include "tests/TestSupport.h"

namespace korvan::sentences {
namespace {

const std::vector<std::string> kRequests = {
    "$PZRVQ,1\r\n",
    "$PZRVQ,2,2,59,30.0,S,10,30.0,W\r\n",
    "$PZRVQ,2,2,5930.0,N,01030.0,E\r\n",
    "$PZRVZ,1,1,2,7,800,600,25000,45\r\n",
    "$PZRVZ,2,5.5,12.0,25.0,40.0,1,99,1,3,1,0,1,1,0,1,0,1,2,1\r\n",
    "$PZRVZ,3,100,200,1,5000\r\n",
    "$PZRVZ,8,17\r\n$PZRVZ,8,4711\r\n",
};

const std::vector<std::string> kTokens = {",", " ", "-", ".", "e", "1e999", "-2147483649", "99999999999999999999",
                                          "nan", "inf", "$PZRVZ,8", "$PZRV", "\r\n", std::string(1, '\0'), "S", "W"};

std::string Mutate(std::string text, std::mt19937& rng)
{
    for (int step = 0, steps = 1 + int(rng() % 5); step < steps; ++step) {
        const std::size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
        switch (rng() % 4) {
        case 0:
            if (at < text.size()) text[at] = char(rng());
            break;
        case 1: text.insert(at, kTokens[rng() % kTokens.size()]); break;
        case 2: text.erase(at, rng() % 8); break;
        default: text.insert(at, text.substr(0, rng() % (text.size() + 1))); break;
        }
    }
    return text;
}

void Check(const std::string& read)
{
    const std::optional<RemoteViewRequest> request = ParseRemoteViewRead(read);
    ASSERT_EQ(request.has_value(), read.rfind("$PZRV", 0) == 0) << read;
    if (!request) return;
    EXPECT_GE(request->display.valuesRead, 0);
    EXPECT_LE(request->display.valuesRead, 18);
    std::size_t acks = 0;
    for (std::size_t at = read.find("$PZRVZ,8"); at != std::string::npos; at = read.find("$PZRVZ,8", at + 1)) ++acks;
    if (request->command == RemoteViewCommand::RouteAck) {
        EXPECT_EQ(request->routeIds.size(), acks);
    } else {
        EXPECT_TRUE(request->routeIds.empty());
    }
}

TEST(RemoteViewRequestFuzz, MutatedRequestsAreReadWithoutHarm)
{
    std::mt19937 rng(2006);
    for (int round = 0, rounds = test::fuzzRounds(20000); round < rounds; ++round)
        Check(Mutate(kRequests[rng() % kRequests.size()], rng));
}

TEST(RemoteViewRequestFuzz, RandomBytesAfterTheTagAreReadWithoutHarm)
{
    std::mt19937 rng(65);
    for (int round = 0, rounds = test::fuzzRounds(5000); round < rounds; ++round) {
        std::string read = round % 2 == 0 ? "$PZRV" : "";
        for (int n = int(rng() % 400); n > 0; --n) read += char(rng());
        Check(read);
    }
}

}  // namespace
}  // namespace korvan::sentences
