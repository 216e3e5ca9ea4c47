#pragma once
// A store in a temporary program folder with the user-data copy's program side recorded.

#include <memory>
#include <string>
#include <vector>

#include "objects/lst/ActiveRouteFiles.h"
#include "objects/test/StoreFixture.h"
#include "objects/userdata/UserDataCopy.h"
#include "objects/userdata/UserDataStore.h"

namespace korvan::objects::test {

struct FakeUserDataProgram final : ProgramForUserDataStore, ProgramForRouteFiles {
    // The folder is copied but the clock stays a reference, so a later change to the bound
    // variable shows in the next Now().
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
    void OpenTransferFtp() override { ++ftpOpened; }
    void SetRouteSnapshotPresent() override { snapshotPresent = true; }

    std::filesystem::path folder;
    const uint32_t& clock;
    bool replication = false;
    int countdown = 0;
    int replaceQuestions = 0;
    ReplaceAnswer answer = ReplaceAnswer::kNo;
    int ftpOpened = 0;
    bool snapshotPresent = false;
};

// The copy's program side, recorded.
struct FakeCopyProgram final : ProgramForUserDataCopy {
    // `base` is held by reference and must outlive this object.
    explicit FakeCopyProgram(FakeUserDataProgram& base) : base(base) {}
    uint32_t Now() const override { return base.Now(); }
    // Fixed at false: setting `replication` on the base does not reach the copy's side.
    bool ReplicationActive() const override { return false; }
    bool ThirdUnit() const override { return false; }
    void SetReplicationCountdown(int ticks) override { base.countdown = ticks; }
    ReplaceAnswer AskReplace(const IdRecord& a, const IdRecord& b) override { return base.AskReplace(a, b); }
    std::filesystem::path ProgramFolder() const override { return base.folder; }
    bool ConfirmOverwrite(const std::filesystem::path&) override { return overwrite; }
    void SendToPartner(std::string_view s) override { sent.emplace_back(s); }
    void SetCopyResultCode(CopyResultCode c) override { code = c; }
    void ShowCopyMessage(std::string_view text, std::string_view caption, CopyMessageKind kind) override {
        // Caption comes first, so caption "Import failed" with text "x" and kind Failure is
        // recorded as "Import failed|x (error)".
        shown.push_back(std::string(caption) + "|" + std::string(text) + (kind == CopyMessageKind::Failure ? " (error)" : ""));
    }
    bool PartnerStationSet() const override { return partnerSet; }
    bool OpenTransferFtpToPartner() override {
        ++uploads;
        return true;
    }
    void TakeImportedRoute(int32_t routeId) override { takenRoutes.push_back(routeId); }
    FakeUserDataProgram& base;
    std::vector<int32_t> takenRoutes;
    bool partnerSet = true;
    int uploads = 0;
    bool overwrite = true;
    std::vector<std::string> sent;
    CopyResultCode code = CopyResultCode::kNone;
    std::vector<std::string> shown;
};

class UserDataTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Open() comes before the store is built, because `*db` is dereferenced below.
        Open();
        std::filesystem::create_directories(home.path() / "Data");
        data = std::make_unique<UserDataStore>(*db, program);
    }
    // Every header of `kind`, in id order.
    std::vector<IdRecord> Headers(int16_t kind) {
        std::vector<IdRecord> out;
        auto& e = db->Engine();
        IdRecord h;
        // INT32_MIN starts at the lowest possible id of the kind. The index runs on into the next
        // kind, hence the kind check; any nonzero status also ends the loop. The result is a copy,
        // so callers may remove records while walking it.
        for (auto s = e.ReadAtLeast(KindIdIndex, StoreKey::KindId(e, kind, INT32_MIN), rec::Bytes(h)); s == 0 && h.kind == kind;
             s = e.ReadNext(KindIdIndex, rec::Bytes(h)))
            out.push_back(h);
        return out;
    }
    std::string Text(int32_t id, uint16_t number) {
        std::string t;
        // The read status is dropped; callers see only the string.
        db->ReadText(id, number, t);
        return t;
    }

    FakeUserDataProgram program{home.path(), now};
    // Declared after `program`, so it is destroyed first, while the program it was given still
    // exists.
    std::unique_ptr<UserDataStore> data;
};

}  // namespace korvan::objects::test
