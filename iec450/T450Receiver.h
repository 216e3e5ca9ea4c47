#pragma once
// The IEC 61162-450 datagram receiver: turns the UDP payloads of the transmission groups into
// checked sentences and files each into the queue configured for its port and source SFI.
// Checks the "UdPbC" header, the tag blocks, the sentence and the tag content, assembles
// tag-block groups so that the lines of a group reach the queues together and in line order,
// counts every outcome, and keeps on request the rejected lines and a table of all sentences
// seen. Main thread only; reports nothing and throws nothing.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "iec450/NmeaQueue.h"
#include "iec450/Nmeadefines.h"

namespace korvan::iec450 {

// Rejected lines kept at most; beyond it the oldest is dropped and counted.
inline constexpr size_t kMaxRejectedLines = 4096;
// Distinct lines a pending group holds at most; a larger group ends as incomplete.
inline constexpr size_t kMaxGroupLines = 1024;

class T450Receiver {
public:
    T450Receiver();

    bool AllowUngroupedMsm = true;
    bool AcceptForeignDestination = false;
    char OwnSfi[7] = "EI9999";

    // Configuration.
    bool AddQueue(int32_t port, const char* sfi);
    // A queue for the sentences of every source on the port but the own SFI; false for a port
    // below 60001.
    bool AddOtherSourcesQueue(int32_t port);
    bool RemoveAllQueues();
    int QueueCount() const { return static_cast<int>(Queues.size()); }
    const NmeaQueue& Queue(int index) const { return Queues.at(static_cast<size_t>(index)); }

    // Input. `payload` is writable and followed by a zero byte; its lines are cut and rewritten
    // in place.
    void ProcessDatagram(int32_t port, char* payload, int length, uint32_t droppedFrames, bool checksumFailed,
                         bool* rejectedFlag);
    void ParseDatagram(int32_t port, char* text, bool* rejectedFlag);

    // Output to the sentence readers; false for an index outside the queues.
    bool HasQueuedData(int index) const;
    bool DrainQueue(int index, char* buffer, int& size);
    bool TakeQueuedSentence(int index, int32_t& formatter, char* buffer, int& size);

    // Statistics.
    void CopyStatistics(ErrorCounters& destination) const { destination = Statistics; }
    void ClearStatistics() { Statistics.Clear(); }
    const ErrorCounters& Stats() const { return Statistics; }
    static std::string CategoryText(int32_t category);
    static int32_t CategoryOf(const ErrorCounters& errors);

    // Scan table.
    void StartScan() { ScanMode = true; }
    void StopScan() { ScanMode = false; }
    bool Scanning() const { return ScanMode; }
    void ClearScanTable() { ScanTable.clear(); }
    void CopyScanTable(std::vector<nmea_message>& destination) const;

    // Rejected lines.
    void StartRejectedCapture() { RecordRejected = true; }
    void StopRejectedCapture();
    bool RecordingRejected() const { return RecordRejected; }
    bool TakeRejected(nmea_rejected& entry);
    // Rejected lines dropped because the kept ones were not taken in time.
    uint64_t RejectedDropped() const { return RejectedDropped_; }

    // Capture filter: empty when there is nothing to receive.
    std::string BuildCaptureFilter(bool allGroups) const;

    size_t PendingGroupCount() const { return PendingGroups.size(); }

private:
    bool CheckTagContent(const nmea_message& m, ErrorCounters& e) const;
    bool HandleGroupLine(const nmea_message& m);
    void EndGroupIncomplete(std::map<std::string, nmea_message_group>::iterator group);
    void StartGroup(const nmea_message& m);
    void ForwardSentence(const nmea_message& m);
    void ForwardGroup(const nmea_message_group& g);
    void KeepRejected(int32_t category, bool* rejectedFlag);
    void StoreScan(const nmea_message& m);

    ErrorCounters Statistics;
    bool ScanMode = false;
    std::vector<NmeaQueue> Queues;
    std::map<std::string, nmea_message> ScanTable;
    std::map<std::string, nmea_message_group> PendingGroups;
    bool RecordRejected = false;
    nmea_rejected CurrentLine;
    std::deque<nmea_rejected> RejectedLines;
    uint64_t RejectedDropped_ = 0;
};

// The key of a pending group: the port text, the source and one byte of the group id.
std::string GroupKeyOf(const nmea_message& message);
bool IsGroupComplete(nmea_message_group& group);

}  // namespace korvan::iec450
