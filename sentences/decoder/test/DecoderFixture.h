#pragma once
// A clean sentence input for each test: settings block and ini globals zeroed, every sensor
// slot unconfigured and not fed by the 450 input, no hooks, decoder, own ship and time-outs at
// their start values.

#include <gtest/gtest.h>

#include <string>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/ins/InsSentences.h"
#include "sentences/test/TestProgram.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/EnvironmentSentences.h"
#include "sentences/decoder/PositionSentences.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::sentences::test {

class DecoderFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        core::SettingsBlock = core::SettingsBlock_typ{};
        core::IniGlobals = core::MainIniGlobals{};
        core::IniGlobals.TrackControlEnabled = false;
        core::SettingsBlock.tc_ap_type = 3;  // no autopilot: sentences without "*hh" are decoded
        core::SensorIecQueueIndex.fill(-1);
        core::SensorTimeouts.fill(-1);
        TestHooks() = TestProgram{};
        TestHooks().readUtcClock = [] { return UtcClockTime{2026, 1, 1, 0, 0, 0, 0}; };
        TestHooks().setUtcClock = [](const UtcClockTime&) {};
        ResetDecoder();
        InitOwnShipSensors();
        ResetPositionSentenceState();
        ResetInsIntegrity();
        measuredWindSpeed = -1.0f;
    }

    // Slot `slot` (1-based) reads input channel `channel` with sentence kind `kind`.
    static void Configure(int slot, int channel, int kind = 0, int queue = -1) {
        core::SettingsBlock.sensor_port[slot - 1] = static_cast<uint8_t>(channel + 1);
        core::SettingsBlock.sensor_id[slot - 1] = static_cast<uint8_t>(kind);
        core::SensorIecQueueIndex[slot - 1] = queue;
    }

    // Track control on with the given autopilot type (sentences then need their "*hh").
    static void TrackControl(int autopilotType) {
        core::IniGlobals.TrackControlEnabled = autopilotType != 3;
        core::SettingsBlock.tc_ap_type = static_cast<uint8_t>(autopilotType);
    }

    // Sentences of a channel that came to an end, whichever way: decoded, refused or dropped.
    static uint64_t SentencesEnded(int channel = 0) {
        const DecoderCounters& c = DecoderCountersOf(channel);
        return c.sentences + c.badChecksum + c.noChecksum + c.unidentified + c.overLong + c.abandoned + c.replay;
    }

    // Decodes a sentence given without "*hh" on a channel, with its checksum and CR LF.
    static int Feed(const std::string& sentence, int channel = 0, int queue = -1) {
        return DecodeSentences(channel, queue, WithNmeaChecksum(sentence));
    }
};

}  // namespace korvan::sentences::test
