/*
 * Checks the queue between the threads that produce sentences and the one that writes them to a
 * port. RunOutputPass takes the queued sentences, writes as many as its byte budget allows and
 * returns the rest to the front, so order survives short writes, failed writes and sentences
 * queued meanwhile. The last test runs this with a real second thread.
 */
#include "alerts/SentenceQueue.h"

#include <thread>

#include <gtest/gtest.h>

namespace korvan::alerts {
namespace {

TEST(SentenceQueue, UnsentSentencesGoBackInFrontOfTheOnesQueuedMeanwhile) {
    SentenceQueue q;
    q.Queue("a");
    q.Queue("b");
    q.Queue("c");
    // The old content shows that Take replaces what is in the vector and does not append to it.
    std::vector<std::string> taken{"stale"};
    q.Take(taken);
    EXPECT_EQ(taken, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(q.Empty());
    q.Queue("d");  // queued while the output thread writes
    // As if only "a" had been written. Appending "b" and "c" behind "d" would change the order on
    // the line.
    q.Return({"b", "c"});
    EXPECT_EQ(q.Contents(), (std::vector<std::string>{"b", "c", "d"}));
}

TEST(SentenceQueue, OutputPassKeepsItsBudgetAndRequeuesTheRest) {
    SentenceQueue q;
    // Every sentence has its own letter, so the one left over can be recognised: four make 4000
    // bytes, a fifth would make 5000.
    for (int i = 0; i < 5; ++i) q.Queue(std::string(1000, static_cast<char>('a' + i)));
    std::string port;
    const auto write = [&port](const char* data, std::size_t size) {
        port.append(data, size);
        return static_cast<long>(size);
    };
    EXPECT_EQ(RunOutputPass(q, write), 4000u);  // the fifth would pass 4800
    EXPECT_EQ(port.size(), 4000u);
    ASSERT_EQ(q.Contents().size(), 1u);
    EXPECT_EQ(q.Contents()[0][0], 'e');
}

TEST(SentenceQueue, ShortAndFailedWritesKeepTheUnwrittenBytesFirst) {
    SentenceQueue q;
    q.Queue("$ONE\r\n");
    q.Queue("$TWO\r\n");
    std::string port;
    int calls = 0;
    const auto shortWrite = [&](const char* data, std::size_t) {
        ++calls;
        port.append(data, 3);
        return 3L;
    };
    RunOutputPass(q, shortWrite);
    // A short write ends the pass. Going on to the next sentence would put its bytes in the middle
    // of the first.
    EXPECT_EQ(port, "$ON");
    EXPECT_EQ(q.Contents(), (std::vector<std::string>{"E\r\n", "$TWO\r\n"}));

    const auto failed = [](const char*, std::size_t) { return -1L; };
    // A write of -1 counts as no bytes: the pass reports 0 and the half-sent sentence remains
    // first.
    EXPECT_EQ(RunOutputPass(q, failed), 0u);
    EXPECT_EQ(q.Contents(), (std::vector<std::string>{"E\r\n", "$TWO\r\n"}));
}

TEST(SentenceQueue, AnOutputThreadDeliversEverySentenceOnceAndInOrder) {
    SentenceQueue q;
    std::string port;
    std::atomic<bool> done{false};
    std::jthread writer([&] {
        // writes at most 7 bytes a call, so most passes hand sentences back
        const auto write = [&port](const char* data, std::size_t size) {
            const std::size_t n = std::min<std::size_t>(size, 7);
            port.append(data, n);
            return static_cast<long>(n);
        };
        while (!done.load() || !q.Empty()) RunOutputPass(q, write, 64);
    });
    std::string expected;
    for (int i = 0; i < 2000; ++i) {
        const std::string s = "$S" + std::to_string(i) + "\r\n";
        expected += s;
        q.Queue(s);
    }
    // Set only after the last Queue. The writer tests it before Empty, so once it reads true, an
    // empty queue is final.
    done.store(true);
    // The join must come before the comparison, because until then the writer thread may still be
    // appending to port.
    writer.join();
    EXPECT_EQ(port, expected);
}

}  // namespace
}  // namespace korvan::alerts
