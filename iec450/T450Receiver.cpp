/*
 * Turns datagram payloads into checked sentences for the output queues and counts what goes wrong.
 * ProcessDatagram tests the datagram and passes its text to ParseDatagram, which takes each line
 * through tag parsing, source matching, sentence validation and the tag content check. Lines of a
 * tag-block group wait in PendingGroups until the group is complete; other lines go straight to
 * the queues. CurrentLine holds the raw line for KeepRejected, so it must be set before any step
 * that may reject. The methods take no lock of their own.
 */
#include "iec450/T450Receiver.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "iec450/Tagparser.h"
#include "iec450/TransmissionGroups.h"
#include "sentences/validation/StrTok.h"
#include "sentences/validation/ValidateSentence.h"

namespace korvan::iec450 {

// The source takes six bytes even when it is shorter, and the group number goes in as one raw
// byte, enough for 1 to 99. The key is meant for lookup, not for display.
std::string GroupKeyOf(const nmea_message& message) {
    std::string key = GroupPortText(message.port);
    key.append(message.tag.source, 6);
    key.push_back(static_cast<char>(message.tag.group_id));
    return key;
}

bool IsGroupComplete(nmea_message_group& group) {
    if (group.messages.size() < static_cast<size_t>(std::max(group.group_total, 0))) return false;
    std::stable_sort(group.messages.begin(), group.messages.end(),
                     [](const nmea_message& a, const nmea_message& b) { return a.tag.group_line < b.tag.group_line; });
    group.messages.erase(std::unique(group.messages.begin(), group.messages.end(),
                                     [](const nmea_message& a, const nmea_message& b) {
                                         return a.tag.group_line == b.tag.group_line;
                                     }),
                         group.messages.end());
    // A total of -1 becomes the largest size_t here, so a group without a total does not count as
    // complete.
    return group.messages.size() >= static_cast<size_t>(group.group_total);
}

T450Receiver::T450Receiver() { CurrentLine.category = kCategoryUnknown; }

bool T450Receiver::AddQueue(int32_t port, const char* sfi) {
    if (port < kFirstGroupPort || sfi == nullptr || std::strlen(sfi) != 6) return false;
    Queues.emplace_back(port, sfi);
    // The queues added earlier are reset as well, not just the new one.
    for (NmeaQueue& q : Queues) q.Reset();
    return true;
}

bool T450Receiver::AddOtherSourcesQueue(int32_t port) {
    if (port < kFirstGroupPort) return false;
    Queues.emplace_back(port, NmeaQueue::EveryOtherSource{OwnSfi});
    for (NmeaQueue& q : Queues) q.Reset();
    return true;
}

bool T450Receiver::RemoveAllQueues() {
    if (Queues.empty()) return false;
    Queues.clear();
    return true;
}

bool T450Receiver::HasQueuedData(int index) const {
    return index >= 0 && index < QueueCount() && Queues[static_cast<size_t>(index)].HasData();
}

bool T450Receiver::DrainQueue(int index, char* buffer, int& size) {
    if (index < 0 || index >= QueueCount()) return false;
    return Queues[static_cast<size_t>(index)].QueueDrainAll(buffer, size);
}

bool T450Receiver::TakeQueuedSentence(int index, int32_t& formatter, char* buffer, int& size) {
    if (index < 0 || index >= QueueCount()) return false;
    return Queues[static_cast<size_t>(index)].QueueDrainOne(formatter, buffer, size);
}

// Files a copy of CurrentLine under the category. When the list is full the oldest entry gives way
// and is counted. The flag is only ever raised here, so the caller has to clear it.
void T450Receiver::KeepRejected(int32_t category, bool* rejectedFlag) {
    CurrentLine.category = category;
    if (RejectedLines.size() >= kMaxRejectedLines) {
        RejectedLines.pop_front();
        ++RejectedDropped_;
    }
    RejectedLines.push_back(CurrentLine);
    if (rejectedFlag != nullptr) *rejectedFlag = true;
}

void T450Receiver::ProcessDatagram(int32_t port, char* payload, int length, uint32_t droppedFrames,
                                   bool checksumFailed, bool* rejectedFlag) {
    if (payload == nullptr) return;
    if (length < 0) length = 0;
    // Drops are counted first, so they are kept even when this datagram is refused. They concern
    // earlier frames, not this one.
    Statistics.udp_overflow += droppedFrames;
    if (RecordRejected) {
        CurrentLine.line.assign(payload, static_cast<size_t>(length));
        CurrentLine.port = port;
    }
    if (checksumFailed) {
        ++Statistics.udp_checksum;
        if (RecordRejected) KeepRejected(kCategoryUdpChecksum, rejectedFlag);
        return;
    }
    // The header is five letters and a zero byte, six bytes in all. The length is not passed on,
    // so the payload needs a zero byte behind it; the capture ring puts one after each frame.
    if (length >= 6 && payload[5] == 0 && std::memcmp(payload, "UdPbC", 5) == 0) {
        ParseDatagram(port, payload + 6, rejectedFlag);
        return;
    }
    ++Statistics.udp_header;
    if (RecordRejected) KeepRejected(kCategoryUdpHeader, rejectedFlag);
}

void T450Receiver::ParseDatagram(int32_t port, char* text, bool* rejectedFlag) {
    if (text == nullptr) return;
    sentences::CStrTok lines;
    char* line = lines.FirstToken(text, "\r\n");
    if (line == nullptr) return;
    bool anyForwarded = false;
    for (; line != nullptr; line = lines.NextToken("\r\n")) {
        nmea_message m;
        ErrorCounters e;
        // Copied before parsing, because the same buffer is given to ParseTagBlocks and
        // ValidateSentence as input and output.
        if (RecordRejected) CurrentLine.line = line;
        // Taken from the token before the tag blocks are parsed: its characters plus the end mark.
        const size_t capacity = lines.TokenLength() + 1;
        if (ParseTagBlocks(line, line, m.tag, e, OwnSfi, false)) {
            m.port = port;
            const bool matched = std::any_of(Queues.begin(), Queues.end(),
                                             [&m](const NmeaQueue& q) { return q.MatchesSource(m); });
            if (matched) anyForwarded = true;
            // In scan mode lines from sources that no queue wants are validated too, so that they
            // can reach the scan table.
            if (matched || ScanMode) {
                sentences::SentenceErrorCounts counts;
                const bool valid = sentences::ValidateSentence(line, line, capacity, m.info, counts);
                e.nmea_syntax += static_cast<uint32_t>(counts.nmeaSyntaxErrors);
                e.nmea_checksum += static_cast<uint32_t>(counts.nmeaChecksumErrors);
                if (valid && CheckTagContent(m, e)) {
                    // At most 80 characters are copied, which with CR, LF and the end mark fills
                    // the 83 bytes of the field.
                    const size_t length = std::min(std::strlen(line), sizeof m.sentence - 3);
                    std::memcpy(m.sentence, line, length);
                    std::memcpy(m.sentence + length, "\r\n", 3);
                    // Only matched lines may open or extend a group. A line held in a group must
                    // not be forwarded here, as ForwardGroup sends it later.
                    const bool handled = matched && HandleGroupLine(m);
                    if (!handled) ForwardSentence(m);
                    if (ScanMode) StoreScan(m);
                }
            }
        }
        if (RecordRejected && e.AnyLineError()) KeepRejected(CategoryOf(e), rejectedFlag);
        Statistics.Add(e);
    }
    // Counted per datagram, not per line: three lines of which one matches a queue's source add 1
    // to forwarded and nothing to ignored. A match is enough, even if the sentence then fails
    // validation.
    if (anyForwarded)
        ++Statistics.forwarded;
    else
        ++Statistics.ignored;
}

// Decides whether a valid sentence may go on. Most refusals count as a tag content error.
bool T450Receiver::CheckTagContent(const nmea_message& m, ErrorCounters& e) const {
    if (m.tag.line_count == -1 || !m.tag.has_source) {
        ++e.tag_content;
        return false;
    }
    // No counter is raised: a line addressed to another station is passed over, not rejected.
    if (m.tag.for_other && !m.tag.for_us && !AcceptForeignDestination) return false;
    const bool grouped = m.tag.group_total >= 0 && m.tag.group_line >= 0 && m.tag.group_id >= 0;
    const bool multi = m.info.totalSentences >= 0 && m.info.sentenceNumber >= 0 && m.info.sequenceId >= 0;
    if (!AllowUngroupedMsm && IsMsmFormatter(m.info.formatterCode) && !grouped) {
        ++e.tag_content;
        return false;
    }
    // A sentence sequence has to fit into its group: 3 sentences in a group of 2 are refused. A
    // larger group is accepted, since it may carry other lines as well.
    if (grouped && multi && m.tag.group_total < m.info.totalSentences) {
        ++e.tag_content;
        return false;
    }
    return true;
}

// The messages are added to Statistics directly, so the line that ended the group is not itself
// marked as faulty. The iterator and references into the group are invalid afterwards.
void T450Receiver::EndGroupIncomplete(std::map<std::string, nmea_message_group>::iterator group) {
    Statistics.tag_content += static_cast<uint32_t>(group->second.messages.size());
    if (RecordRejected) {
        // CurrentLine is borrowed for the old raw lines and then restored, because the line being
        // handled may still need it.
        const std::string current = CurrentLine.line;
        for (const std::string& raw : group->second.lines) {
            CurrentLine.line = raw;
            KeepRejected(kCategoryIncompleteGroup, nullptr);
        }
        CurrentLine.line = current;
    }
    PendingGroups.erase(group);
}

void T450Receiver::StartGroup(const nmea_message& m) {
    nmea_message_group g;
    g.port = m.port;
    std::memcpy(g.source, m.tag.source, sizeof g.source);
    g.group_id = m.tag.group_id;
    g.group_total = m.tag.group_total;
    g.messages.push_back(m);
    if (RecordRejected) g.lines.push_back(CurrentLine.line);
    PendingGroups[GroupKeyOf(m)] = std::move(g);
}

// Returns true when the line was taken into a group and false when the caller should forward it.
// One group at a time is open per port and source, so an ungrouped line or another group from that
// source ends the open one as incomplete. A group of one line needs no waiting and counts as
// ungrouped.
bool T450Receiver::HandleGroupLine(const nmea_message& m) {
    const bool groupLine = m.tag.group_total >= 2 && m.tag.group_line >= 0 && m.tag.group_id >= 0;
    auto sameSource = [&m](const auto& entry) {
        return entry.second.port == m.port && std::strncmp(entry.second.source, m.tag.source, 7) == 0;
    };
    auto group = std::find_if(PendingGroups.begin(), PendingGroups.end(), sameSource);
    if (!groupLine) {
        if (group != PendingGroups.end()) EndGroupIncomplete(group);
        return false;
    }
    if (group == PendingGroups.end()) {
        StartGroup(m);
        return true;
    }
    nmea_message_group& g = group->second;
    if (g.group_id != m.tag.group_id || g.group_total != m.tag.group_total) {
        EndGroupIncomplete(group);
        StartGroup(m);
        return true;
    }
    // A repeated line number replaces the earlier line, so a repeating sender cannot grow a
    // group without end.
    auto same = std::find_if(g.messages.begin(), g.messages.end(),
                             [&m](const nmea_message& x) { return x.tag.group_line == m.tag.group_line; });
    if (same != g.messages.end()) {
        *same = m;
    } else {
        g.messages.push_back(m);
    }
    if (RecordRejected) g.lines.push_back(CurrentLine.line);
    // IsGroupComplete has put the messages in line order by now, which is the order ForwardGroup
    // sends them in.
    if (IsGroupComplete(g)) {
        if (!g.messages.empty()) ForwardGroup(g);
        PendingGroups.erase(group);
    } else if (g.messages.size() >= kMaxGroupLines) {
        EndGroupIncomplete(group);
    }
    return true;
}

// Offers the sentence to every queue and leaves the choice to QueueAcceptSentence. A refusal
// counts as overflow only when the queue reports itself full, once per queue.
void T450Receiver::ForwardSentence(const nmea_message& m) {
    for (NmeaQueue& q : Queues) {
        bool full = false;
        if (!q.QueueAcceptSentence(m, full) && full) ++Statistics.output_overflow;
    }
}

// Each queue is offered the whole group before the next queue gets any of it.
void T450Receiver::ForwardGroup(const nmea_message_group& g) {
    for (NmeaQueue& q : Queues) {
        for (const nmea_message& m : g.messages) {
            bool full = false;
            if (!q.QueueAcceptSentence(m, full) && full) ++Statistics.output_overflow;
        }
    }
}

std::string T450Receiver::CategoryText(int32_t category) {
    static const std::array<const char*, 14> kTexts = {
        "No error, forwarded", "No error, ignored",       "UDP input buffer overflow", "UDP header error",
        "UDP checksum error",  "Tag checksum error",      "Tag syntax error",          "Tag framing error",
        "Tag block formatting error", "Tag content error", "NMEA syntax error",        "NMEA checksum error",
        "Output buffer overflow", "Incomplete tag message group"};
    if (category == kCategoryUnknown) return "Unknown error";
    // Categories index the table directly, 0 to 13; apart from 99, other codes give an empty text.
    if (category < 0 || category >= static_cast<int32_t>(kTexts.size())) return {};
    return kTexts[static_cast<size_t>(category)];
}

// The lowest non-zero slot wins. Slots 0 to 10 map to categories 2 to 12, so a line with
// tag_syntax (slot 4) and nmea_checksum (slot 9) is filed under 6.
int32_t T450Receiver::CategoryOf(const ErrorCounters& errors) {
    for (int slot = 0; slot < ErrorCounters::kSlots; ++slot) {
        if (errors.Slot(slot) == 0) continue;
        if (slot <= 10) return slot + 2;
        return slot == 11 ? kCategoryIgnored : kCategoryForwarded;
    }
    return kCategoryUnknown;
}

// Keeps the latest sentence for each combination of port, source, talker and formatter; a newer
// one overwrites it.
void T450Receiver::StoreScan(const nmea_message& m) {
    std::string key = std::to_string(m.port);
    key.append(m.tag.source);
    key.append(m.info.talker);
    key.append(m.info.formatter);
    nmea_message& entry = ScanTable[key];
    entry = m;
    // The line end added for the queues is cut off again in the stored copy.
    char* end = std::strstr(entry.sentence, "\r\n");
    if (end != nullptr) *end = 0;
}

void T450Receiver::CopyScanTable(std::vector<nmea_message>& destination) const {
    destination.clear();
    destination.reserve(ScanTable.size());
    for (const auto& [key, message] : ScanTable) destination.push_back(message);
}

void T450Receiver::StopRejectedCapture() {
    RecordRejected = false;
    RejectedLines.clear();
}

bool T450Receiver::TakeRejected(nmea_rejected& entry) {
    if (RejectedLines.empty()) return false;
    entry = std::move(RejectedLines.front());
    RejectedLines.pop_front();
    return true;
}

// Builds one term per port, each tied to its own multicast address. An empty result means that no
// filter can be built, and CaptureRun refuses to start with it.
std::string T450Receiver::BuildCaptureFilter(bool allGroups) const {
    std::vector<int32_t> ports;
    if (ScanMode || allGroups) {
        for (int32_t p = kFirstGroupPort; p <= kLastGroupPort; ++p) ports.push_back(p);
    } else {
        if (Queues.empty()) return {};
        for (const NmeaQueue& q : Queues) ports.push_back(q.Port());
        std::sort(ports.begin(), ports.end());
        // Several queues may share a port, which needs a single term; std::unique relies on the
        // sort before it.
        ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    }
    std::string filter = "ip and udp and ( ";
    bool first = true;
    for (int32_t p : ports) {
        // One port outside the group range empties the whole filter. AddQueue checks the lower
        // limit only, so the upper one is enforced here.
        if (p < kFirstGroupPort || p > kLastGroupPort) return {};
        if (!first) filter += "or ";
        first = false;
        filter += "( dst port " + std::to_string(p) + " and dst host " + GroupAddressOfPort(p) + " ) ";
    }
    if (first) return {};
    return filter + ")";
}

}  // namespace korvan::iec450
