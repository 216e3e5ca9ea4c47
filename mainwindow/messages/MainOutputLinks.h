#pragma once
// What the output threads reach of the main window: the alert manager's four port queues and
// the two TCP servers and the radar route broadcast (conning and station clients on port 2000, AIS forwarding on port 7000).
// The servers hand the bytes over to the main thread themselves; the alert manager's queues
// have their own locks. The main window stops the threads before either goes away.

#include <atomic>

#include "sentences/output/OutputLinks.h"

namespace korvan::net {
class WSocketServer;
}

namespace korvan::mainwindow {

class TForm1;

class MainOutputLinks final : public sentences::OutputLinks {
public:
    // `form` sends the radar route datagrams on its own (main) thread.
    MainOutputLinks(net::WSocketServer* outputServer, net::WSocketServer* aisServer, TForm1* form);

    bool AlertManagerPresent() const override;
    void TakeAlertSentences(sentences::AlertQueue queue, std::vector<std::string>& out) override;
    void ReturnAlertSentences(sentences::AlertQueue queue, std::vector<std::string> unsent) override;
    // The alert manager's backup navigator alarm (the emergency call of the watch monitor).
    bool ReportedEmergencyCallState() override;
    bool TakeEmergencyCallState() override;
    void SendToOutputClients(std::string_view text) override;
    void SendToAisClients(std::string_view text) override;
    // Handed to the main window's radar route broadcast on the main thread.
    void SendToRadarRouteSocket(std::string_view text) override;
    // btnApTrack, on the main thread.
    void SetTrackButtonEnabled(bool enabled) override;

private:
    net::WSocketServer* outputServer_;
    net::WSocketServer* aisServer_;
    TForm1* form_;
};

}  // namespace korvan::mainwindow
