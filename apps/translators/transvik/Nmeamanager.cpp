/*
 * Takes a captured datagram apart and decides for each text line whether it is refused, ignored or
 * queued for output. ProcessDatagram screens the header and passes the text to ParseSentences,
 * which runs tag parsing, sentence validation, CheckTagContent and the rules in that order. Lines
 * with an output go through HandleGroupLine, which queues single sentences at once and holds group
 * lines in `pendingGroups` across datagrams. `current` carries the raw input for the rejected log,
 * so it has to be filled before Reject runs. A line's own errors gather in one counter set before
 * they reach the slot's totals.
 */
#include "apps/translators/transvik/Nmeamanager.h"

#include <algorithm>
#include <cstring>

#include "iec450/T450Receiver.h"
#include "iec450/Tagparser.h"
#include "iec450/TransmissionGroups.h"
#include "sentences/validation/StrTok.h"

namespace korvan::transvik {

namespace {
// Sorting has to come first because std::unique drops equal neighbours only. Two rules that name
// the same output would otherwise queue a sentence there twice.
void SortUnique(std::vector<int>& list) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

translators::QueuedSentenceKind KindOf(const iec450::nmea_message& m) {
    return {m.info.formatterCode, m.info.talkerCode, m.info.sequenceId != -1};
}

bool ValidSlot(int slot) { return slot >= 0 && slot < kInputSlots; }
bool ValidOutput(int output) { return output >= 0 && output < kOutputs; }
}  // namespace

bool IsGroupComplete(nmea_message_group& group) {
    if (group.messages.size() < static_cast<size_t>(std::max(group.total, 0))) return false;
    auto number = [](const nmea_message_out& m) { return m.message.tag.group_line; };
    std::stable_sort(group.messages.begin(), group.messages.end(),
                     [&](const nmea_message_out& a, const nmea_message_out& b) { return number(a) < number(b); });
    group.messages.erase(std::unique(group.messages.begin(), group.messages.end(),
                                     [&](const nmea_message_out& a, const nmea_message_out& b) {
                                         return number(a) == number(b);
                                     }),
                         group.messages.end());
    return group.messages.size() >= static_cast<size_t>(group.total);
}

nmea_manager::nmea_manager() : queues(std::make_unique<std::array<translators::OutputQueue<kTextSize>, kOutputs>>()) {
    for (int i = 0; i < kInputSlots; ++i) slot_ports[static_cast<size_t>(i)] = iec450::kFirstGroupPort + i;
    for (int i = 0; i < kOutputs; ++i) output_ports[static_cast<size_t>(i)] = 12001 + i;
}

// Port 0 is never matched, even if a slot holds 0, so such a slot receives nothing through this
// lookup.
int nmea_manager::SlotOfPort(int32_t groupPort) const {
    for (int i = 0; i < kInputSlots; ++i)
        if (slot_ports[static_cast<size_t>(i)] == groupPort && groupPort != 0) return i;
    return -1;
}

// Files a copy of `current`, so the caller sets its text and port beforehand. At kMaxRejected
// records the oldest one makes room for the new one.
void nmea_manager::Reject(int32_t category) {
    current.category = category;
    if (rejected.size() >= kMaxRejected) rejected.pop_front();
    rejected.push_back(current);
}

void nmea_manager::ProcessDatagram(int slot, int32_t groupPort, char* payload, int length, uint32_t lostFrames,
                                   bool checksumBad) {
    if (payload == nullptr || !ValidSlot(slot)) return;
    // A negative length would turn into a huge size_t in the assign below.
    if (length < 0) length = 0;
    Statistics& s = stats[static_cast<size_t>(slot)];
    // Lost frames are counted before the checks, so they are kept even when this datagram is
    // refused.
    s.udp_overflow += lostFrames;
    if (rejectedRecording) {
        current.text.assign(payload, static_cast<size_t>(length));
        current.group_port = groupPort;
    }
    if (checksumBad) {
        ++s.udp_checksum;
        if (rejectedRecording) Reject(iec450::kCategoryUdpChecksum);
        return;
    }
    // The length test comes first so that the header bytes are read only when they are there. The
    // header is five letters and a zero byte, so the text starts at offset 6.
    if (length >= 6 && payload[5] == 0 && std::memcmp(payload, "UdPbC", 5) == 0) {
        ParseSentences(slot, groupPort, payload + 6);
        return;
    }
    ++s.udp_header;
    if (rejectedRecording) Reject(iec450::kCategoryUdpHeader);
}

void nmea_manager::ParseSentences(int slot, int32_t groupPort, char* text) {
    if (text == nullptr || !ValidSlot(slot)) return;
    sentences::CStrTok lines;
    char* line = lines.FirstToken(text, "\r\n");
    if (line == nullptr) return;
    bool forwarded = false;
    for (; line != nullptr; line = lines.NextToken("\r\n")) {
        // One line's message, reused from line to line so that its output list keeps its room.
        nmea_message_out& m = lineMessage;
        m.message.sentence[0] = 0;
        m.message.info.Clear();
        m.message.port = 0;
        m.outputs.clear();
        Statistics e;
        // The raw line is copied now because the steps below work inside the same buffer, and the
        // log is to show the line as it arrived.
        if (rejectedRecording) {
            current.text = line;
            current.group_port = groupPort;
        }
        const size_t capacity = lines.TokenLength() + 1;
        size_t length = 0;
        bool accepted =
            iec450::ParseTagBlocksInPlace(line, lines.TokenLength(), m.message.tag, e, own_sfi, false, length);
        // A line whose tag blocks fail skips validation, so it adds nothing to the two sentence
        // counters.
        if (accepted) {
            sentences::SentenceErrorCounts counts;
            accepted = sentences::ValidateSentence(std::string_view(line, length), line, capacity, m.message.info,
                                                   counts, switches);
            e.nmea_syntax += static_cast<uint32_t>(counts.nmeaSyntaxErrors);
            e.nmea_checksum += static_cast<uint32_t>(counts.nmeaChecksumErrors);
        }
        if (accepted) accepted = CheckTagContent(m, e);
        if (accepted) {
            m.message.port = groupPort;
            for (const nmea_rule& rule : rules)
                if (rule.Matches(m.message)) m.outputs.push_back(rule.output);
            // The text is copied only when an output or the scan table will use it. A line that no
            // rule matches is still wanted while scanning, since a rule may be made from it.
            if (scanRecording || !m.outputs.empty()) {
                // Three bytes are kept free for CR, LF and the end mark; the copy of 3 below takes
                // the literal's own zero byte along. Longer sentences are cut to fit.
                const size_t n = std::min(length, sizeof m.message.sentence - 3);
                std::memcpy(m.message.sentence, line, n);
                std::memcpy(m.message.sentence + n, "\r\n", 3);
            }
            if (!m.outputs.empty()) {
                forwarded = true;
                // The list must be in its final form here, because a group line is stored as a
                // copy together with its outputs.
                SortUnique(m.outputs);
                HandleGroupLine(slot, m);
            }
            if (scanRecording) StoreScan(m);
        }
        if (rejectedRecording && e.AnyLineError()) Reject(ErrorCategory(e));
        stats[static_cast<size_t>(slot)].Add(e);
    }
    // Counts the datagram once, not its lines: three lines of which one had an output add 1 to
    // `forwarded` and nothing to `ignored`. A text without any line has returned earlier and
    // counts as neither.
    Statistics& s = stats[static_cast<size_t>(slot)];
    if (forwarded)
        ++s.forwarded;
    else
        ++s.ignored;
}

bool nmea_manager::CheckTagContent(const nmea_message_out& out, Statistics& counters) const {
    const iec450::nmea_message& m = out.message;
    if (!m.tag.has_source) {
        ++counters.tag_content;
        return false;
    }
    // A line addressed only to others is refused without raising a counter, so this check leaves
    // no entry in the rejected log.
    if (m.tag.for_other && !m.tag.for_us && !allow_other_d_tags) return false;
    const bool grouped = m.tag.group_line >= 0 && m.tag.group_total >= 0 && m.tag.group_id >= 0;
    const bool fragments = m.info.sentenceNumber >= 0 && m.info.totalSentences >= 0 && m.info.sequenceId >= 0;
    if (!allow_missing_g_tags && iec450::IsMsmFormatter(m.info.formatterCode) && !grouped) {
        ++counters.tag_content;
        return false;
    }
    // A tag group smaller than the sentence's own fragment count cannot carry the whole message: a
    // group of 2 around a message of 3 sentences is refused, a group of 3 or more passes.
    if (grouped && fragments && m.tag.group_total < m.info.totalSentences) {
        ++counters.tag_content;
        return false;
    }
    return true;
}

// Removes a group and counts its held messages as tag content errors. They go to the slot of the
// line that caused the drop. The iterator is invalid afterwards.
void nmea_manager::DropIncompleteGroup(int slot, GroupMap::iterator group) {
    stats[static_cast<size_t>(slot)].tag_content += static_cast<uint32_t>(group->second.messages.size());
    if (rejectedRecording) {
        // Reject works through `current`, which still holds the line being handled, so that line
        // is set aside and put back once the group's raw lines are filed.
        const nmea_rejected kept = current;
        for (const std::string& raw : group->second.lines) {
            current.text = raw;
            current.group_port = group->second.group_port;
            Reject(kCategoryIncompleteGroup);
        }
        current = kept;
    }
    pendingGroups.erase(group);
}

// Looks for a pending group by port and source, so a line from the same sender either continues
// its group or ends it. A group of one line counts as no group and is queued directly.
void nmea_manager::HandleGroupLine(int slot, nmea_message_out& m) {
    const iec450::tag_data& t = m.message.tag;
    auto sameSource = [&](const GroupMap::value_type& g) {
        return g.second.group_port == m.message.port && std::strncmp(g.second.source, t.source, 7) == 0;
    };
    auto group = std::find_if(pendingGroups.begin(), pendingGroups.end(), sameSource);
    const bool inGroup = t.group_total > 1 && t.group_line >= 0 && t.group_id >= 0;
    if (!inGroup) {
        if (group != pendingGroups.end()) DropIncompleteGroup(slot, group);
        QueueSentence(slot, m, m.outputs);
        return;
    }
    // Another group id or total means that the sender has moved on, and the old group can no
    // longer be finished.
    if (group != pendingGroups.end() && (group->second.group_id != t.group_id || group->second.total != t.group_total)) {
        DropIncompleteGroup(slot, group);
        group = pendingGroups.end();
    }
    if (group == pendingGroups.end()) {
        // The map is ordered by key, so the group given up for room is the one with the lowest
        // key, not the oldest.
        if (pendingGroups.size() >= kMaxPendingGroups) DropIncompleteGroup(slot, pendingGroups.begin());
        nmea_message_group g;
        g.group_port = m.message.port;
        std::memcpy(g.source, t.source, sizeof g.source);
        g.group_id = t.group_id;
        g.total = t.group_total;
        // No completeness test is needed here, since a total above 1 cannot be met by the first
        // line.
        g.messages.push_back(m);
        if (rejectedRecording) g.lines.push_back(current.text);
        pendingGroups[iec450::GroupKeyOf(m.message)] = std::move(g);
        return;
    }
    nmea_message_group& g = group->second;
    g.messages.push_back(m);
    if (rejectedRecording) g.lines.push_back(current.text);
    if (IsGroupComplete(g)) {
        // After sorting, the front message has the lowest line number, and its outputs decide for
        // the whole group, so the group is not split between outputs. The erase must follow,
        // because `g` lives in the map entry.
        QueueGroup(slot, g, g.messages.front().outputs);
        pendingGroups.erase(group);
    } else if (g.messages.size() >= iec450::kMaxGroupLines) {
        DropIncompleteGroup(slot, group);
    }
}

void nmea_manager::QueueSentence(int slot, const nmea_message_out& m, const std::vector<int>& outputs) {
    for (int output : outputs) {
        if (!ValidOutput(output)) continue;
        auto& queue = (*queues)[static_cast<size_t>(output)];
        if (queue.QueueSentence(m.message.sentence, KindOf(m.message)) == translators::OutputQueue<kTextSize>::Filed::Full)
            ++stats[static_cast<size_t>(slot)].output_overflow;
    }
}

// Goes output by output, so a group's lines are appended to one queue in line order before the
// next queue is served. Each refused line counts: three lines refused at two outputs add 6 to the
// overflow counter.
void nmea_manager::QueueGroup(int slot, const nmea_message_group& group, const std::vector<int>& outputs) {
    for (int output : outputs) {
        if (!ValidOutput(output)) continue;
        auto& queue = (*queues)[static_cast<size_t>(output)];
        for (const nmea_message_out& m : group.messages)
            if (!queue.Append(m.message.sentence, KindOf(m.message))) ++stats[static_cast<size_t>(slot)].output_overflow;
    }
}

// The key joins port, source, talker and formatter, so a newer sentence of the same kind replaces
// the older one.
void nmea_manager::StoreScan(const nmea_message_out& m) {
    std::string key = std::to_string(m.message.port);
    key += m.message.tag.source;
    key += m.message.info.talker;
    key += m.message.info.formatter;
    nmea_message_out& entry = scanTable[key];
    entry = m;
    // The line end is cut in the table's copy only; `m` keeps it.
    if (char* end = std::strstr(entry.message.sentence, "\r\n")) *end = 0;
}

void nmea_manager::CopyScan(std::vector<nmea_message_out>& list) const {
    list.clear();
    for (const auto& [key, entry] : scanTable) list.push_back(entry);
}

int32_t nmea_manager::ErrorCategory(const Statistics& counters) { return iec450::T450Receiver::CategoryOf(counters); }

std::string nmea_manager::CategoryText(int32_t category) {
    static const char* const kTexts[] = {"No error, forwarded", "No error, ignored",   "UDP in bfr overflow",
                                         "UDP header error",    "UDP checksum error",  "Tag checksum error",
                                         "Tag syntax error",    "Tag framing error",   "Tagblock format err",
                                         "Tag content error",   "NMEA syntax error",   "NMEA checksum error",
                                         "Out buffer overflow", "Incompl.tag msg grp"};
    // The text table is indexed by category from 0 to 13. The value 99 lies outside it and is
    // answered first; other values outside the table give an empty text.
    if (category == kCategoryUnknown) return "Unknown error";
    if (category < 0 || category >= static_cast<int32_t>(std::size(kTexts))) return {};
    return kTexts[category];
}

Statistics nmea_manager::GetStatistics(int slot) const {
    Statistics sum;
    if (slot == -1) {
        for (const Statistics& s : stats) sum.Add(s);
    } else if (ValidSlot(slot)) {
        sum = stats[static_cast<size_t>(slot)];
    }
    return sum;
}

void nmea_manager::ResetStatistics(int slot) {
    if (slot == -1) {
        for (Statistics& s : stats) s.Clear();
    } else if (ValidSlot(slot)) {
        stats[static_cast<size_t>(slot)].Clear();
    }
}

// `position` is an index in the list before the move, and the block lands in front of the rule
// standing there. With A B C D, moving 2 from index 0 to position 3 takes out A B, lowers the
// position to 1 and gives C A B D.
void nmea_manager::MoveRules(int first, int count, int position) {
    const int size = static_cast<int>(rules.size());
    if (first < 0 || first >= size || position < 0 || position > size || count <= 0) return;
    // A target inside the block itself has no meaning and leaves the list as it is.
    if (first < position && position < first + count) return;
    count = std::min(count, size - first);
    std::vector<nmea_rule> block(rules.begin() + first, rules.begin() + first + count);
    rules.erase(rules.begin() + first, rules.begin() + first + count);
    if (position > first) position -= count;
    rules.insert(rules.begin() + position, block.begin(), block.end());
}

// A range that runs past the end deletes nothing, whereas MoveRules shortens such a range.
void nmea_manager::DeleteRules(int first, int count) {
    const int size = static_cast<int>(rules.size());
    if (first < 0 || first >= size || count < 0 || first + count > size) return;
    rules.erase(rules.begin() + first, rules.begin() + first + count);
}

bool nmea_manager::HasQueuedData(int output) const {
    return ValidOutput(output) && !(*queues)[static_cast<size_t>(output)].Empty();
}

bool nmea_manager::DrainQueue(int output, char* buffer, int& capacity) {
    if (!ValidOutput(output)) return false;
    return (*queues)[static_cast<size_t>(output)].DrainQueue(buffer, capacity);
}

int nmea_manager::QueuedCount(int output) const {
    return ValidOutput(output) ? (*queues)[static_cast<size_t>(output)].Count() : 0;
}

void nmea_manager::StopRejectedLog() {
    rejectedRecording = false;
    rejected.clear();
}

// Hands out the oldest record first; with none left, `record` stays untouched.
bool nmea_manager::PopRejected(nmea_rejected& record) {
    if (rejected.empty()) return false;
    record = std::move(rejected.front());
    rejected.pop_front();
    return true;
}

}  // namespace korvan::transvik
