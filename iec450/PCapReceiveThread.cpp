/*
 * Runs packet captures on a background thread and hands the UDP frames to an owner through a ring.
 * StartCapture stores the settings and sets an event; Execute wakes on it and calls CaptureRun,
 * which opens the source, installs the filter and reads until told to stop. StoreFrame fills the
 * ring on the capture thread and TakeFrame empties it for the owner. Lock guards the settings and
 * the ring, while HandleMutex guards just the handle that RequestStop interrupts.
 */
#include "iec450/PCapReceiveThread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstring>

#include "iec450/FrameLayout.h"
#include "iec450/PcapBinding.h"
#include "platform/win/BusMessages.h"
#include "platform/win/ExceptionClass.h"
#include "platform/win/Trace.h"

namespace korvan::iec450 {

namespace {

// Text of a numbered capture error.
std::string RecvError(int code, const std::string& text) { return "Error QVE-RECV-" + std::to_string(code) + ": " + text; }

// Linux cooked captures (SLL) have their own link header and DLT_RAW frames begin at the IP
// header, so the link type has to travel with each frame to StoreFrame.
bool SupportedLink(int linkType) {
    return linkType == DLT_EN10MB || linkType == DLT_LINUX_SLL || linkType == DLT_LINUX_SLL2 || linkType == DLT_RAW;
}

// A failed step of a capture run: its report, after which the run ends.
struct RunError {
    std::string text;
    // False just for error 111, the capture file that cannot be opened.
    bool toLog = true;
};

}  // namespace

TPCapReceiveThread::TPCapReceiveThread(win::HWND ownerWindow, int32_t ownerKind,
                                       std::function<void(const CaptureReport&)> report)
    : Frames(kFrameSlots), OwnerWindow(ownerWindow), OwnerKind_(ownerKind), ReportHandler(std::move(report)),
      ReportContext(std::make_unique<QObject>()) {
    // Started last, since Execute uses the lock, the event and the ring at once.
    Thread = std::jthread([this](std::stop_token stop) { Execute(stop); });
}

TPCapReceiveThread::~TPCapReceiveThread() {
    // The token goes first: Execute clears StopRequested at the start of a run and then tests the
    // token, so a stop wiped by that clearing is still seen.
    Thread.request_stop();
    RequestStop();
    if (Thread.joinable()) Thread.join();
}

void TPCapReceiveThread::StartCapture(const std::string& address, const std::string& filter, int32_t mode,
                                      const std::string& fileName) {
    {
        win::CriticalSectionLock lock(Lock);
        Address = address;
        Filter = filter;
        Mode = mode;
        FileName = fileName;
    }
    // A running capture is ended first; Execute then finds the event set and starts again with the
    // new settings.
    if (Capturing_) RequestStop();
    StartEvent.Set();
}

// The flag is set before the handle is looked up, and CaptureRun publishes the handle before it
// tests the flag. Whichever comes first, a stop during opening is noticed. The mutex keeps cleanUp
// from closing the handle during the pcap_breakloop call.
void TPCapReceiveThread::RequestStop() {
    StopRequested = true;
    std::lock_guard lock(HandleMutex);
    if (ActiveHandle != nullptr) ::pcap_breakloop(ActiveHandle);
}

void TPCapReceiveThread::Post(uint32_t msg) const {
    if (OwnerWindow != 0) win::PostMessage(OwnerWindow, msg, 0, 0);
}

void TPCapReceiveThread::Report(std::string text, bool toLog, bool isFailure) {
    if (!ReportHandler) return;
    CaptureReport report{std::move(text), toLog, isFailure};
    // The handler runs in the thread that ReportContext belongs to, which is the one that
    // constructed this object. It needs a running event loop there.
    QMetaObject::invokeMethod(
        ReportContext.get(), [this, report] { ReportHandler(report); }, Qt::QueuedConnection);
}

void TPCapReceiveThread::StoreFrame(const uint8_t* data, uint32_t length, int linkType) {
    if (data == nullptr || length == 0 || length > kMaxFrameLength) return;
    const std::optional<UdpPayloadRef> payload = LocateUdpPayload(data, length, linkType);
    if (!payload) return;
    // Parsing and checksum work stay outside the lock, so the owner waits for little more than one
    // frame copy.
    UdpChecksum checksum = CheckUdpChecksum(data, *payload);
    if (checksum == UdpChecksum::Wrong && LoopbackCapture && HasUnfinishedUdpChecksum(data, *payload))
        checksum = UdpChecksum::Valid;
    bool announce = false;
    {
        win::CriticalSectionLock lock(Lock);
        // One slot stays empty so that equal indexes can mean an empty ring: 8192 slots hold 8191
        // frames. With WriteSlot 8191 and ReadSlot 0 the ring is full, and the new frame is
        // dropped, not the oldest.
        if (Next(WriteSlot) == ReadSlot) {
            ++DroppedFrames;
            return;
        }
        CapturedFrame& slot = Frames[static_cast<size_t>(WriteSlot)];
        std::memcpy(slot.Data, data, length);
        // Data is one byte longer than the largest frame, so a frame of 1460 bytes still has room
        // for its end mark at index 1460.
        slot.Data[length] = 0;
        slot.Length = length;
        slot.PayloadOffset = static_cast<int32_t>(payload->offset);
        slot.PayloadLength = payload->length;
        slot.Port = payload->port;
        slot.ChecksumAbsent = checksum == UdpChecksum::Absent;
        slot.ChecksumWrong = checksum == UdpChecksum::Wrong;
        WriteSlot = Next(WriteSlot);
        announce = !FramesAnnounced;
        FramesAnnounced = true;
    }
    if (announce) Post(win::WM_450_FRAMES_RECEIVED);
}

// The owner must call this until it returns false. Stopping earlier leaves FramesAnnounced set,
// and StoreFrame then posts no further message.
bool TPCapReceiveThread::TakeFrame(CapturedFrame* frame, uint32_t& droppedFrames) {
    if (frame == nullptr) return false;
    win::CriticalSectionLock lock(Lock);
    if (ReadSlot == WriteSlot) {
        FramesAnnounced = false;  // the owner has drained: the next frame is announced again
        return false;
    }
    *frame = Frames[static_cast<size_t>(ReadSlot)];
    ReadSlot = Next(ReadSlot);
    droppedFrames = DroppedFrames;
    // Each drop is handed out once, with the next frame taken, so the caller has to add up the
    // counts.
    DroppedFrames = 0;
    return true;
}

// Nice value 19 is set for this thread's own id, which on Linux leaves the other threads' priority
// alone. The wait is cut into 100 ms pieces so that an idle thread notices the stop token.
void TPCapReceiveThread::Execute(std::stop_token stop) {
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
    while (!stop.stop_requested()) {
        try {
            if (StartEvent.Wait(std::chrono::milliseconds(100)) == win::WaitResult::Timeout) continue;
            StartEvent.Reset();
            StopRequested = false;
            if (stop.stop_requested()) break;
            CaptureRun(stop);
        } catch (const std::exception& e) {
            Capturing_ = false;
            StopRequested = true;
            Report(RecvError(100, "(" + win::ExceptionClassName(e) + ") " + e.what()), true, true);
        }
    }
}

void TPCapReceiveThread::CaptureRun(std::stop_token stop) {
    std::string address, filter, fileName;
    int32_t mode = CaptureLive;
    {
        win::CriticalSectionLock lock(Lock);
        address = Address;
        filter = Filter;
        mode = Mode;
        fileName = FileName;
    }
    const PcapBinding& b = Pcap();
    // A handle is closed with the functions it was opened with, even when the binding is
    // withdrawn while the run ends.
    const auto closeHandle = b.pcap_close;
    const auto closeDump = b.pcap_dump_close;
    pcap_t* handle = nullptr;
    pcap_dumper_t* dump = nullptr;
    // The handle is withdrawn from RequestStop before it is closed. Both pointers may still be
    // null when a run ends early.
    auto cleanUp = [&] {
        {
            std::lock_guard lock(HandleMutex);
            ActiveHandle = nullptr;
        }
        if (dump != nullptr && closeDump != nullptr) closeDump(dump);
        if (handle != nullptr && closeHandle != nullptr) closeHandle(handle);
        dump = nullptr;
        handle = nullptr;
    };
    try {
        if (!PcapLibraryLoaded()) throw RunError{RecvError(112, "WinPCap is not installed")};
        if (address.empty()) throw RunError{RecvError(103, "No connection IP address specified")};
        std::string device;
        if (address.rfind("file://", 0) == 0) {
            device = address;
        } else {
            const std::string lookUp = address == "0.0.0.0" ? FirstAdapterAddress() : address;
            device = FindAdapterByAddress(lookUp);
            if (device.empty()) throw RunError{RecvError(104, "No netword device found for IP " + lookUp)};
        }
        if (stop.stop_requested()) return cleanUp();
        LoopbackCapture = device == "lo" || address.rfind("127.", 0) == 0;
        char error[PCAP_ERRBUF_SIZE] = {};
        // The snapshot length asked for is 65536, which OpenSource lowers to 1600. The 100 is the
        // read time-out in milliseconds, after which the loop can test its stop conditions.
        handle = b.pcap_open(device.c_str(), 0x10000, 1, 100, nullptr, error);
        if (handle == nullptr) throw RunError{RecvError(105, "Unable to open adapter '" + device + "'")};
        {
            std::lock_guard lock(HandleMutex);
            ActiveHandle = handle;
        }
        if (StopRequested || stop.stop_requested()) return cleanUp();
        const int linkType = b.pcap_datalink(handle);
        if (!SupportedLink(linkType)) throw RunError{RecvError(106, "Non-ethernet network detected (unsupported).")};
        if (filter.empty()) throw RunError{RecvError(107, "No packet filter specified.")};
        bpf_program program{};
        if (b.pcap_compile(handle, &program, filter.c_str(), 1, PCAP_NETMASK_UNKNOWN) < 0)
            throw RunError{RecvError(108, "Packet filter syntax error.")};
        const int set = b.pcap_setfilter(handle, &program);
        ::pcap_freecode(&program);
        if (set < 0) throw RunError{RecvError(109, "Error setting capture filter.")};
        // What this computer sends itself is not input (a capture file has no direction).
        ::pcap_setdirection(handle, PCAP_D_IN);
        if (mode == CaptureLiveToFile && !fileName.empty()) {
            dump = b.pcap_dump_open(handle, fileName.c_str());
            if (dump == nullptr) throw RunError{RecvError(111, "Error opening pcap file (" + std::string(b.pcap_geterr(handle)) + ")"), false};
        }
        // A run that fails or is stopped before this point posts neither the connected nor the
        // disconnected message.
        Post(win::WM_450_INPUT_CONNECTED);
        if (dump != nullptr && mode == CaptureLiveToFile) Post(win::WM_450_LOGGING_STARTED);
        Capturing_ = true;
        bool idle = false;
        while (!stop.stop_requested() && PcapLibraryLoaded() && !StopRequested) {
            pcap_pkthdr* header = nullptr;
            const u_char* data = nullptr;
            const int result = b.pcap_next_ex(handle, &header, &data);
            // Negative results cover a read error, a pcap_breakloop call and the end of a capture
            // file; each leaves the loop normally.
            if (result < 0) break;
            if (result == 0) {
                if (!idle) Post(win::WM_450_INPUT_IDLE);
                idle = true;
                continue;
            }
            try {
                // Written before the size test, so the file also receives frames that the ring
                // skips.
                if (dump != nullptr && mode == CaptureLiveToFile) b.pcap_dump(reinterpret_cast<u_char*>(dump), header, data);
                // len is the size on the wire and caplen what was captured, so a cut-off frame
                // fails the second test. A whole frame of 1500 bytes fails the first (limit 1460)
                // and does not end a quiet spell either.
                if (header != nullptr && data != nullptr && header->len <= kMaxFrameLength && header->len <= header->caplen) {
                    idle = false;
                    StoreFrame(data, header->caplen, linkType);
                }
            } catch (const std::exception& e) {
                // An exception on one frame ends the run at the next loop test, but is not
                // reported as a failed input attempt.
                StopRequested = true;
                Report(RecvError(102, "(" + win::ExceptionClassName(e) + ") " + e.what()), true, false);
            }
        }
        Capturing_ = false;
        Post(win::WM_450_INPUT_DISCONNECTED);
    } catch (const RunError& e) {
        Report(e.text, e.toLog, true);
    } catch (const std::exception& e) {
        Capturing_ = false;
        StopRequested = true;
        Report(RecvError(101, "(" + win::ExceptionClassName(e) + ") " + e.what()), true, true);
    }
    cleanUp();
}

}  // namespace korvan::iec450
