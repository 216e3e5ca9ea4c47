// The recorded IEC 61162-450 captures replayed through the receiver.
#include <gtest/gtest.h>
#include <pcap/pcap.h>

#include <string>
#include <vector>

#include "iec450/FrameLayout.h"
#include "iec450/T450Receiver.h"
#include "tests/TestSupport.h"

namespace korvan::iec450 {
namespace {

// Every UDP datagram of a capture file, through the receiver; `portOverride` replaces the
// destination port when not 0.
int Replay(const std::filesystem::path& file, T450Receiver& r, int32_t portOverride = 0) {
    char error[PCAP_ERRBUF_SIZE];
    pcap_t* p = pcap_open_offline(file.c_str(), error);
    // No caller expects -1, so a capture that cannot be opened fails the count check instead of
    // passing as an empty one.
    if (p == nullptr) return -1;
    const int link = pcap_datalink(p);
    pcap_pkthdr* header = nullptr;
    const u_char* data = nullptr;
    int count = 0;
    // A result of 1 means a packet was read; the end of the file and a read error both end the
    // loop.
    while (pcap_next_ex(p, &header, &data) == 1) {
        // The captured length bounds the search, as a packet may have been cut short when it was
        // recorded.
        const auto ref = LocateUdpPayload(data, header->caplen, link);
        if (!ref) continue;
        // The packet data belongs to pcap and lasts only until the next read. The receiver also
        // takes a writable buffer, so it gets a copy of its own.
        std::string payload(reinterpret_cast<const char*>(data) + ref->offset, ref->length);
        r.ProcessDatagram(portOverride ? portOverride : ref->port, payload.data(), static_cast<int>(payload.size()), 0,
                          false, nullptr);
        // Frames without a UDP payload were skipped above, so the result counts datagrams given to
        // the receiver, not packets in the file.
        ++count;
    }
    pcap_close(p);
    return count;
}

TEST(PcapReplay, MultiSentenceCaptureReachesItsQueue) {
    KORVAN_SHARED_DATA_OR_SKIP(file, "iec450/iec-61162-450-nmea-multisentence.pcap");
    T450Receiver r;
    ASSERT_TRUE(r.AddQueue(60104, "IN0001"));
    r.StartScan();
    // No port override here, so the destination port recorded in the capture has to be the queue's
    // 60104.
    ASSERT_EQ(Replay(file, r), 1);
    // The counter goes up once for the datagram, not once for each sentence in it.
    EXPECT_EQ(r.Stats().forwarded, 1u);
    char buffer[1024];
    int size = sizeof buffer;
    ASSERT_TRUE(r.DrainQueue(0, buffer, size));
    const std::string text(buffer, static_cast<size_t>(size));
    // A search limited to position 0 gives 0 only when the text starts with this sentence.
    EXPECT_EQ(text.rfind("$INGLL,5416.4774,N,01201.8283,E,084836.75,A,A*7F\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("$INOSD,110.9,A,9.0,P,0.0,P,,,N*52\r\n"), std::string::npos);
    std::vector<nmea_message> rows;
    r.CopyScanTable(rows);
    ASSERT_FALSE(rows.empty());
    EXPECT_STREQ(rows[0].tag.source, "IN0001");
    // A range, so that the check does not depend on which of these line counts the first row of
    // the table carries.
    EXPECT_GE(rows[0].tag.line_count, 881);
    EXPECT_LE(rows[0].tag.line_count, 888);
    EXPECT_EQ(rows[0].port, 60104);
}

// Both captures match the queue but their rate of turn is written "+000.05": the sentence
// check allows only a minus sign, so each line is a sentence syntax error and nothing is filed.
TEST(PcapReplay, SignedRateOfTurnIsASyntaxError) {
    KORVAN_SHARED_DATA_OR_SKIP(one, "iec450/iec-61162-450-nmea.pcap");
    KORVAN_SHARED_DATA_OR_SKIP(two, "iec450/iec-61162-450-nmea-multitag.pcap");
    T450Receiver r;
    ASSERT_TRUE(r.AddQueue(60002, "HE0001"));
    ASSERT_EQ(Replay(one, r, 60002), 1);
    ASSERT_EQ(Replay(two, r, 60002), 1);
    ErrorCounters expected;
    expected.nmea_syntax = 2;
    // A datagram that gets as far as its lines counts as forwarded even if its line is faulty.
    // Comparing every slot shows that no other counter moved.
    expected.forwarded = 2;
    for (int i = 0; i < ErrorCounters::kSlots; ++i) EXPECT_EQ(r.Stats().Slot(i), expected.Slot(i)) << i;
    EXPECT_FALSE(r.HasQueuedData(0));
}

TEST(PcapReplay, FaultyCapturesAreRejectedWithTheirReasons) {
    struct Case {
        const char* file;
        int32_t category;
        uint32_t ErrorCounters::*slot;
    };
    // The category in a rejected entry is a separate number from the counter, so each case names
    // both; the member pointer selects the counter to read.
    const Case cases[] = {
        {"iec450/iec-61162-450-nmea-wrong-tag-chcksm.pcap", 5, &ErrorCounters::tag_checksum},
        {"iec450/iec-61162-450-nmea-tag-too-long.pcap", 6, &ErrorCounters::tag_syntax},
        {"iec450/iec-61162-450-nmea-sentence-too-long.pcap", 10, &ErrorCounters::nmea_syntax},
        {"iec450/nmea-0183.pcap", 3, &ErrorCounters::udp_header},
    };
    for (const Case& c : cases) {
        KORVAN_SHARED_DATA_OR_SKIP(file, c.file);
        // A new receiver for each capture, so that a count of 1 can only come from that file.
        T450Receiver r;
        ASSERT_TRUE(r.AddQueue(60002, "HE0001"));
        r.StartRejectedCapture();
        ASSERT_EQ(Replay(file, r, 60002), 1) << c.file;
        EXPECT_EQ(r.Stats().*c.slot, 1u) << c.file;
        nmea_rejected entry;
        ASSERT_TRUE(r.TakeRejected(entry)) << c.file;
        EXPECT_EQ(entry.category, c.category) << c.file;
        EXPECT_EQ(T450Receiver::CategoryText(entry.category).empty(), false);
        EXPECT_FALSE(r.HasQueuedData(0));
    }
}

TEST(PcapReplay, BinaryTransfersAreNotSentences) {
    KORVAN_SHARED_DATA_OR_SKIP(file, "iec450/iec-61162-450-binary-type1.pcap");
    T450Receiver r;
    ASSERT_TRUE(r.AddQueue(60002, "EI0001"));
    ASSERT_EQ(Replay(file, r, 60002), 2);
    // Both datagrams fail at the header, before any tag block or source is looked at.
    EXPECT_EQ(r.Stats().udp_header, 2u);
}

}  // namespace
}  // namespace korvan::iec450
