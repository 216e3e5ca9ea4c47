#pragma once
// Shared fixtures of the target and AIS tests: a clean target table and settings, a recorder
// of the services the target side calls, and a writer of six-bit AIS payloads.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetConnector.h"
#include "sentences/targets/NeutralTargetLinks.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TargetSentence.h"
#include "sentences/targets/TargetSentences.h"
#include "sentences/targets/TargetStore.h"

namespace korvan::sentences::test {

constexpr int32_t kOwnMmsi = 257000000;

// Records what the target side asks of the subsystems above it.
class RecordingLinks : public NeutralTargetLinks {
public:
    std::map<uint32_t, StoredAisStatic> aisStore;
    std::map<uint32_t, std::vector<uint8_t>> infoFile;
    std::vector<std::string> raised;      // "key/type text"
    std::vector<std::string> rectified;   // "key/type"
    std::vector<std::string> messages;    // "mmsi/class/addressed text"
    std::vector<uint32_t> messagesDeleted;  // the MMSIs whose text messages went
    std::vector<std::string> boxes;
    int32_t selected = -1;
    bool crossesDanger = false;

    std::optional<StoredAisStatic> ReadAisStatic(uint32_t mmsi) override {
        const auto it = aisStore.find(mmsi);
        if (it == aisStore.end()) return std::nullopt;
        return it->second;
    }
    void WriteAisStatic(uint32_t mmsi, const StoredAisStatic& r) override { aisStore[mmsi] = r; }
    bool ReadMetHydroBlock(uint32_t key, uint8_t* block) override {
        const auto it = infoFile.find(key);
        if (it == infoFile.end()) return false;
        std::copy(it->second.begin(), it->second.end(), block);
        return true;
    }
    void WriteMetHydroBlock(uint32_t key, const uint8_t* block, bool) override {
        infoFile[key].assign(block, block + 50);
    }
    bool CrossesMarinerDanger(const ce::GeoPoint&, const ce::GeoPoint&) override { return crossesDanger; }
    void RaiseAlert(int32_t key, tagALARM_TYPES type, const std::string& text) override {
        raised.push_back(std::to_string(key) + "/" + std::to_string(CodeOf(type)) + " " + text);
    }
    void RectifyAlert(int32_t key, tagALARM_TYPES type) override {
        rectified.push_back(std::to_string(key) + "/" + std::to_string(CodeOf(type)));
    }
    void AddAisMessage(uint32_t mmsi, uint8_t cls, bool addressed, const std::string& text) override {
        messages.push_back(std::to_string(mmsi) + "/" + std::to_string(cls) + "/" + (addressed ? "1 " : "0 ") + text);
    }
    void DeleteAisMessages(uint32_t mmsi, bool) override { messagesDeleted.push_back(mmsi); }
    void ShowAisSendFailure(const std::string& text, const std::string& caption) override {
        boxes.push_back(caption + ": " + text);
    }
    int32_t SelectedTarget() const override { return selected; }
    int32_t partner = -1;  // the AIS partner whose page the target window shows
    int windowRefreshes = 0;
    int32_t SelectedAisPartner() const override { return partner; }
    void RefreshTargetWindow() override { ++windowRefreshes; }
};

// Target side at its start: empty table, own MMSI set, own ship at 54 N 10 E, every range
// gate open, the given links registered.
inline void ResetTargetState(TargetLinks* links) {
    InitTargetTable();
    core::SettingsBlock.mmsi = kOwnMmsi;
    core::IniGlobals.ais_sleep_filter = false;
    core::IniGlobals.AisActivationRangeNm = 9999.0;
    TargetInputs = {};
    TargetInputs.OwnPosition = ce::geo::toGeoPoint(10.0, 54.0);
    TargetInputs.RadarAPosition = TargetInputs.RadarBPosition = TargetInputs.OwnPosition;
    CurrentTargetSentence = {};
    ResetRadarOwnShips();
    PositionSensors = {};
    TargetConnector() = target_connector{};
    ResetTargetSentenceState();
    ConnectTargetLinks(links);
}

// Clean state for every test, sensor slots unconfigured.
class TargetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        core::SettingsBlock = {};
        core::IniGlobals = {};
        core::SensorTimeouts.fill(-1);
        core::SensorIecQueueIndex.fill(-1);
        InitOwnShipSensors();
        ResetTargetState(&links);
    }
    void TearDown() override { ConnectTargetLinks(nullptr); }

    static Arpa_typ& Slot(int s) { return TargetTable[static_cast<size_t>(s)]; }
    // The slot holding a number, or -1.
    static int SlotOf(int32_t number) {
        for (int s = 0; s < kTargetSlots; ++s)
            if (Slot(s).Number == number) return s;
        return -1;
    }
    // Occupies the first `count` free slots with radar targets far from any test identity.
    static void FillSlots(int from, int to) {
        for (int s = from; s < to; ++s) {
            Slot(s).Number = 5000 + s;
            Slot(s).Kind = kKindRadar;
        }
    }

    RecordingLinks links;
};

// Writes AIS payload fields most significant bit first and armours them as six-bit text.
class PayloadWriter {
public:
    PayloadWriter& Put(uint64_t value, int width) {
        for (int i = width - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1) != 0);
        return *this;
    }
    PayloadWriter& PutSigned(int64_t value, int width) { return Put(static_cast<uint64_t>(value), width); }
    // Six-bit text: '@' for 0, letters and digits as themselves.
    PayloadWriter& PutText(const std::string& text, int chars) {
        for (int i = 0; i < chars; ++i) {
            const char c = i < static_cast<int>(text.size()) ? text[static_cast<size_t>(i)] : '@';
            Put(static_cast<uint64_t>(c >= 64 ? c - 64 : c), 6);
        }
        return *this;
    }
    PayloadWriter& PadTo(int bitCount) {
        while (static_cast<int>(bits_.size()) < bitCount) bits_.push_back(false);
        return *this;
    }
    int BitCount() const { return static_cast<int>(bits_.size()); }
    std::string Armoured() const {
        std::string out;
        for (size_t i = 0; i < bits_.size(); i += 6) {
            int v = 0;
            for (size_t k = 0; k < 6; ++k) v = v * 2 + ((i + k < bits_.size() && bits_[i + k]) ? 1 : 0);
            out.push_back(static_cast<char>(v < 40 ? v + '0' : v + '0' + 8));
        }
        return out;
    }

private:
    std::vector<bool> bits_;
};

// A class A position report (message 1) in raw units: longitude and latitude in 1/10000 minute.
inline std::string PositionReport(uint32_t mmsi, double lonDeg, double latDeg, int navStatus = 0, int repeat = 0,
                                  int heading = 90, int sogTenths = 100, int cogTenths = 900) {
    PayloadWriter w;
    w.Put(1, 6).Put(static_cast<uint64_t>(repeat), 2).Put(mmsi, 30).Put(static_cast<uint64_t>(navStatus), 4);
    w.PutSigned(-128, 8).Put(static_cast<uint64_t>(sogTenths), 10).Put(1, 1);
    w.PutSigned(static_cast<int64_t>(lonDeg * 600000.0), 28).PutSigned(static_cast<int64_t>(latDeg * 600000.0), 27);
    w.Put(static_cast<uint64_t>(cogTenths), 12).Put(static_cast<uint64_t>(heading), 9).Put(30, 6).PadTo(168);
    return w.Armoured();
}

}  // namespace korvan::sentences::test
