#pragma once
// The route file receiver: takes the UDP payloads the route transfer window captures on the
// file group and the report group. Payloads of the report port go to an embedded sentence
// receiver, from which the window takes the report and heartbeat sentences. Datagrams of the
// file port are checked, put back together by sequence number (out of order and repeated ones
// cost nothing until the last datagram arrives), and each complete transfer is saved in the
// transfer folder as "ReceivedRoute<block id>" with ".rtz" or ".rtzp" and announced to the owner
// window with WM_RTZ_FILE_RECEIVED.
//
// Under protocol version 0 (the 2011 edition) transfers are numbered from 0, under the later
// editions from 1. A transfer of more than 64 MB is refused as an image block error and
// reserves nothing. With the peer SFI "XXXXXX" every station but this one is heard.
//
// Datagrams that do not fit are counted, never reported one by one; those for another
// station, from another source or for another device or channel are ignored without counting.
// Nothing is thrown to the caller; failures keep their text ("Error MCER-..."). Main thread.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "iec450/T450Receiver.h"
#include "iec450/transfer/UdpPacket.h"
#include "platform/win/Bus.h"
#include "routeexchange/rtz450/Rtz450Settings.h"

namespace korvan::routeexchange {

// The largest transfer held.
inline constexpr uint64_t kMaxTransferBytes = 64ULL << 20;

// The receiver's own counts, shown on the window's status page; each stops at its largest value.
struct FileReceiverCounts {
    int32_t droppedDatagrams = 0;  // capture overflow and the missing datagrams of abandoned transfers
    int32_t headerErrors = 0;      // token, version, identifiers, message type
    int32_t imageBlockErrors = 0;  // length, descriptor, content line, size
    int32_t checksumErrors = 0;    // UDP checksum
};

// One datagram of the transfer being put together, with its numbers read from the header.
struct HeldDatagram {
    uint32_t sequence = 0;
    uint32_t lastSequence = 0;
    uint32_t blockId = 0;
    iec450::udp_packet packet;  // as received
};

class RTZ450Receiver {
public:
    // Received files go to the program's folder until the window names the transfer folder.
    RTZ450Receiver();
    RTZ450Receiver(const RTZ450Receiver&) = delete;
    RTZ450Receiver& operator=(const RTZ450Receiver&) = delete;

    void SetOwnerWindow(win::HWND window) { ownerWindow_ = window; }
    // The folder received files are saved in (the program's folder until set).
    void SetTransferFolder(const std::filesystem::path& folder) { transferFolder_ = folder; }

    // Reads and checks the receiver's settings of Network.ini and sets the sentence receiver up
    // for the report port and the peer.
    bool LoadConfig(const std::filesystem::path& networkIni);
    std::string TakeLastError();

    bool GetFilePort(int32_t& port);
    bool GetFileGroup(std::string& address);
    bool GetReportPort(int32_t& port);
    bool GetReportGroup(std::string& address);
    std::string GetInterfaceAddress() const { return settings_.interfaceAddress; }
    std::string GetBackupInterfaceAddress() const { return settings_.backupInterfaceAddress; }
    const Rtz450Settings& Settings() const { return settings_; }

    // One captured payload (`payload` is writable and followed by a zero byte, as the capture
    // ring holds it). True when it was taken into the reassembly or completed a transfer.
    bool ProcessDatagram(int32_t port, uint8_t* payload, bool* rejected, bool checksumBad, uint32_t droppedFrames,
                         int32_t length);
    // Completes the transfer being put together when it is complete, else abandons it.
    void FinishTransfer();
    // The oldest name of the files saved and not yet taken.
    bool TakeReceivedFile(std::string& name);
    // The oldest report or heartbeat sentence and its formatter code; `size` in: the buffer's
    // size, out: the sentence's length.
    bool TakeSentence(int32_t& formatter, char* buffer, int& size);

    FileReceiverCounts Counts() const { return counts_; }
    void ClearCounts() { counts_ = {}; }
    iec450::T450Receiver& SentenceReceiver() { return sentences_; }
    size_t HeldDatagramCount() const { return store_.size(); }

private:
    bool Fail(std::string text);
    bool TakeFileDatagram(uint8_t* payload, uint32_t length);
    // Orders the store by number without its repeats (into order_); true when it holds the
    // whole transfer.
    bool IsTransferComplete();
    void CompleteTransfer();
    void AbandonTransfer();
    bool WriteReceivedFile();
    uint32_t ExpectedDatagrams(const HeldDatagram& first) const;

    Rtz450Settings settings_;
    std::filesystem::path transferFolder_;
    win::HWND ownerWindow_ = 0;
    std::vector<HeldDatagram> store_;       // in the order of arrival
    std::vector<uint32_t> order_;           // places in store_ by number, once ordered
    std::vector<HeldDatagram> completed_;
    std::vector<uint32_t> completedOrder_;
    std::deque<std::string> receivedFiles_;
    std::mutex lock_;
    FileReceiverCounts counts_;
    iec450::T450Receiver sentences_;
    std::string lastError_;
};

}  // namespace korvan::routeexchange
