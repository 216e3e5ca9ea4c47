#include "iec450/transfer/TransferDatagrams.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace korvan::iec450 {
namespace {

void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 8);
    p[1] = static_cast<std::uint8_t>(v);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}
std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
void PutId(std::uint8_t* p, const std::string& id) {
    for (int i = 0; i < 6; ++i) p[i] = i < static_cast<int>(id.size()) ? static_cast<std::uint8_t>(id[i]) : 0;
}

// Field offsets of the two layouts.
struct Layout {
    int source, destination, type, block, sequence, last;
};
constexpr Layout kShort{8, 14, 20, 22, 26, 30};
constexpr Layout kLong{10, 16, 22, 24, 28, 32};

std::uint32_t DescriptorLength(bool longHeader, const FileDescriptor& d) {
    const auto n = static_cast<std::uint32_t>(d.contentType.size());
    const auto t = static_cast<std::uint32_t>(d.text.size());
    return (longHeader ? 16 : 14) + n + t;
}

std::uint32_t WriteDescriptor(std::uint8_t* p, bool longHeader, const FileDescriptor& d) {
    const std::uint32_t length = DescriptorLength(longHeader, d);
    Put32(p, length);
    Put32(p + 4, d.fileLength);
    Put16(p + 8, d.status);
    if (longHeader) {
        Put16(p + 10, d.port);
    } else {
        p[10] = d.device;
        p[11] = d.channel;
    }
    p[12] = static_cast<std::uint8_t>(d.contentType.size());
    std::copy(d.contentType.begin(), d.contentType.end(), p + 13);
    std::uint8_t* text = p + 13 + d.contentType.size();
    if (longHeader) {
        Put16(text, static_cast<std::uint16_t>(d.text.size() + 1));
        text += 2;
    }
    std::copy(d.text.begin(), d.text.end(), text);
    text[d.text.size()] = 0;
    return length;
}

// Content bytes in the first datagram.
std::size_t FirstChunk(bool longHeader, const FileDescriptor& d, std::size_t length, bool isText) {
    const std::size_t b = BlockSize(longHeader);
    if (length <= b) return length;
    if (!isText) return b;
    const std::size_t fixed = d.contentType.size() + (longHeader ? 2 : 0) + d.text.size() + 1;
    if (fixed >= b) throw std::length_error("Descriptor text too long for one datagram");
    return b - fixed;
}

bool IsUpper(std::uint8_t c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }
bool IsStationId(const std::uint8_t* p) {
    return IsUpper(p[0]) && IsUpper(p[1]) && IsDigit(p[2]) && IsDigit(p[3]) && IsDigit(p[4]) && IsDigit(p[5]);
}

}  // namespace

DescriptorFields ReadDescriptorFields(const std::uint8_t* p, bool longHeader) {
    DescriptorFields d;
    d.length = Get32(p);
    d.fileLength = Get32(p + 4);
    d.status = Get16(p + 8);
    if (longHeader) {
        d.port = Get16(p + 10);
    } else {
        d.device = p[10];
        d.channel = p[11];
    }
    d.typeLength = p[12];
    return d;
}

void WriteHeader(udp_packet& packet, const TransferHeader& h) {
    std::uint8_t* p = packet.data.data();
    std::memcpy(p, h.acknowledged ? "RrUdP" : "RaUdP", 5);
    p[5] = 0;
    const Layout& at = h.longHeader ? kLong : kShort;
    Put16(p + 6, h.longHeader ? 2 : 1);
    if (h.longHeader) Put16(p + 8, static_cast<std::uint16_t>(kLongHeaderSize));
    PutId(p + at.source, h.sourceId);
    PutId(p + at.destination, h.destinationId);
    Put16(p + at.type, h.messageType);
    Put32(p + at.block, h.blockId);
    Put32(p + at.sequence, h.sequence);
    Put32(p + at.last, h.lastSequence);
    if (h.longHeader) {
        p[36] = h.device;
        p[37] = h.channel;
    }
}

TransferHeader ReadHeader(const std::uint8_t* p, bool longHeader) {
    const Layout& at = longHeader ? kLong : kShort;
    TransferHeader h;
    h.longHeader = longHeader;
    h.acknowledged = std::memcmp(p, "RrUdP", 5) == 0;
    h.sourceId.assign(reinterpret_cast<const char*>(p + at.source), 6);
    h.destinationId.assign(reinterpret_cast<const char*>(p + at.destination), 6);
    h.messageType = Get16(p + at.type);
    h.blockId = Get32(p + at.block);
    h.sequence = Get32(p + at.sequence);
    h.lastSequence = Get32(p + at.last);
    if (longHeader) {
        h.device = p[36];
        h.channel = p[37];
    }
    return h;
}

std::uint32_t DatagramCount(bool longHeader, const FileDescriptor& d, std::size_t length, bool isText) {
    const std::size_t b = BlockSize(longHeader);
    const std::size_t first = FirstChunk(longHeader, d, length, isText);
    const std::size_t rest = length - first;
    return static_cast<std::uint32_t>(1 + (rest + b - 1) / b);
}

void QueueTransfer(std::vector<udp_packet>& queue, TransferHeader header, std::uint32_t firstSequence,
                   const FileDescriptor& d, std::string_view content, bool isText) {
    const bool lh = header.longHeader;
    const std::uint32_t hs = HeaderSize(lh);
    const std::size_t b = BlockSize(lh);
    const std::uint32_t n = DatagramCount(lh, d, content.size(), isText);
    const std::size_t first = FirstChunk(lh, d, content.size(), isText);
    if (hs + DescriptorLength(lh, d) + first > kUdpPacketCapacity)
        throw std::length_error("Descriptor text too long for one datagram");
    header.lastSequence = firstSequence + n - 1;
    std::size_t offset = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        udp_packet packet;
        header.sequence = firstSequence + i;
        WriteHeader(packet, header);
        std::uint32_t at = hs;
        if (i == 0) at += WriteDescriptor(packet.data.data() + hs, lh, d);
        const std::size_t chunk = i == 0 ? first : std::min(b, content.size() - offset);
        std::copy_n(content.begin() + offset, chunk, packet.data.begin() + at);
        offset += chunk;
        packet.length = at + static_cast<std::uint32_t>(chunk);
        queue.push_back(packet);
    }
}

udp_packet MakeAckRequest(const udp_packet& lastData, bool longHeader) {
    udp_packet request = lastData;
    const Layout& at = longHeader ? kLong : kShort;
    Put16(request.data.data() + at.type, kMessageAckRequest);
    Put32(request.data.data() + at.last, 0);
    request.length = HeaderSize(longHeader);
    std::fill(request.data.begin() + request.length, request.data.end(), 0);
    return request;
}

AckCheck CheckAcknowledgement(const std::uint8_t* p, int length, bool longHeader, TransferHeader& header,
                              bool& shortHeaderLength) {
    shortHeaderLength = false;
    if (length < static_cast<int>(HeaderSize(longHeader))) return AckCheck::HeaderError;
    if (p[5] != 0 || std::memcmp(p, "RrUdP", 5) != 0) return AckCheck::HeaderError;
    if (Get16(p + 6) != (longHeader ? 2 : 1)) return AckCheck::HeaderError;
    if (longHeader && Get16(p + 8) < kLongHeaderSize) shortHeaderLength = true;
    header = ReadHeader(p, longHeader);
    if (header.messageType < kMessageData || header.messageType > kMessageAck) return AckCheck::HeaderError;
    if (header.lastSequence != 0) return AckCheck::HeaderError;
    const Layout& at = longHeader ? kLong : kShort;
    if (!IsStationId(p + at.source) || !IsStationId(p + at.destination)) return AckCheck::HeaderError;
    return AckCheck::Ok;
}

}  // namespace korvan::iec450
