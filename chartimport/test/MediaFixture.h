#pragma once
// Test media shared by the chart import tests: one scheme administrator and data servers with
// their certificates (made once per test run, as making keys takes a moment), the synthetic
// cells of tools/s57gen, and an import manager that trusts a given list of certificates.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "chartimport/S63Manager.h"
#include "tests/TestSupport.h"
#include "tools/s63gen/ExchangeSet.h"

namespace korvan::chartimport::test {

struct Authorities {
    std::filesystem::path folder;
    s63gen::TestAuthority iho;       // the scheme administrator and the data server it signed
    s63gen::DsaKeyPair otherAdministrator;  // signs data server keys too, but is not the IHO
    std::filesystem::path otherCertificate;
    s63gen::DsaKeyPair leadingZeroAdministrator;  // y below 2^504
    std::filesystem::path leadingZeroCertificate;
    std::filesystem::path expiredAdministratorCertificate;  // the IHO key, validity ended
    std::filesystem::path expiredDataServerCertificate;     // the data server key, validity ended
};

// Made on first use, removed at the end of the test run.
const Authorities& TestAuthorities();

// The two synthetic cells and the update of tools/s57gen, written once: KV500001.000,
// KV500001.001, KV500002.000.
const std::vector<std::filesystem::path>& TestCells();

// A trusted certificate as the certificate store holds it: loaded from `certificate`, named,
// Valid and Trusted.
S63_PublicKey TrustedCertificate(const std::filesystem::path& certificate, const std::string& name);

// Writes a signed exchange set of the test cells into `folder`: the data server key signed by
// the IHO, IHO.CRT and PRIMAR.CRT included. `adjust` may change the plan before it is written.
template <typename Adjust>
std::vector<s63gen::WrittenCell> WriteSignedSet(const std::filesystem::path& folder, Adjust&& adjust)
{
    const Authorities& a = TestAuthorities();
    s63gen::ExchangeSetPlan plan;
    plan.folder = folder;
    plan.cells = TestCells();
    plan.dataServer = &a.iho.dataServer;
    plan.keySigner = &a.iho.administrator;
    plan.ihoCertificate = a.iho.administratorCertificate;
    plan.dataServerCertificate = a.iho.dataServerCertificate;
    adjust(plan);
    return s63gen::WriteExchangeSet(plan);
}
inline std::vector<s63gen::WrittenCell> WriteSignedSet(const std::filesystem::path& folder)
{
    return WriteSignedSet(folder, [](s63gen::ExchangeSetPlan&) {});
}

// Runs a program with its arguments (no shell); its standard output, or nullopt when it could
// not be run or did not exit with 0.
std::optional<std::string> RunForOutput(const std::vector<std::string>& arguments);

}  // namespace korvan::chartimport::test
