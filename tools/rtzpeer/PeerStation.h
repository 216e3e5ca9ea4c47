#pragma once
// rtzpeer: another chart station on the IEC 61162-450 network, for the route transfer's tests
// and for trying the route transfer by hand. It listens on the file transfer group and the
// report group with plain UDP sockets, puts received route files back together and saves them,
// answers route transfer queries and announcements with route transfer reports, sends its own
// route files with their announcements, and sends heartbeats. On request it drops, repeats or
// reorders datagrams of its next transfer, reports a fault in its heartbeat or falls silent.
//
// What it sees goes to standard output, one line per event ("RECEIVED <file>", "QUERY",
// "ANNOUNCEMENT <sentence>", "REPORT <sentence>", "HBT <sentence>", "SENT <file> <datagrams>");
// it takes commands on standard input (see Command).

#include <netinet/in.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace korvan::rtzpeer {

struct PeerOptions {
    std::string ownSfi = "PE0001";
    std::string peerSfi = "EI0001";  // the station it talks to; "XXXXXX" every station
    int protocolVersion = 1;
    std::string interfaceAddress = "127.0.0.1";
    int filePort = 60021;
    int reportPort = 60004;
    int device = 1;
    int channel = 1;
    std::string folder = ".";
    int heartbeatSeconds = 30;
    char heartbeatStatus = 'A';
    int blockIntervalMs = 2;
};

class PeerStation {
public:
    explicit PeerStation(PeerOptions options);
    ~PeerStation();
    PeerStation(const PeerStation&) = delete;
    PeerStation& operator=(const PeerStation&) = delete;

    // Runs until "quit" or the end of standard input; the exit code.
    int Run();

    // One command line:
    //   send <file> <route name> [M <waypoint id>]   the file now, then its announcement
    //   offer <file> <route name>                    the file in answer to the next query
    //   query                                        a route transfer query
    //   hbt A|V                                      the status of the heartbeats
    //   silent / speak                               stop and resume sending anything
    //   drop <n> / repeat <n> / reorder              faults of the next transfer: datagram n (from 1)
    //                                                left out or sent twice, the first two swapped
    //   quit
    bool Command(const std::string& line);

private:
    void OpenSockets();
    void Receive(int fd);
    void TakeFileDatagram(const uint8_t* data, size_t length);
    void TakeSentences(const std::string& text);
    void TakeSentence(const std::string& source, const std::string& sentence);
    void SendFile(const std::string& file, const std::string& routeName, const std::string& waypointId);
    void SendSentence(const std::string& sentence, bool withDestination);
    void SendHeartbeat();
    void SendTo(int port, const std::string& group, const void* data, size_t length);
    static void Say(const std::string& line);

    PeerOptions o_;
    int sendFd_ = -1;
    int fileFd_ = -1;
    int reportFd_ = -1;
    in_addr interface_{};
    bool silent_ = false;
    int line_ = 1;
    int heartbeatSequence_ = 0;
    uint32_t blockId_ = 0x50450000;
    // The transfer being put together, by block id: its datagrams by number.
    uint32_t receivingBlock_ = 0;
    std::map<uint32_t, std::vector<uint8_t>> receiving_;
    std::string lastReceivedFile_;  // completed since the last announcement
    // Faults of the next transfer.
    std::set<uint32_t> drop_;
    std::set<uint32_t> repeat_;
    bool reorder_ = false;
    std::string offerFile_, offerName_;
    int versionCounter_ = 0;
};

}  // namespace korvan::rtzpeer
