#pragma once
// The capture thread of the IEC 61162-450 input: runs one capture at a time on the adapter with
// the configured IPv4 address (or a "file://" capture source), keeps the captured frames in a
// fixed ring of 8192 slots and tells its owner window about them with posted window messages:
// one WM_450_FRAMES_RECEIVED per batch (posted when a frame lands while none is announced),
// WM_450_INPUT_IDLE once per quiet spell, and the connected, disconnected and logging messages.
// Errors reach the owner on the main thread through its report handler; the capture thread
// never waits for the owner. The owner stops and joins the thread by destroying the object.

#include <QObject>

#include <pcap/pcap.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/Bus.h"
#include "platform/win/Sync.h"

namespace korvan::iec450 {

inline constexpr uint32_t kMaxFrameLength = 1460;
inline constexpr int kFrameSlots = 8192;

enum CaptureMode : int32_t { CaptureLive = 0, CaptureLiveToFile = 1 };

// One slot of the ring, and the record that TakeFrame hands out.
struct CapturedFrame {
    uint8_t Data[kMaxFrameLength + 1] = {};  // the frame from its link header on, and a zero byte
    uint32_t Length = 0;                     // frame bytes in Data
    int32_t PayloadOffset = 0;               // of the UDP payload in Data
    uint32_t PayloadLength = 0;              // UDP payload bytes, checked against the frame
    int32_t Port = 0;                        // UDP destination port, host order
    bool ChecksumAbsent = false;             // the UDP checksum field is 0
    bool ChecksumWrong = false;              // the UDP checksum is present and does not verify
};

// An error of a capture run, handed to the owner on the main thread.
struct CaptureReport {
    std::string ErrorText;
    bool ErrorToLog = false;      // also to the owner's log file
    bool ErrorIsFailure = false;  // counts as a failed input attempt
};

class TPCapReceiveThread {
public:
    // Starts the thread, which waits for StartCapture. `ownerKind`: 0 the 450 handler window,
    // 1 the route transfer window. `report` runs on the main thread.
    TPCapReceiveThread(win::HWND ownerWindow, int32_t ownerKind, std::function<void(const CaptureReport&)> report);
    // Stops the capture and joins the thread.
    ~TPCapReceiveThread();
    TPCapReceiveThread(const TPCapReceiveThread&) = delete;
    TPCapReceiveThread& operator=(const TPCapReceiveThread&) = delete;

    void StartCapture(const std::string& address, const std::string& filter, int32_t mode, const std::string& fileName);
    // Ends the running capture loop (a blocked read is woken).
    void RequestStop();
    bool Capturing() const { return Capturing_; }
    int32_t OwnerKind() const { return OwnerKind_; }

    // Copies one frame into the ring (capture thread; public for tests). `linkType` is the
    // capture's data link type; frames that are not whole IPv4 UDP datagrams are skipped.
    void StoreFrame(const uint8_t* data, uint32_t length, int linkType);
    // The oldest frame and the drops since the previous take; false when the ring is empty.
    bool TakeFrame(CapturedFrame* frame, uint32_t& droppedFrames);

private:
    void Execute(std::stop_token stop);
    void CaptureRun(std::stop_token stop);
    void Report(std::string text, bool toLog, bool isFailure);
    void Post(uint32_t msg) const;
    static int Next(int slot) { return (slot + 1) % kFrameSlots; }

    std::vector<CapturedFrame> Frames;
    int WriteSlot = 0;
    int ReadSlot = 0;
    uint32_t DroppedFrames = 0;
    bool FramesAnnounced = false;  // a WM_450_FRAMES_RECEIVED waits for the owner
    win::CriticalSection Lock;
    win::ManualResetEvent StartEvent{"PCapStartEvent"};
    std::atomic<bool> StopRequested{false};
    // The capture runs on the loopback adapter, where the system leaves the UDP checksums of
    // what it sends itself unfinished: those are taken as sound there, any other wrong one not.
    std::atomic<bool> LoopbackCapture{false};
    std::atomic<bool> Capturing_{false};
    std::mutex HandleMutex;
    ::pcap* ActiveHandle = nullptr;  // the open capture, for waking a blocked read
    std::string Address;
    std::string Filter;
    int32_t Mode = CaptureLive;
    std::string FileName;
    const win::HWND OwnerWindow;
    const int32_t OwnerKind_;
    std::function<void(const CaptureReport&)> ReportHandler;
    std::unique_ptr<QObject> ReportContext;  // queued reports die with it
    std::jthread Thread;
};

}  // namespace korvan::iec450
