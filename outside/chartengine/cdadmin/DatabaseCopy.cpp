#include "outside/chartengine/cdadmin/DatabaseCopy.h"

#include <fstream>
#include <vector>

#include "outside/chartengine/cdadmin/CDAdmin.h"

namespace ce {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kChunkBytes = 1 << 20;

[[noreturn]] void fail(const char* what, const fs::path& file)
{
    throw fs::filesystem_error(what, file, std::make_error_code(std::errc::io_error));
}

}  // namespace

void CopyMediumDatabase(const MediumContents& contents, const fs::path& target, const CopyProgress& progress)
{
    fs::create_directories(target.parent_path());
    if (!fs::create_directory(target)) fail("copy target exists", target);
    const std::uintmax_t total = contents.bytes ? contents.bytes : 1;
    std::uintmax_t done = 0;
    int32_t reported = 0;
    if (progress) progress(0);
    std::vector<char> chunk(kChunkBytes);
    for (const fs::path& file : contents.files) {
        const fs::path to = target / fs::relative(file, contents.databaseFolder);
        fs::create_directories(to.parent_path());
        std::ifstream in(file, std::ios::binary);
        std::ofstream out(to, std::ios::binary | std::ios::trunc);
        if (!in) fail("cannot read", file);
        if (!out) fail("cannot write", to);
        while (in) {
            in.read(chunk.data(), std::streamsize(chunk.size()));
            const std::streamsize got = in.gcount();
            if (got <= 0) break;
            if (!out.write(chunk.data(), got)) fail("cannot write", to);
            done += std::uintmax_t(got);
            const int32_t percent = int32_t(std::min<std::uintmax_t>(99, done * 100 / total));
            if (progress && percent > reported) progress(reported = percent);
        }
        if (in.bad()) fail("cannot read", file);
        out.close();
        if (!out) fail("cannot write", to);
    }
    fs::copy_file(contents.descriptorFile, target / kMediumDescriptorFile);
    if (progress) progress(100);
}

}  // namespace ce
