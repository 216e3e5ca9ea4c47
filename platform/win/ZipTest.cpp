/*
 * Each test builds an archive in a temporary home folder, unpacks it and then looks at the result
 * and at what lies on disk. Archives with bad names or links come from a small writer that checks
 * nothing, as ZipFiles would refuse such names; damaged ones are made by changing bytes of a
 * finished archive. Most refusal tests put good entries beside the bad one, so an empty target
 * shows that the archive was refused as a whole.
 */
#include "platform/win/Zip.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include <fstream>

#include "tests/TestSupport.h"

namespace korvan::win {
namespace {

namespace fs = std::filesystem;

// 1 MiB, well above what the test archives hold, so the size limit matters only where a test
// passes a smaller one.
constexpr std::uint64_t kBound = 1 << 20;

// For a symbolic link, `data` is the path the link points to, as archivers store it.
struct Entry {
    std::string name;
    std::string data;
    bool symlink = false;
    int level = 6;  // 0 stores the bytes as they are
};

// Writes an archive with minizip's own writer, names taken as given.
void MakeArchive(const fs::path& file, const std::vector<Entry>& entries) {
    zipFile zf = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
    // A failed ASSERT leaves only this helper, not the test that called it; the test is still
    // marked as failed.
    ASSERT_NE(zf, nullptr);
    for (const Entry& e : entries) {
        zip_fileinfo info{};
        info.tmz_date = {0, 0, 12, 1, 0, 2020};
        // The Unix mode goes into the upper 16 bits, and the host number 3 below makes SafeUnzip
        // read it; without that host the link entry would pass as a plain file.
        info.external_fa = static_cast<uLong>((e.symlink ? S_IFLNK | 0777 : S_IFREG | 0644)) << 16;
        ASSERT_EQ(zipOpenNewFileInZip4_64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                          Z_DEFLATED, e.level, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                          nullptr, 0, 3 << 8, 0, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zf, e.data.data(), static_cast<unsigned>(e.data.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
}

std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    // A missing folder gives an empty list, so the tests can ask for "nothing written" whether or
    // not the target was created.
    if (!fs::exists(folder)) return names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to be compared with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

class Zip : public ::testing::Test {
protected:
    test::TempProgramFolder home;
    // Must be declared after `home`, since members are initialised in order and this one is built
    // from it.
    fs::path target = home / "Data" / "RTZTemp";
};

TEST_F(Zip, RefusesEveryEntryThatIsNotABareFileName) {
    const std::vector<Entry> bad = {
        {"../x", "up"}, {"a/b.txt", "sub"}, {"C:x", "drive"}, {"/etc/x", "abs"},
        {"a\\b.txt", "backslash"}, {"..", "dots"}, {"link.rtz", "/etc/passwd", true},
        {"", "empty"}, {"new\nline", "ctl"},
    };
    for (const Entry& entry : bad) {
        const fs::path archive = home / "bad.zip";
        // The bad entry stands between two good ones, so neither what comes before it nor what
        // comes after it may be written.
        MakeArchive(archive, {{"good.rtz", "fine"}, entry, {"after.rtz", "fine"}});
        const ZipResult r = SafeUnzip(archive, target, kBound);
        EXPECT_FALSE(r.ok) << entry.name;
        EXPECT_NE(r.error.find("refused"), std::string::npos) << r.error;
        EXPECT_TRUE(FolderNames(target).empty()) << entry.name;  // nothing written at all
        // Where "../x" would land if it were joined to the target, Data/RTZTemp.
        EXPECT_FALSE(fs::exists(home / "Data" / "x"));
        EXPECT_FALSE(fs::exists(home / "x"));
    }
}

TEST_F(Zip, RoundTripReplacesTheArchiveAndUnpacksFlat) {
    const fs::path a = home.write("src/route.rtz", "<route/>");
    // 100003 bytes, more than the 64 KiB buffers, so packing and unpacking both need more than one
    // round.
    const fs::path b = home.write("src/with blank.dat", std::string(100000, 'z') + "end");
    const fs::path archive = home / "out.rtzp";
    home.write("out.rtzp", "old archive");
    ASSERT_TRUE(ZipFiles(archive, {a, b}));
    // Put in the target beforehand, to show that the rename replaces an existing file.
    home.write("Data/RTZTemp/route.rtz", "stale");

    const ZipResult r = SafeUnzip(archive, target, kBound);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.files, (std::vector<std::string>{"route.rtz", "with blank.dat"}));
    EXPECT_EQ(test::readFile(target / "route.rtz"), "<route/>");
    EXPECT_EQ(test::readFile(target / "with blank.dat"), test::readFile(b));
    // The exact list also proves that no temporary file was left behind.
    EXPECT_EQ(FolderNames(target), (std::vector<std::string>{"route.rtz", "with blank.dat"}));
}

TEST_F(Zip, ZipFailureKeepsTheOldArchive) {
    const fs::path a = home.write("one/route.rtz", "1");
    const fs::path b = home.write("two/route.rtz", "2");
    const fs::path archive = home.write("keep.zip", "old");
    // Fails after the first file is already packed, so it shows that a half-built archive stays in
    // memory. The call below fails earlier, at the name check.
    EXPECT_FALSE(ZipFiles(archive, {a, home / "missing.txt"}));
    EXPECT_FALSE(ZipFiles(archive, {a, b}));  // two entries of one name
    EXPECT_EQ(test::readFile(archive), "old");
}

TEST_F(Zip, OnlyTheAllowedExtensionsAreUnpacked) {
    const fs::path archive = home / "pkg.rtzp";
    MakeArchive(archive, {{"route.RTZ", "r"}, {"readme.txt", "t"}, {"second.rtz", "s"}});
    const ZipResult r = SafeUnzip(archive, target, kBound, {".rtz"});
    ASSERT_TRUE(r.ok) << r.error;
    // "route.RTZ" matches because its extension is compared in lower case, but it is written with
    // its own spelling.
    EXPECT_EQ(FolderNames(target), (std::vector<std::string>{"route.RTZ", "second.rtz"}));
}

TEST_F(Zip, EntriesNotUnpackedMayLieInFoldersButUnpackedOnesMayNot) {
    // A route package may carry attachments in sub-folders; they are skipped, not written.
    const fs::path archive = home / "attach.rtzp";
    // "../up.txt" would be refused if it were wanted; its extension is not on the list, so its
    // name is not checked.
    MakeArchive(archive, {{"route.rtz", "r"}, {"subfolder/note.txt", "t"}, {"../up.txt", "u"}});
    const ZipResult r = SafeUnzip(archive, target, kBound, {".rtz"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(FolderNames(target), (std::vector<std::string>{"route.rtz"}));
    EXPECT_FALSE(fs::exists(home / "Data" / "up.txt"));

    MakeArchive(archive, {{"route.rtz", "r"}, {"sub/evil.rtz", "e"}});
    // Clears what the first unpack left, so that the empty folder below says something about the
    // second.
    fs::remove_all(target);
    EXPECT_FALSE(SafeUnzip(archive, target, kBound, {".rtz"}).ok);
    EXPECT_TRUE(FolderNames(target).empty());
}

TEST_F(Zip, RefusesTwoEntriesOfOneName) {
    // The same name exactly, then in another case; both become "route.rtz" when compared.
    for (const char* second : {"route.rtz", "ROUTE.rtz"}) {
        const fs::path archive = home / "twice.zip";
        MakeArchive(archive, {{"route.rtz", "<first/>"}, {second, "<second/>"}});
        const ZipResult r = SafeUnzip(archive, target, kBound, {".rtz"});
        EXPECT_FALSE(r.ok) << second;
        EXPECT_NE(r.error.find("twice"), std::string::npos) << r.error;
        EXPECT_TRUE(FolderNames(target).empty()) << second;
    }
}

TEST_F(Zip, DamagedAndOversizedArchivesAreReportedAndWriteNothing) {
    const fs::path archive = home / "data.zip";
    MakeArchive(archive, {{"first.dat", "first"}, {"ostrelv.dat", std::string(5000, 'q') + "tail"}});
    std::string bytes = test::readFile(archive);

    // The entries claim 5 + 5004 = 5009 bytes, so the plan already goes over 1000 and no data is
    // read.
    const ZipResult big = SafeUnzip(archive, target, 1000);
    EXPECT_FALSE(big.ok);
    EXPECT_NE(big.error.find("more than 1000 bytes"), std::string::npos) << big.error;

    // Damage the compressed data of the second entry (it follows its local header).
    const std::size_t second = bytes.find("ostrelv.dat");
    ASSERT_NE(second, std::string::npos);
    // Skips the 11 characters of the name and then 6 bytes of compressed data. The writer adds no
    // extra field, so the data starts right after the name.
    bytes[second + 11 + 6] ^= 0x55;
    const fs::path damaged = home.write("damaged.zip", bytes);
    const ZipResult r = SafeUnzip(damaged, target, kBound);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(FolderNames(target).empty()) << r.error;  // the first entry was not kept either

    // A changed byte of a stored entry inflates fine and is caught by the CRC.
    MakeArchive(archive, {{"stored.dat", "0123456789abcdef", false, 0}});
    bytes = test::readFile(archive);
    // The text can be found because level 0 leaves the bytes as they are.
    bytes[bytes.find("0123456789")] = 'X';
    const ZipResult crc = SafeUnzip(home.write("crc.zip", bytes), target, kBound);
    EXPECT_FALSE(crc.ok);
    EXPECT_NE(crc.error.find("CRC"), std::string::npos) << crc.error;

    // Half of the archive lacks the end record that zip readers look for first, so it already
    // fails to open.
    const ZipResult truncated = SafeUnzip(home.write("short.zip", bytes.substr(0, bytes.size() / 2)), target, kBound);
    EXPECT_FALSE(truncated.ok);
    EXPECT_FALSE(SafeUnzip(home.write("text.zip", "not an archive"), target, kBound).ok);
    EXPECT_FALSE(SafeUnzip(home / "missing.zip", target, kBound).ok);
    EXPECT_TRUE(FolderNames(target).empty());
}


// The sub-folder layout of chart media archives: relative paths kept, but only inside the target.
TEST_F(Zip, SubFoldersStayInsideTheTarget) {
    const fs::path archive = home / "media.zip";
    // Covers a folder entry with files below it, a backslash path, a folder with nothing in it and
    // a bare name.
    MakeArchive(archive, {{"ENC_ROOT/", ""}, {"ENC_ROOT/GB/GB100001.000", "cell"}, {"ENC_ROOT\\README.TXT", "readme"},
                          {"empty/", ""}, {"SERIAL.ENC", "serial"}});
    const ZipResult r = SafeUnzip(archive, target, kBound, {}, UnzipLayout::SubFolders);
    ASSERT_TRUE(r.ok) << r.error;
    // Folder entries are not listed, and the backslash path comes back with "/".
    EXPECT_EQ(r.files, (std::vector<std::string>{"ENC_ROOT/GB/GB100001.000", "ENC_ROOT/README.TXT", "SERIAL.ENC"}));
    ASSERT_EQ(r.crcs.size(), 3u);
    // crcs runs parallel to files, so index 2 is SERIAL.ENC, whose content "serial" is 6 bytes
    // long.
    EXPECT_EQ(r.crcs[2], crc32(0, reinterpret_cast<const Bytef*>("serial"), 6));
    EXPECT_EQ(test::readFile(target / "ENC_ROOT" / "GB" / "GB100001.000"), "cell");
    EXPECT_EQ(test::readFile(target / "ENC_ROOT" / "README.TXT"), "readme");
    EXPECT_TRUE(fs::is_directory(target / "empty"));

    // Each of these is refused while the entries are planned, before any folder is made, so not
    // even "first" appears.
    const std::vector<Entry> bad = {{"a/../../x", "up"}, {"/etc/x", "abs"}, {"a//b", "empty part"}, {"C:/x", "drive"},
                                    {"a/./b", "dot"}, {"sub/link", "/etc/passwd", true}, {"\\x", "abs"}};
    for (const Entry& entry : bad) {
        fs::remove_all(target);
        MakeArchive(archive, {{"first/ok.txt", "fine"}, entry});
        const ZipResult refused = SafeUnzip(archive, target, kBound, {}, UnzipLayout::SubFolders);
        EXPECT_FALSE(refused.ok) << entry.name;
        EXPECT_TRUE(FolderNames(target).empty()) << entry.name << ": made folders are removed again";
        EXPECT_FALSE(fs::exists(home / "x"));
    }

    // A folder of the target that is a link to elsewhere is not followed.
    fs::remove_all(target);
    fs::create_directories(target);
    fs::create_directories(home / "elsewhere");
    fs::create_directory_symlink(home / "elsewhere", target / "ENC_ROOT");
    MakeArchive(archive, {{"ENC_ROOT/GB100001.000", "cell"}});
    // The archive itself is good here; the refusal comes from MakeFolders, which finds a link
    // where it needs a real folder.
    EXPECT_FALSE(SafeUnzip(archive, target, kBound, {}, UnzipLayout::SubFolders).ok);
    EXPECT_TRUE(FolderNames(home / "elsewhere").empty());

    // One path that is both a file and a folder.
    fs::remove_all(target);
    // Each name is fine by itself. "a" is recorded as a file, and "a/b" then records "a" as a
    // folder.
    MakeArchive(archive, {{"a", "file"}, {"a/b", "below"}});
    EXPECT_FALSE(SafeUnzip(archive, target, kBound, {}, UnzipLayout::SubFolders).ok);
    EXPECT_TRUE(FolderNames(target).empty());
}

TEST_F(Zip, ADamagedEntryIsToldApartAsACrcFailure) {
    const fs::path archive = home / "stored.zip";
    // Stored without compression, so the changed byte still unpacks and only the CRC differs. By
    // then "sub" has been made, which lets the test see it removed again.
    MakeArchive(archive, {{"sub/stored.dat", "0123456789abcdef", false, 0}});
    std::string bytes = test::readFile(archive);
    bytes[bytes.find("0123456789")] = 'X';
    const ZipResult r = SafeUnzip(home.write("crc.zip", bytes), target, kBound, {}, UnzipLayout::SubFolders);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.crcFailed);
    EXPECT_FALSE(fs::exists(target / "sub")) << "the folder made for it is gone again";
    // A file that is no archive fails at opening, and crcFailed must stay false so that callers
    // can tell the two apart.
    EXPECT_FALSE(SafeUnzip(home.write("text.zip", "no archive"), target, kBound).crcFailed);
}

}  // namespace
}  // namespace korvan::win
