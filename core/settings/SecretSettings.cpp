/*
 * Keeps secret values in an owner-only file beside the main ini. Reads prefer the main ini and
 * fall back to the secrets file. Writes secure the file's mode first, then store the value, and
 * only then drop the key from the main ini. Moving a secret is a read followed by that same write.
 */
#include "core/settings/SecretSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::core {

namespace fs = std::filesystem;

namespace {

// Creates the file empty and owner-only when it does not exist; the atomic write keeps the
// permissions of the file it replaces.
bool EnsureOwnerOnly(const fs::path& file)
{
    // O_EXCL makes the existence check and the creation one step, and the mode is given at
    // creation, so a new file is never open to group or others, even briefly.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // EEXIST is the ordinary case of a file already there, which goes on to have its mode reset
    // below.
    if (errno != EEXIST) {
        win::LogError("WriteSecretSetting", "cannot create " + file.string() + ": " + std::strerror(errno));
        return false;
    }
    std::error_code ec;
    // An existing file may carry a wider mode, say 0644; replace sets exactly 0600 instead of
    // adding bits.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    if (ec) {
        win::LogError("WriteSecretSetting", "cannot make " + file.string() + " owner-only: " + ec.message());
        return false;
    }
    return true;
}

}  // namespace

fs::path SecretsPath(const fs::path& folder) { return win::ResolveNoCase(folder, kSecretsFileName); }

std::optional<std::string> ReadSecretSetting(const fs::path& folder, const win::IniFile& mainIni,
                                             std::string_view section, std::string_view key)
{
    if (mainIni.ValueExists(section, key)) return mainIni.ReadString(section, key, "");
    win::IniFile secrets(SecretsPath(folder));
    if (secrets.ValueExists(section, key)) return secrets.ReadString(section, key, "");
    return std::nullopt;
}

win::WriteResult WriteSecretSetting(const fs::path& folder, win::IniFile& mainIni, std::string_view section,
                                    std::string_view key, std::string_view value)
{
    const fs::path file = SecretsPath(folder);
    if (!EnsureOwnerOnly(file)) return {false, "the secrets file is not owner-only"};
    win::IniFile secrets(file);
    win::WriteResult r = secrets.WriteString(section, key, value);
    if (!r) {
        win::LogError("WriteSecretSetting", r.error);
        return r;
    }
    // Deleted only after the write succeeded, so a failure leaves the old copy in place. A key
    // left here would override the new value in ReadSecretSetting.
    if (mainIni.ValueExists(section, key)) mainIni.DeleteKey(section, key);
    return r;
}

bool MoveSecretSetting(const fs::path& folder, win::IniFile& mainIni, std::string_view section, std::string_view key)
{
    if (!mainIni.ValueExists(section, key)) return true;
    // Taken before the call below, which deletes the key from mainIni.
    const std::string value = mainIni.ReadString(section, key, "");
    const std::string name = "[" + std::string(section) + "] " + std::string(key);
    if (!WriteSecretSetting(folder, mainIni, section, key, value)) {
        win::LogError("MoveSecretSetting", name + " stays in " + mainIni.FileName().filename().string() +
                                               ": the secrets file did not take it");
        return false;
    }
    win::LogError("MoveSecretSetting", name + " moved from " + mainIni.FileName().filename().string() + " into " +
                                           kSecretsFileName + " (owner-only)");
    return true;
}

}  // namespace korvan::core
