// The transfer under way: handing out datagrams, acknowledgement requests, confirmations,
// retransmissions and their limits, and the transfers the builders queue.
#include <gtest/gtest.h>

#include "apps/scrindel/test/ScrindelTestSupport.h"
#include "platform/win/Bus.h"

namespace korvan::scrindel {
namespace {

// Drives a MulticastManager by hand, with no socket or timer: the tests play both the sending loop
// and the recorder. Build() queues a transfer of a known length, TakeAll() and Current() draw its
// datagrams and decode their headers, and Ack() hands an acknowledgement back to the same manager.
// They choose the short or long header by the manager's protocol version, which Build() sets. The
// manager keeps its state between steps, so the order of draws and acknowledgements within a test
// is what is being tested.
struct Queue : ::testing::Test {
    test::FakeScreen screen;
    test::FakeNetworkSettings network;
    MulticastManager m{screen, network};

    // A screenshot transfer of `datagrams` datagrams (a picture of incompressible noise).
    void Build(int edition, int datagrams, int port = 60026) {
        m.protocol_version = edition;
        m.protocol_2016_or_later = edition > 0;
        m.multicast_port = port;
        m.image_group = port >= 60026;
        m.system_function_id = "EI0001";
        m.destination_sfi = "VR0001";
        const int block = edition == 2 ? 1020 : 1024;
        // Sizes the noise to spill just into the last datagram. For 3 datagrams of 1024 bytes:
        // 2048 / 3 + 40 = 722 pixels, 2166 bytes, which is over two blocks and leaves room in the
        // third for the picture format and the descriptor. The count is checked below, since it
        // rests on the noise not shrinking.
        const int pixels = (datagrams - 1) * block / 3 + 40;
        QImage noise(pixels, 1, QImage::Format_RGB888);
        // A fixed seed gives the same picture on each run. The shift drops the generator's lowest
        // bits, which repeat quickly and would compress.
        std::uint32_t seed = 12345;
        for (int x = 0; x < pixels; ++x) {
            seed = seed * 1664525u + 1013904223u;
            noise.setPixel(x, 0, seed >> 8);
        }
        screen.grab.picture = noise;
        ASSERT_TRUE(edition == 2 ? m.BuildScreenshotTransfer2018() : m.BuildScreenshotTransfer()) << m.TakeLastError();
        ASSERT_EQ(m.GetQueuedCount(), datagrams);
    }

    // Draws until the manager has nothing to hand out. The final call, the one that returns false,
    // also matters: it moves an acknowledged transfer on to waiting for its confirmation.
    std::vector<iec450::TransferHeader> TakeAll() {
        std::vector<iec450::TransferHeader> out;
        iec450::udp_packet p;
        while (m.TakeNextDatagram(p)) out.push_back(iec450::ReadHeader(p.data.data(), m.GetProtocolVersion() == 2));
        return out;
    }

    // This uses up a datagram; it is not a peek. A second call would give the one after it, or an
    // acknowledgement request.
    iec450::TransferHeader Current() {
        iec450::udp_packet p;
        EXPECT_TRUE(m.TakeNextDatagram(p));
        return iec450::ReadHeader(p.data.data(), m.GetProtocolVersion() == 2);
    }

    // Plays the recorder: a bare header from VR0001, the destination Build() configures, whose
    // sequence is the last datagram received without a gap. A sequence equal to the transfer's
    // last one confirms it; a lower one asks for the rest again. The result tells whether the
    // manager accepted it, not whether the transfer succeeded.
    bool Ack(std::uint32_t block, std::uint32_t sequence, std::string destination = "EI0001") {
        const bool lh = m.GetProtocolVersion() == 2;
        iec450::udp_packet ack;
        iec450::TransferHeader h;
        h.longHeader = lh;
        h.sourceId = "VR0001";
        h.destinationId = destination;
        h.messageType = iec450::kMessageAck;
        h.blockId = block;
        h.sequence = sequence;
        h.lastSequence = 0;
        h.device = 1;
        h.channel = 1;
        iec450::WriteHeader(ack, h);
        const int length = static_cast<int>(iec450::HeaderSize(lh));
        return lh ? m.ProcessAcknowledge2018(ack.data.data(), length, false, 0)
                  : m.ProcessAcknowledge(ack.data.data(), length, false, 0);
    }
};

// Port 60021 lies outside the image group, so no answer is awaited: the transfer closes by itself
// and counts as confirmed. An index of -1 means that no transfer is active.
TEST_F(Queue, UnacknowledgedTransferEndsWithItsLastDatagram) {
    Build(1, 3, 60021);
    EXPECT_EQ(TakeAll().size(), 3u);
    EXPECT_FALSE(m.IsTransferActive());
    EXPECT_EQ(m.GetNextIndex(), -1);
    EXPECT_EQ(m.confirmed_count, 1);
}

TEST_F(Queue, ARecorderThatNeverAnswersGetsThreeRequestsThenTheTransferIsUnconfirmed) {
    Build(1, 2);
    iec450::udp_packet p;
    ASSERT_TRUE(m.TakeNextDatagram(p));
    ASSERT_TRUE(m.TakeNextDatagram(p));
    EXPECT_FALSE(m.TakeNextDatagram(p));  // marks all sent
    EXPECT_TRUE(m.IsAwaitingAcknowledge());
    // After the false above, the same call hands out requests instead of data: a header alone, 34
    // bytes, with the transfer's last sequence number and a last-sequence field of 0. The fourth
    // call finds the three requests used up, returns false and closes the transfer.
    for (int request = 1; request <= 3; ++request) {
        ASSERT_TRUE(m.TakeNextDatagram(p));
        const iec450::TransferHeader h = iec450::ReadHeader(p.data.data(), false);
        EXPECT_EQ(p.length, 34u);
        EXPECT_EQ(h.messageType, iec450::kMessageAckRequest);
        EXPECT_EQ(h.sequence, 2u);
        EXPECT_EQ(h.lastSequence, 0u);
        EXPECT_EQ(m.GetAckRequestCount(), request);
    }
    EXPECT_FALSE(m.TakeNextDatagram(p));
    EXPECT_FALSE(m.IsTransferActive());
    EXPECT_EQ(m.unconfirmed_count, 1);
    EXPECT_FALSE(m.WasLastTransferConfirmed());
}

TEST_F(Queue, RetransmissionResumesAfterTheAcknowledgedDatagram) {
    for (int edition : {0, 1}) {
        Build(edition, 5);
        const std::vector<iec450::TransferHeader> sent = TakeAll();
        // Edition 0 numbers datagrams from 0, edition 1 from 1. With five datagrams, acknowledging
        // the third means sequence 2 or 3, and sending resumes at 3 or 4. The count is 1 on both
        // passes, so it starts afresh with each transfer.
        const std::uint32_t first = edition == 0 ? 0 : 1;
        ASSERT_TRUE(Ack(sent[0].blockId, first + 2));
        EXPECT_EQ(Current().sequence, first + 3) << edition;
        EXPECT_EQ(m.GetRetransmissionCount(), 1);
        // The last number confirms the transfer although only one of the two outstanding datagrams
        // was drawn again.
        ASSERT_TRUE(Ack(sent[0].blockId, first + 4));
        EXPECT_FALSE(m.IsTransferActive());
        EXPECT_TRUE(m.WasLastTransferConfirmed());
    }
}

TEST_F(Queue, AcknowledgementsThatDoNotConcernTheTransferChangeNothing) {
    Build(1, 3);
    const std::vector<iec450::TransferHeader> sent = TakeAll();
    EXPECT_FALSE(Ack(sent[0].blockId, 4));                  // beyond the last sequence number
    EXPECT_FALSE(Ack(sent[0].blockId, 3, "EI0002"));        // another station
    EXPECT_FALSE(Ack(sent[0].blockId + 7, 3));              // an unknown transfer
    EXPECT_TRUE(m.IsAwaitingAcknowledge());
    EXPECT_EQ(m.GetRetransmissionCount(), 0);
    iec450::udp_packet garbage;
    garbage.data.fill(0xFF);
    EXPECT_FALSE(m.ProcessAcknowledge(garbage.data.data(), 34, false, 0));
    EXPECT_FALSE(m.ProcessAcknowledge(garbage.data.data(), -1, false, 0));
    // Only the two unreadable inputs count as header errors. The three refused above were well
    // formed and merely did not apply.
    EXPECT_EQ(m.header_errors, 2);
    // A duplicated confirmation counts once.
    EXPECT_TRUE(Ack(sent[0].blockId, 3));
    EXPECT_FALSE(Ack(sent[0].blockId, 3));
    EXPECT_EQ(m.confirmed_count, 1);
}

// Three requests for the rest are granted. The fourth is still accepted, hence the true result,
// but it ends the transfer as unconfirmed. Nothing is drawn in between, so the requests themselves
// are counted, not the datagrams sent again.
TEST_F(Queue, TheFourthRetransmissionRequestGivesUp) {
    Build(1, 4);
    const std::uint32_t block = TakeAll()[0].blockId;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Ack(block, 1));
    ASSERT_TRUE(Ack(block, 1));
    EXPECT_FALSE(m.IsTransferActive());
    EXPECT_EQ(m.unconfirmed_count, 1);
}

TEST_F(Queue, ThePreviousTransfersIdentifierRestartsTheCurrentOne) {
    Build(1, 2);
    const std::uint32_t previous = TakeAll()[0].blockId;
    ASSERT_TRUE(Ack(previous, 2));
    Build(1, 3);
    TakeAll();
    // An acknowledgement of datagram 1 of the current transfer would resume at 2. Under the
    // previous identifier the number is not used that way, and the current transfer starts again
    // from 1.
    ASSERT_TRUE(Ack(previous, 1));
    EXPECT_EQ(Current().sequence, 1u);
}

TEST_F(Queue, Edition2018LimitsFollowTheTransferSize) {
    // Each Build() replaces what was queued, so these three need no sending in between. The limit
    // is set when the transfer is built.
    Build(2, 25);
    EXPECT_EQ(m.max_retransmissions, 3);
    Build(2, 45);
    EXPECT_EQ(m.max_retransmissions, 4);
    Build(2, 60);
    EXPECT_EQ(m.max_retransmissions, 6);
    const std::uint32_t block = TakeAll()[0].blockId;
    // Asking for the same place has a limit of its own: the fourth request after datagram 7
    // reaches it, while the limit of 6 retransmissions is still out of reach.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Ack(block, 7));
        EXPECT_EQ(m.GetNextIndex(), 7);
        TakeAll();
    }
    ASSERT_TRUE(Ack(block, 7));
    EXPECT_TRUE(m.max_queries_reached);
    // The limit of retransmissions gives a sent-out transfer up.
    Build(2, 25);
    const std::uint32_t b2 = TakeAll()[0].blockId;
    ASSERT_TRUE(Ack(b2, 3));
    EXPECT_FALSE(Ack(b2, 5));  // a datagram not yet sent again
    TakeAll();
    // Requests after 3, 5 and 9 name different places, so the query limit stays out of it. The
    // third reaches the limit of 3 and closes the transfer, one request sooner than in edition 1.
    ASSERT_TRUE(Ack(b2, 5));
    TakeAll();
    ASSERT_TRUE(Ack(b2, 9));
    EXPECT_TRUE(m.max_retransmissions_reached);
    EXPECT_FALSE(m.IsTransferActive());
}

TEST_F(Queue, AFailedScreenCopyStillReachesTheRecorder) {
    screen.grab.copied = false;
    screen.grab.errorCode = 0x80004005u;
    m.system_function_id = "EI0001";
    // The build reports failure yet queues one datagram, so the recorder learns why there is no
    // picture. That datagram carries the same text as TakeLastError().
    EXPECT_FALSE(m.BuildScreenshotTransfer());
    const std::string error = m.TakeLastError();
    EXPECT_EQ(error, "Error MCE-303 (Error code 0x80004005)");
    ASSERT_EQ(m.GetQueuedCount(), 1);
    iec450::udp_packet p;
    ASSERT_TRUE(m.TakeNextDatagram(p));
    const std::uint8_t* d = p.data.data() + 34;
    EXPECT_EQ(d[4] | d[5] | d[6] | d[7], 0);  // file length 0
    EXPECT_EQ(d[9], 3);                       // status
    // The descriptor has 13 fixed bytes, then the content type, here 9 characters, then the status
    // text up to its zero byte.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d + 13 + 9)), error);
}

// Screenshots and charts texts draw on one series of identifiers, and a transfer takes its number
// when it is built.
TEST_F(Queue, ConsecutiveTransfersTakeConsecutiveIdentifiers) {
    Build(1, 1);
    const std::uint32_t a = Current().blockId;
    ASSERT_TRUE(m.BuildChartsTransfer());
    const std::uint32_t b = Current().blockId;
    Build(1, 1);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(Current().blockId, a + 2);
}

// Steps over the short header and the descriptor's fixed part, then over the content type by its
// length in d[12]. It works for the 34-byte header only.
std::string DescriptorText(MulticastManager& m) {
    iec450::udp_packet p;
    EXPECT_TRUE(m.TakeNextDatagram(p));
    const std::uint8_t* d = p.data.data() + 34;
    return std::string(reinterpret_cast<const char*>(d + 13 + d[12]));
}

TEST_F(Queue, ChartsInUseFollowsTheMainProgramAndTheTextsAge) {
    m.system_function_id = "EI0001";
    m.image_identifier = 0;
    m.location = "Bridge";
    // Not running: standby, the placeholder.
    ASSERT_TRUE(m.BuildChartsTransfer());
    std::string text = DescriptorText(m);
    EXPECT_NE(text.find("Source: ECDIS\r\nLocation: Bridge\r\nActive: standby\r\n"), std::string::npos) << text;
    // A window of this class and title is how the manager knows that the main program runs. It
    // lives to the end of the test, so the state is no longer standby from here on.
    win::BusWindow app("TApplication", "KORVAN", [](const win::WindowMessage&) -> win::LRESULT { return 0; });
    // Running, no text yet: unknown at the zero date.
    ASSERT_TRUE(m.BuildChartsTransfer());
    text = DescriptorText(m);
    EXPECT_NE(text.find("Time: Sat, 30 Dec 1899 00:00:00\r\nTime-ms: 0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Active: unknown"), std::string::npos);
    // DateTime counts days, so one minute is 1/1440.
    const DateTime minute = 1.0 / 1440.0;
    // Two separate limits: at 5 minutes the text is still sent but no longer marked active, at 10
    // it is left out as well. The cases do not pin the exact minute of either.
    for (const auto& [age, active] : std::vector<std::pair<double, std::string>>{{1, "yes"}, {5, "no"}, {10, "no"}}) {
        m.SetChartsInUse("chart.chart1=US5MA11M\r\n", UtcNow() - age * minute, true);
        EXPECT_TRUE(m.IsChartsPending());
        ASSERT_TRUE(m.BuildChartsTransfer());
        EXPECT_FALSE(m.IsChartsPending());
        iec450::udp_packet p;
        m.TakeNextDatagram(p);
        // Searches the whole datagram, because the charts text follows the descriptor, where
        // DescriptorText() stops.
        const std::string datagram(reinterpret_cast<const char*>(p.data.data()), p.length);
        EXPECT_NE(datagram.find("Active: " + active), std::string::npos) << age;
        EXPECT_EQ(datagram.find("US5MA11M") != std::string::npos, age < 9) << age;
    }
}

TEST_F(Queue, TheMainProgramsDisappearanceMakesATransferDue) {
    {
        win::BusWindow app("TApplication", "Brisline ECS", [](const win::WindowMessage&) -> win::LRESULT { return 0; });
        // This first check has to see the window: a transfer falls due on the change from running
        // to gone, not on mere absence.
        m.CheckMainProgramGone();
        EXPECT_FALSE(m.IsChartsPending());
    }
    m.CheckMainProgramGone();
    EXPECT_TRUE(m.IsChartsPending());
}

}  // namespace
}  // namespace korvan::scrindel
