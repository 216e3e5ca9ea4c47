// The analysis record: clearing, and the texts and records made from an analysis.
#include "chartimport/media/S63CD.h"

#include "chartimport/DataServers.h"
#include "chartimport/S63Manager.h"

namespace korvan::chartimport {

void S63_CD::Clear()
{
    // The fresh record carries a null manager, so the pointer is held across the assignment. The
    // kept cell headers are emptied with the rest, so cells are read from disk again afterwards.
    S63Manager* owner = manager;
    *this = S63_CD{};
    manager = owner;
}

std::string S63_CD::GetDataServerName() const
{
    if (!analysed) return {};
    if (const int32_t index = FindDataServerIndex(dataServerCode); index >= 0) return GetDataServerNameByIndex(index);
    // signingCertIndex is 0 by default, so without the flag a set nobody signed would get the
    // first certificate's name. The list belongs to the manager, not to this record, so the index
    // is checked against its present size.
    if (signedByTrustedCert && manager != nullptr && signingCertIndex >= 0 &&
        static_cast<size_t>(signingCertIndex) < manager->certificates().size())
        return manager->certificates()[static_cast<size_t>(signingCertIndex)].Name;
    return dataServerCode;
}

std::string S63_CD::GetConfidenceText() const
{
    // A trusted data server signature (4) plus a matching data server certificate (1) gives 5 and
    // stays Medium; an IHO signature alone (7) is High. A score below zero also reads Low.
    const char* label = trustScore > 5 ? "High" : trustScore > 3 ? "Medium" : "Low";
    return std::string(label) + " (" + std::to_string(trustScore) + ")";
}

void S63_CD::GetTrustDetails(std::vector<std::string>* lines) const
{
    if (lines == nullptr || manager == nullptr) return;
    // RateAuthenticity stops at the first signature that verifies, so it sets at most one of these
    // flags. The points in the texts are literals and have to follow its weights.
    if (!signedByIho && !signedByTrustedCert && !signedByIncludedCert) {
        lines->push_back("No certificates verify ENC signatures, data authenticity cannot be confirmed! (+0)");
    } else if (signedByIho) {
        lines->push_back("ENCs are signed by IHO, confirmed with trusted certificate. (+7)");
    } else if (signedByTrustedCert) {
        std::string signer;
        if (const int32_t index = FindDataServerIndex(dataServerCode); index >= 0)
            signer = GetDataServerNameByIndex(index);
        else if (signingCertIndex >= 0 && static_cast<size_t>(signingCertIndex) < manager->certificates().size())
            signer = manager->certificates()[static_cast<size_t>(signingCertIndex)].Name;
        lines->push_back("ENCs are signed by " + signer + ", confirmed with trusted certificate. (+4)");
    } else {
        lines->push_back("ENCs are signed with included data server certificate. (+2)");
    }
    if (signatureFilesMissing) lines->push_back("ENC signature files are not present. (-1)");
    if (signatureChecksumsInvalid) lines->push_back("ENC signature file checksums are invalid. (-1)");
    // Judged by the path found, so a certificate that could not be loaded is also reported as
    // provided without a match.
    if (dataServerCertPath.empty())
        lines->push_back("Data Server certificate is not provided. (+0)");
    else if (dataServerCertTrusted)
        lines->push_back("Data Server certificate is provided and matches a trusted certificate. (+1)");
    else
        lines->push_back("Data Server certificate is provided, but does not match any trusted certificates. (+0)");
    lines->push_back(knownDataServer ? "Data is provided by a known data server. (+1)"
                                     : "Data is not provided by a known data server. (+0)");
    if (ihoCertPath.empty())
        lines->push_back("IHO certificate is not provided. (+0)");
    else if (ihoCertTrusted)
        lines->push_back("IHO certificate is provided and matches trusted IHO certificate. (+1)");
    else
        lines->push_back("IHO certificate is provided, but does not match trusted IHO certificate. (+0)");
}

S63_BaseEntry S63_CD::MakeBaseEntry() const
{
    S63_BaseEntry entry;
    entry.dataServerCode = dataServerCode;
    entry.exchangeSetName = exchangeSetName;
    entry.issueDate = issueDate;
    entry.exchangeSetNumber = exchangeSetNumber;
    // The comparison is exact: an empty type, as in a set without a serial file, gives "U".
    entry.entryType = std::string(1, exchangeSetType == "BASE" ? 'B' : 'U');
    return entry;
}

}  // namespace korvan::chartimport
