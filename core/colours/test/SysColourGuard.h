#pragma once
// Saves the system colour table and the application palette, and puts both back when it goes,
// so that a test that applies a colour scheme leaves the next test the look it found.

#include "core/colours/SysColours.h"

#include <QApplication>
#include <QPalette>

#include <vector>

namespace korvan::core::test {

class SysColourGuard {
public:
    SysColourGuard() : table_(SysColours()), palette_(QApplication::palette()) {}
    ~SysColourGuard() {
        std::vector<int> all;
        for (int i = 0; i < kSysColourCount; ++i) all.push_back(i);
        SetSysColors(all, table_.colour);
        QApplication::setPalette(palette_);
    }
    SysColourGuard(const SysColourGuard&) = delete;
    SysColourGuard& operator=(const SysColourGuard&) = delete;

private:
    SysColourTable table_;
    QPalette palette_;
};

}  // namespace korvan::core::test
