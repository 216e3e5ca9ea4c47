/*
 * Drives the receiver with whole datagrams and checks where each line ends up: in a queue, in a
 * pending group, in the scan table, among the rejected lines, or only in a counter. Feed passes
 * the bytes in and Drain takes the filed sentences out, while the statistics tell why a line is
 * absent. State builds up inside one receiver, so the steps of a test depend on their order, and
 * many drain the queue before the next datagram to keep results apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "iec450/T450Receiver.h"
#include "iec450/test/Iec450TestSupport.h"

namespace korvan::iec450 {
namespace {

using test::Datagram;
using test::kGga;
using test::Sentence;
using test::Tag;

// The receiver takes a writable buffer, so it works on a copy and the caller's text can be fed
// again or compared afterwards.
void Feed(T450Receiver& r, int32_t port, const std::string& bytes, uint32_t dropped = 0) {
    std::string buffer = bytes;
    r.ProcessDatagram(port, buffer.data(), static_cast<int>(buffer.size()), dropped, false, nullptr);
}

// One call returns at most what fits in 1024 bytes, so a long queue needs several. An empty string
// means that the drain gave nothing.
std::string Drain(T450Receiver& r, int index) {
    char buffer[1024];
    int size = sizeof buffer;
    if (!r.DrainQueue(index, buffer, size)) return {};
    return std::string(buffer, static_cast<size_t>(size));
}

// Each test gets a new receiver with one queue, at index 0, so counters start from zero.
struct ReceiverFixture : ::testing::Test {
    T450Receiver r;
    void SetUp() override { ASSERT_TRUE(r.AddQueue(60004, "GP0001")); }
    static std::string Line(const std::string& tag, const std::string& sentence) { return Tag(tag) + sentence + "\r\n"; }
};

TEST(ErrorCounters, AddTakesEverySlotAndLineErrorsAreSlots3To10) {
    for (int slot = 0; slot < ErrorCounters::kSlots; ++slot) {
        ErrorCounters one, sum;
        // Different values in the two operands, so that a sum of 8 can only come from adding, not
        // from copying 7 over 1 or keeping the 1.
        one.Slot(slot) = 7;
        sum.Slot(slot) = 1;
        sum.Add(one);
        for (int i = 0; i < ErrorCounters::kSlots; ++i) EXPECT_EQ(sum.Slot(i), i == slot ? 8u : 0u) << slot;
        EXPECT_EQ(one.AnyLineError(), slot >= 3 && slot <= 10) << slot;
    }
}

TEST_F(ReceiverFixture, ValidLineReachesItsQueue) {
    Feed(r, 60004, Datagram(Line("s:GP0001,n:1", kGga)));
    EXPECT_EQ(Drain(r, 0), kGga + "\r\n");
    EXPECT_EQ(r.Stats().forwarded, 1u);
    ErrorCounters expected;
    expected.forwarded = 1;
    ErrorCounters got;
    r.CopyStatistics(got);
    for (int i = 0; i < ErrorCounters::kSlots; ++i) EXPECT_EQ(got.Slot(i), expected.Slot(i)) << i;
}

TEST_F(ReceiverFixture, OtherPortOrSourceIsIgnoredUnchecked) {
    r.StartRejectedCapture();
    Feed(r, 60001, Datagram(Line("s:GP0001,n:1", kGga)));
    // The sentence has a wrong checksum on purpose. As no queue takes GP0002, the line is ignored
    // before that check, and neither the checksum counter nor the rejected list sees it.
    Feed(r, 60004, Datagram(Line("s:GP0002,n:1", "$GPGGA,bad*00")));
    EXPECT_EQ(r.Stats().ignored, 2u);
    EXPECT_EQ(r.Stats().nmea_checksum, 0u);
    nmea_rejected entry;
    EXPECT_FALSE(r.TakeRejected(entry));
    EXPECT_FALSE(r.HasQueuedData(0));
}

TEST_F(ReceiverFixture, HeaderFaults) {
    r.StartRejectedCapture();
    const std::string line = Line("s:GP0001,n:1", kGga);
    // The header is "UdPbC" and a zero byte. These three lack the zero, have the wrong case, and
    // have another byte in place of the zero.
    Feed(r, 60004, "UdPbC");
    // The explicit length keeps the zero byte, at which a plain string literal would end.
    Feed(r, 60004, std::string("UDPbC\0", 6) + line);
    Feed(r, 60004, "UdPbCx" + line);
    EXPECT_EQ(r.Stats().udp_header, 3u);
    nmea_rejected entry;
    ASSERT_TRUE(r.TakeRejected(entry));
    // Rejected lines come out oldest first, so this is the five-byte datagram.
    EXPECT_EQ(entry.category, 3);
    EXPECT_EQ(entry.line, "UdPbC");
    std::string buffer = Datagram(line);
    bool flag = false;
    // The bytes are valid here; the fault is the one reported by the caller's argument. The flag
    // is set in return, and the 4 dropped datagrams are added to the overflow count.
    r.ProcessDatagram(60004, buffer.data(), static_cast<int>(buffer.size()), 4, true, &flag);
    EXPECT_TRUE(flag);
    EXPECT_EQ(r.Stats().udp_checksum, 1u);
    EXPECT_EQ(r.Stats().udp_overflow, 4u);
}

TEST_F(ReceiverFixture, LineEndsAndMixedLines) {
    const std::string gga2 = Sentence("GNGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    r.StartRejectedCapture();
    // Mixed line ends, with empty lines between them that count as no fault. The two GGA sentences
    // have different talkers, so the second does not replace the first in the queue.
    Feed(r, 60004, Datagram(Tag("s:GP0001,n:1") + kGga + "\n\r\n\r" + Tag("s:GP0001,n:2") + gga2 + "\r" +
                            Tag("s:GP0001,n:3") + "$GPGGA,1*00\n"));
    EXPECT_EQ(Drain(r, 0), kGga + "\r\n" + gga2 + "\r\n");
    // One datagram, counted once, although two of its lines were filed and one was rejected.
    EXPECT_EQ(r.Stats().forwarded, 1u);
    EXPECT_EQ(r.Stats().nmea_checksum, 1u);
    nmea_rejected entry;
    ASSERT_TRUE(r.TakeRejected(entry));
    EXPECT_EQ(entry.category, 11);
    // The rejected entry keeps the tag block but not the line end.
    EXPECT_EQ(entry.line, Tag("s:GP0001,n:3") + "$GPGGA,1*00");
}

TEST_F(ReceiverFixture, TagContentAndDestination) {
    Feed(r, 60004, Datagram(Line("s:GP0001", kGga)));                     // no n:
    EXPECT_EQ(r.Stats().tag_content, 1u);
    Feed(r, 60004, Datagram(Line("d:EI9999,s:GP0001,n:1", kGga)));
    EXPECT_TRUE(r.HasQueuedData(0));
    Drain(r, 0);
    // A line for another station is dropped without counting as a fault: the content counter stays
    // at the 1 from the line without a line count.
    Feed(r, 60004, Datagram(Line("d:EI0005,s:GP0001,n:1", kGga)));
    EXPECT_FALSE(r.HasQueuedData(0));
    EXPECT_EQ(r.Stats().tag_content, 1u);
    // The setting is read while a datagram is processed, so it can change between two of them
    // without adding the queue again.
    r.AcceptForeignDestination = true;
    Feed(r, 60004, Datagram(Line("d:EI0005,s:GP0001,n:1", kGga)));
    EXPECT_TRUE(r.HasQueuedData(0));
    r.AcceptForeignDestination = false;
    Drain(r, 0);
    // The destination in an earlier block of the line than its source and line count: the line
    // is addressed all the same.
    Feed(r, 60004, Datagram(Tag("d:EI0005") + Line("s:GP0001,n:1", kGga)));
    EXPECT_FALSE(r.HasQueuedData(0));
    Feed(r, 60004, Datagram(Tag("d:EI9999") + Line("s:GP0001,n:1", kGga)));
    EXPECT_TRUE(r.HasQueuedData(0));
    Drain(r, 0);
    // Without s: no queue matches; only scanning checks it.
    r.StartScan();
    Feed(r, 60004, Datagram(Line("n:1", kGga)));
    EXPECT_EQ(r.Stats().tag_content, 2u);
}

TEST_F(ReceiverFixture, GroupsAreFiledWholeAndInLineOrder) {
    const std::string a = Sentence("GPGGA,000001,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    const std::string b = Sentence("GPGLL,4916.45,N,12311.12,W,225444,A,A");
    const std::string c = Sentence("GPZDA,201530.00,04,07,2002,00,00");
    Feed(r, 60004, Datagram(Line("s:GP0001,n:1,g:2-2-7", b)));
    EXPECT_FALSE(r.HasQueuedData(0));
    Feed(r, 60004, Datagram(Line("s:GP0001,n:2,g:1-2-7", a)));
    EXPECT_EQ(Drain(r, 0), a + "\r\n" + b + "\r\n");
    // Repeated line 1 keeps the group incomplete until line 3 comes.
    Feed(r, 60004, Datagram(Line("s:GP0001,n:3,g:1-3-7", a)));
    Feed(r, 60004, Datagram(Line("s:GP0001,n:4,g:1-3-7", a)));
    Feed(r, 60004, Datagram(Line("s:GP0001,n:5,g:2-3-7", b)));
    EXPECT_FALSE(r.HasQueuedData(0));
    Feed(r, 60004, Datagram(Line("s:GP0001,n:6,g:3-3-7", c)));
    EXPECT_EQ(Drain(r, 0), a + "\r\n" + b + "\r\n" + c + "\r\n");
    // g with a total of 1 is an ordinary line.
    Feed(r, 60004, Datagram(Line("s:GP0001,n:7,g:1-1-5", a)));
    EXPECT_EQ(Drain(r, 0), a + "\r\n");
    EXPECT_EQ(r.PendingGroupCount(), 0u);
}

TEST_F(ReceiverFixture, SupersededGroupsEndIncomplete) {
    ASSERT_TRUE(r.AddQueue(60004, "GP0002"));
    r.StartRejectedCapture();
    const std::string lineA = Line("s:GP0001,n:1,g:1-2-7", kGga);
    Feed(r, 60004, Datagram(Line("s:GP0002,n:1,g:1-2-3", kGga)));     // another source, untouched
    Feed(r, 60004, Datagram(lineA));
    // Group 8 from the same source ends group 7, whose single line is rejected as incomplete. The
    // open group of GP0002 is left alone, so there is just one entry to take.
    Feed(r, 60004, Datagram(Line("s:GP0001,n:2,g:1-2-8", kGga)));
    EXPECT_EQ(r.Stats().tag_content, 1u);
    nmea_rejected entry;
    ASSERT_TRUE(r.TakeRejected(entry));
    EXPECT_EQ(entry.category, 13);
    EXPECT_EQ(entry.line + "\r\n", lineA);
    EXPECT_FALSE(r.TakeRejected(entry));
    // An ungrouped line from the same source ends group 8 and is filed itself.
    Feed(r, 60004, Datagram(Line("s:GP0001,n:3", kGga)));
    EXPECT_EQ(r.Stats().tag_content, 2u);
    EXPECT_EQ(Drain(r, 0), kGga + "\r\n");
    EXPECT_EQ(r.PendingGroupCount(), 1u);  // GP0002's group
}

TEST_F(ReceiverFixture, MultiSentenceCountAgainstGroupTotal) {
    const std::string vdm = Sentence("AIVDM,3,1,4,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0", '!');
    // The sentence says it is the first of 3, but the group has a total of 2, which counts as a
    // content fault. With a total of 3 in the next datagram the numbers agree and the group stays
    // open, waiting for the rest.
    Feed(r, 60004, Datagram(Line("s:GP0001,n:1,g:1-2-4", vdm)));
    EXPECT_EQ(r.Stats().tag_content, 1u);
    Feed(r, 60004, Datagram(Line("s:GP0001,n:1,g:1-3-4", vdm)));
    EXPECT_EQ(r.Stats().tag_content, 1u);
    EXPECT_EQ(r.PendingGroupCount(), 1u);
}

TEST(Receiver, FullQueueCountsOverflowOthersStillReceive) {
    T450Receiver r;
    ASSERT_TRUE(r.AddQueue(60001, "GP0001"));
    // Two queues with the same port and source both receive each sentence, which lets one be full
    // while the other still has room.
    ASSERT_TRUE(r.AddQueue(60001, "GP0001"));
    // Fill queue 0 with 1023 alert sentences (never replaced), then drain queue 1 only.
    std::string text;
    for (int i = 0; i < 1023; ++i) {
        text = Tag("s:GP0001,n:1") + Sentence("IIALF,1,1,0,124304.50,A,W,A,,192,1,1,0,LOST TARGET " + std::to_string(i)) + "\r\n";
        Feed(r, 60001, Datagram(text));
    }
    while (r.HasQueuedData(1)) Drain(r, 1);
    // Queue 0 still holds 1023 sentences and queue 1 is empty, so the same line is refused by one
    // and filed by the other, and the overflow counts once.
    Feed(r, 60001, Datagram(text));
    EXPECT_EQ(r.Stats().output_overflow, 1u);
    EXPECT_TRUE(r.HasQueuedData(1));
}

TEST(Receiver, QueuesAndIndexes) {
    T450Receiver r;
    // Port 60000, an identifier of five characters and a null one are all refused, and none leaves
    // a queue behind. Removing queues when there are none returns false.
    EXPECT_FALSE(r.AddQueue(60000, "GP0001"));
    EXPECT_FALSE(r.AddQueue(60001, "GP001"));
    EXPECT_FALSE(r.AddQueue(60001, nullptr));
    EXPECT_FALSE(r.RemoveAllQueues());
    EXPECT_EQ(r.QueueCount(), 0);
    ASSERT_TRUE(r.AddQueue(60001, "GP0001"));
    Feed(r, 60001, Datagram(Tag("s:GP0001,n:1") + kGga + "\r\n"));
    EXPECT_TRUE(r.HasQueuedData(0));
    ASSERT_TRUE(r.AddQueue(60002, "GP0001"));  // adding a queue empties every queue
    EXPECT_FALSE(r.HasQueuedData(0));
    // With two queues the valid indexes are 0 and 1; others give false.
    EXPECT_FALSE(r.HasQueuedData(-1));
    EXPECT_FALSE(r.HasQueuedData(2));
}

TEST(Receiver, ScanTableKeepsTheNewestPerKind) {
    T450Receiver r;
    const std::string gga2 = Sentence("GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    // No queue exists, and none is needed for scanning, but lines that come before the scan starts
    // are not kept.
    Feed(r, 60003, Datagram(Tag("s:GP0001,n:1") + kGga + "\r\n"));
    std::vector<nmea_message> rows;
    r.CopyScanTable(rows);
    EXPECT_TRUE(rows.empty());
    r.StartScan();
    Feed(r, 60003, Datagram(Tag("s:GP0001,n:1") + kGga + "\r\n"));
    Feed(r, 60003, Datagram(Tag("s:GP0001,n:2") + gga2 + "\r\n"));
    Feed(r, 60003, Datagram(Tag("s:GP0001,n:3") + Sentence("GNGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") + "\r\n"));
    r.CopyScanTable(rows);
    // Three lines but two kinds: the second GPGGA takes the place of the first, while GNGGA has a
    // row of its own because the talker is part of the key.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::string(rows[1].sentence), gga2);  // "60003GP0001GPGGA" after "...GNGGA"
    EXPECT_EQ(rows[1].port, 60003);
    // Stopping ends the recording but keeps the rows, so the RMC sentence adds none.
    r.StopScan();
    Feed(r, 60003, Datagram(Tag("s:GP0001,n:1") + Sentence("GPRMC,1,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W") + "\r\n"));
    r.CopyScanTable(rows);
    EXPECT_EQ(rows.size(), 2u);
}

TEST(Receiver, RejectedLinesAreBoundedOldestDropped) {
    T450Receiver r;
    r.StartRejectedCapture();
    // Five more lines than the list can hold, so "bad0" to "bad4" are dropped and "bad5" is the
    // oldest left.
    for (size_t i = 0; i < kMaxRejectedLines + 5; ++i) Feed(r, 60001, "bad" + std::to_string(i));
    EXPECT_EQ(r.RejectedDropped(), 5u);
    nmea_rejected entry;
    ASSERT_TRUE(r.TakeRejected(entry));
    EXPECT_EQ(entry.line, "bad5");
    r.StopRejectedCapture();
    // Plenty of entries were still waiting, so the false shows that stopping discards them.
    EXPECT_FALSE(r.TakeRejected(entry));
}

TEST(Receiver, CategoryTextsAndFilter) {
    EXPECT_EQ(T450Receiver::CategoryText(0), "No error, forwarded");
    EXPECT_EQ(T450Receiver::CategoryText(13), "Incomplete tag message group");
    EXPECT_EQ(T450Receiver::CategoryText(99), "Unknown error");
    // These have no text at all, unlike 99, which has one for an unknown error.
    for (int c : {14, -1, 100}) EXPECT_EQ(T450Receiver::CategoryText(c), "");

    T450Receiver r;
    EXPECT_EQ(r.BuildCaptureFilter(false), "");
    // Added out of order and with 60004 twice: the filter lists each port once, in rising order.
    r.AddQueue(60004, "GP0001");
    r.AddQueue(60001, "GP0001");
    r.AddQueue(60004, "GP0002");
    EXPECT_EQ(r.BuildCaptureFilter(false),
              "ip and udp and ( ( dst port 60001 and dst host 239.192.0.1 ) or ( dst port 60004 and dst host 239.192.0.4 ) )");
    const std::string all = r.BuildCaptureFilter(true);
    EXPECT_NE(all.find("or ( dst port 60016 and dst host 239.192.0.16 ) )"), std::string::npos);
    T450Receiver far;
    // This port is outside the range of the filter, so a queue on it adds no condition and the
    // filter is empty. A running scan needs the full filter whatever queues there are.
    far.AddQueue(60021, "GP0001");
    EXPECT_EQ(far.BuildCaptureFilter(false), "");
    far.StartScan();
    EXPECT_EQ(far.BuildCaptureFilter(false), all);
}

}  // namespace
}  // namespace korvan::iec450
