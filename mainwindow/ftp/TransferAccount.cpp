/*
 * Joins the transfer login from two places, the user from the main settings file and the password
 * from the secret settings, and yields it only when both are filled in.
 */
#include "mainwindow/ftp/TransferAccount.h"

#include "core/settings/MainIni.h"
#include "core/settings/SecretSettings.h"
#include "platform/win/IniFile.h"

namespace korvan::mainwindow {

namespace {
constexpr const char* kTransferSection = "Transfer";
}  // namespace

std::optional<TransferAccount> ReadTransferAccount(const std::filesystem::path& folder)
{
    const win::IniFile ini(folder / core::kMainIniName);
    TransferAccount account;
    account.user = ini.ReadString(kTransferSection, "user", "");
    const std::optional<std::string> password =
        core::ReadSecretSetting(folder, ini, core::kTransferPasswordKey.section, core::kTransferPasswordKey.key);
    // An empty password counts as not set, so a blank one never makes an account.
    if (account.user.empty() || !password || password->empty()) return std::nullopt;
    account.password = *password;
    return account;
}

}  // namespace korvan::mainwindow
