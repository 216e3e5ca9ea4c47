/*
 * Checks the background senders: a thread wrapper that runs its pass function when signalled, and
 * the alert port threads that empty the alert manager's queues. A typical test opens ports,
 * publishes settings, starts a thread, queues sentences in the fake links and signals. It then
 * waits for bytes at the terminal or for the count of finished passes, because the writing happens
 * on another thread. Threads must stop before the ports they write to are destroyed.
 */
#include "sentences/output/OutputThreads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <string>
#include <thread>

#include "sentences/output/OutputState.h"
#include "sentences/ports/PortTable.h"
#include "sentences/output/test/FakeOutputLinks.h"
#include "sentences/output/test/PtyPorts.h"

namespace korvan::sentences::test {
namespace {

using namespace std::chrono_literals;

// Copies the open and polled flags from the port table, so the pseudo-terminals must exist before
// this is called. A port of -1 means that the output has none.
void PublishPorts(int alarmPort, int alarmComType, int vdrPort, int insPort, int autopilotPort, int tcApType = 2) {
    OutputState state;
    for (int n = 0; n < 12; ++n) {
        state.settings.portOpen[n] = PortTable[n].handle != nullptr;
        state.settings.portPolled[n] = PortTable[n].polled;
    }
    state.settings.slotPort.fill(-1);
    state.settings.slotPort[29] = autopilotPort;
    state.settings.alarmPort = alarmPort;
    state.settings.alarmComType = alarmComType;
    state.settings.vdrPort = vdrPort;
    state.settings.insPort = insPort;
    state.settings.tcApType = tcApType;
    PublishOutputState(state);
}

// The length includes CR LF, so 2000 gives 1998 fill characters plus the ending. It must be at
// least 2, or the unsigned subtraction wraps.
std::string Sentence(char fill, std::size_t length) {
    std::string s(length - 2, fill);
    return s + "\r\n";
}

// Whether the thread has finished `passes` passes within a minute: an output thread runs at the
// lowest priority, and a busy machine gives it a processor seldom.
bool PassesReach(const SentenceOutputThread& thread, uint64_t passes) {
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (thread.Passes() < passes && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
    // Asked again after the loop, so that a pass finishing right at the deadline still counts.
    return thread.Passes() >= passes;
}

class OutputThreads : public ::testing::Test {
protected:
    // Runs after the test body's local objects are gone. A test that has both local ports and
    // running threads therefore stops the threads itself; the fake links are a member and still
    // exist here.
    void TearDown() override {
        StopOutputThreads();
        PublishOutputState({});
    }
    FakeOutputLinks links;
};

TEST_F(OutputThreads, StartOnceWithTheirEventNames) {
    PublishPorts(-1, 0, -1, -1, -1, 2);
    EXPECT_EQ(StartComOutThread(), 1);
    // A second start finds the thread running and reports 0.
    EXPECT_EQ(StartComOutThread(), 0);
    EXPECT_EQ(StartAlarmComOutThread(), 1);
    EXPECT_EQ(StartVdrComOutThread(), 1);
    EXPECT_EQ(StartInsComOutThread(), 1);
    EXPECT_EQ(StartNP5000ComOutThread(), 1);
    EXPECT_EQ(ComOutThread()->EventName(), "SORNA_ComOutReadyEvent");
    EXPECT_EQ(AlertPortThread(AlertQueue::Alarm)->EventName(), "SORNA_AlarmComOutReadyEvent");
    EXPECT_EQ(AlertPortThread(AlertQueue::Vdr)->EventName(), "SORNA_VdrComOutReadyEvent");
    EXPECT_EQ(AlertPortThread(AlertQueue::Ins)->EventName(), "SORNA_InsComOutReadyEvent");
    EXPECT_EQ(AlertPortThread(AlertQueue::Autopilot)->EventName(), "SORNA_NP5000ComOutReadyEvent");
}

TEST_F(OutputThreads, AutopilotThreadOnlyForAutopilotTypeTwo) {
    PublishPorts(-1, 0, -1, -1, -1, 0);
    EXPECT_EQ(StartNP5000ComOutThread(), 0);
    // Without a started thread the lookup gives null and the signal does nothing, so the queued
    // sentence stays where it is.
    EXPECT_EQ(AlertPortThread(AlertQueue::Autopilot), nullptr);
    links.Queue(AlertQueue::Autopilot, Sentence('a', 20));
    SignalNP5000ComOut();  // nothing to wake
    EXPECT_EQ(links.Queued(AlertQueue::Autopilot), 1u);
}

TEST_F(OutputThreads, AlarmQueueOverTheBudgetGoesOutInTwoPasses) {
    PtyPorts ports({2});
    PublishPorts(2, 1, -1, -1, -1);
    StartAlarmComOutThread();
    // The first two make 4000 bytes and fit into one pass; the third would bring it to 4900, so it
    // is given back.
    const std::string a = Sentence('a', 2000), b = Sentence('b', 2000), c = Sentence('c', 900);
    // All three are queued before the signal, so that a single pass sees them together.
    for (const auto& s : {a, b, c}) links.Queue(AlertQueue::Alarm, s);
    SignalAlarmComOut();
    EXPECT_EQ(ports.ReadUntil(2, AtLeastBytes((a + b).size())), a + b);
    // What did not fit the budget is back in the queue once the pass has written.
    ASSERT_TRUE(PassesReach(*AlertPortThread(AlertQueue::Alarm), 1));
    EXPECT_EQ(links.Queued(AlertQueue::Alarm), 1u);
    const std::string d = Sentence('d', 30);
    links.Queue(AlertQueue::Alarm, d);
    SignalAlarmComOut();
    // The sentence given back leaves before the one queued after it.
    EXPECT_EQ(ports.ReadUntil(2, AtLeastBytes((c + d).size())), c + d);
    ASSERT_TRUE(PassesReach(*AlertPortThread(AlertQueue::Alarm), 2));
    EXPECT_EQ(links.Queued(AlertQueue::Alarm), 0u);
    StopOutputThreads();  // before the ports close
}

TEST_F(OutputThreads, VdrAndInsQueuesAreEmptiedWithoutWritingBelowComTypeTwo) {
    PtyPorts ports({3, 4});
    // With com type 1 the VDR and INS passes take their queues but write nothing; the type 2
    // published further down turns the writing on.
    PublishPorts(-1, 1, 3, 4, -1);
    StartVdrComOutThread();
    StartInsComOutThread();
    links.Queue(AlertQueue::Vdr, Sentence('v', 40));
    links.Queue(AlertQueue::Ins, Sentence('i', 40));
    SignalVdrComOut();
    SignalInsComOut();
    // A finished pass is awaited first; otherwise silence on the port could merely mean that the
    // thread had not run yet.
    ASSERT_TRUE(PassesReach(*AlertPortThread(AlertQueue::Vdr), 1));
    ASSERT_TRUE(PassesReach(*AlertPortThread(AlertQueue::Ins), 1));
    EXPECT_EQ(ports.Read(3, 300ms), "");
    EXPECT_EQ(ports.Read(4, 50ms), "");
    EXPECT_EQ(links.Queued(AlertQueue::Vdr), 0u);
    EXPECT_EQ(links.Queued(AlertQueue::Ins), 0u);

    // The threads keep running: the next pass works with the newly published settings, no restart
    // needed.
    PublishPorts(-1, 2, 3, 4, -1);
    links.Queue(AlertQueue::Vdr, Sentence('v', 40));
    SignalVdrComOut();
    EXPECT_EQ(ports.ReadUntil(3, AtLeastBytes(40)), Sentence('v', 40));
    StopOutputThreads();
}

TEST_F(OutputThreads, AutopilotQueueKeepsEverythingWithoutAPort) {
    PublishPorts(-1, 0, -1, -1, -1);
    std::string buffer;
    links.Queue(AlertQueue::Autopilot, Sentence('p', 40));
    // Called directly on the test thread, so the result is there on return and no signal or
    // waiting is needed.
    WriteAutopilotPortSentences(buffer, kAlertPortBudget);
    EXPECT_EQ(links.Queued(AlertQueue::Autopilot), 1u);
    // Now the port is there but the manager is not, and the sentence must again stay queued. It
    // leaves once both are present.
    links.managerPresent = false;
    PtyPorts ports({5});
    PublishPorts(-1, 0, -1, -1, 5);
    WriteAutopilotPortSentences(buffer, kAlertPortBudget);
    EXPECT_EQ(links.Queued(AlertQueue::Autopilot), 1u);
    links.managerPresent = true;
    WriteAutopilotPortSentences(buffer, kAlertPortBudget);
    EXPECT_EQ(ports.Read(5), Sentence('p', 40));
}

TEST(SentenceOutputThread, SignalsDuringAPassCollapseIntoOneMorePass) {
    std::mutex mutex;
    std::condition_variable cv;
    bool inPass = false, release = false;
    std::atomic<int> passes{0};
    // Declared after the mutex, condition variable and flags that its function uses, so it is
    // destroyed, and its thread joined, before they are.
    SentenceOutputThread thread("test", [&] {
        std::unique_lock lock(mutex);
        if (passes++ == 0) {
            inPass = true;
            cv.notify_all();
            // Holds the first pass open. Waiting releases the mutex, which lets the test see the
            // flag and later set the release.
            cv.wait(lock, [&] { return release; });
        }
    });
    thread.Signal();
    {
        std::unique_lock lock(mutex);
        // The first signal must have been consumed before the next two are given, or all three
        // could merge into one pass.
        cv.wait(lock, [&] { return inPass; });
    }
    thread.Signal();
    thread.Signal();
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    cv.notify_all();
    ASSERT_TRUE(PassesReach(thread, 2));
    std::this_thread::sleep_for(200ms);  // time for a third pass, were the signals kept apart
    EXPECT_EQ(passes.load(), 2);
}

TEST(SentenceOutputThread, GoesOnAfterAnExceptionAndStopsWhenDestroyed) {
    // Lives outside the inner block, so the count can still be read after the thread has been
    // joined.
    std::atomic<int> passes{0};
    {
        SentenceOutputThread thread("test", [&] {
            if (passes++ == 0) throw std::runtime_error("first pass fails");
        });
        thread.Signal();
        // A pass that throws still counts as finished. Waiting for it keeps the second signal from
        // merging with the first.
        ASSERT_TRUE(PassesReach(thread, 1));
        thread.Signal();
        EXPECT_TRUE(PassesReach(thread, 2));
    }  // joins a thread blocked in its wait
    EXPECT_EQ(passes.load(), 2);
}

}  // namespace
}  // namespace korvan::sentences::test
