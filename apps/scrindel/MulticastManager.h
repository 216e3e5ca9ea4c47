#pragma once
// The screen sender's one transfer object: the settings in effect, the datagram queue of the
// transfer under way with its progress, the charts-in-use text from the main program, the
// counters the windows show, and the last error text. Operations report failures through
// their boolean result and the last error ("Error MCE-nnn ...").
//
// Threads: the user-interface thread and the send thread. `lock` guards the queue and the
// transfer members; every queue operation takes it for its whole run.

#include <atomic>
#include <cstdint>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "apps/scrindel/DateTime.h"
#include "apps/scrindel/MulticastConfig.h"
#include "iec450/transfer/TransferDatagrams.h"
#include "iec450/transfer/UdpPacket.h"
#include "platform/win/ExceptionClass.h"
#include "platform/win/Sync.h"

namespace korvan::scrindel {

class ScreenForSender;
class NetworkSettingsForSender;

// The fixed address of the backup chart station on the ship's network: a station whose
// KORVAN address is this one takes its synchronised screenshots at second 12 of each
// quarter-minute instead of second 8.
inline constexpr const char* kBackupChartStationIp = "172.31.3.12";

class MulticastManager {
public:
    MulticastManager(ScreenForSender& screen, NetworkSettingsForSender& network);
    MulticastManager(const MulticastManager&) = delete;
    MulticastManager& operator=(const MulticastManager&) = delete;

    // --- settings file (Scrindel.ini, section [Scrindel])
    bool ReadConfig(const std::string& path);
    bool WriteConfig(const std::string& path, const multicast_config& config);
    void GetConfig(multicast_config& config);
    std::string TakeLastError();

    int GetProtocolVersion() const { return protocol_version; }
    std::string GetLocalIp() const { return local_ip; }
    std::string GetBackupLocalIp() const { return backup_local_ip; }
    int GetBlockIntervalMs() const { return block_interval_ms <= 0 ? 10 : block_interval_ms; }
    int GetScreenshotIntervalSec() const { return screenshot_interval_sec <= 0 ? 60 : screenshot_interval_sec; }
    float GetSyncStart() const;
    bool IsImageGroup() const { return image_group; }
    int GetMaxLogLines() const { return max_log_lines; }
    bool IsLogTruncTime() const;

    // --- groups, ports, time
    bool GetMulticastPort(int& port);
    bool GetMulticastGroup(std::string& group);
    bool PickLocalPort(int& port);

    // --- the transfer queue
    bool TakeNextDatagram(iec450::udp_packet& packet);
    bool IsTransferActive();
    bool IsAwaitingAcknowledge();
    int GetQueuedCount();
    int GetNextIndex() const { return next_index; }
    int GetRetransmissionCount() const { return retransmission_count; }
    int GetAckRequestCount() const { return ack_request_count; }
    bool ProcessAcknowledge(const std::uint8_t* datagram, int length, bool checksumFailed, int framesDropped);
    bool ProcessAcknowledge2018(const std::uint8_t* datagram, int length, bool checksumFailed, int framesDropped);
    void AbortTransfer();
    void SignalDatagramSent() { sent_event.Set(); }
    bool WasLastTransferConfirmed() const { return last_confirmed; }

    // --- screenshots
    bool BuildScreenshotTransfer();
    bool BuildScreenshotTransfer2018();
    float DefaultSyncStart() const;

    // --- charts in use
    void SetChartsInUse(const std::string& text, DateTime time, bool active);
    bool IsChartsPending() const { return charts_pending; }
    bool HasChartsText() const { return !charts_text.empty(); }
    bool IsMainProgramRunning() const;
    void CheckMainProgramGone();
    bool BuildChartsTransfer();
    bool BuildChartsTransfer2018();

    // The settings (Scrindel.ini), as the dialogs and the network settings read and set them.
    int protocol_version = 0;
    int multicast_port = 60026;
    std::string local_ip;
    std::string backup_local_ip;
    std::string system_function_id = "EI9999";
    std::string destination_sfi = "XXXXXX";
    int image_device = 1;
    int image_channel = 1;
    int block_interval_ms = 10;
    int screenshot_interval_sec = 60;
    float sync_start = 8.0f;
    int max_log_lines = 1000;
    TimeOfDay log_trunc_time{16, 30};
    bool furuno_vdr_mode = false;
    bool locked = false;
    bool protocol_2016_or_later = false;
    bool image_group = false;
    std::string image_class = "ECDIS";
    int image_identifier = 1;
    std::string location = "1";

    // Counters, read and reset by the windows without the lock (user-interface thread).
    std::atomic<int> dropped_frames{0};
    std::atomic<int> header_errors{0};
    std::atomic<int> checksum_errors{0};
    std::atomic<int> confirmed_count{0};
    std::atomic<int> unconfirmed_count{0};
    int max_retransmissions = 3;
    bool max_retransmissions_reached = false;
    bool max_queries_reached = false;

    // Set when the socket has sent a datagram; the send thread waits on it.
    win::ManualResetEvent sent_event{"sent_event"};
    // Set while the main window processes a received datagram; the send thread pauses.
    win::ManualResetEvent receive_event{"receive_event"};

    // Charts in use (user-interface thread).
    std::string charts_text;
    DateTime charts_time = 0;
    DateTime charts_fresh_age = 2.0 / 1440.0;
    DateTime charts_stale_age = 9.0 / 1440.0;
    bool charts_active = true;
    bool charts_pending = false;
    bool main_program_seen = false;

private:
    bool BuildScreenshot(bool edition2018);
    bool BuildCharts(bool edition2018);
    std::string ActiveWord(DateTime now);
    std::string SourceAndLocationLines() const;
    iec450::TransferHeader NewHeader(bool longHeader, std::uint32_t datagrams);
    void StartQueuedTransfer(bool edition2018);
    bool ReadSettingsFile(const std::string& path);
    void GiveUp();
    void Confirm();
    // The checks every acknowledgement passes first; false when it is refused (and counted).
    bool AcceptAcknowledgement(const std::uint8_t* datagram, int length, bool checksumFailed, int framesDropped,
                               bool longHeader, iec450::TransferHeader& header);

    ScreenForSender& screen_;
    NetworkSettingsForSender& network_;

    // The transfer under way, under `lock`.
    win::CriticalSection lock;
    std::vector<iec450::udp_packet> queue;
    int next_index = -1;
    std::uint32_t current_block_id = 0;
    std::uint32_t previous_block_id = 0;
    std::uint32_t last_sequence = 0;
    bool all_sent = false;
    int retransmission_count = 0;
    int ack_request_count = 0;
    int repeat_ack_count = 0;
    int repeat_ack_sequence = 1;
    int datagram_count = 0;
    bool last_confirmed = false;
    std::uint32_t next_block_id = 0;
    std::string last_error;

    std::minstd_rand portRandom_;
    std::minstd_rand msRandom_;
};

// The message of a caught exception with every CR LF replaced by ", ".
using win::ExceptionText;

}  // namespace korvan::scrindel
