/*
 * Builds the server's XML answers as one growing string and reads the station lists that come in
 * with requests. A writer opens its root element on construction, each station call appends one
 * block with its own tags closed, and Finish closes the root and hands the string over, so it has
 * to be the last call. Values pass through one escaping and one number routine on the way, while
 * element names are written exactly as given.
 */
#include "outside/tideserver/TideDocuments.h"

#include <QXmlStreamReader>

#include <charconv>
#include <cmath>
#include <optional>

#include "outside/tideserver/TideTime.h"

namespace korvan::tideserver {

namespace {

// Works byte by byte, which leaves UTF-8 intact: the bytes of a multi-byte character are all above
// the ASCII range and reach the default case.
void Escaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c; break;
        }
    }
}

// With 3 decimals, -0.0004 lies under the half unit 0.0005 and goes out as 0.000. A negative count
// of decimals skips that step and asks for the shortest text that reads back as the same value, so
// 5.0 becomes "5" and 5.5 stays "5.5".
void Put(std::string& out, double value, int decimals)
{
    char text[64];
    // -0.000 reads as a height below the datum; it is written as 0.
    if (decimals >= 0 && std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;
    const auto result = decimals < 0 ? std::to_chars(text, text + sizeof text, value)
                                     : std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    out.append(text, result.ptr);
}

}  // namespace

// `numbers` is cleared first and filled while reading, so after a false return it may hold part of
// a list. An empty root element gives true and no numbers.
bool ReadStationList(std::string_view text, std::vector<std::string>& numbers)
{
    numbers.clear();
    QXmlStreamReader reader(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    if (!reader.readNextStartElement() || reader.name() != u"TideStations") return false;
    while (reader.readNextStartElement()) {
        if (reader.name() != u"StationNumber") {
            // Steps over the whole foreign element. Without it the loop would descend into that
            // element, pick up station numbers nested there, and end at its closing tag instead of
            // the root's.
            reader.skipCurrentElement();
            continue;
        }
        // Surrounding blanks are dropped, so " 12 " is read as "12"; whether the text is a number
        // is not checked here. A child element inside the number raises a reader error, which the
        // return below reports.
        numbers.push_back(reader.readElementText().trimmed().toStdString());
    }
    // The loop ends the same way at the root's closing tag and at malformed or cut-off XML; only
    // the error state tells the two apart.
    return !reader.hasError();
}

DocumentWriter::DocumentWriter(std::string_view root) : root_(root) { Open(root_); }

// Moves the text out of the member instead of copying it, so the writer is spent afterwards.
std::string DocumentWriter::Finish()
{
    Close(root_);
    return std::move(out_);
}

void DocumentWriter::Open(std::string_view name)
{
    // Used for elements with children. Leaf elements write their opening tag themselves, because
    // the line break added here would become part of their value.
    out_ += '<';
    out_ += name;
    out_ += ">\n";
}

void DocumentWriter::Close(std::string_view name)
{
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

void DocumentWriter::Text(std::string_view name, std::string_view text)
{
    out_ += '<';
    out_ += name;
    out_ += '>';
    Escaped(out_, text);
    Close(name);
}

void DocumentWriter::Number(std::string_view name, double value, int decimals)
{
    out_ += '<';
    out_ += name;
    out_ += '>';
    Put(out_, value, decimals);
    Close(name);
}

void DocumentWriter::Time(std::string_view name, double oleDate)
{
    char text[24];
    FormatUtcTime(oleDate, text);
    Text(name, text);
}

void DocumentWriter::StationNumber(int32_t number) { Text("StationNumber", std::to_string(number)); }

// `station` must be set; `levels` may be null. A tide station then still gets its mean level if it
// is harmonic, and no level at all otherwise.
void DocumentWriter::StationDetails(const Details& d)
{
    const StationRecord& s = *d.station;
    Open("Station");
    StationNumber(s.number);
    Text("Name", s.name);
    std::string position;
    Put(position, s.latitudeDeg, 6);
    position += ',';
    Put(position, s.longitudeDeg, 6);
    Text("Position", position);
    Text("Type", d.type);
    Text("Country", s.country);
    Number("TimeZone", d.timeZoneHours, -1);
    if (s.kind == StationKind::Tide) {
        Open("Port");
        if (d.levels) {
            Number("HighestAstronomicalTide", d.levels->highestAstronomical, 3);
            // The readers take these four as mean high water springs and neaps, and mean low
            // water neaps and springs.
            const std::optional<SpringsAndNeaps>& means = d.levels->means;
            if (means) {
                Number("HighestHighWater", means->highWaterSprings, 3);
                Number("LowestHighWater", means->highWaterNeaps, 3);
            }
            Number("MeanSeaLevel", d.levels->meanLevel, 3);
            // The optional means are tested twice so that the elements run from the highest level
            // down to the lowest, with the mean level in the middle.
            if (means) {
                Number("HighestLowWater", means->lowWaterNeaps, 3);
                Number("LowestLowWater", means->lowWaterSprings, 3);
            }
            Number("LowestAstronomicalTide", d.levels->lowestAstronomical, 3);
        } else if (s.harmonic) {
            Number("MeanSeaLevel", s.meanLevel, 3);
        }
        Text("HeightAvailable", "true");
        Number("DaysToSpringTide", d.daysToSpringTide, 1);
        std::string datum = s.datumName.empty() ? "Heights above the station's chart datum" : "Heights above " + s.datumName;
        if (d.levels)
            datum += "; highest and lowest astronomical tide from the predictions of " + std::to_string(d.levels->firstYear) +
                     "-" + std::to_string(d.levels->lastYear);
        Text("VerticalDatumDescription", datum);
        Close("Port");
    } else {
        Open("Stream");
        Number("DaysToSpringTide", d.daysToSpringTide, 1);
        Close("Stream");
    }
    Number("MinimumDisplayScale", d.minimumDisplayScale, 0);
    Close("Station");
}

void DocumentWriter::TidePrediction(int32_t number, double start, double stepDays, const std::vector<double>& levels,
                                    const std::vector<TideEvent>& events)
{
    Open("Station");
    StationNumber(number);
    Open("Heights");
    for (size_t k = 0; k < levels.size(); ++k) {
        Open("TideHeight");
        // Each time is computed from the start, not added up step by step, so rounding errors do
        // not pile up over a long series.
        Time("Time", start + static_cast<double>(k) * stepDays);
        Number("Height", levels[k], 3);
        Close("TideHeight");
    }
    Close("Heights");
    Open("Events");
    for (const TideEvent& e : events) {
        Open("Event");
        Text("Type", e.high ? "High Water" : "Low Water");
        Time("Time", e.time);
        Number("Height", e.level, 3);
        Text("HeightValidity", "1");
        Text("TimeValidity", "1");
        Close("Event");
    }
    Close("Events");
    Close("Station");
}

// The sign of `rate` selects the direction and is then dropped: -0.5 is written as 0.500 along the
// ebb. A rate of exactly 0 counts as flood, and a direction the station lacks is written as 0.
void DocumentWriter::Rate(std::string_view element, const StationRecord& station, double time, double rate)
{
    Open(element);
    Time("Time", time);
    Number("Rate", std::fabs(rate), 3);
    const std::optional<double>& direction = rate >= 0.0 ? station.floodDirectionDeg : station.ebbDirectionDeg;
    Number("Direction", direction.value_or(0.0), 0);
    Close(element);
}

// Strongest streams and slack waters are both written as "Event", so a reader has to tell them
// apart by the enclosing element or by their order, maxima first.
void DocumentWriter::StreamPrediction(const StationRecord& station, double start, double stepDays,
                                      const std::vector<double>& rates, const std::vector<StreamEvent>& maxima,
                                      const std::vector<SlackWater>& slacks)
{
    Open("Station");
    StationNumber(station.number);
    Open("Rates");
    for (size_t k = 0; k < rates.size(); ++k) Rate("Rate", station, start + static_cast<double>(k) * stepDays, rates[k]);
    Close("Rates");
    Open("MaxEbbFloods");
    for (const StreamEvent& e : maxima) Rate("Event", station, e.time, e.rate);
    Close("MaxEbbFloods");
    Open("SlackWaterTimes");
    for (const SlackWater& s : slacks) {
        Open("Event");
        Time("Time", s.time);
        Close("Event");
    }
    Close("SlackWaterTimes");
    Close("Station");
}

}  // namespace korvan::tideserver
