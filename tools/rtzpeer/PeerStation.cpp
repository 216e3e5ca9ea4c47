/*
 * Plays a chart station in a single thread: one poll loop serves the file socket, the report
 * socket, the command input and the heartbeat timer. Datagrams on the file socket are collected by
 * block until a route file is complete and saved; those on the report socket are split into
 * sentences, checked and answered. Everything sent leaves through SendTo, which is also where
 * silence takes effect. The two receiving paths meet in lastReceivedFile_: a file must be complete
 * before its announcement arrives, or the announcement is answered as not received.
 */
#include "tools/rtzpeer/PeerStation.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "iec450/transfer/TransferDatagrams.h"

namespace korvan::rtzpeer {
namespace {

// The mask keeps the value to two digits, so the buffer of three characters has room for them and
// the terminating zero: 5 gives "05".
std::string Hex2(unsigned v) {
    char b[3];
    std::snprintf(b, sizeof b, "%02X", v & 0xFF);
    return b;
}

// The bytes are taken as unsigned, because a negative char would spread its sign bit over the
// whole result.
unsigned XorOf(const std::string& s) {
    unsigned x = 0;
    for (unsigned char c : s) x ^= c;
    return x;
}

std::string GroupOf(int port, int firstPort, int firstHost) {
    return "239.192.0." + std::to_string(firstHost + port - firstPort);
}

int ListeningSocket(int port, const std::string& group, in_addr interface) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) throw std::runtime_error("socket");
    // Must be set before bind, so that another station on the same host can listen on the same
    // port.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) throw std::runtime_error("bind " + std::to_string(port));
    ip_mreq join{};
    ::inet_pton(AF_INET, group.c_str(), &join.imr_multiaddr);
    // Joins on the chosen interface; otherwise the system would pick one, which need not be the
    // one the other station sends on.
    join.imr_interface = interface;
    if (::setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &join, sizeof join) != 0)
        throw std::runtime_error("join " + group);
    return fd;
}

// The fields after the address field of a sentence without its checksum.
std::vector<std::string> Fields(const std::string& sentence) {
    std::vector<std::string> fields;
    std::stringstream in(sentence);
    for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
    // getline gives no last field when the text ends in a comma, so it is added here.
    // "$EIRRT,Q,,,,," yields six pieces, the added one makes seven, and without the address field
    // six remain, the number TakeSentence asks for.
    if (!sentence.empty() && sentence.back() == ',') fields.emplace_back();
    if (!fields.empty()) fields.erase(fields.begin());
    return fields;
}

}  // namespace

PeerStation::PeerStation(PeerOptions options) : o_(std::move(options)) { OpenSockets(); }

PeerStation::~PeerStation() {
    for (int fd : {sendFd_, fileFd_, reportFd_})
        if (fd >= 0) ::close(fd);
}

void PeerStation::Say(const std::string& line) {
    std::cout << line << std::endl;
}

void PeerStation::OpenSockets() {
    if (::inet_pton(AF_INET, o_.interfaceAddress.c_str(), &interface_) != 1)
        throw std::runtime_error("bad interface address " + o_.interfaceAddress);
    sendFd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    // A time to live of 1 keeps the datagrams from being passed on by a router.
    const unsigned char ttl = 1;
    ::setsockopt(sendFd_, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl);
    ::setsockopt(sendFd_, IPPROTO_IP, IP_MULTICAST_IF, &interface_, sizeof interface_);
    fileFd_ = ListeningSocket(o_.filePort, GroupOf(o_.filePort, 60021, 21), interface_);
    reportFd_ = ListeningSocket(o_.reportPort, GroupOf(o_.reportPort, 60001, 1), interface_);
}

int PeerStation::Run() {
    // The first heartbeat is due at once. READY comes before it but after the constructor has
    // opened the sockets, so a parent process that waits for READY can start sending.
    auto nextHeartbeat = std::chrono::steady_clock::now();
    Say("READY " + o_.ownSfi);
    bool inputOpen = true;
    std::string pending;
    for (;;) {
        if (std::chrono::steady_clock::now() >= nextHeartbeat) {
            SendHeartbeat();
            nextHeartbeat = std::chrono::steady_clock::now() + std::chrono::seconds(o_.heartbeatSeconds);
        }
        pollfd fds[3] = {{fileFd_, POLLIN, 0}, {reportFd_, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        // The wait of 50 ms limits how late a heartbeat can be when nothing arrives.
        const int n = ::poll(fds, inputOpen ? 3 : 2, 50);
        // After a failed poll, for instance one interrupted by a signal, revents says nothing, so
        // the loop starts again.
        if (n < 0) continue;
        if (fds[0].revents & POLLIN) Receive(fileFd_);
        if (fds[1].revents & POLLIN) Receive(reportFd_);
        // A closed pipe may report only POLLHUP. The read then returns 0 and ends the station, so
        // it does not outlive the process that started it.
        if (inputOpen && (fds[2].revents & (POLLIN | POLLHUP))) {
            char buffer[4096];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0) return 0;  // the end of the commands ends the station
            pending.append(buffer, static_cast<size_t>(got));
            // One read can bring several commands or part of one. Whole lines are carried out in
            // order and the rest waits in pending for its newline.
            for (size_t at; (at = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, at);
                pending.erase(0, at + 1);
                if (!Command(line)) return 0;
            }
        }
    }
}

// Words are split at white space, so a file or route name can't contain any. Unknown commands are
// passed over, and only quit returns false.
bool PeerStation::Command(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (word == "quit") return false;
    if (word == "send" || word == "offer") {
        std::string file, name, kind, waypoint;
        in >> file >> name >> kind >> waypoint;
        if (word == "offer") {
            // Only noted here; TakeSentence sends it when a query comes. The offer stays until
            // another replaces it.
            offerFile_ = file;
            offerName_ = name;
        } else {
            SendFile(file, name, kind == "M" ? waypoint : "");
        }
    } else if (word == "query") {
        SendSentence("$EIRRT,Q,,,,,", true);
    } else if (word == "hbt") {
        in >> o_.heartbeatStatus;
        SendHeartbeat();
    } else if (word == "silent") {
        silent_ = true;
    } else if (word == "speak") {
        silent_ = false;
        SendHeartbeat();
    } else if (word == "drop" || word == "repeat") {
        uint32_t n = 0;
        in >> n;
        (word == "drop" ? drop_ : repeat_).insert(n);
    } else if (word == "reorder") {
        reorder_ = true;
    }
    return true;
}

void PeerStation::SendTo(int port, const std::string& group, const void* data, size_t length) {
    // Silence stops the sending only: datagrams are still received, events still printed, and the
    // counters for lines, heartbeats and blocks still advance.
    if (silent_) return;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, group.c_str(), &to.sin_addr);
    ::sendto(sendFd_, data, length, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
}

// Puts a tag block with source, optional destination and line number before the sentence. Each
// part has its own checksum: the one of the tag covers the text between the backslashes, the one
// of the sentence leaves out the leading "$".
void PeerStation::SendSentence(const std::string& sentence, bool withDestination) {
    const std::string parameters = "s:" + o_.ownSfi + (withDestination ? ",d:" + o_.peerSfi : "") + ",n:" +
                                   std::to_string(line_);
    // Runs from 1 to 999 and back to 1: 999 % 999 + 1 = 1.
    line_ = line_ % 999 + 1;
    const std::string tagged = "\\" + parameters + "*" + Hex2(XorOf(parameters)) + "\\" + sentence + "*" +
                               Hex2(XorOf(sentence.substr(1))) + "\r\n";
    // The length is given because the prefix ends in a zero byte, at which a plain string literal
    // would be cut to five characters.
    std::string datagram("UdPbC\0", 6);
    datagram += tagged;
    datagram.push_back('\0');
    SendTo(o_.reportPort, GroupOf(o_.reportPort, 60001, 1), datagram.data(), datagram.size());
}

void PeerStation::SendHeartbeat() {
    SendSentence("$EIHBT," + std::to_string(o_.heartbeatSeconds) + "," + o_.heartbeatStatus + "," +
                     std::to_string(heartbeatSequence_),
                 false);
    heartbeatSequence_ = (heartbeatSequence_ + 1) % 10;
}

void PeerStation::SendFile(const std::string& file, const std::string& routeName, const std::string& waypointId) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Version 2 alone uses the long header; TakeFileDatagram makes the same choice for reading.
    const bool longHeader = o_.protocolVersion == 2;
    // Without a dot, find_last_of gives npos and adding 1 makes 0, so the whole name is compared
    // and the file goes out as XML.
    std::string extension = file.substr(file.find_last_of('.') + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool package = extension == "rtzp";
    iec450::TransferHeader header;
    header.longHeader = longHeader;
    header.acknowledged = false;
    header.sourceId = o_.ownSfi;
    header.destinationId = o_.peerSfi;
    header.blockId = blockId_++;
    header.device = static_cast<uint8_t>(o_.device);
    header.channel = static_cast<uint8_t>(o_.channel);
    iec450::FileDescriptor descriptor;
    descriptor.fileLength = static_cast<uint32_t>(bytes.size());
    descriptor.device = header.device;
    descriptor.channel = header.channel;
    descriptor.port = static_cast<uint16_t>(o_.filePort);
    descriptor.contentType = package ? "application/zip" : "application/xml";
    descriptor.text = package ? "RTZP/1.0\r\n" : "RTZ/1.0\r\n";
    std::vector<iec450::udp_packet> datagrams;
    iec450::QueueTransfer(datagrams, header, o_.protocolVersion == 0 ? 0 : 1, descriptor, bytes, false);
    std::vector<size_t> order;
    for (size_t i = 0; i < datagrams.size(); ++i) {
        // Faults count by position from 1, whatever the protocol's own numbering: "drop 2" leaves
        // out datagrams[1], which is numbered 1 in version 0 and 2 in the others.
        if (drop_.count(static_cast<uint32_t>(i + 1))) continue;
        order.push_back(i);
        if (repeat_.count(static_cast<uint32_t>(i + 1))) order.push_back(i);
    }
    // The swap comes after dropping and repeating, so it exchanges the first two datagrams
    // actually sent. With datagram 1 dropped, these are 2 and 3.
    if (reorder_ && order.size() >= 2) std::swap(order[0], order[1]);
    // The faults hold for one transfer, and the next goes out whole.
    drop_.clear();
    repeat_.clear();
    reorder_ = false;
    for (size_t i : order) {
        SendTo(o_.filePort, GroupOf(o_.filePort, 60021, 21), datagrams[i].data.data(), datagrams[i].length);
        std::this_thread::sleep_for(std::chrono::milliseconds(o_.blockIntervalMs));
    }
    // The count includes the faults: five datagrams with one dropped and one repeated again give
    // 5.
    Say("SENT " + file + " " + std::to_string(order.size()));
    char version[32];
    // The seconds change with each transfer, so sending the same route again announces a different
    // version, until they repeat after 60.
    std::snprintf(version, sizeof version, "26.01.01 00:00:%02d", versionCounter_++ % 60);
    // Sent after the file, so that the receiver can already have it when it reads the
    // announcement. The two empty fields at the end mark an announcement as opposed to a report.
    SendSentence("$EIRRT," + std::string(waypointId.empty() ? "A" : "M") + "," + routeName + "," + version + "," +
                     waypointId + ",,",
                 true);
}

void PeerStation::Receive(int fd) {
    uint8_t buffer[2048];
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    if (fd == fileFd_) {
        TakeFileDatagram(buffer, static_cast<size_t>(got));
    } else if (got > 6 && std::memcmp(buffer, "UdPbC\0", 6) == 0) {
        TakeSentences(std::string(reinterpret_cast<char*>(buffer) + 6, static_cast<size_t>(got) - 6));
    }
}

void PeerStation::TakeFileDatagram(const uint8_t* p, size_t length) {
    const bool longHeader = o_.protocolVersion == 2;
    const uint32_t h = iec450::HeaderSize(longHeader);
    // The length is checked first, so that neither the comparison nor ReadHeader reads beyond what
    // arrived.
    if (length < h || std::memcmp(p, "RaUdP\0", 6) != 0) return;
    const iec450::TransferHeader header = iec450::ReadHeader(p, longHeader);
    if (header.sourceId == o_.ownSfi) return;  // our own, looped back
    if (o_.peerSfi != "XXXXXX" && header.sourceId != o_.peerSfi) return;
    if (header.destinationId != "XXXXXX" && header.destinationId != o_.ownSfi) return;
    // Only one transfer is put together at a time: a datagram of another block discards an
    // unfinished one.
    if (header.blockId != receivingBlock_) {
        receiving_.clear();
        receivingBlock_ = header.blockId;
    }
    // The map sorts by number, which undoes a changed order, and emplace keeps the first copy, so
    // a repeated datagram is not counted twice.
    receiving_.emplace(header.sequence, std::vector<uint8_t>(p, p + length));
    const uint32_t first = o_.protocolVersion == 0 ? 0 : 1;
    // Numbering starts at 0 in version 0 and at 1 otherwise. Three datagrams therefore end at 2 or
    // at 3, and both 2 - 0 + 1 and 3 - 1 + 1 give 3.
    if (receiving_.size() != header.lastSequence - first + 1 || receiving_.begin()->first != first) return;
    // Complete: the file's bytes after the descriptor and after each further header.
    const std::vector<uint8_t>& d = receiving_.begin()->second;
    const iec450::DescriptorFields fields = iec450::ReadDescriptorFields(d.data() + h, longHeader);
    const std::string type(reinterpret_cast<const char*>(d.data() + h + iec450::kDescriptorFixedSize), fields.typeLength);
    // Only the first datagram carries the descriptor, whose length is in the descriptor itself;
    // the others hold file bytes right after the header.
    std::string bytes(d.begin() + h + fields.length, d.end());
    for (auto it = std::next(receiving_.begin()); it != receiving_.end(); ++it) bytes.append(it->second.begin() + h, it->second.end());
    const std::string file = o_.folder + "/ReceivedRoute" + std::to_string(header.blockId) +
                             (type == "application/zip" ? ".rtzp" : ".rtz");
    // The temporary stream is closed at the end of this statement, so the file is fully written
    // before RECEIVED tells a reader about it.
    std::ofstream(file, std::ios::binary) << bytes;
    receiving_.clear();
    lastReceivedFile_ = file;
    Say("RECEIVED " + file);
}

void PeerStation::TakeSentences(const std::string& text) {
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Also passes over the zero byte that ends a datagram like those of SendSentence, which is
        // left as a line of its own.
        if (line.size() < 3 || line[0] != '\\') continue;
        const size_t tagEnd = line.find('\\', 1);
        if (tagEnd == std::string::npos) continue;
        const std::string tag = line.substr(1, tagEnd - 1);
        std::string sentence = line.substr(tagEnd + 1);
        const size_t star = sentence.rfind('*');
        // The checksum covers what lies between the first character and the star, as in
        // SendSentence. It is compared as text, so lower-case hex digits do not match.
        if (star == std::string::npos || Hex2(XorOf(sentence.substr(1, star - 1))) != sentence.substr(star + 1)) continue;
        sentence.resize(star);
        const size_t at = tag.find("s:");
        if (at == std::string::npos) continue;
        TakeSentence(tag.substr(at + 2, 6), sentence);
    }
}

void PeerStation::TakeSentence(const std::string& source, const std::string& sentence) {
    // Multicast can bring back the station's own sentences; without this check it would answer its
    // own queries.
    if (source == o_.ownSfi || (o_.peerSfi != "XXXXXX" && source != o_.peerSfi)) return;
    if (sentence.size() > 6 && sentence.compare(3, 3, "HBT") == 0) {
        Say("HBT " + sentence);
        return;
    }
    if (sentence.size() < 6 || sentence.compare(3, 3, "RRT") != 0) return;
    const std::vector<std::string> f = Fields(sentence);
    if (f.size() < 6) return;
    if (f[0] == "Q") {
        Say("QUERY");
        if (!offerFile_.empty()) {
            SendFile(offerFile_, offerName_, "");
        } else {
            // An empty route name says that there is nothing of this kind. The check on f[1] below
            // treats the same answer from the other station as no announcement.
            SendSentence("$EIRRT,A,,,,,", true);
        }
        SendSentence("$EIRRT,M,,,,,", true);
        return;
    }
    if (f[4].empty() && f[5].empty()) {
        if (f[1].empty()) return;  // the other station has nothing of this kind
        Say("ANNOUNCEMENT " + sentence);
        const bool received = !lastReceivedFile_.empty();
        // Each received file vouches for one announcement. A second one without a new file gets
        // E,N instead of A,A.
        lastReceivedFile_.clear();
        SendSentence("$EIRRT," + f[0] + "," + f[1] + "," + f[2] + "," + f[3] + (received ? ",A,A" : ",E,N"), true);
        return;
    }
    Say("REPORT " + sentence);
}

}  // namespace korvan::rtzpeer
