#pragma once
// The hidden folders the builder works in: beside a database (or its kept ENC data) it builds
// ".<name>.<kind>-<pid>-<n>" and renames it into place when complete. A work folder is locked
// (flock) by the process that made it for as long as it works in it, so that a folder left by a
// process that was killed or crashed is told from one a running build uses, whatever the
// process numbers of later processes are.

#include <filesystem>

namespace sdk::gdb::senc {

// A new, empty, locked work folder beside `target` (its parent folder must exist); removed with
// its content when the object ends unless released. `kind` names the work: "build", "cells",
// "enc", "copy" or "old".
class WorkFolder {
public:
    WorkFolder(const std::filesystem::path& target, const char* kind);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Keeps the folder (now renamed into place) and gives up its lock.
    void release();

private:
    std::filesystem::path path_;
    int lock_ = -1;
};

// Removes the work folders in `folder` that no running process holds. A left "old" folder, the
// database a swap had moved aside, goes back in place when its database is missing. Returns the
// number of work folders put away.
int RemoveLeftoverWorkFolders(const std::filesystem::path& folder);

}  // namespace sdk::gdb::senc
