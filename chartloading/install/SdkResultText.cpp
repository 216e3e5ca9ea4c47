/*
 * Turns a toolkit result code into its text by a binary search in one fixed table, and picks out
 * the codes that count as warnings. The table is constant data built at compile time, so neither
 * function keeps state and both can be called in any order. Lookup and warning test are
 * independent: a code's text says nothing about whether it counts as a warning, and a new code
 * needs an entry in the table, plus a change in the warning test if it is one.
 */
#include "chartloading/install/SdkResultText.h"

#include <algorithm>
#include <iterator>

namespace korvan::chartloading {

namespace {

// One table row. The text is a literal that lives as long as the program, so a row holds the bare
// pointer and owns nothing.
struct CodeText {
    uint32_t code;
    const char* text;
};

// In ascending order of code.
constexpr CodeText kTexts[] = {
    {0, "Operation completed successfully"},
    {1, "Operation completed successfully with true result"},
    {2, "Operation completed successfully with false result"},
    {3, "End of file is reached"},
    {4, "Value is empty or absent"},
    {5, "Something is exist already"},
    {6, "Process was stopped"},
    {0x80000001, "Unexpected error occurred during operation"},
    {0x80000002, "Unknown error occurred during operation"},
    {0x80000003, "Internal error occurred during operation"},
    {0x80000004, "Wrong argument passed to function"},
    {0x80000005, "NULL pointer passed to function"},
    {0x80000006, "Not enough memory for an operation"},
    {0x80000007, "Not initialized"},
    {0x80000008, "Not supported"},
    {0x80000009, "Not implemented"},
    {0x80000010, "Operation can't be performed"},
    {0x80000011, "Something is not found"},
    {0x80000012, "Something is not exist"},
    {0x80000013, "No more free space"},
    {0x80000014, "Source is not opened"},
    {0x80000015, "Reading from write-only source"},
    {0x80000016, "Writing to read-only source"},
    {0x80000017, "Something is not registered"},
    {0x80000018, "Something has wrong format"},
    {0x80000019, "Something has wrong type"},
    {0x80000020, "Encryption or decryption has failed"},
    {0x80000021, "Compression or decompression has failed"},
    {0x80000022, "Out of range request"},
    {0x80000023, "Trying to open read-only for editing"},
    {0x80000024, "A data could not be loaded"},
    {0x80000025, "Buffer too small"},
    {0x80000026, "Not applicable"},
    {0x80000027, "Something is already initialized"},
    {0x80000028, "Generic access denied"},
    {0x80000029, "Not enough parameters"},
    {0x81000001, "SSE 01 - Self Signed Key is invalid"},
    {0x81000002, "SSE 02 - Format of Self Signed Key file is incorrect"},
    {0x81000003, "SSE 03 - SA Signed Data Server Certificate is invalid"},
    {0x81000004, "SSE 04 - Format of SA Signed DS Certificate is incorrect"},
    {0x81000005, "SSE 05 - SA Digital Certificate (X509) file is not available. A valid certificate can be obtained from the IHO website or your data supplier"},
    {0x81000006, "SSE 06 - The SA Signed Data Server Certificate is invalid. The SA may have issued a new public key or the ENC may originate from another service. A new SA public key can be obtained from the IHO website or from your data supplier"},
    {0x81000007, "SSE 07 - SA signed DS Certificate file is not available. A valid certificate can be obtained from the IHO website or your data supplier"},
    {0x81000008, "SSE 08 - SA Digital Certificate (X509) file incorrect format. A valid certificate can be obtained from the IHO website or your data supplier"},
    {0x81000009, "SSE 09 - ENC Signature is invalid"},
    {0x81000016, "SSE 16 - ENC CRC value is incorrect. Contact your data supplier as ENC(s) may be corrupted or missing data"},
    {0x81000022, "SSE 22 - SA Digital Certificate (X509) has expired. A new SA public key can be obtained from the IHO website or from your data supplier"},
    {0x81000023, "SSE 23 - Non sequential update, previous update(s) missing try reloading from the base media. If the problem persists contact your data supplier"},
    {0x81000024, "SSE 24 - ENC Signature format incorrect, contact your data supplier"},
    {0x81000026, "SSE 26 - This ENC is not authenticated by the IHO acting as the Scheme Administrator"},
    {0x81000027, "SSE 27 - ENC cell is not up to date. A New Edition, Re-issue or Update for this cell is missing and therefore MUST NOT be used for Primary NAVIGATION"},
};

}  // namespace

std::string GetSdkResultText(uint32_t code)
{
    // The binary search is right as long as the table stays sorted; a row put in the wrong place
    // could make its own or neighbouring codes come back without their text. The codes are
    // compared as hexadecimal numbers, so 0x80000009 is followed directly by 0x80000010 and the
    // values 0x8000000A to 0x8000000F have no row.
    const auto found = std::lower_bound(std::begin(kTexts), std::end(kTexts), code,
                                        [](const CodeText& entry, uint32_t wanted) { return entry.code < wanted; });
    // The search gives the first row not below the code, which need not be the code itself:
    // 0x8000000A lands on the row of 0x80000010 and fails the comparison. Any code above
    // 0x81000027 lands on the end, which must be ruled out before the row is read.
    if (found != std::end(kTexts) && found->code == code) return found->text;
    return "SDKResult do not have case in sdk_result_output.h";
}

// Both codes have bit 31 set, so IsSdkFailure is true for them as well; a caller that tells
// warnings from errors has to ask here and not go by that bit.
bool IsSdkWarning(uint32_t code) { return code == 0x81000026u || code == 0x81000027u; }

}  // namespace korvan::chartloading
