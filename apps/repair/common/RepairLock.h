#pragma once
// One repair at a time on a program folder: the repair wizard holds its lock while it runs and
// the rebuild program its own while it rebuilds (its temporary folder is one for all data
// folders), so that a second copy started on the same program folder refuses instead of
// working on files the first one is changing. The locks are freed by the system when the
// holder ends, however it ends.

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/win/Sync.h"

namespace korvan::repair {

// The lock of `program` ("Lavendo", "LavendoHelper") on the program folder, or nullptr when
// another copy holds it.
std::unique_ptr<win::NamedMutex> TakeRepairLock(std::string_view program, const std::filesystem::path& programFolder);

}  // namespace korvan::repair
