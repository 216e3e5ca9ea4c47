#pragma once
// The text of today's dead-reckoning log in a program folder, empty when there is none.

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "navtools/marcalc/DrLog.h"

namespace korvan::mainwindow::test {

inline std::string TodaysDrLog(const std::filesystem::path& programFolder)
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    std::ifstream in(navtools::marcalc::DrLogFile(programFolder, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday),
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace korvan::mainwindow::test
