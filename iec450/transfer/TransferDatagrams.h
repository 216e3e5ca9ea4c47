#pragma once
// The bytes of an IEC 61162-450 binary file transfer, as the screen sender and the route
// transfer send and read them: the short (34-byte, 2011/2016 editions) and long (38-byte, 2018
// edition) headers, the file descriptor and its text in the first datagram, how a content is
// cut into datagrams, the acknowledgement request, and the checks a received acknowledgement
// must pass. All numbers are big-endian.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "iec450/transfer/UdpPacket.h"

namespace korvan::iec450 {

inline constexpr std::uint32_t kShortHeaderSize = 34;
inline constexpr std::uint32_t kLongHeaderSize = 38;
inline constexpr std::uint32_t kShortBlockSize = 1024;
inline constexpr std::uint32_t kLongBlockSize = 1020;

enum MessageType : std::uint16_t { kMessageData = 1, kMessageAckRequest = 2, kMessageAck = 3 };

inline std::uint32_t HeaderSize(bool longHeader) { return longHeader ? kLongHeaderSize : kShortHeaderSize; }
inline std::uint32_t BlockSize(bool longHeader) { return longHeader ? kLongBlockSize : kShortBlockSize; }

struct TransferHeader {
    bool longHeader = false;
    bool acknowledged = true;  // token "RrUdP", else "RaUdP"
    std::string sourceId;      // 6 characters
    std::string destinationId; // 6 characters
    std::uint16_t messageType = kMessageData;
    std::uint32_t blockId = 0;
    std::uint32_t sequence = 0;
    std::uint32_t lastSequence = 0;
    std::uint8_t device = 1;   // long header only
    std::uint8_t channel = 1;  // long header only
};

struct FileDescriptor {
    std::uint32_t fileLength = 0;
    std::uint16_t status = 0;
    std::uint8_t device = 1;   // short header only
    std::uint8_t channel = 1;  // short header only
    std::uint16_t port = 0;    // long header only
    std::string contentType;   // the media type ("image/png", "application/xml", ...)
    std::string text;          // the descriptor text, without its NUL
};

// The fixed part of a file descriptor, up to and with the media type's length.
inline constexpr std::uint32_t kDescriptorFixedSize = 13;
struct DescriptorFields {
    std::uint32_t length = 0;      // the whole descriptor, its text's terminating zero included
    std::uint32_t fileLength = 0;
    std::uint16_t status = 0;
    std::uint8_t device = 0;       // short header only
    std::uint8_t channel = 0;      // short header only
    std::uint16_t port = 0;        // long header only
    std::uint8_t typeLength = 0;   // the media type follows at offset 13
};
// Reads the fixed part of the descriptor that starts at `descriptor` (13 bytes must be there).
DescriptorFields ReadDescriptorFields(const std::uint8_t* descriptor, bool longHeader);

// Writes the header at the start of the packet (does not change the packet's length).
void WriteHeader(udp_packet& packet, const TransferHeader& header);
// Reads the header fields back (no checks).
TransferHeader ReadHeader(const std::uint8_t* bytes, bool longHeader);

// Cuts a content into the datagrams of one transfer and appends them to `queue`; the header's
// sequence and last sequence fields are filled here from `firstSequence`. A file content's
// first datagram carries min(L, B) bytes; a text content fills its first datagram to exactly
// B bytes after the descriptor's fixed 13. Throws std::length_error when the descriptor does
// not fit one datagram.
void QueueTransfer(std::vector<udp_packet>& queue, TransferHeader header, std::uint32_t firstSequence,
                   const FileDescriptor& descriptor, std::string_view content, bool isText);

// The number of datagrams QueueTransfer makes.
std::uint32_t DatagramCount(bool longHeader, const FileDescriptor& descriptor, std::size_t contentLength,
                            bool isText);

// The acknowledgement request after the last data datagram: its header alone with message
// type 2 and last sequence number 0.
udp_packet MakeAckRequest(const udp_packet& lastData, bool longHeader);

enum class AckCheck { Ok, HeaderError };

// Checks a received datagram that claims to be an acknowledgement (length, token "RrUdP",
// version, message type, last sequence 0, IDs of two capitals and four digits). With the long
// header a header length field below 38 sets `shortHeaderLength` (counted as a header error,
// though the datagram is read on).
AckCheck CheckAcknowledgement(const std::uint8_t* bytes, int length, bool longHeader, TransferHeader& header,
                              bool& shortHeaderLength);

}  // namespace korvan::iec450
