#pragma once
// The route file sender: turns one RTZ file or RTZP package at a time into the datagrams of an
// IEC 61162-450 binary file transfer ("RaUdP", sent once, without acknowledgement) of the
// configured edition, and hands them out one by one; tells the route transfer window the file
// group, ports and addresses for its socket and its pacing and log settings; and wraps the
// window's report and heartbeat sentences in their tag block. It owns no socket and no timer.
//
// Operations report failure by their result and keep the text ("Error MCET-..."), which
// TakeLastError hands over; nothing is thrown to the caller. Main thread; the datagram list
// and the next index are guarded by the sender's own lock.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "iec450/transfer/UdpPacket.h"
#include "routeexchange/rtz450/Rtz450Settings.h"

namespace korvan::routeexchange {

// The line number of the tag blocks of the program's report and heartbeat sentences: 1 at
// start, one up for each sentence built, back to 1 after 999. One for the whole program.
extern int32_t TagBlockLineCounter;

// Status of acquisition of a file in its transfer's descriptor.
enum AcquisitionStatus : uint16_t {
    kFileRead = 0,
    kFileEmpty = 1,
    kNoFileBuffer = 2,
    kFileMissing = 3,
};

// The first and the last group of binary file transfers: port 60021 + k is group 239.192.0.(21 + k).
inline constexpr int32_t kFirstFileGroupPort = 60021;
inline constexpr int32_t kLastFileGroupPort = 60030;
inline constexpr int32_t kLastFilePort = 60025;  // the ports a station may send files on

// "239.192.0.21" .. "239.192.0.30" for 60021..60030, else empty.
std::string FileGroupOfPort(int32_t port);

class RTZ450Sender {
public:
    // The block id counter starts from two 15-bit draws of a generator seeded with the time.
    RTZ450Sender();
    RTZ450Sender(const RTZ450Sender&) = delete;
    RTZ450Sender& operator=(const RTZ450Sender&) = delete;

    // Reads and checks the sender's settings of Network.ini.
    bool LoadConfig(const std::filesystem::path& networkIni);
    std::string TakeLastError();

    // A new local UDP port, 49152..65535 but never 60001..60064.
    bool GetSourcePort(int32_t& port);
    // The file port when it lies in 60021..60025 ("Error MCET-105: Illegal port number '%d'").
    bool GetDestinationPort(int32_t& port);
    // The file port's group ("Error MCET-107: Illegal port number '%d'" for no file port).
    bool GetDestinationGroup(std::string& address);
    std::string GetInterfaceAddress() const { return settings_.interfaceAddress; }
    std::string GetBackupInterfaceAddress() const { return settings_.backupInterfaceAddress; }
    // The pacing interval in milliseconds (10 when not positive).
    int32_t GetBlockInterval() const { return settings_.blockIntervalMs > 0 ? settings_.blockIntervalMs : 10; }
    int32_t GetMaxLogLines() const { return settings_.maxLogLines; }
    // The local time's hour and minute equal log_trunc_time.
    bool IsLogTruncTime(const std::tm& now) const;
    bool IsLogTruncTime() const;
    int32_t ProtocolVersion() const { return settings_.protocolVersion; }
    const Rtz450Settings& Settings() const { return settings_; }

    // Cuts the file into a transfer. A file that cannot be read still leaves its one error
    // datagram (its status and error text in the descriptor) to be sent; the result is then
    // false with "Error MCET-302" (no buffer), "-303" (no such file) or "-307" (empty file).
    bool PrepareFile(const std::filesystem::path& file);
    // A prepared transfer still has datagrams to hand out.
    bool IsBusy();
    int32_t GetDatagramCount();
    // The next datagram: true with a copy of it; after the last, one call returns false with
    // `done` set (the list is emptied), every further one false without.
    bool TakeNextDatagram(iec450::udp_packet& packet, bool& done);
    // Drops a prepared transfer.
    void Reset();

    // The line of a report (with destination) or heartbeat datagram: the tag block, the
    // sentence, with `addChecksum` its "*hh", and CR LF. Empty for a sentence of fewer than two
    // characters (the line counter does not move then).
    std::string BuildTaggedSentence(std::string_view sentence, bool withDestination, bool addChecksum);

private:
    bool Fail(std::string text);
    bool BuildTransfer(const std::filesystem::path& file);

    Rtz450Settings settings_;
    std::mutex lock_;
    std::vector<iec450::udp_packet> datagrams_;
    int32_t nextIndex_ = -1;
    uint32_t blockIdCounter_ = 0;
    std::minstd_rand random_;
    std::string lastError_;
};

}  // namespace korvan::routeexchange
