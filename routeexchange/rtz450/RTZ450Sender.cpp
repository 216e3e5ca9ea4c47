/*
 * Turns a route file into a queue of datagrams and hands copies out one at a time. PrepareFile
 * rebuilds the queue under the lock that IsBusy, TakeNextDatagram and Reset also take, and
 * nextIndex_ of -1 means nothing is prepared. Settings have to be loaded first, since identifiers,
 * device, channel, port and numbering come from them. Tagged sentences are built apart from the
 * queue and share only the settings and the error text with it.
 */
#include "routeexchange/rtz450/RTZ450Sender.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <new>
#include <system_error>

#include "iec450/transfer/TransferDatagrams.h"
#include "platform/win/ExceptionClass.h"
#include "routeexchange/rtz450/RouteFileKinds.h"

namespace korvan::routeexchange {

int32_t TagBlockLineCounter = 1;

namespace {

constexpr int32_t kFirstReservedPort = 60001;
constexpr int32_t kLastReservedPort = 60064;
constexpr int32_t kLowestSourcePort = 49152;
constexpr int32_t kSourcePortSpan = 16383;
constexpr int32_t kRandomMax = 32767;
constexpr int32_t kLastTagLine = 999;

std::string Hex2(unsigned value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// For "n:1" this is 6E ^ 3A ^ 31 = 65 in hex, which Hex2 writes as "65". Empty text gives 0.
unsigned XorOf(std::string_view text) {
    unsigned x = 0;
    for (unsigned char c : text) x ^= c;
    return x;
}

// The file's bytes, or the status of acquisition that says why there are none.
AcquisitionStatus ReadWholeFile(const std::filesystem::path& file, std::string& bytes) {
    std::error_code ec;
    // The error_code overload does not throw on a failed query, so a directory or an unreachable
    // path also counts as missing.
    if (!std::filesystem::is_regular_file(file, ec)) return kFileMissing;
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) return kNoFileBuffer;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) return kNoFileBuffer;
    } catch (const std::bad_alloc&) {
        // Caught here so that running out of memory becomes a status the transfer can still carry;
        // other exceptions reach BuildTransfer and leave no datagram.
        return kNoFileBuffer;
    }
    return bytes.empty() ? kFileEmpty : kFileRead;
}

const char* StatusError(AcquisitionStatus status) {
    switch (status) {
    case kFileEmpty: return "Error MCET-307";
    case kNoFileBuffer: return "Error MCET-302";
    case kFileMissing: return "Error MCET-303";
    default: return "";
    }
}

}  // namespace

std::string FileGroupOfPort(int32_t port) {
    if (port < kFirstFileGroupPort || port > kLastFileGroupPort) return {};
    return "239.192.0." + std::to_string(21 + port - kFirstFileGroupPort);
}

RTZ450Sender::RTZ450Sender() : random_(static_cast<unsigned>(std::time(nullptr))) {
    // Each draw keeps 15 bits, so bits 15 and 31 of the first block id are zero.
    const uint32_t high = random_() & 0x7FFF;
    const uint32_t low = random_() & 0x7FFF;
    blockIdCounter_ = high << 16 | low;
}

bool RTZ450Sender::Fail(std::string text) {
    lastError_ = std::move(text);
    return false;
}

std::string RTZ450Sender::TakeLastError() {
    std::string text;
    // The swap leaves lastError_ empty, so a text is handed over once.
    text.swap(lastError_);
    return text;
}

bool RTZ450Sender::LoadConfig(const std::filesystem::path& networkIni) {
    std::string error;
    if (LoadRtz450Settings(networkIni, TransferSide::Sender, settings_, error)) return true;
    return Fail(error);
}

bool RTZ450Sender::GetSourcePort(int32_t& port) {
    try {
        // Scales a 15-bit draw onto the port range, where 0 gives 49152 and 32767 gives 65535, and
        // draws again inside the reserved block. A draw of 21700 gives offset 10849, port 60001,
        // and is rejected.
        do {
            const int32_t r = static_cast<int32_t>(random_() % (kRandomMax + 1));
            port = kLowestSourcePort + static_cast<int32_t>(static_cast<double>(r) / kRandomMax * kSourcePortSpan);
        } while (port >= kFirstReservedPort && port <= kLastReservedPort);
        return true;
    } catch (const std::exception& e) {
        return Fail("Error MCET-108: " + win::ExceptionText(e));
    }
}

bool RTZ450Sender::GetDestinationPort(int32_t& port) {
    port = settings_.filePort;
    // Narrower than the group check: a file port of 60027 has a group but is refused here. The
    // port is written to the caller even on failure.
    if (port >= kFirstFileGroupPort && port <= kLastFilePort) return true;
    return Fail("Error MCET-105: Illegal port number '" + std::to_string(port) + "'");
}

bool RTZ450Sender::GetDestinationGroup(std::string& address) {
    address = FileGroupOfPort(settings_.filePort);
    if (!address.empty()) return true;
    return Fail("Error MCET-107: Illegal port number '" + std::to_string(settings_.filePort) + "'");
}

bool RTZ450Sender::IsLogTruncTime(const std::tm& now) const {
    // Stays true for the whole minute, so repeated calls within it all match; with no time set it
    // is false.
    return settings_.logTruncTime && settings_.logTruncTime->hour == now.tm_hour &&
           settings_.logTruncTime->minute == now.tm_min;
}

bool RTZ450Sender::IsLogTruncTime() const {
    const std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    return IsLogTruncTime(now);
}

bool RTZ450Sender::PrepareFile(const std::filesystem::path& file) {
    std::lock_guard guard(lock_);
    // Cleared before building, so a failed build leaves nothing of the previous transfer to send.
    nextIndex_ = -1;
    datagrams_.clear();
    lastError_.clear();
    return BuildTransfer(file);
}

// Runs with lock_ held by PrepareFile. The mutex is not recursive, so calling IsBusy,
// GetDatagramCount or Reset from here would deadlock.
bool RTZ450Sender::BuildTransfer(const std::filesystem::path& file) {
    std::string bytes;
    AcquisitionStatus status = kFileRead;
    try {
        status = ReadWholeFile(file, bytes);
        if (status != kFileRead) lastError_ = StatusError(status);
    } catch (const std::exception& e) {
        return Fail("Error MCET-301: " + win::ExceptionText(e));
    }
    try {
        const bool longHeader = settings_.protocolVersion == 2;
        const RouteFileKind kind = RouteFileKindOfName(file);
        iec450::TransferHeader header;
        header.longHeader = longHeader;
        header.acknowledged = false;
        header.sourceId = settings_.ownSfi;
        header.destinationId = settings_.peerSfi;
        header.messageType = iec450::kMessageData;
        // An error transfer uses up an id too; the unsigned counter wraps to 0 after its largest
        // value.
        header.blockId = blockIdCounter_++;
        header.device = static_cast<uint8_t>(settings_.device);
        header.channel = static_cast<uint8_t>(settings_.channel);
        iec450::FileDescriptor descriptor;
        descriptor.fileLength = status == kFileRead ? static_cast<uint32_t>(bytes.size()) : 0;
        descriptor.status = status;
        descriptor.device = header.device;
        descriptor.channel = header.channel;
        descriptor.port = static_cast<uint16_t>(settings_.filePort);
        descriptor.contentType = std::string(kind.mediaType);
        // For an unreadable file the text set above from StatusError travels in place of the
        // content line, with length 0 and no file bytes.
        descriptor.text = status == kFileRead ? std::string(kind.contentLine) : lastError_;
        iec450::QueueTransfer(datagrams_, header, FirstSequenceNumber(settings_.protocolVersion), descriptor,
                              status == kFileRead ? std::string_view(bytes) : std::string_view(), false);
    } catch (const std::exception& e) {
        // Drops whatever was queued before the exception, so a partial transfer cannot be handed
        // out.
        datagrams_.clear();
        return Fail("Error MCET-309: " + win::ExceptionText(e));
    }
    if (datagrams_.empty()) return Fail("Error MCET-308");
    // Set for the error transfer as well: PrepareFile then returns false while IsBusy is true, and
    // the caller still has datagrams to take.
    nextIndex_ = 0;
    return status == kFileRead;
}

bool RTZ450Sender::IsBusy() {
    std::lock_guard guard(lock_);
    return nextIndex_ != -1 && nextIndex_ < static_cast<int32_t>(datagrams_.size());
}

int32_t RTZ450Sender::GetDatagramCount() {
    std::lock_guard guard(lock_);
    return static_cast<int32_t>(datagrams_.size());
}

bool RTZ450Sender::TakeNextDatagram(iec450::udp_packet& packet, bool& done) {
    done = false;
    std::lock_guard guard(lock_);
    if (datagrams_.empty() || nextIndex_ == -1) return false;
    if (nextIndex_ < static_cast<int32_t>(datagrams_.size())) {
        // With three datagrams, calls one to three return true, the fourth returns false with done
        // set, and the fifth returns false without it. IsBusy is already false after the third.
        packet = datagrams_[static_cast<size_t>(nextIndex_++)];
        return true;
    }
    done = true;
    datagrams_.clear();
    nextIndex_ = -1;
    return false;
}

void RTZ450Sender::Reset() {
    std::lock_guard guard(lock_);
    datagrams_.clear();
    nextIndex_ = -1;
}

std::string RTZ450Sender::BuildTaggedSentence(std::string_view sentence, bool withDestination, bool addChecksum) {
    try {
        // Checked before the counter is read, and it guarantees that substr(1) below has something
        // to sum.
        if (sentence.size() < 2) return {};
        const std::string line = std::to_string(TagBlockLineCounter);
        const std::string parameters = withDestination
                                           ? "s:" + settings_.ownSfi + ",d:" + settings_.peerSfi + ",n:" + line
                                           : "s:" + settings_.ownSfi + ",n:" + line;
        // Advanced after its value went into the parameters, so 999 is used before the return to
        // 1.
        if (++TagBlockLineCounter > kLastTagLine) TagBlockLineCounter = 1;
        // The tag block's checksum covers the text between the backslashes, without them or the
        // "*".
        std::string text = "\\" + parameters + "*" + Hex2(XorOf(parameters)) + "\\";
        text += sentence;
        // The sentence's first character is left out of its checksum. Pass addChecksum only for a
        // sentence without one, as nothing here looks for an existing "*hh".
        if (addChecksum) text.append("*").append(Hex2(XorOf(sentence.substr(1))));
        text += "\r\n";
        return text;
    } catch (const std::exception& e) {
        Fail("Error MCET-232: " + win::ExceptionText(e));
        return {};
    }
}

}  // namespace korvan::routeexchange
