// Route files as IEC 61162-450 binary file transfers, without a network: the datagrams the
// route file sender makes of a file in each edition, and what the route file receiver makes of
// them when they arrive in order, out of order, repeated, cut, changed, for another station or
// from another source. Also the tag blocks of the report sentences.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <pcap/pcap.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "iec450/FrameLayout.h"
#include "iec450/transfer/TransferDatagrams.h"
#include "platform/win/Bus.h"
#include "platform/win/BusMessages.h"
#include "routeexchange/rtz450/RTZ450Receiver.h"
#include "routeexchange/rtz450/RTZ450Sender.h"
#include "tests/TestSupport.h"

namespace korvan::routeexchange {
namespace {

using iec450::udp_packet;

// The multicast port is fixed at 60021, which is the port the tests hand to ProcessDatagram and
// look for in the 2018 descriptor. Only the device varies, so that a row can set up a receiver
// that listens for another device than the sender's.
std::string NetworkIni(int version, const std::string& own, const std::string& peer, int device = 1) {
    return "[Network]\nsystem_function_id=" + own + "\niec_ip=127.0.0.1\n[RTZ]\nprotocol_version=" +
           std::to_string(version) + "\nmulticast_port=60021\ndestination_sfi=" + peer +
           "\nimage_device=" + std::to_string(device) + "\nimage_channel=1\n";
}

// The pattern repeats every 23 bytes, which does not divide the block size, so blocks put back in
// the wrong place show in the comparison. With blocks of 1024 bytes the second starts with 'M'
// (1024 % 23 = 12) and the third with 'B' (2048 % 23 = 1).
std::string Bytes(size_t n) {
    std::string s(n, ' ');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('A' + i % 23);
    return s;
}

// The datagrams a sender of the edition makes of a file of `size` bytes (none: no file).
std::vector<udp_packet> Transfer(const test::TempProgramFolder& home, int version, long size,
                                 const std::string& name = "route.rtz", const std::string& destination = "EI0002") {
    home.write("Sender.ini", NetworkIni(version, "EI0001", destination));
    RTZ450Sender sender;
    EXPECT_TRUE(sender.LoadConfig(home / "Sender.ini")) << sender.TakeLastError();
    const auto file = home / name;
    // An earlier call may have left a file of this name in the folder. Without the removal a size
    // of -1 would find that file instead of none, while a size of 0 still writes an empty one.
    std::filesystem::remove(file);
    if (size >= 0) home.write(name, Bytes(static_cast<size_t>(size)));
    // The result is not checked, because a missing or empty file also yields a datagram, the one
    // carrying the error text.
    sender.PrepareFile(file);
    std::vector<udp_packet> out;
    udp_packet p;
    bool done = false;
    while (sender.TakeNextDatagram(p, done)) out.push_back(p);
    // The call that ends the loop returns false and must also report the transfer as done.
    EXPECT_TRUE(done);
    return out;
}

// Reads four bytes, highest first: 00 00 EA 75 gives 60021. The casts come before the shifts
// because a byte is otherwise promoted to int, where a first byte of 0x80 or more would be shifted
// into the sign. The caller keeps at + 3 inside the data.
uint32_t Big32(const udp_packet& p, int at) {
    return uint32_t(p.data[at]) << 24 | uint32_t(p.data[at + 1]) << 16 | uint32_t(p.data[at + 2]) << 8 | p.data[at + 3];
}

struct SenderRow {
    const char* legend;
    int version;
    // Bytes of file content; -1 stands for a missing file and 0 for an empty one.
    long size;
    const char* name;
    // Whole datagram lengths, header included, one for each datagram expected. The first also
    // holds the descriptor, so 100 bytes in the 2016 edition make 34 + 38 + 100 = 172.
    std::vector<uint32_t> lengths;
    // 0 in the 2011 edition and 1 in the other two; the last sequence number follows from it and
    // the number of datagrams.
    uint32_t firstSequence;
    std::string mediaType;
    std::string text;  // content line or error text of the descriptor
    // 0 when a file is carried. Any other value goes with an error text in place of the content
    // line and an announced file length of 0.
    uint16_t status;
};

struct ReceiverRow {
    const char* legend;
    int version;
    long size;                        // of the file sent; -1: no file
    std::vector<int> order;           // datagram indices as delivered; 100 + i: of a second, one-datagram transfer
    // Applied to the row's own transfer only; the second transfer, reached through indices from
    // 100, stays as sent.
    std::function<void(std::vector<udp_packet>&)> alter;  // changes on the way
    std::string receiverIni;          // empty: version, own EI0002, peer EI0001
    uint32_t capturedDrops;           // reported with every datagram
    bool finish;                      // FinishTransfer after the delivery
    int files;                        // saved and announced
    const char* extension;            // of the saved file
    // In the order dropped datagrams, header errors, image block errors, checksum errors; {}
    // expects all of them to stay at zero.
    FileReceiverCounts counts;
    std::string destination = "EI0002";
};

// Both halves are table driven. The first checks the sender's bytes against fixed offsets; the
// second feeds such datagrams, altered or reordered, to a fresh receiver for each row and compares
// files, announcements and counts.
TEST(RouteFileTransfer, EveryEditionCutsAndPutsBackTogetherAsTheWireFormatSays) {
    test::TempProgramFolder home;
    // ---- The sender's datagrams ----
    const std::vector<SenderRow> sent = {
        {"B bytes in one datagram", 1, 1024, "route.rtz", {34 + 38 + 1024}, 1, "application/xml", "RTZ/1.0\r\n", 0},
        {"B + 1 bytes in two", 1, 1025, "route.rtz", {34 + 38 + 1024, 35}, 1, "application/xml", "RTZ/1.0\r\n", 0},
        {"2 B bytes in two, the second full", 1, 2048, "route.rtz", {1096, 34 + 1024}, 1, "application/xml", "RTZ/1.0\r\n", 0},
        {"100 bytes, 2016", 1, 100, "route.rtz", {172}, 1, "application/xml", "RTZ/1.0\r\n", 0},
        {"100 bytes, 2011", 0, 100, "route.rtz", {172}, 0, "application/xml", "RTZ/1.0\r\n", 0},
        {"100 bytes, 2018", 2, 100, "route.rtz", {178}, 1, "application/xml", "RTZ/1.0\r\n", 0},
        {"3000 bytes, 2016", 1, 3000, "route.rtz", {1096, 1058, 986}, 1, "application/xml", "RTZ/1.0\r\n", 0},
        {"3000 bytes, 2011", 0, 3000, "route.rtz", {1096, 1058, 986}, 0, "application/xml", "RTZ/1.0\r\n", 0},
        {"3000 bytes, 2018", 2, 3000, "route.rtz", {1098, 1058, 998}, 1, "application/xml", "RTZ/1.0\r\n", 0},
        {"package in mixed case", 1, 10, "route.RtZp", {34 + 39 + 10}, 1, "application/zip", "RTZP/1.0\r\n", 0},
        {"no extension", 1, 10, "route", {34 + 38 + 10}, 1, "application/xml", "RTZ/1.0\r\n", 0},
        {"missing file: one error datagram", 1, -1, "route.rtz", {34 + 14 + 15 + 14}, 1, "application/xml",
         "Error MCET-303", 3},
        {"empty file: one error datagram", 1, 0, "route.rtz", {34 + 14 + 15 + 14}, 1, "application/xml",
         "Error MCET-307", 1},
    };
    for (const SenderRow& r : sent) {
        SCOPED_TRACE(r.legend);
        const std::vector<udp_packet> d = Transfer(home, r.version, r.size, r.name);
        // Stops the test here on a mismatch, since the loop below indexes the expected lengths by
        // datagram.
        ASSERT_EQ(d.size(), r.lengths.size());
        // The 2018 header is four bytes longer. Two of them come before the block id, which moves
        // the id from 22 to 24 and the sequence numbers from 26 and 30 to 28 and 32. The block
        // shrinks with it to 1020 bytes: 3000 bytes go out as 1020 + 1020 + 960.
        const bool longHeader = r.version == 2;
        const int h = longHeader ? 38 : 34;
        for (size_t i = 0; i < d.size(); ++i) {
            EXPECT_EQ(d[i].length, r.lengths[i]) << i;
            EXPECT_EQ(std::memcmp(d[i].data.data(), "RaUdP\0", 6), 0);
            EXPECT_EQ(Big32(d[i], longHeader ? 28 : 26), r.firstSequence + i);
            // Every datagram repeats the last sequence number: three datagrams end at 3 when
            // numbered from 1 and at 2 when numbered from 0.
            EXPECT_EQ(Big32(d[i], longHeader ? 32 : 30), r.firstSequence + d.size() - 1);
        }
        const iec450::DescriptorFields f = iec450::ReadDescriptorFields(d[0].data.data() + h, longHeader);
        EXPECT_EQ(f.status, r.status);
        EXPECT_EQ(f.fileLength, r.status == 0 ? uint32_t(r.size) : 0u);
        // The media type has no zero of its own, so its length comes from the descriptor. It
        // starts 13 bytes in for all editions.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(d[0].data.data()) + h + 13, f.typeLength), r.mediaType);
        // The 2018 edition has two more bytes between media type and text, which makes its
        // descriptor 13 + 15 + 2 + 10 = 40 bytes instead of 38.
        const char* text = reinterpret_cast<const char*>(d[0].data.data()) + h + 13 + f.typeLength + (longHeader ? 2 : 0);
        EXPECT_EQ(std::string(text), r.text);
        EXPECT_EQ(d[0].data[h + f.length - 1], 0) << "the descriptor ends with the text's zero";
        if (longHeader) {
            EXPECT_EQ(d[0].data[h + 10] << 8 | d[0].data[h + 11], 60021) << "the port in the descriptor";
        }
    }
    // Two transfers of one sender carry consecutive block ids.
    {
        home.write("Sender.ini", NetworkIni(1, "EI0001", "EI0002"));
        home.write("a.rtz", "a");
        RTZ450Sender sender;
        ASSERT_TRUE(sender.LoadConfig(home / "Sender.ini"));
        udp_packet first, second;
        bool done = false;
        ASSERT_TRUE(sender.PrepareFile(home / "a.rtz") && sender.TakeNextDatagram(first, done));
        // The sender is free as soon as the last datagram is taken, before done has been reported.
        // Done is then true for one call only, so a caller has to act on it at that call.
        EXPECT_FALSE(sender.IsBusy()) << "all handed out";
        EXPECT_FALSE(sender.TakeNextDatagram(first, done));
        EXPECT_TRUE(done);
        EXPECT_FALSE(sender.TakeNextDatagram(first, done));
        EXPECT_FALSE(done) << "once done, nothing more";
        ASSERT_TRUE(sender.PrepareFile(home / "a.rtz") && sender.TakeNextDatagram(second, done));
        // The block id starts at 22 in the short header. The comparison also relies on the calls
        // that returned false leaving the first datagram as it was.
        EXPECT_EQ(Big32(second, 22), Big32(first, 22) + 1);
    }

    // ---- The receiver's outcomes ----
    auto corrupt = [](int index, int at, uint8_t value) {
        // Captures by copy, because the returned function is stored in a row and runs long after
        // the arguments are gone. For example, corrupt(0, 34 + 13 + 15 + 6, '1') hits the last
        // digit of "RTZ/1.0" and makes it "RTZ/1.1".
        return [=](std::vector<udp_packet>& d) { d[static_cast<size_t>(index)].data[static_cast<size_t>(at)] = value; };
    };
    // Overwrites the last sequence number at 30 in every datagram, highest byte first, so it fits
    // the short header only. 70000 becomes 00 01 11 70 and announces 70000 blocks of 1024 bytes,
    // about 71.7 million bytes; with 0xFFFFFFFF, adding one in 32 bits would wrap to zero.
    auto setLast = [](uint32_t last) {
        return [=](std::vector<udp_packet>& d) {
            for (udp_packet& p : d)
                for (int i = 0; i < 4; ++i) p.data[static_cast<size_t>(30 + i)] = static_cast<uint8_t>(last >> (24 - 8 * i));
        };
    };
    // A transfer is judged when its last datagram arrives. In the order 1, 3, 2 one datagram is
    // missing at 3; the late 2 is then held alone, lacking two more when the next transfer
    // displaces it, which gives 1 + 2 = 3. The short header names no device, so with a descriptor
    // for another device datagrams 2 and 3 are still held and one counts as dropped; the 2018
    // header lets all three be ignored.
    const std::vector<ReceiverRow> received = {
        {"1, 2, 3", 1, 3000, {0, 1, 2}, {}, "", 0, false, 1, ".rtz", {}},
        {"2, 1, 3", 1, 3000, {1, 0, 2}, {}, "", 0, false, 1, ".rtz", {}},
        {"1, 3, 2: counted at 3, then 2 abandoned by the next transfer", 1, 3000, {0, 2, 1, 100}, {}, "", 0, false, 1,
         ".rtz", {3, 0, 0, 0}},
        {"1, 2, 2, 3", 1, 3000, {0, 1, 1, 2}, {}, "", 0, false, 1, ".rtz", {}},
        {"one datagram twice: saved twice", 1, 100, {0, 0}, {}, "", 0, false, 2, ".rtz", {}},
        {"2011 edition numbered from 0", 0, 3000, {1, 0, 2}, {}, "", 0, false, 1, ".rtz", {}},
        {"2018 edition", 2, 3000, {0, 1, 2}, {}, "", 0, false, 1, ".rtz", {}},
        {"a package", 1, 3000, {0, 1, 2}, {}, "", 0, false, 1, ".rtzp", {}},
        {"an error text for a content line", 1, -1, {0}, {}, "", 0, false, 0, "", {0, 0, 1, 0}},
        {"to every station", 1, 100, {0}, {}, "", 0, false, 1, ".rtz", {}, "XXXXXX"},
        {"to another station: ignored", 1, 100, {0}, {}, "", 0, false, 0, "", {}, "EI0099"},
        {"content line 1.1: saved without extension", 1, 100, {0}, corrupt(0, 34 + 13 + 15 + 6, '1'), "", 0, false, 1, "",
         {}},
        {"capture drops counted though the frame is refused", 1, 100, {0}, corrupt(0, 0, 'X'), "", 5, false, 0, "",
         {5, 1, 0, 0}},
        {"UdPbC token: header error", 1, 100, {0}, [](std::vector<udp_packet>& d) { std::memcpy(d[0].data.data(), "UdPbC", 5); },
         "", 0, false, 0, "", {0, 1, 0, 0}},
        {"message type 2: header error", 1, 100, {0}, corrupt(0, 21, 2), "", 0, false, 0, "", {0, 1, 0, 0}},
        {"source id with a digit first: header error", 1, 100, {0}, corrupt(0, 8, '9'), "", 0, false, 0, "",
         {0, 1, 0, 0}},
        {"header version 3: counted, read on", 1, 100, {0}, corrupt(0, 7, 3), "", 0, false, 1, ".rtz", {0, 1, 0, 0}},
        {"1461 bytes: image block error", 1, 100, {0}, [](std::vector<udp_packet>& d) { d[0].length = 1461; }, "", 0,
         false, 0, "", {0, 0, 1, 0}},
        {"shorter than the header: image block error", 1, 100, {0}, [](std::vector<udp_packet>& d) { d[0].length = 33; },
         "", 0, false, 0, "", {0, 0, 1, 0}},
        {"maximum sequence number 2^32-1: image block error", 1, 100, {0}, setLast(0xFFFFFFFFu), "", 0, false, 0, "",
         {0, 0, 1, 0}},
        {"more than 64 MB announced: image block error", 1, 100, {0}, setLast(70000), "", 0, false, 0, "",
         {0, 0, 1, 0}},
        {"last datagram lost: abandoned by FinishTransfer", 1, 3000, {0, 1}, {}, "", 0, true, 0, "", {1, 0, 0, 0}},
        {"2016, descriptor for another device: held, then abandoned", 1, 3000, {0, 1, 2}, {},
         NetworkIni(1, "EI0002", "EI0001", 2), 0, true, 0, "", {1, 0, 0, 0}},
        {"2018, header for another device: all ignored", 2, 3000, {0, 1, 2}, {}, NetworkIni(2, "EI0002", "EI0001", 2), 0,
         true, 0, "", {}},
        {"peer XXXXXX hears other stations", 1, 100, {0}, {}, NetworkIni(1, "EI0002", "XXXXXX"), 0, false, 1, ".rtz", {}},
        {"peer XXXXXX does not hear itself", 1, 100, {0}, {}, NetworkIni(1, "EI0001", "XXXXXX"), 0, false, 0, "", {},
         "XXXXXX"},
    };
    for (const ReceiverRow& r : received) {
        SCOPED_TRACE(r.legend);
        // Rows have no file name of their own; the expected extension decides whether a package is
        // sent.
        const std::string name = std::string(r.extension) == ".rtzp" ? "route.rtzp" : "route.rtz";
        std::vector<udp_packet> d = Transfer(home, r.version, r.size, name, r.destination);
        std::vector<udp_packet> second = Transfer(home, r.version, 10, "second.rtz", r.destination);
        // The changed byte is the lowest of the block id, at 22 to 25 in the short header and 24
        // to 27 in the long one. With equal ids the second transfer could be taken for part of the
        // first.
        second[0].data[r.version == 2 ? 27 : 25] ^= 1;  // senders made in one second start from one block id
        if (r.alter) r.alter(d);
        home.write("Receiver.ini", r.receiverIni.empty() ? NetworkIni(r.version, "EI0002", "EI0001") : r.receiverIni);
        // A folder for each row, numbered by its place in the table, keeps files saved by earlier
        // rows away from this one.
        const auto folder = home / ("in" + std::to_string(&r - received.data()));
        std::filesystem::create_directories(folder);
        int announced = 0;
        // Counts the messages that announce a saved file. The window is declared before the
        // receiver, so it is destroyed after it and its handle stays valid for as long as the
        // receiver exists.
        win::BusWindow owner("ReceiverTestOwner", "", [&](const win::WindowMessage& m) -> win::LRESULT {
            if (m.msg == win::WM_RTZ_FILE_RECEIVED) ++announced;
            return 0;
        }, false);
        RTZ450Receiver receiver;
        receiver.SetOwnerWindow(owner.Handle());
        receiver.SetTransferFolder(folder);
        ASSERT_TRUE(receiver.LoadConfig(home / "Receiver.ini")) << receiver.TakeLastError();
        for (int i : r.order) {
            // ProcessDatagram takes a writable buffer, so each delivery gets its own copy; a row
            // that delivers an index twice then sends the same bytes both times.
            udp_packet p = i >= 100 ? second[static_cast<size_t>(i - 100)] : d[static_cast<size_t>(i)];
            bool rejected = false;
            // True is expected for ignored and refused datagrams too. What became of them shows
            // only in the files and the counts.
            EXPECT_TRUE(receiver.ProcessDatagram(60021, p.data.data(), &rejected, false, r.capturedDrops,
                                                 static_cast<int32_t>(p.length)));
        }
        if (r.finish) receiver.FinishTransfer();
        // Announcements come through the event loop, so it has to be run before they are counted.
        // The wait ends once enough have come, or after 20 rounds.
        for (int spin = 0; spin < 20 && announced < r.files; ++spin) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::vector<std::string> names;
        for (std::string n; receiver.TakeReceivedFile(n);) names.push_back(n);
        // The second transfer's file comes last and has other content, so it is left out of the
        // checks on the first. In the row 1, 3, 2 it is the only file and nothing remains to
        // compare. With no files at all the subtraction would wrap, which the test for an empty
        // list below catches.
        const size_t firstTransferFiles = r.order.size() > 0 && r.order.back() >= 100 ? names.size() - 1 : names.size();
        EXPECT_EQ(static_cast<int>(names.size()), r.files);
        EXPECT_EQ(announced, r.files);
        if (!names.empty() && firstTransferFiles > 0) {
            EXPECT_EQ(std::filesystem::path(names[0]).extension().string(), r.extension);
            // rfind with position 0 looks only at the start, so 0 means the name begins with this
            // prefix.
            EXPECT_EQ(std::filesystem::path(names[0]).stem().string().rfind("ReceivedRoute", 0), 0u);
            EXPECT_EQ(test::readFile(names[0]), Bytes(static_cast<size_t>(r.size))) << "byte for byte";
        }
        const FileReceiverCounts c = receiver.Counts();
        EXPECT_EQ(c.droppedDatagrams, r.counts.droppedDatagrams);
        EXPECT_EQ(c.headerErrors, r.counts.headerErrors);
        EXPECT_EQ(c.imageBlockErrors, r.counts.imageBlockErrors);
        EXPECT_EQ(c.checksumErrors, r.counts.checksumErrors);
        // Holds without FinishTransfer as well: a completed, refused or ignored transfer leaves
        // nothing behind.
        EXPECT_EQ(receiver.HeldDatagramCount(), 0u);
    }
}

// No transfer folder and no owner window are set here; the file must still be saved and handed out
// through TakeReceivedFile.
TEST(RouteFileTransfer, WithoutATransferFolderFilesGoToTheProgramFolder) {
    test::TempProgramFolder home;
    std::vector<udp_packet> d = Transfer(home, 1, 100, "route.rtz");
    home.write("Receiver.ini", NetworkIni(1, "EI0002", "EI0001"));
    RTZ450Receiver receiver;
    ASSERT_TRUE(receiver.LoadConfig(home / "Receiver.ini")) << receiver.TakeLastError();
    bool rejected = false;
    receiver.ProcessDatagram(60021, d[0].data.data(), &rejected, false, 0, static_cast<int32_t>(d[0].length));
    std::string name;
    ASSERT_TRUE(receiver.TakeReceivedFile(name)) << receiver.TakeLastError();
    EXPECT_EQ(std::filesystem::path(name).parent_path(), home.path());
    EXPECT_EQ(test::readFile(name), Bytes(100));
}

TEST(RouteFileTransfer, ScreenSenderTransfersOfTheSharedCapturesAreRefused) {
    // Skips the test where the shared capture is not available.
    KORVAN_SHARED_DATA_OR_SKIP(capture, "iec450/iec-61162-450-binary-type1.pcap");
    test::TempProgramFolder home;
    home.write("Network.ini", NetworkIni(2, "VR0001", "EI0001"));
    RTZ450Receiver receiver;
    receiver.SetTransferFolder(home.path());
    ASSERT_TRUE(receiver.LoadConfig(home / "Network.ini"));
    char error[PCAP_ERRBUF_SIZE];
    pcap_t* file = pcap_open_offline(capture.c_str(), error);
    ASSERT_NE(file, nullptr) << error;
    pcap_pkthdr* header = nullptr;
    const u_char* data = nullptr;
    int frames = 0;
    while (pcap_next_ex(file, &header, &data) == 1) {
        // Uses the captured length, not the length on the wire, since only that many bytes are in
        // the buffer.
        const auto at = iec450::LocateUdpPayload(data, header->caplen, pcap_datalink(file));
        ASSERT_TRUE(at);
        // libpcap's data is valid only until the next read and is const, so the payload is copied.
        // The zero added behind it is not part of the length passed on.
        std::vector<uint8_t> payload(data + at->offset, data + at->offset + at->length);
        payload.push_back(0);
        receiver.ProcessDatagram(60021, payload.data(), nullptr, false, 0, static_cast<int32_t>(at->length));
        ++frames;
    }
    pcap_close(file);
    // The loop also ends on a read error, so the number of frames shows that the capture was read
    // to its end.
    EXPECT_EQ(frames, 2);
    // The first carries 1470 bytes, more than a datagram holds; the second is no route transfer.
    EXPECT_EQ(receiver.Counts().imageBlockErrors, 1);
    EXPECT_EQ(receiver.Counts().headerErrors, 1) << "\"RrUdP\" is not a route file transfer";
    std::string name;
    EXPECT_FALSE(receiver.TakeReceivedFile(name));
}

// The counter is shared state outside the sender, so the test sets it first and the order of the
// calls matters. It goes from 999 to 1, not to 0. The second argument adds the destination to the
// tag block, the third the checksum to the sentence.
TEST(RouteFileTransfer, TaggedSentencesShareOneLineCounter) {
    test::TempProgramFolder home;
    home.write("Network.ini", NetworkIni(1, "EI0001", "EI0002"));
    RTZ450Sender sender;
    ASSERT_TRUE(sender.LoadConfig(home / "Network.ini"));
    TagBlockLineCounter = 998;
    // Both checksums are the XOR of the characters before the star, without the leading backslash
    // or dollar sign: 04 for "s:EI0001,n:998" and 0C for the sentence.
    EXPECT_EQ(sender.BuildTaggedSentence("$EIHBT,30,A,0", false, true), "\\s:EI0001,n:998*04\\$EIHBT,30,A,0*0C\r\n");
    EXPECT_EQ(sender.BuildTaggedSentence("$EIRRT,Q,,,,,", true, true).substr(0, 25), "\\s:EI0001,d:EI0002,n:999*");
    EXPECT_EQ(sender.BuildTaggedSentence("$", true, true), "") << "too short: no line used";
    // Number 1 follows 999 directly, which shows that the refused sentence in between did not
    // advance the counter.
    EXPECT_EQ(sender.BuildTaggedSentence("$EIHBT,30,A,1", false, false), "\\s:EI0001,n:1*0D\\$EIHBT,30,A,1\r\n");
    EXPECT_EQ(TagBlockLineCounter, 2);
}

// The allowed range has 16384 ports, 64 of them excluded. If ports were drawn evenly without the
// exclusion, 20000 draws would hit the excluded ones about 78 times, so a missing exclusion would
// hardly go unnoticed. No configuration is needed for the call.
TEST(RouteFileTransfer, SourcePortsKeepOutOfTheTransmissionGroupPorts) {
    RTZ450Sender sender;
    for (int i = 0; i < 20000; ++i) {
        int32_t port = 0;
        ASSERT_TRUE(sender.GetSourcePort(port));
        ASSERT_TRUE(port >= 49152 && port <= 65535) << port;
        ASSERT_FALSE(port >= 60001 && port <= 60064) << port;
    }
}

}  // namespace
}  // namespace korvan::routeexchange
