#include "objects/userdata/ObjectSentences.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/userdata/ObjectTypes.h"
#include "objects/userdata/UserDataStore.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

namespace {

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t at = line.find("$PZRV");
    line.remove_prefix(at == std::string_view::npos ? line.size() : at);
    while (!line.empty()) {
        const size_t blank = line.find(' ');
        out.push_back(line.substr(0, blank));
        if (blank == std::string_view::npos) break;
        line.remove_prefix(blank + 1);
    }
    return out;
}

int Int(const std::vector<std::string_view>& f, size_t i) { return i < f.size() ? std::atoi(std::string(f[i]).c_str()) : 0; }

constexpr double kStoreUnitsPerDegree = 600000.0;
constexpr double kLatitudeLimitDeg = 90.0, kLongitudeLimitDeg = 180.0;

// "ddmm.mmm" / "dddmm.mmm" in 1/600000 degree, negated for `negative`; 0 when missing. Nullopt
// for a position beyond `limitDeg` (or minutes that do not make a number): other equipment
// sends such values, and they do not fit the stored field.
std::optional<int32_t> Coordinate(const std::vector<std::string_view>& f, size_t i, size_t degreeDigits, char negative,
                                  double limitDeg, double roundUnits) {
    if (i >= f.size() || f[i].size() < degreeDigits) return 0;
    const int degrees = std::atoi(std::string(f[i].substr(0, degreeDigits)).c_str());
    const double minutes = std::strtod(std::string(f[i].substr(degreeDigits)).c_str(), nullptr);
    const double units = std::trunc(degrees * kStoreUnitsPerDegree + minutes * 10000.0 + roundUnits);
    if (!std::isfinite(units) || std::fabs(units) > limitDeg * kStoreUnitsPerDegree + roundUnits) return std::nullopt;
    const auto value = int32_t(units);
    const bool negate = i + 1 < f.size() && !f[i + 1].empty() && f[i + 1].front() == negative;
    return negate ? -value : value;
}

// The position of fields i (latitude) and i + 2 (longitude); nullopt when either is out of range.
// An object's place is truncated; a line's points are read as every point sentence is (the
// object files' reader too), with 5 units added before the truncation.
enum class PointRounding { Truncated, AsPointSentences };
std::optional<std::pair<int32_t, int32_t>> Position(const std::vector<std::string_view>& f, size_t i, PointRounding rounding) {
    const double roundUnits = rounding == PointRounding::AsPointSentences ? 5.0 : 0.0;
    const std::optional<int32_t> lat = Coordinate(f, i, 2, 'S', kLatitudeLimitDeg, roundUnits);
    const std::optional<int32_t> lon = Coordinate(f, i + 2, 3, 'W', kLongitudeLimitDeg, roundUnits);
    if (!lat || !lon) {
        win::LogError("DecodeObjectSentences", "a position out of range is refused: " +
                                                   std::string(i < f.size() ? f[i] : "") + " " +
                                                   std::string(i + 2 < f.size() ? f[i + 2] : ""));
        return std::nullopt;
    }
    return std::pair(*lat, *lon);
}

}  // namespace

void ObjectSentenceDecoder::DecodeObjectSentences(std::string_view line) {
    if (line.find("$PZRVS") != std::string_view::npos) return ObjectSentence(std::string(line));
    if (line.find("$PZRVP") != std::string_view::npos && pointCounter_ >= 0) return PointSentence(line);
    pointCounter_ = -2;
}

void ObjectSentenceDecoder::ObjectSentence(std::string line) {
    pointCounter_ = -1;
    ConvertNordicLetters(line.data(), int(line.size()), 13);
    TDbObj& store = data_.Store();
    const auto f = Fields(line);
    int type = Int(f, 1);
    if (type == 100) {
        rec::RecordEngine& engine = store.Engine();
        IdRecord h;
        while (engine.ReadAtLeast(IdIndex, StoreKey::Id(engine, kReceivedIdFirst), rec::Bytes(h)) == rec::kNoError &&
               h.id < kReceivedIdEnd) {
            store.DeleteObject(h.kind, h.id);
            if (store.ReadHeader(h.kind, h.id, h) == rec::kNoError) break;  // kept: stop rather than loop
        }
        return;
    }
    IdRecord h;
    h.time = data_.Program().Now();
    h.kind = kKindSymbol;
    const auto position = Position(f, 3, PointRounding::Truncated);
    if (!position) return;
    h.lat1 = position->first;
    h.lon1 = position->second;
    int idRange = 5;
    if (type > 100) {
        type -= 100;
        idRange = 10;
    }
    const StoredObjectType mapped = MapObjectType(type);
    h.kind = mapped.kind;
    h.count = mapped.symbol;
    h.type = int16_t(SentenceColourCode(Int(f, 2)) + (type == 30 ? 10 : 0));
    if (line.size() > kObjectSentenceTextAt)
        win::StoreFixedText(h.text, sizeof h.text, win::Cp1252ToUtf8(line.substr(kObjectSentenceTextAt)));
    bool stored = data_.StoreImportedObject(h, idRange, false);
    for (int tries = 1; !stored && tries < 20; ++tries) {
        ++h.lat1;
        stored = data_.StoreImportedObject(h, idRange, false);
    }
    // A line takes points only once it is stored, area lines (type 30) as well: a refused one
    // has no id the points could belong to, so its points are dropped like those of a refused
    // type 20 line.
    if (stored && (type == 20 || type == 30)) {
        pointCounter_ = 0;
        currentLineId_ = h.id;
        areaLine_ = type == 30;
    }
}

void ObjectSentenceDecoder::PointSentence(std::string_view line) {
    const auto f = Fields(line);
    const auto position = Position(f, 2, PointRounding::AsPointSentences);
    if (!position) return;
    ++pointCounter_;
    TDbObj& store = data_.Store();
    store.PointBuffer = {};
    store.PointBuffer.id = currentLineId_;
    store.PointBuffer.number = uint16_t(pointCounter_);
    store.PointBuffer.lat = position->first;
    store.PointBuffer.lon = position->second;
    store.PointBuffer.time = data_.Program().Now();
    if (areaLine_) store.PointBuffer.alarmValue = 9999;
    store.SavePoint();
}

}  // namespace korvan::objects
