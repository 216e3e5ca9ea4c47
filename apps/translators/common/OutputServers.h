#pragma once
// The TCP output servers of a translator: one server per output, listening on
// first_output_port + index at output_ip. A client is greeted with the banner line and then
// gets blocks of whole sentences (each ending in CR LF, a block below 4800 characters) taken
// from the output's queue; whatever it sends is read and dropped. All clients of an output get
// the same blocks. Blocks taken in one cycle are gathered and go to each client in one write,
// and new blocks are taken only when every connected client has handed its previous write to
// the system: a client that stops reading holds back its own output (whose queue is bounded
// and replaces or drops), never the other outputs, and never more than one cycle's blocks wait
// in memory for it. Main thread only.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/translators/common/OutputQueue.h"
#include "apps/translators/common/TranslatorStatus.h"
#include "platform/net/WSocketServer.h"

namespace korvan::translators {

// What the output servers need of the sentence manager.
class OutputQueueSource {
public:
    virtual ~OutputQueueSource() = default;
    virtual bool HasQueuedData(int output) const = 0;
    virtual bool DrainQueue(int output, char* buffer, int& capacity) = 0;
};

// Where a drained block also goes (the data monitor), before it is sent.
class OutputMonitor {
public:
    virtual ~OutputMonitor() = default;
    virtual void OutputBlock(int output, const char* block) = 0;
};

class OutputServers {
public:
    // The state the main window's timers keep of each output.
    struct Output {
        int countdown = 1;  // seconds to the next attempt to open; -1 re-arms by the retry rule
        int attempts = 0;   // failed attempts to open
        std::array<char, kOutputBlockCapacity + 1> buffer{};  // the block last taken
        std::string pending;  // blocks taken this cycle, not yet written
    };

    // Blocks one cycle gathers at most for one write.
    static constexpr int kBlocksPerCycle = 16;

    OutputServers(int outputs, const std::string& banner, TranslatorStatus& status);
    ~OutputServers();

    int Count() const { return static_cast<int>(Servers.size()); }
    net::WSocketServer* GetOutputServer(int output) const;
    Output& State(int output) { return States.at(static_cast<size_t>(output)); }
    // The server of the output listens.
    bool IsOpen(int output) const;

    // Starts listening on `address`:`port` when closed; false (logged) on an error.
    bool OpenOutput(int output, const std::string& address, int port);
    // One second of the opening: each wanted output that is closed counts down its retry delay
    // and is opened on `address` at its port when the delay runs out, after `opening()` was
    // called. True when every wanted output is open.
    bool OpenDueOutputs(const std::function<bool(int output)>& wanted, const std::string& address,
                        const std::function<int(int output)>& port, const std::function<void()>& opening);
    void CloseOutput(int output);
    void CloseOutputs();
    // Back to the start state after a restart: every countdown 1, every attempt count 0.
    void ResetCounts();

    // One cycle of an output: takes what its queue holds (TakeOutput) and writes it
    // (FlushOutput). `monitor` may be null.
    void SendOutput(int output, OutputQueueSource& source, OutputMonitor* monitor);
    // Takes one block from the output's queue into this cycle's text, unless a connected
    // client still has its previous write waiting or the cycle holds kBlocksPerCycle blocks.
    // The monitor gets the block. True when a block was taken.
    bool TakeOutput(int output, OutputQueueSource& source, OutputMonitor* monitor);
    // Writes the cycle's text to every connected client, one write each.
    void FlushOutput(int output);

private:
    TranslatorStatus& Status;
    std::vector<std::unique_ptr<net::WSocketServer>> Servers;
    std::vector<Output> States;
};

}  // namespace korvan::translators
