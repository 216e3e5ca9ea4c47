#pragma once
// The process that decodes forecast files. ecCodes trusts what a file says of itself: a damaged
// message can make it read beyond its buffers or stop the program. So files are decoded in a
// child process made for it (forked at the first decoding and kept for the next ones, so that
// ecCodes' descriptions of the message forms are read once; made again when one has ended),
// which hands back the messages; when the child ends on a file, or
// gives no sign for kSilenceSeconds, that file is refused and the program goes on. The child
// may take a few gigabytes more than it has at its start, no more.

#include <filesystem>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

#include "outside/chartengine/weather/GribMessage.h"
#include "outside/chartengine/weather/WeatherVocabulary.h"

namespace ce::weather {

class GribDecoderProcess {
public:
    static constexpr int kSilenceSeconds = 60;
    static GribDecoderProcess& instance();
    ~GribDecoderProcess();

    struct Answer {
        // S_OK; E_WEATHER_WRONG_FORMAT, E_WEATHER_NO_ACCESS as the reading answers, or when the
        // child ended on the file; E_WEATHER_NO_COMPONENT when no child can be made.
        HRESULT code = korvan::win::S_OK;
        std::string detail;
        std::vector<RawMessage> messages;
    };
    // One file at a time; from any thread.
    Answer decode(const std::filesystem::path& file);

private:
    GribDecoderProcess() = default;
    bool start();
    void stop();
    std::mutex lock_;
    int socket_ = -1;
    pid_t child_ = -1;
};

}  // namespace ce::weather
