/*
 * Keeps both directions of a line in two strings: Feed fills the one that Read empties from the
 * front, and Write appends to the one that Written shows. Each method takes the one mutex, so a
 * test may feed or inspect while another thread reads and writes.
 */
#include "platform/serial/FakeSerialLine.h"

#include <algorithm>
#include <cstring>

namespace korvan::serial {

void FakeSerialLine::Feed(const std::string& bytes) {
    std::lock_guard lock(mutex_);
    input_ += bytes;
}

void FakeSerialLine::InjectLineErrors(const LineErrors& e) {
    std::lock_guard lock(mutex_);
    // Errors add up until TakeLineErrors fetches them, so several injections before one fetch are
    // reported as a sum.
    errors_.frame += e.frame;
    errors_.overrun += e.overrun;
    errors_.parity += e.parity;
    errors_.breaks += e.breaks;
}

void FakeSerialLine::LimitWrites(int bytes) {
    std::lock_guard lock(mutex_);
    writeLimit_ = bytes;
}

std::string FakeSerialLine::Written() const {
    std::lock_guard lock(mutex_);
    return output_;
}

bool FakeSerialLine::Dtr() const {
    std::lock_guard lock(mutex_);
    return dtr_;
}

bool FakeSerialLine::Break() const {
    std::lock_guard lock(mutex_);
    return break_;
}

int FakeSerialLine::PurgeCount() const {
    std::lock_guard lock(mutex_);
    return purges_;
}

std::vector<bool> FakeSerialLine::DtrChanges() const {
    std::lock_guard lock(mutex_);
    return dtrChanges_;
}

void FakeSerialLine::Vanish() {
    std::lock_guard lock(mutex_);
    gone_ = true;
}

int FakeSerialLine::BytesWaiting() {
    std::lock_guard lock(mutex_);
    // Input fed before Vanish stays stored but can no longer be seen or read.
    return gone_ ? -1 : static_cast<int>(input_.size());
}

int FakeSerialLine::Read(char* buffer, int maxBytes) {
    std::lock_guard lock(mutex_);
    if (gone_) return -1;
    const int n = std::min<int>(maxBytes, static_cast<int>(input_.size()));
    if (n <= 0) return 0;
    std::memcpy(buffer, input_.data(), static_cast<size_t>(n));
    input_.erase(0, static_cast<size_t>(n));
    return n;
}

int FakeSerialLine::Write(const char* data, int length, std::chrono::milliseconds) {
    std::lock_guard lock(mutex_);
    if (gone_) return 0;
    int n = length;
    // The limit is a budget used up across calls: with 5 set, a write of 3 takes 3, the next of 3
    // takes 2 and later ones take 0. A short write returns at once; the time-out is not waited
    // for.
    if (writeLimit_ >= 0) {
        n = std::min(n, writeLimit_);
        writeLimit_ -= n;
    }
    output_.append(data, static_cast<size_t>(n));
    return n;
}

void FakeSerialLine::Purge() {
    std::lock_guard lock(mutex_);
    // Only unread input is dropped; the record of what was written stays for Written.
    input_.clear();
    ++purges_;
}

bool FakeSerialLine::SetBreak(bool on) {
    std::lock_guard lock(mutex_);
    break_ = on;
    return true;
}

bool FakeSerialLine::SetDtr(bool on) {
    std::lock_guard lock(mutex_);
    dtr_ = on;
    // Each call is recorded, even one that leaves the level as it was.
    dtrChanges_.push_back(on);
    return true;
}

LineErrors FakeSerialLine::TakeLineErrors() {
    std::lock_guard lock(mutex_);
    const LineErrors e = errors_;
    errors_ = {};
    return e;
}

}  // namespace korvan::serial
