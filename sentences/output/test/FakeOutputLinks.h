#pragma once
// A stand-in for the alert manager's port queues and the main window's network outputs.

#include <array>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "sentences/output/OutputLinks.h"

namespace korvan::sentences::test {

class FakeOutputLinks : public OutputLinks {
public:
    FakeOutputLinks() { ConnectOutputLinks(this); }
    ~FakeOutputLinks() override { ConnectOutputLinks(nullptr); }

    bool AlertManagerPresent() const override { return managerPresent; }
    void TakeAlertSentences(AlertQueue q, std::vector<std::string>& out) override {
        std::lock_guard lock(mutex);
        auto& queue = queues[std::size_t(q)];
        out.assign(queue.begin(), queue.end());
        queue.clear();
    }
    void ReturnAlertSentences(AlertQueue q, std::vector<std::string> unsent) override {
        std::lock_guard lock(mutex);
        auto& queue = queues[std::size_t(q)];
        queue.insert(queue.begin(), unsent.begin(), unsent.end());
    }
    bool ReportedEmergencyCallState() override { return reportedEmergency; }
    bool TakeEmergencyCallState() override { return reportedEmergency = emergencyActive; }
    // The texts each server's clients got. With `bytewise`, the output clients' stream takes the
    // bytes one at a time with a yield between them, as a socket may, so that two unguarded
    // senders would interleave; with `failClientSends`, every output-client send throws.
    void SendToOutputClients(std::string_view text) override {
        if (failClientSends) throw std::runtime_error("client send failed");
        if (bytewise) {
            for (char c : text) {
                {
                    std::lock_guard lock(mutex);
                    clientStream += c;
                }
                std::this_thread::yield();
            }
            return;
        }
        std::lock_guard lock(mutex);
        clients.emplace_back(text);
        clientStream += text;
    }
    void SendToAisClients(std::string_view text) override {
        std::lock_guard lock(mutex);
        aisClients.emplace_back(text);
    }
    void SendToRadarRouteSocket(std::string_view text) override {
        std::lock_guard lock(mutex);
        radar.emplace_back(text);
    }
    void SetTrackButtonEnabled(bool enabled) override {
        std::lock_guard lock(mutex);
        trackButton.push_back(enabled);
    }

    void Queue(AlertQueue q, std::string sentence) {
        std::lock_guard lock(mutex);
        queues[std::size_t(q)].push_back(std::move(sentence));
    }
    std::size_t Queued(AlertQueue q) {
        std::lock_guard lock(mutex);
        return queues[std::size_t(q)].size();
    }

    std::mutex mutex;
    bool managerPresent = true;
    bool emergencyActive = false;
    bool reportedEmergency = false;
    std::array<std::deque<std::string>, 4> queues;
    std::vector<std::string> radar;
    std::vector<std::string> clients;
    std::string clientStream;
    std::vector<std::string> aisClients;
    bool bytewise = false;
    bool failClientSends = false;
    std::vector<bool> trackButton;
};

}  // namespace korvan::sentences::test
