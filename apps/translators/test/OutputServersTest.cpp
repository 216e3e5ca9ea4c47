// The TCP output servers: the banner, blocks to every client, and a client that never reads,
// which holds back only its own output, with no more than one cycle's blocks waiting for it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/translators/common/OutputServers.h"
#include "apps/translators/test/TranslatorNetTestSupport.h"

namespace korvan::translators {
namespace {

// Two outputs whose queues never run dry: every drain gives one block of sentences.
struct EndlessSource : OutputQueueSource {
    // Blocks taken from each output. The test reads these counters to see whether a send went back
    // to the queue or left it alone.
    long drained[2] = {0, 0};
    bool HasQueuedData(int) const override { return true; }
    // The capacity argument goes in as the room in the buffer and comes back as the bytes written,
    // so it must be read before it is overwritten at the end.
    bool DrainQueue(int output, char* buffer, int& capacity) override {
        const std::string sentence = "$GPTXT,01,01,01,endless*00\r\n";
        int used = 0;
        // The strict comparison keeps the block below the capacity and made of whole sentences.
        // With a capacity of 4800, 171 sentences of 28 bytes fit, 4788 bytes in all.
        while (used + static_cast<int>(sentence.size()) < capacity) {
            std::memcpy(buffer + used, sentence.data(), sentence.size());
            used += static_cast<int>(sentence.size());
        }
        capacity = used;
        ++drained[output];
        return true;
    }
};

// Keeps just the latest text, so each expectation on it must follow directly after the call that
// reported it.
struct Recorder : TranslatorStatus {
    std::string last;
    void SetStatus(const std::string& text, bool) override { last = text; }
};

// A client with a tiny receive buffer that never reads.
int StalledClient(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Set before the connection is made, because the receive window offered to the server follows
    // from this buffer. The smaller it is, the sooner the server's bytes have to wait.
    const int small = 1024;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
    // The handshake is completed by the kernel against the listening socket, so the client can be
    // connected here before the server's event loop has taken it in. The caller keeps the
    // descriptor open for the whole test and closes it.
    return fd;
}

// Output 0 has the client that never reads, output 1 one that is polled in every turn. Both are
// sent to equally often, so the two drain counters show whether the stall on one reaches the
// other.
TEST(OutputServers, AClientThatNeverReadsHoldsBackOnlyItsOwnOutput) {
    Recorder status;
    OutputServers servers(2, "Transvik", status);
    ASSERT_TRUE(servers.OpenOutput(0, "127.0.0.1", 12971));
    ASSERT_TRUE(servers.OpenOutput(1, "127.0.0.1", 12972));
    // With two outputs only the indexes 0 and 1 are valid. The message repeats the index as given,
    // whereas the message for a failed port below names output 0 as port 1.
    EXPECT_FALSE(servers.OpenOutput(5, "127.0.0.1", 12973));
    EXPECT_EQ(status.last, "Error QVE-201: Illegal ouput port ID 5");
    // A second set of servers asks for the port that the first still holds, so opening it fails.
    // Only the start of the message is compared.
    OutputServers busy(1, "Transvik", status);
    EXPECT_FALSE(busy.OpenOutput(0, "127.0.0.1", 12971));
    EXPECT_EQ(status.last.rfind("Error QVE-200 (port 1): ", 0), 0u) << status.last;

    const int stalled = StalledClient(12971);
    test::OutputClient reader;
    ASSERT_TRUE(reader.Connect(12972, 5000));
    // The servers share this thread and count their clients only when events are processed. Both
    // must be there before the loop below, which uses Client(0) without a check.
    while (servers.GetOutputServer(0)->ClientCount() < 1 || servers.GetOutputServer(1)->ClientCount() < 1)
        QCoreApplication::processEvents();

    EndlessSource source;
    QElapsedTimer clock;
    clock.start();
    // Stays -1 until bytes first wait for the stalled client, then holds the number of blocks
    // output 0 had given by then.
    long stuckSince = -1;
    while (clock.elapsed() < 20000) {
        servers.SendOutput(0, source, nullptr);
        servers.SendOutput(1, source, nullptr);
        QCoreApplication::processEvents();
        // Reads without waiting, which keeps the good client's socket empty and the loop fast.
        reader.Poll(0);
        const long before = source.drained[0];
        if (stuckSince < 0 && servers.GetOutputServer(0)->Client(0)->BytesWaiting() > 0) stuckSince = before;
        // If the stall began at block 40, the loop goes on until output 1 has given at least 241,
        // far beyond the point where output 0 stopped. The clock ends it otherwise.
        if (stuckSince >= 0 && source.drained[1] > stuckSince + 200) break;
    }
    ASSERT_GE(stuckSince, 0) << "the stalled client never filled its socket";
    // From here on output 0 must stand still. The next 200 rounds offer it a full queue each time,
    // and one more drained block would change the count.
    const long heldAt = source.drained[0];
    for (int i = 0; i < 200; ++i) {
        servers.SendOutput(0, source, nullptr);
        servers.SendOutput(1, source, nullptr);
        QCoreApplication::processEvents();
        reader.Poll(0);
    }
    EXPECT_EQ(source.drained[0], heldAt) << "no new block for the stalled output";
    // What waits is limited to the blocks of a single cycle, so a client that stays connected
    // without reading cannot make the memory grow.
    EXPECT_LE(servers.GetOutputServer(0)->Client(0)->BytesWaiting(),
              static_cast<size_t>(OutputServers::kBlocksPerCycle * kOutputBlockCapacity));
    EXPECT_GT(source.drained[1], stuckSince + 200) << "the other output goes on";
    EXPECT_EQ(reader.Lines().front(), "Transvik");
    ::close(stalled);
}

// A cycle takes every block its output holds, hands each to the monitor, and each client gets
// them in one piece, in order.
TEST(OutputServers, ACycleWritesEveryWaitingBlockToEachClient) {
    struct CountedSource : OutputQueueSource {
        int left = 3;
        bool HasQueuedData(int) const override { return left > 0; }
        bool DrainQueue(int, char* buffer, int& capacity) override {
            if (left == 0) return false;
            // The decrement takes effect after the value is used, so the blocks are numbered
            // 4-3=1, 4-2=2 and 4-1=3.
            const std::string line = "$GPTXT,01,01,01,block " + std::to_string(4 - left--) + "*00\r\n";
            std::memcpy(buffer, line.data(), line.size());
            capacity = static_cast<int>(line.size());
            return true;
        }
    } source;
    struct Monitor : OutputMonitor {
        std::vector<std::string> blocks;
        // Only a pointer is passed, so the copy runs to the terminating NUL.
        void OutputBlock(int, const char* block) override { blocks.emplace_back(block); }
    } monitor;
    Recorder status;
    OutputServers servers(1, "Transvik", status);
    ASSERT_TRUE(servers.OpenOutput(0, "127.0.0.1", 12974));
    std::vector<test::OutputClient> clients(2);
    for (test::OutputClient& c : clients) ASSERT_TRUE(c.Connect(12974, 5000));
    while (servers.GetOutputServer(0)->ClientCount() < 2) QCoreApplication::processEvents();
    for (test::OutputClient& c : clients) {  // the banners have gone
        // Up to 50 turns of 20 ms, about a second. Events must be processed in each turn, since
        // the server writes from this same thread.
        for (int i = 0; i < 50 && c.Lines().empty(); ++i) {
            QCoreApplication::processEvents();
            c.Poll(20);
        }
    }
    // One call has to empty the source: there is no second send that could bring the missing
    // blocks.
    servers.SendOutput(0, source, &monitor);
    EXPECT_EQ(monitor.blocks.size(), 3u);
    for (test::OutputClient& c : clients) {
        // Four lines are awaited, the banner and the three blocks.
        for (int i = 0; i < 50 && c.Lines().size() < 4; ++i) {
            QCoreApplication::processEvents();
            c.Poll(20);
        }
        const std::vector<std::string> expected = {"Transvik", "$GPTXT,01,01,01,block 1*00", "$GPTXT,01,01,01,block 2*00",
                                                   "$GPTXT,01,01,01,block 3*00"};
        EXPECT_EQ(c.Lines(), expected);
    }
}

}  // namespace
}  // namespace korvan::translators
