// The bytes of a binary file transfer: how contents are cut, the headers, the acknowledgement
// request and the checks of a received acknowledgement.
#include <gtest/gtest.h>

#include <string>

#include "iec450/transfer/TransferDatagrams.h"

namespace korvan::iec450 {
namespace {

TransferHeader Header(bool longHeader) {
    TransferHeader h;
    h.longHeader = longHeader;
    h.sourceId = "EI0001";
    h.destinationId = "VR0001";
    h.blockId = 0x01020304;
    return h;
}

FileDescriptor Descriptor(const char* type, std::size_t textLength) {
    FileDescriptor d;
    d.contentType = type;
    d.text = std::string(textLength, 'x');
    return d;
}

struct CutCase {
    bool longHeader;
    bool isText;
    std::size_t length;
    std::size_t textLength;
    std::vector<std::uint32_t> packetLengths;
};

TEST(TransferDatagrams, ContentsAreCutAsTheRecorderExpects) {
    const std::vector<CutCase> cases = {
        // a 1024-byte image in one datagram; 2048 bytes in two, the second holding 1024
        {false, false, 1024, 50, {34 + 14 + 9 + 50 + 1024}},
        {false, false, 2048, 50, {34 + 14 + 9 + 50 + 1024, 34 + 1024}},
        // a text of exactly B bytes in one datagram, however long the descriptor
        {false, true, 1024, 120, {34 + 14 + 10 + 120 + 1024}},
        // B + 1 bytes with a 120-byte descriptor text: 893 text bytes first, then 132
        {false, true, 1025, 120, {34 + 13 + 1024, 34 + 132}},
        // 3000 bytes: 893, 1024, 1024, 59
        {false, true, 3000, 120, {1071, 34 + 1024, 34 + 1024, 34 + 59}},
        // long header: the first datagram of a long text is 38 + 13 + 1020 bytes
        {true, true, 2000, 120, {38 + 13 + 1020, 38 + 1020, 38 + (2000 - 887 - 1020)}},
    };
    for (const CutCase& c : cases) {
        std::vector<udp_packet> queue;
        const FileDescriptor d = Descriptor(c.isText ? "text/plain" : "image/png", c.textLength);
        QueueTransfer(queue, Header(c.longHeader), 1, d, std::string(c.length, 'c'), c.isText);
        ASSERT_EQ(queue.size(), c.packetLengths.size()) << c.length;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            EXPECT_EQ(queue[i].length, c.packetLengths[i]) << c.length << " #" << i;
            const TransferHeader h = ReadHeader(queue[i].data.data(), c.longHeader);
            EXPECT_EQ(h.sequence, 1 + i);
            EXPECT_EQ(h.lastSequence, queue.size());
            EXPECT_EQ(h.blockId, 0x01020304u);
        }
    }
}

TEST(TransferDatagrams, FirstSequenceNumberFollowsTheEdition) {
    for (std::uint32_t first : {0u, 1u}) {
        std::vector<udp_packet> queue;
        QueueTransfer(queue, Header(false), first, Descriptor("image/png", 10), std::string(2500, 'p'), false);
        ASSERT_EQ(queue.size(), 3u);
        EXPECT_EQ(ReadHeader(queue[0].data.data(), false).sequence, first);
        EXPECT_EQ(ReadHeader(queue[2].data.data(), false).sequence, first + 2);
        EXPECT_EQ(ReadHeader(queue[2].data.data(), false).lastSequence, first + 2);
    }
}

TEST(TransferDatagrams, HeaderAndDescriptorBytesAreBigEndian) {
    std::vector<udp_packet> queue;
    TransferHeader h = Header(true);
    h.device = 7;
    h.channel = 9;
    FileDescriptor d = Descriptor("image/png", 3);
    d.fileLength = 5;
    d.port = 60026;
    QueueTransfer(queue, h, 1, d, "abcde", false);
    const std::uint8_t* p = queue[0].data.data();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), 6), std::string("RrUdP\0", 6));
    EXPECT_EQ(p[7], 2);        // version
    EXPECT_EQ(p[9], 38);       // header length
    EXPECT_EQ(p[23], 1);       // message type
    EXPECT_EQ(p[24], 0x01);    // block identifier, high byte first
    EXPECT_EQ(p[36], 7);
    EXPECT_EQ(p[37], 9);
    EXPECT_EQ(p[38 + 3], 16 + 9 + 3);  // descriptor length
    EXPECT_EQ(p[38 + 7], 5);           // file length
    EXPECT_EQ(p[38 + 10] << 8 | p[38 + 11], 60026);
    EXPECT_EQ(p[38 + 12], 9);
    EXPECT_EQ(p[38 + 13 + 9 + 1], 4);  // text length counts the NUL
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 38 + 16 + 9 + 3), 5), "abcde");
}

TEST(TransferDatagrams, AcknowledgementRequestIsTheLastHeaderWithTypeTwo) {
    std::vector<udp_packet> queue;
    QueueTransfer(queue, Header(false), 1, Descriptor("image/png", 10), std::string(2000, 'p'), false);
    const udp_packet request = MakeAckRequest(queue.back(), false);
    EXPECT_EQ(request.length, 34u);
    const TransferHeader h = ReadHeader(request.data.data(), false);
    EXPECT_EQ(h.messageType, kMessageAckRequest);
    EXPECT_EQ(h.lastSequence, 0u);
    EXPECT_EQ(h.sequence, 2u);
    EXPECT_EQ(h.blockId, 0x01020304u);
}

TEST(TransferDatagrams, MalformedAcknowledgementsAreHeaderErrors) {
    udp_packet ack;
    TransferHeader h = Header(false);
    h.sourceId = "VR0001";
    h.destinationId = "EI0001";
    h.messageType = kMessageAck;
    h.sequence = 3;
    WriteHeader(ack, h);
    TransferHeader read;
    bool shortLength = false;
    EXPECT_EQ(CheckAcknowledgement(ack.data.data(), 34, false, read, shortLength), AckCheck::Ok);
    EXPECT_EQ(CheckAcknowledgement(ack.data.data(), 33, false, read, shortLength), AckCheck::HeaderError);
    udp_packet lower = ack;
    lower.data[0] = 'r';
    EXPECT_EQ(CheckAcknowledgement(lower.data.data(), 34, false, read, shortLength), AckCheck::HeaderError);
    udp_packet unacknowledged = ack;
    unacknowledged.data[1] = 'a';
    EXPECT_EQ(CheckAcknowledgement(unacknowledged.data.data(), 34, false, read, shortLength), AckCheck::HeaderError);
    udp_packet withLast = ack;
    withLast.data[33] = 5;
    EXPECT_EQ(CheckAcknowledgement(withLast.data.data(), 34, false, read, shortLength), AckCheck::HeaderError);
    udp_packet badId = ack;
    badId.data[8] = '1';
    EXPECT_EQ(CheckAcknowledgement(badId.data.data(), 34, false, read, shortLength), AckCheck::HeaderError);
}

TEST(TransferDatagrams, ADescriptorThatDoesNotFitIsRefused) {
    std::vector<udp_packet> queue;
    EXPECT_THROW(QueueTransfer(queue, Header(false), 1, Descriptor("image/png", 1500), "", false), std::length_error);
    EXPECT_THROW(QueueTransfer(queue, Header(false), 1, Descriptor("text/plain", 1100), std::string(3000, 't'), true),
                 std::length_error);
    EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace korvan::iec450
