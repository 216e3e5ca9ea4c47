/*
 * Builds small RIFF/WAVE images in memory and checks what ParseWave makes of them: the fields it
 * reads, a data chunk cut to whole frames, and refusals that must come with an error text. The
 * same builder supplies the file that AlsaSoundPlayer plays on ALSA's "null" device. There the
 * test waits for a count of finished sounds before it reads the failure count.
 */
#include "platform/win/Sound.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/TestSupport.h"

namespace korvan::win {
namespace {

// Least significant byte first, as RIFF stores numbers: 400 (0x190) goes out as 90 01 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i))); }
void Put16(std::vector<uint8_t>& b, uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); }
void PutTag(std::vector<uint8_t>& b, const char* t) { b.insert(b.end(), t, t + 4); }

// A PCM wave with an extra chunk of odd size before "fmt " (padded), and `dataBytes` of data.
std::vector<uint8_t> MakeWave(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                              uint32_t dataBytes, uint32_t claimedDataBytes) {
    std::vector<uint8_t> b;
    // The RIFF size stays 0, so these tests pass only while the reader does not rely on it.
    PutTag(b, "RIFF"); Put32(b, 0); PutTag(b, "WAVE");
    // The chunk claims 3 bytes and the fourth is its pad; a reader that skips just 3 looks for
    // "fmt " one byte early.
    PutTag(b, "LIST"); Put32(b, 3); b.insert(b.end(), {1, 2, 3, 0});
    PutTag(b, "fmt "); Put32(b, 16); Put16(b, format); Put16(b, channels); Put32(b, rate);
    Put32(b, rate * channels * bits / 8); Put16(b, uint16_t(channels * bits / 8)); Put16(b, bits);
    PutTag(b, "data"); Put32(b, claimedDataBytes);
    for (uint32_t i = 0; i < dataBytes; ++i) b.push_back(uint8_t(i * 37));
    return b;
}

TEST(WaveReader, ReadsPcmAndSkipsOtherChunks) {
    const auto wave = ParseWave(MakeWave(1, 2, 22050, 16, 400, 400));
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->channels, 2);
    EXPECT_EQ(wave->sampleRate, 22050);
    EXPECT_EQ(wave->bitsPerSample, 16);
    // 400 bytes at 2 channels of 2 bytes each make 100 frames.
    EXPECT_EQ(wave->FrameCount(), 100u);
    EXPECT_EQ(wave->samples[1], 37);
}

TEST(WaveReader, CutsAShortDataChunkToWholeFrames) {
    // The header claims 100000 bytes but 301 follow; a mono 16-bit frame takes 2, so the odd last
    // byte goes and 300 stay.
    const auto wave = ParseWave(MakeWave(1, 1, 8000, 16, 301, 100000));
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->samples.size(), 300u);
}

TEST(WaveReader, RefusesWhatItCannotPlay) {
    struct Case { const char* what; std::vector<uint8_t> bytes; };
    std::vector<uint8_t> notRiff = MakeWave(1, 1, 8000, 8, 10, 10);
    notRiff[0] = 'X';
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", notRiff},
        {"compressed", MakeWave(2, 1, 8000, 8, 10, 10)},
        {"24 bits", MakeWave(1, 1, 8000, 24, 30, 30)},
        {"six channels", MakeWave(1, 6, 8000, 16, 24, 24)},
        {"no rate", MakeWave(1, 1, 0, 16, 24, 24)},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseWave(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(AlsaSoundPlayer, PlaysOnTheNullDeviceAndReportsAMissingFile) {
    test::TempProgramFolder folder;
    const auto file = folder.path() / "new_alarm.wav";
    const auto bytes = MakeWave(1, 1, 8000, 16, 1600, 1600);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Play gets its path.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    AlsaSoundPlayer player("null");
    player.Play(file);
    // The awaited count covers the player's whole life and includes failed sounds, hence 2 after
    // the missing file.
    ASSERT_TRUE(player.WaitSoundsDone(1, std::chrono::seconds(5)));
    EXPECT_EQ(player.SoundsFailed(), 0u);
    player.Play(folder.path() / "missing.wav");
    ASSERT_TRUE(player.WaitSoundsDone(2, std::chrono::seconds(5)));
    EXPECT_EQ(player.SoundsFailed(), 1u);
}

}  // namespace
}  // namespace korvan::win
