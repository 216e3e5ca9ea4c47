/*
 * The folder exists as long as its object: the constructor makes it under a unique name and the
 * destructor removes it.
 */
#pragma once
// A private temporary folder of the import, removed with its contents.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace ce::import {

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ce-import-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        // mkdtemp has replaced the XXXXXX in place, so pattern now holds the real name.
        path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        // The error_code overload reports failure without throwing from the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace ce::import
