#pragma once
// Pictures of windows for looking at: the window colours of the day or night scheme, and a grab
// saved under KORVAN_KEEP_PNG when that folder is given.

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/colours/ColourScheme.h"

namespace korvan::mainwindow::test {

// The window colours of a scheme, with the night chart's background and text.
inline void SetWindowScheme(int scheme)
{
    core::SourceColours source;
    if (scheme == core::kSchemeNight) {
        source.background = 0x080808;
        source.text = 0x405050;
    }
    core::ApplyColourScheme(scheme, core::kPresS52, source);
    QApplication::processEvents();
}

inline void KeepGrab(QWidget& window, const char* name)
{
    const char* keep = std::getenv("KORVAN_KEEP_PNG");
    if (keep == nullptr) return;
    std::filesystem::create_directories(keep);
    EXPECT_TRUE(window.grab().save(QString(keep) + "/" + name));
}

// The window grabbed by day as "<name>-day.png" and at night as "<name>-night.png"; the day
// scheme is back afterwards.
inline void KeepDayAndNight(QWidget& window, const std::string& name)
{
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        SetWindowScheme(scheme);
        KeepGrab(window, (name + (scheme == core::kSchemeNight ? "-night.png" : "-day.png")).c_str());
    }
    SetWindowScheme(core::kSchemeDay);
}

// The window grabbed by day as "<name>-day.png" and at night as "<name>-night.png" into the
// review folder ($KORVAN_TEST_BINARY_DIR/review); the day scheme is back afterwards.
inline void ReviewDayAndNight(QWidget& window, const std::string& name)
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(folder);
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        SetWindowScheme(scheme);
        const std::string file = name + (scheme == core::kSchemeNight ? "-night.png" : "-day.png");
        EXPECT_TRUE(window.grab().save(QString::fromStdString((folder / file).string()))) << file;
    }
    SetWindowScheme(core::kSchemeDay);
}

}  // namespace korvan::mainwindow::test
