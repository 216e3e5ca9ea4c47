#pragma once
// The send thread: paces the datagrams of a transfer when the block interval is 10 ms or
// less. It never touches the socket or a window itself: once per datagram it hands a report to
// the main window's thread, which shows the status, follows the progress and puts the datagram
// on the socket; the socket's sent notice releases the next round. When the queue has been
// handed out (or on an error) it turns the main window's send timer back on and ends.

#include <atomic>
#include <string>
#include <thread>

#include "iec450/transfer/UdpPacket.h"

namespace korvan::scrindel {

class TMainWin;

class TSendThread {
public:
    // Starts at once, at the lowest priority.
    TSendThread(TMainWin& window, int interval);
    // Asks the thread to end and waits for it, serving its last report meanwhile.
    ~TSendThread();
    TSendThread(const TSendThread&) = delete;
    TSendThread& operator=(const TSendThread&) = delete;

    bool Finished() const { return finished_; }

private:
    void Execute(std::stop_token stop);
    void Pause(bool tenthRound);
    void Report();  // on the main window's thread
    void ReportSynchronised(std::stop_token stop);

    TMainWin& window_;
    const int interval;
    iec450::udp_packet packet;
    std::string status_text;
    bool status_is_error = false;
    bool timer_wanted = false;
    bool progress_visible = false;
    int progress_position = 0;
    bool close_wanted = false;
    int timeout_count = 0;
    std::atomic<bool> stop{false};
    std::atomic<bool> finished_{false};
    std::jthread thread_;
};

}  // namespace korvan::scrindel
