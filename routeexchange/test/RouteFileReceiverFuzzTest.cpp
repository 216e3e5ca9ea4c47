// Captures of the route file receiver's two ports, as a hostile or broken station may send them:
// a capture that once made the count of dropped datagrams overflow, mutated captures of real
// transfers and random bytes (run under the sanitizers in CI; KORVAN_FUZZ_SCALE runs longer).
// Nothing throws, nothing reads outside its buffers, counts never go negative or wrap, and what
// is held stays within what one transfer may hold.
//
// A capture: [protocol version] then datagrams [flags][2-byte little-endian length][payload];
// flags bit 0: the report port instead of the file port, bit 1: UDP checksum bad, bit 2: finish
// the transfer after it, bits 4-7: frames the capture dropped before it.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "iec450/transfer/TransferDatagrams.h"
#include "routeexchange/rtz450/RTZ450Receiver.h"
#include "routeexchange/rtz450/RTZ450Sender.h"
#include "tests/TestSupport.h"

namespace korvan::routeexchange {
namespace {

// Found by fuzzing: a transfer announcing 19,529 datagrams, of which one arrives, abandoned
// again and again.
const std::vector<uint8_t> kDroppedCountOverflow = {
    0x01, 0x04, 0x4d, 0x00, 0x52, 0x61, 0x55, 0x64, 0x50, 0x49, 0x30, 0x30, 0x30, 0x33, 0x00, 0x01,
    0x58, 0x89, 0x01, 0x61, 0x09, 0x00, 0xb0, 0x60, 0x00, 0x00, 0x01, 0x30, 0x32, 0x45, 0x49, 0x30,
    0x30, 0x30, 0x34, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x20, 0x00, 0x47, 0x01, 0x00, 0x00,
    0x61, 0x09, 0x00, 0xb0, 0x60, 0x00, 0x00, 0x4c, 0x03, 0x00, 0x3a, 0x00, 0xff, 0xff, 0xff, 0x08,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3a, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4d, 0x00,
    0x52, 0x61, 0x55, 0x64, 0x50, 0x00, 0x00, 0x01, 0x45, 0x49, 0x30, 0x30, 0x30, 0x31, 0x45, 0x49,
    0x30, 0x30, 0x30, 0x32, 0x00, 0x01, 0x58, 0x89, 0x01, 0x61, 0x09, 0x00, 0x90, 0x60, 0x00, 0x00,
    0x4c, 0x49, 0x30, 0x30, 0x30, 0x32, 0x45, 0x49, 0x60, 0x00, 0x02, 0x4c, 0x03, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4d, 0x00,
    0x52, 0x61, 0x55, 0x64, 0x50, 0x00, 0x00, 0x01, 0x45, 0x49, 0xd1, 0x30, 0x30, 0x30, 0x45, 0x49,
    0x30, 0x30, 0x30, 0x32, 0x00, 0x32, 0x00, 0x47, 0x01, 0x00, 0x00, 0x61, 0x09, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x64, 0x50, 0x00, 0x00, 0x01, 0x45, 0x49, 0x30,
    0x30, 0x30, 0x30, 0x45, 0x49, 0x30, 0x30, 0x30, 0x32, 0x00, 0x01, 0x58, 0x89, 0x01, 0x61, 0x09,
    0x00, 0x90, 0x60, 0x00, 0x00, 0x4c, 0x49, 0x30, 0x30, 0x30, 0x32, 0x45, 0x49, 0x30, 0x30, 0x30,
    0x32, 0x00, 0x47, 0x01, 0x00, 0x30, 0x30, 0x33, 0x00, 0x01, 0x58, 0x89, 0x02, 0x00, 0x00, 0x08,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x4d, 0x00, 0x52, 0x61, 0x55, 0x64, 0x50, 0x00, 0x00, 0x01, 0x45, 0x49, 0x2d,
    0x30, 0x30, 0x31, 0x45, 0x49, 0x30, 0x30, 0x30, 0x32, 0x7e, 0x00, 0x01, 0x58, 0x89, 0x01, 0x61,
    0x09, 0x04, 0x5b, 0x60, 0x00, 0x00, 0x4c, 0x49, 0x30, 0x30, 0x30, 0x32, 0x45, 0x49, 0x09, 0x30,
    0x30, 0x32, 0x00, 0x47, 0x01, 0x00, 0x30, 0x30, 0x33, 0x00, 0x01, 0x89, 0x32, 0x45, 0x49, 0x30,
    0x30, 0x30,
};

std::string NetworkIni(int version, const std::string& own, const std::string& peer)
{
    return "[Network]\nsystem_function_id=" + own + "\niec_ip=127.0.0.1\n[RTZ]\nprotocol_version=" +
           std::to_string(version) + "\nmulticast_port=60021\ndestination_sfi=" + peer +
           "\nimage_device=1\nimage_channel=1\n";
}

class ReceiverFuzz : public ::testing::Test {
protected:
    // A receiver of the edition, own station EI0002, peer EI0001, saving into the folder.
    void Configure(RTZ450Receiver& receiver, int version)
    {
        const std::string name = "Network" + std::to_string(version) + ".ini";
        if (!std::filesystem::exists(home / name)) home.write(name, NetworkIni(version, "EI0002", "EI0001"));
        ASSERT_TRUE(receiver.LoadConfig(home / name)) << receiver.TakeLastError();
        receiver.SetTransferFolder(home.path());
    }

    // Delivers the datagrams of a capture as the capture ring holds them: each payload writable
    // and followed by a zero byte. A datagram cut short by the end of the capture is delivered
    // with what there is of it.
    static void Deliver(RTZ450Receiver& receiver, const std::vector<uint8_t>& capture, size_t from = 1)
    {
        int32_t filePort = 0, reportPort = 0;
        receiver.GetFilePort(filePort);
        receiver.GetReportPort(reportPort);
        std::vector<uint8_t> payload;
        for (size_t at = from; at + 3 <= capture.size();) {
            const uint8_t flags = capture[at];
            const size_t length = std::min<size_t>(capture[at + 1] | capture[at + 2] << 8, capture.size() - at - 3);
            payload.assign(capture.begin() + long(at + 3), capture.begin() + long(at + 3 + length));
            payload.push_back(0);
            at += 3 + length;
            bool rejected = false;
            receiver.ProcessDatagram((flags & 1) != 0 ? reportPort : filePort, payload.data(), &rejected, (flags & 2) != 0,
                                     flags >> 4, int32_t(length));
            if ((flags & 4) != 0) receiver.FinishTransfer();
            int32_t formatter = 0;
            char sentence[1024];
            int size = sizeof sentence;
            while (receiver.TakeSentence(formatter, sentence, size)) size = sizeof sentence;
            std::string file;
            while (receiver.TakeReceivedFile(file)) {
            }
        }
    }

    static void ExpectSound(const RTZ450Receiver& receiver)
    {
        const FileReceiverCounts c = receiver.Counts();
        EXPECT_GE(c.droppedDatagrams, 0);
        EXPECT_GE(c.headerErrors, 0);
        EXPECT_GE(c.imageBlockErrors, 0);
        EXPECT_GE(c.checksumErrors, 0);
        EXPECT_LE(receiver.HeldDatagramCount(), 2 * kMaxTransferBytes / iec450::kLongBlockSize + 2);
    }

    // The captures of a real transfer of `size` bytes in the edition.
    std::vector<uint8_t> TransferCapture(int version, size_t size)
    {
        home.write("Sender.ini", NetworkIni(version, "EI0001", "EI0002"));
        RTZ450Sender sender;
        EXPECT_TRUE(sender.LoadConfig(home / "Sender.ini")) << sender.TakeLastError();
        std::string content = "<?xml version=\"1.0\"?><route>";
        while (content.size() < size) content += "<waypoint id=\"" + std::to_string(content.size()) + "\"/>";
        home.write("route.rtz", content);
        sender.PrepareFile(home / "route.rtz");
        std::vector<uint8_t> capture{uint8_t(version)};
        iec450::udp_packet p;
        bool done = false;
        while (sender.TakeNextDatagram(p, done)) {
            capture.push_back(0);
            capture.push_back(uint8_t(p.length));
            capture.push_back(uint8_t(p.length >> 8));
            capture.insert(capture.end(), p.data.begin(), p.data.begin() + p.length);
        }
        return capture;
    }

    test::TempProgramFolder home;
};

TEST_F(ReceiverFuzz, AbandonedTransfersAnnouncingManyDatagramsSaturateTheDroppedCount)
{
    RTZ450Receiver receiver;
    Configure(receiver, kDroppedCountOverflow[0] % 3);
    // Each round abandons a transfer that announced 19,529 datagrams and sent one: some 110,000
    // rounds reach the count's limit.
    for (int round = 0; round < 120000; ++round) Deliver(receiver, kDroppedCountOverflow);
    ExpectSound(receiver);
    EXPECT_EQ(receiver.Counts().droppedDatagrams, std::numeric_limits<int32_t>::max());
}

TEST_F(ReceiverFuzz, MutatedAndRandomCapturesAreTakenOrCountedWithoutHarm)
{
    std::vector<std::vector<uint8_t>> seeds = {kDroppedCountOverflow};
    for (int version = 0; version < 3; ++version) {
        seeds.push_back(TransferCapture(version, 100));
        seeds.push_back(TransferCapture(version, 5000));
    }
    std::mt19937 rng(20261229);
    for (int round = 0, rounds = test::fuzzRounds(1000); round < rounds; ++round) {
        SCOPED_TRACE(round);
        std::vector<uint8_t> capture = seeds[rng() % seeds.size()];
        if (round % 7 == 0) {
            capture.assign(1 + rng() % 3000, 0);
            for (uint8_t& b : capture) b = uint8_t(rng());
        } else {
            for (int steps = 1 + int(rng() % 8); steps > 0; --steps) {
                const size_t at = rng() % capture.size();
                switch (rng() % 5) {
                case 0: capture[at] = uint8_t(rng()); break;
                case 1: capture[at] ^= uint8_t(1u << (rng() % 8)); break;
                case 2: capture.insert(capture.begin() + long(at), uint8_t(rng() % 4 == 0 ? 0xFF : rng())); break;
                case 3: capture.erase(capture.begin() + long(at), capture.begin() + long(std::min(capture.size(), at + rng() % 32))); break;
                default: {  // a datagram repeated, or another transfer's datagram put in
                    const std::vector<uint8_t>& other = seeds[rng() % seeds.size()];
                    const size_t from = 1 + rng() % (other.size() - 1), n = rng() % 1500;
                    capture.insert(capture.begin() + long(at), other.begin() + long(from),
                                   other.begin() + long(std::min(other.size(), from + n)));
                }
                }
                if (capture.empty()) capture.push_back(1);
            }
        }
        RTZ450Receiver receiver;
        Configure(receiver, capture[0] % 3);
        EXPECT_NO_THROW(Deliver(receiver, capture));
        EXPECT_NO_THROW(receiver.FinishTransfer());
        ExpectSound(receiver);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace korvan::routeexchange
