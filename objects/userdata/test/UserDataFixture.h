#pragma once
// A store in a temporary program folder with the user-data copy's program side recorded.

#include <memory>
#include <string>
#include <vector>

#include "objects/lst/ActiveRouteFiles.h"
#include "objects/test/StoreFixture.h"
#include "objects/userdata/UserDataStore.h"

namespace korvan::objects::test {

struct FakeUserDataProgram final : ProgramForUserDataStore, ProgramForRouteFiles {
    explicit FakeUserDataProgram(const std::filesystem::path& folder, const uint32_t& clock) : folder(folder), clock(clock) {}
    uint32_t Now() const override { return clock; }
    bool ReplicationActive() const override { return replication; }
    bool ThirdUnit() const override { return false; }
    void SetReplicationCountdown(int ticks) override { countdown = ticks; }
    ReplaceAnswer AskReplace(const IdRecord&, const IdRecord&) override {
        ++replaceQuestions;
        return answer;
    }
    std::filesystem::path ProgramFolder() const override { return folder; }
    routefiles::LstDefaults LastRouteDefaults() const override { return {10, 50, 100}; }
    bool RouteStoredForward() const override { return forward; }
    void OpenTransferFtp() override { ++ftpOpened; }
    void SetRouteSnapshotPresent() override { snapshotPresent = true; }

    std::filesystem::path folder;
    const uint32_t& clock;
    bool replication = false;
    bool forward = true;
    int countdown = 0;
    int replaceQuestions = 0;
    ReplaceAnswer answer = ReplaceAnswer::kNo;
    int ftpOpened = 0;
    bool snapshotPresent = false;
};

class UserDataTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Open();
        std::filesystem::create_directories(home.path() / "Data");
        data = std::make_unique<UserDataStore>(*db, program);
    }
    // Every header of `kind`, in id order.
    std::vector<IdRecord> Headers(int16_t kind) {
        std::vector<IdRecord> out;
        auto& e = db->Engine();
        IdRecord h;
        for (auto s = e.ReadAtLeast(KindIdIndex, StoreKey::KindId(e, kind, INT32_MIN), rec::Bytes(h)); s == 0 && h.kind == kind;
             s = e.ReadNext(KindIdIndex, rec::Bytes(h)))
            out.push_back(h);
        return out;
    }
    std::string Text(int32_t id, uint16_t number) {
        std::string t;
        db->ReadText(id, number, t);
        return t;
    }

    FakeUserDataProgram program{home.path(), now};
    std::unique_ptr<UserDataStore> data;
};

}  // namespace korvan::objects::test
