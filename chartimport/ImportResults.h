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
    kChecksumIncorrect = -6,
    kSystemFilesNotFound = -11,
    kWriteFailed = -12,  // has no text of its own
    kEngineInitError = -15,
    kDataServerCertInvalid = -21,        // SSE 03
    kCertificateFormatIncorrect = -22,   // SSE 08
    kDataServerCertNotAvailable = -23,   // SSE 07
    kSaCertificateInvalid = -24,         // SSE 06
    kSaCertificateNotAvailable = -25,    // SSE 05
    kSignatureFormatIncorrect = -26,     // SSE 24
    kSignatureFileNotFound = -27,
    kSignatureCrcIncorrect = -28,        // SSE 16, from the analysis of a set
    kSignatureInvalid = -29,             // SSE 09
    kCellFileNotFound = -30,
    kEditionInvalid = -32,
    kUpdateInvalid = -33,
    kNoValidChartData = -35,
    kSerialFileInvalid = -36,
    kUnsupportedS63Version = -37,
    kCatalogInvalid = -39,
    kCriticalError = -40,
    kGeoDatabaseInitError = -41,
    kSaCertificateNotTrusted = -42,
    kCertificateNotTrusted = -43,
    kCellCrcIncorrect = -46,             // SSE 16, from the preparation of a cell for import
    kCertificateExpired = -47,           // SSE 22
    kSaCertificateExpired = -48,         // SSE 22
    kSaKeyFormatIncorrect = -51,         // SSE 02
    kFilesystemError = -56,
    kInstalledBasesError = -57,
    kStatusListInvalid = -58,
    kProductListInvalid = -59,
    kNonSequentialUpdate = -60,          // SSE 23
    kAbortedByUser = -63,
    kContentsListFormatError = -64,
    kOutdatedListFormatError = -65,
};

// The text of a result code; "Unknown" for a code without one. Never fails.
std::string GetS63ResultText(int32_t code);

}  // namespace korvan::chartimport
