#pragma once
// What the benchmarks that write inputs of their own share: a scratch folder of this process
// under the temporary folder, removed with its object, and the machine's one-minute load
// average that goes beside each figure.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace korvan::bench {

// "<temporary folder>/korvan-bench-<name>-<pid>", made at once.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("korvan-bench-" + name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline double LoadAverage()
{
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

}  // namespace korvan::bench
