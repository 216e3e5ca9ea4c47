#pragma once
// Test helper: a window grabbed under the day and the night colour scheme into
// <KORVAN_TEST_BINARY_DIR>/review/<name>-day.png and -night.png; the day scheme is restored.
// False when a grab gave no picture.

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/colours/ColourScheme.h"

namespace korvan::test {

inline bool GrabAtDayAndNight(QWidget& window, const std::string& name)
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const auto folder = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(folder);
    bool ok = true;
    for (int scheme : {korvan::core::kSchemeDay, korvan::core::kSchemeNight}) {
        korvan::core::SourceColours chart;
        if (scheme == korvan::core::kSchemeNight) chart.background = 0x201010, chart.text = 0x60A0A0;
        korvan::core::ApplyColourScheme(scheme, korvan::core::kPresInt1, chart);
        QApplication::processEvents();
        const QImage image = window.grab().toImage();
        ok = ok && !image.isNull();
        image.save(QString::fromStdString((folder / (name + (scheme == korvan::core::kSchemeDay ? "-day.png" : "-night.png"))).string()));
    }
    korvan::core::ApplyColourScheme(korvan::core::kSchemeDay, korvan::core::kPresInt1, {});
    return ok;
}

}  // namespace korvan::test
