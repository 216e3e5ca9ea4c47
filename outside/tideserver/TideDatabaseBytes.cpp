/*
 * Turns a TideDatabase into one flat string of bytes and back, so that the child process which
 * reads a station file can hand its result through a pipe. WriteTideDatabase appends the fields
 * through a Writer, and ReadTideDatabase takes them back through a Reader in exactly the same
 * order, since the bytes carry no field names or tags. The reading side checks counts, indices and
 * references as it goes and gives either a whole database or none. The file path and the byNumber
 * index do not travel; LoadTcdFile fills them in afterwards.
 */
#include "outside/tideserver/TideDatabaseBytes.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace korvan::tideserver {

namespace {

constexpr uint32_t kFormat = 0x54444231;  // "TDB1"

class Writer {
public:
    // Copies the value's memory as it is, so width and byte order are the machine's own; both ends
    // are the same program, one forked from the other. T follows from the argument: changing a
    // field's type changes the format, and the matching read must change with it.
    template <class T>
    void Value(T v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes_.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void Text(const std::string& s)
    {
        Value(uint32_t(s.size()));
        bytes_ += s;
    }
    void Floats(const std::vector<float>& v)
    {
        Value(uint32_t(v.size()));
        bytes_.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(float));
    }
    // Takes nine bytes whether or not there is a value, with 0.0 standing in for a missing one.
    void Maybe(const std::optional<double>& v)
    {
        Value(uint8_t(v.has_value()));
        Value(v.value_or(0.0));
    }
    void Offset(const EventOffset& o)
    {
        Value(o.minutes);
        Value(o.levelMultiply);
        Value(o.levelAdd);
    }
    // Moves the buffer out, so it is the last call on a writer.
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Reads what the writer wrote; throws std::runtime_error at the first thing that does not fit.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <class T>
    T Value()
    {
        T v;
        // Copied rather than cast, because one-byte flags and texts of any length leave later
        // values at unaligned positions.
        std::memcpy(&v, Take(sizeof v), sizeof v);
        return v;
    }
    double Finite()
    {
        const double v = Value<double>();
        if (!std::isfinite(v)) throw std::runtime_error("a value that is no number");
        return v;
    }
    // A count of items of at least `itemBytes` each: no more than the bytes left can hold.
    uint32_t Count(size_t itemBytes)
    {
        const uint32_t n = Value<uint32_t>();
        // Checked before the caller allocates, so a damaged count cannot ask for gigabytes. With
        // 50 bytes left after the count and items of 20 bytes, 2 passes and 3 throws.
        if (itemBytes > 0 && n > (bytes_.size() - at_) / itemBytes) throw std::runtime_error("a count beyond the data");
        return n;
    }
    std::string Text()
    {
        const uint32_t n = Count(1);
        return std::string(Take(n), n);
    }
    std::vector<float> Floats(size_t expected)
    {
        const uint32_t n = Count(sizeof(float));
        if (n != expected) throw std::runtime_error("a table of the wrong number of years");
        std::vector<float> v(n);
        std::memcpy(v.data(), Take(n * sizeof(float)), n * sizeof(float));
        return v;
    }
    std::optional<double> Maybe()
    {
        const uint8_t has = Value<uint8_t>();
        // Read even when the flag is 0, to stay in step with the writer.
        const double v = Value<double>();
        if (has > 1 || (has && !std::isfinite(v))) throw std::runtime_error("a value that is no number");
        return has ? std::optional<double>(v) : std::nullopt;
    }
    EventOffset Offset()
    {
        EventOffset o;
        o.minutes = Finite();
        o.levelMultiply = Finite();
        o.levelAdd = Finite();
        return o;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    const char* Take(size_t n)
    {
        // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + n could for a
        // huge n.
        if (n > bytes_.size() - at_) throw std::runtime_error("the data ends early");
        const char* p = bytes_.data() + at_;
        at_ += n;
        return p;
    }
    std::string_view bytes_;
    size_t at_ = 0;
};

}  // namespace

std::string WriteTideDatabase(const TideDatabase& database)
{
    Writer w;
    w.Value(kFormat);
    w.Text(database.version);
    w.Text(database.lastModified);
    w.Value(database.startYear);
    w.Value(database.numberOfYears);
    w.Value(uint32_t(database.constituents.size()));
    for (const Constituent& c : database.constituents) {
        w.Text(c.name);
        w.Value(c.speedDegPerHour);
        w.Floats(c.equilibriumDeg);
        w.Floats(c.nodeFactor);
    }
    w.Value(uint32_t(database.stations.size()));
    for (const StationRecord& s : database.stations) {
        w.Value(s.number);
        w.Text(s.name);
        w.Value(s.latitudeDeg);
        w.Value(s.longitudeDeg);
        w.Text(s.zoneName);
        w.Text(s.country);
        w.Text(s.datumName);
        w.Value(uint8_t(s.kind == StationKind::Stream));
        w.Value(uint8_t(s.harmonic));
        w.Value(s.meanLevel);
        w.Value(uint32_t(s.constituents.size()));
        for (const StationConstituent& c : s.constituents) {
            w.Value(c.index);
            w.Value(c.amplitude);
            w.Value(c.phaseDeg);
        }
        w.Value(uint8_t(s.squaredRates));
        w.Value(uint64_t(s.reference));
        w.Offset(s.high);
        w.Offset(s.low);
        w.Maybe(s.floodBeginsMinutes);
        w.Maybe(s.ebbBeginsMinutes);
        w.Maybe(s.floodDirectionDeg);
        w.Maybe(s.ebbDirectionDeg);
    }
    return w.Take();
}

std::shared_ptr<TideDatabase> ReadTideDatabase(std::string_view bytes, std::string& error)
{
    try {
        Reader r(bytes);
        if (r.Value<uint32_t>() != kFormat) throw std::runtime_error("not the reader's data");
        auto database = std::make_shared<TideDatabase>();
        database->version = r.Text();
        database->lastModified = r.Text();
        database->startYear = r.Value<int32_t>();
        database->numberOfYears = r.Value<int32_t>();
        // Must come before the cast to size_t, which would turn -1 into an enormous count.
        if (database->numberOfYears < 0) throw std::runtime_error("a negative number of years");
        const size_t years = size_t(database->numberOfYears);
        // The least a constituent takes: 12 bytes for the name's length and the speed, 8 for the
        // lengths of its two tables.
        database->constituents.resize(r.Count(12 + 8));
        for (Constituent& c : database->constituents) {
            c.name = r.Text();
            c.speedDegPerHour = r.Finite();
            c.equilibriumDeg = r.Floats(years);
            c.nodeFactor = r.Floats(years);
        }
        // A lower bound only: a station with empty texts and no constituents already takes 143
        // bytes.
        const uint32_t stations = r.Count(100);
        database->stations.reserve(stations);
        for (uint32_t i = 0; i < stations; ++i) {
            StationRecord& s = database->stations.emplace_back();
            s.number = r.Value<int32_t>();
            s.name = r.Text();
            s.latitudeDeg = r.Finite();
            s.longitudeDeg = r.Finite();
            s.zoneName = r.Text();
            s.country = r.Text();
            s.datumName = r.Text();
            s.kind = r.Value<uint8_t>() != 0 ? StationKind::Stream : StationKind::Tide;
            s.harmonic = r.Value<uint8_t>() != 0;
            s.meanLevel = r.Finite();
            s.constituents.resize(r.Count(20));
            for (StationConstituent& c : s.constituents) {
                c.index = r.Value<int32_t>();
                // Checked here so that later code can index the constituents without a test of its
                // own.
                if (c.index < 0 || size_t(c.index) >= database->constituents.size())
                    throw std::runtime_error("a station names a constituent the file does not hold");
                c.amplitude = r.Finite();
                c.phaseDeg = r.Finite();
            }
            s.squaredRates = r.Value<uint8_t>() != 0;
            const uint64_t reference = r.Value<uint64_t>();
            // A station predicted from another one comes after it.
            if (!s.harmonic && reference >= i) throw std::runtime_error("a station predicted from one not read before it");
            // A harmonic station's reference has no meaning and is set to 0 whatever the bytes
            // say.
            s.reference = size_t(s.harmonic ? 0 : reference);
            s.high = r.Offset();
            s.low = r.Offset();
            s.floodBeginsMinutes = r.Maybe();
            s.ebbBeginsMinutes = r.Maybe();
            s.floodDirectionDeg = r.Maybe();
            s.ebbDirectionDeg = r.Maybe();
            // Waits until the reference is known to lie earlier in the list, where its record is
            // already complete. It also keeps chains to one step: a reference never has a
            // reference itself.
            if (!s.harmonic && (!database->stations[s.reference].harmonic || database->stations[s.reference].kind != s.kind))
                throw std::runtime_error("a station predicted from one that is not harmonic or of another kind");
        }
        // Bytes left over mean that writer and reader disagree about the layout.
        if (!r.AtEnd()) throw std::runtime_error("more data than a database");
        return database;
    } catch (const std::exception& e) {
        // Also catches a failed allocation; the half-filled database is released with its pointer.
        error = std::string("the station file's reader gave bad data: ") + e.what();
        return nullptr;
    }
}

}  // namespace korvan::tideserver
