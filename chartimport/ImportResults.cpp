// The import result codes and their texts.
#include "chartimport/ImportResults.h"

#include <array>
#include <utility>

namespace korvan::chartimport {

namespace {

// Turns a numeric import result into the text shown for it, by searching a constant table of code
// and text pairs. The codes are written as plain numbers, so the compiler does not tie them to the
// ImportResult enumerators: a code added or renumbered there must be changed here by hand. The
// array size is fixed too, and a row added without raising 42 does not compile. The SSE number
// inside a text is separate from the result code, as with -21 and "SSE 03".
constexpr std::array<std::pair<int32_t, const char*>, 42> kResultTexts{{
    {4, "Skipped"},
    {3, "Finished"},
    {1, "Success, but no dataserver specified"},
    {0, "Success"},
    {-1, "Unspecified error"},
    {-2, "Invalid argument"},
    {-3, "Exception occurred"},
    {-6, "Checksum incorrect"},
    {-11, "System files not found!"},
    {-15, "Error initializing C-Map interfaces"},
    {-21, "SSE 03 - SA Signed Data Server Certificate is invalid"},
    {-22, "SSE 08 - SA Digital Certificate (X509) file incorrect format. A valid certificate can be obtained from the IHO website or your data supplier"},
    {-23, "SSE 07 - SA signed DS Certificate file is not available. A valid certificate can be obtained from the IHO website or your data supplier"},
    {-24, "SSE 06 - The SA Digital Certificate (X509) is invalid. The SA may have issued a new public key or the ENC may originate from another service. A new SA public key can be obtained from the IHO website or from your data supplier"},
    {-25, "SSE 05 - SA Digital Certificate (X509) file is not available. A valid certificate can be obtained from the IHO website or your data supplier"},
    {-26, "SSE 24 - ENC Signature format incorrect, contact your data supplier."},
    {-27, "ENC signature file not found"},
    {-28, "SSE 16 - ENC CRC value is incorrect. Contact your data supplier as ENC(s) may be corrupted or missing data."},
    {-29, "SSE 09 - ENC Signature is invalid"},
    {-30, "ENC file not found"},
    {-32, "ENC Edition number is invalid"},
    {-33, "ENC Update number is invalid"},
    {-35, "No valid chart data found in selected location"},
    {-36, "SERIAL.ENC file is invalid"},
    {-37, "This system does not support the S63 version of specified data"},
    {-39, "CATALOG.031 file is invalid"},
    {-40, "Critical unspecified error"},
    {-41, "Unable to initialize GeoDatabase components"},
    {-42, "SA digital certificate has not yet been trusted"},
    {-43, "Certificate has not yet been trusted"},
    {-46, "SSE 16 - ENC CRC value is incorrect. Contact your data supplier as ENC(s) may be corrupted or missing data."},
    {-47, "SSE 22 - Digital Certificate (X509) has expired. A new public key can be obtained from your data supplier."},
    {-48, "SSE 22 - SA Digital Certificate (X509) has expired. A new SA public key can be obtained from the IHO website or from your data supplier."},
    {-51, "SSE 02 - Format of SA Self Signed Key file is incorrect. A new SA public key can be obtained from the IHO website or from your data supplier."},
    {-56, "Error while performing a filesystem operation."},
    {-57, "Error in database of installed base media."},
    {-58, "STATUS.LST file is invalid."},
    {-59, "PRODUCTS.TXT file is invalid."},
    {-60, "SSE 23 - Non sequential update, previous update(s) missing try reloading from the base media. If the problem persists contact your data supplier."},
    {-63, "Aborted by user."},
    {-64, "Format error loading chart database status file."},
    {-65, "Format error loading list of S57 outdated charts."},
}};

}  // namespace

// Works one way only: -28 and -46 give identical text, so a caller that must tell the two apart
// has to keep the code. The text is returned as a new string owned by the caller.
std::string GetS63ResultText(int32_t code)
{
    // Compares row by row, so the order of the rows does not affect the answer as long as each
    // code appears once.
    for (const auto& [value, text] : kResultTexts)
        if (value == code) return text;
    // Reached by any number without a row, including the enumerator kWriteFailed: -12 passes all
    // 42 rows and comes out as "Unknown".
    return "Unknown";
}

}  // namespace korvan::chartimport
