#pragma once
// Copies of whole files, made by the kernel (copy_file_range, else sendfile) without passing
// the bytes through the program, several files at a time. No copy writes through a link: a
// destination that is a link is refused. Nothing is synced: like cp, the copies reach the disk
// when the system writes them back.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace korvan::chartimport {

struct FileCopy {
    std::filesystem::path from;
    std::filesystem::path to;  // replaced when it exists; takes the permissions of `from`
};

// At most this many files are copied at once.
inline constexpr unsigned kParallelFileCopies = 4;

// The kernel is asked for at most this much of a file at a time, so that progress can be told.
inline constexpr std::uintmax_t kCopyStepBytes = 8u << 20;

// Told the bytes copied so far, growing, on the thread that called CopyFiles, while the copies
// run (after steps of at most kCopyStepBytes). What it throws ends the copies not yet begun and
// leaves CopyFiles once the running ones are done.
using CopiedBytes = std::function<void(std::uintmax_t bytesCopied)>;

// Copies each file; the first failure stops the copies not yet begun, and its sentence
// ("cannot copy <from>: <reason>") is given back. Empty when every copy succeeded.
std::string CopyFiles(const std::vector<FileCopy>& copies, const CopiedBytes& progress = {});

}  // namespace korvan::chartimport
