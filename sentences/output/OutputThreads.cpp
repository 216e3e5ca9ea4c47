/*
 * Runs sentence output on background threads, one for the periodic cycle and further ones for the
 * alert queues. A signal sets a thread's event; its loop wakes and runs one pass, which builds the
 * cycle's sentences or moves one alert queue to its port. Passes of the alert threads take ports
 * and modes from the published OutputState. Sentences that did not go out return to their queue
 * and wait for a later signal. The thread pointers have no lock, so starting, signalling and
 * stopping must not overlap.
 */
#include "sentences/output/OutputThreads.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Trace.h"
#include "sentences/output/OutputCycle.h"
#include "sentences/output/OutputState.h"
#include "sentences/ports/PortTable.h"

namespace korvan::sentences {
namespace {

std::unique_ptr<SentenceOutputThread> comOutThread;
std::array<std::unique_ptr<SentenceOutputThread>, 4> alertThreads;

// Indexed by the AlertQueue value, as alertThreads is, so the order must match the enumerators.
const char* const kAlertEventNames[4] = {kAlarmComOutEventName, kVdrComOutEventName, kInsComOutEventName,
                                         kNP5000ComOutEventName};

// Takes one queue and writes it to `portIndex` within the budget.
void WriteQueue(AlertQueue queue, int portIndex, std::string& buffer, std::size_t budget) {
    OutputLinks* links = OutputLinksFor("WriteQueue");
    if (!links) return;
    std::vector<std::string> taken;
    links->TakeAlertSentences(queue, taken);
    if (taken.empty()) return;
    buffer.clear();
    std::size_t inBuffer = 0;  // sentences in the buffer
    for (const std::string& sentence : taken) {
        // Stops at the first sentence that does not fit, even if a later one would, to keep the
        // order. A total equal to the budget still fits.
        if (buffer.size() + sentence.size() > budget) break;
        buffer += sentence;
        ++inBuffer;
    }
    // The sentences beyond the budget go back before the write, in their order.
    if (inBuffer < taken.size()) {
        // These strings are moved out, so the loop after the write must stay below inBuffer.
        std::vector<std::string> rest(std::make_move_iterator(taken.begin() + std::ptrdiff_t(inBuffer)),
                                      std::make_move_iterator(taken.end()));
        links->ReturnAlertSentences(queue, std::move(rest));
    }
    if (buffer.empty()) return;
    const int n = WritePort(portIndex, buffer);
    // An error result counts as nothing written, so the whole buffer is kept for another try.
    const std::size_t written = n > 0 ? std::size_t(n) : 0;
    // What a failed or partial write left, in its order: the unwritten tail of the sentence in
    // hand and the later sentences of the buffer. They go back in front of the rest, so that
    // the queue keeps the order in which the sentences were queued.
    std::vector<std::string> unwritten;
    std::size_t at = 0;
    // With sentences of 50, 60 and 40 characters and 70 written, the first is done, the second
    // keeps its text from character 20 on, and the third goes back whole.
    for (std::size_t i = 0; i < inBuffer; ++i) {
        const std::size_t end = at + taken[i].size();
        if (end > written) unwritten.push_back(at >= written ? std::move(taken[i]) : taken[i].substr(written - at));
        at = end;
    }
    if (!unwritten.empty()) links->ReturnAlertSentences(queue, std::move(unwritten));
}

bool PortUsable(const OutputSettings& s, int index) {
    return index >= 0 && index < kComPorts && s.portOpen[index];
}

// The alarm, VDR and INS writers: an unusable port empties the queue.
void WriteDiscardingQueue(AlertQueue queue, int portIndex, int minComType, std::string& buffer, std::size_t budget) {
    if (budget == 0) return;
    OutputLinks* links = OutputLinksFor("WriteDiscardingQueue");
    const auto state = CurrentOutputState();
    if (!links || !links->AlertManagerPresent()) return;
    // The alarm writer passes 1 and the other two pass 2, so type 1 feeds the alarm port alone and
    // type 0 discards all three queues.
    if (PortUsable(state->settings, portIndex) && state->settings.alarmComType >= minComType) {
        WriteQueue(queue, portIndex, buffer, budget);
    } else {
        std::vector<std::string> discarded;
        links->TakeAlertSentences(queue, discarded);
    }
}

int StartAlertThread(AlertQueue queue, void (*writer)(std::string&, std::size_t)) {
    auto& slot = alertThreads[std::size_t(queue)];
    if (slot) return 0;
    // std::function needs a copyable callable, hence the shared pointer. The buffer lives as long
    // as the thread and keeps its capacity between passes.
    auto buffer = std::make_shared<std::string>();
    buffer->reserve(kAlertPortBudget + 4);
    slot = std::make_unique<SentenceOutputThread>(kAlertEventNames[std::size_t(queue)],
                                                  [writer, buffer] { writer(*buffer, kAlertPortBudget); });
    return 1;
}

void SignalAlert(AlertQueue queue) {
    if (auto& thread = alertThreads[std::size_t(queue)]) thread->Signal();
}

}  // namespace

SentenceOutputThread::SentenceOutputThread(std::string eventName, std::function<void()> work,
                                           std::chrono::milliseconds pause)
    : event_(std::move(eventName)), work_(std::move(work)), pause_(pause) {
    thread_ = std::jthread([this](std::stop_token stop) { Execute(stop); });
}

SentenceOutputThread::~SentenceOutputThread() {
    // The stop request must come before the event: the woken loop then sees it and leaves. Without
    // the Set, a thread asleep in Wait would never end and the join would hang.
    thread_.request_stop();
    event_.Set();
    if (thread_.joinable()) thread_.join();
}

void SentenceOutputThread::Execute(std::stop_token stop) {
    LowerThreadPriority();  // the event starts unsignalled: a Set before this point is kept
    while (!stop.stop_requested()) {
        event_.Wait();
        // The wake-up may come from the destructor, which must not start another pass.
        if (stop.stop_requested()) break;
        // An exception that left the thread function would end the whole program.
        try {
            work_();
        } catch (const std::exception& e) {
            win::LogError(event_.Name(), e.what());
        } catch (...) {
            win::LogError(event_.Name(), "unknown exception in an output pass");
        }
        ++passes_;
        // Signals during the pause stay in the event, so ten of them bring one pass; the pause
        // also limits how often passes run.
        std::this_thread::sleep_for(pause_);
    }
}

void LowerThreadPriority() {
    // Per-thread nice value on Linux: the output threads stay behind the main thread.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
}

int StartComOutThread() {
    if (comOutThread) return 0;
    comOutThread = std::make_unique<SentenceOutputThread>(kComOutEventName, [] { BuildOutputSentences(); });
    return 1;
}
int StartAlarmComOutThread() { return StartAlertThread(AlertQueue::Alarm, &WriteAlarmPortSentences); }
int StartVdrComOutThread() { return StartAlertThread(AlertQueue::Vdr, &WriteVdrPortSentences); }
int StartInsComOutThread() { return StartAlertThread(AlertQueue::Ins, &WriteInsPortSentences); }
int StartNP5000ComOutThread() {
    // Needs a published state: before the first one the type is 0 and no thread is started.
    if (CurrentOutputState()->settings.tcApType != 2) return 0;
    return StartAlertThread(AlertQueue::Autopilot, &WriteAutopilotPortSentences);
}

void SignalComOut() {
    if (comOutThread) comOutThread->Signal();
}
void SignalAlarmComOut() { SignalAlert(AlertQueue::Alarm); }
void SignalVdrComOut() { SignalAlert(AlertQueue::Vdr); }
void SignalInsComOut() { SignalAlert(AlertQueue::Ins); }
void SignalNP5000ComOut() { SignalAlert(AlertQueue::Autopilot); }

SentenceOutputThread* ComOutThread() { return comOutThread.get(); }
SentenceOutputThread* AlertPortThread(AlertQueue queue) { return alertThreads[std::size_t(queue)].get(); }

// Waits for each running pass to end. Afterwards signals do nothing and the start functions can
// create the threads anew.
void StopOutputThreads() {
    comOutThread.reset();
    for (auto& thread : alertThreads) thread.reset();
}

void WriteAlarmPortSentences(std::string& buffer, std::size_t budget) {
    WriteDiscardingQueue(AlertQueue::Alarm, CurrentOutputState()->settings.alarmPort, 1, buffer, budget);
}

void WriteVdrPortSentences(std::string& buffer, std::size_t budget) {
    WriteDiscardingQueue(AlertQueue::Vdr, CurrentOutputState()->settings.vdrPort, 2, buffer, budget);
}

void WriteInsPortSentences(std::string& buffer, std::size_t budget) {
    WriteDiscardingQueue(AlertQueue::Ins, CurrentOutputState()->settings.insPort, 2, buffer, budget);
}

void WriteAutopilotPortSentences(std::string& buffer, std::size_t budget) {
    if (budget == 0) return;
    OutputLinks* links = OutputLinksFor("WriteAutopilotPortSentences");
    const auto state = CurrentOutputState();
    const int port = state->settings.slotPort[29];
    // Without a port or a manager the sentences stay queued.
    if (port < 0 || !links || !links->AlertManagerPresent()) return;
    // A port that is assigned but not open discards the queue, unlike no port at all.
    if (PortUsable(state->settings, port)) {
        WriteQueue(AlertQueue::Autopilot, port, buffer, budget);
    } else {
        std::vector<std::string> discarded;
        links->TakeAlertSentences(AlertQueue::Autopilot, discarded);
    }
}

}  // namespace korvan::sentences
