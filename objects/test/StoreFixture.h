/*
 * Gives each test a store object on its own temporary folder and replaces the store's links to the
 * program with lambdas that record boxes or return values held by the fixture. SetUp makes the
 * folders and calls Reset, which leaves the database closed; a test calls Open before it uses the
 * record helpers. Those write and read through the engine directly, so a test can set up states
 * such as a header without its points.
 */
#pragma once
// A store in a temporary program folder, with its error boxes and message boxes recorded.

#include "objects/TDbObj.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace korvan::objects::test {

// Used for both kinds of box. For a message box, caption holds the text and the caption joined by
// "|".
struct Box {
    std::string caption;
    int number = 0;
    unsigned flags = 0;
};

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(home / "Data_A");
        std::filesystem::create_directories(home / "Replay");
        Reset();
    }
    // A fresh store object (as after a restart), keeping the track counters.
    void Reset() {
        // The counters outlive the store: the new object starts from them, and
        // trackCountersChanged below copies changes back. Recorded boxes and messages are kept
        // across a Reset as well.
        db = std::make_unique<TDbObj>(counters);
        db->links.showErrorBox = [this](std::string_view c, int n, unsigned f) {
            boxes.push_back({std::string(c), n, f});
        };
        db->links.messageBox = [this](std::string_view t, std::string_view c, unsigned f) {
            messages.push_back({std::string(t) + "|" + std::string(c), pointerAtAnchor, f});
        };
        db->links.pointAtMessageAnchor = [this] { ++pointerAtAnchor; };
        db->links.languageText = [](std::string_view s, std::string_view k) {
            return std::string(s) + ":" + std::string(k);
        };
        // Reads the member at each call, so a test may change the time after the store is open.
        db->links.stationTimeUtc = [this] { return now; };
        db->links.ownShip = [this] { return own; };
        db->links.trackCountersChanged = [this](const TrackCounters& c) { counters = c; };
        db->SetFileNames(home.path());
    }
    // A failed ASSERT leaves only this function, not the test that called it.
    void Open() { ASSERT_TRUE(db->OpenDatabase()) << (boxes.empty() ? "" : boxes.back().caption); }

    IdRecord Header(int16_t kind, int32_t id, int32_t lat = 0, int32_t lon = 0) {
        IdRecord h;
        h.kind = kind;
        h.id = id;
        h.lat1 = lat;
        h.lon1 = lon;
        h.time = now;
        return h;
    }
    rec::Status Add(IdRecord h) { return db->Engine().InsertRecord(kIdFile, rec::Bytes(h)); }
    rec::Status AddPoint(int32_t id, uint16_t number) {
        PointRecord p;
        p.id = id;
        p.number = number;
        return db->Engine().InsertRecord(kPointFile, rec::Bytes(p));
    }
    rec::Status AddText(int32_t id, uint16_t number, const std::string& text) {
        // Layout written by hand: two bytes left zero, the id at 2, the number at 6, the text from
        // 8, and at least one zero byte after it.
        std::vector<uint8_t> r(sizeof(InfoHead) + text.size() + 1, 0);
        std::memcpy(r.data() + 2, &id, 4);
        std::memcpy(r.data() + 6, &number, 2);
        std::memcpy(r.data() + 8, text.data(), text.size());
        return db->Engine().InsertVarRecord(kInfoFile, r);
    }
    int CountPoints(int32_t id) {
        int n = 0;
        PointRecord p;
        auto& e = db->Engine();
        // Starts at the lowest possible number of this id and walks the index until another id or
        // a non-zero status ends it.
        for (auto s = e.ReadAtLeast(PointIndex, StoreKey::Point(e, id, 0), rec::Bytes(p)); s == 0 && p.id == id;
             s = e.ReadNext(PointIndex, rec::Bytes(p)))
            ++n;
        return n;
    }
    bool HasText(int32_t id, uint16_t number) {
        auto& e = db->Engine();
        return e.KeyExists(InfoIndex, StoreKey::Info(e, id, number)) != 0;
    }
    bool HasHeader(int16_t kind, int32_t id) {
        IdRecord h;
        return db->ReadHeader(kind, id, h) == 0;
    }

    // Declared before the store, so the store is destroyed first and the folder object after it.
    korvan::test::TempProgramFolder home;
    TrackCounters counters;
    std::unique_ptr<TDbObj> db;
    std::vector<Box> boxes;
    std::vector<Box> messages;  // number: how often the pointer was put at the message anchor before it
    int pointerAtAnchor = 0;
    uint32_t now = 1'800'000'000u;
    OwnShipSample own{10.5, 59.25, 12.3, 45.6, 22.25, 7.5, 5.55, 270.0};
};

}  // namespace korvan::objects::test
