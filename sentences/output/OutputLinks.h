#pragma once
// What the output threads need of the program above them: the alert manager's four port queues
// and emergency-call state, the main window's network outputs and its track-control button.
// The program connects its implementation from its composition root before the threads start
// and keeps it until they are stopped. Calls come from the output threads: an implementation
// hands anything that touches widgets to the main thread.

#include <string>
#include <string_view>
#include <vector>

namespace korvan::sentences {

enum class AlertQueue { Alarm = 0, Vdr = 1, Ins = 2, Autopilot = 3 };

class OutputLinks {
public:
    virtual ~OutputLinks() = default;

    // Alert manager. False when there is none: the queues are then empty.
    virtual bool AlertManagerPresent() const = 0;
    // Moves the whole queue into `out` (emptied first), in queue order.
    virtual void TakeAlertSentences(AlertQueue, std::vector<std::string>& out) = 0;
    // Puts unsent sentences back in front of the queue, in their order.
    virtual void ReturnAlertSentences(AlertQueue, std::vector<std::string>) = 0;
    // The emergency-call state last reported, then the current one taken as reported.
    virtual bool ReportedEmergencyCallState() = 0;
    virtual bool TakeEmergencyCallState() = 0;

    // Main window: the TCP output server's connected clients (port 2000), the AIS forwarding
    // server's connected clients (port 7000), the radar route socket, and the track-control
    // button (posted to the main thread). A client sent to gets the whole text; a client whose
    // send fails is closed by the implementation. Callers hold NetworkOutputLock around client
    // sends, so the texts of two threads never interleave.
    virtual void SendToOutputClients(std::string_view text) = 0;
    virtual void SendToAisClients(std::string_view text) = 0;
    virtual void SendToRadarRouteSocket(std::string_view text) = 0;
    virtual void SetTrackButtonEnabled(bool enabled) = 0;
};

// The connected implementation, or null (the missing need reported once for `user`) when the
// program connected none: the caller then skips what needs the program.
OutputLinks* OutputLinksFor(std::string_view user);
// Connects `links` (nullptr: none); the caller keeps it alive while threads run.
void ConnectOutputLinks(OutputLinks* links);
// Whether a program's implementation is connected.
bool OutputLinksConnected();

}  // namespace korvan::sentences
