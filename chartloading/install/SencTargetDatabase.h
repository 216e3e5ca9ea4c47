#pragma once
// The SENC database that a SENC job on a chart source builds or installs, named as the chart
// loading window detaches it from the chart views before the job and attaches it again after:
// "AIO" for an AIO exchange set; else the name the chart toolkit gives the source, looked at in
// this order: a Navtor medium (its ready SENC database, or the database its ENC data become),
// a ready SENC database folder, an ENC exchange set in the folder or in its "ENC_ROOT".
// Empty when the toolkit is not there or does not recognise the source. Main thread.

#include <string>

namespace sorna {
class NavtorS63Manager;
}

namespace korvan::chartloading {

inline constexpr const char* kAioDatabase = "AIO";

std::string SencTargetDatabase(sorna::NavtorS63Manager* facade, const std::string& source, bool aioSet);

}  // namespace korvan::chartloading
