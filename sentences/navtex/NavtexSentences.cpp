/*
 * Receives NAVTEX messages that arrive split over several NRX sentences, and the receiver's masks
 * from NRM sentences. A handler checks the port and the syntax first; then TakeNrxSentence gathers
 * the parts in NavtexInput and the header in the ring's assembly record. When the last missing
 * part is in, the text is joined, searched for positions, merged with a recent copy of the same
 * message and stored in the ring. Parsing an NRM sentence also stores its masks. The state is
 * global and has no lock here.
 */
#include "sentences/navtex/NavtexSentences.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "core/helpers/ShipTime.h"
#include "core/navtex/NavtexStore.h"
#include "core/settings/SettingsBlock.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceFields.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/targets/SentenceFieldList.h"
#include "sentences/validation/FieldValidators.h"

namespace korvan::sentences {

// Keyed by the function code digit followed by the frequency index digit, so function 2 on
// frequency 1 is "21". ParseNrm fills it, and a later sentence with the same pair replaces the
// masks.
std::map<std::string, navtexmask> NavtexMaskMap;
NavtexAssembly NavtexInput;

namespace {

using core::NavtexRing;
// 66 hours. A stored copy of this age or older no longer counts as the same message.
constexpr double kRecentCopyDays = 2.75;
constexpr std::string_view kOperatorNotes = "Operator Notes:";

bool OneOf(const SentenceFieldList& f, int i, const char* letters) { return f.IsOneOf(i, letters); }

// 0..15 for a hexadecimal digit of either case, else -1.
int HexDigitValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

// Exactly `width` characters of digits (a leading minus allowed) with a value in [min, max].
bool CountField(const SentenceFieldList& f, int i, int width, int min, int max) {
    return f.Length(i) == width && !IsBadIntField(f.Data(i), 0, width, min, max);
}

// An empty field is accepted. Otherwise the first six characters must be hours, minutes and
// seconds in range, and the seconds are read once more as a real number to the field's end, which
// admits a fraction.
bool ValidTimeOfReceipt(const SentenceFieldList& f, int i) {
    if (f.Empty(i)) return true;
    const int n = f.Length(i);
    const char* t = f.Data(i);
    return n >= 6 && !IsBadIntField(t, 0, 2, 0, 23) && !IsBadIntField(t, 2, 4, 0, 59) &&
           !IsBadIntField(t, 4, 6, 0, 59) && !IsBadRealField(t, 4, n, 0.0, 60.0);
}

// Days since 30 December 1899, so 1 January 1900 is 2. A date that does not exist, such as 31
// February, gives -1 and is caught before the conversion to sys_days.
double DayNumber(int year, int month, int day) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return -1.0;
    const sys_days epoch = std::chrono::year{1899} / December / 30;
    return static_cast<double>((sys_days{date} - epoch).count());
}

int FieldInt(const SentenceFieldList& f, int i) { return FieldIntValue(f.Data(i), 0, f.Length(i)); }

// Sentence 1's header into the record under assembly; false when the message is refused.
bool TakeHeader(const SentenceFieldList& f, int channel, double now) {
    if (f.Field(12) != "A" || f.Empty(4) || f.Field(4)[0] < 'A' || f.Field(4)[0] > 'Z') return false;
    core::navtexmsgtyp& r = NavtexRing[core::kNavtexAssemblyRecord];
    NavtexInput.navtexChannel = channel;
    r.channel = static_cast<uint8_t>(f.Empty(5) ? 0 : f.Field(5)[0] - '0');
    const std::string_view code = f.Field(4).substr(0, 4);
    std::snprintf(r.code, sizeof r.code, "%.*s", static_cast<int>(code.size()), code.data());
    // The time of reception stands unless the sentence has a complete, existing date. That date
    // alone means midnight; a usable time adds its fraction, so 06:00 adds 0.25. Seconds are not
    // used.
    double received = now;
    if (!f.Empty(7) && !f.Empty(8) && !f.Empty(9)) {
        const int day = FieldInt(f, 7), month = FieldInt(f, 8), year = FieldInt(f, 9);
        const double date = year >= 1 && month >= 1 && day >= 1 ? DayNumber(year, month, day) : -1.0;
        if (date >= 0.0) {
            received = date;
            if (f.Length(6) >= 4) {
                const int hours = FieldIntValue(f.Data(6), 0, 2), minutes = FieldIntValue(f.Data(6), 2, 4);
                if (hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 59)
                    received += hours / 24.0 + minutes / 1440.0;
            }
        }
    }
    r.received = received;
    // CarryEarlierCopy compares this value between two copies and prefers the text of the lower
    // one.
    r.progress = f.Empty(11) ? 0 : ClampedInt(f.Value(11), INT32_MIN, INT32_MAX);
    return true;
}

// Drops parts of an unfinished message, as one message is assembled at a time. total sizes the
// vectors and must not be negative; OnNrx ensures this by running ParseNrx, which limits it to
// 1..999.
void StartMessage(int total, int sequenceId) {
    NavtexInput.nrxTotal = total;
    NavtexInput.nrxSequenceId = sequenceId;
    NavtexInput.nrxPartReceived.assign(static_cast<size_t>(total), false);
    NavtexInput.nrxParts.assign(static_cast<size_t>(total), std::string{});
    core::navtexmsgtyp& r = NavtexRing[core::kNavtexAssemblyRecord];
    r.sequenceId = sequenceId;
    r.position = {};
    r.positions.clear();
    r.marks.clear();
    r.mark = ce::GeoPoint{-100, -100};
}

void CarryEarlierCopy(int earlier) {
    core::navtexmsgtyp& old = NavtexRing[static_cast<size_t>(earlier)];
    core::navtexmsgtyp& r = NavtexRing[core::kNavtexAssemblyRecord];
    // If the older copy has the lower value, its whole text and value replace the new ones,
    // including notes already in it. Otherwise the new text stays and the notes from the older
    // copy are appended below a dashed line.
    if (old.progress < r.progress) {
        NavtexInput.navtexText = old.text;
        r.progress = old.progress;
    } else if (old.text.size() > 16) {
        const size_t at = old.text.find(kOperatorNotes);
        // The label has 15 characters, so at least two more must follow it for the notes to be
        // carried over.
        if (at != std::string::npos && at + 17 <= old.text.size())
            NavtexInput.navtexText += "\n" + std::string(30, '-') + "\n\n" + old.text.substr(at);
    }
    old.aged = 1;
}

// Searches onward from the newest record, wrapping at the end and passing over kept ones, and
// makes the chosen place the newest. The number of steps is bounded, so the search ends whatever
// is marked as kept.
void StoreMessage() {
    int index = core::NavtexNewestIndex;
    for (int step = 0; step < core::kNavtexRingSize; ++step) {
        index = index >= core::kNavtexRingSize - 1 ? 0 : index + 1;
        if (!NavtexRing[static_cast<size_t>(index)].kept) break;
    }
    core::NavtexNewestIndex = index;
    core::navtexmsgtyp& r = NavtexRing[core::kNavtexAssemblyRecord];
    NavtexRing[static_cast<size_t>(index)] = r;
    // The assembly record holds the header and positions, while the joined text is gathered in
    // NavtexInput, so it is added after the copy.
    NavtexRing[static_cast<size_t>(index)].text = NavtexInput.navtexText;
    std::snprintf(r.code, sizeof r.code, "---");
    r.position = {};
    NavtexInput.navtexChanged = true;
    // Valid sequence ids are 0..99, so -1 matches none of them and the next sentence starts a new
    // message even if it repeats the id just finished.
    NavtexInput.nrxTotal = -1;
    NavtexInput.nrxSequenceId = -1;
}

void OnNrx(DecodeContext& c, const SentenceFields&) {
    if (!core::SettingsBlock.show_navtex || !SlotPortIs(kSlotNavtex, c.channel, c.queue)) return;
    if (ParseNrx(c.raw)) TakeNrxSentence(c.channel, c.raw, core::NowWithOffset());
}

void OnNrm(DecodeContext& c, const SentenceFields&) {
    if (!SlotPortIs(kSlotNavtex, c.channel, c.queue)) return;
    // ParseNrm also accepts sentences that store no mask. While the map is still empty, such a
    // sentence changes nothing here.
    if (!ParseNrm(c.raw) || NavtexMaskMap.empty()) return;
    NavtexInput.navtexChannel = c.channel;
    NavtexInput.nrmRequestCountdown = 3600;
    NavtexInput.navtexChanged = true;
}

}  // namespace

bool ParseNrm(std::string_view text) {
    SentenceFieldList f;
    if (!f.Split(text, 9) || f.DataFieldCount() < 5) return false;
    if (!OneOf(f, 1, "0123456789") || !OneOf(f, 2, "123456789")) return false;
    for (int i : {3, 4})
        if (f.Length(i) != 8 || IsBadHexField(f.Data(i), 0, 8)) return false;
    if (!OneOf(f, 5, "RC")) return false;
    const int functionCode = f.Field(1)[0] - '0';
    // These forms are valid but carry nothing to store: any letter but "R" in field 5, or function
    // code 0.
    if (f.Field(5) != "R" || functionCode <= 0) return true;
    const int frequencyIndex = f.Field(2)[0] - '0';
    navtexmask& mask = NavtexMaskMap[std::to_string(functionCode) + std::to_string(frequencyIndex)];
    mask.functionCode = functionCode;
    mask.frequencyIndex = frequencyIndex;
    mask.areaMask = std::string(f.Field(3));
    mask.typeMask = std::string(f.Field(4));
    return true;
}

bool ParseNrx(std::string_view text) {
    SentenceFieldList f;
    if (!f.Split(text, 25) || f.DataFieldCount() < 13) return false;
    if (!CountField(f, 1, 3, 1, 999)) return false;
    if (!CountField(f, 2, 3, 1, 999) || FieldInt(f, 2) > FieldInt(f, 1)) return false;
    if (!CountField(f, 3, 2, 0, 99)) return false;
    // The first sentence must have message code, field 5 and status. Later ones may leave them
    // empty, but what they do give is checked in the same way.
    const bool first = FieldInt(f, 2) == 1;
    if (f.Empty(4)) {
        if (first) return false;
    } else if (f.Length(4) != 4 || IsBadUpperField(f.Data(4), 0, 2) || IsBadDigitField(f.Data(4), 2, 4, true)) {
        return false;
    }
    if (f.Empty(5) ? first : !OneOf(f, 5, "0123456789")) return false;
    if (!ValidTimeOfReceipt(f, 6)) return false;
    const bool hasDay = !f.Empty(7), hasMonth = !f.Empty(8), hasYear = !f.Empty(9);
    // Day, month and year come together or not at all. Below, each is checked by itself, so 31
    // February passes here; DayNumber refuses it later and the time of reception is used.
    if (hasDay != hasMonth || hasDay != hasYear) return false;
    if (hasDay && (f.Length(7) != 2 || IsBadIntField(f.Data(7), 0, 2, 1, 31) || f.Length(8) != 2 ||
                   IsBadIntField(f.Data(8), 0, 2, 1, 12) || f.Length(9) != 4 || IsBadDigitField(f.Data(9), 0, 4, false)))
        return false;
    for (int i : {10, 11})
        if (!f.Empty(i) && !f.IsDecimal(i, false)) return false;
    if (f.Empty(12) ? first : !OneOf(f, 12, "AV")) return false;
    return true;
}

// Example: "A_B^0D^0AC^2A*5F" becomes "A B", a line feed and "C*". A plain '*' ends the text,
// whereas an escaped one is kept. A '^' with fewer than two characters after it is copied as it
// is.
void DecodeSentenceTextEscapes(std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '*') break;
        if (ch == '_') {
            out += ' ';
        } else if (ch == '^' && i + 2 < text.size()) {
            const std::string digits = text.substr(i + 1, 2);
            // Skips both digits before any of the branches below continues the loop.
            i += 2;
            if (digits == "0D") continue;
            if (digits == "0A") {
                out += '\n';
                continue;
            }
            // '*' unless both characters are hexadecimal digits (no sign, no blank); the
            // character of code 0 ends the text as its terminator would.
            const int high = HexDigitValue(digits[0]), low = HexDigitValue(digits[1]);
            if (high < 0 || low < 0) {
                out += '*';
                continue;
            }
            const int code = high * 16 + low;
            if (code == 0) break;
            out += static_cast<char>(code);
        } else {
            out += ch;
        }
    }
    text = std::move(out);
}

// Compares with channel and code of the assembly record, so the header must have been taken first.
// Kept records are left out. The latest matching copy wins, and of two with equal times the one
// with the higher index.
int FindRecentNavtexMessage(double now) {
    const core::navtexmsgtyp& current = NavtexRing[core::kNavtexAssemblyRecord];
    int found = -1;
    for (int i = 0; i < core::kNavtexRingSize; ++i) {
        const core::navtexmsgtyp& r = NavtexRing[static_cast<size_t>(i)];
        if (r.kept || r.channel != current.channel || std::string_view(r.code) != std::string_view(current.code)) continue;
        if (now - r.received >= kRecentCopyDays) continue;
        if (found < 0 || r.received >= NavtexRing[static_cast<size_t>(found)].received) found = i;
    }
    return found;
}

// True only for the sentence that completes a message; false covers both a refused sentence and
// one that leaves parts outstanding. Parts may come in any order: with three parts arriving as 2,
// 3, 1, the message is stored on 1.
bool TakeNrxSentence(int channel, std::string_view raw, double now) {
    SentenceFieldList f;
    if (!f.Split(raw, 25) || f.DataFieldCount() < 13) return false;
    const int total = FieldInt(f, 1), number = FieldInt(f, 2), sequenceId = FieldInt(f, 3);
    std::string text(f.Field(13));
    DecodeSentenceTextEscapes(text);

    if (sequenceId != NavtexInput.nrxSequenceId) StartMessage(total, sequenceId);
    // A refused header returns before part 1 is marked, so the message cannot complete without an
    // accepted one.
    if (number == 1 && !TakeHeader(f, channel, now)) return false;
    // Guards the indexing below. It also refuses a sentence with the current id but a different
    // total, as the vectors were sized for the first.
    if (total != NavtexInput.nrxTotal || sequenceId != NavtexInput.nrxSequenceId || number < 1 || number > total)
        return false;
    // A repeated part overwrites the earlier one and is not counted twice.
    NavtexInput.nrxPartReceived[static_cast<size_t>(number - 1)] = true;
    NavtexInput.nrxParts[static_cast<size_t>(number - 1)] = std::move(text);
    for (bool received : NavtexInput.nrxPartReceived)
        if (!received) return false;

    NavtexInput.navtexText.clear();
    for (const std::string& part : NavtexInput.nrxParts) NavtexInput.navtexText += part;
    core::navtexmsgtyp& r = NavtexRing[core::kNavtexAssemblyRecord];
    std::vector<ce::GeoPoint> positions;
    if (core::ParsePositionsInText(NavtexInput.navtexText, positions)) {
        // The first position found stands for the message; the full list is stored from two
        // positions up.
        r.position = positions.front();
        if (positions.size() >= 2) r.positions = positions;
    }
    // Must come before StoreMessage, which saves the merged text and then overwrites the code that
    // the search compares.
    if (const int earlier = FindRecentNavtexMessage(now); earlier >= 0) CarryEarlierCopy(earlier);
    StoreMessage();
    return true;
}

void RegisterNavtexSentenceHandlers() {
    RegisterSentenceHandler(kNRX, OnNrx);
    RegisterSentenceHandler(kNRM, OnNrm);
}

}  // namespace korvan::sentences
