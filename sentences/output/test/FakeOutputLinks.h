#pragma once
// A stand-in for the alert manager's port queues and the main window's network outputs.

#include <array>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "sentences/output/OutputLinks.h"

namespace korvan::sentences::test {

class FakeOutputLinks : public OutputLinks {
public:
    FakeOutputLinks() { SetOutputLinks(this); }
    ~FakeOutputLinks() override { SetOutputLinks(nullptr); }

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
    std::vector<bool> trackButton;
};

}  // namespace korvan::sentences::test
