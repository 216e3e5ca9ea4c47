#pragma once
// Copies of whole files, made by the kernel (copy_file_range, else sendfile) without passing
// the bytes through the program, several files at a time. No copy writes through a link: a
// destination that is a link is refused. Nothing is synced: like cp, the copies reach the disk
// when the system writes them back.

#include <filesystem>
#include <string>
#include <vector>

namespace korvan::chartimport {

struct FileCopy {
    std::filesystem::path from;
    std::filesystem::path to;  // replaced when it exists; takes the permissions of `from`
};

// At most this many files are copied at once.
inline constexpr unsigned kParallelFileCopies = 4;

// Copies each file; the first failure stops the copies not yet begun, and its sentence
// ("cannot copy <from>: <reason>") is given back. Empty when every copy succeeded.
std::string CopyFiles(const std::vector<FileCopy>& copies);

}  // namespace korvan::chartimport
