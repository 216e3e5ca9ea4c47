/*
 * Gives a test its own program folder through environment variables, reads and writes files, and
 * finds optional outside data. The folder object saves each variable before overwriting it and
 * puts it back when it goes. The environment belongs to the whole process, so nested folder
 * objects must end in reverse order.
 */
#include "tests/TestSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace korvan::test {

TempProgramFolder::TempProgramFolder() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = fs::temp_directory_path() / ("korvan-test-" + std::to_string(rd()));
        std::error_code ec;
        // create_directory returns false for a folder that is there already, so a number in use
        // leads to another draw instead of a shared folder.
        if (fs::create_directory(candidate, ec)) {
            path_ = candidate;
            break;
        }
    }
    if (path_.empty()) throw std::runtime_error("cannot create a temporary program folder");
    // A sibling, so that the program folder itself starts empty: "korvan-test-42" gets
    // "korvan-test-42.user" beside it. Only the names are set here; the folders are not created.
    userFolders_ = path_.string() + ".user";
    Set("KORVAN_HOME", path_);
    Set("XDG_DATA_HOME", userFolders_ / "data");
    Set("XDG_CACHE_HOME", userFolders_ / "cache");
}

void TempProgramFolder::Set(const char* name, const fs::path& value) {
    // Only the pointer to the name is kept, so it must outlive the object, as a literal does.
    // `had` tells an unset variable from an empty one.
    SavedVariable old{name};
    if (const char* was = std::getenv(name)) {
        old.had = true;
        old.value = was;
    }
    saved_.push_back(old);
    ::setenv(name, value.c_str(), 1);
}

TempProgramFolder::~TempProgramFolder() {
    // Backwards, so that a variable set twice ends with the value it had first.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->had)
            ::setenv(it->name, it->value.c_str(), 1);
        else
            ::unsetenv(it->name);
    }
    if (std::getenv("KORVAN_KEEP_TEST_FOLDERS") == nullptr) {
        // With an error code remove_all reports a failed removal without throwing a filesystem
        // error out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
        fs::remove_all(userFolders_, ec);
    }
}

fs::path TempProgramFolder::write(const fs::path& rel, const std::string& bytes) const {
    const fs::path full = path_ / rel;
    fs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened is caught here too.
    if (!out) throw std::runtime_error("cannot write test file " + full.string());
    return full;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

fs::path sharedDataRoot() {
    const char* root = std::getenv("KORVAN_SHARED_DATA");
    if (root == nullptr || *root == '\0') return {};
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return {};
    return fs::path(root);
}

fs::path sharedDataFile(const fs::path& rel) {
    const fs::path root = sharedDataRoot();
    if (root.empty()) return {};
    std::error_code ec;
    if (!fs::exists(root / rel, ec)) return {};
    return root / rel;
}

std::string sharedDataMissing(const fs::path& rel) {
    if (sharedDataRoot().empty())
        return "KORVAN_SHARED_DATA is not set; skipping the test that needs " + rel.string();
    return "shared data missing: " + (sharedDataRoot() / rel).string();
}

int fuzzRounds(int rounds) {
    const char* scale = std::getenv("KORVAN_FUZZ_SCALE");
    const long times = scale != nullptr ? std::strtol(scale, nullptr, 10) : 1;
    // Text that is no number gives 0 and leaves `rounds` as it is, as does a scale of a million or
    // more. With a 64-bit long, 5000 rounds times 500000 is 2500000000 and is cut to 2147483647.
    return times > 1 && times < 1'000'000 ? int(std::min<long>(long(rounds) * times, INT32_MAX)) : rounds;
}

}  // namespace korvan::test
