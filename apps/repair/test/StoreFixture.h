#pragma once
// A data folder of the object store written record by record, for the repair tests.

#include <filesystem>
#include <string>
#include <vector>

#include "apps/repair/common/StoreEngine.h"
#include "objects/StoreRecords.h"
#include "outside/recordengine/RecordEngine.h"

namespace korvan::repair::test {

// Positions in 1/600000 degree: 10000 units of latitude are about one nautical mile.
inline constexpr int32_t kMile = 10000;

class StoreFixture {
public:
    explicit StoreFixture(const std::filesystem::path& folder) : folder_(folder) {
        std::filesystem::create_directories(folder);
        engine_.InitISAM(kIndexBuffers, kEngineFiles, kNodeSectors);
        for (const char* base : {"id", "point", "info"}) engine_.CreateFileSet(*StoreFileDef(base, folder));
        engine_.Begin();
    }
    ~StoreFixture() { Close(); }
    void Close() {
        if (closed_) return;
        closed_ = true;
        engine_.Commit();
        engine_.CloseISAM();
    }

    void Object(int16_t kind, int32_t id, int32_t lat1 = 0, int32_t lon1 = 0, int32_t lat2 = 0, int32_t lon2 = 0,
                int16_t count = 0, uint32_t routeOfIndexLine = 0) {
        objects::IdRecord r;
        r.kind = kind;
        r.id = id;
        r.lat1 = lat1 + id;  // index 2 wants distinct positions per kind
        r.lon1 = lon1;
        r.lat2 = lat2 + id;
        r.lon2 = lon2;
        r.count = count;
        r.time = routeOfIndexLine;
        engine_.InsertRecord(objects::kIdFile, rec::Bytes(r));
    }
    // Points numbered as given, one nautical mile apart along a meridian times `step`.
    void Chain(int32_t owner, const std::vector<uint16_t>& numbers, double stepMiles = 1.0) {
        int32_t lat = 0;
        for (uint16_t n : numbers) {
            objects::PointRecord p;
            p.id = owner;
            p.number = n;
            p.lat = lat;
            p.lon = 0;
            engine_.InsertRecord(objects::kPointFile, rec::Bytes(p));
            lat += static_cast<int32_t>(stepMiles * kMile);
        }
    }
    void Info(int32_t owner, uint16_t number, const std::string& text) {
        objects::InfoHead head;
        head.id = owner;
        head.number = number;
        std::string record(reinterpret_cast<const char*>(&head), sizeof head);
        record += text;
        record.push_back('\0');
        engine_.InsertVarRecord(objects::kInfoFile,
                                {reinterpret_cast<const uint8_t*>(record.data()), record.size()});
    }

private:
    std::filesystem::path folder_;
    rec::RecordEngine engine_;
    bool closed_ = false;
};

}  // namespace korvan::repair::test
