// The test reader's sentence assembly: byte by byte from "$" or "!" to CR, the checksum over
// the characters between the start and the "*", the sentence kind from its first characters,
// fields parted by blanks with empty fields read as 0, the live line and the log line of the
// selected input, and the network and IEC 61162-450 inputs.

#include <cstdio>
#include <cstring>

#include "apps/setup/live/SerialTestReader.h"
#include "apps/setup/live/TestInputState.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "platform/win/TextCodec.h"
#include "sentences/input/NmeaQueueSource.h"

namespace korvan::setup {

namespace {

const core::SettingsBlock_typ& B = core::SettingsBlock;

// The standard kinds, each six characters with the talker as "??"; the code is the position
// from 1.
constexpr const char* kKindTable =
    "$??GGA$??GLL$??VTG$??RMC$??TTM$??HDT$??GNS$??DPT$??DBT$??MTW$??RSD$??OSD$??VHW$??THS$??MWV"
    "$??ROT$??WPL$??RTE$??VBW$??ALR$??ABK!??VDM!??VDO$??DTM$??RSA$??BRG!??TTD";
// Must equal the number of six-character entries in kKindTable, as KindOfSix compares that many
// blocks.
constexpr int kKindTableEntries = 27;

struct Proprietary {
    const char* start;
    int code;
};
constexpr Proprietary kFiveCharacterKinds[] = {{"$PRHO", 87}, {"$PBRV", 86}};
constexpr Proprietary kSixCharacterKinds[] = {{"$PZRVC", 91}, {"$AGHTD", 90}, {"$PESSD", 89}, {"$PANZS", 88}};

int KindOfSix(const std::string& s)
{
    char pattern[7];
    std::memcpy(pattern, s.data(), 6);
    pattern[1] = pattern[2] = '?';
    pattern[6] = 0;
    for (int i = 0; i < kKindTableEntries; ++i)
        if (std::memcmp(kKindTable + 6 * i, pattern, 6) == 0) return i + 1;
    for (const Proprietary& p : kSixCharacterKinds)
        if (std::memcmp(s.data(), p.start, 6) == 0) return p.code;
    return 0;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The two characters after the "*" as a number; -1 when they are no hexadecimal number.
int StatedChecksum(const std::string& s, std::size_t starAt)
{
    // The result -1 never equals a computed checksum, so a "*" without a hexadecimal digit after
    // it counts as an error. A single digit stands alone: "*5" reads as 5.
    if (starAt + 1 >= s.size()) return -1;
    const int high = HexValue(s[starAt + 1]);
    if (high < 0) return -1;
    if (starAt + 2 >= s.size()) return high;
    const int low = HexValue(s[starAt + 2]);
    return low < 0 ? high : high * 16 + low;
}

std::string Hex2(uint8_t v)
{
    char text[3];
    std::snprintf(text, sizeof text, "%02X", v);
    return text;
}

}  // namespace

int SerialTestReader::SelectedQueue() const
{
    // The slot counts from 1. Reads that do not come from a 450 queue also pass -1 as their queue.
    if (SelectedSlot < 1 || SelectedSlot > kSlots) return -1;
    return core::SensorIecQueueIndex[static_cast<std::size_t>(SelectedSlot - 1)];
}

void SerialTestReader::FillReceiveBuffer(int input, const char* bytes, int count)
{
    if (input < 0 || input >= kTestInputs) return;
    InputState& in = *inputs_[input];
    // Bytes above kReceiveBytes - 1 are cut off to leave room for the closing 0, so longer data
    // must come in pieces, as ReadTestNetworkText sends it.
    in.count = std::min(count, kReceiveBytes - 1);
    std::memcpy(in.receive.data(), bytes, static_cast<std::size_t>(in.count));
    in.receive[in.count] = 0;
}

void SerialTestReader::AddRawToLog(int input, const char* bytes, int count)
{
    if (input != SelectedInput || !log_.LogVisible() || !log_.RawTicked() || log_.LogLineCount() >= log_.LineLimit())
        return;
    // One memo line: line ends and other control bytes are shown by name.
    std::string shown;
    for (int i = 0; i < count; ++i) {
        // Unsigned, because as a signed char a byte from 0x80 up would compare below 0x20 and be
        // shown as a code instead of a letter. A tab is shown as "<09>".
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r')
            shown += "<CR>";
        else if (c == '\n')
            shown += "<LF>";
        else if (c < 0x20 || c == 0x7F)
            shown += "<" + Hex2(c) + ">";
        else
            shown += static_cast<char>(c);
    }
    log_.AddLogLine(win::Cp1252ToUtf8(shown));
}

// Works through the bytes in the input's receive buffer. Sentence progress is kept in its
// InputState, so a sentence may span several reads. Being selected governs the checksum test and
// the log; the live line also needs the selected slot's queue, since the 450 queues share one
// input. Returns 1 when the read held at least one CR, inside a sentence or not.
int SerialTestReader::NmeaTestDecoder(int input, int queue)
{
    if (input < 0 || input >= kTestInputs) return 0;
    InputState& in = *inputs_[input];
    const bool selected = input == SelectedInput;
    const bool live = selected && queue == SelectedQueue();
    const int monitorPort = B.sensor_port[SlotIndex(Slot::MonitorControl)];
    const bool monitorInput = IsComPort(monitorPort) && input == monitorPort - 1;
    int result = 0;

    // A read that begins a new sentence abandons one cut at the end of the previous read.
    if (in.count > 0 && in.receive[0] == '$') in.inSentence = false;
    for (int i = 0; i < in.count; ++i) {
        const char byte = in.receive[static_cast<std::size_t>(i)];
        // Set before the checksum branch below, so neither the "*" nor what follows it enters the
        // checksum. 0 can stand for "no star yet" because a running sentence already holds its
        // start character.
        if (byte == '*') in.starAt = in.sentence.size();
        if (!in.inSentence && (byte == '$' || byte == '!')) {
            in.inSentence = true;
            in.sentence.clear();
            in.kindCode = 0;
            in.checksum = 0;
            in.starAt = 0;
            in.proprietary = false;
            if (selected) in.logLine.clear();
        } else if (in.starAt == 0) {
            in.checksum ^= static_cast<uint8_t>(byte);
        }
        // Tested outside the sentence branch, so the ACK and NAK bytes light the lamp without a
        // sentence around them.
        if (monitorInput && (byte == 0x06 || byte == 0x15)) LampCount[kMonitorRow - 1] = kLampLit;

        if (in.inSentence) {
            if (selected && log_.LogVisible() && in.logLine.size() < kMaxLogLine) in.logLine += byte;
            const std::size_t length = in.sentence.size();
            // These tests see the characters stored before this byte, so "$GPGGA" is recognised
            // when the seventh byte arrives, even if that is the CR. The proprietary flag keeps
            // the six-character search from overwriting a five-character match.
            if (length == 5) {
                for (const Proprietary& p : kFiveCharacterKinds) {
                    if (in.sentence == p.start) {
                        in.kindCode = p.code;
                        in.proprietary = true;
                    }
                }
            } else if (length == 6 && !in.proprietary) {
                in.kindCode = KindOfSix(in.sentence);
            }

            // Fields apart by blanks; an empty field reads as 0.
            char stored = byte;
            bool replacesBlank = false;
            if (byte == ',') {
                // Two commas in a row get a 0 between them: "$GPGGA,,5" is stored as "$GPGGA 0 5".
                if (in.previous == ',') in.sentence += '0';
                stored = ' ';
                in.previous = ',';
            } else if (byte == ' ' && in.previous == ',') {
                // The blank takes the place of the one stored for the comma, and in.previous stays
                // a comma, so ", ," still reads as an empty field.
                replacesBlank = true;
            } else {
                in.previous = byte;
            }

            if (byte == '\r') {
                in.inSentence = false;
                bool checksumError = false;
                // Only the selected input is checked, and only when the sentence has a "*". The CR
                // is not stored yet, so the sentence still ends with the stated checksum.
                if (in.starAt != 0 && selected && StatedChecksum(in.sentence, in.starAt) != in.checksum) {
                    checksumError = true;
                    in.kindCode = 0;  // not decoded
                    // The live line is shown further down on this same CR, so the computed
                    // checksum has to be put in front of it here.
                    if (live) liveLine_ = "(*" + Hex2(in.checksum) + ") " + liveLine_;
                }
                if (selected && log_.LogVisible() && log_.LogLineCount() < log_.LineLimit() && !log_.RawTicked()) {
                    std::string line = in.logLine;
                    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
                    if (checksumError) line += " CRC error(*" + Hex2(in.checksum) + ")";
                    log_.AddLogLine(win::Cp1252ToUtf8(line));
                }
                DecodeSentence(input, queue, in);
            }
            if (replacesBlank && !in.sentence.empty()) in.sentence.pop_back();
            in.sentence += stored;
        }
        // An overlong sentence is given up, and bytes are skipped until the next "$" or "!".
        if (in.sentence.size() > static_cast<std::size_t>(kMaxSentence)) {
            in.inSentence = false;
            in.sentence.clear();
        }

        // The live line is gathered apart from the sentence, so it keeps its commas and gets no
        // inserted zeros.
        if (live) {
            if (!capturing_ && (byte == '$' || byte == '!')) {
                capturing_ = true;
                liveLine_.clear();
            }
            if (capturing_ && byte != '\r') {
                if (liveLine_.size() < static_cast<std::size_t>(kMaxSentence)) liveLine_ += byte;
            } else if (capturing_) {
                capturing_ = false;
                // The first test also keeps inputs past the COM ports from being used as an index
                // into port_baud.
                const bool shown = input >= kComPorts || B.port_baud[input] != 0;
                if (shown) panel_.ShowTestSentence(win::Cp1252ToUtf8(liveLine_));
                // Errors gathered by ReadTestComPort wait for the end of a line and are then shown
                // once.
                if (lineErrors_ != 0) {
                    const std::string text = LineErrorText(lineErrors_);
                    lineErrors_ = 0;
                    panel_.ShowLineErrors(text);
                    if (log_.LogVisible() && log_.LogLineCount() < log_.LineLimit()) log_.AddLogLine(text);
                }
            }
        }
        if (byte == '\r') result = 1;
    }
    return result;
}

void SerialTestReader::SetNetworkText(std::string text)
{
    networkText_ = std::move(text);
    networkDecoded_ = 0;
}

// Decodes one piece per call and returns true while more text is left, so the caller repeats it
// until false.
bool SerialTestReader::ReadTestNetworkText()
{
    if (SelectedInput < kComPorts || SelectedInput >= kTestInputs || networkDecoded_ >= networkText_.size())
        return false;
    const std::size_t n = std::min<std::size_t>(networkText_.size() - networkDecoded_, kReceiveBytes - 1);
    const char* piece = networkText_.data() + networkDecoded_;
    FillReceiveBuffer(SelectedInput, piece, static_cast<int>(n));
    networkDecoded_ += n;
    AddRawToLog(SelectedInput, piece, static_cast<int>(n));
    NmeaTestDecoder(SelectedInput, -1);
    return networkDecoded_ < networkText_.size();
}

void SerialTestReader::ReadTest450Queues(sentences::NmeaQueueSource* source)
{
    if (source == nullptr || !source->Active()) return;
    InputState& in = *inputs_[kSfInput];
    for (int q = 0; q < source->QueueCount(); ++q) {
        if (!source->HasData(q)) continue;
        // Each queue is drained straight into the shared receive buffer, so it must be decoded
        // before the next one overwrites it.
        in.count = source->QueueDrainAll(q, in.receive.data(), kReceiveBytes - 1);
        if (in.count > 0) NmeaTestDecoder(kSfInput, q);
    }
}

// The names are joined without a separator: kErrBreak with kErrFrame gives "Error: BreakFrame". No
// flags give the bare "Error: ", so the decoder tests lineErrors_ first.
std::string LineErrorText(uint32_t flags)
{
    struct Name {
        uint32_t flag;
        const char* text;
    };
    static constexpr Name kNames[] = {{kErrBreak, "Break"},   {kErrFrame, "Frame"},         {kErrIo, "I/O"},
                                      {kErrMode, "Mode"},     {kErrOverrun, "Overrun"},     {kErrRxOver, "Rxoverrun"},
                                      {kErrParity, "Parity"}, {kErrTxFull, "Txfull"}};
    std::string text = "Error: ";
    for (const Name& n : kNames)
        if (flags & n.flag) text += n.text;
    return text;
}

// Both ends of the range, 0 and 360, are accepted.
bool IsBadAngle(double value) { return value < 0.0 || value > 360.0; }

}  // namespace korvan::setup
