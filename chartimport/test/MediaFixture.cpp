// Keys, certificates and cells shared by the chart import tests.
#include "chartimport/test/MediaFixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

#include "tools/s57gen/TestCells.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawnp so that the child
// runs with the same environment as the tests.
extern char** environ;

namespace korvan::chartimport::test {

namespace fs = std::filesystem;

namespace {

// The run's shared folder, made on first use and removed when the test program ends (after
// everything made in it, which is made later).
struct RunFolderOwner {
    fs::path path;
    RunFolderOwner()
    {
        std::random_device rd;
        // The process id separates test programs running side by side, and the random number
        // guards against folders left by an earlier process with the same id.
        path = fs::temp_directory_path() / ("korvan-media-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~RunFolderOwner()
    {
        // The error code overload keeps a failed removal from throwing out of the destructor,
        // which would end the program.
        std::error_code ec;
        if (std::getenv("KORVAN_KEEP_TEST_FOLDERS") == nullptr) fs::remove_all(path, ec);
    }
};

const fs::path& RunFolder()
{
    static const RunFolderOwner owner;
    return owner.path;
}

}  // namespace

const Authorities& TestAuthorities()
{
    // The keys are made once per process, so tests can compare certificates and signatures made
    // from the same pairs.
    static const Authorities authorities = [] {
        Authorities a;
        a.folder = RunFolder() / "authorities";
        a.iho = s63gen::WriteTestAuthority(a.folder);
        a.otherAdministrator = s63gen::GenerateDsaKeyPair();
        a.otherCertificate = a.folder / "other" / "OTHER.CRT";
        s63gen::WriteCertificate(a.otherCertificate, a.otherAdministrator, "Other administrator", a.otherAdministrator,
                                 "Other administrator");
        a.leadingZeroAdministrator = s63gen::GenerateDsaKeyPair(true);
        a.leadingZeroCertificate = a.folder / "zero" / "IHO.CRT";
        s63gen::WriteCertificate(a.leadingZeroCertificate, a.leadingZeroAdministrator, "IHO", a.leadingZeroAdministrator,
                                 "IHO");
        // Uses the good administrator's key again, so that the validity period alone sets this
        // certificate apart.
        a.expiredAdministratorCertificate = a.folder / "expired" / "IHO.CRT";
        s63gen::WriteCertificate(a.expiredAdministratorCertificate, a.iho.administrator, "IHO", a.iho.administrator, "IHO",
                                 {-400, -30});
        a.expiredDataServerCertificate = a.folder / "expired" / "PRIMAR.CRT";
        s63gen::WriteCertificate(a.expiredDataServerCertificate, a.iho.dataServer, "PRIMAR", a.iho.administrator, "IHO",
                                 {-400, -30});
        return a;
    }();
    return authorities;
}

const std::vector<fs::path>& TestCells()
{
    static const std::vector<fs::path> cells = s57gen::writeTestCells(RunFolder() / "cells");
    return cells;
}

S63_PublicKey TrustedCertificate(const fs::path& certificate, const std::string& name)
{
    S63_PublicKey key;
    key.LoadCertificate(certificate);
    key.Name = name;
    // Trust is granted here without checking a signer, so a test can choose its own root.
    key.Valid = true;
    key.Trusted = true;
    return key;
}

std::optional<std::string> RunForOutput(const std::vector<std::string>& arguments)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // Error output is dropped, so the result holds standard output alone.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawnp wants writable, null-terminated arguments, so the pointers refer to this copy,
    // which must not change before the call.
    std::vector<std::string> args = arguments;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    // Reading ends when no write end is open, hence the parent closes its own first. Waiting
    // before reading could hang on a child that fills the pipe.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, size_t(n));
    ::close(pipeFds[0]);
    // Checked after both descriptors are closed, and before waitpid, because no child exists to
    // wait for.
    if (spawned != 0) return std::nullopt;
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output;
}

}  // namespace korvan::chartimport::test
