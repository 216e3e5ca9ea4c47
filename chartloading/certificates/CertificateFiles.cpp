#include "chartloading/certificates/CertificateFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "chartimport/ImportResults.h"
#include "chartimport/files/FileCrc32.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Trace.h"

namespace korvan::chartloading {

namespace fs = std::filesystem;

namespace {

// Certificates are small: a file above this is no certificate to copy.
constexpr std::uintmax_t kMaxStoreFileBytes = 1 << 20;

std::string Upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// `upper` with every ".CRT" replaced by `by` (`upper` is upper case already).
std::string ReplaceCrt(const std::string& upper, const std::string& by)
{
    std::string out;
    for (size_t at = 0; at < upper.size();) {
        if (upper.compare(at, 4, ".CRT") == 0) {
            out += by;
            at += 4;
        } else {
            out += upper[at++];
        }
    }
    return out;
}

}  // namespace

CertificateNames NamesOfCertificate(const fs::path& chosen, const fs::path& store)
{
    CertificateNames names;
    const std::string file = Upper(chosen.filename().string());
    names.baseName = ReplaceCrt(file, "");
    names.sourceFolder = chosen.parent_path();
    names.keyTextCandidate = names.sourceFolder / (names.baseName + ".TXT");
    names.keyPubCandidate = names.sourceFolder / (names.baseName + ".PUB");
    names.storeCertificate = store / file;
    names.storeKeyText = store / (names.baseName + ".TXT");
    names.loadedMarker = store / ReplaceCrt(file, ".LOADED");
    names.trustedMarker = store / ReplaceCrt(file, ".TRUSTED");
    return names;
}

bool SameFolder(const fs::path& a, const fs::path& b)
{
    std::error_code ea, eb;
    const fs::path ca = fs::weakly_canonical(a, ea), cb = fs::weakly_canonical(b, eb);
    if (ea || eb) return a.lexically_normal() == b.lexically_normal();
    return ca == cb;
}

int32_t WriteChecksumMarker(const fs::path& certificate, const fs::path& marker)
{
    uint32_t running = 0;
    if (const int32_t rc = chartimport::CalcFileCrc32(running, certificate); rc < 0) return rc;
    const win::WriteResult written = win::AtomicWriteFile(marker, chartimport::FormatCrc32(running));
    if (!written) {
        win::LogError("WriteChecksumMarker", written.error);
        return chartimport::kFilesystemError;
    }
    return chartimport::kSuccess;
}

bool CopyIntoStore(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    const auto size = fs::file_size(from, ec);
    if (ec || size > kMaxStoreFileBytes) return false;
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    fs::create_directories(to.parent_path(), ec);
    // A read-only file left in the store is replaced, not written through.
    if (fs::exists(to, ec)) fs::permissions(to, fs::perms::owner_write, fs::perm_options::add, ec);
    const win::WriteResult written = win::AtomicWriteFile(to, bytes);
    if (!written) {
        win::LogError("CopyIntoStore", written.error);
        return false;
    }
    fs::permissions(to, fs::perms::owner_write, fs::perm_options::add, ec);
    return true;
}

}  // namespace korvan::chartloading
