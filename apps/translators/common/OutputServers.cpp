#include "apps/translators/common/OutputServers.h"

#include <cstdio>

#include "platform/win/ExceptionClass.h"
#include "apps/translators/common/RetryDelay.h"

namespace korvan::translators {

namespace {
// The servers queue at most one cycle's blocks per client; this only bounds a misbehaving
// caller.
constexpr std::size_t kClientSendLimit = 2 * OutputServers::kBlocksPerCycle * kOutputBlockCapacity;

std::string Format(const char* format, int value) {
    char text[96];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
}  // namespace

OutputServers::OutputServers(int outputs, const std::string& banner, TranslatorStatus& status)
    : Status(status), States(static_cast<size_t>(outputs)) {
    for (int i = 0; i < outputs; ++i) {
        auto server = std::make_unique<net::WSocketServer>();
        server->Banner = banner;
        server->MaxClients = 0;
        server->ClientSendLimitBytes = kClientSendLimit;
        Servers.push_back(std::move(server));
    }
}

OutputServers::~OutputServers() = default;

net::WSocketServer* OutputServers::GetOutputServer(int output) const {
    if (output < 0 || output >= Count()) return nullptr;
    return Servers[static_cast<size_t>(output)].get();
}

bool OutputServers::IsOpen(int output) const {
    const net::WSocketServer* server = GetOutputServer(output);
    return server != nullptr && server->State() == net::SocketState::wsListening;
}

bool OutputServers::OpenDueOutputs(const std::function<bool(int)>& wanted, const std::string& address,
                                   const std::function<int(int)>& port, const std::function<void()>& opening) {
    bool allUp = true;
    for (int i = 0; i < Count(); ++i) {
        if (!wanted(i) || IsOpen(i)) continue;
        allUp = false;
        Output& o = State(i);
        if (!CountdownTick(o.countdown, o.attempts)) continue;
        opening();
        if (!OpenOutput(i, address, port(i))) ++o.attempts;
    }
    return allUp;
}

bool OutputServers::OpenOutput(int output, const std::string& address, int port) {
    net::WSocketServer* server = GetOutputServer(output);
    if (server == nullptr) {
        Status.SetStatus(Format("Error QVE-201: Illegal ouput port ID %d", output), true);
        return false;
    }
    if (server->State() != net::SocketState::wsClosed) return true;
    int error = 0;
    std::string reason;
    if (port < 1 || port > 65535) {
        reason = "port " + std::to_string(port) + " is outside 1-65535";
    } else {
        server->Addr = address;
        server->Port = static_cast<std::uint16_t>(port);
        error = server->Listen();
        if (error == 0) return true;
        reason = "Error #" + std::to_string(error) + " listening on " + address + ":" + std::to_string(port);
    }
    char text[256];
    std::snprintf(text, sizeof text, "Error QVE-200 (port %d): %s, %s", output + 1, "ESocketException", reason.c_str());
    Status.SetStatus(text, true);
    return false;
}

void OutputServers::CloseOutput(int output) {
    net::WSocketServer* server = GetOutputServer(output);
    if (server == nullptr) {
        Status.SetStatus(Format("Error QVE-204: Illegal ouput port ID %d", output), true);
        return;
    }
    if (server->State() == net::SocketState::wsListening) server->Close();
}

void OutputServers::CloseOutputs() {
    for (int i = 0; i < Count(); ++i) CloseOutput(i);
}

void OutputServers::ResetCounts() {
    for (Output& o : States) {
        o.countdown = 1;
        o.attempts = 0;
    }
}

void OutputServers::SendOutput(int output, OutputQueueSource& source, OutputMonitor* monitor) {
    if (GetOutputServer(output) == nullptr) return;
    while (source.HasQueuedData(output) && TakeOutput(output, source, monitor)) {
    }
    FlushOutput(output);
}

bool OutputServers::TakeOutput(int output, OutputQueueSource& source, OutputMonitor* monitor) {
    net::WSocketServer* server = GetOutputServer(output);
    if (server == nullptr || !source.HasQueuedData(output)) return false;
    try {
        for (int c = 0; c < server->ClientCount(); ++c) {
            const net::WSocketClient* client = server->Client(c);
            if (client->State() == net::SocketState::wsConnected && client->BytesWaiting() > 0) return false;
        }
        Output& state = States[static_cast<size_t>(output)];
        if (state.pending.size() + kOutputBlockCapacity > std::size_t(kBlocksPerCycle) * kOutputBlockCapacity)
            return false;
        int size = kOutputBlockCapacity;
        if (!source.DrainQueue(output, state.buffer.data(), size)) return false;
        state.buffer[static_cast<size_t>(size)] = 0;
        if (monitor != nullptr) monitor->OutputBlock(output, state.buffer.data());
        state.pending.append(state.buffer.data(), static_cast<size_t>(size));
        return true;
    } catch (const std::exception& e) {
        Status.SetStatus("Error QVE-110: " + win::ExceptionClassName(e), true);
        return false;
    }
}

void OutputServers::FlushOutput(int output) {
    net::WSocketServer* server = GetOutputServer(output);
    if (server == nullptr) return;
    Output& state = States[static_cast<size_t>(output)];
    if (state.pending.empty()) return;
    try {
        for (int c = 0; c < server->ClientCount(); ++c) {
            net::WSocketClient* client = server->Client(c);
            if (client->State() != net::SocketState::wsConnected) continue;
            client->SendStr(state.pending);
            client->Flush();
        }
    } catch (const std::exception& e) {
        Status.SetStatus("Error QVE-110: " + win::ExceptionClassName(e), true);
    }
    state.pending.clear();
}

}  // namespace korvan::translators
