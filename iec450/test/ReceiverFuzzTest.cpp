// Random and mutated datagrams never crash the receiver or break its bounds.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "iec450/FrameLayout.h"
#include "iec450/T450Receiver.h"
#include "iec450/test/Iec450TestSupport.h"

namespace korvan::iec450 {
namespace {

TEST(ReceiverFuzz, MutatedDatagramsAreHandledSafely) {
    T450Receiver r;
    ASSERT_TRUE(r.AddQueue(60001, "GP0001"));
    ASSERT_TRUE(r.AddQueue(60001, "AI0001"));
    r.StartScan();
    r.StartRejectedCapture();
    // A single sentence, a two-line group, and a line with a destination and an escaped comma, so
    // that mutations start from lines that reach deep into the parser.
    const std::string seeds[] = {
        test::Datagram(test::Tag("s:GP0001,n:1") + test::kGga + "\r\n"),
        test::Datagram(test::Tag("s:AI0001,n:2,g:1-2-7") + test::Sentence("AIVDM,2,1,3,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0", '!') +
                       "\r\n" + test::Tag("s:AI0001,n:3,g:2-2-7") + test::Sentence("AIVDM,2,2,3,A,88888888880,2", '!') + "\r\n"),
        test::Datagram(test::Tag("d:EI9999,s:GP0001,n:9,t:text^2Chere") + test::Sentence("GPHDT,123.4,T") + "\r\n"),
    };
    // Mostly delimiters, digits and tag letters, which are likelier to hit a parsing branch than
    // random bytes. The control and high bytes test the character checks; the ending zero is left
    // out when choosing.
    const char alphabet[] = "\\$!*,:^-\r\n0123456789ABCDEFsndgtcGPAIUdPbC\x01\x7F\xB0";
    // A fixed seed, so that a failing round comes up again on the next run.
    std::mt19937 rng(450);
    for (int round = 0; round < 60000; ++round) {
        std::string d = seeds[static_cast<size_t>(round) % std::size(seeds)];
        const int edits = 1 + static_cast<int>(rng() % 6);
        // An erase can empty the text, and the modulo below must not divide by zero.
        for (int e = 0; e < edits && !d.empty(); ++e) {
            const size_t at = rng() % d.size();
            switch (rng() % 4) {
            case 0: d[at] = alphabet[rng() % (sizeof alphabet - 1)]; break;
            case 1: d.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]); break;
            case 2: d.erase(at, 1); break;
            // Copies up to 39 characters of the datagram into itself, which repeats delimiters and
            // makes lines too long.
            default: d.insert(at, d.substr(rng() % d.size(), rng() % 40)); break;
            }
        }
        std::string buffer = d;
        r.ProcessDatagram(60001, buffer.data(), static_cast<int>(d.size()), 0, false, nullptr);
        if (round % 100 == 0) {
            char out[1024];
            int size = sizeof out;
            r.DrainQueue(round % 2, out, size);
            // Strictly less than the buffer: a drain may not fill the last byte.
            ASSERT_LT(size, 1024);
            nmea_rejected entry;
            while (r.TakeRejected(entry)) {
            }
        }
        // Random frames of every link type.
        std::vector<uint8_t> frame(rng() % 80);
        for (auto& b : frame) b = static_cast<uint8_t>(rng());
        for (int link : {DLT_EN10MB, DLT_LINUX_SLL, DLT_LINUX_SLL2, DLT_RAW}) {
            // Whatever the random bytes claim as lengths, a payload that is found must lie inside
            // the frame.
            if (const auto ref = LocateUdpPayload(frame.data(), frame.size(), link)) {
                ASSERT_LE(ref->offset + ref->length, frame.size());
            }
        }
    }
    // A new group from a source ends its older one, and two sources have queues here, so at most
    // two groups stay open.
    EXPECT_LE(r.PendingGroupCount(), 2u);
}

}  // namespace
}  // namespace korvan::iec450
