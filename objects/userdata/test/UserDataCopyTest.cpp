// The user-data copy: export to an archive, import back, "Delete" with its backup, and archives
// that stop part way.

#include <cstdio>
#include <cstring>

#include "core/state/RouteRecord.h"
#include "objects/userdata/UserDataCopy.h"
#include "objects/userdata/test/UserDataFixture.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Zip.h"

namespace korvan::objects::test {
namespace {

class UserDataCopyTest : public UserDataTest {
protected:
    void SetUp() override {
        UserDataTest::SetUp();
        copyData = std::make_unique<UserDataStore>(*db, copyProgram);
        copy = std::make_unique<UserDataCopy>(*copyData, copyProgram);
    }
    // A route with two points, texts and an index line; a track of 1 point; a symbol.
    void Fill() {
        for (int32_t id : {101, 102}) {
            IdRecord r = Header(kKindRoute, id, StoreUnits(59.0) + id, StoreUnits(10.0));
            r.type = 2;
            r.time = id == 101 ? 1000 : now;
            std::strcpy(r.text, id == 101 ? "Inner" : "Outer");
            ASSERT_EQ(Add(r), 0);
            for (uint16_t n : {1, 2}) {
                PointRecord p;
                p.id = id;
                p.number = n;
                p.lat = r.lat1 + n * 6000;
                p.lon = r.lon1;
                p.windSpeed = 120;
                ASSERT_EQ(db->Engine().InsertRecord(kPointFile, rec::Bytes(p)), 0);
            }
            ASSERT_EQ(AddText(id, 2, "remark of " + std::to_string(id)), 0);
        }
        IdRecord line = Header(kKindIndexLine, 20001, StoreUnits(59.5), StoreUnits(10.5));
        line.time = 101;
        line.type = 1;
        ASSERT_EQ(Add(line), 0);
        IdRecord track = Header(kKindTrack, 1001, StoreUnits(58.0), StoreUnits(10.0));
        track.count = 1;
        track.type = 1;
        ASSERT_EQ(Add(track), 0);
        IdRecord symbol = Header(kKindSymbol, 100050, StoreUnits(58.5), StoreUnits(11.0));
        symbol.type = 3;
        ASSERT_EQ(Add(symbol), 0);
        ASSERT_EQ(AddText(100050, 0, "wreck"), 0);
    }
    CopySelection All() {
        CopySelection s;
        s.kinds = {true, true, true, true};
        return s;
    }
    void Empty() {
        for (int16_t kind : {kKindRoute, kKindTrack, kKindSymbol, kKindIndexLine, kKindLine})
            for (const IdRecord& h : Headers(kind)) {
                auto& e = db->Engine();
                IdRecord x;
                ASSERT_EQ(e.ReadEqual(KindIdIndex, StoreKey::KindId(e, kind, h.id), rec::Bytes(x)), 0);
                ASSERT_EQ(e.RemoveRecord(kIdFile), 0);
            }
    }
    std::filesystem::path Archive(const char* name = "backup.zip") { return home.path() / "Data" / name; }

    FakeCopyProgram copyProgram{program};
    std::unique_ptr<UserDataStore> copyData;
    std::unique_ptr<UserDataCopy> copy;
};

TEST_F(UserDataCopyTest, ExportCountsWhatItWroteAndRoutesComeBackWhole) {
    Fill();
    ASSERT_TRUE(copy->BackupUserData(Archive(), All(), false, true, false));
    ASSERT_EQ(copyProgram.shown.size(), 1u);
    // The index line goes with its route and, being a line object, on its own as well.
    EXPECT_EQ(copyProgram.shown[0], "Transferred|routes:2 tracks:0 symbols:1 lines:1 error:0");
    const std::string summary = korvan::test::readFile(home.path() / "Data" / "backup.txt");
    EXPECT_NE(summary.find("2 routes\n"), std::string::npos) << summary;
    EXPECT_NE(summary.find("1 symbols, \n"), std::string::npos) << summary;

    Empty();
    ASSERT_TRUE(copy->BackupUserData(Archive(), All(), false, false, false));
    EXPECT_EQ(copyProgram.shown.back(), "Transferred|routes:2 tracks:0 symbols:1 lines:0 error:0")
        << "the index line came with its route already";
    const auto routes = Headers(kKindRoute);
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[0].id, 101) << "a current-format route keeps its id";
    EXPECT_EQ(routes[0].time, kCurrentFormatTime + 1) << "an old route time marks the current format";
    EXPECT_EQ(routes[0].count, 2);
    EXPECT_EQ(CountPoints(101), 2);
    EXPECT_EQ(Text(102, 2), "remark of 102");
    const auto lines = Headers(kKindIndexLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].time, 101u);
    const auto symbols = Headers(kKindSymbol);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(Text(symbols[0].id, 0), "wreck");

    // The same archive again: every object meets its twin of the same time.
    ASSERT_TRUE(copy->BackupUserData(Archive(), All(), false, false, false));
    EXPECT_EQ(Headers(kKindRoute).size(), 2u);
    EXPECT_EQ(Headers(kKindSymbol).size(), 1u);
    EXPECT_EQ(Headers(kKindIndexLine).size(), 1u) << "a refused route leaves the index lines alone";
}

// A line or track whose points were lost (its header still counts three) is left out of the
// archive, so that the objects written after it still read back.
TEST_F(UserDataCopyTest, ALineOrTrackWithoutPointsIsLeftOutAndTheRestReadsBack) {
    Fill();
    IdRecord line = Header(kKindLine, 10001, StoreUnits(57.0), StoreUnits(10.0));
    line.type = 1;
    line.count = 3;
    ASSERT_EQ(Add(line), 0);
    IdRecord track = Header(kKindTrack, 1002, StoreUnits(57.5), StoreUnits(10.0));
    track.type = 1;
    track.count = 3;
    ASSERT_EQ(Add(track), 0);
    ASSERT_TRUE(copy->BackupUserData(Archive(), All(), false, true, false));
    EXPECT_EQ(copyProgram.shown.back(), "Transferred|routes:2 tracks:0 symbols:1 lines:1 error:0")
        << "the index line only";

    Empty();
    ASSERT_TRUE(copy->BackupUserData(Archive(), All(), false, false, false));
    EXPECT_EQ(copyProgram.shown.back(), "Transferred|routes:2 tracks:0 symbols:1 lines:0 error:0");
    EXPECT_EQ(Headers(kKindRoute).size(), 2u);
    EXPECT_EQ(Headers(kKindSymbol).size(), 1u);
    EXPECT_TRUE(Headers(kKindLine).empty());
    EXPECT_TRUE(Headers(kKindTrack).empty());
}

TEST_F(UserDataCopyTest, AreaLimitsExportAndImport) {
    Fill();
    CopySelection s = All();
    s.area = LimitedArea{StoreUnits(58.0), StoreUnits(60.0), StoreUnits(9.0), StoreUnits(10.4)};
    ASSERT_TRUE(copy->BackupUserData(Archive(), s, false, true, false));
    EXPECT_EQ(copyProgram.shown.back(), "Transferred|routes:2 tracks:0 symbols:0 lines:0 error:0")
        << "the symbol and the index line lie east of the area";
    ASSERT_TRUE(copy->BackupUserData(Archive("all.zip"), All(), false, true, false));
    Empty();
    s.area->east = StoreUnits(9.5);
    ASSERT_TRUE(copy->BackupUserData(Archive("all.zip"), s, false, false, false));
    EXPECT_TRUE(Headers(kKindRoute).empty());
    EXPECT_TRUE(Headers(kKindSymbol).empty());
}

TEST_F(UserDataCopyTest, DeleteRemovesOnlyWhatItsBackupHolds) {
    Fill();
    // A file where the backup folder should be: nothing can be deleted.
    home.write("data", "not a folder");
    CopySelection s = All();
    EXPECT_FALSE(copy->BackupUserData({}, s, true, false, false));
    EXPECT_EQ(Headers(kKindRoute).size(), 2u);
    ASSERT_FALSE(copyProgram.shown.empty());
    EXPECT_EQ(copyProgram.shown.back().rfind("Save failed|", 0), 0u) << copyProgram.shown.back();

    std::filesystem::remove(home.path() / "data");
    ASSERT_TRUE(copy->BackupUserData({}, s, true, false, false));
    EXPECT_TRUE(std::filesystem::exists(home.path() / "data" / "deleted.zip"));
    EXPECT_TRUE(Headers(kKindRoute).empty());
    EXPECT_TRUE(Headers(kKindSymbol).empty());
    EXPECT_EQ(Headers(kKindTrack).size(), 1u) << "a track of one point is not copied, so it stays";
}

TEST_F(UserDataCopyTest, DeleteCountsOnlyTheTracksItRemoved) {
    Fill();
    // Two past tracks of three points: one of 10 days, which the store keeps, one of 100 days.
    for (const auto& [id, days] : {std::pair{1002, 10}, std::pair{1003, 100}}) {
        IdRecord track = Header(kKindTrack, id, StoreUnits(58.0) + id, StoreUnits(10.0));
        track.type = 1;
        track.count = 3;
        track.length = 25;
        track.time = now - uint32_t(days) * 86400u;
        ASSERT_EQ(Add(track), 0);
        for (uint16_t n : {1, 2, 3}) ASSERT_EQ(AddPoint(id, n), 0);
    }
    ASSERT_TRUE(copy->BackupUserData({}, All(), true, false, false));
    const std::vector<IdRecord> tracks = Headers(kKindTrack);
    ASSERT_EQ(tracks.size(), 2u) << "the track of one point and the young track stay";
    EXPECT_EQ(tracks[1].id, 1002);
    const std::string summary = korvan::test::readFile(home.path() / "data" / "deleted.txt");
    EXPECT_NE(summary.find("1 tracks, "), std::string::npos) << summary;
}

TEST_F(UserDataCopyTest, AMalformedArchiveStopsAndKeepsTheObjectsBeforeTheFault) {
    Fill();
    CopySelection noLines = All();
    noLines.kinds.lines = false;
    ASSERT_TRUE(copy->BackupUserData(Archive(), noLines, false, true, false));
    const std::string good = korvan::test::readFile(home.path() / "Temp" / "ostrelv.dat");
    ASSERT_FALSE(good.empty());
    Empty();
    struct Case {
        const char* what;
        std::string dat;
        CopyResultCode code;
        size_t symbolsKept;
    };
    std::string badKind = good + std::string(64, '\0');
    std::string badText = good;
    // The symbol is last: its 2-byte text length sits before its 5 text bytes.
    badText[badText.size() - 7] = char(0xFF);
    badText[badText.size() - 6] = char(0x7F);
    std::string badCrc = good;
    badCrc[64 + 38 + 2 + 38 + 2 + 13 + 2 + 2 + 64] ^= 1;  // first route: checksum's first byte
    const Case cases[] = {
        {"kind 0 after the objects", badKind, CopyResultCode::kBadObjectKind, 1},
        {"cut short", good.substr(0, good.size() - 3), CopyResultCode::kObjectTextTooLong, 0},
        {"text over 4800", badText, CopyResultCode::kObjectTextTooLong, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        home.write("Data/ostrelv.dat", c.dat);
        ASSERT_TRUE(win::ZipFiles(Archive("bad.zip"), {home.path() / "Data" / "ostrelv.dat"}));
        copyProgram.code = CopyResultCode::kNone;
        EXPECT_FALSE(copy->BackupUserData(Archive("bad.zip"), All(), false, false, false));
        EXPECT_EQ(copyProgram.code, c.code);
        // The stop keeps the routes read before the fault; the object it met is not half-stored.
        EXPECT_EQ(Headers(kKindRoute).size(), 2u);
        EXPECT_EQ(Headers(kKindSymbol).size(), c.symbolsKept);
        EXPECT_EQ(copyProgram.shown.back(),
                  "Transferred|routes:2 tracks:0 symbols:" + std::to_string(c.symbolsKept) + " lines:0 error:0")
            << "the operator sees what came in before the fault";
        Empty();
    }

    // A route whose checksum fails: refused from a transfer (code 6), left out of a copy.
    home.write("Data/ostrelv.dat", badCrc);
    ASSERT_TRUE(win::ZipFiles(Archive("crc.zip"), {home.path() / "Data" / "ostrelv.dat"}));
    EXPECT_FALSE(copy->BackupUserData(Archive("crc.zip"), All(), false, false, false, {true, true}));
    EXPECT_EQ(copyProgram.code, CopyResultCode::kTransferChecksum);
    EXPECT_TRUE(Headers(kKindRoute).empty());
    ASSERT_TRUE(copy->BackupUserData(Archive("crc.zip"), All(), false, false, false));
    EXPECT_EQ(copyProgram.shown.back(), "Transferred|routes:1 tracks:0 symbols:1 lines:0 error:1");
    EXPECT_EQ(Headers(kKindRoute).size(), 1u);

    // The refused route never takes the place of its older stored twin.
    Empty();
    ASSERT_TRUE(copy->BackupUserData(Archive(), All(), false, false, false));
    ASSERT_EQ(Headers(kKindRoute).size(), 2u);
    IdRecord twin = Headers(kKindRoute).front();
    twin.time -= 100;
    auto& engine = db->Engine();
    IdRecord current;
    ASSERT_EQ(engine.ReadEqual(KindIdIndex, StoreKey::KindId(engine, kKindRoute, twin.id), rec::Bytes(current)), 0);
    ASSERT_EQ(engine.UpdateRecord(kIdFile, rec::Bytes(twin)), 0);
    ASSERT_TRUE(copy->BackupUserData(Archive("crc.zip"), All(), false, false, false));
    const std::vector<IdRecord> routes = Headers(kKindRoute);
    ASSERT_EQ(routes.size(), 2u) << "the stored twin stays";
    EXPECT_EQ(routes.front().id, twin.id);
    EXPECT_EQ(routes.front().time, twin.time);

    // Not a zip at all.
    home.write("Data/junk.zip", "PK but not really");
    EXPECT_FALSE(copy->BackupUserData(Archive("junk.zip"), All(), false, false, false));
    EXPECT_EQ(copyProgram.code, CopyResultCode::kUnzipFailed);
    EXPECT_EQ(copyProgram.shown.back(), "Brisline backup|No data available ! (error)") << "no data file came out of it";

    // A zip without the data file: nothing to import, and the operator is told so.
    home.write("Data/other.txt", "not the data file");
    ASSERT_TRUE(win::ZipFiles(Archive("other.zip"), {home.path() / "Data" / "other.txt"}));
    EXPECT_FALSE(copy->BackupUserData(Archive("other.zip"), All(), false, false, false));
    EXPECT_EQ(copyProgram.code, CopyResultCode::kUnzipFailed);
    EXPECT_EQ(copyProgram.shown.back(), "Brisline backup|No data available ! (error)");

    // An archive that cannot be copied to the working file ends the import without a box.
    copyProgram.shown.clear();
    copyProgram.code = CopyResultCode::kNone;
    EXPECT_FALSE(copy->BackupUserData(Archive("gone.zip"), All(), false, false, false));
    EXPECT_TRUE(copyProgram.shown.empty()) << copyProgram.shown.front();
    EXPECT_EQ(copyProgram.code, CopyResultCode::kNone);
}

TEST_F(UserDataCopyTest, TransferReceptionAcknowledgesRoutesAndMarksThemByTheirSender) {
    Fill();
    CopySelection s = All();
    s.markedRoutes = true;
    s.kinds = {false, true, false, false};
    IdRecord r;
    ASSERT_EQ(db->ReadHeader(kKindRoute, 102, r), 0);
    r.type = kReplicatedRouteType;
    ASSERT_EQ(db->Engine().UpdateRecord(kIdFile, rec::Bytes(r)), 0);
    const std::filesystem::path transfer = home.path() / "Temp" / "TransferData.zip";
    ASSERT_TRUE(copy->BackupUserData(transfer, s, false, true, false));
    EXPECT_TRUE(copyProgram.shown.empty()) << "a transfer shows no box";
    const std::filesystem::path received = Archive("TransferData.zip");
    std::filesystem::copy_file(transfer, received);

    // From the partner station: acknowledged to it, and held as acknowledged so that it is
    // not sent back (a route would otherwise go to and fro between the two for ever).
    Empty();
    ASSERT_TRUE(copy->BackupUserData(received, All(), false, false, false, {.inProgress = true, .fromPartner = true}));
    auto routes = Headers(kKindRoute);
    ASSERT_EQ(routes.size(), 1u) << "only the route marked for transfer";
    EXPECT_EQ(routes[0].id, 102);
    EXPECT_EQ(routes[0].type, kReceivedRouteType);
    EXPECT_EQ(program.countdown, 0);
    EXPECT_EQ(copyProgram.sent, std::vector<std::string>{"$PZRVZ,8,102\r\n"});

    // From another station: marked for the partner station and sent on to it.
    Empty();
    ASSERT_TRUE(copy->BackupUserData(received, All(), false, false, false, {.inProgress = true, .fromPartner = false}));
    routes = Headers(kKindRoute);
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].type, kReplicatedRouteType);
    EXPECT_EQ(program.countdown, 6);

    // Copied in from a file: the partner sent nothing, so nothing is acknowledged to it (it
    // would take its own route 102 as delivered and stop sending its changes).
    Empty();
    const size_t acknowledged = copyProgram.sent.size();
    ASSERT_TRUE(copy->BackupUserData(received, All(), false, false, false));
    EXPECT_EQ(Headers(kKindRoute).size(), 1u);
    EXPECT_EQ(copyProgram.sent.size(), acknowledged);
}

TEST_F(UserDataCopyTest, ReplicationSendsTheMarkedRoutesOrTheRouteInHand) {
    Fill();
    IdRecord r;
    ASSERT_EQ(db->ReadHeader(kKindRoute, 102, r), 0);
    r.type = kReplicatedRouteType;
    ASSERT_EQ(db->Engine().UpdateRecord(kIdFile, rec::Bytes(r)), 0);
    const std::filesystem::path transfer = home.path() / "Temp" / "TransferData.zip";
    const auto sentRoutes = [&] {
        std::vector<int32_t> ids;
        const std::filesystem::path back = Archive("sent.zip");
        std::filesystem::copy_file(transfer, back, std::filesystem::copy_options::overwrite_existing);
        const auto saved = Headers(kKindRoute);
        Empty();
        EXPECT_TRUE(copy->BackupUserData(back, All(), false, false, false));
        for (const IdRecord& h : Headers(kKindRoute)) ids.push_back(h.id);
        Empty();
        for (IdRecord h : saved) EXPECT_EQ(Add(h), 0);
        return ids;
    };

    copyProgram.partnerSet = false;
    EXPECT_FALSE(copy->ExportTransferData(false, 101));
    EXPECT_EQ(copyProgram.uploads, 0);
    EXPECT_FALSE(std::filesystem::exists(transfer)) << "nothing is written without a partner station";

    copyProgram.partnerSet = true;
    ASSERT_TRUE(copy->ExportTransferData(false, 101));
    EXPECT_EQ(copyProgram.uploads, 1);
    EXPECT_EQ(sentRoutes(), std::vector<int32_t>{102}) << "the routes marked for the partner";

    ASSERT_TRUE(copy->ExportTransferData(true, 101));
    EXPECT_EQ(copyProgram.uploads, 2);
    ASSERT_EQ(db->ReadHeader(kKindRoute, 101, r), 0);
    EXPECT_EQ(r.type, kReplicatedRouteType) << "the route in hand is marked as it is sent";
    EXPECT_EQ(sentRoutes(), std::vector<int32_t>{101});
}

TEST_F(UserDataCopyTest, AcknowledgementsTakeOnlyWaitingRoutesAndSpareTheRouteInHandWhileItChanges) {
    Fill();
    for (int32_t id : {101, 102}) {
        IdRecord r;
        ASSERT_EQ(db->ReadHeader(kKindRoute, id, r), 0);
        r.type = kReplicatedRouteType;
        r.count = 2;
        r.length = 12;
        ASSERT_EQ(db->Engine().UpdateRecord(kIdFile, rec::Bytes(r)), 0);
    }
    const auto type = [&](int32_t id) {
        IdRecord r;
        EXPECT_EQ(db->ReadHeader(kKindRoute, id, r), 0);
        return r.type;
    };
    using A = RouteAcknowledgement;
    EXPECT_EQ(data->AcknowledgeReplicatedRoute(102, 101, false), A::kTaken);
    EXPECT_EQ(type(102), kReceivedRouteType);
    EXPECT_EQ(data->AcknowledgeReplicatedRoute(102, 101, true), A::kNotMarked) << "once is enough";
    EXPECT_EQ(data->AcknowledgeReplicatedRoute(4711, 101, false), A::kNoRoute);

    // The route in hand: not while a replication is due (it changed again since it was sent).
    EXPECT_EQ(data->AcknowledgeReplicatedRoute(101, 101, true), A::kActiveRouteChanging);
    // Nor while its stored header waits for its length and point count.
    IdRecord r;
    ASSERT_EQ(db->ReadHeader(kKindRoute, 101, r), 0);
    r.count = 0;
    ASSERT_EQ(db->Engine().UpdateRecord(kIdFile, rec::Bytes(r)), 0);
    EXPECT_EQ(data->AcknowledgeReplicatedRoute(101, 101, false), A::kActiveRouteUnmeasured);
    EXPECT_EQ(type(101), kReplicatedRouteType);
    EXPECT_EQ(data->AcknowledgeReplicatedRoute(101, 0, false), A::kTaken) << "the same route out of hand";
    EXPECT_EQ(type(101), kReceivedRouteType);
}

// An LST route of `waypoints` waypoints after a symbol line, with the route's defaults and a
// remark on its first waypoint.
std::string LstRoute(int waypoints) {
    std::string file = "$PZRVS,18,3,5800.000,N,01000.000,E,Wreck\r\n$PZRVR,0,0,Long\r\n"
                       "$PZRVP,8,5900.000,N,01000.000,E,20,30,120\r\n";
    for (int i = 0; i < waypoints; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "$PZRVP,9,59%02d.%03d,N,01000.000,E,25,35,110,0,L,N,0\r\n", i / 60, (i % 60) * 10);
        file += line;
        if (i == 0) file += "$PZRVI,first remark\r\n";
    }
    return file;
}

TEST_F(UserDataCopyTest, ACopyInOfATextFileGivesItsFirstRouteToTheRouteInHandOnlyWhenThatHasNone) {
    const std::filesystem::path file = home.path() / "Data" / "route.lst";
    home.write("Data/route.lst", LstRoute(3) + "$PZRVR,0,0,Second\r\n$PZRVP,9,6000.000,N,01000.000,E,25,35,110,0,L,N,0\r\n");
    core::R_typ& inHand = *core::ActiveRoute;
    const int32_t before = inHand.routeId;
    inHand.routeId = 0;
    ASSERT_TRUE(copy->BackupUserData(file, All(), false, false, false));
    ASSERT_EQ(Headers(kKindRoute).size(), 2u);
    ASSERT_EQ(copyProgram.takenRoutes.size(), 1u);
    const int32_t first = copyProgram.takenRoutes[0];
    IdRecord h;
    ASSERT_EQ(db->ReadHeader(kKindRoute, first, h), 0);
    EXPECT_EQ(win::LoadFixedText(h.text, sizeof h.text), "Long") << "the first route of the file";
    Empty();

    // A route in hand keeps its own; a route file's callers take the route themselves.
    inHand.routeId = 4711;
    ASSERT_TRUE(copy->BackupUserData(file, All(), false, false, false));
    inHand.routeId = 0;
    ASSERT_TRUE(copy->Import(file, All(), true, {}).ok);
    inHand.routeId = before;
    EXPECT_EQ(copyProgram.takenRoutes.size(), 1u);
}

TEST_F(UserDataCopyTest, LstFilesAreStoredWholeOrNotAtAll) {
    const std::filesystem::path file = home.path() / "Data" / "route.lst";
    home.write("Data/route.lst", LstRoute(500));
    ASSERT_TRUE(copy->BackupUserData(file, All(), false, false, false));
    ASSERT_EQ(Headers(kKindRoute).size(), 1u);
    const int32_t full = Headers(kKindRoute)[0].id;
    EXPECT_EQ(CountPoints(full), 500) << "a route of 500 waypoints is taken";
    PointRecord p;
    auto& e = db->Engine();
    EXPECT_NE(e.ReadEqual(PointIndex, StoreKey::Point(e, full, 501), rec::Bytes(p)), 0) << "and has no critical point";
    Empty();

    // One waypoint more is refused with the route files' message, and nothing of the file stays.
    home.write("Data/route.lst", LstRoute(501));
    copyProgram.shown.clear();
    EXPECT_FALSE(copy->BackupUserData(file, All(), false, false, false));
    EXPECT_EQ(copyProgram.shown, std::vector<std::string>{"Import failed|" + core::TooManyWaypointsText(501) + " (error)"});
    EXPECT_TRUE(Headers(kKindRoute).empty());
    EXPECT_TRUE(Headers(kKindSymbol).empty()) << "the symbol read before the route is undone too";
    const CopyOutcome routeFile = copy->Import(file, All(), true, {});
    EXPECT_FALSE(routeFile.ok);
    EXPECT_EQ(routeFile.firstRouteId, 0) << "the route-file mode (object list, route undo) takes none either";

    // A write the store fails part way (the text file is closed) leaves nothing half-stored.
    home.write("Data/route.lst", LstRoute(3));
    const rec::FileDef info = InfoFileDef(home.path() / "Data_A" / "info");
    ASSERT_EQ(e.CloseFileSet(info), 0);
    copyProgram.shown.clear();
    EXPECT_FALSE(copy->BackupUserData(file, All(), false, false, false));
    ASSERT_EQ(copyProgram.shown.size(), 1u);
    EXPECT_EQ(copyProgram.shown[0].rfind("Import failed|the store did not take the objects", 0), 0u) << copyProgram.shown[0];
    ASSERT_EQ(e.OpenFileSet(info), 0);
    EXPECT_TRUE(Headers(kKindRoute).empty());
    EXPECT_TRUE(Headers(kKindSymbol).empty());
    EXPECT_TRUE(copy->BackupUserData(file, All(), false, false, false)) << "the next copy is not held up";
    EXPECT_EQ(Headers(kKindRoute).size(), 1u);

    // A file that cannot be read is told as a failed import, not as a clean run of zero objects.
    copyProgram.shown.clear();
    EXPECT_FALSE(copy->BackupUserData(home.path() / "Data" / "gone.lst", All(), false, false, false));
    ASSERT_EQ(copyProgram.shown.size(), 1u);
    EXPECT_EQ(copyProgram.shown[0].rfind("Import failed|cannot read ", 0), 0u) << copyProgram.shown[0];
}

}  // namespace
}  // namespace korvan::objects::test
