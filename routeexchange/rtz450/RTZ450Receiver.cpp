#include "routeexchange/rtz450/RTZ450Receiver.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "iec450/TransmissionGroups.h"
#include "iec450/transfer/TransferDatagrams.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/BusMessages.h"
#include "platform/win/ExceptionClass.h"
#include "platform/win/Paths.h"
#include "routeexchange/rtz450/RTZ450Sender.h"
#include "routeexchange/rtz450/RouteFileKinds.h"

namespace korvan::routeexchange {
namespace {

constexpr std::string_view kEveryStation = "XXXXXX";
constexpr size_t kMaxContentLine = 255;
constexpr uint32_t kReservedDatagrams = 8192;  // room reserved at most for a new transfer

// Counts stop at their largest value: a hostile sender can make them grow without end.
void Count(int32_t& count, uint64_t by = 1) {
    constexpr uint64_t kMost = uint64_t(std::numeric_limits<int32_t>::max());
    count = static_cast<int32_t>(std::min(kMost, uint64_t(std::max(count, 0)) + std::min(by, kMost)));
}

bool IsUpper(uint8_t c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsStationId(std::string_view id) {
    return id.size() == 6 && IsUpper(id[0]) && IsUpper(id[1]) && IsDigit(id[2]) && IsDigit(id[3]) &&
           IsDigit(id[4]) && IsDigit(id[5]);
}

// What the first datagram's descriptor says, and whether it may be taken.
enum class DescriptorCheck { Ok, Ignore, ImageBlockError };
struct Descriptor {
    std::string mediaType;
    std::string contentLine;
    uint32_t end = 0;  // offset of the first file byte
};

DescriptorCheck ReadDescriptor(const uint8_t* p, uint32_t length, const Rtz450Settings& s, Descriptor& out) {
    const bool longHeader = s.protocolVersion == 2;
    const uint32_t h = iec450::HeaderSize(longHeader);
    if (length < h + iec450::kDescriptorFixedSize) return DescriptorCheck::ImageBlockError;
    const iec450::DescriptorFields d = iec450::ReadDescriptorFields(p + h, longHeader);
    const uint32_t typeAt = h + iec450::kDescriptorFixedSize;
    const uint32_t textAt = typeAt + d.typeLength + (longHeader ? 2 : 0);  // after the text's length
    out.mediaType.clear();
    if (d.typeLength >= 1 && d.typeLength <= 254 && textAt < length)
        out.mediaType.assign(reinterpret_cast<const char*>(p + typeAt), d.typeLength);
    if (!longHeader && (d.device != s.device || d.channel != s.channel)) return DescriptorCheck::Ignore;
    const uint64_t end = uint64_t(h) + d.length;
    if (d.length == 0 || end > length || p[end - 1] != 0) return DescriptorCheck::ImageBlockError;
    if (textAt >= end) return DescriptorCheck::ImageBlockError;
    const char* text = reinterpret_cast<const char*>(p + textAt);
    out.contentLine.assign(text, strnlen(text, size_t(end - textAt)));
    if (out.contentLine.size() > kMaxContentLine) return DescriptorCheck::ImageBlockError;
    out.end = static_cast<uint32_t>(end);
    return DescriptorCheck::Ok;
}

}  // namespace

RTZ450Receiver::RTZ450Receiver() : transferFolder_(win::ProgramFolder()) {}

bool RTZ450Receiver::Fail(std::string text) {
    lastError_ = std::move(text);
    return false;
}

std::string RTZ450Receiver::TakeLastError() {
    std::string text;
    text.swap(lastError_);
    return text;
}

bool RTZ450Receiver::LoadConfig(const std::filesystem::path& networkIni) {
    std::string error;
    if (!LoadRtz450Settings(networkIni, TransferSide::Receiver, settings_, error)) return Fail(error);
    sentences_.RemoveAllQueues();
    std::memcpy(sentences_.OwnSfi, settings_.ownSfi.c_str(), sizeof sentences_.OwnSfi);
    if (settings_.peerSfi == kEveryStation)
        sentences_.AddOtherSourcesQueue(settings_.reportPort);
    else
        sentences_.AddQueue(settings_.reportPort, settings_.peerSfi.c_str());
    return true;
}

bool RTZ450Receiver::GetFilePort(int32_t& port) {
    port = settings_.filePort;
    if (port >= kFirstFileGroupPort && port <= kLastFilePort) return true;
    return Fail("Error MCER-105: Illegal port number '" + std::to_string(port) + "'");
}

bool RTZ450Receiver::GetFileGroup(std::string& address) {
    address = FileGroupOfPort(settings_.filePort);
    if (!address.empty()) return true;
    return Fail("Error MCER-107: Illegal port number '" + std::to_string(settings_.filePort) + "'");
}

bool RTZ450Receiver::GetReportPort(int32_t& port) {
    port = settings_.reportPort;
    if (port >= iec450::kFirstGroupPort && port <= iec450::kLastGroupPort) return true;
    return Fail("Error MCER-105: Illegal port number '" + std::to_string(port) + "'");
}

bool RTZ450Receiver::GetReportGroup(std::string& address) {
    address = iec450::GroupAddressOfPort(settings_.reportPort);
    if (!address.empty()) return true;
    return Fail("Error MCER-107: Illegal port number '" + std::to_string(settings_.reportPort) + "'");
}

bool RTZ450Receiver::ProcessDatagram(int32_t port, uint8_t* payload, bool* rejected, bool checksumBad,
                                     uint32_t droppedFrames, int32_t length) {
    if (port == settings_.reportPort) {
        try {
            sentences_.ProcessDatagram(port, reinterpret_cast<char*>(payload), length, droppedFrames, checksumBad,
                                       rejected);
            return true;
        } catch (const std::exception& e) {
            return Fail("Error MCER-902: " + win::ExceptionClassName(e));
        }
    }
    try {
        Count(counts_.droppedDatagrams, droppedFrames);
        if (checksumBad) {
            Count(counts_.checksumErrors);
            return true;
        }
        if (payload == nullptr) return true;
        return TakeFileDatagram(payload, length < 0 ? 0 : static_cast<uint32_t>(length));
    } catch (const std::exception& e) {
        return Fail("Error MCER-901: " + win::ExceptionClassName(e));
    }
}

uint32_t RTZ450Receiver::ExpectedDatagrams(const HeldDatagram& first) const {
    return first.lastSequence - FirstSequenceNumber(settings_.protocolVersion) + 1;
}

bool RTZ450Receiver::TakeFileDatagram(uint8_t* p, uint32_t length) {
    const bool longHeader = settings_.protocolVersion == 2;
    const uint32_t h = iec450::HeaderSize(longHeader);
    if (length < 6 || length < h || length > iec450::kUdpPacketCapacity) {
        Count(counts_.imageBlockErrors);
        return true;
    }
    if (p[5] != 0 || std::memcmp(p, "RaUdP", 5) != 0) {
        Count(counts_.headerErrors);
        return true;
    }
    const iec450::TransferHeader header = iec450::ReadHeader(p, longHeader);
    const uint16_t version = static_cast<uint16_t>(p[6] << 8 | p[7]);
    if (version != (longHeader ? 2 : 1)) Count(counts_.headerErrors);  // counted, and read on
    const bool toEveryStation = header.destinationId == kEveryStation;
    if (!IsStationId(header.sourceId) || (!IsStationId(header.destinationId) && !toEveryStation)) {
        Count(counts_.headerErrors);
        return true;
    }
    if (longHeader && (header.device != settings_.device || header.channel != settings_.channel)) return true;
    if (!toEveryStation && header.destinationId != settings_.ownSfi) return true;  // for another station
    // From the peer alone; with the peer "XXXXXX" from every station but this one.
    if (settings_.peerSfi == kEveryStation ? header.sourceId == settings_.ownSfi : header.sourceId != settings_.peerSfi)
        return true;
    if (header.messageType != iec450::kMessageData) {
        Count(counts_.headerErrors);
        return true;
    }

    const uint64_t announced = uint64_t(header.lastSequence) - FirstSequenceNumber(settings_.protocolVersion) + 1;
    if (header.lastSequence < FirstSequenceNumber(settings_.protocolVersion) ||
        announced * iec450::BlockSize(longHeader) > kMaxTransferBytes) {
        Count(counts_.imageBlockErrors);  // more than one transfer may hold
        return true;
    }
    const bool isFirst = header.sequence == FirstSequenceNumber(settings_.protocolVersion);
    Descriptor descriptor;
    if (isFirst) {
        const DescriptorCheck check = ReadDescriptor(p, length, settings_, descriptor);
        if (check == DescriptorCheck::Ignore) return true;
        if (check == DescriptorCheck::ImageBlockError) {
            Count(counts_.imageBlockErrors);
            return true;
        }
    }
    if (!store_.empty() && header.blockId == store_.front().blockId) {
        // Repeats are held until the end; a sender repeating without end is bounded here.
        if (store_.size() >= 2 * uint64_t(ExpectedDatagrams(store_.front()))) {
            Count(counts_.imageBlockErrors);
            return true;
        }
    } else {
        if (isFirst && !IsRouteContentLine(descriptor.contentLine)) {
            Count(counts_.imageBlockErrors);
            return true;
        }
        if (!store_.empty()) AbandonTransfer();
        store_.reserve(std::min<uint64_t>(announced, kReservedDatagrams));
    }
    HeldDatagram& datagram = store_.emplace_back();  // the one copy of the datagram
    datagram.sequence = header.sequence;
    datagram.lastSequence = header.lastSequence;
    datagram.blockId = header.blockId;
    std::memcpy(datagram.packet.data.data(), p, length);
    datagram.packet.length = length;

    const HeldDatagram& last = store_.back();
    if (last.sequence != last.lastSequence) return true;
    if (store_.size() == 1) {
        if (last.sequence == FirstSequenceNumber(settings_.protocolVersion)) CompleteTransfer();
        return true;
    }
    if (IsTransferComplete())
        CompleteTransfer();
    else
        AbandonTransfer();
    return true;
}

bool RTZ450Receiver::IsTransferComplete() {
    order_.clear();
    if (store_.empty()) return false;
    // The order by number, the first to arrive of each run of repeats kept; only the small keys
    // are sorted, the datagrams stay where they are.
    std::vector<std::pair<uint32_t, uint32_t>> keys;  // number, place of arrival
    keys.reserve(store_.size());
    for (uint32_t i = 0; i < store_.size(); ++i) keys.emplace_back(store_[i].sequence, i);
    std::sort(keys.begin(), keys.end());
    order_.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        if (i == 0 || keys[i].first != keys[i - 1].first) order_.push_back(keys[i].second);
    uint32_t expect = FirstSequenceNumber(settings_.protocolVersion);
    for (uint32_t at : order_)
        if (store_[at].sequence != expect++) return false;
    return order_.size() == ExpectedDatagrams(store_[order_.front()]);
}

void RTZ450Receiver::AbandonTransfer() {
    if (!store_.empty()) {
        // The datagrams held count without their repeats once the order is known.
        const size_t held = order_.empty() ? store_.size() : order_.size();
        const uint32_t expected = ExpectedDatagrams(store_.front());
        if (expected > held) Count(counts_.droppedDatagrams, expected - held);
    }
    store_.clear();
    order_.clear();
}

void RTZ450Receiver::CompleteTransfer() {
    if (order_.empty()) IsTransferComplete();  // a transfer of one datagram
    completed_ = std::move(store_);
    completedOrder_ = std::move(order_);
    store_.clear();
    order_.clear();
    WriteReceivedFile();
    completed_.clear();
    completedOrder_.clear();
    if (ownerWindow_ != 0) win::PostMessage(ownerWindow_, win::WM_RTZ_FILE_RECEIVED, 0, 0);
}

void RTZ450Receiver::FinishTransfer() {
    lastError_.clear();
    try {
        bool complete = false;
        try {
            complete = IsTransferComplete();
        } catch (const std::exception& e) {
            Fail("Error MCER-903: " + win::ExceptionClassName(e));
        }
        if (complete)
            CompleteTransfer();
        else
            AbandonTransfer();
    } catch (const std::exception& e) {
        Fail("Error MCER-905: " + win::ExceptionClassName(e));
    }
}

bool RTZ450Receiver::WriteReceivedFile() {
    try {
        if (completed_.empty() || completedOrder_.empty()) return false;
        const HeldDatagram& first = completed_[completedOrder_.front()];
        const uint8_t* p = first.packet.data.data();
        Descriptor descriptor;
        if (ReadDescriptor(p, first.packet.length, settings_, descriptor) != DescriptorCheck::Ok) return false;
        const uint32_t h = iec450::HeaderSize(settings_.protocolVersion == 2);
        std::string bytes;
        size_t total = first.packet.length - descriptor.end;
        for (size_t i = 1; i < completedOrder_.size(); ++i) total += completed_[completedOrder_[i]].packet.length - h;
        bytes.reserve(total);
        bytes.append(reinterpret_cast<const char*>(p + descriptor.end), first.packet.length - descriptor.end);
        for (size_t i = 1; i < completedOrder_.size(); ++i) {
            const iec450::udp_packet& next = completed_[completedOrder_[i]].packet;
            bytes.append(reinterpret_cast<const char*>(next.data.data() + h), next.length - h);
        }
        if (bytes.empty()) return false;
        const std::filesystem::path file =
            transferFolder_ / ("ReceivedRoute" + std::to_string(first.blockId) +
                               ReceivedFileExtension(descriptor.mediaType, descriptor.contentLine));
        std::lock_guard guard(lock_);
        const win::WriteResult written = win::AtomicWriteFile(file, bytes);
        if (!written) return Fail("Error MCER-951: " + written.error);
        receivedFiles_.push_back(file.string());
        return true;
    } catch (const std::exception& e) {
        return Fail("Error MCER-951: " + win::ExceptionClassName(e));
    }
}

bool RTZ450Receiver::TakeReceivedFile(std::string& name) {
    if (receivedFiles_.empty()) return false;
    name = std::move(receivedFiles_.front());
    receivedFiles_.pop_front();
    return true;
}

bool RTZ450Receiver::TakeSentence(int32_t& formatter, char* buffer, int& size) {
    try {
        return sentences_.TakeQueuedSentence(0, formatter, buffer, size) && size > 0;
    } catch (const std::exception& e) {
        return Fail("Error MCER-904: " + win::ExceptionClassName(e));
    }
}

}  // namespace korvan::routeexchange
