#include "objects/userdata/ObjectSentences.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/userdata/ObjectTypes.h"
#include "objects/userdata/UserDataStore.h"
#include "platform/win/TextCodec.h"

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

// "ddmm.mmm" / "dddmm.mmm" in 1/600000 degree, negated for `negative`; 0 when missing.
int32_t Coordinate(const std::vector<std::string_view>& f, size_t i, size_t degreeDigits, char negative) {
    if (i >= f.size() || f[i].size() < degreeDigits) return 0;
    const int degrees = std::atoi(std::string(f[i].substr(0, degreeDigits)).c_str());
    const double minutes = std::strtod(std::string(f[i].substr(degreeDigits)).c_str(), nullptr);
    const auto value = int32_t(std::trunc(degrees * 600000.0 + minutes * 10000.0));
    const bool negate = i + 1 < f.size() && !f[i + 1].empty() && f[i + 1].front() == negative;
    return negate ? -value : value;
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
    h.lat1 = Coordinate(f, 3, 2, 'S');
    h.lon1 = Coordinate(f, 5, 3, 'W');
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
    if (stored && (type == 20 || type == 30)) {
        pointCounter_ = 0;
        currentLineId_ = h.id;
        areaLine_ = type == 30;
    }
}

void ObjectSentenceDecoder::PointSentence(std::string_view line) {
    ++pointCounter_;
    const auto f = Fields(line);
    TDbObj& store = data_.Store();
    store.PointBuffer = {};
    store.PointBuffer.id = currentLineId_;
    store.PointBuffer.number = uint16_t(pointCounter_);
    store.PointBuffer.lat = Coordinate(f, 2, 2, 'S');
    store.PointBuffer.lon = Coordinate(f, 4, 3, 'W');
    store.PointBuffer.time = data_.Program().Now();
    if (areaLine_) store.PointBuffer.alarmValue = 9999;
    store.SavePoint();
}

}  // namespace korvan::objects
