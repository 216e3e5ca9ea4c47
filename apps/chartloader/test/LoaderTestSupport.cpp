/*
 * Sets up a program folder that tests can start in and saves pictures of windows. One authority is
 * written per process, on the first call of TestAuthority(), into a temporary folder named by the
 * process id. PrepareSystemFolder then copies its administrator certificate into the home folder
 * it is given, so sets signed through TestAuthority() belong to the certificate found there.
 */
#include "apps/chartloader/test/LoaderTestSupport.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "chartimport/files/FileCrc32.h"

namespace korvan::chartloader::test {

namespace fs = std::filesystem;

namespace {

// The test authority's folder for the life of the test program: removed as the program ends,
// by the process that made it (not by a forked copy that ends first).
struct AuthorityFolder {
    const pid_t owner = ::getpid();
    const fs::path path = fs::temp_directory_path() / ("chartivo-authority-" + std::to_string(owner));
    ~AuthorityFolder()
    {
        std::error_code ec;
        if (::getpid() == owner) fs::remove_all(path, ec);
    }
};

}  // namespace

const s63gen::TestAuthority& TestAuthority()
{
    // Constructed before the authority and so destroyed after it: the files stay for as long as
    // the authority object lives.
    static const AuthorityFolder folder;
    static const s63gen::TestAuthority authority = s63gen::WriteTestAuthority(folder.path);
    return authority;
}

void PrepareSystemFolder(const fs::path& home)
{
    const fs::path crt = home / "S63SYS/CERT/IHO.CRT";
    fs::create_directories(crt.parent_path());
    fs::copy_file(TestAuthority().administratorCertificate, crt, fs::copy_options::overwrite_existing);
    uint32_t crc = 0;
    ASSERT_EQ(chartimport::CalcFileCrc32(crc, crt), 0);
    // Both markers take the checksum just computed from the copied file, so they are written after
    // the copy.
    for (const char* marker : {"IHO.LOADED", "IHO.TRUSTED"})
        std::ofstream(crt.parent_path() / marker, std::ios::binary) << chartimport::FormatCrc32(crc) << "\r\n";
    fs::create_directories(home / "cache/Content.IE5");
    std::ofstream(home / "Platform.ini") << "[Folders]\nInternetCache=" << (home / "cache").string() << "\n";
}

void SaveForReview(QWidget& window, const char* name)
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const fs::path folder = fs::path(dir != nullptr ? dir : ".") / "review";
    fs::create_directories(folder);
    EXPECT_TRUE(window.grab().save(QString::fromStdString((folder / name).string())));
}

}  // namespace korvan::chartloader::test
