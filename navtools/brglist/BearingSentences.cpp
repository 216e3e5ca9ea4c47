/*
 * Turns the selected bearings into numbered text records and wraps them as one checksummed
 * message. BuildBearingFields makes the entry and note records; BuildBearingSentences adds the
 * headers, which need the final sentence count, and closes with the time and position sentence.
 * Nothing is kept here, so the caller holds the sequence number and advances it with
 * NextMessageSequence.
 */
#include "navtools/brglist/BearingSentences.h"

#include "core/helpers/Formatting.h"
#include "platform/win/Com.h"
#include "sentences/NmeaChecksum.h"

namespace korvan::navtools::brglist {

namespace {

constexpr double kMinutesPerDay = 1440.0;
constexpr int kMinutesPerZoneStep = 10;

std::string SentenceTime(double time)
{
    const auto t = win::DecodeOleDate(time).value_or(win::DateTimeParts{});
    return core::FormatText("%02d,%02d,%02d,%02d%02d%02d", t.day, t.month, t.year % 100, t.hour, t.minute, t.second);
}

// Six steps are 60 minutes, and 60 / 1440 adds 0.0417 of a day.
double Shifted(double time, int timeZoneSteps) { return time + timeZoneSteps * kMinutesPerZoneStep / kMinutesPerDay; }

char KindLetter(const TBearings& e)
{
    const bool withRange = e.kind == BearingKind::BearingAndRange;
    // The line-of-position mark outranks the kind, so an observed bearing with it goes out as L
    // and not O.
    if (e.lop) return withRange ? 'R' : 'L';
    if (withRange) return 'D';
    return e.kind == BearingKind::Observed ? 'O' : 'B';
}

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, size_t count)
{
    size_t at = 0;
    for (size_t n = 0; at < text.size() && n < count; ++n) {
        // Each round takes a lead byte and then its continuation bytes, so the two-byte degree
        // sign counts once and is not split.
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(0, at);
}

}  // namespace

std::vector<std::string> BuildBearingFields(const BearingList& entries, int timeZoneSteps)
{
    std::vector<std::string> records;
    int number = 0;
    for (const TBearings& e : entries) {
        if (!e.selected) continue;
        // Counts selected entries only and ties a note to its bearing: with the second and fifth
        // entries selected they go out as 1 and 2.
        ++number;
        const ce::GeoPoint& at = e.lop ? e.to : e.from;
        const std::string range =
            e.kind == BearingKind::BearingAndRange ? core::FormatText("%.02f", e.rangeNm) : std::string();
        records.push_back(core::FormatText("1,%d,%s,%05.1f,%s,%c,%s", number,
                                           SentenceTime(Shifted(e.time, timeZoneSteps)).c_str(), e.bearingDeg,
                                           range.c_str(), KindLetter(e), core::FormatNmeaLatLon(at.lon, at.lat).c_str()));
        if (!e.note.empty())
            records.push_back(core::FormatText(
                "2,%d,%s", number, core::SentenceSafeText(FirstCharacters(e.note, kSentNoteCharacters)).c_str()));
    }
    return records;
}

std::vector<std::string> BuildBearingSentences(const BearingList& entries, int timeZoneSteps, int sequence,
                                               const std::optional<EstimatedPosition>& ep, double shipNow)
{
    const std::vector<std::string> records = BuildBearingFields(entries, timeZoneSteps);
    if (records.empty()) return {};
    // The extra one is the closing sentence: two entries, one with a note, make three records and
    // a count of 4.
    const int count = int(records.size()) + 1;
    std::vector<std::string> message;
    for (size_t i = 0; i < records.size(); ++i)
        message.push_back(sentences::WithNmeaChecksum(
            core::FormatText("$PZRVL,%02d,%02d,%d,%s", count, int(i) + 1, sequence, records[i].c_str())));
    // The ship time is passed through unshifted; only the estimate's time gets the zone.
    const std::string time = SentenceTime(ep ? Shifted(ep->time, timeZoneSteps) : shipNow);
    const std::string position = ep ? core::FormatNmeaLatLon(ep->position.lon, ep->position.lat) : ",N,,E";
    message.push_back(sentences::WithNmeaChecksum(core::FormatText("$PZRVL,%02d,%02d,%d,3,%s,%s,%s", count, count,
                                                                   sequence, time.c_str(), ep ? "E" : "O",
                                                                   position.c_str())));
    return message;
}

int NextMessageSequence(int sequence) { return sequence >= kLastMessageSequence ? kFirstMessageSequence : sequence + 1; }

}  // namespace korvan::navtools::brglist
