#pragma once
// The result codes of chart import: 0 is success, small positive codes are outcomes that are not
// failures, every failure is negative. Their texts live here only.

#include <cstdint>
#include <string>

namespace korvan::chartimport {

enum ImportResult : int32_t {
    kSkipped = 4,
    kFinished = 3,
    kSuccessNoDataServer = 1,
    kSuccess = 0,
    kUnspecifiedError = -1,
    kInvalidArgument = -2,
    kExceptionOccurred = -3,
    kSystemFilesNotFound = -11,
    kFilesystemError = -56,
    kInstalledBasesError = -57,
    kContentsListFormatError = -64,
    kOutdatedListFormatError = -65,
};

// The text of a result code; "Unknown" for a code without one. Never fails.
std::string GetS63ResultText(int32_t code);

}  // namespace korvan::chartimport
