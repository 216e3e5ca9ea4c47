#pragma once
// The scheme administrator's certificate of a test authority installed in a program folder's
// certificate store and trusted, as the certificate page leaves it after Trust Selected.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "chartimport/files/FileCrc32.h"
#include "tools/s63gen/ExchangeSet.h"

namespace korvan::mainwindow::test {

inline void InstallTrustedAdministrator(const std::filesystem::path& home, const s63gen::TestAuthority& authority)
{
    const std::filesystem::path crt = home / "S63SYS/CERT/IHO.CRT";
    std::filesystem::create_directories(crt.parent_path());
    std::filesystem::copy_file(authority.administratorCertificate, crt);
    uint32_t crc = 0;
    ASSERT_EQ(chartimport::CalcFileCrc32(crc, crt), 0);
    for (const char* marker : {"IHO.LOADED", "IHO.TRUSTED"})
        std::ofstream(crt.parent_path() / marker, std::ios::binary) << chartimport::FormatCrc32(crc) << "\r\n";
}

}  // namespace korvan::mainwindow::test
