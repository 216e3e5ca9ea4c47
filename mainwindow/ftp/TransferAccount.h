#pragma once
// The one account of the station data transfer: the FTP server lets in only it, and the FTP
// client logs in with it at the other station. The user name is kept in "Brisline.ini"
// [Transfer] user, the password in the owner-only secrets file; neither has a built-in value.

#include <filesystem>
#include <optional>
#include <string>

namespace korvan::mainwindow {

struct TransferAccount {
    std::string user;
    std::string password;
};

// The account of the program in `programFolder`; nothing while either part is not set.
std::optional<TransferAccount> ReadTransferAccount(const std::filesystem::path& programFolder);

}  // namespace korvan::mainwindow
