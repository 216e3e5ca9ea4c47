#pragma once
// Transvik's sentence manager: the road of every captured IEC 61162-450 datagram from its UDP
// payload to the output queues. It checks the "UdPbC" header, cuts the payload into lines,
// checks each line's tag blocks, its sentence and the tag content, lets the forwarding rules
// choose the outputs, holds tag-block groups until they are complete, and files the accepted
// sentences into the eight output queues. Every outcome is counted per input group slot;
// rejected input can be recorded with its error category for the data monitor, and the newest
// sentence of each kind kept in a scan table for the rule editor. Main thread only.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/translators/common/OutputQueue.h"
#include "apps/translators/common/OutputServers.h"
#include "apps/translators/transvik/NmeaRule.h"
#include "iec450/Nmeadefines.h"
#include "sentences/validation/ValidateSentence.h"

namespace korvan::transvik {

inline constexpr int kInputSlots = 8;
inline constexpr int kOutputs = 8;
inline constexpr int kTextSize = 84;  // one sentence of 80 characters, CR LF and an end mark
// Bounds on what outside input can make the manager hold.
inline constexpr size_t kMaxRejected = 4096;
inline constexpr size_t kMaxPendingGroups = 1024;

// The thirteen counters of one input group slot (and of one line), in category order.
using Statistics = iec450::ErrorCounters;

// Error categories beyond the counters' own.
inline constexpr int32_t kCategoryIncompleteGroup = 13;
inline constexpr int32_t kCategoryUnknown = 99;

struct nmea_message_out {
    iec450::nmea_message message;  // the sentence (CR LF once it is filed), tag, identity, group port
    std::vector<int> outputs;      // ascending, without repeats
};

struct nmea_message_group {
    int32_t group_port = 0;
    char source[7] = {};
    int32_t group_id = -1;
    int32_t total = -1;
    std::vector<nmea_message_out> messages;
    std::vector<std::string> lines;  // raw lines, kept while rejected input is recorded
};

struct nmea_rejected {
    int32_t group_port = 0;
    std::string text;
    int32_t category = kCategoryUnknown;
};

class nmea_manager : public translators::OutputQueueSource {
public:
    nmea_manager();

    // Settings, copied in by the main window after each load.
    bool allow_missing_g_tags = true;
    bool allow_other_d_tags = false;
    std::vector<nmea_rule> rules;
    char own_sfi[7] = "EI9999";
    std::array<int32_t, kInputSlots> slot_ports{};
    std::array<int32_t, kOutputs> output_ports{};
    sentences::ValidationSwitches switches;  // ignore TRC/TRD and XDR syntax

    // Input. `payload` is writable and followed by a zero byte.
    void ProcessDatagram(int slot, int32_t groupPort, char* payload, int length, uint32_t lostFrames,
                         bool checksumBad);
    void ParseSentences(int slot, int32_t groupPort, char* text);
    bool CheckTagContent(const nmea_message_out& message, Statistics& counters) const;
    // The input group slot of a group port, or -1.
    int SlotOfPort(int32_t groupPort) const;

    static int32_t ErrorCategory(const Statistics& counters);
    static std::string CategoryText(int32_t category);

    Statistics GetStatistics(int slot) const;
    void ResetStatistics(int slot);

    // Rule list edits.
    void MoveRules(int first, int count, int position);
    void DeleteRules(int first, int count);

    // Output queues.
    bool HasQueuedData(int output) const override;
    bool DrainQueue(int output, char* buffer, int& capacity) override;
    int QueuedCount(int output) const;

    // Scan table.
    void StartScan() { scanRecording = true; }
    void StopScan() { scanRecording = false; }
    void ClearScan() { scanTable.clear(); }
    void CopyScan(std::vector<nmea_message_out>& list) const;

    // Rejected input.
    void StartRejectedLog() { rejectedRecording = true; }
    void StopRejectedLog();
    bool PopRejected(nmea_rejected& record);
    bool RecordingRejected() const { return rejectedRecording; }

    size_t PendingGroupCount() const { return pendingGroups.size(); }

private:
    using GroupMap = std::map<std::string, nmea_message_group>;
    void Reject(int32_t category);
    void DropIncompleteGroup(int slot, GroupMap::iterator group);
    void HandleGroupLine(int slot, nmea_message_out& m);
    void QueueSentence(int slot, const nmea_message_out& m, const std::vector<int>& outputs);
    void QueueGroup(int slot, const nmea_message_group& group, const std::vector<int>& outputs);
    void StoreScan(const nmea_message_out& m);

    std::array<Statistics, kInputSlots> stats{};
    nmea_message_out lineMessage;  // the line ParseSentences works on
    bool scanRecording = false;
    std::unique_ptr<std::array<translators::OutputQueue<kTextSize>, kOutputs>> queues;
    std::map<std::string, nmea_message_out> scanTable;
    GroupMap pendingGroups;
    bool rejectedRecording = false;
    nmea_rejected current;
    std::deque<nmea_rejected> rejected;
};

bool IsGroupComplete(nmea_message_group& group);

}  // namespace korvan::transvik
