/*
 * Reads cyclone tracks from XML and answers where a cyclone is at a time or which track point lies
 * near a position. Text and file input share one path: the attribute helpers throw on bad data,
 * and a single catch turns that into a result code with a message. Parsing sorts each track by
 * time and refuses a cyclone without points, and the queries lean on both. A caller gets the whole
 * set or none.
 */
#include "outside/chartengine/weather/Cyclones.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <system_error>

namespace ce::weather {

namespace {

using korvan::win::S_FALSE;
using korvan::win::S_OK;

// Thrown by the helpers below and caught in read(), so callers outside see only result codes.
// `code` tells text that cannot be understood from a readable value that is out of range.
struct Bad {
    HRESULT code;
    std::string why;
};

// An absent optional attribute gives none, but one that is present must be a finite number, even
// when it is optional.
std::optional<double> number(const QXmlStreamAttributes& a, const char* name, bool required)
{
    if (!a.hasAttribute(name)) {
        if (required) throw Bad{E_WEATHER_CYCLONE_FORMAT, std::string("no ") + name};
        return std::nullopt;
    }
    bool ok = false;
    const double v = a.value(name).toDouble(&ok);
    if (!ok || !std::isfinite(v)) throw Bad{E_WEATHER_CYCLONE_FORMAT, std::string(name) + " is no number"};
    return v;
}

std::optional<int32_t> category(const QXmlStreamAttributes& a)
{
    if (!a.hasAttribute("category")) return std::nullopt;
    bool ok = false;
    const int v = a.value("category").toInt(&ok);
    if (!ok) throw Bad{E_WEATHER_CYCLONE_FORMAT, "category is no number"};
    if (v < 1 || v > 5) throw Bad{E_WEATHER_CYCLONE_POINTS, "category outside 1..5"};
    return v;
}

double timeOf(const QXmlStreamAttributes& a)
{
    if (!a.hasAttribute("time")) throw Bad{E_WEATHER_CYCLONE_FORMAT, "no time"};
    QDateTime t = QDateTime::fromString(a.value("time").toString(), Qt::ISODate);
    if (!t.isValid()) throw Bad{E_WEATHER_CYCLONE_FORMAT, "time is not yyyy-mm-ddThh:mm:ssZ"};
    // setTimeZone keeps the clock reading and changes only the zone, so 12:00 stays 12:00 whatever
    // zone the machine is in. A text with an offset is converted instead: 12:00+02:00 becomes
    // 10:00.
    if (t.timeSpec() == Qt::LocalTime) t.setTimeZone(QTimeZone::utc());  // a time without zone is UTC
    const QDateTime utc = t.toUTC();
    const QDate d = utc.date();
    const QTime h = utc.time();
    // Only whole seconds are passed on; a fraction in the text is dropped.
    const auto ole = korvan::win::EncodeOleDate({d.year(), d.month(), d.day(), h.hour(), h.minute(), h.second(), 0});
    if (!ole) throw Bad{E_WEATHER_CYCLONE_POINTS, "time outside the calendar"};
    return *ole;
}

int32_t kindOf(const QXmlStreamAttributes& a)
{
    if (!a.hasAttribute("kind")) return kPointUnknown;
    const auto k = a.value("kind");
    if (k == u"forecast") return kPointForecast;
    if (k == u"observed") return kPointObserved;
    if (k == u"interpolated") return kPointInterpolated;
    throw Bad{E_WEATHER_CYCLONE_FORMAT, "kind is not forecast, observed or interpolated"};
}

CyclonePoint pointOf(const QXmlStreamAttributes& a)
{
    CyclonePoint p;
    p.timeUtc = timeOf(a);
    p.kind = kindOf(a);
    // With `required` set, number() returns a value or throws, so the dereference never meets an
    // empty optional.
    p.latDeg = *number(a, "lat", true);
    p.lonDeg = *number(a, "lon", true);
    if (std::abs(p.latDeg) > 90 || std::abs(p.lonDeg) > 180) throw Bad{E_WEATHER_CYCLONE_POINTS, "position off the globe"};
    p.course = number(a, "course", false);
    p.speed = number(a, "speed", false);
    p.maxWind = number(a, "maxWind", false);
    p.maxGust = number(a, "maxGust", false);
    p.category = category(a);
    if (p.course && (*p.course < 0 || *p.course > 360)) throw Bad{E_WEATHER_CYCLONE_POINTS, "course outside 0..360"};
    for (const std::optional<double>& s : {p.speed, p.maxWind, p.maxGust})
        if (s && *s < 0) throw Bad{E_WEATHER_CYCLONE_POINTS, "negative speed"};
    return p;
}

std::shared_ptr<const CycloneSet> parse(QXmlStreamReader& xml)
{
    auto set = std::make_shared<CycloneSet>();
    if (!xml.readNextStartElement() || xml.name() != u"Cyclones") throw Bad{E_WEATHER_CYCLONE_FORMAT, "no Cyclones element"};
    // readNextStartElement answers false at the parent's end tag or on an error. Each round must
    // therefore finish its element, or the next call would step into the children.
    while (xml.readNextStartElement()) {
        if (xml.name() != u"Cyclone") {
            xml.skipCurrentElement();
            continue;
        }
        Cyclone c;
        const QXmlStreamAttributes a = xml.attributes();
        c.name = a.value("name").toString().toStdString();
        c.wmoHeader = a.value("wmoHeader").toString().toStdString();
        const std::optional<int32_t> defaultCategory = category(a);
        while (xml.readNextStartElement()) {
            if (xml.name() == u"Point") {
                CyclonePoint p = pointOf(xml.attributes());
                // A point's own category wins; the cyclone's fills in only where the point has
                // none.
                if (!p.category) p.category = defaultCategory;
                c.points.push_back(p);
            }
            // Runs for points and unknown elements alike and reads up to the end tag, so the next
            // round starts at a sibling.
            xml.skipCurrentElement();
        }
        if (c.points.empty()) throw Bad{E_WEATHER_CYCLONE_FORMAT, "a cyclone without points"};
        // After this front() is the earliest point and back() the latest, which the time queries
        // rely on. The sort is stable, so points with equal times keep their order in the file.
        std::stable_sort(c.points.begin(), c.points.end(),
                         [](const CyclonePoint& x, const CyclonePoint& y) { return x.timeUtc < y.timeUtc; });
        set->cyclones.push_back(std::move(c));
    }
    // The loops above also end on an XML error, so it has to be asked for before the set counts as
    // complete.
    if (xml.hasError()) throw Bad{E_WEATHER_CYCLONE_FORMAT, xml.errorString().toStdString()};
    // Whatever follows the root element must still be well-formed.
    while (!xml.atEnd()) xml.readNext();
    if (xml.hasError()) throw Bad{E_WEATHER_CYCLONE_FORMAT, xml.errorString().toStdString()};
    return set;
}

CycloneReadResult read(QXmlStreamReader& xml)
{
    try {
        std::shared_ptr<const CycloneSet> set = parse(xml);
        if (xml.hasError()) return {E_WEATHER_CYCLONE_FORMAT, nullptr, xml.errorString().toStdString()};
        // A file without cyclones still returns its empty set, so `set` is null only together with
        // an error code.
        return {set->cyclones.empty() ? S_FALSE : S_OK, set, {}};
    } catch (const Bad& bad) {
        // The reader has not moved since the throw, so its line number points at or near the
        // offending element.
        const std::string where = " (line " + std::to_string(xml.lineNumber()) + ")";
        return {bad.code, nullptr, bad.why + where};
    }
}

}  // namespace

double CycloneSet::firstTimeUtc() const
{
    // Without cyclones this stays the largest double, and lastTimeUtc() the lowest, so an empty
    // set has its first time after its last.
    double t = std::numeric_limits<double>::max();
    for (const Cyclone& c : cyclones) t = std::min(t, c.points.front().timeUtc);
    return t;
}

double CycloneSet::lastTimeUtc() const
{
    double t = std::numeric_limits<double>::lowest();
    for (const Cyclone& c : cyclones) t = std::max(t, c.points.back().timeUtc);
    return t;
}

const CyclonePoint* CycloneSet::nearest(double lat, double lon, double tolerance, double timeUtc, const Cyclone** of) const
{
    const CyclonePoint* best = nullptr;
    double bestDistance = 0, bestTime = 0;
    // A degree of longitude shrinks away from the equator: at latitude 60 the scale is 0.5, so 2
    // degrees of longitude count as 1.
    const double scale = std::cos(lat * std::numbers::pi / 180.0);
    for (const Cyclone& c : cyclones)
        for (const CyclonePoint& p : c.points) {
            double dlon = std::fmod(std::abs(p.lonDeg - lon), 360.0);
            // Goes the short way round: 179 and -179 differ by 358, which becomes 2.
            if (dlon > 180) dlon = 360 - dlon;
            const double d = std::hypot(p.latDeg - lat, dlon * scale);
            const double dt = std::abs(p.timeUtc - timeUtc);
            if (d > tolerance) continue;
            // Time decides only between points at exactly the same distance. `of` is written along
            // with `best`, so it stays untouched when no point is within the tolerance.
            if (!best || d < bestDistance || (d == bestDistance && dt < bestTime)) {
                best = &p;
                bestDistance = d;
                bestTime = dt;
                if (of) *of = &c;
            }
        }
    return best;
}

std::optional<CyclonePosition> positionAt(const Cyclone& c, double t)
{
    const std::vector<CyclonePoint>& p = c.points;
    if (p.empty() || t < p.front().timeUtc || t > p.back().timeUtc) return std::nullopt;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        // Finds the first segment whose end is not before t; as t is not before the track's start,
        // it lies in that segment.
        if (t > p[i + 1].timeUtc) continue;
        const double span = p[i + 1].timeUtc - p[i].timeUtc;
        // The span is 0 here only when the first two points share a time and t is that time. The
        // weight 0 then gives the first point instead of a division by zero.
        const double w = span > 0 ? (t - p[i].timeUtc) / span : 0;
        double dlon = p[i + 1].lonDeg - p[i].lonDeg;
        // Crosses the 180 degree meridian the short way: from 170 to -170 the difference -340
        // becomes 20. Three quarters along, the longitude is 185, which is brought back to -175.
        if (dlon > 180) dlon -= 360;
        if (dlon < -180) dlon += 360;
        double lon = p[i].lonDeg + dlon * w;
        if (lon > 180) lon -= 360;
        if (lon < -180) lon += 360;
        return CyclonePosition{p[i].latDeg + (p[i + 1].latDeg - p[i].latDeg) * w, lon};
    }
    // Reached by a track of a single point, which has no segment for the loop.
    return CyclonePosition{p.back().latDeg, p.back().lonDeg};
}

CycloneReadResult readCycloneText(const std::string& text)
{
    QXmlStreamReader xml(QByteArray::fromStdString(text));
    return read(xml);
}

CycloneReadResult readCycloneFile(const std::filesystem::path& file)
{
    std::error_code ec;
    // The error_code form answers false instead of throwing, so a path that cannot be examined
    // counts as not found.
    if (!std::filesystem::is_regular_file(file, ec)) return {E_WEATHER_FILE_NOT_FOUND, nullptr, file.string()};
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::ReadOnly)) return {E_WEATHER_NO_ACCESS, nullptr, "cannot open " + file.string()};
    QXmlStreamReader xml(&f);
    return read(xml);
}

}  // namespace ce::weather
