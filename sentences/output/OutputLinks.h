#pragma once
// What the output threads ask of the higher layers, registered by the program: the alert
// manager's four port queues and emergency-call state, the main window's network outputs and
// its track-control button. Every call has a harmless default, so a layer that is not there
// changes nothing. Calls come from the output threads: an implementation hands anything that
// touches widgets to the main thread.

#include <string>
#include <string_view>
#include <vector>

namespace korvan::sentences {

enum class AlertQueue { Alarm = 0, Vdr = 1, Ins = 2, Autopilot = 3 };

class OutputLinks {
public:
    virtual ~OutputLinks() = default;

    // Alert manager. False when there is none: the queues are then empty.
    virtual bool AlertManagerPresent() const { return false; }
    // Moves the whole queue into `out` (emptied first), in queue order.
    virtual void TakeAlertSentences(AlertQueue, std::vector<std::string>& out) { out.clear(); }
    // Puts unsent sentences back in front of the queue, in their order.
    virtual void ReturnAlertSentences(AlertQueue, std::vector<std::string>) {}
    // The emergency-call state last reported, then the current one taken as reported.
    virtual bool ReportedEmergencyCallState() { return false; }
    virtual bool TakeEmergencyCallState() { return false; }

    // Main window: the TCP output server's connected clients (port 2000), the AIS forwarding
    // server's connected clients (port 7000), the radar route socket, and the track-control
    // button (posted to the main thread). A client sent to gets the whole text; a client whose
    // send fails is closed by the implementation. Callers hold NetworkOutputLock around client
    // sends, so the texts of two threads never interleave.
    virtual void SendToOutputClients(std::string_view /*text*/) {}
    virtual void SendToAisClients(std::string_view /*text*/) {}
    virtual void SendToRadarRouteSocket(std::string_view /*text*/) {}
    virtual void SetTrackButtonEnabled(bool /*enabled*/) {}
};

// The registered links (a default instance when none is).
OutputLinks& GlobalOutputLinks();
// Registers `links` (nullptr: the default); the caller keeps it alive while threads run.
void SetOutputLinks(OutputLinks* links);

}  // namespace korvan::sentences
