#pragma once
// The values of the chart engine database set-up: an installed database, how a medium's
// database compares with the installed ones, and the result codes of its operations.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvan::chartloading {

struct TSetupDatabase {
    std::string name;
    int32_t edition = 0;
    bool current = false;  // the engine's current database
};

// How the medium's database compares with the installed ones.
enum class MediumState : int32_t {
    NotRead = 0,        // no medium read yet
    NoDatabase = -1,    // none on the medium, or it cannot be read
    NotInstalled = 1,
    SameEdition = 2,
    MediumNewer = 3,    // installed with an older edition
    MediumOlder = 4,    // installed with a newer edition
};

// The window's text for a state; empty for NotRead.
std::string_view MediumStateText(MediumState state);

// Results of install, update, remove and the signature check.
enum SetupResult : int32_t {
    kSetupSuccess = 0,            // signature: valid
    kSetupUnspecifiedError = 1,
    kSetupDiskSpace = 2,
    kSetupPathError = 3,
    kSetupRegistryError = 4,
    kSetupDatabaseFileError = 5,
    kSetupFileSystemError = 6,
    kSetupWindowsError = 7,
    kSetupSignatureFailed = 9,    // the database must not be loaded
    kSetupSignatureUnchecked = 10,  // the user decides whether to load anyway
};

// "Path error", "Registry error", ... for the codes that have a text; "Unspecified error" else.
std::string_view SetupResultText(int32_t result);

}  // namespace korvan::chartloading
