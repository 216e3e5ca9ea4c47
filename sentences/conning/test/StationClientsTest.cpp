/*
 * Checks what the main thread sends to the two kinds of client: when it sends at all, that AIS
 * texts stay whole and in order, and that its headings do not mix with the output cycle's
 * sentences. The first test goes through HandleDecoderResult, where the conditions are applied;
 * the others call the send routines directly. The last one runs a second thread against the main
 * one.
 */
#include "sentences/conning/StationClients.h"

#include <thread>

#include "sentences/NmeaChecksum.h"
#include "sentences/conning/ConningOutput.h"
#include "sentences/conning/test/ConningFixture.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/input/InputReading.h"

namespace korvan::sentences::test {
namespace {

using Sentences = std::vector<std::string>;

class StationClients : public ConningFixture {};

TEST_F(StationClients, HeadingAndAisSentencesGoOutOnlyOnceStartedAndWhileAClientWaits) {
    const std::string vdm = "!AIVDM,1,1,,A,13aG?P0P00PD;88MD5MTDww@2<0L,0";
    struct Case {
        bool startupComplete, outputClient, aisClient;
        bool headingSent, aisSent;
    };
    // Before start-up is complete nothing goes out, even with both clients connected; after that
    // each client flag opens only its own path.
    const Case cases[] = {
        {false, true, true, false, false},
        {true, false, false, false, false},
        {true, true, false, true, false},
        {true, false, true, false, true},
    };
    for (const Case& c : cases) {
        links.clients.clear();
        links.aisClients.clear();
        core::StartupComplete = c.startupComplete;
        TargetInputs.OutputClientConnected = c.outputClient;
        TargetInputs.AisClientConnected = c.aisClient;
        // The list has to be filled again for each case, since handling the result empties it even
        // when nothing is sent.
        forwardingList = {vdm};
        HandleDecoderResult(kResultHeading | kResultForwarding, false);
        EXPECT_EQ(links.clients, c.headingSent ? Sentences{WithNmeaChecksum("$EIHDT,005.3,T")} : Sentences{});
        EXPECT_EQ(links.aisClients, c.aisSent ? Sentences{WithNmeaChecksum(vdm)} : Sentences{});
        EXPECT_TRUE(forwardingList.empty()) << "nothing is kept for a later client";
    }
}

TEST_F(StationClients, ForwardingSendsEveryTextWholeAndInOrder) {
    // A text longer than any valid AIS sentence still goes out whole, with its own checksum.
    const std::string longText = "!AIVDM,1,1,,B," + std::string(120, 'w') + ",0";
    forwardingList = {"!AIVDO,1,1,,,B3aG?P0P00PD,0", longText, "!AIVDM,1,1,,A,13aG?P0P00PD;88MD5MTDww@2<0L,0"};
    // Sending empties the list, so the texts are copied first for the comparison.
    const std::vector<std::string> texts = forwardingList;
    ForwardSentencesToClients();
    ASSERT_EQ(links.aisClients.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(links.aisClients[i], WithNmeaChecksum(texts[i]));
    EXPECT_TRUE(forwardingList.empty());
    EXPECT_TRUE(links.clients.empty()) << "the output clients get none of them";
}

TEST_F(StationClients, OutputThreadAndMainThreadSentencesNeverInterleave) {
    // Each client send takes its bytes one at a time; only NetworkOutputLock keeps the conning
    // step's sentences and the main thread's headings apart.
    links.bytewise = true;
    state.conning.outputClientConnected = true;
    PublishOutputState(state);
    const auto published = CurrentOutputState();
    constexpr int kRounds = 60;
    std::jthread output([&] {
        for (int i = 0; i < kRounds; ++i) {
            CycleContext cycle{*published, WithNmeaChecksum(kCycleRmc), 'A', -1};
            ConningOutputStep(cycle);
        }
    });
    for (int i = 0; i < kRounds * 4; ++i) SendHeadingToClients();
    // The thread writes to the client stream and uses the published state, so it must have ended
    // before the stream is read.
    output.join();
    const Sentences got = SplitSentences(links.clientStream);
    // Each of the 60 rounds sends the RMC and three conning sentences, 240 in all, beside 240
    // headings. A mixed-up sentence would upset the total or the count of intact headings.
    EXPECT_EQ(got.size(), std::size_t(kRounds * 4 + kRounds * 4));
    EXPECT_EQ(std::count(got.begin(), got.end(), "$EIHDT,005.3,T"), kRounds * 4);
}

}  // namespace
}  // namespace korvan::sentences::test
