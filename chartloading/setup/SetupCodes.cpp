#include "chartloading/setup/SetupCodes.h"

#include "chartloading/setup/SetupTypes.h"
#include "outside/chartengine/cdadmin/CDAdmin.h"

namespace korvan::chartloading {

int32_t InstallResultOf(win::HRESULT code)
{
    switch (code) {
        case win::S_OK: return kSetupSuccess;
        case ce::kCdAdminPathError: return kSetupPathError;
        case ce::kCdAdminRegistryError: return kSetupRegistryError;
        case ce::kCdAdminDatabaseFileError: return kSetupDatabaseFileError;
        case ce::kCdAdminFileSystemError: return kSetupFileSystemError;
        case ce::kCdAdminSystemError: return kSetupWindowsError;
        case ce::kCdAdminDiskFull: return kSetupDiskSpace;
        default: return kSetupUnspecifiedError;
    }
}

int32_t RemoveResultOf(win::HRESULT code)
{
    switch (code) {
        case win::S_OK: return kSetupSuccess;
        case ce::kCdAdminRegistryError: return kSetupRegistryError;
        case ce::kCdAdminFileSystemError: return kSetupFileSystemError;
        case ce::kCdAdminSystemError: return kSetupWindowsError;
        default: return kSetupUnspecifiedError;
    }
}

int32_t DefaultResultOf(win::HRESULT code)
{
    switch (code) {
        case win::S_OK: return kSetupSuccess;
        case ce::kCdAdminRegistryError: return kSetupRegistryError;
        case ce::kCdAdminSystemError: return kSetupWindowsError;
        default: return kSetupUnspecifiedError;
    }
}

int32_t SignatureResultOf(win::HRESULT code, bool valid)
{
    switch (code) {
        case win::S_OK: return valid ? kSetupSuccess : kSetupSignatureFailed;
        case ce::kCdAdminCannotCheck: return kSetupSignatureUnchecked;
        case win::E_INVALIDARG:
        case ce::kCdAdminMediumError: return kSetupPathError;
        case ce::kCdAdminSystemError: return kSetupWindowsError;
        default: return kSetupSignatureFailed;
    }
}

}  // namespace korvan::chartloading
