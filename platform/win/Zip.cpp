/*
 * Unpacking goes through the archive twice. The first pass reads the whole entry list into a plan
 * and stops at the first bad entry; then the folders are made, and a second pass walks the same
 * entries in step with the plan and writes the wanted files to temporary ones, which are renamed
 * only after the last has passed. Objects on the stack hold what must be undone, so an early
 * return cleans up by itself. Packing runs the other way: minizip writes through callbacks into a
 * string in memory, which goes to AtomicWriteFile once it is complete.
 */
#include "platform/win/Zip.h"

#include "platform/win/AtomicWrite.h"
#include "platform/win/Trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <string_view>

namespace fs = std::filesystem;

namespace korvan::win {
namespace {

// It sits in the high byte of the version field: PlanEntries shifts that byte down to compare it,
// AddFile shifts this up (3 << 8 = 0x300) to write it.
constexpr unsigned kUnixHost = 3;          // "version made by" host of Unix archivers
constexpr unsigned long kEncrypted = 0x1;  // general purpose flag bits
constexpr unsigned long kUtf8Names = 0x800;

// Folds one byte at a time. The lambda takes unsigned char because std::tolower is undefined for
// the negative values a plain char can have.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A name for messages: control characters shown as '?' so a name cannot break a log line.
std::string Quoted(std::string_view name) {
    std::string text = "\"";
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, so UTF-8 names stay readable; "new\nline" becomes
        // "new?line".
        text += u < 0x20 || u == 0x7F ? '?' : c;
    }
    return text + "\"";
}

// Why `name` is not a bare file name, or empty when it is one.
std::string BareNameProblem(std::string_view name) {
    if (name.empty()) return "an empty name";
    if (name == "." || name == "..") return "a folder name";
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // The backslash counts as a separator although Linux allows it in a file name, because
        // NormalPath turns it into "/".
        if (c == '/' || c == '\\') return "a path, not a bare file name";
        if (c == ':') return "a drive or stream name";
        if (u < 0x20 || u == 0x7F) return "control characters in the name";
    }
    return {};
}

// Why `name` is not a relative path of bare names inside the target, or empty when it is one.
// `folder` tells a folder entry (a name ending in a separator).
std::string RelativePathProblem(std::string_view name, bool& folder) {
    // Only one trailing separator is taken off: "ENC_ROOT/" is checked as "ENC_ROOT", while "a//"
    // leaves "a/", whose last part is empty and is refused. A name that is just "/" has already
    // failed as an absolute path, so the rest is never empty here.
    folder = false;
    if (name.empty()) return "an empty name";
    if (name.front() == '/' || name.front() == '\\') return "an absolute path";
    if (name.back() == '/' || name.back() == '\\') {
        folder = true;
        name.remove_suffix(1);
    }
    // Cuts the name at either separator and puts each part through the bare-name check. "a/../x"
    // passes "a" and is refused at ".."; "a//b" is refused because the part between the separators
    // is empty. The last part is the one with no separator after it.
    for (size_t from = 0;;) {
        const size_t at = name.find_first_of("/\\", from);
        const std::string_view part = name.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
        if (part.empty()) return "an empty folder name in the path";
        if (const std::string why = BareNameProblem(part); !why.empty()) return why;
        if (at == std::string_view::npos) return {};
        from = at + 1;
    }
}

// The entry's path with "/" separators and without a trailing one.
std::string NormalPath(std::string name) {
    // PlanEntries calls this only for names that passed their check, so there is at most one
    // trailing separator to drop. "ENC_ROOT\README.TXT" becomes "ENC_ROOT/README.TXT".
    std::replace(name.begin(), name.end(), '\\', '/');
    if (!name.empty() && name.back() == '/') name.pop_back();
    return name;
}

// One record for each entry of the archive, the unwanted ones too: SafeUnzip steps through the
// plan and the archive together, and leaving one out would pair the later records with the wrong
// data.
struct EntryPlan {
    std::string name;
    std::string path;  // where it goes below the target, "/"-separated
    // The size the entry list claims. PlanEntries adds it to the total before anything is written,
    // and ExtractCurrent compares it with the bytes that really came out.
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    bool wanted = false;
    bool folder = false;
};

// Owns the open archive for the length of SafeUnzip. A failed open leaves a null handle, which the
// caller must test before use; copying is off because two copies would close the same handle
// twice.
class UnzipHandle {
public:
    explicit UnzipHandle(const fs::path& archive) : uf_(unzOpen64(archive.c_str())) {}
    ~UnzipHandle() {
        if (uf_ != nullptr) unzClose(uf_);
    }
    UnzipHandle(const UnzipHandle&) = delete;
    UnzipHandle& operator=(const UnzipHandle&) = delete;
    unzFile get() const { return uf_; }

private:
    unzFile uf_;
};

// Temporary files of an unpack; removed unless they were renamed into place.
class TempFiles {
public:
    ~TempFiles() {
        // A forgotten path is empty and names no file, so its removal does nothing. The error_code
        // overload keeps the destructor from throwing.
        for (const fs::path& p : paths_) {
            std::error_code ec;
            fs::remove(p, ec);
        }
    }
    void Add(fs::path p) { paths_.push_back(std::move(p)); }
    const std::vector<fs::path>& Paths() const { return paths_; }
    // Empties the slot instead of erasing it, so the other indexes still match the list of
    // extracted entries in SafeUnzip.
    void Forget(std::size_t i) { paths_[i].clear(); }

private:
    std::vector<fs::path> paths_;
};

// Folders made below the target for an unpack; removed again (deepest first) unless kept.
class MadeFolders {
public:
    ~MadeFolders() {
        // Parents are added before their children, so going backwards empties each folder before
        // its own turn. fs::remove takes only an empty folder, so one that has come to hold
        // something else stays.
        for (auto it = paths_.rbegin(); it != paths_.rend(); ++it) {
            std::error_code ec;
            fs::remove(*it, ec);
        }
    }
    void Add(fs::path p) { paths_.push_back(std::move(p)); }
    void Keep() { paths_.clear(); }

private:
    std::vector<fs::path> paths_;
};

// Reads every central directory entry and decides which are unpacked. Empty text when all
// names are acceptable.
std::string PlanEntries(unzFile uf, const std::vector<std::string>& extensions, UnzipLayout layout,
                        std::uint64_t maxTotalBytes, std::vector<EntryPlan>& plan) {
    int rc = unzGoToFirstFile(uf);
    std::uint64_t total = 0;
    // These two sets together show whether one path is wanted both as a file and as a folder.
    std::set<std::string> names;    // in lower case: one name may not come twice in any case
    std::set<std::string> folders;  // in lower case: the folders the entries lie in or make
    while (rc == UNZ_OK) {
        unz_file_info64 info{};
        rc = unzGetCurrentFileInfo64(uf, &info, nullptr, 0, nullptr, 0, nullptr, 0);
        if (rc != UNZ_OK) return "cannot read the entry list (" + std::to_string(rc) + ")";
        // The first call only gives the name's length, and this string is sized to it. The second
        // call fills it exactly, with no terminator added, so a NUL found below belongs to the
        // entry's own name.
        std::string name(info.size_filename, '\0');
        rc = unzGetCurrentFileInfo64(uf, &info, name.data(), static_cast<uLong>(name.size()),
                                     nullptr, 0, nullptr, 0);
        if (rc != UNZ_OK) return "cannot read the entry list (" + std::to_string(rc) + ")";
        // The path later goes to the system as a C string, which would end at the NUL and name
        // another file than the one checked here.
        if (name.find('\0') != std::string::npos) return "an entry name holds a NUL byte";
        // An empty extension list makes each entry wanted from the start.
        EntryPlan entry{name, name, info.uncompressed_size, static_cast<std::uint32_t>(info.crc), extensions.empty()};
        // With a list given, a folder entry such as "sub/" has no file name and so no extension,
        // and is skipped. So is a file named just ".rtz", which std::filesystem counts as having
        // no extension.
        const std::string lowerExt = Lower(fs::path(name).extension().string());
        for (const std::string& ext : extensions) entry.wanted |= ext == lowerExt;
        // An entry the caller did not ask for is never written, so its name cannot do harm:
        // packages may carry attachments in sub-folders beside the files we unpack. Every
        // entry that is unpacked must be a bare, plain file name, or in the sub-folder layout
        // a relative path of them.
        if (entry.wanted) {
            const std::string why = layout == UnzipLayout::SubFolders ? RelativePathProblem(name, entry.folder)
                                                                      : BareNameProblem(name);
            if (!why.empty()) return "entry " + Quoted(name) + ": " + why;
            entry.path = NormalPath(name);
            // The upper 16 bits of the external attributes hold a Unix mode only when the
            // archiver's host was Unix, so the host is tested before the mode is believed.
            const bool unixHost = ((info.version >> 8) & 0xFF) == kUnixHost;
            const auto mode = static_cast<mode_t>((info.external_fa >> 16) & 0xFFFF);
            if (unixHost && S_ISLNK(mode)) return "entry " + Quoted(name) + " is a symbolic link";
            if ((info.flag & kEncrypted) != 0) return "entry " + Quoted(name) + " is encrypted";
            const std::string lower = Lower(entry.path);
            if (entry.folder) {
                folders.insert(lower);
            } else {
                // Compared in lower case, so "route.rtz" and "ROUTE.rtz" count as one name. Folder
                // entries are left out of this test: several may name the same folder.
                if (!names.insert(lower).second) return "entry " + Quoted(name) + " comes twice";
                total += entry.size;
                // Stops on the claimed sizes, before any disk space is used. ExtractCurrent counts
                // again, since an entry may inflate to more than it claims.
                if (total > maxTotalBytes) {
                    return "unpacks to more than " + std::to_string(maxTotalBytes) + " bytes";
                }
            }
            // Records each folder above the entry: "enc_root/gb/x" gives "enc_root/gb", then
            // "enc_root". The test for at > 0 keeps at - 1 from wrapping around to a search of the
            // whole string.
            for (size_t at = lower.rfind('/'); at != std::string::npos && at > 0; at = lower.rfind('/', at - 1)) {
                folders.insert(lower.substr(0, at));
            }
        }
        plan.push_back(std::move(entry));
        rc = unzGoToNextFile(uf);
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) return "cannot read the entry list (" + std::to_string(rc) + ")";
    // Done after the loop because the file and the folder may come in either order, such as "a"
    // before "a/b" or after it.
    for (const std::string& folder : folders) {
        if (names.contains(folder)) return "entry " + Quoted(folder) + " is both a file and a folder";
    }
    return {};
}

// Makes the folders of the planned entries below `target`, each only inside the last: an
// existing one must be a real folder, not a link that would lead elsewhere.
std::string MakeFolders(const std::vector<EntryPlan>& plan, const fs::path& target, MadeFolders& made) {
    for (const EntryPlan& entry : plan) {
        if (!entry.wanted) continue;
        const std::string& path = entry.path;
        // The path up to `last` is made of folders only. For "ENC_ROOT/GB/GB100001.000" it is 11,
        // so the loop makes ENC_ROOT and then ENC_ROOT/GB; for the folder entry "empty" it is the
        // whole length, 5. A bare file name has no separator and needs no folder, which covers the
        // whole flat layout.
        const size_t last = entry.folder ? path.size() : path.rfind('/');
        if (last == std::string::npos) continue;
        fs::path folder = target;
        for (size_t from = 0; from < last;) {
            size_t at = path.find('/', from);
            if (at == std::string::npos || at > last) at = last;
            folder /= path.substr(from, at - from);
            from = at + 1;
            std::error_code ec;
            // symlink_status looks at the link itself; plain status would follow it and report the
            // folder behind it.
            const fs::file_status status = fs::symlink_status(folder, ec);
            if (fs::is_symlink(status)) return "the folder " + folder.string() + " is a link";
            // A folder that was there before is not added to `made`, so a later failure does not
            // remove it.
            if (fs::is_directory(status)) continue;
            if (fs::exists(status)) return "cannot make the folder " + folder.string() + ": a file is in the way";
            // False without an error code means the folder appeared since the check above. That is
            // refused too, as registering it would let MadeFolders remove a folder this call did
            // not make.
            if (!fs::create_directory(folder, ec) || ec) {
                return "cannot make the folder " + folder.string() + ": " + ec.message();
            }
            made.Add(folder);
        }
    }
    return {};
}

// Unpacks the current entry into a new temporary file of `folder`; `written` counts bytes
// against the bound.
std::string ExtractCurrent(unzFile uf, const EntryPlan& entry, const fs::path& folder,
                           std::uint64_t maxTotalBytes, std::uint64_t& written, TempFiles& temps, bool& crcFailed) {
    // The file lies in the target folder because rename cannot cross file systems. mkostemp writes
    // the chosen name over the X's, so the string must be writable and holds the real path
    // afterwards.
    std::string pattern = (folder / ".unzip-XXXXXX").string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return "cannot create a file in " + folder.string() + ": " + std::strerror(errno);
    // Registered as soon as the file exists, so each failure below has it removed.
    temps.Add(pattern);
    std::FILE* out = ::fdopen(fd, "wb");
    if (out == nullptr) {
        ::close(fd);
        return "cannot write " + Quoted(entry.name) + ": " + std::strerror(errno);
    }
    std::string error;
    int rc = unzOpenCurrentFile(uf);
    if (rc != UNZ_OK) {
        std::fclose(out);
        return "entry " + Quoted(entry.name) + " cannot be opened (" + std::to_string(rc) + ")";
    }
    std::uint64_t size = 0;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const int n = unzReadCurrentFile(uf, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n == 0) break;
        if (n < 0) {
            error = "entry " + Quoted(entry.name) + " is damaged (" + std::to_string(n) + ")";
            break;
        }
        size += static_cast<std::uint64_t>(n);
        // `written` runs on across all entries of the archive, `size` counts this one alone. The
        // bound is tested before the write, so no more than maxTotalBytes reach the disk.
        written += static_cast<std::uint64_t>(n);
        if (written > maxTotalBytes) {
            error = "unpacks to more than " + std::to_string(maxTotalBytes) + " bytes";
            break;
        }
        if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(n), out) != static_cast<std::size_t>(n)) {
            error = "cannot write " + Quoted(entry.name) + ": " + std::strerror(errno);
            break;
        }
    }
    // minizip compares the CRC when the entry is closed after being read to its end, so damage
    // that still inflates shows up only here. An earlier error keeps its own message.
    rc = unzCloseCurrentFile(uf);
    if (error.empty() && rc == UNZ_CRCERROR) {
        error = "entry " + Quoted(entry.name) + " fails its CRC check";
        crcFailed = true;
    }
    else if (error.empty() && rc != UNZ_OK) error = "entry " + Quoted(entry.name) + " is damaged (" + std::to_string(rc) + ")";
    if (error.empty() && size != entry.size) error = "entry " + Quoted(entry.name) + " has the wrong size";
    // The order matters: fflush hands the buffered bytes to the system before fsync puts them on
    // the disk. mkostemp made the file readable by its owner alone, hence the change to 0644.
    if (error.empty() && (std::fflush(out) != 0 || ::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0)) {
        error = "cannot write " + Quoted(entry.name) + ": " + std::strerror(errno);
    }
    // fclose also closes `fd`, and runs whether or not an error came before.
    if (std::fclose(out) != 0 && error.empty()) error = "cannot write " + Quoted(entry.name) + ": " + std::strerror(errno);
    return error;
}

// Each failed return of the two public functions is built here, so each is logged once and carries
// the archive's path; `ok` keeps its default of false.
ZipResult Fail(std::string_view where, const fs::path& archive, const std::string& why) {
    ZipResult result;
    result.error = archive.string() + ": " + why;
    LogError(where, result.error);
    return result;
}

// ---- writing into memory, so that the finished archive goes through AtomicWriteFile ----------

struct MemoryArchive {
    std::string bytes;
    std::size_t pos = 0;
};

// Gives back the MemoryArchive that ZipFiles put into the callback table; minizip then passes it
// to the other callbacks as `stream`. The file name is ignored, so nothing is opened on disk.
voidpf ZCALLBACK MemOpen(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK MemRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* m = static_cast<MemoryArchive*>(stream);
    const std::size_t n = std::min<std::size_t>(size, m->bytes.size() - std::min(m->pos, m->bytes.size()));
    std::memcpy(buf, m->bytes.data() + m->pos, n);
    m->pos += n;
    return static_cast<uLong>(n);
}

uLong ZCALLBACK MemWrite(voidpf, voidpf stream, const void* buf, uLong size) {
    auto* m = static_cast<MemoryArchive*>(stream);
    // Grows the string only when the write passes its end. minizip also seeks back to fill in an
    // entry's CRC and sizes once they are known, and such a write must replace bytes in the middle
    // without cutting off the rest.
    if (m->pos + size > m->bytes.size()) m->bytes.resize(m->pos + size);
    std::memcpy(m->bytes.data() + m->pos, buf, size);
    m->pos += size;
    return size;
}

ZPOS64_T ZCALLBACK MemTell(voidpf, voidpf stream) { return static_cast<MemoryArchive*>(stream)->pos; }

long ZCALLBACK MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* m = static_cast<MemoryArchive*>(stream);
    std::uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = m->pos;
    else if (origin == ZLIB_FILEFUNC_SEEK_END) base = m->bytes.size();
    else if (origin != ZLIB_FILEFUNC_SEEK_SET) return -1;
    // Only the position moves. If it lies past the end, the next write fills the gap with zero
    // bytes through resize.
    m->pos = static_cast<std::size_t>(base + offset);
    return 0;
}

// The bytes belong to ZipFiles and are needed after the archive is closed, so nothing is freed
// here.
int ZCALLBACK MemClose(voidpf, voidpf) { return 0; }
int ZCALLBACK MemError(voidpf, voidpf) { return 0; }

// The file's modification time in local time. Zip dates begin in 1980, so an older file, or one
// whose time cannot be read, gets 1 January 1980. tm_year counts from 1900: 120 becomes 2020.
tm_zip ZipTime(const fs::path& file) {
    tm_zip t{0, 0, 0, 1, 0, 1980};
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return t;
    struct tm local {};
    if (::localtime_r(&st.st_mtime, &local) == nullptr || local.tm_year < 80) return t;
    t = {static_cast<uInt>(local.tm_sec), static_cast<uInt>(local.tm_min),
         static_cast<uInt>(local.tm_hour), static_cast<uInt>(local.tm_mday),
         static_cast<uInt>(local.tm_mon), static_cast<uInt>(local.tm_year + 1900)};
    return t;
}

std::string AddFile(zipFile zf, const fs::path& file, const std::string& name, int level) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read " + file.string();
    zip_fileinfo info{};
    info.tmz_date = ZipTime(file);
    // A regular file with mode 0644, in the upper 16 bits where PlanEntries looks for the mode.
    info.external_fa = 0100644UL << 16;
    // The UTF-8 flag is set only when some byte of the name has its top bit on; a plain ASCII name
    // reads the same without it.
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
    // The negative window size asks for raw deflate without a zlib header, as zip entries need,
    // and the final 1 allows for an entry of 4 GB or more.
    int rc = zipOpenNewFileInZip4_64(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                     Z_DEFLATED, level, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                     Z_DEFAULT_STRATEGY, nullptr, 0, kUnixHost << 8,
                                     ascii ? 0 : kUtf8Names, 1);
    if (rc != ZIP_OK) return "cannot add " + Quoted(name) + " (" + std::to_string(rc) + ")";
    std::vector<char> buffer(64 * 1024);
    std::string error;
    while (error.empty()) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last block is usually short and sets the stream's fail state although it holds data,
        // so it is written before the stream is tested. A file of 100003 bytes gives 65536 and
        // then 34467; an empty one writes nothing.
        const std::streamsize n = in.gcount();
        if (n > 0 && zipWriteInFileInZip(zf, buffer.data(), static_cast<unsigned>(n)) != ZIP_OK) {
            error = "cannot add " + Quoted(name);
        }
        if (!in) {
            if (!in.eof()) error = "cannot read " + file.string();
            break;
        }
    }
    rc = zipCloseFileInZip(zf);
    if (error.empty() && rc != ZIP_OK) error = "cannot add " + Quoted(name) + " (" + std::to_string(rc) + ")";
    return error;
}

}  // namespace

ZipResult SafeUnzip(const fs::path& archive, const fs::path& targetFolder, std::uint64_t maxTotalBytes,
                    const std::vector<std::string>& allowedExtensions, UnzipLayout layout) {
    constexpr std::string_view kWhere = "SafeUnzip";
    std::vector<std::string> extensions;
    for (const std::string& ext : allowedExtensions) {
        // "rtz" and ".RTZ" both become ".rtz", the form PlanEntries compares with.
        extensions.push_back(Lower(ext.starts_with('.') ? ext : "." + ext));
    }
    UnzipHandle uf(archive);
    if (uf.get() == nullptr) return Fail(kWhere, archive, "not a readable zip archive");

    std::vector<EntryPlan> plan;
    if (std::string why = PlanEntries(uf.get(), extensions, layout, maxTotalBytes, plan); !why.empty()) {
        return Fail(kWhere, archive, "refused: " + why);
    }

    std::error_code ec;
    // Comes after the plan is accepted, so an archive refused for its entries does not even create
    // the target folder.
    fs::create_directories(targetFolder, ec);
    if (ec) return Fail(kWhere, archive, "cannot create " + targetFolder.string() + ": " + ec.message());
    MadeFolders madeFolders;
    if (std::string why = MakeFolders(plan, targetFolder, madeFolders); !why.empty()) {
        return Fail(kWhere, archive, "refused: " + why);
    }

    TempFiles temps;
    std::vector<const EntryPlan*> extracted;
    std::uint64_t written = 0;
    int rc = unzGoToFirstFile(uf.get());
    for (const EntryPlan& entry : plan) {
        // Tested only while the plan has entries left, so reaching the end of the list after the
        // last one is no error.
        if (rc != UNZ_OK) return Fail(kWhere, archive, "cannot read the entry list (" + std::to_string(rc) + ")");
        if (entry.wanted && !entry.folder) {
            bool crcFailed = false;
            const std::string why = ExtractCurrent(uf.get(), entry, targetFolder, maxTotalBytes, written, temps, crcFailed);
            if (!why.empty()) {
                ZipResult failed = Fail(kWhere, archive, why);
                failed.crcFailed = crcFailed;
                return failed;
            }
            extracted.push_back(&entry);
        }
        rc = unzGoToNextFile(uf.get());
    }

    ZipResult result;
    // Each successful extraction added one temporary file and one entry, so index i means the same
    // file in both lists.
    for (std::size_t i = 0; i < extracted.size(); ++i) {
        const fs::path target = targetFolder / extracted[i]->path;
        if (::rename(temps.Paths()[i].c_str(), target.c_str()) != 0) {
            // Saved first, because the removals below may change errno.
            const int err = errno;
            // Files already placed must go before MadeFolders runs, as it cannot remove a folder
            // that still holds one.
            for (const std::string& placed : result.files) fs::remove(targetFolder / placed, ec);
            return Fail(kWhere, archive, "cannot write " + target.string() + ": " + std::strerror(err));
        }
        temps.Forget(i);
        result.files.push_back(extracted[i]->path);
        result.crcs.push_back(extracted[i]->crc);
    }
    // Until this line, leaving the function removes the folders again.
    madeFolders.Keep();
    result.ok = true;
    return result;
}

ZipResult ZipFiles(const fs::path& archive, const std::vector<fs::path>& files, int level) {
    constexpr std::string_view kWhere = "ZipFiles";
    // Levels out of range are moved to the nearest end, so zlib's -1 for its default level becomes
    // 0 here, not 6.
    level = std::clamp(level, 0, 9);
    std::set<std::string> seen;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        // A path ending in a separator has an empty file name and is refused. The check is the one
        // SafeUnzip applies, so names it would refuse are not stored.
        if (name.empty() || !BareNameProblem(name).empty()) return Fail(kWhere, archive, "cannot store " + file.string());
        if (!seen.insert(name).second) return Fail(kWhere, archive, "two files named " + Quoted(name));
    }

    MemoryArchive memory;
    // minizip keeps a pointer to `memory`, which must therefore live until zipClose has returned.
    zlib_filefunc64_def io{MemOpen, MemRead, MemWrite, MemTell, MemSeek, MemClose, MemError, &memory};
    zipFile zf = zipOpen2_64(archive.c_str(), APPEND_STATUS_CREATE, nullptr, &io);
    if (zf == nullptr) return Fail(kWhere, archive, "cannot start the archive");
    ZipResult result;
    std::string error;
    for (const fs::path& file : files) {
        error = AddFile(zf, file, file.filename().string(), level);
        if (!error.empty()) break;
        result.files.push_back(file.filename().string());
    }
    // Called after a failure too, since it also frees minizip's own state; the bytes are then
    // dropped and the file on disk has not been touched.
    if (zipClose(zf, nullptr) != ZIP_OK && error.empty()) error = "cannot finish the archive";
    if (!error.empty()) return Fail(kWhere, archive, error);

    const WriteResult written = AtomicWriteFile(archive, memory.bytes);
    if (!written) return Fail(kWhere, archive, written.error);
    result.ok = true;
    return result;
}

}  // namespace korvan::win
