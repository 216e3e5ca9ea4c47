#pragma once
// A serial line in memory, for tests of what a pseudo-terminal cannot show: line errors, DTR,
// break, and a line that stops taking bytes. Thread-safe.

#include <mutex>
#include <string>
#include <vector>

#include "platform/serial/SerialLine.h"

namespace korvan::serial {

class FakeSerialLine final : public SerialLine {
public:
    // What the far end sends.
    void Feed(const std::string& bytes);
    void InjectLineErrors(const LineErrors& errors);
    // At most this many more bytes are taken by writes (a stalled line); -1: no limit.
    void LimitWrites(int bytes);
    // The device is gone: from now on waiting bytes and reads answer -1, writes take nothing.
    void Vanish();

    std::string Written() const;
    bool Dtr() const;
    bool Break() const;
    int PurgeCount() const;
    // Every DTR change in order (true raised, false dropped).
    std::vector<bool> DtrChanges() const;

    int BytesWaiting() override;
    int Read(char* buffer, int maxBytes) override;
    int Write(const char* data, int length, std::chrono::milliseconds timeout) override;
    void Purge() override;
    bool SetBreak(bool on) override;
    bool SetDtr(bool on) override;
    LineErrors TakeLineErrors() override;

private:
    mutable std::mutex mutex_;
    std::string input_;
    std::string output_;
    LineErrors errors_{};
    int writeLimit_ = -1;
    bool dtr_ = true;
    bool break_ = false;
    int purges_ = 0;
    bool gone_ = false;
    std::vector<bool> dtrChanges_;
};

}  // namespace korvan::serial
