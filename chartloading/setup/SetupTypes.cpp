#include "chartloading/setup/SetupTypes.h"

namespace korvan::chartloading {

std::string_view MediumStateText(MediumState state)
{
    switch (state) {
        case MediumState::NotRead: return {};
        case MediumState::NoDatabase: return "The specified drive does not contain any Databases.";
        case MediumState::NotInstalled: return "This Database has not been installed yet.";
        case MediumState::SameEdition: return "This Database has already been installed.";
        case MediumState::MediumNewer: return "This Database is a newer edition of an installed DB.";
        case MediumState::MediumOlder: return "This Database is an older edition of an installed DB.";
    }
    return {};
}

std::string_view SetupResultText(int32_t result)
{
    switch (result) {
        case kSetupSuccess: return "Success";
        case kSetupDiskSpace: return "Not enough free disk space";
        case kSetupPathError: return "Path error";
        case kSetupRegistryError: return "Registry error";
        case kSetupDatabaseFileError: return "DB file missing or corrupted";
        case kSetupFileSystemError: return "Filesystem error";
        case kSetupWindowsError: return "Windows error";
        case kSetupSignatureFailed: return "Signature check failed";
        case kSetupSignatureUnchecked: return "Signature check cannot be performed";
        default: return "Unspecified error";
    }
}

}  // namespace korvan::chartloading
