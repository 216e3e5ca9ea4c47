#pragma once
// A station file's harmonic constants as bytes, as the reading process hands them to the
// program: written by the child process that reads the file through libtcd, read back by the
// program, which checks every count, index and length against what it received.

#include <memory>
#include <string>
#include <string_view>

#include "outside/tideserver/TideDatabase.h"

namespace korvan::tideserver {

std::string WriteTideDatabase(const TideDatabase& database);

// The database the bytes hold (its file and its index by number not set); none, with the
// reason in `error`, for bytes that do not hold a whole and consistent one.
std::shared_ptr<TideDatabase> ReadTideDatabase(std::string_view bytes, std::string& error);

}  // namespace korvan::tideserver
