// The certificate store S63SYS\CERT: per certificate N the X.509 file N.CRT, its key in text
// form N.TXT and the markers N.LOADED (installed) and N.TRUSTED (trusted by the operator), each
// marker's first line the CRC text of the N.CRT it was written for, so that a replaced
// certificate file invalidates both. The scheme administrator's certificate "IHO" stands first
// in the list.
#include <algorithm>
#include <exception>
#include <fstream>
#include <optional>
#include <system_error>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/files/FileCrc32.h"
#include "chartimport/text/TextFields.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchemeAdministrator = "IHO";
constexpr std::string_view kLoadedMarker = ".LOADED";
constexpr size_t kMaxMarkerLine = 64;

// The first line of a marker file, or nullopt when it has none.
std::optional<std::string> FirstLine(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string line;
    char c = 0;
    bool any = false;
    while (in.get(c) && c != '\n' && line.size() <= kMaxMarkerLine) {
        any = true;
        line.push_back(c);
    }
    if (!any && c != '\n') return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The CRC text of a file, or nullopt when it cannot be computed.
std::optional<std::string> CrcText(const fs::path& file)
{
    uint32_t crc = 0;
    if (CalcFileCrc32(crc, file) != kSuccess) return std::nullopt;
    return FormatCrc32(crc);
}

bool Exists(const fs::path& file)
{
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

// A base name names files in the store only: no folder parts.
bool IsStoreName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

int32_t ResultOf(const S63_PublicKey& key, bool iho)
{
    if (key.Expired) return iho ? kSaCertificateExpired : kCertificateExpired;
    if (key.FormatError) return iho ? kSaKeyFormatIncorrect : kCertificateFormatIncorrect;
    if (!key.Loaded) return iho ? kSaCertificateNotAvailable : kDataServerCertNotAvailable;
    if (!key.Valid) return iho ? kSaCertificateInvalid : kDataServerCertInvalid;
    if (!key.Trusted) return iho ? kSaCertificateNotTrusted : kCertificateNotTrusted;
    return kSuccess;
}

}  // namespace

int32_t S63Manager::LoadCertificate(const std::string& name)
{
    try {
        if (name.empty()) return kInvalidArgument;
        if (!IsStoreName(name)) {
            win::LogError("S63Manager::LoadCertificate", "refused the name " + Printable(name));
            return kInvalidArgument;
        }
        const fs::path store = SystemPath("CERT");
        const fs::path certificate = win::ResolveNoCase(store, name + ".CRT");
        const fs::path keyText = win::ResolveNoCase(store, name + ".TXT");
        const fs::path loaded = win::ResolveNoCase(store, name + ".LOADED");
        const fs::path trusted = win::ResolveNoCase(store, name + ".TRUSTED");

        S63_PublicKey key;
        if (const std::optional<std::string> marker = FirstLine(loaded)) {
            const std::optional<std::string> crc = CrcText(certificate);
            if (crc && *crc == *marker && key.LoadCertificate(certificate) == kSuccess) {
                if (Exists(keyText)) {
                    S63_PublicKey fromText;  // read only to tell whether it can be read
                    if (fromText.LoadKeyFile(keyText, 0) != kSuccess) key.FormatError = true;
                }
                key.Valid = true;
                const std::optional<std::string> trust = FirstLine(trusted);
                key.Trusted = trust && *trust == *crc;
            }
        }
        key.Name = name;

        const bool iho = name == kSchemeAdministrator;
        const auto same = std::find_if(certificates.begin(), certificates.end(),
                                       [&](const S63_PublicKey& k) { return k.Name == name; });
        if (same != certificates.end()) *same = key;
        else if (!iho || certificates.empty()) certificates.push_back(key);
        else certificates.insert(certificates.begin(), key);
        return ResultOf(key, iho);
    } catch (const std::exception& e) {
        win::LogError("S63Manager::LoadCertificate", e.what());
        return kExceptionOccurred;
    }
}

int32_t S63Manager::LoadInstalledCertificates(std::string& errors)
{
    try {
        std::vector<std::string> names;
        std::error_code ec;
        for (fs::directory_iterator it(SystemPath("CERT"), ec), end; !ec && it != end; it.increment(ec)) {
            const std::string file = it->path().filename().string();
            if (!EndsWithNoCase(file, kLoadedMarker) || !it->is_regular_file(ec)) continue;
            names.push_back(ReplaceAll(file, kLoadedMarker, ""));
        }
        std::sort(names.begin(), names.end());
        int32_t result = kSuccess;
        for (const std::string& name : names) {
            if (name.empty() || name == kSchemeAdministrator) continue;
            const int32_t loaded = LoadCertificate(name);
            if (loaded < 0) {
                errors += name + ": " + GetS63ResultText(loaded) + "\n";
                result = loaded;
            }
        }
        return result;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::LoadInstalledCertificates", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
