/*
 * Reads PCM wave files and plays them on ALSA from one background thread. Play leaves a path in a
 * single pending slot and wakes the thread; Run takes it out, and PlayOne parses the file, opens
 * the device and writes the samples in short pieces, looking between them for a stop or a newer
 * path. The mutex guards the slot and the two counters, and one condition variable serves both the
 * thread waiting for work and callers waiting in WaitSoundsDone.
 */
#include "platform/win/Sound.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/win/PlatformIni.h"
#include "platform/win/Trace.h"

namespace korvan::win {
namespace {

uint32_t ReadLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadLe16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Returns nullopt so that a parser can store the reason and leave in one statement; error may be
// null.
std::nullopt_t Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

// Longer messages are cut to fit the buffers. The text of err is added only when it is not zero,
// as ALSA also reports problems without an error code.
void AlsaErrorHandler(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    if (!TraceEnabled()) return;
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    char where[160];
    std::snprintf(where, sizeof where, "ALSA %s:%d %s", file ? file : "", line, function ? function : "");
    Trace(where, err ? std::string(text) + ": " + snd_strerror(err) : std::string(text));
}

}  // namespace

std::size_t WaveSound::FrameCount() const {
    const int frameBytes = channels * bitsPerSample / 8;
    return frameBytes > 0 ? samples.size() / std::size_t(frameBytes) : 0;
}

std::optional<WaveSound> ParseWave(std::span<const uint8_t> bytes, std::string* error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF WAVE file");
    WaveSound sound;
    bool haveFormat = false;
    std::size_t at = 12;
    // A chunk is a four-byte name, a four-byte size and the body, so fewer than 8 bytes left
    // cannot start another one.
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const std::size_t size = ReadLe32(chunk + 4);
        const std::size_t body = at + 8;
        const std::size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) return Fail(error, "short fmt chunk");
            const uint8_t* f = bytes.data() + body;
            if (ReadLe16(f) != 1) return Fail(error, "not PCM");
            sound.channels = ReadLe16(f + 2);
            sound.sampleRate = int(ReadLe32(f + 4));
            sound.bitsPerSample = ReadLe16(f + 14);
            if (sound.channels < 1 || sound.channels > 2) return Fail(error, "unsupported channel count");
            if (sound.bitsPerSample != 8 && sound.bitsPerSample != 16) return Fail(error, "unsupported sample width");
            // This range also catches sizes above the int range, which turn negative in the
            // conversion, and it keeps the 50 ms piece in PlayOne above zero frames.
            if (sound.sampleRate < 1000 || sound.sampleRate > 192000) return Fail(error, "unsupported sample rate");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return Fail(error, "data chunk before fmt chunk");
            const std::size_t take = std::min(size, available);
            sound.samples.assign(bytes.begin() + std::ptrdiff_t(body), bytes.begin() + std::ptrdiff_t(body + take));
            const std::size_t frameBytes = std::size_t(sound.channels * sound.bitsPerSample / 8);
            // Drops a partial last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame, become 8.
            // The division is sound because the format checks above leave frameBytes at 1, 2 or 4.
            sound.samples.resize(sound.samples.size() / frameBytes * frameBytes);
            return sound;
        }
        if (size > available) break;
        // A body of 5 bytes at offset 20 is followed by one pad byte, so the next chunk starts at
        // 26.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return Fail(error, haveFormat ? "no data chunk" : "no fmt chunk");
}

std::optional<WaveSound> ReadWaveFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(error, "cannot open the file");
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseWave(bytes, error);
}

void QuietAlsaErrors() {
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(&AlsaErrorHandler); });
}

AlsaSoundPlayer::AlsaSoundPlayer(std::string pcmDevice) : device_(std::move(pcmDevice)) {
    QuietAlsaErrors();
    if (device_.empty()) device_ = LoadPlatformSettings().soundPcm;
    // Reached when neither the caller nor Platform.ini names a device; "default" is ALSA's own
    // name for the usual one.
    if (device_.empty()) device_ = "default";
    thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

AlsaSoundPlayer::~AlsaSoundPlayer() {
    thread_.request_stop();
    // The thread may be waiting for a file or playing one. The stop request ends the wait, and
    // Interrupted notices it between two pieces of sound.
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AlsaSoundPlayer::Play(const std::filesystem::path& file) {
    {
        std::lock_guard lock(mutex_);
        // The slot holds one path, so a second Play before the thread wakes replaces the first,
        // which is then neither played nor counted.
        pending_ = file;
    }
    cv_.notify_all();
}

uint64_t AlsaSoundPlayer::SoundsDone() const {
    std::lock_guard lock(mutex_);
    return done_;
}

uint64_t AlsaSoundPlayer::SoundsFailed() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

bool AlsaSoundPlayer::WaitSoundsDone(uint64_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, timeout, [&] { return done_ >= count; });
}

// Only looks at the pending path and leaves it in place, so that Run picks it up as the next
// sound.
bool AlsaSoundPlayer::Interrupted(std::stop_token stop) {
    if (stop.stop_requested()) return true;
    std::lock_guard lock(mutex_);
    return pending_.has_value();
}

void AlsaSoundPlayer::Run(std::stop_token stop) {
    while (!stop.stop_requested()) {
        std::filesystem::path file;
        {
            std::unique_lock lock(mutex_);
            if (!cv_.wait(lock, stop, [&] { return pending_.has_value(); })) return;
            file = std::move(*pending_);
            pending_.reset();
        }
        // Called without the lock, so Play and the counters stay usable while a sound runs.
        const bool ok = PlayOne(file, stop);
        {
            std::lock_guard lock(mutex_);
            ++done_;
            if (!ok) ++failed_;
        }
        // Wakes callers in WaitSoundsDone, whose condition has just changed.
        cv_.notify_all();
    }
}

bool AlsaSoundPlayer::PlayOne(const std::filesystem::path& file, std::stop_token stop) {
    std::string error;
    const std::optional<WaveSound> sound = ReadWaveFile(file, &error);
    if (!sound) {
        LogError("AlsaSoundPlayer::Play", file.string() + ": " + error);
        return false;
    }
    snd_pcm_t* pcm = nullptr;
    int rc = snd_pcm_open(&pcm, device_.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
    if (rc < 0) {
        LogError("AlsaSoundPlayer::Play", "cannot open sound device " + device_ + ": " + snd_strerror(rc));
        return false;
    }
    const snd_pcm_format_t format = sound->bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    // The last two arguments let ALSA resample when the device lacks this rate and ask for a
    // latency of 200000 microseconds, or 0.2 s.
    rc = snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, unsigned(sound->channels),
                            unsigned(sound->sampleRate), 1, 200000);
    bool ok = rc >= 0;
    if (!ok) LogError("AlsaSoundPlayer::Play", std::string("sound device refuses the format: ") + snd_strerror(rc));
    const std::size_t frameBytes = std::size_t(sound->channels * sound->bitsPerSample / 8);
    const std::size_t frames = sound->FrameCount();
    // At 44100 Hz a piece is 2205 frames.
    const std::size_t chunk = std::size_t(sound->sampleRate) / 20;  // 50 ms between looks at a stop
    std::size_t at = 0;
    while (ok && at < frames) {
        if (Interrupted(stop)) {
            // Drop discards what is still buffered, so the old sound ends at once. Being
            // interrupted counts as done, not as failed.
            snd_pcm_drop(pcm);
            snd_pcm_close(pcm);
            return true;
        }
        const std::size_t count = std::min(chunk, frames - at);
        snd_pcm_sframes_t written = snd_pcm_writei(pcm, sound->samples.data() + at * frameBytes, count);
        // Recover returns 0 after it has dealt with an underrun or a suspend; at then stays where
        // it is and the same piece is written again.
        if (written < 0) written = snd_pcm_recover(pcm, int(written), 1);
        if (written < 0) {
            LogError("AlsaSoundPlayer::Play", std::string("sound write failed: ") + snd_strerror(int(written)));
            ok = false;
            break;
        }
        at += std::size_t(written);
    }
    // The last frames are still in the device buffer when the loop ends; closing without the drain
    // would cut off the end of the sound.
    if (ok) snd_pcm_drain(pcm);
    snd_pcm_close(pcm);
    return ok;
}

}  // namespace korvan::win
