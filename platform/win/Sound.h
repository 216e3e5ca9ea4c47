#pragma once
// Wave sounds: the alarm and warning sounds of the program, played on ALSA.
//
// `Play(file)` returns at once; a player thread reads the file and plays it, and a new Play
// stops the sound still playing, as the Windows asynchronous sound call does. Only PCM wave
// files (8 or 16 bits, mono or stereo) are read, by a RIFF reader of our own. The PCM device
// comes from Platform.ini [Sound] Pcm; the "null" device plays into nothing (tests).

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace korvan::win {

// The samples of one PCM wave file.
struct WaveSound {
    int channels = 0;       // 1 or 2
    int sampleRate = 0;     // Hz
    int bitsPerSample = 0;  // 8 (unsigned) or 16 (signed, little-endian)
    std::vector<uint8_t> samples;  // interleaved frames
    std::size_t FrameCount() const;
};

// Reads a RIFF "WAVE" file with a PCM "fmt " chunk and its "data" chunk; other chunks are
// skipped. nullopt when the bytes are not such a file; `error` then says why. A data chunk
// that claims more bytes than there are is cut to what is there.
std::optional<WaveSound> ParseWave(std::span<const uint8_t> bytes, std::string* error = nullptr);
std::optional<WaveSound> ReadWaveFile(const std::filesystem::path& file, std::string* error = nullptr);

// Plays sounds without waiting for them.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Stops what is playing and starts `file`; returns at once.
    virtual void Play(const std::filesystem::path& file) = 0;
};

// ALSA library messages go to our trace instead of standard error (a machine without a sound
// card would print them at every sound). Installed once; any thread.
void QuietAlsaErrors();

// The player on an ALSA PCM device, with its own thread, stopped and joined by the destructor.
class AlsaSoundPlayer final : public SoundPlayer {
public:
    // `pcmDevice` empty: the device of Platform.ini [Sound] Pcm.
    explicit AlsaSoundPlayer(std::string pcmDevice = {});
    ~AlsaSoundPlayer() override;
    AlsaSoundPlayer(const AlsaSoundPlayer&) = delete;
    AlsaSoundPlayer& operator=(const AlsaSoundPlayer&) = delete;

    void Play(const std::filesystem::path& file) override;

    // Sounds finished (played to the end, stopped or failed), for tests and diagnostics.
    uint64_t SoundsDone() const;
    // Sounds that could not be read or played (each is logged).
    uint64_t SoundsFailed() const;
    // Waits until `count` sounds are done or `timeout` runs out; true when they are.
    bool WaitSoundsDone(uint64_t count, std::chrono::milliseconds timeout) const;

private:
    void Run(std::stop_token stop);
    bool PlayOne(const std::filesystem::path& file, std::stop_token stop);
    bool Interrupted(std::stop_token stop);

    std::string device_;
    mutable std::mutex mutex_;
    mutable std::condition_variable_any cv_;
    std::optional<std::filesystem::path> pending_;
    uint64_t done_ = 0;
    uint64_t failed_ = 0;
    std::jthread thread_;  // last: started after the members it uses
};

}  // namespace korvan::win
